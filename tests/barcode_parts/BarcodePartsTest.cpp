// The barcode object: natural sizes, fitting to a box, its stored form and
// its copies.
#include "codes/BarcodeParts.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "platform/core/NumberText.h"
#include "platform/gdi/GdiDC.h"
#include "tests/parts/PartsFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// One default device shared by every measurement here, so FitToBox and the stepped reference below
// measure against the same device.
const BarcodeDevice kScreen{};

// Builds a linear code from its symbology, data and three size texts; every other field keeps the
// class default, which each test then sets as its case needs.
CVxBarcodeParts Linear(int32_t symbology, const std::string& data, const char* narrow, const char* height,
                       const char* ratio = "2.5")
{
    CVxBarcodeParts code;
    code.symbology = symbology;
    code.data = data;
    code.barWidthText = narrow;
    code.heightText = height;
    code.ratioText = ratio;
    return code;
}

// The height of the code's human-readable line in its own face and text size; a code that shows
// its text measures this much plus 3 taller than its bars.
int32_t TextHeight(const CVxBarcodeParts& code) { return MeasureBarcodeText(code.faceName, code.textSize).height; }

// The fitting as the stepping loops do it, one measure per hundredth.
int32_t Hundredths(const std::string& text) { return c_number::ToInt(c_number::Fixed(std::atof(text.c_str()) * 100, 0)); }

// Walks the text downward one hundredth per measure until the bars fit the box along the chosen
// axis, and sets ok on a fit. Once the value falls below lower, the text is clamped to lower and
// ok stays false; a start of zero or less leaves the text as it was. Each step reads back the
// two-decimal text it just wrote, so "0.37" is measured and the next try is 36 hundredths, "0.36".
void StepShrink(CVxBarcodeParts& code, std::string& text, int32_t value, int32_t lower, int32_t box, bool width, bool& ok)
{
    // Cleared first so that a clamp, or a loop that never runs, reports no fit.
    ok = false;
    while (value > 0) {
        if (value < lower) {
            text = c_number::Fixed(lower / 100.0, 2);
            return;
        }
        text = c_number::Fixed(value / 100.0, 2);
        const CodeSize size = code.MeasureBars(kScreen);
        // A measure equal to the box counts as fitting.
        if (box >= (width ? size.width : size.height)) {
            ok = true;
            return;
        }
        value = Hundredths(text) - 1;
    }
}

// Walks the text upward one hundredth per measure. An exact match keeps the current step; an
// overshoot puts back the step before it, the largest one still under the box; passing upper
// clamps to upper. On the first pass, the step before is the text the caller had already scaled.
void StepGrow(CVxBarcodeParts& code, std::string& text, int32_t value, int32_t upper, int32_t box, bool width)
{
    while (value > 0) {
        // Saved before this step's text is written, so an overshoot can return to it.
        const std::string previous = text;
        if (value > upper) {
            text = c_number::Fixed(upper / 100.0, 2);
            return;
        }
        text = c_number::Fixed(value / 100.0, 2);
        const CodeSize size = code.MeasureBars(kScreen);
        const int32_t got = width ? size.width : size.height;
        if (got == box)
            return;
        if (got > box) {
            text = previous;
            return;
        }
        value = Hundredths(text) + 1;
    }
}

