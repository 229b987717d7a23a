#pragma once
// TextOutlineLogic: the text outline page without widgets. It edits the
// outline record in place: on and off, the rims (innermost first, 1 to 10,
// widths in per mille of the character size) with the selected rim, its
// whole-percent width and colour, linking all widths, the join, and which
// buttons are offered.
#include "text/FrameTextStyle.h"

#include <cstdint>
#include <string>

class TextOutlineLogic {
public:
    static constexpr int32_t kMaxRims = 10;
    static constexpr int32_t kMinWidth = 1, kMaxWidth = 50; // percent
    static constexpr uint16_t kRimMode = 2;

    // The record stays the caller's; the page loads from it again on reload.
    void Load(FRAME_OUTLINE& outline);
    bool IsOn() const { return m_outline && m_outline->mode == kRimMode; }
    int32_t RimCount() const;
    int32_t Selected() const { return m_selected; }
    const FRAME_OUTLINE_LAYER& Rim(int32_t index) const { return m_outline->layers[std::size_t(index)]; }

    // "フチ取りを付ける": rim 0 selected, raised to 1 % when thinner.
    void SwitchOn();
    // "フチ取りを付けない": the rims stay in the record.
    void SwitchOff();
    // A rim selected: its width becomes the width text (whole percent) and
    // is applied back, its colour the button's.
    void Select(int32_t index);
    // The width text applied: a number from 1 to 50 becomes the selected
    // rim's width, the colour its colour; answers the number held to 1-50.
    int32_t ApplyWidth(int32_t number);
    // Every rim takes the width of the rim index.
    void LinkWidths(int32_t index);
    void Add();
    void Delete();
    void KeepSelected();
    void MoveInward();
    void MoveOutward();
    // Answers whether the join changed.
    bool SetJoin(int32_t join);
    void SetStrokeOnly(bool on) { m_outline->strokeOnly = on ? 1 : 0; }

    struct Offered {
        bool add = false, remove = false, keepSelected = false, inward = false, outward = false, link = false;
        bool width = false; // the width edit, spin and slider: a rim is selected
    };
    Offered Buttons() const;

    // A list entry: "%2d" of the width in whole percent and " %".
    static std::string RimText(uint16_t width);

    int32_t widthNumber = 1; // the width text, whole percent
    COLORREF colour = 0x7A7A7A;
    bool linked = false;

private:
    void LoadSelected();

    FRAME_OUTLINE* m_outline = nullptr;
    int32_t m_selected = -1;
};
