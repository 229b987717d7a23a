// The stored form of the merge frame: byte-exact round trips of every
// content kind, records of the older schemas built by hand from the
// documented layout, and damaged records.
#include "FrameRecordBuilder.h"

#include "codes/QrSettings.h"
#include "framework/bitmap/Dib.h"
#include "framework/bitmap/DibQImage.h"
#include "platform/core/ByteStream.h"
#include "platform/core/LittleEndian.h"
#include "platform/gdi/GdiDC.h"
#include "tests/support/TestSupport.h"
#include "text/FrameParts.h"
#include "text/TextRecords.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <limits>
#include <gtest/gtest.h>

using namespace frame_test;

namespace {

// Writes the frame through WriteObject into an archive of the given document version, so the class
// header and schema come first, as the layout tests expect.
std::vector<uint8_t> StoreFrame(const CVxFrameParts& frame, int32_t version = 0x7500)
{
    return test_support::StoreToBytes([&](Archive& ar) { ar.WriteObject(&frame); }, version);
}

// Reads back one object of CVxFrameParts and hands ownership to the returned pointer. A damaged
// record lets the archive's exception through, which the damaged-record tests rely on.
std::unique_ptr<CVxFrameParts> LoadFrame(const std::vector<uint8_t>& bytes, int32_t version = 0x7500)
{
    std::unique_ptr<CVxFrameParts> frame;
    test_support::LoadFromBytes(
        bytes, [&](Archive& ar) { frame.reset(ar.ReadOwnedObjectOf<CVxFrameParts>()); }, version);
    return frame;
}

// Every frame starts from the same box, so the byte offsets counted in the layout tests below hold
// for all of them.
std::unique_ptr<CVxFrameParts> NewFrame()
{
    auto frame = std::make_unique<CVxFrameParts>();
    frame->SetRectPoints(DRect{-200, -100, 140, 90});
    frame->RecalcPoints();
    return frame;
}

// A solid RGB32 picture of w x h as a DIB; the tests check only its size after a round trip.
std::unique_ptr<CDIB> Picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(0xFF3366CC);
    auto dib = std::make_unique<CDIB>();
    dib->Attach(DibFromQImage(image));
    return dib;
}

// A 6 x 4 PNG on disk. Width 6 and height 4 after a reload show that the picture read came from
// this file.
std::filesystem::path WritePng(const std::filesystem::path& folder, const std::string& name)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(0xFF00AA00);
    const auto path = folder / name;
    image.save(QString::fromStdString(path.string()), "PNG");
    return path;
}

