// The adjustment pages' rules without widgets: what each control gives the
// effect record, what typing takes and storing clamps, and the previews'
// geometry.
#include "pictures/adjust/AdjustRules.h"
#include "framework/bitmap/FreeFormCutout.h"

#include <gtest/gtest.h>

using namespace adjust;

TEST(ToneRules, TrackBarsSpinGammaAndTint)
{
    ImageEffect e;
    ToneRules tone(e);
    // Contrast is the track position minus 100: 0 gives -100, 200 gives 100. The loop ends at 100,
    // which the next check repeats.
    for (auto [position, value] : {std::pair{0, -100}, {200, 100}, {100, 0}}) {
        tone.MoveTrack(ToneRules::Contrast, position);
        EXPECT_EQ(e.contrast, value) << position;
    }
    EXPECT_FALSE(tone.MoveTrack(ToneRules::Contrast, 100)) << "an unchanged value does nothing";

    // Each spin step is 0.01 of gamma, and the spin position is gamma × 100: three steps from 1.00
    // give 1.03 and 103.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(tone.Spin(1));
    EXPECT_EQ(tone.GammaText(), "1.03");
    EXPECT_DOUBLE_EQ(e.gamma, 1.03);
    EXPECT_EQ(tone.SpinPosition(), 103);

    // 0.01 and 5.00 are the ends of the range: a spin past either answers false and leaves the
    // text.
    ASSERT_TRUE(tone.TypeGamma("0.01"));
    EXPECT_FALSE(tone.Spin(-1));
    EXPECT_EQ(tone.GammaText(), "0.01");
    ASSERT_TRUE(tone.TypeGamma("5.00"));
    EXPECT_FALSE(tone.Spin(1));
    EXPECT_EQ(tone.GammaText(), "5.00");

    ASSERT_TRUE(tone.TypeGamma("1"));
    // Out-of-range and non-numeric texts are refused, so gamma keeps the last accepted 1.0.
    EXPECT_FALSE(tone.TypeGamma("7"));
    EXPECT_FALSE(tone.TypeGamma("abc"));
    EXPECT_DOUBLE_EQ(e.gamma, 1.0);
    EXPECT_TRUE(tone.TypeGamma("0.5"));
    EXPECT_DOUBLE_EQ(e.gamma, 0.5);
    EXPECT_EQ(tone.SpinPosition(), 50);
    tone.Store("7");
    EXPECT_DOUBLE_EQ(e.gamma, 5.0) << "storing clamps what typing left";

    // Sepia writes 0x4080C0. Colour, None and Mono are checked from there: Colour and None keep
    // that colour (None only zeroes tint), while Mono sets 0.
    tone.ChooseTint(ToneRules::TintSepia);
    EXPECT_EQ(e.tintColor, 0x4080C0u);
    tone.ChooseTint(ToneRules::TintColour);
    EXPECT_TRUE(tone.ColourButtonShown());
    EXPECT_EQ(e.tintColor, 0x4080C0u) << "the palette starts at the sepia colour";
    tone.ChooseTint(ToneRules::TintNone);
    EXPECT_EQ(e.tint, 0);
    EXPECT_EQ(e.tintColor, 0x4080C0u);
    tone.ChooseTint(ToneRules::TintMono);
    EXPECT_EQ(e.tintColor, 0u);

    tone.MoveTrack(ToneRules::Brightness, 160);
    tone.ChooseTint(ToneRules::TintColour);
    // Brightness at 160 is 60 before the reset; after it the track is back at the middle, 100.
    tone.Reset();
    EXPECT_EQ(e.contrast, 0);
    EXPECT_EQ(e.brightness, 0);
    EXPECT_DOUBLE_EQ(e.gamma, 1.0);
    EXPECT_EQ(e.tint, 0);
    EXPECT_FALSE(tone.ColourButtonShown());
    EXPECT_EQ(tone.Position(ToneRules::Brightness), 100);
}