// The fit that FitToBox must reproduce. Each axis is first scaled in proportion to the box,
// rounded to two decimals, then stepped. Width steps stay within 0.10 to 25.00 and height steps
// within 0.10 to 100.00, given as hundredths. The width is fitted first, so the height is measured
// with the new bar width in place.
void ReferenceFit(CVxBarcodeParts& code, int32_t width, int32_t height)
{
    const CodeSize natural = code.MeasureBars(kScreen);
    // sx and sy both come from the natural size taken before either text changes.
    const double sx = double(width) / natural.width;
    const double sy = double(height) / natural.height;
    bool ok = false;
    // A ratio of exactly 1 means the box already matches that axis, and its text is left
    // untouched.
    if (sx != 1) {
        // For example, "0.20" with sx 1.5 becomes "0.30".
        code.barWidthText = c_number::Fixed(std::atof(code.barWidthText.c_str()) * sx, 2);
        // The scaled width only sets the starting point; whether it lands over or under the box
        // picks the direction of the walk.
        if (code.MeasureBars(kScreen).width > width)
            StepShrink(code, code.barWidthText, Hundredths(code.barWidthText), 10, width, true, ok);
        else
            StepGrow(code, code.barWidthText, Hundredths(code.barWidthText), 2500, width, true);
    }
    if (sy != 1) {
        code.heightText = c_number::Fixed(std::atof(code.heightText.c_str()) * sy, 2);
        // Measured after the width walk, so the height check sees the final bar width.
        if (code.MeasureBars(kScreen).height > height)
            StepShrink(code, code.heightText, Hundredths(code.heightText), 10, height, false, ok);
        else
            StepGrow(code, code.heightText, Hundredths(code.heightText), 10000, height, false);
    }
}

} // namespace

// Compares the measured size with widths worked out by hand for three codes with fixed flags; each
// expected width counts the bars alone, and the measured one is one less. For CODE 128, the 24 +
// 11 x 5 modules of the five data bytes take two units each at a 0.20 narrow bar.
TEST(BarcodeParts, NaturalSizesFollowTheWidthFormulas)
{
    struct Case {
        const char* name;
        CVxBarcodeParts code;
        int32_t checkDigit, margins, showText;
        int32_t width; // before the final -1, text excluded
    };
    const Case cases[] = {
        {"JAN-13 with margins", Linear(barcodeJan13, "490123456789", "0.33", "2.54"), 1, 1, 1, 314 + 130},
        {"CODE 39 ABC", Linear(barcodeCode39, "ABC", "0.20", "1.27"), 0, 0, 0, 143},
        {"CODE 128 printable", Linear(barcodeCode128, "a{b}C", "0.20", "1.27"), 0, 0, 0, 2 * (24 + 11 * 5)},
    };
    // Taken by value so the flags can be set on a copy of the const case.
    for (Case c : cases) {
        c.code.checkDigit = c.checkDigit;
        c.code.margins = c.margins;
        c.code.showText = c.showText;
        const CodeSize size = c.code.MeasureBars(kScreen);
        EXPECT_EQ(size.width, c.width - 1) << c.name;
        // The bar height follows the height text: "2.54" gives 254 units and "1.27" gives 127.
        const int32_t bars = c.code.heightText == "2.54" ? 254 : 127;
        // Only the JAN-13 case shows its text, which adds its text height plus 3.
        EXPECT_EQ(size.height, bars + (c.showText ? TextHeight(c.code) + 3 : 0) - 1) << c.name;
    }
}

TEST(BarcodeParts, ItfDigitsAreRaisedToPairs)
{
    const auto width = [](const char* digits, int32_t check) {
        CVxBarcodeParts code = Linear(barcodeItf, digits, "0.20", "1.27");
        code.checkDigit = check;
        code.margins = 0;
        code.showText = 0;
        // Adds back the 1 that the measured width lacks, so the result compares with the formula
        // directly.
        return code.MeasureBars(kScreen).width + 1;
    };
    // w + 6n + (2w + 3n) x P with n = 2, w = 5: 17 + 16 P, P the digits
    // raised to an even count.
    EXPECT_EQ(width("12345", 1), 17 + 16 * 6);
    // Both five-digit inputs expect P = 6, with or without a check digit, while "1234" keeps P =
    // 4.
    EXPECT_EQ(width("12345", 0), 17 + 16 * 6);
    EXPECT_EQ(width("1234", 0), 17 + 16 * 4);
}

