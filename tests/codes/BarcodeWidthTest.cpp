// Natural widths of the laid-out symbols against the width formulas, pixel
// snapping, the parameter block's byte form and the drawing position.
#include "codes/BarcodeLibrary.h"
#include "codes/LinearEncoders.h"
#include "framework/geometry/Geometry.h"
#include "platform/core/Cp932.h"
#include "platform/core/Archive.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/NumberText.h"
#include "platform/core/WinMath.h"
#include "tests/codes/CodeImages.h"
#include "tests/support/TestSupport.h"

#include <cstring>
#include <locale>
#include <gtest/gtest.h>

namespace {

const std::string kMarker(1, char(kCode128Marker));

// Widths are in tenths of a millimetre, so a 0.2 mm narrow bar is 2 units.
struct WidthCase {
    int32_t type;
    std::string data;
    int32_t check;
    double narrow;
    double ratio;
    int32_t expected; // hand-computed from the formula, document units
    std::vector<int32_t> specials = {};
};

BARCODE_PARAM Param(const WidthCase& c)
{
    BARCODE_PARAM param = code_images::Param(c.type, c.data, c.narrow, 1.27);
    param.checkDigit = c.check;
    param.ratio = c.ratio;
    param.specialCount = int32_t(c.specials.size());
    std::copy(c.specials.begin(), c.specials.end(), param.specialCodes.begin());
    return param;
}

// The cases are unsnapped, so the widths stay as given. For example, Code 39 "ABC" has five
// characters (start, A, B, C, stop), each 6 narrow and 3 wide, plus 4 narrow gaps: 5 × (12 + 15) +
// 8 = 143 at ratio 2.5, and 5 × (12 + 18) + 8 = 158 at ratio 3.0.
TEST(BarcodeWidth, LaidOutBarsMatchTheFormula)
{
    const WidthCase cases[] = {
        {barcodeCode39, "ABC", 0, 0.2, 2.5, 143},
        {barcodeCode39, "ABC", 0, 0.2, 3.0, 158},
        {barcodeCode39, "ABC-123", 1, 0.254, 2.5, 366},
        {barcodeCode39, "ABC-123", 1, 0.254, 3.0, 404},
        {barcodeItf, "12345", 1, 0.2, 2.5, 113},
        {barcodeItf, "12345", 0, 0.2, 2.5, 113},
        {barcodeItf, "1234", 0, 0.2, 2.5, 81},
        {barcodeItf, "1234", 1, 0.2, 3.0, 126},
        {barcodeNw7, "A123B", 0, 0.2, 2.5, 114},
        {barcodeNw7, "a-$:/.+d", 0, 0.2, 3.0, 214},
        {barcodeCode128, "123456", 1, 0.2, 1.0, 202},
        {barcodeCode128, "AB" + kMarker + "cd", 1, 0.2, 1.0, 224, {73}},
        {barcodeCode128, "{}", 0, 0.2, 1.0, 92},
        {barcodeCode128, kMarker + "ab", 1, 0.2, 1.0, 136, {-1}},
        {barcodeJan13, "490123456789", 1, 0.33, 1.0, 314},
        {barcodeJan8, "4901234", 1, 0.33, 1.0, 221},
        {barcodeUpcA, "01234567890", 1, 0.33, 1.0, 314},
        {barcodeUpcE, "0123456", 1, 0.33, 1.0, 168},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.data);
        const BARCODE_PARAM param = Param(c);
        // Only Code 39, NW-7 and ITF have a wide bar, so every other symbology is given a ratio of
        // 1.
        const double ratio = c.type == barcodeCode39 || c.type == barcodeNw7 || c.type == barcodeItf ? c.ratio : 1.0;
        // The printer flag is off here, so the bar widths are not snapped to dots.
        const BarWidths widths = SnapBarWidths(c.type, c.narrow, ratio, false, 300);
        const std::span<const int32_t> specials(c.specials);
        EXPECT_EQ(FormulaBarWidth(c.type, c.data, widths, c.check != 0, specials), c.expected);
        BarcodeLayout layout;
        ASSERT_TRUE(LayoutBarcode(param, false, 300, layout));
        // The layout's bar span, rounded half away from zero, must equal the formula. JAN-13 has
        // 95 modules of 3.3 units, which is 313.5 and rounds to 314.
        EXPECT_EQ(RoundHalfAway(layout.barsRight - layout.barsLeft), c.expected);
    }
}

