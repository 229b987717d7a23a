#pragma once
// The tables the gradient colour pages share (the text colour page and the
// decorative frame page): the 3 x 6 grid of gradient styles and the colour
// presets, with the rules that find the style and the preset of a gradient,
// build the presets in the current gradient, reverse and reset it.
#include "framework/params/DrawParams.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace gradient_presets {

constexpr int32_t kStyleRows = 3;
constexpr int32_t kStyleColumns = 6;
constexpr int32_t kStyleCells = kStyleRows * kStyleColumns;
// Entries 0-11 of a cell take part in recognising the current gradient.
constexpr int32_t kRecognisedEntries = 12;

// One style entry: what a cell sets (entry 0) or recognises.
struct StyleEntry {
    uint16_t kind = 0;
    uint16_t angle = 0;
    uint16_t centreX = 0;
    uint16_t centreY = 0;
    int32_t detail1 = 0; // high WORD : low WORD
    int32_t detail2 = 0;
    int16_t detail3 = 0;
};

// Entry 0 of a cell (row * 6 + column).
const StyleEntry& CellStyle(int32_t cell);
// The cell whose entries 0-11 match the gradient's kind and three details
// (entry index outermost, then rows and columns), -1 for none.
int32_t FindStyleInGrid(const GRADIENT_PARAM& gradient);
// A cell's entry 0 into the gradient: kind, angle, centre and details; the
// stops stay.
void ApplyStyleCell(GRADIENT_PARAM& gradient, int32_t cell);

// A colour preset: 2 to 8 stops, colours as 0xRRGGBB.
struct ColourPreset {
    int32_t count = 0;
    std::array<uint32_t, kMaxGradientStops> rgb{};
};
std::span<const ColourPreset> ColourPresets();

// Copies of the current gradient, one per preset, with the preset's stops
// at equal steps (inner positions truncated), in table order.
std::vector<GRADIENT_PARAM> BuildSamples(const GRADIENT_PARAM& current);
// The first preset with the current stop count that holds every current
// stop (position and colour), -1 for none.
int32_t MatchSample(std::span<const GRADIENT_PARAM> presets, const GRADIENT_PARAM& current);
// The preset buttons show two rows of six: the scroll range's top (0 for
// twelve or fewer presets) and the first shown preset that brings a preset
// into view (unchanged when it is among the twelve shown already).
int32_t PresetScrollMaximum(int32_t count);
constexpr int32_t kShownPresets = 12;
constexpr int32_t kPresetsPerRow = 6;
int32_t FirstShownFor(int32_t preset, int32_t firstShown, int32_t count);

// The stops mirrored: stop i takes 100 minus the position of stop
// count - 1 - i and that stop's colour.
void ReverseColours(GRADIENT_PARAM& gradient);
// Kind 0, angle and centre 0, first to last colour (black to white unless
// given), the other stops 0 and black, details 0.
void ResetGradient(GRADIENT_PARAM& gradient, COLORREF first = 0x000000, COLORREF last = 0xFFFFFF);

} // namespace gradient_presets