// A placeable WMF of a box of w x h, a header and the end record only.
std::vector<uint8_t> PlaceableWmf(int w, int h)
{
    std::vector<uint8_t> bytes = test_support::Hex("d7 cd c6 9a 00 00 00 00 00 00 00 00 00 00 e8 03 00 00 00 00 00 00");
    // w and h overwrite the two 16-bit fields at offsets 10 and 12 of the 22-byte header; values
    // above 65535 wrap through the uint16_t cast.
    WriteLe16(bytes.data() + 10, uint16_t(w));
    WriteLe16(bytes.data() + 12, uint16_t(h));
    const std::vector<uint8_t> rest = test_support::Hex("01 00 09 00 00 03 0c 00 00 00 00 00 03 00 00 00 00 00 "
                                                        "03 00 00 00 00 00");
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

// The DIB's bytes as its own Serialize writes them, for splicing into hand-built old records.
std::vector<uint8_t> PictureBytes(int w, int h)
{
    const auto dib = Picture(w, h);
    return test_support::StoreToBytes([&](Archive& ar) { dib->Serialize(ar); });
}

// A style block as an old document stores it, with values set at the
// documented offsets; the rest as the defaults lay them out.
std::vector<uint8_t> StoredStyle(std::size_t size)
{
    // Starts from the packed defaults, so every byte not written below keeps the default layout.
    FRAME_TEXT_STYLE::Block block = FRAME_TEXT_STYLE{}.Pack();
    WriteLe16(block.data() + 2, 200);                 // size
    const std::string face = Sjis("ＭＳ ゴシック");
    // The 32-byte face field is cleared first, so no byte of the longer default name survives
    // after the shorter face written in.
    std::fill(block.begin() + 16, block.begin() + 48, uint8_t(0));
    std::copy(face.begin(), face.end(), block.begin() + 16);
    WriteLe32(block.data() + 96, 0x0000FF);           // text colour
    WriteLe32(block.data() + 128, 0);                 // vertical
    WriteLe32(block.data() + 136, 0);                 // bottom
    WriteLe16(block.data() + 140, uint16_t(-30));     // character spacing
    // -500 is kept as stored. The schema test expects lineSpacing -500 while LayoutLineSpacing
    // gives -100.
    WriteLe16(block.data() + 142, uint16_t(-500));    // line spacing, out of range
    WriteLe16(block.data() + 288, 1);                 // shadow on
    // Byte 456 lies past the end of a 456-byte block, so only the 560-byte blocks of schema 9
    // carry outline mode 2; older schemas read the default outline.
    WriteLe16(block.data() + 456, 2);                 // outline mode (not in old blocks)
    // The block is cut to the requested size: 456 bytes for schemas up to 8, 560 for schema 9.
    return {block.begin(), block.begin() + long(size)};
}

// An effect block as stored: border on, colour, width 3, cut-out 101 at 80 x
// 90 percent, brightness 20; filter size 9 from byte 104 on (schema 8 only).
std::vector<uint8_t> StoredEffect(std::size_t size)
{
    // Zero-filled, so every field not written below reads as 0.
    std::vector<uint8_t> bytes(size, 0);
    WriteLe32(bytes.data() + 0, 1);
    WriteLe32(bytes.data() + 4, 0x00FF00);
    WriteLe32(bytes.data() + 8, 3);
    WriteLe32(bytes.data() + 16, 0xFFFFFF);
    WriteLe16(bytes.data() + 36, 101);
    WriteLe32(bytes.data() + 40, 80);
    WriteLe32(bytes.data() + 44, 90);
    WriteLe32(bytes.data() + 72, 20);
    WriteLeDouble(bytes.data() + 80, 1.5);
    // Schema 9 reads this word as fade 2, while schemas 7 and 8 read fade 0.
    WriteLe32(bytes.data() + 88, 2); // an old word where the fade level now lies
    if (size >= 128)
        WriteLe32(bytes.data() + 108, 9); // lands on effect byte 132, the filter size
    return bytes;
}

// Writes a hand-built old record into an archive of the given document version; LoadFrame must be
// given the same version to read it.
std::vector<uint8_t> BuildOld(const OldFrameRecord& record, int32_t version = 0x7500)
{
    return test_support::StoreToBytes([&](Archive& ar) { WriteOldFrame(ar, record); }, version);
}

} // namespace

