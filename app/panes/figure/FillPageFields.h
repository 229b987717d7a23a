#pragma once
// FillPageFields: the figure sheet's fill page without widgets: the fill
// type (0 none, 1 colour, 2 hatch, 3 gradient), the hatch kind, the face
// and pattern colours, and the gradient in the picker model (reset to
// white and orange, angle and centre as whole numbers).
#include "app/ui/controls/GradientPickerModel.h"

#include <cstdint>

struct FillPageFields {
    FillPageFields();

    // The fill and the sheet's kind mask into the fields; a freehand
    // drawing is never filled.
    void Load(const FILL_PARAM& fill, int32_t mask);
    // The fields into the fill: the type and what that type uses; the
    // values of the other types stay (the tile side too).
    void Get(FILL_PARAM& fill) const;
    // The type buttons are off for a freehand drawing.
    bool TypesEnabled() const;

    int32_t fillType = 0;
    int32_t hatchKind = 0;
    COLORREF faceColour = 0xFFFFFF;
    COLORREF patternColour = 0x0080FF;
    int32_t kindMask = 0;
    GradientPickerModel gradient;
};