TEST(FitRules, IndexModeTableAndPlacements)
{
    // The mode and index table swaps 2 and 3; modes outside 0 to 3, such as 7 or -1, give index 0.
    for (auto [mode, index] : {std::pair{0, 0}, {1, 1}, {2, 3}, {3, 2}, {7, 0}, {-1, 0}})
        EXPECT_EQ(fit::IndexFromMode(mode), index) << mode;
    EXPECT_EQ(fit::ModeFromIndex(2), 3) << "縦横フィット stores 3";
    EXPECT_EQ(fit::ModeFromIndex(fit::IndexFromMode(7)), 0) << "a stored 7 comes back as 0";

    // A square picture in a frame twice as wide as high.
    const RECT p{0, 0, 200, 200};
    // A 40 × 20 frame is 2:1, so in the 200 × 200 picture the box is 200 × 100, centred: top (200
    // − 100) / 2 = 50.
    const auto box = fit::FrameBox(p, 40, 20);
    ASSERT_TRUE(box);
    EXPECT_EQ(*box, (RECT{0, 50, 200, 150}));
    // A 64 × 64 picture fits the 200 × 100 box as 100 × 100, centred at x 50 to 150. Placement 1
    // covers the width instead, 200 × 200, and placement 3 stretches to the box.
    EXPECT_EQ(fit::PictureInBox(*box, 64, 64, 0), (RECT{50, 50, 150, 150}));
    EXPECT_EQ(fit::PictureInBox(*box, 64, 64, 1), (RECT{0, 0, 200, 200})) << "beyond the box above and below";
    EXPECT_EQ(fit::PictureInBox(*box, 64, 64, 2), (RECT{50, 50, 150, 150}));
    EXPECT_EQ(fit::PictureInBox(*box, 64, 64, 3), *box);

    EXPECT_FALSE(fit::FrameBox(p, 0, 20)) << "a frame without width draws the picture alone";
    EXPECT_FALSE(fit::FrameBox(p, 40, 0));
}

TEST(CutoutRules, StoringGrowsAndShrinksThePart)
{
    const DRect part{0, 0, 40, 20};
    // 円形, width 50 %: grown with the old 100 % (unchanged), shrunk to 20 x 20.
    const cutout::Values half = cutout::StoreValues({"50", "100", "0", "0"}, 1);
    EXPECT_EQ(half, (cutout::Values{50, 100, 0, 0}));
    // Growing by 100 % leaves the 40 × 20 part. Shrinking to 50 % width gives 20, centred on x 20:
    // 10 to 30, with the height kept.
    const DRect shrunk = cutout::ShrinkToCutout(cutout::GrowToWholePicture(part, 100, 100), 1, 50, 100);
    EXPECT_EQ(shrunk, (DRect{10, 0, 30, 20}));
    // Back to 100 %.
    EXPECT_EQ(cutout::ShrinkToCutout(cutout::GrowToWholePicture(shrunk, 50, 100), 1, 100, 100), part);

    // 枠なし after 50 % x 50 %: the whole picture again.
    EXPECT_EQ(cutout::StoreValues({"50", "50", "10", "-5"}, 0), (cutout::Values{100, 100, 0, 0}));
    // 20 × 10 at 50 % on both sides grows to 40 × 20 around the centre (20, 10), that is 0, 0, 40,
    // 20.
    EXPECT_EQ(cutout::GrowToWholePicture({10, 5, 30, 15}, 50, 50), part);
    EXPECT_EQ(cutout::ShrinkToCutout(part, 0, 50, 50), part);

    // A damaged record's 0 % counts as no cut-out rather than dividing by 0.
    EXPECT_EQ(cutout::GrowToWholePicture(part, 0, 0), part);

    // Texts: empty sizes give 10, empty offsets no offset, others clamp.
    EXPECT_EQ(cutout::StoreValues({"", "250", "", "-80"}, 5), (cutout::Values{10, 100, 0, -50}));
    // Sizes clamp to 10–100 and offsets to ±50: "x" and "5" give 10, "60" gives 50, "7" stays.
    EXPECT_EQ(cutout::StoreValues({"x", "5", "60", "7"}, 5), (cutout::Values{10, 10, 50, 7}));
}

TEST(CutoutRules, CutRectangleAndDrags)
{
    const RECT pic{0, 0, 100, 100};
    // 50 % of a 100-wide picture is 50, centred: 25 to 75; ValuesOf turns the rectangle back into
    // the values.
    const RECT cut = cutout::CutRect(pic, {50, 50, 0, 0});
    EXPECT_EQ(cut, (RECT{25, 25, 75, 75}));
    EXPECT_EQ(cutout::ValuesOf(pic, cut), (cutout::Values{50, 50, 0, 0}));
    // Width 50 and x offset 10 apply, moving 25 to 35; height 200 and offset 99 are skipped,
    // leaving the full 0 to 100.
    EXPECT_EQ(cutout::CutRect(pic, {50, 200, 10, 99}), (RECT{35, 0, 85, 100})) << "values out of range are skipped";

    // Moving: past half the picture width horizontally, still moving vertically.
    cutout::Drag move(pic, cut, -1, {50, 50});
    // dx 60 is more than half the 100 width, so x stays at 25 to 75 while dy 20 moves y to 45 to
    // 95.
    EXPECT_TRUE(move.Move({110, 70}));
    EXPECT_EQ(move.Rect(), (RECT{25, 45, 75, 95}));
    // dx 40 is allowed even though the right edge reaches 115, beyond the picture.
    EXPECT_TRUE(move.Move({90, 50}));
    EXPECT_EQ(move.Rect(), (RECT{65, 25, 115, 75}));
    EXPECT_EQ(move.Cancel(), cut) << "a right click restores the rectangle";

    // The left handle past the right edge is refused.
    cutout::Drag left(pic, cut, 7, {25, 50});
    // x 80 is right of the right edge 75, so the move is refused and the rectangle is unchanged.
    EXPECT_FALSE(left.Move({80, 50}));
    EXPECT_EQ(left.Rect(), cut);
    EXPECT_TRUE(left.Move({15, 50}));
    EXPECT_EQ(left.Rect(), (RECT{15, 25, 75, 75}));

    // Every handle's own point finds that handle again; the centre (50, 50) finds none.
    for (int n = 0; n < 8; ++n) {
        const POINT h = cutout::HandlePoint(cut, n);
        EXPECT_EQ(cutout::HandleAt(cut, h.x, h.y), n);
    }
    EXPECT_EQ(cutout::HandleAt(cut, 50, 50), -1);
}