// Each content kind is stored, loaded, compared on the common fields, then stored again; the
// second store must equal the first byte for byte.
TEST(FrameFormat, EveryContentKindRoundTripsByteExact)
{
    // A fresh folder, so the PNG path is real and no other test's files interfere.
    const auto folder = test_support::FreshFolder("frame-format-kinds");
    const auto png = WritePng(folder, "photo.png");
    std::vector<std::pair<std::string, std::unique_ptr<CVxFrameParts>>> frames;

    auto text = NewFrame();
    text->SetFreeText(Sjis("株式会社①\r\n髙橋"));
    text->Style().fill.color = 0x123456;
    text->Style().outline.mode = 2;
    frames.emplace_back("free text", std::move(text));

    auto field = NewFrame();
    field->SetItemGroup(frameNameJapanese);
    field->SetItemIndex(0);
    field->SetContent(contentText, Sjis("山田 太郎"), 0, 0);
    frames.emplace_back("text field", std::move(field));

    auto picture = NewFrame();
    picture->SetItemGroup(frameNameJapanese);
    picture->SetItemIndex(2);
    picture->SetContent(contentPicture, png.string(), 0, 0);
    ImageEffect effect;
    effect.CutoutShape = 7;
    effect.brightness = 12;
    picture->SetParam(propImageEffect, &effect, 0);
    frames.emplace_back("picture", std::move(picture));

    // The content type follows the symbology: contentFirstBarcode plus 1, 3 or 6.
    for (int32_t symbology : {1, 3, 6}) {
        auto barcode = NewFrame();
        barcode->SetItemGroup(framePersonalJapanese);
        barcode->SetItemIndex(3);
        barcode->Barcode().symbology = symbology;
        barcode->SetContent(contentFirstBarcode + symbology, "0123456789012", 0, 0);
        // Only symbology 3 gets special codes, one negative and one positive, so both signs must
        // survive the round trip.
        if (symbology == 3) {
            barcode->Barcode().specialCount = 2;
            barcode->Barcode().specialCodes[0] = -1;
            barcode->Barcode().specialCodes[1] = 64;
        }
        frames.emplace_back("barcode " + std::to_string(symbology), std::move(barcode));
    }

    auto customer = NewFrame();
    customer->SetItemGroup(framePersonalJapanese);
    customer->SetContent(contentCustomerBarcode, "1500013-1-2-3", 0, 0);
    frames.emplace_back("customer barcode", std::move(customer));

    auto qr = NewFrame();
    qr->SetItemIndex(15);
    qr->Barcode().symbology = kSymbologyQr;
    qr->SetContent(contentQr, "MECARD:N:Test;;", 0, 0);
    qr->QrData().kind = qrBookmark;
    qr->QrData().fields[0] = "https://example.jp/";
    qr->QrData().fields[1] = Sjis("例");
    frames.emplace_back("QR object", std::move(qr));

    auto phoneBook = NewFrame();
    phoneBook->SetItemGroup(frameCompanyJapanese);
    phoneBook->SetItemIndex(15);
    phoneBook->Barcode().symbology = kSymbologyQr;
    phoneBook->SetContent(contentQr, "MEMORY:x", 0, 0);
    // phoneBookForm 1 must come back after loading while the QR data comes back as the defaults:
    // the setting is kept and the data dropped.
    phoneBook->Barcode().qr.phoneBookForm = 1;
    phoneBook->QrData().kind = qrText; // a bound frame stores no QR data
    frames.emplace_back("phone-book QR", std::move(phoneBook));

    for (const auto& [name, frame] : frames) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> first = StoreFrame(*frame);
        const auto read = LoadFrame(first);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetContentType(), frame->GetContentType());
        EXPECT_EQ(read->GetItemText(), frame->GetItemText());
        EXPECT_EQ(read->Style(), frame->Style());
        EXPECT_EQ(read->Barcode(), frame->Barcode());
        // This is the byte-exact check: a frame that was read must write the same bytes it was
        // read from.
        EXPECT_EQ(StoreFrame(*read), first);
    }
    // What the kinds keep beyond the common fields.
    const auto picRead = LoadFrame(StoreFrame(*frames[2].second));
    // The picture is read from the stored bytes, and its width 6 comes from WritePng.
    ASSERT_TRUE(picRead->GetScreenPicture());
    EXPECT_EQ(picRead->GetScreenPicture()->Width(), 6);
    EXPECT_EQ(picRead->GetEffect().brightness, 12);
    const auto qrRead = LoadFrame(StoreFrame(*frames[7].second));
    EXPECT_EQ(qrRead->QrData(), frames[7].second->QrData());
    const auto phoneRead = LoadFrame(StoreFrame(*frames[8].second));
    EXPECT_EQ(phoneRead->QrData(), QR_DATA{});
    EXPECT_EQ(phoneRead->Barcode().qr.phoneBookForm, 1);
}

