#pragma once
// GradientPickerModel: the gradient picker without widgets: the gradient
// being edited, the style cell that matches it, the colour samples built in
// it with the one that matches, the first sample shown on the twelve
// buttons, and the geometry of the style grid. What the pages that use the
// picker differ in is given as Options.
#include "app/ui/GradientPresets.h"

#include <array>
#include <cstdint>
#include <vector>

class GradientPickerModel {
public:
    struct Options {
        // The two stops a reset gives.
        COLORREF resetFirst = 0x000000;
        COLORREF resetLast = 0xFFFFFF;
        // Angle and centre kept as whole numbers (as the page shows them).
        bool wholeNumbers = true;
        // A sample click takes the sample's stops only; otherwise the whole
        // sample (kind, angle, centre and details as well).
        bool sampleTakesStopsOnly = false;
        // Pixels the style bar scrolls past the bottom of the last row.
        int32_t styleScrollSlack = 0;
    };

    GradientPickerModel() = default;
    explicit GradientPickerModel(const Options& options) : options(options) {}

    // A new gradient: its style cell and sample found, samples from the top.
    void LoadGradient(const GRADIENT_PARAM& value);
    // A style cell chosen: its entry 0 into the gradient, the stops stay.
    void ChooseCell(int32_t cell);
    // A sample chosen (index into the samples).
    void ChoosePreset(int32_t preset);
    // The gradient detail dialog's result: kind, numbers and stops where
    // they are not negative, the details always.
    void TakeDetail(const GRADIENT_PARAM& result);
    void Reverse();
    void Reset();

    // The samples rebuilt in the current gradient, the current sample and
    // the first shown found again.
    void RefreshPresets();
    // Scrolling the samples by rows of six.
    void ScrollPresets(int32_t row);
    int32_t PresetScrollPosition() const { return firstShown / gradient_presets::kPresetsPerRow; }

    // The cells of the grid for a frame of inner size w x h (offset 0) and
    // the height of all rows.
    struct GridLayout {
        std::array<RECT, gradient_presets::kStyleCells> cells{};
        int32_t contentHeight = 0;
        int32_t RowStep() const { return cells[gradient_presets::kStyleColumns].top - cells[0].top; }
        // The cell under a point in content coordinates, -1 for none.
        int32_t HitCell(int32_t x, int32_t y) const;
    };
    static GridLayout LayoutStyleGrid(int32_t width, int32_t height);
    // The scroll offset that brings a row into view.
    static int32_t OffsetForRow(const GridLayout& layout, int32_t row, int32_t visibleHeight);

    Options options;
    GRADIENT_PARAM gradient;
    int32_t selectedCell = -1;
    std::vector<GRADIENT_PARAM> presets;
    int32_t currentPreset = -1;
    int32_t firstShown = 0;

private:
    void KeepWhole(GRADIENT_PARAM& value) const;
};
