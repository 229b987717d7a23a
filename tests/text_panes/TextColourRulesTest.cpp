// The text colour page's rules without widgets: the shared style grid and
// colour preset tables, recognising the current style and preset, reversing
// and resetting the stops, the fill head by kind and the grid geometry.
#include "app/panes/text/TextColourLogic.h"
#include "app/ui/GradientPresets.h"

#include <gtest/gtest.h>

namespace {
namespace gp = gradient_presets;

// Fills the stop count and the first stops in the order given; the caller keeps the list within
// the slot count.
GRADIENT_PARAM Stops(std::initializer_list<std::pair<int32_t, COLORREF>> stops)
{
    GRADIENT_PARAM g;
    g.stopCount = int32_t(stops.size());
    int32_t i = 0;
    for (const auto& [position, colour] : stops) {
        g.stopPositions[i] = position;
        g.stopColors[i++] = colour;
    }
    return g;
}

TEST(GradientStyleGrid, EveryCellRecognisesItsOwnStyleWhateverTheAngle)
{
    // Angle and centre are changed after each cell is applied, so a match must ignore them.
    for (int32_t cell = 0; cell < gp::kStyleCells; ++cell) {
        GRADIENT_PARAM g;
        gp::ApplyStyleCell(g, cell);
        g.angle = 77;
        g.center = DPoint{3, 4};
        EXPECT_EQ(gp::FindStyleInGrid(g), cell) << cell;
    }
    const GRADIENT_PARAM standard;
    // A default-built parameter matches cell 0.
    EXPECT_EQ(gp::FindStyleInGrid(standard), 0);
    GRADIENT_PARAM g;
    g.detailWord1 = 5; // 0:5
    // Rows hold six cells: cell 16 is row 2, column 4.
    EXPECT_EQ(gp::FindStyleInGrid(g), 2 * 6 + 4);
    g.kind = 11, g.detailWord1 = (19 << 16) | 1, g.detailWord2 = 1;
    EXPECT_EQ(gp::FindStyleInGrid(g), 1 * 6 + 3) << "a later entry of a cell";
    g.detailHalfWord = 1;
    // Changing detailHalfWord breaks the match, so no cell is found.
    EXPECT_EQ(gp::FindStyleInGrid(g), -1) << "detail 3 enters the match";

    const gp::StyleEntry& cell = gp::CellStyle(5);
    EXPECT_EQ(cell.kind, 8);
    EXPECT_EQ(cell.angle, 45);
    EXPECT_EQ(cell.detail1, (30 << 16) | 1);
    EXPECT_EQ(cell.detail2, 50);
}

TEST(GradientColourPresets, TableAndEqualStepsInTheCurrentGradient)
{
    const auto table = gp::ColourPresets();
    // Each preset has between 2 and 8 stops.
    ASSERT_EQ(table.size(), 126u);
    for (const gp::ColourPreset& preset : table) {
        EXPECT_GE(preset.count, 2);
        EXPECT_LE(preset.count, 8);
    }
    GRADIENT_PARAM current;
    current.kind = 6, current.angle = 30, current.tileSide = 99;
    // Each sample keeps current's kind and tile side and takes its stops from the table.
    const std::vector<GRADIENT_PARAM> presets = gp::BuildSamples(current);
    ASSERT_EQ(presets.size(), 126u);
    // Entry 0 (colours RRGGBB in the table, COLORREF in the block).
    EXPECT_EQ(presets[0].stopCount, 4);
    EXPECT_EQ(presets[0].stopColors[0], 0x0055FFu);
    EXPECT_EQ(presets[0].stopColors[3], 0x0E0E0Eu);
    EXPECT_EQ(presets[0].kind, 6);
    EXPECT_EQ(presets[0].tileSide, 99);
    const std::vector<int32_t> seven(presets[4].stopPositions, presets[4].stopPositions + 7);
    // Seven equal steps give 100·i/6 truncated: 16.67 becomes 16, 33.3 becomes 33, 66.7 becomes 66
    // and 83.3 becomes 83.
    EXPECT_EQ(seven, (std::vector<int32_t>{0, 16, 33, 50, 66, 83, 100}));
    EXPECT_EQ(presets[64].stopColors[1], 0xA4FFBBu);
    EXPECT_EQ(presets[125].stopCount, 5);
    EXPECT_EQ(presets[125].stopColors[2], 0x906A00u);
    const auto three = std::find_if(presets.begin(), presets.end(), [](const auto& p) { return p.stopCount == 3; });
    ASSERT_NE(three, presets.end());
    // Three stops fall at 0, 50 and 100.
    EXPECT_EQ(three->stopPositions[1], 50);
    EXPECT_EQ(three->stopPositions[2], 100);

    // 126 presets in rows of six make 21 rows; with two rows shown the maximum is 21 - 2 = 19, and
    // 12 presets fit without scrolling.
    EXPECT_EQ(gp::PresetScrollMaximum(126), 19);
    EXPECT_EQ(gp::PresetScrollMaximum(12), 0);
    // Recognised by its stops, in any order among the preset's.
    EXPECT_EQ(gp::MatchSample(presets, presets[64]), 64);
    EXPECT_EQ(gp::MatchSample(presets, Stops({{0, 0x123456}, {100, 0}})), -1);
    // Brought into view by rows of six, the last rows lowered to twelve shown.
    EXPECT_EQ(gp::FirstShownFor(64, 0, 126), 60);
    EXPECT_EQ(gp::FirstShownFor(64, 60, 126), 60);
    EXPECT_EQ(gp::FirstShownFor(125, 0, 126), 114);
    EXPECT_EQ(gp::FirstShownFor(-1, 6, 126), 6);
}

TEST(GradientColourPresets, ReverseMirrorsAndResetGivesBlackToWhite)
{
    GRADIENT_PARAM g = Stops({{0, 0x000000}, {30, 0x0000FF}, {100, 0xFFFFFF}});
    // Positions become 100 - p in reverse order, so the stop at 30 moves to 70 and the colours
    // swap ends.
    gp::ReverseColours(g);
    EXPECT_EQ(g.stopPositions[0], 0);
    EXPECT_EQ(g.stopColors[0], 0xFFFFFFu);
    EXPECT_EQ(g.stopPositions[1], 70);
    EXPECT_EQ(g.stopColors[1], 0x0000FFu);
    EXPECT_EQ(g.stopPositions[2], 100);
    EXPECT_EQ(g.stopColors[2], 0u);

    g.kind = 9, g.angle = 45, g.detailWord1 = 7, g.detailHalfWord = 3;
    gp::ResetGradient(g);
    // Every other field returns to the value of a default-built parameter.
    EXPECT_EQ(g, Stops({{0, 0}, {100, 0xFFFFFF}})) << "kind, angle, centre, details 0; stops black to white";
}

TEST(TextColourLogic, FillHeadByKind)
{
    FRAME_TEXT_STYLE style;
    // Fill kind 0, with hatch 4 and two colours that Store must leave alone.
    style.fill = FRAME_FILL{0, 4, 0x111111, 0x222222};
    style.gradient.angle = 12.7;
    style.gradient.tileSide = 77;
    TextColourLogic logic;
    logic.Load(style);
    EXPECT_EQ(TextColourLogic::RadioFor(logic.fillKind), 1) << "色指定 stands for a transparent fill";
    EXPECT_EQ(logic.ShownNow(), TextColourLogic::Shown::nothing);
    // The angle is truncated to a whole number: 12.7 becomes 12.
    EXPECT_EQ(logic.gradient.angle, 12.0) << "whole numbers";
    logic.textColour = 0x0000FF;
    FRAME_TEXT_STYLE stored = style;
    logic.Store(stored);
    EXPECT_EQ(stored, style) << "kind 0 writes nothing else";

    struct Case {
        int32_t kind;
        FRAME_FILL fill;
        bool gradientWritten;
    } const cases[] = {
        {1, {1, 4, 0x0000FF, 0x222222}, false},
        {2, {2, 3, 0x0000FF, 0x00FF00}, false},
        {3, {3, 4, 0x111111, 0x222222}, true},
    };
    for (const Case& c : cases) {
        logic.ChooseKind(c.kind);
        logic.hatchKind = 3;
        logic.background = 0x00FF00;
        logic.ChooseCell(7);
        stored = style;
        logic.Store(stored);
        EXPECT_EQ(stored.fill, c.fill) << c.kind;
        EXPECT_EQ(stored.gradient.kind == 12, c.gradientWritten) << c.kind;
        EXPECT_EQ(stored.gradient.tileSide, 77) << "the tile side is kept";
    }
    EXPECT_EQ(TextColourLogic::ShownFor(2), TextColourLogic::Shown::pattern);
    EXPECT_EQ(TextColourLogic::ShownFor(3), TextColourLogic::Shown::gradient);

    // A preset taken becomes current; reset forgets it and selects cell 0.
    logic.ChoosePreset(64);
    EXPECT_EQ(logic.currentPreset, 64);
    // Taking preset 64 scrolls to row start 60, as FirstShownFor gives.
    EXPECT_EQ(logic.firstShown, 60);
    EXPECT_EQ(logic.selectedCell, 7) << "the style stays";
    logic.Reset();
    EXPECT_EQ(logic.selectedCell, 0);
}

TEST(TextColourLogic, StyleGridGeometry)
{
    const TextColourLogic::GridLayout layout = TextColourLogic::LayoutStyleGrid(330, 130);
    // unit 10: cells of 50, all rows 190 high, gaps 4 across and 10 down.
    EXPECT_EQ(layout.contentHeight, 190);
    EXPECT_EQ(layout.cells[0], (RECT{4, 10, 54, 60}));
    EXPECT_EQ(layout.cells[8], (RECT{113, 70, 163, 120}));
    EXPECT_EQ(layout.RowStep(), 60);
    // The point (120, 80) falls inside cell 8, which spans 113 to 163 across and 70 to 120 down.
    EXPECT_EQ(layout.HitCell(120, 80), 8);
    EXPECT_EQ(layout.HitCell(2, 80), -1) << "between cells";
    // Two rows show at a time; the last row scrolls in by one step only.
    EXPECT_EQ(TextColourLogic::OffsetForRow(layout, 1, 130), 60);
    EXPECT_EQ(TextColourLogic::OffsetForRow(layout, 2, 130), 60);
    EXPECT_EQ(TextColourLogic::OffsetForRow(layout, -1, 130), 0);
}

} // namespace
