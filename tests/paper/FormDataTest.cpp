// The sheet record: label count and order, rectangles, media texts, unit
// conversion, quarter turns, mirrored back sides and copying.
#include "paper/FormData.h"
#include "tests/paper/PaperTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Two blocks: 2 columns x 5 rows, then 3 columns x 1 row.
FORMDATA TwoBlockGrid()
{
    // First block: 90 x 55 labels at columns 15 and 105 on five rows; label 0 spans 15 to 105
    // across and 7 to 62 down.
    FORMDATA sheet = paper_test::FixedSheet("GRID", 90.0, 55.0, {15.0, 105.0}, {7.0, 62.0, 117.0, 172.0, 227.0});
    FORMDATA_FIXED second;
    second.shape = kFormShapeEllipse;
    second.width = 40.0;
    second.height = 20.0;
    second.columns = {10.0, 60.0, 110.0};
    second.rows = {280.0};
    sheet.Front.blocks.push_back(second);
    return sheet;
}

// One free label in tenths of a millimetre at (x, y), sized w x h on a sheetW x sheetH sheet, with
// one line guide from (10, 20) to (50, 60) inside the label.
FORMDATA FreeSheet(double x, double y, double w, double h, double sheetW, double sheetH)
{
    FORMDATA sheet;
    sheet.Clear();
    sheet.LayoutKind = kFormLayoutFree;
    sheet.UnitCode = kFormUnitTenthMm;
    sheet.Width = sheetW;
    sheet.Height = sheetH;
    FORMDATA_FREE label;
    label.width = w;
    label.height = h;
    label.x = x;
    label.y = y;
    label.guides.push_back(FORMDATA_DECO{kFormShapeLine, 10.0, 20.0, 50.0, 60.0});
    sheet.Front.labels.push_back(label);
    return sheet;
}

TEST(FormData, DefaultRecordIsOneWholeA4Sheet)
{
    const FORMDATA sheet;
    int32_t columns = 0, rows = 0;
    EXPECT_EQ(sheet.GetLabelCount(&columns, &rows), 1);
    EXPECT_EQ(columns, 1);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(sheet.Width, 2100.0);
    EXPECT_EQ(sheet.Height, 2970.0);
    EXPECT_EQ(sheet.UnitCode, kFormUnitTenthMm);
    EXPECT_EQ(sheet.GroupName, Sjis("定型"));
    EXPECT_EQ(sheet.ProductName, "A4");
    DRect box{1, 2, 3, 4};
    // GetLabelRect finds no label in the default record and returns 0, while Labels still reports
    // the whole sheet as one label.
    EXPECT_EQ(sheet.GetLabelRect(0, box), 0);
    EXPECT_EQ(box, (DRect{1, 2, 3, 4})) << "outputs untouched";
    const auto labels = sheet.Labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].box, (DRect{0, 0, 2100.0, 2970.0}));
    EXPECT_TRUE(labels[0].guides->empty());
}

TEST(FormData, TwoBlockGridCountsAndOrdersItsLabels)
{
    const FORMDATA sheet = TwoBlockGrid();
    int32_t columns = 0, rows = 0;
    // 13 labels are 2 x 5 from the first block plus 3 x 1 from the second.
    EXPECT_EQ(sheet.GetLabelCount(&columns, &rows), 13);
    EXPECT_EQ(columns, 5);
    EXPECT_EQ(rows, 5);

    struct Case {
        int32_t index;
        DRect box;
        int32_t shape;
    };
    // Labels run along a row, then down a block's rows, with the second block after the first; a
    // box is left, top, left plus width, top plus height, e.g. 15 + 90 = 105 and 7 + 55 = 62.
    const Case cases[] = {
        {0, {15, 7, 105, 62}, kFormShapeRect},
        {1, {105, 7, 195, 62}, kFormShapeRect},
        {3, {105, 62, 195, 117}, kFormShapeRect}, // second column of the second row
        {9, {105, 227, 195, 282}, kFormShapeRect},
        {10, {10, 280, 50, 300}, kFormShapeEllipse}, // first label of the second block
        {12, {110, 280, 150, 300}, kFormShapeEllipse},
    };
    for (const Case& c : cases) {
        DRect box;
        int32_t shape = -1;
        ASSERT_EQ(sheet.GetLabelRect(c.index, box, &shape), 1) << c.index;
        EXPECT_EQ(box, c.box) << c.index;
        EXPECT_EQ(shape, c.shape) << c.index;
    }
    DRect box;
    EXPECT_EQ(sheet.GetLabelRect(13, box), 0);
    EXPECT_EQ(sheet.GetLabelRect(-1, box), 0);

    const auto labels = sheet.Labels();
    ASSERT_EQ(labels.size(), 13u);
    for (const Case& c : cases)
        EXPECT_EQ(labels[std::size_t(c.index)].box, c.box) << c.index;
}

TEST(FormData, FreeLabelWithoutPositionLiesAtOrigin)
{
    const FORMDATA_FREE label;
    EXPECT_EQ(label.x, 0.0);
    EXPECT_EQ(label.y, 0.0);
    EXPECT_EQ(label.discKind, kFormNotSet);
}

