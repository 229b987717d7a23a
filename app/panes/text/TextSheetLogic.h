#pragma once
// TextSheetLogic: the working copy of the text sheet without widgets: the
// bound frame's item group and field kind, its text style block and its
// text and block effect; the defaults a new frame starts from, loading from and writing into
// a merge frame, and the refresh kind an edit asks of the view.
#include "framework/params/DrawParams.h"
#include "text/FrameTextStyle.h"

#include <cstdint>
#include <string>

class CVxFrameParts;

class TextSheetLogic {
public:
    // Refresh kinds after an edit: nothing special, grow the box to the
    // content, lay the text out again (and reload the pane).
    static constexpr int32_t kRefreshPlain = 0;
    static constexpr int32_t kRefreshGrow = 1;
    static constexpr int32_t kRefreshLayout = 2;

    TextSheetLogic() { SetDefaults(); }

    // The style's defaults with both faces from "Config"/"DefaultFontJpn"
    // (read each time), group and field kind 0, no text.
    void SetDefaults();
    // Takes the frame's group, field kind, style and text (free text for a
    // free-text frame, else its item text).
    void LoadFrom(const CVxFrameParts& frame);
    // Writes the style and the block effect into the frame, and the text
    // when the frame is a free-text one (a person-data frame keeps its own
    // texts).
    void ApplyTo(CVxFrameParts& frame) const;

    // The face a new frame starts with (CP932).
    static std::string DefaultFace();
    // Given size ("指定") with the mode or the size changed: grow; a new
    // automatic or fitting mode: lay out again; anything else: plain.
    static int32_t RefreshKind(uint16_t oldMode, int16_t oldSize, uint16_t newMode, int16_t newSize);
    // The person-data field kind of a frame item (CProfileStore kinds).
    static int32_t GetFieldKind(int32_t group, int32_t item);

    int32_t group = 0;
    int32_t fieldKind = 0;
    FRAME_TEXT_STYLE style;
    std::string text; // CP932
    // The block-effect page edits it; a new frame starts unblurred with its
    // blur word on every side.
    BLOCK_EFFECT_PARAM effect{0, 0, edgeAll};
};
