// Serial numbers: the number picture, the stored form, fitting the text to
// its box, and the code a number becomes or the placeholder it shows.
#include "codes/NumberFormat.h"
#include "codes/NumberingParts.h"
#include "platform/core/Archive.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/FontFaces.h"
#include "platform/gdi/GdiDC.h"
#include "tests/codes/CodeImages.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Each case runs FormatNumber(picture, value, step, start) against the expected text. A leading 0
// pads with zeros, so "No.0###" with 12 gives "No.012". Without it, padding is spaces: "No.####"
// gives "No." plus two spaces and "12". Commas group only where the picture puts them, so "#,###"
// with 1234567 gives "1234,567". A step of 0.5 adds one decimal. A picture with no # yields the
// bare value. The sign goes before the zeros. A 20-digit value is kept whole.
TEST(NumberPicture, FormatsTheCardsValue)
{
    struct Case {
        const char* picture;
        const char* value;
        const char* step;
        const char* start;
        const char* expected;
    };
    const Case cases[] = {
        {"No.0###", "12", "1", "1", "No.012"},
        {"No.####", "12", "1", "1", "No.  12"},
        {"####", "12", "1", "1", "12"},
        {"#,###", "1234567", "1", "1", "1234,567"},
        {"#,###,###", "1234567", "1", "1", "1,234,567"},
        {"#,###,###", "123", "1", "1", "123"},
        {"0##", "123", "1", "1", "12"},
        {"##-##", "5", "1", "1", "5-##"},
        {"#", "2", "0.5", "1", "2.0"},
        {"#", "2.000000", "0.5", "1", "2.0"},
        {"Number", "7", "1", "1", "7"},
        {"", "-3", "1", "1", "-3"},
        {"0####", "-12", "1", "1", "-012"},
        {"#,###,###", "-123456", "1", "1", "-123,456"},
        {"#,###,###", "-1234567", "1", "1", "-1,234,567"},
        {"#,###", "-12", "1", "1", "-12"},
        {"#", "12345678901234567890", "1", "1", "12345678901234567890"},
    };
    // The picture and value are streamed after a failure so the failing case can be identified.
    for (const Case& c : cases)
        EXPECT_EQ(number_format::FormatNumber(c.picture, c.value, c.step, c.start), c.expected) << c.picture << " " << c.value;
}

TEST(NumberPicture, WidthsAreBounded)
{
    // 200 positions and 40 decimals: at most 64 and 15.
    const std::string picture = "0" + std::string(200, '#');
    // 201 positions are asked for, but the text comes back at 64 characters.
    const std::string text = number_format::FormatNumber(picture, "1", "0." + std::string(40, '1'), "1");
    EXPECT_EQ(text.size(), 64u);
    // A 40-decimal step is capped at 15 digits of precision.
    EXPECT_EQ(number_format::PrecisionOf("0." + std::string(40, '1'), ""), 15);
    // 1e308 comes out as expanded digits, not in exponent form, so only its first four characters
    // are compared.
    EXPECT_EQ(number_format::FormatNumber("#", "1e308", "0.5", "1").substr(0, 4), "1000");
}

// The face name is stored in CP932, and CopyFaceField is bounded by the size of the face array.
NUMBER_FONT GothicFont(uint16_t size)
{
    NUMBER_FONT font;
    CopyFaceField(font.face, sizeof(font.face), Sjis("ＭＳ ゴシック"));
    font.size = size;
    return font;
}

// Builds a serial number part from one rectangle. It starts at 1 with step 1, uses a 200-size
// Gothic font, and gives the barcode fixed bar settings with its text hidden.
std::unique_ptr<CVxNumberingParts> Number(int32_t symbology, const std::string& picture, DRect box)
{
    auto part = std::make_unique<CVxNumberingParts>();
    part->SetRectPoints(box);
    // The box width and height are set on their own from the rectangle, after the points are
    // recalculated.
    part->RecalcPoints();
    part->boxWidth = int32_t(box.Width());
    part->boxHeight = int32_t(box.Height());
    part->startText = "1";
    part->stepText = "1";
    part->numberPicture = picture;
    part->font = GothicFont(200);
    part->barcode.symbology = symbology;
    part->barcode.heightText = "1.0";
    part->barcode.barWidthText = "0.3";
    part->barcode.ratioText = "3.0";
    part->barcode.checkDigit = 1;
    part->barcode.margins = 1;
    part->barcode.showText = 0;
    return part;
}

