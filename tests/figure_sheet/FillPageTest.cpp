// The fill page and the gradient picker without widgets: the shared style
// and colour sample tables checked against their published values, matching
// a gradient to its cell and sample, the sample positions and scrolling,
// reverse and reset by the page's options, and the fill the page writes.
#include "app/panes/figure/FillPageFields.h"
#include "app/ui/controls/GradientPickerModel.h"
#include "framework/params/GradientFill.h"
#include "shapes/FigureBlocks.h"

#include <gtest/gtest.h>
#include <map>

namespace {
namespace gp = gradient_presets;

struct Variant {
    int32_t aLow, aHigh, b;
};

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

TEST(GradientTables, EveryCellIsFoundFromEachOfItsVariants)
{
    // Kind and the detail values of entries 0-11 by cell, row by row.
    const std::vector<std::pair<int32_t, std::vector<Variant>>> cells = {
        {0, {{0, 0, 0}}},
        {1, {{0, 0, 0}}},
        {2, {{0, 0, 0}}},
        {3, {{0, 0, 0}}},
        {6, {{0, 10, 50}, {0, 20, 50}, {0, 30, 50}, {0, 50, 50}, {0, 40, 20}, {0, 20, 20}}},
        {8, {{1, 30, 50}, {1, 60, 30}, {1, 50, 50}, {1, 50, 10}, {1, 14, 50}, {1, 9, 50}, {0, 10, 50}}},
        {7, {{0, 20, 0}, {0, 40, 0}, {1, 40, 0}}},
        {12, {{0, 100, 20}, {0, 100, 50}, {1, 100, 20}, {1, 100, 50}}},
        {5, {{0, 50, 0}, {0, 80, 0}, {0, 30, 0}, {1, 50, 0}, {1, 80, 0}, {1, 28, 0}}},
        {11, {{0, 45, 1}, {0, 20, 1}, {0, 34, 1}, {0, 19, 1}, {1, 45, 1}, {1, 20, 1}, {1, 34, 1}, {1, 19, 1}}},
        {11, {{0, 50, 6}, {0, 25, 6}, {0, 25, 11}, {1, 50, 6}, {1, 25, 6}, {1, 25, 11}}},
        {9, {{0, 50, 11}, {0, 31, 11}, {0, 50, 21}, {0, 31, 6}, {1, 50, 11}, {1, 31, 11}, {1, 50, 21}, {1, 31, 6}}},
        {11, {{0, 0, 26}, {0, 0, 41}, {0, 20, 26}, {0, 20, 41}, {1, 0, 26}, {1, 0, 41}, {1, 20, 26}, {1, 20, 41}}},
        {10, {{0, 40, 50}, {0, 60, 50}, {0, 80, 50}, {0, 20, 50}, {0, 7, 50}}},
        {13, {{0, 43, 25}, {0, 43, 50}, {0, 60, 15}, {0, 60, 37}, {0, 90, 21}, {0, 28, 5}, {0, 30, 14}, {0, 28, 50}}},
        {4, {{0, 0, 0}, {0, 0, 50}, {0, 0, 80}, {0, 0, 100}, {0, 75, 0}, {0, 75, 80}, {0, 90, 50}, {0, 90, 100}}},
        {0, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}}},
        {1, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}}},
    };
    ASSERT_EQ(int32_t(cells.size()), gp::kStyleCells);
    for (int32_t cell = 0; cell < gp::kStyleCells; ++cell) {
        const auto& [kind, variants] = cells[std::size_t(cell)];
        const Variant& first = variants.front();
        const gp::StyleEntry& shown = gp::CellStyle(cell);
        EXPECT_EQ(shown.kind, kind) << cell;
        EXPECT_EQ(shown.detail1, (first.aHigh << 16) | first.aLow) << cell;
        EXPECT_EQ(shown.detail2, first.b) << cell;
        for (const Variant& v : variants) {
            GRADIENT_PARAM g;
            g.kind = kind;
            g.angle = 123; // angle and centre never take part
            g.center = DPoint{7, 9};
            g.detailWord1 = (v.aHigh << 16) | v.aLow;
            g.detailWord2 = v.b;
            EXPECT_EQ(gp::FindStyleInGrid(g), cell) << "cell " << cell << " variant " << v.aLow << "," << v.aHigh << "/" << v.b;
        }
    }
    // A linear gradient with zero details is the first cell at any angle.
    for (double angle : {0.0, 45.0, 90.0, 200.0, 359.0}) {
        GRADIENT_PARAM linear;
        linear.angle = angle;
        EXPECT_EQ(gp::FindStyleInGrid(linear), 0) << angle;
    }
}