TEST(FormData, MediaTypeTexts)
{
    FORMDATA sheet;
    sheet.MEDIATYPEE = {7, 12};
    sheet.MEDIATYPEC = {123};
    sheet.BACKMEDIATYPEC = {45};
    // Only the first code is shown, right-aligned in three characters; argument 1 takes the front
    // list and 0 the back list.
    EXPECT_EQ(sheet.GetMediaTypeTextE(1), "  7");
    EXPECT_EQ(sheet.GetMediaTypeTextE(0), "  7") << "empty back list falls back to the front";
    EXPECT_EQ(sheet.GetMediaTypeTextC(1), "123");
    // The C back list holds 45, so it is used instead of the front's 123.
    EXPECT_EQ(sheet.GetMediaTypeTextC(0), " 45");
    sheet.MEDIATYPEE.clear();
    EXPECT_EQ(sheet.GetMediaTypeTextE(1), "");
}

TEST(FormData, ParseMediaTypeListTakesThreeCharactersOfEachField)
{
    std::vector<int32_t> codes{9};
    // Each comma field is cut to three characters before it is read: "1234" gives 123, " 56" gives
    // 56 and "abc" gives 0; codes are appended after the existing 9 and the result is still 1.
    EXPECT_EQ(FORMDATA::ParseMediaTypeList("1234, 56,abc", codes), 1);
    EXPECT_EQ(codes, (std::vector<int32_t>{9, 123, 56, 0}));
}

TEST(FormData, ConvertToTenthMm)
{
    FORMDATA inches = TwoBlockGrid();
    inches.UnitCode = kFormUnitInch;
    inches.Front.blocks[0].guides.push_back({kFormShapeRect, 1, 2, 3, 4});
    // Inches become tenths of a millimetre by a factor of 254, e.g. width 210 to 53340 and guide
    // 1, 2, 3, 4 to 254, 508, 762, 1016.
    inches.ConvertToTenthMm();
    EXPECT_EQ(inches.UnitCode, kFormUnitTenthMm);
    EXPECT_EQ(inches.Width, 210.0 * 254);
    EXPECT_EQ(inches.Front.blocks[0].columns, (std::vector<double>{15.0 * 254, 105.0 * 254}));
    EXPECT_EQ(inches.Front.blocks[0].guides[0], (FORMDATA_DECO{kFormShapeRect, 254, 508, 762, 1016}));
    EXPECT_EQ(inches.Front.blocks[0].discKind, kFormNotSet) << "disc kind is not scaled";

    FORMDATA tenths = TwoBlockGrid();
    tenths.UnitCode = kFormUnitTenthMm;
    tenths.ConvertToTenthMm();
    EXPECT_EQ(tenths.Width, 210.0);
    EXPECT_EQ(tenths.Front.blocks[0].columns, (std::vector<double>{15.0, 105.0}));

    FORMDATA plain;
    plain.Clear();
    plain.LayoutKind = 3;
    plain.Width = 100;
    plain.Front.sheetGuides.push_back({kFormShapeLine, 1, 2, 3, 4});
    // After Clear, layout kind 3 is rewritten to the plain kind and each length is multiplied by
    // 10.
    plain.ConvertToTenthMm();
    EXPECT_EQ(plain.LayoutKind, kFormLayoutPlain);
    EXPECT_EQ(plain.Width, 1000.0);
    EXPECT_EQ(plain.Front.sheetGuides[0], (FORMDATA_DECO{kFormShapeLine, 10, 20, 30, 40}));
}

TEST(FormData, QuarterTurnThereAndBack)
{
    const FORMDATA start = FreeSheet(100, 50, 300, 200, 2000, 1000);
    FORMDATA turned = start;
    // Argument 1 maps a label at (x, y) to (y, W - x - w) and swaps its size: (100, 50) on the
    // 2000-wide sheet gives (50, 2000 - 100 - 300 = 1600).
    turned.RotateQuarterTurn(1);
    EXPECT_EQ(turned.Width, 1000.0);
    EXPECT_EQ(turned.Height, 2000.0);
    const FORMDATA_FREE& label = turned.Front.labels[0];
    EXPECT_EQ(label.x, 50.0);
    EXPECT_EQ(label.y, 1600.0);
    EXPECT_EQ(label.width, 200.0);
    EXPECT_EQ(label.height, 300.0);
    // (u, v) -> (v, w - u) inside the old 300 x 200 label.
    EXPECT_EQ(label.guides[0], (FORMDATA_DECO{kFormShapeLine, 20, 290, 60, 250}));
    // Argument 0 is the opposite turn, so the record comes back equal to the start.
    turned.RotateQuarterTurn(0);
    EXPECT_EQ(turned.Front, start.Front);
    EXPECT_EQ(turned.Width, start.Width);
    EXPECT_EQ(turned.Height, start.Height);
}

