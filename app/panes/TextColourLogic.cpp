/*
 * Holds the text colour state without widgets. Load copies a style's fill and gradient in, the
 * choose, detail, reverse and reset calls edit the working gradient, and Store writes back only
 * what the chosen kind uses. Each gradient edit ends in RefreshPresets, which rebuilds the colour
 * presets from the gradient and finds the current preset and first shown preset again. The style
 * grid geometry comes from the frame size alone, in units of height / 13.
 */
#include "app/panes/TextColourLogic.h"

#include "platform/core/WinMath.h"

#include <algorithm>
#include <cmath>

namespace gp = gradient_presets;

void TextColourLogic::Load(const FRAME_TEXT_STYLE& style)
{
    fillKind = style.fill.kind;
    hatchKind = style.fill.hatchKind;
    textColour = style.fill.color;
    background = style.fill.background;
    gradient = style.gradient;
    // Truncation makes angle and centre whole numbers, so an angle of 45.9 loads as 45.
    gradient.angle = std::trunc(gradient.angle);
    gradient.center = DPoint{std::trunc(gradient.center.x), std::trunc(gradient.center.y)};
    selectedCell = gp::FindStyleCell(gradient);
    // currentPreset and firstShown are reset before RefreshPresets, so the preset position is
    // found from the top.
    currentPreset = -1;
    firstShown = 0;
    RefreshPresets();
}

void TextColourLogic::Store(FRAME_TEXT_STYLE& style) const
{
    style.fill.kind = fillKind;
    // Kind 0 writes only the kind. Kind 1 adds the colour, kind 2 adds pattern, colour and
    // background, and kind 3 adds the gradient.
    if (fillKind == 1)
        style.fill.color = textColour;
    else if (fillKind == 2) {
        style.fill.hatchKind = hatchKind;
        style.fill.color = textColour;
        style.fill.background = background;
    } else if (fillKind == 3) {
        // The style's own tile side is kept, because copying the working gradient would otherwise
        // overwrite it.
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

void TextColourLogic::ChooseCell(int32_t cell)
{
    if (cell < 0 || cell >= gp::kStyleCells)
        return;
    selectedCell = cell;
    gp::ApplyStyleCell(gradient, cell);
    RefreshPresets();
}

void TextColourLogic::ChoosePreset(int32_t preset)
{
    if (preset < 0 || preset >= int32_t(presets.size()))
        return;
    gradient = presets[std::size_t(preset)];
    RefreshPresets();
}

void TextColourLogic::TakeDetail(const GRADIENT_PARAM& result)
{
    if (result.kind >= 0)
        gradient.kind = result.kind;
    if (result.angle >= 0)
        gradient.angle = std::trunc(result.angle);
    if (result.center.x >= 0)
        gradient.center.x = std::trunc(result.center.x);
    if (result.center.y >= 0)
        gradient.center.y = std::trunc(result.center.y);
    // When stopCount is given, the whole position and colour arrays are copied, not only the first
    // stopCount entries.
    if (result.stopCount >= 0) {
        gradient.stopCount = result.stopCount;
        std::copy(std::begin(result.stopPositions), std::end(result.stopPositions), std::begin(gradient.stopPositions));
        std::copy(std::begin(result.stopColors), std::end(result.stopColors), std::begin(gradient.stopColors));
    }
    gradient.detailWord1 = result.detailWord1;
    gradient.detailWord2 = result.detailWord2;
    gradient.detailHalfWord = result.detailHalfWord;
    // The style cell is searched again because kind, angle or centre may have just changed.
    selectedCell = gp::FindStyleCell(gradient);
    RefreshPresets();
}

void TextColourLogic::Reverse()
{
    gp::ReverseColours(gradient);
    RefreshPresets();
}

void TextColourLogic::Reset()
{
    gp::ResetGradient(gradient);
    selectedCell = gp::FindStyleCell(gradient);
    currentPreset = -1;
    firstShown = 0;
    RefreshPresets();
}

void TextColourLogic::RefreshPresets()
{
    presets = gp::BuildColourPresets(gradient);
    currentPreset = gp::FindColourPreset(presets, gradient);
    firstShown = gp::FirstShownFor(currentPreset, firstShown, int32_t(presets.size()));
}

void TextColourLogic::ScrollPresets(int32_t row)
{
    // The row is clamped to 0 through PresetScrollMaximum and then turned into a preset index, so
    // row 2 gives firstShown 2 * kPresetsPerRow.
    const int32_t position = std::clamp(row, 0, gp::PresetScrollMaximum(int32_t(presets.size())));
    firstShown = position * gp::kPresetsPerRow;
}

TextColourLogic::GridLayout TextColourLogic::LayoutStyleGrid(int32_t width, int32_t height)
{
    GridLayout layout;
    // A cell is 5 units and the content is 6 units per row plus 1. For example, height 130 gives
    // unit 10, cell 50 and contentHeight 10 * (6 * kStyleRows + 1).
    const double unit = height / 13.0;
    const int32_t cell = int32_t(5 * unit);
    layout.contentHeight = int32_t((gp::kStyleRows * 6 + 1) * unit);
    // The spare width and height become gaps. MulDiv then places column k at hgap + k * (width -
    // hgap) / kStyleColumns.
    const int32_t hgap = (width - gp::kStyleColumns * cell) / (gp::kStyleColumns + 1);
    const int32_t vgap = (layout.contentHeight - gp::kStyleRows * cell) / (gp::kStyleRows + 1);
    for (int32_t r = 0; r < gp::kStyleRows; ++r)
        for (int32_t k = 0; k < gp::kStyleColumns; ++k) {
            const int32_t x = MulDiv(width - hgap, k, gp::kStyleColumns) + hgap;
            const int32_t y = MulDiv(layout.contentHeight - vgap, r, gp::kStyleRows) + vgap;
            layout.cells[std::size_t(r * gp::kStyleColumns + k)] = RECT{x, y, x + cell, y + cell};
        }
    return layout;
}

int32_t TextColourLogic::GridLayout::HitCell(int32_t x, int32_t y) const
{
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (x >= cells[i].left && x < cells[i].right && y >= cells[i].top && y < cells[i].bottom)
            return int32_t(i);
    return -1;
}

int32_t TextColourLogic::OffsetForRow(const GridLayout& layout, int32_t row, int32_t visibleHeight)
{
    const int32_t step = layout.RowStep();
    if (row < 0 || step <= 0)
        return 0;
    int32_t offset = row * step;
    // The offset steps back a whole row until it no longer passes the last scroll position, and it
    // never goes below 0.
    while (offset > layout.contentHeight - visibleHeight && offset > 0)
        offset -= step;
    return std::max(0, offset);
}
