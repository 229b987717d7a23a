// Labels that leave their sheet or overlap: the check, and the data
// generator that refuses such rows of its table.
#include "paper/LabelLayoutCheck.h"
#include "platform/core/ByteStream.h"
#include "tests/paper/PaperTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;

// Each case gives FixedSheet the label width and height in millimetres and the column and row
// positions on the 210 x 297 sheet. Labels are numbered from 1 across each row, so in the
// eight-row case the last row holds labels 15 and 16, and top 276 + 32 = bottom 308 > 297.
// Touching an edge or a neighbour is no fault, as the edge case shows with 0 + 105 = 105 and 105 +
// 105 = 210.
TEST(LabelLayout, FindsLabelsOffTheSheetAndOverlaps)
{
    struct Case {
        const char* what;
        FORMDATA sheet;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"2 x 5 cards on A4", paper_test::FixedSheet("ok", 90, 55, {15, 105}, {7, 62, 117, 172, 227}), {}},
        {"labels that touch at the sheet's edges",
         paper_test::FixedSheet("edge", 105, 148.5, {0, 105}, {0, 148.5}), {}},
        {"a pitch summed with rounding", paper_test::FixedSheet("sum", 70, 29.7, {0, 70, 140}, {0, 29.7, 59.4, 89.1,
                                                                                              118.8, 148.5, 178.2,
                                                                                              207.9, 237.6, 267.3}),
         {}},
        {"2 x 14 labels of 32 mm at a 36 mm pitch",
         paper_test::FixedSheet("tall", 83, 32, {20, 107}, {24, 60, 96, 132, 168, 204, 240, 276}),
         {"label 15 (left 20, top 276, right 103, bottom 308) leaves the sheet of 210 x 297",
          "label 16 (left 107, top 276, right 190, bottom 308) leaves the sheet of 210 x 297"}},
        {"past the right edge", paper_test::FixedSheet("wide", 100, 50, {10, 111}, {10}),
         {"label 2 (left 111, top 10, right 211, bottom 60) leaves the sheet of 210 x 297"}},
        {"before the left edge", paper_test::FixedSheet("left", 100, 50, {-1}, {10}),
         {"label 1 (left -1, top 10, right 99, bottom 60) leaves the sheet of 210 x 297"}},
        {"a pitch smaller than the label", paper_test::FixedSheet("dense", 50, 30, {10, 59}, {10, 40}),
         {"labels 1 and 2 overlap", "labels 3 and 4 overlap"}},
    };
    // In the dense case the columns at 10 and 59 with width 50 overlap by 1 mm. The rows at 10 and
    // 40 with height 30 only touch, so only the pair in each row is reported.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The faults are compared as a whole and in order, so an extra or reordered message fails
        // the case.
        EXPECT_EQ(LabelLayoutFaults(c.sheet), c.faults);
    }
}

#ifdef KADRI_MAKE_PAPER_DATA
// The generator names every row that does not fit and writes nothing.
TEST(PaperDataGenerator, RefusesRowsWhoseLabelsDoNotFit)
{
    // Row numbers in the message count the table's lines from 1, comment and header included. Row
    // 4 is A-one: its rows top at 24 + 36k with height 32 and leave the sheet from k = 7, so 7
    // rows of 2 labels fail, label 15 and 13 more. Row 5 has 60 mm labels at a 50 mm pitch.
    const fs::path folder = test_support::FreshFolder("paper-data-refused");
    const std::string table =
        "# a table with two bad rows\n"
        "maker\tproduct\tcategory\tkind\tcolumns\trows\twidth\theight\tpitch_x\tpitch_y\tleft\ttop\tpaper_width\t"
        "paper_height\n"
        "HISAGO\tBM102S\tcard\tS\t2\t5\t90.0\t55.0\t90.0\t55.0\t15.0\t7.0\t210.0\t297.0\n"
        "A-one\t29233\tlabel\tS\t2\t14\t83.0\t32.0\t87.0\t36.0\t20.0\t24.0\t210.0\t297.0\n"
        "DAISO\tX-1\tlabel\tS\t2\t1\t60.0\t30.0\t50.0\t30.0\t10.0\t10.0\t210.0\t297.0\n";
    ASSERT_TRUE(WriteFileAtomically(folder / "table.tsv", std::vector<uint8_t>(table.begin(), table.end())));
    const fs::path output = folder / "data";
    // The output folder exists and starts empty, so the last check shows that not even the good
    // HISAGO row was written.
    fs::create_directory(output);

    const test_support::ProgramRun generator = test_support::RunToEnd(
        KADRI_MAKE_PAPER_DATA, {QString::fromStdString((folder / "table.tsv").string()), QString::fromStdString(output.string())});
    ASSERT_TRUE(generator.Ended()) << generator.Account();
    EXPECT_EQ(generator.exitCode, 1) << generator.Account();
    EXPECT_EQ(generator.errors.toStdString(),
              "make_paper_data: refused rows whose labels do not fit their sheet:\n"
              "row 4 (A-one 29233): label 15 (left 20, top 276, right 103, bottom 308) leaves the sheet of "
              "210 x 297 (and 13 more)\n"
              "row 5 (DAISO X-1): labels 1 and 2 overlap\n");
    EXPECT_TRUE(fs::is_empty(output)) << "nothing written";
}
#endif

} // namespace