TEST(FormData, QuarterTurnOfGridAndPlainSheet)
{
    FORMDATA grid = paper_test::FixedSheet("G", 90.0, 55.0, {15.0, 105.0}, {7.0, 62.0});
    grid.RotateQuarterTurn(1);
    const FORMDATA_FIXED& block = grid.Front.blocks[0];
    EXPECT_EQ(block.columns, (std::vector<double>{7.0, 62.0}));
    // On a grid the columns become the old rows, and each row is 210 - column - label width: 105
    // and 15.
    EXPECT_EQ(block.rows, (std::vector<double>{210.0 - 15 - 90, 210.0 - 105 - 90}));
    EXPECT_EQ(block.width, 55.0);
    EXPECT_EQ(block.height, 90.0);
    grid.RotateQuarterTurn(0);
    EXPECT_EQ(grid.Front.blocks[0].columns, (std::vector<double>{15.0, 105.0}));
    EXPECT_EQ(grid.Front.blocks[0].rows, (std::vector<double>{7.0, 62.0}));

    FORMDATA plain;
    plain.Front.sheetGuides.push_back({kFormShapeRect, 100, 200, 300, 400});
    plain.RotateQuarterTurn(0);
    // Argument 0 maps (x, y) to (H - y, x) on the 2970-high default sheet: (100, 200) goes to
    // (2770, 100).
    EXPECT_EQ(plain.Front.sheetGuides[0], (FORMDATA_DECO{kFormShapeRect, 2970 - 200, 100, 2970 - 400, 300}));
}

TEST(FormData, MirroredBackSide)
{
    FORMDATA sheet = FreeSheet(100, 50, 300, 200, 2000, 1000);
    sheet.Front.labels[0].guides = {{kFormShapeLine, 10, 5, 50, 6}};
    // Argument 1 mirrors left to right: x becomes 2000 - 100 - 300 = 1600, y stays, and guides
    // inside the label become 300 - u.
    sheet.BuildMirroredBackSide(1);
    ASSERT_EQ(sheet.Back.labels.size(), 1u);
    EXPECT_EQ(sheet.Back.labels[0].x, 1600.0);
    EXPECT_EQ(sheet.Back.labels[0].y, 50.0);
    EXPECT_EQ(sheet.Back.labels[0].guides[0], (FORMDATA_DECO{kFormShapeLine, 290, 5, 250, 6}));
    // Argument 0 mirrors top to bottom: y becomes 1000 - 50 - 200 = 750, and guides become 200 -
    // v, e.g. 5 to 195.
    sheet.BuildMirroredBackSide(0);
    ASSERT_EQ(sheet.Back.labels.size(), 2u) << "appends without emptying";
    EXPECT_EQ(sheet.Back.labels[1].y, 1000.0 - 50 - 200);
    EXPECT_EQ(sheet.Back.labels[1].guides[0], (FORMDATA_DECO{kFormShapeLine, 10, 195, 50, 194}));

    FORMDATA grid = paper_test::FixedSheet("G", 90.0, 55.0, {15.0, 105.0}, {7.0});
    grid.BuildMirroredBackSide(1);
    // Mirrored columns are 210 - column - 90 in the same order, so 15 and 105 become 105 and 15.
    EXPECT_EQ(grid.Back.blocks[0].columns, (std::vector<double>{105.0, 15.0}));
    DRect box;
    // The last argument 0 reads the back blocks, so label 0 lies at the mirrored column 105.
    ASSERT_EQ(grid.GetLabelRect(0, box, nullptr, 0), 1);
    EXPECT_EQ(box, (DRect{105, 7, 195, 62}));

    FORMDATA plain;
    plain.Front.sheetGuides.push_back({});
    // Only labels are mirrored; a sheet with sheet guides alone gets no back side.
    plain.BuildMirroredBackSide(1);
    EXPECT_TRUE(plain.Back.Empty());
}

TEST(FormData, CopyMirrorsOnlyAMissingBackSide)
{
    const FORMDATA front = paper_test::FixedSheet("G", 90.0, 55.0, {15.0}, {7.0});
    FORMDATA copy;
    // The copy's back holds the mirrored column 210 - 15 - 90 = 105.
    copy.CopyFrom(front);
    ASSERT_EQ(copy.Back.blocks.size(), 1u);
    EXPECT_EQ(copy.Back.blocks[0].columns, (std::vector<double>{210.0 - 15 - 90}));

    FORMDATA withBack = front;
    withBack.Back.blocks[0].columns = {1.0};
    // A back that differs from the mirror, column 1, survives the copy unchanged.
    const FORMDATA again(withBack);
    EXPECT_EQ(again.Back, withBack.Back);
    EXPECT_EQ(again.Front, withBack.Front);
}

TEST(FormData, SameMakerAndModelIsCaseSensitive)
{
    FORMDATA a = paper_test::FixedSheet("abc", 1, 1, {}, {});
    FORMDATA b = a;
    b.GroupName = "other";
    // GroupName is not compared; the product comparison is case-sensitive, so abc and ABC differ.
    EXPECT_EQ(a.IsSameMakerAndModel(b), 1);
    b.ProductName = "ABC";
    EXPECT_EQ(a.IsSameMakerAndModel(b), 0);
}

} // namespace