TEST(CutoutRules, GridCellsAndShapeChoice)
{
    // Cells are 35 apart from a 5 margin, 8 to a row: x 251 is column 7, x 287 falls past the
    // eighth column.
    const RECT grid{0, 0, 290, 255};
    EXPECT_EQ(cutout::CellAt(grid, 10, 10), 0);
    EXPECT_EQ(cutout::CellAt(grid, 5 + 35 * 7 + 1, 10), 7);
    EXPECT_EQ(cutout::CellAt(grid, 5 + 35 * 8 + 2, 10), -1) << "the strip right of the eighth column";
    // Row 6, column 6 is 6 × 8 + 6 = 54. The next cell, 55, answers -1, so there are 55 cells.
    EXPECT_EQ(cutout::CellAt(grid, 5 + 35 * 6 + 1, 5 + 35 * 6 + 1), 54);
    EXPECT_EQ(cutout::CellAt(grid, 5 + 35 * 7 + 1, 5 + 35 * 6 + 1), -1) << "no 56th cell";
    // Cell 9 is row 1, column 1: 5 + 35 = 40, and its frame is 36 wide, to 76.
    EXPECT_EQ(cutout::CellFrame(grid, 9), (RECT{40, 40, 76, 76}));

    ImageEffect e;
    e.CutoutShape = kCutoutFreeForm;
    CutoutPolygonList polygons{{{0, 0}, {10, 0}, {0, 10}}};
    EXPECT_EQ(cutout::CellAt(grid, 10, 10) == kCutoutFreeForm, false) << "shape 101 has no cell";
    const ImageEffect before = e;
    // ChooseShape answers true only when the shape changes.
    EXPECT_TRUE(cutout::ChooseShape(e, 1));
    EXPECT_EQ(e.CutoutShape, 1);
    EXPECT_FALSE(cutout::ChooseShape(e, 1));
    // The polygons stay while the shape stays free-form, and go with it.
    DropPolygonsLeavingFreeForm(before, before, polygons);
    EXPECT_EQ(polygons.size(), 1u);
    DropPolygonsLeavingFreeForm(e, before, polygons);
    EXPECT_EQ(polygons.size(), 1u);
    DropPolygonsLeavingFreeForm(before, e, polygons);
    EXPECT_TRUE(polygons.empty());
}

TEST(BorderRules, WidthInTenthsOfAMillimetre)
{
    ImageEffect e;
    BorderRules border(e);
    // The radio starts at 1; choosing 0 sets outline to 1.
    EXPECT_EQ(border.RadioIndex(), 1);
    border.ChooseRadio(0);
    EXPECT_EQ(e.outline, 1);

    // Millimetres are stored in tenths: 1.5 becomes 15, shown as "1.5".
    EXPECT_TRUE(border.TypeWidth("1.5"));
    EXPECT_EQ(e.outlineWidth, 15);
    EXPECT_EQ(BorderRules::WidthText(15), "1.5");
    EXPECT_EQ(BorderRules::PreviewPen(15), 6);

    // Typing refuses 2.5 (over 2.0) and an empty text. Storing clamps 2.5 to 20 and rounds 0.04 to
    // 0.
    EXPECT_FALSE(border.TypeWidth("2.5"));
    EXPECT_FALSE(border.TypeWidth(""));
    EXPECT_EQ(e.outlineWidth, 15);
    border.Store("2.5");
    EXPECT_EQ(e.outlineWidth, 20);
    border.Store("0.04");
    EXPECT_EQ(e.outlineWidth, 0);

    // A spin moves 0.1 within 0 to 2.0: 1.9 goes up to 20, 2.0 stays at 20, 0.0 stays at 0.
    EXPECT_EQ(border.Spin("1.9", 1), 20);
    EXPECT_EQ(border.Spin("2.0", 1), 20);
    EXPECT_EQ(border.Spin("0.0", -1), 0);

    e.outlineWidth = 12;
    border.ChooseRadio(1);
    border.Store("1.9");
    EXPECT_EQ(e.outlineWidth, 12) << "枠を付けない leaves the width";

    e.CutoutShape = kCutoutFreeForm;
    EXPECT_FALSE(border.RadiosEnabled());
    EXPECT_EQ(BorderRules::ChangeKind(0), 3);
    EXPECT_EQ(BorderRules::ChangeKind(2), 0);
}

