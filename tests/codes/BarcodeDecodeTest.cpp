// Every linear symbology drawn at 300 dpi through the barcode library and
// read back by zbarimg.
#include "codes/BarcodeLibrary.h"
#include "platform/core/Cp932.h"
#include "tests/codes/CodeImages.h"

#include <gtest/gtest.h>

namespace {

// The trailing fields have defaults, so most cases name only type, data, check flag and expected
// text. `options` are extra arguments for the reader.
struct DecodeCase {
    const char* name;
    int32_t type;
    std::string data;
    int32_t check;
    std::string expected;
    std::vector<int32_t> specials = {};
    int32_t bearer = 0;
    double ratio = 2.5;
    std::vector<std::string> options = {};
};

BARCODE_PARAM MakeParam(const DecodeCase& c)
{
    const bool janUpc = c.type == barcodeJan13 || c.type == barcodeJan8 || c.type == barcodeUpcA || c.type == barcodeUpcE;
    // JAN and UPC symbols get a 0.33 mm narrow bar, the others 0.254 mm. Every symbol is 1.27
    // high.
    BARCODE_PARAM param = code_images::Param(c.type, c.data, janUpc ? 0.33 : 0.254, 1.27);
    param.checkDigit = c.check;
    param.margins = 1;
    param.showText = 1;
    param.ratio = c.ratio;
    param.textSize = 100;
    param.faceName = Sjis("ＭＳ 明朝");
    param.specialCount = int32_t(c.specials.size());
    // `specialCount` matches the number of codes copied into the fixed array.
    std::copy(c.specials.begin(), c.specials.end(), param.specialCodes.begin());
    param.bearerFrame = c.bearer;
    return param;
}

const std::string kMarker(1, char(kCode128Marker));

class BarcodeDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(BarcodeDecode, ReadsBackTheData)
{
    const DecodeCase& c = GetParam();
    const BARCODE_PARAM param = MakeParam(c);
    BarcodeLayout layout;
    ASSERT_TRUE(LayoutBarcode(param, false, 300, layout));
    // The card is 100 larger than the layout each way, which leaves room around the symbol drawn
    // at (50, 50).
    code_images::Card card(int32_t(layout.width) + 100, int32_t(layout.height) + 100, 300);
    ASSERT_EQ(BarcodeDraw(*card.dc, 0, param.Pack(), 50, 50, 0, 0, 0, 0), 1);
    const std::string path = code_images::Save(card.image, std::string("decode-") + c.name);
    // The expected text includes any check digit added. For example, "490123456789" reads back
    // with a final 4, and ITF pads an odd count with a leading 0 ("1234" with its check digit
    // becomes "012348"). NW-7 start and stop letters read back in upper case, and the marker reads
    // back as the character of its special code (73 as a tab, 77 as a carriage return, 95 as DEL).
    EXPECT_EQ(code_images::Decode(path, c.options), c.expected) << path;
}

INSTANTIATE_TEST_SUITE_P(
    Symbologies, BarcodeDecode,
    ::testing::Values(
        DecodeCase{"ean13", barcodeJan13, "490123456789", 1, "4901234567894"},
        DecodeCase{"ean13_with_check", barcodeJan13, "4901234567894", 1, "4901234567894"},
        DecodeCase{"ean8", barcodeJan8, "4901234", 1, "49012347"},
        DecodeCase{"upca", barcodeUpcA, "01234567890", 1, "012345678905", {}, 0, 2.5, {"-Supca.enable"}},
        DecodeCase{"upce", barcodeUpcE, "0123456", 1, "01234565", {}, 0, 2.5, {"-Supce.enable"}},
        DecodeCase{"code39_check", barcodeCode39, "ABC-123", 1, "ABC-123W"},
        DecodeCase{"code39_nocheck_ratio30", barcodeCode39, "KADRI 5/$+%.", 0, "KADRI 5/$+%.", {}, 0, 3.0},
        DecodeCase{"nw7_ab", barcodeNw7, "A40156B", 0, "A40156B"},
        DecodeCase{"nw7_cd", barcodeNw7, "C-$:/.+D", 0, "C-$:/.+D"},
        DecodeCase{"nw7_lower", barcodeNw7, "b123456a", 0, "B123456A"},
        DecodeCase{"itf_odd_check", barcodeItf, "12345", 1, "123457", {}, 1, 2.5, {"-Si25.min-length=2"}},
        DecodeCase{"itf_even_check", barcodeItf, "1234", 1, "012348", {}, 1, 2.5, {"-Si25.min-length=2"}},
        DecodeCase{"itf_odd_nocheck", barcodeItf, "123", 0, "0123", {}, 0, 2.8, {"-Si25.min-length=2"}},
        DecodeCase{"itf_even_nocheck", barcodeItf, "14901234567891", 0, "14901234567891", {}, 1, 2.5},
        DecodeCase{"code128_digits", barcodeCode128, "123456", 1, "123456"},
        DecodeCase{"code128_b_to_a_to_b", barcodeCode128, "AB" + kMarker + "cd", 1, "AB\tcd", {73}},
        DecodeCase{"code128_start_a", barcodeCode128, kMarker + "AB{", 1, "\rAB{", {77}},
        DecodeCase{"code128_del", barcodeCode128, "x" + kMarker + "y", 1, "x\x7Fy", {95}}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

} // namespace