TEST(FrameFormat, NewFrameRecordHasTheDocumentedLayout)
{
    auto frame = NewFrame();
    const std::vector<uint8_t> bytes = StoreFrame(*frame);
    // Header: new class, schema 9, name.
    EXPECT_EQ(test_support::ToHex({bytes.begin(), bytes.begin() + 6}), "FF FF 09 00 0D 00");
    // After the part base (4 + 32 + 4 + 4 + 4 + 2 + 10) and the box (8 + 2):
    std::size_t at = 6 + 13 + 60 + 10;
    // The offset is 6 + 13 + 60 + 10 = 89. The six header bytes end with a name length of 13 (0D
    // 00), followed by the 13-byte name, 60 bytes of part base and 10 of box.
    EXPECT_EQ(test_support::ToHex({bytes.begin() + long(at), bytes.begin() + long(at) + 16}),
              "00 00 00 00 00 00 00 00 FF FF FF FF FF FF FF FF");
    // 89 + 16 + 1 + 1 + 2 + 8 + 8 + 64 = 189, where the 560-byte style block begins.
    at += 16 + 1 + 1 + 2 + 8 + 8 + 64; // ints, texts, mirror, angle, units, two boxes
    const std::vector<uint8_t> style(bytes.begin() + long(at), bytes.begin() + long(at) + 560);
    EXPECT_EQ(ReadLe16(style.data() + 2), 140);
    EXPECT_EQ(ReadLeDouble(style.data() + 8), 100.0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(style.data() + 16)), Sjis("ＭＳ 明朝"));
    // 52 + 32 = 84 lies inside the alphanumeric face's part of the block, past its 32-byte name.
    EXPECT_EQ(ReadLe16(style.data() + 52 + 32), 1);   // alphanumeric face unused
    EXPECT_EQ(ReadLe32(style.data() + 88), 1u);       // fill kind colour
    EXPECT_EQ(ReadLe32(style.data() + 100), 0xFFFFFFu);
    EXPECT_EQ(ReadLe32(style.data() + 136), 1u);      // centre
    EXPECT_EQ(ReadLe16(style.data() + 140), 10);
    EXPECT_EQ(ReadLe32(style.data() + 180), 256u);    // gradient tile
    EXPECT_EQ(ReadLe32(style.data() + 208), 2u);
    EXPECT_EQ(ReadLe32(style.data() + 216), 100u);
    EXPECT_EQ(ReadLe32(style.data() + 248), 0xFFFFFFu);
    EXPECT_EQ(ReadLe32(style.data() + 292), 3u);      // shadow dx
    EXPECT_EQ(ReadLe32(style.data() + 300), 1u);      // shadow fill kind
    EXPECT_EQ(ReadLe16(style.data() + 460), 10);      // outline width
    EXPECT_EQ(ReadLe32(style.data() + 464), 0x7A7A7Au);
    EXPECT_EQ(ReadLe16(style.data() + 470), 1);
    // The tenth entry (index 9) of a table whose 8-byte entries start at 476 for the width and at
    // 480 for the colour: bytes 548 and 552.
    EXPECT_EQ(ReadLe16(style.data() + 476 + 8 * 9), 10);
    EXPECT_EQ(ReadLe32(style.data() + 480 + 8 * 9), 0x7A7A7Au);
    at += 560;
    // At 189 + 560 = 749, the first seven bytes after the style block are fixed for a fresh frame.
    EXPECT_EQ(test_support::ToHex({bytes.begin() + long(at), bytes.begin() + long(at) + 7}), "02 82 CC 00 00 00 00");
}

TEST(FrameFormat, PictureFrameWithoutPictureIsStoredAsType11)
{
    auto frame = NewFrame();
    frame->SetItemGroup(frameNameJapanese);
    frame->SetItemIndex(3);
    frame->SetContent(contentPicture, "/nowhere/gone.png", 0, 0);
    ASSERT_FALSE(frame->GetScreenPicture());
    const std::vector<uint8_t> bytes = StoreFrame(*frame);
    // Byte 89 + 4 = 93 holds the second 32-bit int after the box, the stored content type. A
    // picture frame without a picture stores 11 there, yet it reads back as contentPicture.
    EXPECT_EQ(ReadLe32(bytes.data() + 6 + 13 + 60 + 10 + 4), 11u);
    const auto read = LoadFrame(bytes);
    EXPECT_EQ(read->GetContentType(), contentPicture);
    EXPECT_EQ(read->GetItemText(), "/nowhere/gone.png");
    // The path is kept even though no picture was ever loaded, and the bytes are written back
    // unchanged.
    EXPECT_EQ(StoreFrame(*read), bytes);
}

TEST(FrameFormat, EmbeddedPictureKeepsItsStoredPathWhenTheFileIsGone)
{
    const auto folder = test_support::FreshFolder("frame-format-gone");
    const auto png = WritePng(folder, "photo.png");
    auto frame = NewFrame();
    frame->SetItemGroup(frameNameJapanese);
    frame->SetItemIndex(2);
    frame->SetContent(contentPicture, png.string(), 0, 0);
    // The stored bytes carry the picture itself, so removing the PNG afterwards does not stop the
    // load from giving a 6 x 4 picture.
    const std::vector<uint8_t> bytes = StoreFrame(*frame);
    std::filesystem::remove(png);
    const auto read = LoadFrame(bytes);
    ASSERT_TRUE(read->GetScreenPicture());
    EXPECT_EQ(read->GetScreenPicture()->Height(), 4);
    EXPECT_EQ(read->GetItemText(), png.string());
    EXPECT_EQ(StoreFrame(*read), bytes);
}