// Serializes the part into memory under the given file version and returns the bytes.
std::vector<uint8_t> Store(CVxNumberingParts& part, int32_t version = Archive::kCurrentFileVersion)
{
    MemoryStream stream;
    Archive ar(stream, Archive::Mode::store, "test");
    ar.SetFileVersion(version);
    part.Serialize(ar);
    return stream.TakeBytes();
}

// The stored form as an old file has it: without the user value, the
// hidden flags and the block effect (schema below 2, file version up to
// 0x7000), and without the hidden flags only (file version up to 0x7000).
std::vector<uint8_t> OldBaseForm(std::vector<uint8_t> bytes, bool keepUserValueAndEffect)
{
    CVxRectParts rect(DRect{0, 0, 1, 1});
    MemoryStream stream;
    Archive ar(stream, Archive::Mode::store, "test");
    rect.Serialize(ar);
    // The block effect's size is the rectangle's whole stored size minus its fixed-size fields.
    // This keeps the cut in step with whatever the effect writes.
    const std::size_t effectBytes = stream.TakeBytes().size() - (4 + 32 + 4 + 4 + 6 + 8 + 2);
    constexpr std::size_t kUserValue = 4 + 32 + 4;
    // kUserValue is byte 40. Keeping the user value and effect removes only the 6 bytes at 44..50.
    // Otherwise everything from byte 40 through the effect is removed.
    if (keepUserValueAndEffect)
        bytes.erase(bytes.begin() + kUserValue + 4, bytes.begin() + kUserValue + 10);
    else
        bytes.erase(bytes.begin() + kUserValue, bytes.begin() + std::ptrdiff_t(kUserValue + 10 + effectBytes));
    return bytes;
}

// The file version and object schema are set before Serialize because they decide which fields are
// read.
void Load(CVxNumberingParts& part, const std::vector<uint8_t>& bytes, uint32_t schema, int32_t version)
{
    MemoryStream stream(bytes.data(), bytes.size());
    Archive ar(stream, Archive::Mode::load, "test");
    ar.SetFileVersion(version);
    ar.SetObjectSchema(schema);
    part.Serialize(ar);
}

TEST(NumberingObject, StoredFormRoundTripsAndOlderFormsRead)
{
    auto part = Number(barcodeCode128, "No.0###", DRect{0, 0, 400, 100});
    part->barcode.faceName = "Arial";
    part->barcode.bearerFrame = 1;
    part->barcode.specialCount = 1;
    part->barcode.specialCodes[0] = 5;
    part->specialIndex = 7;
    part->font.alignment = 2;
    part->font.color = 0x123456;
    // Filling the whole face with no terminator checks that every byte of the fixed field is
    // stored and read back.
    std::fill(std::begin(part->font.face), std::end(part->font.face), 'F'); // no terminator
    const std::vector<uint8_t> bytes = Store(*part);
    CVxNumberingParts read;
    // Storing what was read must give the same bytes, so no field is lost or reordered under
    // schema 9.
    Load(read, bytes, 9, Archive::kCurrentFileVersion);
    EXPECT_EQ(Store(read), bytes);
    EXPECT_EQ(read.specialIndex, 7);
    EXPECT_EQ(read.barcode.specialCodes[0], 5);
    EXPECT_EQ(read.font.ToBytes(), part->font.ToBytes());
    EXPECT_EQ(read.numberPicture, "No.0###");

    // Schema 0 ends after the font block and is text: what follows is not read.
    auto text = Number(0, "#", DRect{0, 0, 100, 50});
    // A text-only part is cut to the oldest stored form.
    const std::vector<uint8_t> old = OldBaseForm(Store(*text), false);
    CVxNumberingParts schema0;
    // The symbology is preset to 1 to show that a schema 0 load resets it to the text symbology
    // rather than leaving it as it was.
    schema0.barcode.symbology = 1;
    Load(schema0, old, 0, 0x7000);
    EXPECT_EQ(schema0.barcode.symbology, CVxNumberingParts::kTextSymbology);
    EXPECT_EQ(schema0.numberPicture, "#");

    // A cut record is an error.
    CVxNumberingParts cut;
    // Removing the last 140 bytes makes Serialize run out of data, and the load must throw.
    EXPECT_ANY_THROW(Load(cut, std::vector<uint8_t>(bytes.begin(), bytes.end() - 140), 9, Archive::kCurrentFileVersion));
}