// Each case counts the modules as 24, plus 11 per data byte with each marker byte counted, plus 11
// per set change, at two units a module. A special 64 after capitals costs one change, and 65
// followed by a lower-case letter costs two. The four negative codes, and 95 after lower-case
// letters, cost none.
TEST(BarcodeParts, Code128CountsSetChanges)
{
    struct Case {
        const char* name;
        std::string data;
        std::vector<int32_t> specials;
        int32_t changes;
    };
    // A one-byte marker string; each case's data holds as many markers as it lists special codes.
    const std::string m(1, char(kCode128Marker));
    const Case cases[] = {
        {"printable text", "Ab{}z", {}, 0},
        {"a control code", "AB" + m, {64}, 1},
        {"a lower-case letter after it", "AB" + m + "c", {65}, 2},
        {"FNC1 to FNC4", m + "ab" + m + m + m, {-1, -2, -3, -4}, 0},
        {"US/DEL", "ab" + m, {95}, 0},
    };
    for (const Case& c : cases) {
        CVxBarcodeParts code = Linear(barcodeCode128, c.data, "0.20", "1.27");
        code.checkDigit = 0;
        code.margins = 0;
        code.showText = 0;
        code.specialCount = int32_t(c.specials.size());
        // specialCodes is a fixed array that the codes are copied into from its start; four
        // entries is the most any case writes.
        std::copy(c.specials.begin(), c.specials.end(), code.specialCodes.begin());
        const int32_t modules = 24 + 11 * int32_t(c.data.size()) + 11 * c.changes;
        EXPECT_EQ(code.MeasureBars(kScreen).width, 2 * modules - 1) << c.name;
    }
}

// Through a device context, the natural size of a new JAN-13 is the 443 of the first test's 314 +
// 130 less one, and StoreNaturalSize writes that width to boxWidth.
TEST(BarcodeParts, NaturalSizeOfNewJan13)
{
    CVxBarcodeParts code = Linear(barcodeJan13, "490123456789", "0.33", "2.54");
    QImage image(10, 10, QImage::Format_RGB32);
    GdiDC dc(image);
    const CodeSize size = code.GetNaturalSize(dc);
    EXPECT_EQ(size.width, 443);
    EXPECT_EQ(size.height, 254 + TextHeight(code) + 3 - 1);
    code.StoreNaturalSize(dc);
    EXPECT_EQ(code.boxWidth, 443);

    CVxBarcodeParts qr;
    qr.symbology = kBarcodeSymbologyQr;
    // (4 x 6 + 17 + 8) x 0.38 mm = 18.62 mm.
    EXPECT_EQ(qr.GetNaturalSize(dc), (CodeSize{186, 186}));
    // A QR symbol reports that it cannot rotate, and the linear code that it can.
    EXPECT_EQ(qr.CanRotate(), 0);
    EXPECT_EQ(code.CanRotate(), 1);
}

// FitToBox must leave the same two texts as the stepped reference for each symbology, in boxes
// well below and well above the natural size.
TEST(BarcodeParts, FitToBoxEqualsTheSteppingLoops)
{
    struct Case {
        int32_t symbology;
        const char* data;
        int32_t width, height;
    };
    const Case cases[] = {
        {barcodeCode128, "ABCDEFGHIJKLMNOPQRST", 300, 100}, {barcodeCode128, "ABCDEFGHIJKLMNOPQRST", 900, 400},
        {barcodeCode39, "ABC123", 200, 60},                 {barcodeCode39, "ABC123", 2000, 2000},
        {barcodeJan13, "490123456789", 250, 150},           {barcodeJan13, "490123456789", 700, 350},
        {barcodeItf, "1234567", 80, 40},                    {barcodeNw7, "A1234B", 40000, 12000},
        {barcodeUpcE, "123456", 10, 10},
    };
    for (const Case& c : cases) {
        // Symbologies up to barcodeJan13, and UPC-E, start from a 0.33 narrow bar and the rest
        // from 0.20; this relies on the order of the symbology values.
        CVxBarcodeParts fitted = Linear(c.symbology, c.data, c.symbology <= barcodeJan13 || c.symbology == barcodeUpcE ? "0.33" : "0.20",
                                        "1.27");
        CVxBarcodeParts reference = fitted;
        // FitToBox may change the box it is given (zero becomes 1 in the next test), so it gets
        // copies while the reference gets the original values.
        int32_t width = c.width;
        int32_t height = c.height;
        fitted.FitToBox(kScreen, width, height);
        ReferenceFit(reference, c.width, c.height);
        EXPECT_EQ(fitted.barWidthText, reference.barWidthText) << c.data << " " << c.width;
        EXPECT_EQ(fitted.heightText, reference.heightText) << c.data << " " << c.height;
    }
}

