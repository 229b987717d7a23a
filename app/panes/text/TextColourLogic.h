#pragma once
// TextColourLogic: the text colour page without widgets: the fill kind and
// colours of the characters and the controls each kind shows; the gradient
// is the picker model's.
#include "app/ui/controls/GradientPickerModel.h"
#include "text/FrameTextStyle.h"

#include <cstdint>

class TextColourLogic : public GradientPickerModel {
public:
    // Which controls a fill kind shows.
    enum class Shown { nothing, colour, pattern, gradient };

    // The fill head and the gradient from the style; the gradient's angle
    // and centre are shown as whole numbers. The kind radio takes kinds 1
    // to 3; kind 0 stays stored until a radio is chosen.
    void Load(const FRAME_TEXT_STYLE& style);
    // The fill head by kind, and the gradient for kind 3 (its tile side kept).
    void Store(FRAME_TEXT_STYLE& style) const;

    static Shown ShownFor(int32_t kind);
    Shown ShownNow() const { return ShownFor(fillKind); }
    // The radio a kind selects (1 "色指定" stands in for 0 and 2).
    static int32_t RadioFor(int32_t kind);

    // A radio chosen: the kind; a gradient rebuilds the presets.
    void ChooseKind(int32_t kind);

    int32_t fillKind = 1;
    int32_t hatchKind = 0;
    COLORREF textColour = 0;
    COLORREF background = 0xFFFFFF;
};
