// The postal customer barcode: libzint's pattern against bar sequences
// worked out by hand from the Japan Post character table, and its drawing at
// a module of 0.6 mm.
#include "codes/BarcodeLibrary.h"
#include "platform/outside/ZintSymbols.h"
#include "tests/codes/CodeImages.h"

#include <gtest/gtest.h>

namespace {

// Bars as digits: 1 long, 2 upper half, 3 lower half, 4 timing.
std::string BarSequence(const zint_symbols::ModulePattern& pattern)
{
    std::string bars;
    for (int32_t column = 0; column < pattern.width; column += 2) {
        const bool up = pattern.Dark(0, column);
        const bool down = pattern.Dark(2, column);
        bars += up && down ? '1' : up ? '2' : down ? '3' : '4';
    }
    return bars;
}

std::string Spaceless(std::string text)
{
    std::erase(text, ' ');
    return text;
}

TEST(CustomerBarcode, PatternsOfAddresses)
{
    // Table: 0 144, 1 114, 2 132, 3 312, 4 123, 5 141, 6 321, 7 213, 8 231,
    // 9 411, - 414, CC1 324, CC4 432, CC7 441; start 13, stop 31. Letters
    // A-J are CC1 and a digit. The check character makes the sum of the 20
    // characters' values (digits, - 10, CC1-CC8 11-18) a multiple of 19.
    const struct {
        const char* data;
        const char* bars;
    } cases[] = {
        // 1540023 3-28-3, padded with seven CC4; sum 149, check 3.
        {"15400233-28-3",
         "13 114 141 123 144 144 132 312  312 414 132 231 414 312  432 432 432 432 432 432 432  312 31"},
        // 0600906 1-3-5F: F is CC1 5; six CC4; sum 150, check 2.
        {"06009061-3-5F",
         "13 144 321 144 144 411 144 321  114 414 312 414 141 324 141  432 432 432 432 432 432  132 31"},
        // An address code longer than 13 characters is cut; sum 116, check CC7.
        {"12345671-2-3-4-5-6-7-8",
         "13 114 132 312 123 141 321 213  114 414 132 414 312 414 123 414 141 414 321 414 213  441 31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        zint_symbols::ModulePattern pattern;
        ASSERT_TRUE(zint_symbols::EncodeJapanPost(c.data, pattern));
        ASSERT_EQ(pattern.width, 133);
        ASSERT_EQ(pattern.rows.size(), 3u);
        EXPECT_EQ(BarSequence(pattern), Spaceless(c.bars));
        // Spaces between the bars.
        for (int32_t column = 1; column < 133; column += 2)
            EXPECT_FALSE(pattern.Dark(1, column));
    }
}

TEST(CustomerBarcode, DrawnAtSixTenthsOfAMillimetre)
{
    BARCODE_PARAM param = code_images::Param(barcodeCustomer, "15400233-28-3", 0.6, 0.36);
    param.checkDigit = 1;
    param.margins = 1;
    param.textSize = 10;
    BarcodeLayout layout;
    ASSERT_TRUE(LayoutBarcode(param, false, 600, layout));
    EXPECT_DOUBLE_EQ(layout.width, 798 + 40);
    EXPECT_DOUBLE_EQ(layout.height, 36 + 40);
    code_images::Card card(900, 120, 600);
    ASSERT_EQ(BarcodeDraw(*card.dc, 0, param.Pack(), 20, 20, 0, 0, 0, 0), 1);
    code_images::Save(card.image, "customer-0.6mm");
    // Through the timing band: 67 bars, each 0.6 mm (14.17 pixels at 600 dpi).
    const std::vector<int> bars = code_images::DarkRunsInRow(card.image, int((20 + 20 + 18) * 600 / 254.0));
    EXPECT_EQ(bars.size(), 67u);
    for (const int width : bars)
        EXPECT_NEAR(width, 0.6 / 25.4 * 600, 1.0);
    // The first bar (start, long) starts 2 mm into the box and is 3.6 mm high.
    const int x0 = int((20 + 20) * 600 / 254.0);
    const QRect first = code_images::InkBounds(card.image, QRect(x0, 0, 10, card.image.height()));
    EXPECT_EQ(first.left(), x0);
    EXPECT_NEAR(first.height(), 3.6 / 25.4 * 600, 1.0);
}

TEST(CustomerBarcode, RefusesDataZintCannotEncode)
{
    const BARCODE_PARAM param = code_images::Param(barcodeCustomer, "1540023#1", 0.6, 0.36);
    BarcodeLayout layout;
    EXPECT_FALSE(LayoutBarcode(param, false, 300, layout));
}

} // namespace