// A zero box is raised to 1 x 1. Nothing fits, so both texts clamp to the 0.10 floor, tooSmall is
// set and the text size drops to 10. A roomy box reports a fit in both halves and keeps its width
// as boxWidth.
TEST(BarcodeParts, FitToBoxSetsTooSmallAndTreatsZeroAsOne)
{
    CVxBarcodeParts code = Linear(barcodeCode39, "ABC", "0.20", "1.27");
    int32_t width = 0;
    int32_t height = 0;
    const int64_t result = code.FitToBox(kScreen, width, height);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(result, 1) << "low half 1, the width does not fit";
    EXPECT_EQ(code.tooSmall, 1);
    EXPECT_EQ(code.barWidthText, "0.10");
    EXPECT_EQ(code.heightText, "0.10");
    EXPECT_EQ(code.textSize, 10) << "the text shrinks when the height cannot";

    CVxBarcodeParts roomy = Linear(barcodeCode39, "ABC", "0.20", "1.27");
    width = 800;
    height = 300;
    // The high half of the result is set here, showing that the width fits.
    EXPECT_EQ(roomy.FitToBox(kScreen, width, height), 1 | (int64_t(1) << 32));
    EXPECT_EQ(roomy.tooSmall, 0);
    EXPECT_EQ(roomy.boxWidth, 800);
    // The fitted bars stay within the 800 x 300 box.
    const CodeSize size = roomy.MeasureBars(kScreen);
    EXPECT_LE(size.width, 800);
    EXPECT_LE(size.height, 300);
}

// Stores a CODE 128 with a bearer frame and one special code, reads it back through the base type,
// and expects the same bytes when it is stored again. It then strips the fields that a version
// 0x400 file lacks and reads that form, and finally reads truncated prefixes.
TEST(BarcodeParts, ArchiveRoundTripAndOldFiles)
{
    CVxBarcodeParts code = Linear(barcodeCode128, std::string("A") + char(kCode128Marker), "0.20", "1.27");
    code.SetRectPoints(DRect{10, 20, 310, 140});
    code.boxWidth = 300;
    code.boxHeight = 120;
    code.bearerFrame = 1;
    code.specialCount = 1;
    code.specialCodes[0] = 70;
    // Set only to show that it is dropped: the read copy carries fresh QR settings.
    code.qr.version = 9; // a linear code stores no QR record
    const std::vector<uint8_t> bytes = Store([&](Archive& ar) { ar.WriteObject(&code); });

    std::unique_ptr<CVxParts> read;
    // Read through the base class; the cast below shows the record came back as a barcode object.
    Load(bytes, [&](Archive& ar) { read.reset(ar.ReadObjectOf<CVxParts>()); });
    auto* back = dynamic_cast<CVxBarcodeParts*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->data, code.data);
    EXPECT_EQ(back->specialCodes[0], 70);
    EXPECT_EQ(back->bearerFrame, 1);
    EXPECT_EQ(back->qr, MakeFreshQrSettings()) << "the QR record is fresh for linear codes";
    EXPECT_EQ(back->faceName, code.faceName);
    EXPECT_EQ(Store([&](Archive& ar) { ar.WriteObject(back); }), bytes) << "saved again byte for byte";

    // A file of version 0x400 has no bearer frame word (it follows tooSmall,
    // before the face field and the special codes), and its object base no
    // hidden flag and flag word (after the class tag of 21 bytes, the two
    // points and the locked and user words).
    std::vector<uint8_t> withoutBearer = bytes;
    // Counts back from the end over the 132 and 32 bytes that follow the bearer word, and over the
    // word's own 4 bytes.
    const std::size_t bearerAt = bytes.size() - 132 - 32 - 4;
    // The tail is cut first; cutting the six front bytes first would shift bearerAt by six.
    withoutBearer.erase(withoutBearer.begin() + std::ptrdiff_t(bearerAt), withoutBearer.begin() + std::ptrdiff_t(bearerAt + 4));
    withoutBearer.erase(withoutBearer.begin() + 65, withoutBearer.begin() + 71);
    // Read as a version 0x400 file: the bearer frame comes back as 0, and the special codes still
    // read in place.
    Load(withoutBearer, [&](Archive& ar) { read.reset(ar.ReadObjectOf<CVxParts>()); }, 0x400);
    back = dynamic_cast<CVxBarcodeParts*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->bearerFrame, 0);
    EXPECT_EQ(back->specialCodes[0], 70);

    // Cut anywhere: the archive's end-of-file error, never a crash.
    for (std::size_t cut = 1; cut < bytes.size(); cut += 7) {
        // Every seventh prefix, from 1 byte up to one short of the whole record, must throw.
        const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
        EXPECT_THROW(Load(part, [&](Archive& ar) { read.reset(ar.ReadObjectOf<CVxParts>()); }), ArchiveException);
    }
}