TEST(BarcodeWidth, Code128ModulesAsCounted)
{
    const std::vector<int32_t> none;
    // The start symbol (11 modules) and the stop symbol (13) make the 24 in each count. "123456"
    // is counted as six 11-module symbols plus an 11-module check: 24 + 66 + 11 = 101.
    EXPECT_EQ(Code128ModuleCount("123456", true, none), 101);
    // Printable text stays in set B, "{" and "}" included.
    EXPECT_EQ(Code128ModuleCount("a{b}c", false, none), 24 + 55);
    // NUL needs set A, the lower-case letter after it set B again.
    const std::vector<int32_t> nul{64};
    // Between start and stop there are five 11-module symbols, two of which are set changes.
    EXPECT_EQ(Code128ModuleCount("A" + kMarker + "b", false, nul), 24 + 33 + 22);
    // Function codes and US/DEL are in both sets.
    const std::vector<int32_t> functions{-1, -2, -3, -4, 95};
    // Six symbols and no set change: each function code and 95 is encoded without switching.
    EXPECT_EQ(Code128ModuleCount("a" + std::string(5, char(kCode128Marker)), false, functions), 24 + 66);
    // The function codes at the front do not decide the start set; the following 'a' selects set
    // B.
    EXPECT_EQ(Code128StartSet(kMarker + kMarker + "a", std::vector<int32_t>{-1, -2}), kCode128SetB);
    EXPECT_EQ(Code128StartSet(kMarker + "a", std::vector<int32_t>{70}), kCode128SetA);
    // A symbol holding only a function code starts in set A.
    EXPECT_EQ(Code128StartSet(kMarker, std::vector<int32_t>{-1}), kCode128SetA);
}

TEST(BarcodeWidth, NaturalSizeWithMarginsAndText)
{
    BARCODE_PARAM param;
    param.type = barcodeJan13;
    param.data = "490123456789";
    param.narrowMm = 0.33;
    param.heightCm = 2.54;
    param.margins = 1;
    param.showText = 1;
    param.textSize = 100;
    param.faceName = Sjis("ＭＳ 明朝");
    BarcodeLayout layout;
    ASSERT_TRUE(LayoutBarcode(param, false, 300, layout));
    // The width with margins rounds to 444.
    EXPECT_EQ(RoundHalfAway(layout.width) - 1, 443);
    const BarcodeTextMetrics text = MeasureBarcodeText(param.faceName, 100);
    EXPECT_GT(text.height, 30);
    // A height of 2.54 becomes 254 units, and the text height plus 3 is added below the bars.
    EXPECT_EQ(layout.height, 254 + text.height + 3);
    EXPECT_EQ(MarginUnits(2.5, 0.5), 125);
    // Without margins JAN-13 keeps room for its first digit, UPC for two.
    param.margins = 0;
    ASSERT_TRUE(LayoutBarcode(param, false, 300, layout));
    // Without margins the width is the 313.5-unit bars plus one average character width and 1.
    EXPECT_DOUBLE_EQ(layout.width, 313.5 + text.aveCharWidth + 1);
    param.type = barcodeUpcA;
    param.data = "01234567890";
    ASSERT_TRUE(LayoutBarcode(param, false, 300, layout));
    EXPECT_DOUBLE_EQ(layout.width, 313.5 + 2 * (text.aveCharWidth + 1));
}