TEST(GradientTables, ColourSamplesByCountAndFirstRecords)
{
    std::map<int32_t, int32_t> byCount;
    for (const gp::ColourPreset& preset : gp::ColourPresets())
        ++byCount[preset.count];
    EXPECT_EQ(byCount, (std::map<int32_t, int32_t>{{2, 50}, {3, 10}, {4, 39}, {5, 11}, {6, 11}, {7, 1}, {8, 4}}));
    const auto table = gp::ColourPresets();
    EXPECT_EQ(table[0].rgb[0], 0xFF5500u);
    EXPECT_EQ(table[1].rgb[1], 0x007FFFu);
    EXPECT_EQ(table[2].count, 3);
    EXPECT_EQ(table[2].rgb[1], 0x00FF6Au);
    EXPECT_EQ(table[4].count, 7);
}

TEST(GradientPickerModel, SamplesAtEqualStepsMatchedAndScrolled)
{
    GradientPickerModel model;
    model.LoadGradient(GRADIENT_PARAM{});
    ASSERT_EQ(model.presets.size(), 126u);
    const auto positionsOf = [&](int32_t count) {
        const auto it = std::find_if(model.presets.begin(), model.presets.end(),
                                     [&](const GRADIENT_PARAM& p) { return p.stopCount == count; });
        EXPECT_NE(it, model.presets.end()) << count;
        return std::vector<int32_t>(it->stopPositions, it->stopPositions + count);
    };
    EXPECT_EQ(positionsOf(3), (std::vector<int32_t>{0, 50, 100}));
    EXPECT_EQ(positionsOf(5), (std::vector<int32_t>{0, 25, 50, 75, 100}));
    EXPECT_EQ(positionsOf(7), (std::vector<int32_t>{0, 16, 33, 50, 66, 83, 100}));

    // The sample bar runs over rows 0-19; the last row shows 114-125.
    EXPECT_EQ(gp::PresetScrollMaximum(int32_t(model.presets.size())), 19);
    model.ScrollPresets(40);
    EXPECT_EQ(model.PresetScrollPosition(), 19);
    EXPECT_EQ(model.firstShown, 114);
    model.ScrollPresets(-3);
    EXPECT_EQ(model.firstShown, 0);

    // A two-colour sample is found by its stops whatever the style; the
    // list scrolls to its row.
    const int32_t fade = 100;
    ASSERT_EQ(model.presets[fade].stopCount, 2);
    GRADIENT_PARAM g = model.presets[fade];
    g.kind = 9, g.angle = 33;
    model.LoadGradient(g);
    EXPECT_EQ(model.currentPreset, fade);
    EXPECT_EQ(model.firstShown, 96);
    g.stopColors[1] ^= 1;
    model.LoadGradient(g);
    EXPECT_EQ(model.currentPreset, -1);

    // A sample click takes the sample; with stops only the style stays.
    model.LoadGradient(GRADIENT_PARAM{});
    model.ChooseCell(4);
    model.ChoosePreset(0);
    EXPECT_EQ(model.currentPreset, 0);
    EXPECT_EQ(model.gradient.kind, 6);
    GradientPickerModel::Options stopsOnly;
    stopsOnly.sampleTakesStopsOnly = true;
    GradientPickerModel other(stopsOnly);
    other.LoadGradient(GRADIENT_PARAM{});
    other.gradient.angle = 30;
    other.RefreshPresets();
    other.presets[3].angle = 99;
    other.ChoosePreset(3);
    EXPECT_EQ(other.gradient.angle, 30);
    EXPECT_EQ(other.currentPreset, 3);
}