TEST(FrameFormat, MetafileFrameStoresNoPictureAndReloadsItsFile)
{
    const auto folder = test_support::FreshFolder("frame-format-wmf");
    const std::vector<uint8_t> wmf = PlaceableWmf(1000, 1000);
    const auto path = folder / "art.dat"; // the content decides, not the name
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wmf.data()), long(wmf.size()));
    auto frame = NewFrame();
    frame->SetItemGroup(frameNameJapanese);
    frame->SetItemIndex(2);
    frame->SetContent(contentPicture, path.string(), 0, 0);
    // IsMetafile returns an int, hence the comparison with 1 rather than true.
    ASSERT_EQ(frame->IsMetafile(), 1);
    ASSERT_TRUE(frame->GetMetafile());
    const std::vector<uint8_t> bytes = StoreFrame(*frame);
    const auto read = LoadFrame(bytes);
    EXPECT_EQ(read->IsMetafile(), 1);
    EXPECT_TRUE(read->GetMetafile());
    EXPECT_EQ(StoreFrame(*read), bytes);
    std::filesystem::remove(path);
    // With the file gone, the load gives neither metafile nor picture, yet the frame still writes
    // the same bytes: the record holds the path, not the metafile.
    const auto withoutFile = LoadFrame(bytes);
    EXPECT_FALSE(withoutFile->GetMetafile());
    EXPECT_FALSE(withoutFile->GetScreenPicture());
    EXPECT_EQ(StoreFrame(*withoutFile), bytes);
}

// Face fields of 32 bytes without a terminator, and spacings beyond the
// range: used cut and held, written back as they were read.
TEST(FrameFormat, StoredFaceFieldsAndSpacingsAreWrittenBackAsRead)
{
    FRAME_TEXT_STYLE::Block block = FRAME_TEXT_STYLE{}.Pack();
    // All 32 bytes are 'A', with no terminator, and the unpacked face keeps 31 of them.
    std::fill(block.begin() + 16, block.begin() + 48, uint8_t('A')); // no terminator
    // Unpacking stops at the NUL, giving the face, yet Pack writes back the bytes after it too, as
    // read.
    const std::string alpha("Arial\0old", 9);                        // bytes after the end
    std::copy(alpha.begin(), alpha.end(), block.begin() + 52);
    // 300 and -500 lie beyond the layout range: LayoutCharSpacing holds the first to 100 and
    // LayoutLineSpacing the second to -100.
    WriteLe16(block.data() + 140, uint16_t(300));
    WriteLe16(block.data() + 142, uint16_t(-500));
    FRAME_TEXT_STYLE style = FRAME_TEXT_STYLE::Unpack(block);
    EXPECT_EQ(style.fontJapanese.face, std::string(31, 'A'));
    EXPECT_EQ(style.fontAlpha.face, "Arial");
    EXPECT_EQ(style.charSpacing, 300);
    EXPECT_EQ(style.LayoutCharSpacing(), 100);
    EXPECT_EQ(style.LayoutLineSpacing(), -100);
    EXPECT_EQ(style.Pack(), block);
    // A face chosen anew is written fresh.
    style.fontAlpha.face = "B";
    const FRAME_TEXT_STYLE::Block changed = style.Pack();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(changed.data()) + 52, 9), std::string("B\0\0\0\0\0\0\0\0", 9));

    // The laid-out text block: as with the spacings at their limits.
    auto frame = NewFrame();
    frame->SetItemGroup(frameFreeText);
    frame->SetFreeText("ab\r\ncd");
    frame->Style().charSpacing = 300;
    frame->Style().lineSpacing = -500;
    const DPoint stored = frame->GetContentSize();
    frame->Style().charSpacing = 100;
    frame->Style().lineSpacing = -100;
    // The content size measured with the out-of-range spacings equals the one at 100 and -100, so
    // layout uses the held values.
    EXPECT_EQ(frame->GetContentSize(), stored);

    // The barcode's face field.
    FrameBarcode barcode;
    barcode.faceName = std::string(31, 'Q');
    std::vector<uint8_t> bytes = test_support::StoreToBytes([&](Archive& ar) { barcode.Store(ar); });
    const std::string field = std::string(31, 'Q') + '\0';
    // Finds the barcode's face field as 31 'Q' bytes plus the terminator written by Store.
    const auto at = std::search(bytes.begin(), bytes.end(), field.begin(), field.end());
    ASSERT_NE(at, bytes.end());
    // Replaces the terminator with a 32nd 'Q', making a field with no terminator.
    at[31] = 'Q';
    FrameBarcode read;
    test_support::LoadFromBytes(bytes, [&](Archive& ar) { read.Load(ar); });
    // The load keeps 31 characters, yet storing again gives the edited bytes with all 32 'Q's.
    EXPECT_EQ(read.faceName, std::string(31, 'Q'));
    EXPECT_EQ(test_support::StoreToBytes([&](Archive& ar) { read.Store(ar); }), bytes);

    // A text object's character style.
    std::array<uint8_t, TEXT_STYLE::kStoredSize> stored32{};
    PackTextStyle(stored32.data(), TEXT_STYLE{});
    // The first 32 bytes of a packed character style become 'C' with no terminator; the face reads
    // as 31 'C's and repacks to the same bytes.
    std::fill(stored32.begin(), stored32.begin() + 32, uint8_t('C'));
    const TEXT_STYLE character = UnpackTextStyle(stored32.data());
    EXPECT_EQ(character.Face(), std::string(31, 'C'));
    std::array<uint8_t, TEXT_STYLE::kStoredSize> again{};
    PackTextStyle(again.data(), character);
    EXPECT_EQ(again, stored32);
}