TEST(BarcodeWidth, PrinterSnappingGivesWholeDots)
{
    // 0.2 mm at 300 dpi is 2.36 dots: 2 dots, wide 5 (2.5) or 6 (3.0).
    BarWidths w = SnapBarWidths(barcodeCode39, 0.2, 2.5, true, 300);
    // 0.2 mm at 300 dpi snaps to 2 dots, and the result is given back in millimetres.
    EXPECT_DOUBLE_EQ(w.narrow, 2 * 25.4 / 300);
    EXPECT_DOUBLE_EQ(w.wide, 5 * 25.4 / 300);
    // The wide bar is the snapped narrow bar times the ratio, rounded: 2 × 2.9 = 5.8 gives 6 dots.
    w = SnapBarWidths(barcodeItf, 0.2, 2.9, true, 300); // 5.8 -> 6
    EXPECT_DOUBLE_EQ(w.wide, 6 * 25.4 / 300);
    w = SnapBarWidths(barcodeCode128, 0.2, 2.5, true, 300);
    EXPECT_DOUBLE_EQ(w.wide, w.narrow);
    w = SnapBarWidths(barcodeJan13, 0.2, 1.0, true, 300); // never snapped
    EXPECT_DOUBLE_EQ(w.narrow, 0.2);

    // Drawn with the printer flag, every narrow bar is 2 pixels wide.
    BARCODE_PARAM param = code_images::Param(barcodeCode128, "123456", 0.2, 0.5);
    param.checkDigit = 1;
    code_images::Card card(400, 100, 300);
    ASSERT_EQ(BarcodeDraw(*card.dc, 1, param.Pack(), 10, 10, 0, 0, 0, 0), 1);
    // Row 30 crosses the bars, and every dark run must be a whole number of 2-pixel modules.
    const std::vector<int> runs = code_images::DarkRunsInRow(card.image, 30);
    ASSERT_FALSE(runs.empty());
    int total = 0;
    for (const int r : runs) {
        EXPECT_EQ(r % 2, 0);
        total += r;
    }
    // Start 2+1+1 … : all bar modules of the symbol, two dots each.
    LinearSymbol symbol;
    ASSERT_TRUE(EncodeCode128("123456", true, {}, symbol));
    int barModules = 0;
    // The elements alternate bar and space starting with a bar, so even indices are bars, and
    // `narrow` gives each bar's module count.
    for (std::size_t i = 0; i < symbol.elements.size(); i += 2)
        barModules += symbol.elements[i].narrow;
    EXPECT_EQ(total, 2 * barModules);
}

TEST(BarcodeParamBlock, PacksFieldsAtTheirOffsets)
{
    BARCODE_PARAM param;
    param.type = barcodeCode128;
    param.data = "A" + kMarker + "b";
    param.heightCm = 1.27;
    param.narrowMm = 0.2;
    param.checkDigit = 1;
    param.margins = 1;
    param.showText = 1;
    param.ratio = 2.5;
    param.textSize = 100;
    param.faceName = Sjis("ＭＳ 明朝");
    param.specialCount = 1;
    param.specialCodes[0] = -1;
    param.bearerFrame = 1;
    const BARCODE_PARAM::Block block = param.Pack();
    // The packed block is 736 bytes: the type sits at offset 0 and the data text starts at offset
    // 4.
    static_assert(sizeof(block) == 736);
    EXPECT_EQ(ReadLe32(&block[0]), 3u);
    EXPECT_EQ(std::memcmp(&block[4], "A\xDB" "b\0", 4), 0);
    double height = 0;
    std::memcpy(&height, &block[136], 8);
    EXPECT_EQ(height, 1.27);
    EXPECT_EQ(ReadLe32(&block[152]), 1u);
    EXPECT_EQ(ReadLe32(&block[160]), 1u);
    EXPECT_EQ(ReadLe32(&block[176]), 100u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block[180])), Sjis("ＭＳ 明朝"));
    EXPECT_EQ(ReadLe32(&block[212]), 1u);
    // The special code -1 is stored as its two's-complement bytes.
    EXPECT_EQ(ReadLe32(&block[216]), 0xFFFFFFFFu);
    EXPECT_EQ(ReadLe32(&block[728]), 1u);
    EXPECT_EQ(block[164], 0); // padding stays zero
    const auto back = BARCODE_PARAM::Unpack(block);
    ASSERT_TRUE(back.has_value());
    // Unpacking the block and packing it again gives the same bytes.
    EXPECT_EQ(back->Pack(), block);
}