TEST(NumberingObject, BearerFrameOnlyAbove0x400)
{
    auto part = Number(barcodeCode39, "#", DRect{0, 0, 400, 100});
    part->barcode.bearerFrame = 1;
    std::vector<uint8_t> bytes = Store(*part);
    // The bearer frame is the DWORD before the special index and the face:
    // drop it to make the old form.
    const std::size_t at = bytes.size() - 32 - 4 - 4;
    bytes.erase(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + 4));
    // Only the hidden flags are removed here; the user value and effect stay.
    bytes = OldBaseForm(bytes, true);
    CVxNumberingParts read;
    // At file version 0x400 the bearer frame is not read, so it stays 0 and the symbology after it
    // still lines up.
    Load(read, bytes, 9, 0x400);
    EXPECT_EQ(read.barcode.bearerFrame, 0);
    EXPECT_EQ(read.barcode.symbology, barcodeCode39);
}

TEST(NumberingObject, FittingTheTextToItsBox)
{
    auto part = Number(CVxNumberingParts::kTextSymbology, "####", DRect{0, 0, 600, 100});
    part->FormatNumber("1234");
    GdiDC& dc = BarcodeScreenDC();
    int32_t width = 600, height = 50;
    // The box height goes from 100 to 50, so the font scales from 200 to 100 and boxHeight follows
    // the given height.
    ASSERT_EQ(part->FitNumberToBox(dc, width, height), 1);
    EXPECT_EQ(part->font.size, 100) << "half the height, half the size";
    EXPECT_EQ(part->boxHeight, 50);

    // One character narrowed below its width: width mode 1, at least 10 %.
    part->FormatNumber("8");
    part->numberPicture = "#";
    part->FormatNumber("8");
    // A width of 2 cannot hold the character at full width, so the font is narrowed instead of
    // shrunk.
    width = 2;
    height = 50;
    part->FitNumberToBox(dc, width, height);
    EXPECT_EQ(part->font.widthMode, 1);
    EXPECT_GE(part->font.widthPercent, 10);
    // A zero width cannot be fitted, and the call returns 0.
    width = 0;
    EXPECT_EQ(part->FitNumberToBox(dc, width, height), 0);
}

// AcceptNumberText says whether a symbology takes the text and rewrites it to what is drawn. A
// 15-digit JAN-13 keeps its first 12 digits, and 8 JAN-8 digits keep 7. UPC-E takes 6 digits, not
// 7. Code 39 refuses lowercase, ITF refuses letters, and NW7 takes letters at both ends.
TEST(NumberingObject, CodesCarryOnlyWhatTheirSymbologyTakes)
{
    struct Case {
        int32_t symbology;
        const char* text;
        bool accepted;
        const char* drawn;
    };
    const Case cases[] = {
        {barcodeJan13, "123456789012345", true, "123456789012"},
        {barcodeJan13, "12345", false, ""},
        {barcodeJan8, "12345678", true, "1234567"},
        {barcodeUpcE, "1234567", false, ""},
        {barcodeUpcE, "123456", true, "123456"},
        {barcodeUpcA, "12345678901", true, "12345678901"},
        {barcodeCode39, "NO-12", true, "NO-12"},
        {barcodeCode39, "no12", false, ""},
        {barcodeItf, "12a", false, ""},
        {barcodeNw7, "A123B", true, "A123B"},
    };
    for (const Case& c : cases) {
        CVxBarcodeParts code;
        code.symbology = c.symbology;
        std::string text = c.text;
        EXPECT_EQ(CVxNumberingParts::AcceptNumberText(code, text), c.accepted) << c.symbology << " " << c.text;
        // Refused text is not compared, since only the answer is defined for it.
        if (c.accepted) {
            EXPECT_EQ(text, c.drawn);
        }
    }
}