// A hand-built record of each schema from 4 to 9 is loaded, checked field by field, and then shown
// to round-trip in the newest form.
TEST(FrameFormat, OlderSchemasReadWithTheDefaults)
{
    struct Case {
        uint16_t schema;
        int32_t expectLinePosition;
        int16_t expectCutShape;
        int32_t expectFilterSize;
        COLORREF expectFilterColor;
    };
    // Schema 7 keeps the filter defaults, 8 stores them at bytes 104-123,
    // 9 holds the whole block (zeros here).
    for (const Case c : {Case{4, 2, 0, 3, 0x00FF00}, Case{5, 2, 1, 3, 0x00FF00}, Case{6, 2, 1, 3, 0x00FF00},
                         Case{7, 0, 101, 3, 0x00FF00}, Case{8, 0, 101, 9, 0}, Case{9, 0, 101, 0, 0}}) {
        SCOPED_TRACE(c.schema);
        OldFrameRecord r;
        r.schema = c.schema;
        r.group = 1;
        r.item = 2;
        r.contentType = 1;
        r.itemText = "/nowhere/a.jpg";
        // Schema 9 stores the 560-byte style block, and every older schema the 456-byte one.
        r.style = StoredStyle(c.schema > 8 ? 560 : 456);
        r.ovalFlag = 1;
        // Effect block sizes: 112 bytes for schema 7, 128 for 8, and 152 for every other schema in
        // the cases.
        r.effect = StoredEffect(c.schema == 7 ? 112 : c.schema == 8 ? 128 : 152);
        r.picture = PictureBytes(3, 2);
        r.polygons = {{{0, 0}, {10, 0}, {5, 8}}, {}, {{1, 1}, {2, 2}}};
        r.fitMode = 1;
        r.symbology = 6; // NW-7 never keeps its check digit
        r.checkDigit = 1;
        r.numbers = {7, 8};
        const auto frame = LoadFrame(BuildOld(r));
        ASSERT_TRUE(frame);
        const FRAME_TEXT_STYLE& s = frame->Style();
        EXPECT_EQ(s.size, 200);
        EXPECT_EQ(s.fontJapanese.face, Sjis("ＭＳ ゴシック"));
        EXPECT_EQ(s.fill.color, 0x0000FFu);
        EXPECT_EQ(s.direction, 0);
        EXPECT_EQ(s.linePosition, c.expectLinePosition);
        EXPECT_EQ(s.charSpacing, -30);
        EXPECT_EQ(s.lineSpacing, -500); // kept as stored
        EXPECT_EQ(s.LayoutLineSpacing(), -100); // held to the range the layout divides by
        EXPECT_EQ(s.shadow.on, 1);
        EXPECT_EQ(s.outline.mode, c.schema > 8 ? 2 : 0);
        EXPECT_EQ(s.outline, c.schema > 8 ? s.outline : FRAME_OUTLINE{});
        const ImageEffect& e = frame->GetEffect();
        EXPECT_EQ(e.CutoutShape, c.expectCutShape);
        // Only schemas 7 and up take the stored effect fields; older ones keep the defaults
        // checked below: cut-out width 100, gamma 1.0, mosaic 8.
        if (c.schema >= 7) {
            EXPECT_EQ(e.outline, 1);
            EXPECT_EQ(e.outlineColor, 0x00FF00u);
            EXPECT_EQ(e.cutoutWidth, 80);
            EXPECT_EQ(e.brightness, 20);
            EXPECT_EQ(e.gamma, 1.5);
            EXPECT_EQ(e.fade, c.schema == 9 ? 2 : 0);
        } else {
            EXPECT_EQ(e.cutoutWidth, 100);
            EXPECT_EQ(e.gamma, 1.0);
            EXPECT_EQ(e.mosaicSize, 8);
        }
        EXPECT_EQ(e.filterSize, c.expectFilterSize);
        EXPECT_EQ(e.filterColor, c.expectFilterColor);
        // The stored fit mode 1 is read only by schema 9; older schemas give 2.
        EXPECT_EQ(frame->GetFitMode(), c.schema > 8 ? 1 : 2);
        ASSERT_TRUE(frame->GetScreenPicture());
        EXPECT_EQ(frame->GetScreenPicture()->Width(), 3);
        // Polygons are stored from schema 8 on, and used with cut-out 101.
        EXPECT_EQ(frame->GetCutPolygons().size(), c.schema >= 8 ? 2u : 0u);
        EXPECT_EQ(frame->GetItemText(), "/nowhere/a.jpg");
        // The stored check digit 1 reads as 0, since the record's symbology is 6.
        EXPECT_EQ(frame->Barcode().checkDigit, 0);
        EXPECT_EQ(frame->Barcode().qr, MakeFreshQrSettings());
        // The newest form is written; once written it reads back unchanged
        // (schema 7 stores no polygons, so its free-form cut-out goes once read).
        const std::vector<uint8_t> again = StoreFrame(*LoadFrame(StoreFrame(*frame)));
        // Storing and loading once more changes nothing, so the newest form is stable after one
        // pass.
        EXPECT_EQ(StoreFrame(*LoadFrame(again)), again);
    }
}