TEST(BarcodeParamBlock, RefusesBadCountsAndTerminatesFields)
{
    BARCODE_PARAM::Block block{};
    // These checks show that counts of 33 and -1 are refused while 32 is accepted.
    WriteLe32(&block[212], 33);
    EXPECT_FALSE(BARCODE_PARAM::Unpack(block).has_value());
    WriteLe32(&block[212], uint32_t(-1));
    EXPECT_FALSE(BARCODE_PARAM::Unpack(block).has_value());
    WriteLe32(&block[212], 32);
    // A face field of 32 letters and data of 129 letters without terminators.
    std::memset(&block[180], 'F', 32);
    std::memset(&block[4], '7', 129);
    const auto param = BARCODE_PARAM::Unpack(block);
    ASSERT_TRUE(param.has_value());
    // The unterminated fields fill their whole width: 32 bytes of face name and 129 bytes of data.
    EXPECT_EQ(param->faceName, std::string(32, 'F'));
    EXPECT_EQ(param->data.size(), 129u);
    // Writing cuts them so that the terminators fit, never inside a character.
    BARCODE_PARAM long_text;
    long_text.faceName = std::string(30, 'x') + Sjis("漢");
    long_text.data = std::string(127, '1') + Sjis("漢");
    const BARCODE_PARAM::Block packed = long_text.Pack();
    // The two-byte character would not fit before the terminator, so it is dropped whole and the
    // zero lands at byte 30 of the face field and byte 127 of the data.
    EXPECT_EQ(packed[180 + 30], 0);
    EXPECT_EQ(packed[4 + 127], 0);
}

TEST(BarcodeDrawing, TurnsAndMirrorsAboutTheCentre)
{
    BARCODE_PARAM param = code_images::Param(barcodeCode128, "Kadri-128", 0.254, 1.0);
    param.checkDigit = 1;
    param.margins = 1;
    BarcodeLayout layout;
    ASSERT_TRUE(LayoutBarcode(param, false, 300, layout));
    const int32_t w = int32_t(layout.width);
    const int32_t h = int32_t(layout.height);
    const struct {
        const char* name;
        int32_t mirrorX, mirrorY, angle;
    } cases[] = {{"turn90", 0, 0, 900}, {"turn180_mirror", 1, 0, 1800}, {"mirror_both", 1, 2, 0}};
    for (const auto& c : cases) {
        // The card is square, with each side 200 larger than the symbol's width, so the symbol
        // fits at any quarter turn.
        code_images::Card card(w + 200, w + 200, 300);
        // The box centred on the card; a quarter turn keeps the centre.
        const int32_t left = (w + 200 - w) / 2;
        const int32_t top = (w + 200 - h) / 2;
        ASSERT_EQ(BarcodeDraw(*card.dc, 0, param.Pack(), left, top, c.mirrorX, c.mirrorY, c.angle, 0), 1);
        const std::string path = code_images::Save(card.image, std::string("turn-") + c.name);
        EXPECT_EQ(code_images::Decode(path), "Kadri-128") << path;
        if (c.angle == 900) {
            // Turned upright: no ink left or right of the turned box.
            const int cx = card.image.width() / 2;
            // Half the symbol's height in pixels (units × 300 / 254), plus 2 pixels of slack,
            // bounds the upright band about the centre.
            const int halfH = int(h * 300 / 254 / 2) + 2;
            EXPECT_EQ(code_images::DarkPixels(card.image, QRect(0, 0, cx - halfH, card.image.height())), 0);
            EXPECT_GT(code_images::DarkPixels(card.image, QRect(cx - halfH, 0, 2 * halfH, card.image.height())), 0);
        }
    }
}

TEST(BarcodeDrawing, AnyAngleInTenthsOfADegree)
{
    BARCODE_PARAM param = code_images::Param(barcodeCode39, "TILT-305", 0.254, 0.8);
    param.ratio = 3.0;
    BarcodeLayout layout;
    ASSERT_TRUE(LayoutBarcode(param, false, 300, layout));
    code_images::Card card(800, 800, 300);
    const int32_t left = 400 - int32_t(layout.width / 2);
    const int32_t top = 400 - int32_t(layout.height / 2);
    // The angle is given in tenths of a degree, so 305 is 30.5 degrees.
    ASSERT_EQ(BarcodeDraw(*card.dc, 0, param.Pack(), left, top, 0, 0, 305, 0), 1);
    code_images::Save(card.image, "turn-30.5-degrees");
    // The ink lies in the natural box turned by 30.5 degrees about its centre.
    Corners corners;
    RotatedRectCorners(DegToRad(30.5), left, top, left + layout.width - 1, top + layout.height - 1, corners);
    const DRect bounds = BoundingBox(corners.data(), 4);
    // This converts tenths of a millimetre to pixels at 300 dpi; each ink edge may differ from the
    // turned box by 3 pixels.
    const double scale = 300 / 254.0;
    const QRect ink = code_images::InkBounds(card.image, card.image.rect());
    EXPECT_NEAR(ink.left(), bounds.left * scale, 3);
    EXPECT_NEAR(ink.right(), bounds.right * scale, 3);
    EXPECT_NEAR(ink.top(), bounds.top * scale, 3);
    EXPECT_NEAR(ink.bottom(), bounds.bottom * scale, 3);
}

} // namespace