TEST(GradientPickerModel, ReverseResetCellAndDetailByTheOptions)
{
    const COLORREF white = 0xFFFFFF, red = 0x0000FF, blue = 0xFF0000;
    GradientPickerModel model;
    model.LoadGradient(Stops({{0, white}, {30, red}, {100, blue}}));
    model.Reverse();
    EXPECT_EQ(model.gradient, Stops({{0, blue}, {70, red}, {100, white}}));

    // The figure page's reset: white to orange, the first cell, samples from the top.
    FillPageFields fields;
    fields.gradient.LoadGradient(Stops({{0, red}, {100, blue}}));
    fields.gradient.ChooseCell(13);
    fields.gradient.ScrollPresets(5);
    fields.gradient.Reset();
    EXPECT_EQ(fields.gradient.gradient, Stops({{0, 0xFFFFFF}, {100, 0x0080FF}}));
    EXPECT_EQ(fields.gradient.selectedCell, 0);
    EXPECT_EQ(fields.gradient.firstShown, 0);

    // A cell takes its style and keeps the stops; the angle and centre are whole.
    model.LoadGradient(Stops({{0, red}, {100, blue}}));
    model.ChooseCell(3);
    EXPECT_EQ(model.gradient.kind, 3);
    EXPECT_EQ(model.gradient.angle, 45);
    EXPECT_EQ(model.gradient.stopColors[1], blue);
    GRADIENT_PARAM detail = model.gradient;
    detail.kind = 6, detail.angle = 12.7, detail.center = DPoint{-1, 40.9};
    detail.detailWord1 = 20 << 16, detail.detailWord2 = 50;
    model.TakeDetail(detail);
    EXPECT_EQ(model.gradient.angle, 12);
    EXPECT_EQ(model.gradient.center.x, 50) << "a negative number keeps the value";
    EXPECT_EQ(model.gradient.center.y, 40);
    EXPECT_EQ(model.selectedCell, 4) << "found again from its details";
}

TEST(FillPageFields, WritesWhatTheTypeUsesAndNeverFillsFreehand)
{
    FILL_PARAM stored;
    stored.mode = fillHatch, stored.hatchKind = 4, stored.faceColor = 0x112233, stored.patternColor = 0x445566;
    stored.tileSide = 256;
    FillPageFields fields;
    fields.Load(stored, 2);
    EXPECT_EQ(fields.fillType, int32_t(fillHatch)) << "a hatch is kept though its radio is hidden";
    EXPECT_EQ(fields.hatchKind, 4);

    // A gradient: the gradient block written, colours and tile side kept.
    fields.fillType = fillGradient;
    fields.gradient.ChooseCell(6);
    FILL_PARAM out = stored;
    fields.Get(out);
    EXPECT_EQ(out.mode, int32_t(fillGradient));
    EXPECT_EQ(out.gradientKind, 7);
    EXPECT_EQ(out.tileSide, 256);
    EXPECT_EQ(out.faceColor, 0x112233u);
    EXPECT_EQ(out.hatchKind, 4);

    // A colour: only the face colour; the gradient stays.
    fields.fillType = fillSolid;
    fields.faceColour = 0x00FF00;
    fields.Get(out);
    EXPECT_EQ(out.mode, int32_t(fillSolid));
    EXPECT_EQ(out.faceColor, 0x00FF00u);
    EXPECT_EQ(out.gradientKind, 7);

    // A freehand drawing is never filled and its types are off.
    fields.Load(out, figure_blocks::kMaskFreehand);
    EXPECT_FALSE(fields.TypesEnabled());
    EXPECT_EQ(fields.fillType, int32_t(fillNone));
    fields.fillType = fillSolid;
    fields.Get(out);
    EXPECT_EQ(out.mode, int32_t(fillNone));
}

} // namespace