TEST(FrameFormat, ZeroPolygonsResetTheFreeFormCutOut)
{
    OldFrameRecord r;
    r.schema = 8;
    r.group = 1;
    r.item = 2;
    r.contentType = 1;
    r.style = StoredStyle(456);
    r.effect = StoredEffect(128);
    r.picture = PictureBytes(2, 2);
    // Schema 8 stores cut-out 101 in the effect; with a polygon count of 0 the loaded cut-out
    // becomes kCutoutNone.
    r.polygonCount = 0;
    const auto frame = LoadFrame(BuildOld(r));
    EXPECT_EQ(frame->GetEffect().CutoutShape, kCutoutNone);
}

TEST(FrameFormat, QrObjectDataKindByDocumentVersion)
{
    OldFrameRecord r;
    r.contentType = 12;
    r.item = 15;
    r.style = StoredStyle(560);
    r.effect = StoredEffect(152);
    r.symbology = 100;
    r.qrSettings = test_support::StoreToBytes([](Archive& ar) {
        QR_SETTINGS settings = MakeFreshQrSettings();
        settings.version = 9;
        StoreQrSettings(ar, settings);
    });
    r.qrKind = qrBookmark;
    // The same record read as document version 0x3000 gives qrContact, and as 0x5000 the stored
    // qrBookmark. The version goes to both the writer and LoadFrame, so the reader knows the
    // document version.
    for (const auto& [version, kind] : {std::pair{0x3000, qrContact}, std::pair{0x5000, qrBookmark}}) {
        const auto frame = LoadFrame(BuildOld(r, version), version);
        EXPECT_EQ(frame->QrData().kind, kind) << std::hex << version;
        EXPECT_EQ(frame->QrData().fields[0], "https://example.jp/");
        // The QR settings' version 9 is kept whatever the document version.
        EXPECT_EQ(frame->Barcode().qr.version, 9);
    }
}