namespace {

// A number format with a decimal comma, as some locales have.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(BarcodeWidth, SizeTextsIgnoreTheLocale)
{
    // The global locale is swapped for one with a decimal comma. The number texts must still use a
    // point, and the old locale is restored at the end, because a failed `EXPECT` does not return
    // early.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    EXPECT_EQ(c_number::Fixed(0.33 * 1.5, 2), "0.49");
    EXPECT_EQ(c_number::Fixed(2.54, 2), "2.54");
    EXPECT_EQ(c_number::ToDouble("0.33"), 0.33);
    EXPECT_EQ(c_number::ToDouble(c_number::Fixed(0.2 - 0.01, 2)), 0.19);
    EXPECT_EQ(LengthToUnits(2.54, 100), 254);
    EXPECT_EQ(LengthToUnits(0.36, 100), 36);
    EXPECT_EQ(LengthToUnits(6.5, 10), 65);
    std::locale::global(previous);
}

} // namespace

namespace {

TEST(BarcodeParamBlock, StoredSpecialCodesOfAtMost32)
{
    SpecialCodes codes{};
    codes[0] = -1;
    codes[31] = 95;
    const std::vector<uint8_t> bytes =
        test_support::StoreToBytes([&](Archive& ar) { StoreSpecialCodes(ar, 2, codes); });
    // The 132 bytes are a 4-byte count followed by all 32 codes, whatever the count. That is why
    // `codes[31]` comes back even though the count is 2.
    ASSERT_EQ(bytes.size(), 132u);
    int32_t count = 0;
    SpecialCodes back{};
    test_support::LoadFromBytes(bytes, [&](Archive& ar) { LoadSpecialCodes(ar, count, back); });
    EXPECT_EQ(count, 2);
    EXPECT_EQ(back, codes);
    // A count of 33 is refused; what the reader held stays.
    std::vector<uint8_t> bad = bytes;
    // The count is little-endian, so setting its first byte makes it 33.
    bad[0] = 33;
    int32_t keptCount = 5;
    SpecialCodes kept{};
    kept[0] = 64;
    try {
        test_support::LoadFromBytes(bad, [&](Archive& ar) { LoadSpecialCodes(ar, keptCount, kept); });
        ADD_FAILURE() << "a count of 33 was read";
    } catch (const ArchiveException& e) {
        EXPECT_EQ(e.GetCause(), ArchiveException::badIndex);
    }
    // The refused read leaves both the count and the codes as they were before.
    EXPECT_EQ(keptCount, 5);
    EXPECT_EQ(kept[0], 64);
}

TEST(BarcodeDrawing, EmptyOrForeignDataDrawNothing)
{
    code_images::Card card(300, 100, 300);
    const struct {
        int32_t type;
        const char* data;
    } cases[] = {{barcodeItf, ""},    {barcodeCode39, "abc"}, {barcodeNw7, "123"},       {barcodeJan13, "12A"},
                 {barcodeCode128, "\x82\xA0"}, {barcodeCode128, "\xDB"}, {99, "1"}};
    for (const auto& c : cases) {
        const BARCODE_PARAM param = code_images::Param(c.type, c.data, 0.2, 0.5);
        EXPECT_EQ(BarcodeDraw(*card.dc, 0, param.Pack(), 0, 0, 0, 0, 0, 0), 0) << c.data;
    }
    // None of the refused calls left any ink on the card.
    EXPECT_EQ(code_images::DarkPixels(card.image, card.image.rect()), 0);
}

} // namespace
