/*
 * Holds the gradient picker's state and rules without widgets. Each edit (a load, a style cell, a
 * sample, the detail result, reverse, reset) changes the gradient and then calls RefreshPresets,
 * which rebuilds the samples from the new gradient, finds the one that matches and keeps it within
 * the shown range. Load, detail and reset also find the style cell again. The grid's geometry
 * comes from static functions that use only the inner size, with rows measured from the top of the
 * content.
 */
#include "app/ui/controls/GradientPickerModel.h"

#include "platform/core/WinMath.h"

#include <algorithm>
#include <cmath>

namespace gp = gradient_presets;

void GradientPickerModel::KeepWhole(GRADIENT_PARAM& value) const
{
    if (!options.wholeNumbers)
        return;
    // trunc drops the fraction toward zero: 12.7 becomes 12 and -12.7 becomes -12.
    value.angle = std::trunc(value.angle);
    value.center = DPoint{std::trunc(value.center.x), std::trunc(value.center.y)};
}

void GradientPickerModel::LoadGradient(const GRADIENT_PARAM& value)
{
    gradient = value;
    KeepWhole(gradient);
    selectedCell = gp::FindStyleInGrid(gradient);
    // The current sample and first shown are cleared so that RefreshPresets finds the shown range
    // from the top rather than from the old scroll position.
    currentPreset = -1;
    firstShown = 0;
    RefreshPresets();
}

void GradientPickerModel::ChooseCell(int32_t cell)
{
    // Out-of-range cells are ignored and leave the state untouched.
    if (cell < 0 || cell >= gp::kStyleCells)
        return;
    selectedCell = cell;
    gp::ApplyStyleCell(gradient, cell);
    RefreshPresets();
}

void GradientPickerModel::ChoosePreset(int32_t preset)
{
    if (preset < 0 || preset >= int32_t(presets.size()))
        return;
    const GRADIENT_PARAM& chosen = presets[std::size_t(preset)];
    // Stops only: the count and both whole stop arrays are copied, while kind, angle, centre and
    // details stay as they were.
    if (options.sampleTakesStopsOnly) {
        gradient.stopCount = chosen.stopCount;
        std::copy(std::begin(chosen.stopPositions), std::end(chosen.stopPositions), std::begin(gradient.stopPositions));
        std::copy(std::begin(chosen.stopColors), std::end(chosen.stopColors), std::begin(gradient.stopColors));
    } else {
        gradient = chosen;
        KeepWhole(gradient);
    }
    RefreshPresets();
}

void GradientPickerModel::TakeDetail(const GRADIENT_PARAM& result)
{
    // A negative field in the result leaves the current value: angle -1 keeps the angle, while 0
    // sets it to 0.
    if (result.kind >= 0)
        gradient.kind = result.kind;
    if (result.angle >= 0)
        gradient.angle = result.angle;
    if (result.center.x >= 0)
        gradient.center.x = result.center.x;
    if (result.center.y >= 0)
        gradient.center.y = result.center.y;
    KeepWhole(gradient);
    if (result.stopCount >= 0) {
        gradient.stopCount = result.stopCount;
        std::copy(std::begin(result.stopPositions), std::end(result.stopPositions), std::begin(gradient.stopPositions));
        std::copy(std::begin(result.stopColors), std::end(result.stopColors), std::begin(gradient.stopColors));
    }
    // The three detail fields are copied whatever their values.
    gradient.detailWord1 = result.detailWord1;
    gradient.detailWord2 = result.detailWord2;
    gradient.detailHalfWord = result.detailHalfWord;
    // The new kind or angle may now match a different cell, or none.
    selectedCell = gp::FindStyleInGrid(gradient);
    RefreshPresets();
}

void GradientPickerModel::Reverse()
{
    gp::ReverseColours(gradient);
    RefreshPresets();
}

void GradientPickerModel::Reset()
{
    gp::ResetGradient(gradient, options.resetFirst, options.resetLast);
    selectedCell = gp::FindStyleInGrid(gradient);
    currentPreset = -1;
    firstShown = 0;
    RefreshPresets();
}

void GradientPickerModel::RefreshPresets()
{
    // The samples are built from the current gradient, so any edit changes them; the matching
    // sample and first shown are then found in the new list.
    presets = gp::BuildSamples(gradient);
    currentPreset = gp::MatchSample(presets, gradient);
    firstShown = gp::FirstShownFor(currentPreset, firstShown, int32_t(presets.size()));
}

void GradientPickerModel::ScrollPresets(int32_t row)
{
    // The row is clamped to the bar's maximum and then becomes a sample index: row 3 gives
    // firstShown 3 * kPresetsPerRow.
    const int32_t position = std::clamp(row, 0, gp::PresetScrollMaximum(int32_t(presets.size())));
    firstShown = position * gp::kPresetsPerRow;
}

GradientPickerModel::GridLayout GradientPickerModel::LayoutStyleGrid(int32_t width, int32_t height)
{
    GridLayout layout;
    // Everything scales with the height: with height 130 the unit is 10 and each cell is 50 pixels
    // square.
    const double unit = height / 13.0;
    const int32_t cell = int32_t(5 * unit);
    layout.contentHeight = int32_t((gp::kStyleRows * 6 + 1) * unit);
    // The spare width is split into kStyleColumns + 1 gaps; integer division drops the remainder.
    const int32_t hgap = (width - gp::kStyleColumns * cell) / (gp::kStyleColumns + 1);
    const int32_t vgap = (layout.contentHeight - gp::kStyleRows * cell) / (gp::kStyleRows + 1);
    for (int32_t r = 0; r < gp::kStyleRows; ++r)
        for (int32_t k = 0; k < gp::kStyleColumns; ++k) {
            // MulDiv spreads the columns over the width less one gap, so column k starts at hgap
            // plus k / kStyleColumns of that span; rows are placed the same way down the content
            // height.
            const int32_t x = MulDiv(width - hgap, k, gp::kStyleColumns) + hgap;
            const int32_t y = MulDiv(layout.contentHeight - vgap, r, gp::kStyleRows) + vgap;
            layout.cells[std::size_t(r * gp::kStyleColumns + k)] = RECT{x, y, x + cell, y + cell};
        }
    return layout;
}

int32_t GradientPickerModel::GridLayout::HitCell(int32_t x, int32_t y) const
{
    // Cells are tested in index order with half-open edges: left and top belong to a cell, right
    // and bottom do not.
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (x >= cells[i].left && x < cells[i].right && y >= cells[i].top && y < cells[i].bottom)
            return int32_t(i);
    return -1;
}

int32_t GradientPickerModel::OffsetForRow(const GridLayout& layout, int32_t row, int32_t visibleHeight)
{
    const int32_t step = layout.RowStep();
    // With no row or a degenerate layout, the offset is 0.
    if (row < 0 || step <= 0)
        return 0;
    int32_t offset = row * step;
    // Backs off one row at a time until the rest of the content fits the view: with step 40,
    // content 200 and view 120, row 4 goes 160, 120, then stops at 80.
    while (offset > layout.contentHeight - visibleHeight && offset > 0)
        offset -= step;
    return std::max(0, offset);
}