TEST(TransparencyRules, SlotsPickingAndTolerance)
{
    ImageEffect e;
    // x sits in the upper bytes and y in the low one, so each colour shows which pixel was read.
    const auto pixel = [](int32_t x, int32_t y) { return COLORREF(0x010000 * x + y); };
    TransparencyRules trans(e, pixel);
    EXPECT_EQ(trans.RadioIndex(), 1);
    EXPECT_FALSE(trans.ColourControlsShown());
    EXPECT_FALSE(trans.CheckEnabled());

    // Choosing radio 0 answers true, and without the automatic option slot 0 keeps its white.
    EXPECT_TRUE(trans.ChooseRadio(0));
    EXPECT_EQ(e.transparentColors[0], 0xFFFFFFu) << "without the automatic option slot 0 keeps its colour";
    trans.ChooseRadio(1);
    // Once automatic is set, returning to radio 0 overwrites slot 0, replacing the 5 written
    // below.
    EXPECT_TRUE(trans.SetAutomatic(true));
    trans.ChooseRadio(0);
    e.transparentColors[0] = 5;
    trans.ChooseRadio(1);
    trans.ChooseRadio(0);
    EXPECT_EQ(e.transparentColors[0], pixel(0, 0)) << "automatic: the top-left pixel";

    const RECT picture{0, 0, 86, 43};
    const std::array<RECT, 4> boxes{RECT{100, 0, 110, 10}, {100, 20, 110, 30}, {100, 40, 110, 50}, {100, 60, 110, 70}};
    EXPECT_FALSE(trans.Click({40, 20}, picture, 256, 128, boxes)) << "slot 0 is taken automatically";
    // (105, 45) lies in the third box, which selects slot 2.
    EXPECT_TRUE(trans.Click({105, 45}, picture, 256, 128, boxes));
    EXPECT_EQ(trans.SelectedSlot(), 2);
    // 86 shown pixels stand for 256: x 85 × 256 / 86 = 253.0, and y 42 × 128 / 43 = 125.0
    // (truncated).
    EXPECT_TRUE(trans.Click({85, 0}, picture, 256, 128, boxes));
    EXPECT_EQ(e.transparentColors[2], pixel(253, 0));
    EXPECT_EQ(TransparencyRules::PixelUnder({85, 42}, picture, 256, 128), (POINT{253, 125}));

    // A cleared slot is kNoColor; slot 0 falls back to white.
    trans.ClearSelectedSlot();
    EXPECT_EQ(e.transparentColors[2], kNoColor);
    trans.Click({105, 5}, picture, 256, 128, boxes);
    trans.ClearSelectedSlot();
    EXPECT_EQ(e.transparentColors[0], 0xFFFFFFu) << "slot 0 cannot be empty";

    // Typing refuses 150 (over 100); storing clamps it to 100.
    EXPECT_TRUE(trans.TypeTolerance("10"));
    EXPECT_FALSE(trans.TypeTolerance("150"));
    EXPECT_EQ(e.tolerance, 10);
    trans.Store("150");
    EXPECT_EQ(e.tolerance, 100);
}

TEST(PreviewPlacement, ShrinksOnlyLargerPicturesAndCentres)
{
    const RECT area{10, 10, 110, 60}; // 100 x 50
    // A picture smaller than the area keeps its size and is centred: (100 − 40) / 2 = 30, giving
    // left 40.
    EXPECT_EQ(PlacePreview(area, 40, 20), (RECT{40, 25, 80, 45}));
    EXPECT_EQ(PlacePreview(area, 256, 128), (RECT{10, 10, 110, 60}));
    // 100 × 200 is scaled by 50 / 200 to 25 × 50; left 10 + 75 / 2 = 47 after truncation, right
    // 72.
    EXPECT_EQ(PlacePreview(area, 100, 200), (RECT{47, 10, 72, 60}));
    const RECT none = PlacePreview(area, 0, 10);
    EXPECT_EQ(none.right - none.left, 0);
}