// Fills the face field with 'X' and leaves no terminator. The name read stops at 31 characters,
// yet storing again writes all 32 original bytes, so the read object keeps the raw field besides
// faceName.
TEST(BarcodeParts, FaceFieldWithoutTerminatorIsReadAndKept)
{
    CVxBarcodeParts code = Linear(barcodeJan8, "1234567", "0.33", "2.54");
    code.SetRectPoints(DRect{0, 0, 100, 100});
    std::vector<uint8_t> bytes = Store([&](Archive& ar) { ar.WriteObject(&code); });
    // The face field is the last 32 bytes of a JAN-8 record.
    std::fill(bytes.end() - 32, bytes.end(), uint8_t('X'));
    std::unique_ptr<CVxParts> read;
    Load(bytes, [&](Archive& ar) { read.reset(ar.ReadObjectOf<CVxParts>()); });
    auto* back = dynamic_cast<CVxBarcodeParts*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->faceName, std::string(31, 'X'));
    EXPECT_EQ(Store([&](Archive& ar) { ar.WriteObject(back); }), bytes) << "the stored bytes are written back";
}

// A copy leaves specialCount at 0 for a code that is not CODE 128, but copies the QR settings and
// the data. Parameter 1 lists and replaces face names: the first pair whose old name matches sets
// the new name, so the later matching pair is ignored. Parameter 2 returns 0.
TEST(BarcodeParts, CopiesAndFaceParams)
{
    CVxBarcodeParts code = Linear(barcodeCode39, "AB", "0.20", "1.27");
    code.specialCount = 3; // not CODE 128: not copied
    code.qr.version = 8;
    const CVxBarcodeParts copy(code);
    EXPECT_EQ(copy.specialCount, 0);
    EXPECT_EQ(copy.qr.version, 8);
    EXPECT_EQ(copy.data, "AB");

    FaceNameList faces;
    EXPECT_EQ(code.GetParam(1, &faces, 0), 1);
    EXPECT_EQ(faces, FaceNameList{code.faceName});
    FaceNameReplaceList pairs{{"other", "x"}, {code.faceName, "IPAGothic"}, {code.faceName, "late"}};
    // Pairs whose old name differs from the code's face are skipped.
    EXPECT_EQ(code.SetParam(1, &pairs, 0), 1);
    EXPECT_EQ(code.faceName, "IPAGothic");
    EXPECT_EQ(code.GetParam(2, &faces, 0), 0);
}