TEST(FrameFormat, DamagedRecordsRaiseTheArchiveError)
{
    OldFrameRecord r;
    r.group = 1;
    r.item = 2;
    r.contentType = 1;
    r.style = StoredStyle(560);
    r.effect = StoredEffect(152);
    r.picture = PictureBytes(4, 4);
    r.polygons = {{{0, 0}, {10, 0}, {5, 8}}};
    const std::vector<uint8_t> good = BuildOld(r);
    // The untruncated record must load, so any throw below comes from the damage alone.
    ASSERT_TRUE(LoadFrame(good));
    // Every prefix whose length is a multiple of 7, the empty one included, must raise
    // ArchiveException rather than give a frame.
    for (std::size_t cut = 0; cut < good.size(); cut += 7)
        EXPECT_THROW(LoadFrame({good.begin(), good.begin() + long(cut)}), ArchiveException) << cut;

    // Counts far beyond the record: polygons, points, numbers.
    OldFrameRecord huge = r;
    huge.polygonCount = 0x7FFFFFFF;
    // A polygon count of 0x7FFFFFFF far exceeds the bytes present and must throw.
    EXPECT_THROW(LoadFrame(BuildOld(huge)), ArchiveException);
    huge = r;
    huge.polygonCount = -3;
    // A negative count throws nothing: the load goes on and the cut-out becomes kCutoutNone.
    EXPECT_EQ(LoadFrame(BuildOld(huge))->GetEffect().CutoutShape, kCutoutNone);
    huge = r;
    // One polygon of three zero points, so its point count sits at a known distance from the end.
    huge.polygons = {std::vector<std::array<int32_t, 2>>(3)};
    std::vector<uint8_t> bytes = BuildOld(huge);
    // The point count sits 4 + 3 x 8 bytes before the fit mode and barcode.
    // fit mode, barcode box, symbology, three texts, flags, ratio, size, words, face
    const std::size_t tail = 4 + 8 + 4 + (14 + 5 + 5) + 12 + 4 + 4 + 12 + 32;
    // tail is 4 + 8 + 4 + 24 + 12 + 4 + 4 + 12 + 32 = 104 bytes; stepping back over it, the three
    // 8-byte points and 4 more bytes reaches the point count.
    const std::size_t pointCountAt = bytes.size() - tail - 3 * 8 - 4;
    ASSERT_EQ(ReadLe32(bytes.data() + pointCountAt), 3u);
    // 0x7FFFFFFF and 0xFFFFFFFE, which is -2 as a signed 32-bit value, must both throw.
    for (const uint32_t count : {0x7FFFFFFFu, 0xFFFFFFFEu}) {
        WriteLe32(bytes.data() + pointCountAt, count);
        EXPECT_THROW(LoadFrame(bytes), ArchiveException) << count;
    }
    huge = r;
    huge.itemText = "/x.jpg";
    huge.numbers = {1};
    bytes = BuildOld(huge);
    // The list count follows the number count, after the hyphen text.
    const std::size_t styleEnd = 6 + 13 + 60 + 10 + 16 + 1 + 7 + 2 + 8 + 8 + 64 + 560;
    // Here styleEnd is 755; the seven-byte item text "/x.jpg" replaces the one byte of an empty
    // text counted in the layout test. The list count then sits at 755 + 3 + 4 = 762.
    const std::size_t listAt = styleEnd + 3 + 4;
    ASSERT_EQ(ReadLe16(bytes.data() + listAt), 1);
    WriteLe16(bytes.data() + listAt, 0xFFFF);
    // The 16-bit count becomes 0xFFFF, and the four bytes inserted after it read little-endian as
    // 0x0FFFFFFF, a count far beyond the record that must throw.
    bytes.insert(bytes.begin() + long(listAt) + 2, {0xFF, 0xFF, 0xFF, 0x0F});
    EXPECT_THROW(LoadFrame(bytes), ArchiveException);
}

TEST(FrameFormat, AnAngleThatIsNotANumberIsRefusedAndAnyOtherDraws)
{
    auto frame = NewFrame();
    frame->SetFreeText(Sjis("田口"));
    // Mirroring the frame makes the drawing below take the mirrored path.
    frame->FlipLeftRight();
    constexpr double kMarker = 123.25;
    frame->SetAngle(kMarker);
    std::vector<uint8_t> bytes = StoreFrame(*frame);
    // 123.25 is a value unlikely to occur elsewhere in the record, so a byte search finds where
    // the angle is stored.
    const auto marker = reinterpret_cast<const uint8_t*>(&kMarker);
    const auto at = std::search(bytes.begin(), bytes.end(), marker, marker + sizeof kMarker);
    ASSERT_NE(at, bytes.end());
    for (const double angle : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()}) {
        // The stored angle is overwritten in place with NaN, +inf and -inf, and each load must
        // throw.
        std::memcpy(&*at, &angle, sizeof angle);
        EXPECT_THROW(LoadFrame(bytes), ArchiveException) << angle;
    }
    // Any finite angle is kept as stored, however many turns it holds, and
    // the mirrored text is drawn turned within one.
    for (const double turns : {1e20, -1e20}) {
        std::memcpy(&*at, &turns, sizeof turns);
        const auto loaded = LoadFrame(bytes);
        EXPECT_EQ(loaded->GetAngle(), turns);
        // An angle of plus or minus 1e20 is kept exactly and written back to the same bytes.
        EXPECT_EQ(StoreFrame(*loaded), bytes);
        QImage image(64, 64, QImage::Format_RGB32);
        GdiDC dc(image);
        // Drawing onto a 64 x 64 image must end normally, even with 1e20 as the angle.
        loaded->Draw(dc, nullptr);
    }
}