TEST(NumberingObject, BarcodesDecodeAndRefusedNumbersShowOnlyOnScreen)
{
    // A JAN-13 of 15 digits draws the code of its first 12.
    auto jan = Number(barcodeJan13, "0##############", DRect{20, 20, 420, 220});
    jan->startText = "123456789012345";
    code_images::Card card(440, 240, 600);
    jan->Draw(*card.dc, nullptr);
    const std::string path = code_images::Save(card.image, "serial-jan13");
    // The decoder reads the 12 kept digits plus the check digit 8.
    EXPECT_EQ(code_images::Decode(path), "1234567890128");

    // A UPC-E of 7 characters: the blue crossed box on screen, nothing in print.
    auto upce = Number(barcodeUpcE, "#", DRect{20, 20, 420, 220});
    upce->startText = "1234567";
    code_images::Card screen(440, 240, 96);
    upce->Draw(*screen.dc, nullptr);
    // Counts pure blue pixels; more than 50 shows the placeholder box was drawn.
    int blue = 0;
    for (int y = 0; y < screen.image.height(); ++y)
        for (int x = 0; x < screen.image.width(); ++x)
            blue += screen.image.pixel(x, y) == qRgb(0, 0, 255);
    EXPECT_GT(blue, 50);
    QImage paper(200, 100, QImage::Format_RGB32);
    paper.fill(Qt::white);
    GdiDeviceCaps caps;
    // Device caps marked as printing make the DC act as a printer.
    caps.printing = true;
    caps.width = 200;
    caps.height = 100;
    {
        GdiDC printer(paper, caps);
        upce->Draw(printer, nullptr);
    }
    EXPECT_EQ(code_images::DarkPixels(paper, paper.rect()), 0);
    int paperBlue = 0;
    for (int y = 0; y < paper.height(); ++y)
        for (int x = 0; x < paper.width(); ++x)
            paperBlue += paper.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(paperBlue, 0);
}

} // namespace

namespace {

TEST(NumberingObject, ComesBackFromADocumentByItsClassAndDrawsTurned)
{
    auto part = Number(CVxNumberingParts::kTextSymbology, "No.0###", DRect{40, 40, 440, 140});
    // In COLORREF order the low byte is red, which is what the ink check below looks for.
    part->font.style = NUMBER_FONT::kUnderline;
    part->font.color = 0x0000FF;
    // The part is written and read back as an object by its class, not through a direct Serialize
    // call.
    const std::vector<uint8_t> bytes = test_support::StoreToBytes([&](Archive& ar) { ar.WriteObject(part.get()); });
    std::unique_ptr<CVxNumberingParts> read;
    test_support::LoadFromBytes(bytes, [&](Archive& ar) { read.reset(ar.ReadOwnedObjectOf<CVxNumberingParts>()); });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->numberPicture, "No.0###");

    // Upright, the red ink lies in the box's upper half; turned a half turn,
    // in its lower half.
    auto inkRows = [](CVxNumberingParts& number) {
        code_images::Card card(480, 180, 254);
        number.Draw(*card.dc, nullptr);
        code_images::Save(card.image, "serial-text-" + std::to_string(int(number.GetAngle())));
        int top = 0, bottom = 0;
        for (int y = 0; y < card.image.height(); ++y)
            for (int x = 0; x < card.image.width(); ++x) {
                const QRgb p = card.image.pixel(x, y);
                if (qRed(p) > 200 && qGreen(p) < 120)
                    (y < 90 ? top : bottom)++;
            }
        return std::pair{top, bottom};
    };
    const auto upright = inkRows(*read);
    EXPECT_GT(upright.first, upright.second);
    // A half turn should move the underlined text to the box's lower half.
    read->SetAngle(180);
    const auto turned = inkRows(*read);
    EXPECT_LT(turned.first, turned.second);
}

} // namespace
