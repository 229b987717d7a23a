/*
 * Copies the fill head of a text style into public fields and back, and maps a fill kind to the
 * controls and radio it uses. The gradient goes through the base picker model's LoadGradient and
 * its gradient member, and choosing kind 3 rebuilds the presets.
 */
#include "app/panes/text/TextColourLogic.h"


void TextColourLogic::Load(const FRAME_TEXT_STYLE& style)
{
    fillKind = style.fill.kind;
    hatchKind = style.fill.hatchKind;
    textColour = style.fill.color;
    background = style.fill.background;
    LoadGradient(style.gradient);
}

void TextColourLogic::Store(FRAME_TEXT_STYLE& style) const
{
    style.fill.kind = fillKind;
    // Only the fields a kind uses are written, so a colour fill leaves the stored hatch and
    // background as they were, and kind 0 writes the kind alone.
    if (fillKind == 1)
        style.fill.color = textColour;
    else if (fillKind == 2) {
        style.fill.hatchKind = hatchKind;
        style.fill.color = textColour;
        style.fill.background = background;
    } else if (fillKind == 3) {
        // The tile side belongs to the style rather than the model, so it is saved around the
        // gradient copy and put back.
        const int32_t side = style.gradient.tileSide;
        style.gradient = gradient;
        style.gradient.tileSide = side;
    }
}

TextColourLogic::Shown TextColourLogic::ShownFor(int32_t kind)
{
    switch (kind) {
    case 1:
        return Shown::colour;
    case 2:
        return Shown::pattern;
    case 3:
        return Shown::gradient;
    default:
        return Shown::nothing;
    }
}

int32_t TextColourLogic::RadioFor(int32_t kind) { return kind == 3 ? 3 : 1; }

void TextColourLogic::ChooseKind(int32_t kind)
{
    fillKind = kind;
    if (kind == 3)
        RefreshPresets();
}

