#pragma once
// TextColourLogic: the text colour page without widgets: the fill kind and
// colours of the characters, the gradient being edited with its style cell
// and colour preset, the controls each kind shows, and the geometry of the
// style grid.
#include "text/FrameTextStyle.h"
#include "view/GradientPresets.h"

#include <array>
#include <cstdint>
#include <vector>

class TextColourLogic {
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
    // A style cell chosen: its entry 0 into the gradient.
    void ChooseCell(int32_t cell);
    // A preset button chosen (index into the presets).
    void ChoosePreset(int32_t preset);
    // The gradient detail dialog's result: kind, numbers and stops where
    // they are not negative, the details always.
    void TakeDetail(const GRADIENT_PARAM& result);
    void Reverse();
    void Reset();

    // The presets rebuilt in the current gradient, the current preset and
    // the first shown found again.
    void RefreshPresets();
    // Scrolling the presets by rows of six.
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

    int32_t fillKind = 1;
    int32_t hatchKind = 0;
    COLORREF textColour = 0;
    COLORREF background = 0xFFFFFF;
    GRADIENT_PARAM gradient;
    int32_t selectedCell = -1;
    std::vector<GRADIENT_PARAM> presets;
    int32_t currentPreset = -1;
    int32_t firstShown = 0;
};
