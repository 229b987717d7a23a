#pragma once
// TextShadowLogic: the text shadow page without widgets: the shadow record
// being edited, which fill controls its kind shows, and the offsets in
// 0.1 mm with their millimetre texts, typed, corrected and stepped values.
#include "text/FrameTextStyle.h"

#include <cstdint>
#include <optional>
#include <string>

class TextShadowLogic {
public:
    static constexpr int32_t kMaxOffset = 200; // 20.0 mm
    // Slider and spin positions are the offset + 200.
    static constexpr int32_t kSliderOrigin = 200;

    void Load(const FRAME_SHADOW& shadow);
    // The switch, kind, colour and offsets; the pattern and background only
    // for a pattern (a colour shadow keeps the stored ones).
    void Store(FRAME_SHADOW& shadow) const;

    // "%0.1f" of the offset in millimetres.
    static std::string OffsetText(int32_t offset);
    // A typed text: the offset when it is a number from -20 to 20 mm
    // (rounded to one decimal), else nothing.
    static std::optional<int32_t> TypedOffset(const std::string& text);
    // The text when the box loses the focus: clamped to -20 to 20 mm, then
    // rounded; something unreadable keeps the offset.
    static int32_t LeftOffset(const std::string& text, int32_t offset);
    // One spin step is 0.1 mm.
    static int32_t SpunOffset(int32_t offset, int32_t delta);

    // The pattern controls show for kind 2, the colour for kinds 1 and 2.
    bool ShowsColour() const { return fillKind == 1 || fillKind == 2; }
    bool ShowsPattern() const { return fillKind == 2; }
    // Radio 0 "色指定" is kind 1, radio 1 "パターン" kind 2.
    int32_t Radio() const { return fillKind == 2 ? 1 : 0; }
    void ChooseRadio(int32_t radio) { fillKind = radio == 1 ? 2 : 1; }

    bool on = false;
    int32_t fillKind = 1;
    int32_t hatchKind = 0;
    COLORREF colour = 0;
    COLORREF background = 0xFFFFFF;
    int32_t dx = 3;
    int32_t dy = 3;
};
