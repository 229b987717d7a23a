/*
 * Moves a fill block into the page's fields and back. The fill type is forced to none whenever the
 * kind mask marks a freehand drawing.
 */
#include "app/panes/figure/FillPageFields.h"

#include "framework/params/GradientFill.h"
#include "shapes/FigureBlocks.h"

namespace {
GradientPickerModel::Options FillOptions()
{
    GradientPickerModel::Options options;
    // Reset in the constructor puts these two colours at the gradient's ends.
    options.resetFirst = 0xFFFFFF;
    options.resetLast = 0x0080FF;
    return options;
}
} // namespace

FillPageFields::FillPageFields() : gradient(FillOptions()) { gradient.Reset(); }

bool FillPageFields::TypesEnabled() const { return (kindMask & figure_blocks::kMaskFreehand) == 0; }

void FillPageFields::Load(const FILL_PARAM& fill, int32_t mask)
{
    kindMask = mask;
    fillType = TypesEnabled() ? fill.mode : int32_t(fillNone);
    hatchKind = fill.hatchKind;
    faceColour = fill.faceColor;
    patternColour = fill.patternColor;
    gradient.LoadGradient(GetGradient(fill));
}

void FillPageFields::Get(FILL_PARAM& fill) const
{
    fill.mode = TypesEnabled() ? fillType : int32_t(fillNone);
    // Only the values the chosen type uses are written; none writes the mode alone.
    switch (fill.mode) {
    case fillSolid:
        fill.faceColor = faceColour;
        break;
    case fillHatch:
        fill.hatchKind = hatchKind;
        fill.faceColor = faceColour;
        fill.patternColor = patternColour;
        break;
    case fillGradient: {
        // The gradient comes from the picker but keeps the fill's own tile side.
        GRADIENT_PARAM value = gradient.gradient;
        value.tileSide = fill.tileSide;
        PutGradient(fill, value);
        break;
    }
    default:
        break;
    }
}
