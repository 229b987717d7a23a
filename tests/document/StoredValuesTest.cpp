// Stored values that the program would not make are kept as stored and
// bounded where they are used: a document with a QR code of version 41, or
// with a decorated text whose character count disagrees with its text,
// opens, draws and saves byte for byte. Values outside the ranges of their
// fields are refused, each as an unexpected file format.
#include "DocumentTestSupport.h"

#include "arttext/ArtTextParts.h"
#include "codes/BarcodeParts.h"
#include "platform/core/ByteStream.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {
using namespace doc_test;

const std::filesystem::path kFixtures = std::filesystem::path(KADRI_FIXTURES_DIR) / "documents";
constexpr char kQrFixture[] = "qr-version-41.kd5";
constexpr char kArtFixture[] = "art-text-count-6.kd5";
// The marker text of the decorated texts, and the marker codes of a CODE128
// barcode's special codes, found again in the saved bytes.
const std::string kArtText = Sjis("名刺AB"); // 6 bytes, 4 characters
constexpr int32_t kSpecialMarker = 0x5A5A0141;

// Where the fields of a decorated text's block lie, counted from its text.
constexpr std::size_t kTextInBlock = 220, kByteCountInBlock = 216, kCharCountInBlock = 218, kShapeInBlock = 2;

CVxBarcodeParts* NewQr(const DRect& box, int32_t version)
{
    auto* qr = new CVxBarcodeParts;
    qr->symbology = kBarcodeSymbologyQr;
    qr->data = "https://example.com/kadri";
    qr->qr.version = version;
    qr->SetRectPoints(box);
    return qr;
}

CVxBarcodeParts* NewCode128(const DRect& box)
{
    auto* code = new CVxBarcodeParts;
    code->symbology = barcodeCode128;
    code->data = "KADRI-128";
    code->specialCount = 1;
    code->specialCodes[0] = kSpecialMarker;
    code->SetRectPoints(box);
    return code;
}

CVxArtTextParts* NewArtText(uint8_t engine, uint16_t shape, const DPoint& at)
{
    auto* art = new CVxArtTextParts;
    ARTTEXT_ATTR attr = DefaultArtTextAttr();
    attr.engine = engine;
    attr.shape = shape;
    art->SetAttr(attr);
    art->SetUnitsPerInch(254.0);
    EXPECT_EQ(art->SetText(&kArtText), 1);
    art->ApplyAttrToEngine(0);
    art->SetRectPoints(DRect{at.x, at.y, at.x + 1, at.y + 1});
    art->FitNaturalSize(nullptr, nullptr);
    return art;
}

// Every place of a pattern in the bytes.
std::vector<std::size_t> FindAll(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& pattern)
{
    std::vector<std::size_t> found;
    for (auto at = bytes.begin();
         (at = std::search(at, bytes.end(), pattern.begin(), pattern.end())) != bytes.end(); ++at)
        found.push_back(std::size_t(at - bytes.begin()));
    return found;
}

std::vector<std::size_t> ArtBlocks(const std::vector<uint8_t>& bytes)
{
    std::vector<std::size_t> blocks;
    for (const std::size_t text : FindAll(bytes, {kArtText.begin(), kArtText.end()}))
        blocks.push_back(text - kTextInBlock);
    return blocks;
}

void PutLe(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.at(at + std::size_t(i)) = uint8_t(value >> (8 * i));
}

// A card with a QR code of version 41 beside a sound one and a CODE128
// barcode, and one with two decorated texts (one per engine) whose blocks
// say 6 characters for the 4 of their text.
std::vector<uint8_t> QrDocument()
{
    TwoBlockDocument written;
    written.Front().AddPart(NewQr(DRect{-420, -260, -170, -10}, 41));
    written.Front().AddPart(NewQr(DRect{-120, -260, 130, -10}, 6));
    written.Front().AddPart(NewCode128(DRect{-420, 20, 80, 220}));
    return SaveBytes(written.doc);
}

std::vector<uint8_t> ArtDocument()
{
    TwoBlockDocument written;
    written.Front().AddPart(NewArtText(artEngineCurve, 1, {-400, -250}));
    written.Front().AddPart(NewArtText(artEngineEnvelope, 7, {-400, 0}));
    // Shown before saving, as the program shows every card: drawing keeps
    // where the engine drew last, and that is stored.
    for (int32_t i = 0; i < written.Front().GetPartCount(); ++i)
        InkOf(*written.Front().GetPartAt(i), false);
    std::vector<uint8_t> bytes = SaveBytes(written.doc);
    for (const std::size_t block : ArtBlocks(bytes))
        PutLe(bytes, block + kCharCountInBlock, 6, 2);
    return bytes;
}

// Opens a file through the document's own road, answering every message.
struct Opened {
    explicit Opened(const std::filesystem::path& file) { result = doc.doc.OnOpenDocument(file); }
    TwoBlockDocument doc;
    MessageLog log;
    BOOL result = 0;
};

} // namespace

TEST(StoredValues, FixturesAreMadeAgainInTheTestOutput)
{
    // Copy these over the fixtures when the file format changes.
    const std::filesystem::path folder = test_support::OutputFolder() / "document";
    std::filesystem::create_directories(folder);
    const std::vector<uint8_t> qr = QrDocument();
    const std::vector<uint8_t> art = ArtDocument();
    EXPECT_EQ(ArtBlocks(art).size(), 2u);
    ASSERT_TRUE(WriteFileAtomically(folder / kQrFixture, qr));
    ASSERT_TRUE(WriteFileAtomically(folder / kArtFixture, art));
    for (const auto* name : {kQrFixture, kArtFixture}) {
        Opened opened(folder / name);
        EXPECT_EQ(opened.result, 1) << name;
    }
}

TEST(StoredValues, OddValuesOpenDrawAndSaveByteExact)
{
    const std::filesystem::path folder = test_support::FreshFolder("stored-values");
    for (const auto* name : {kQrFixture, kArtFixture}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> fixture = test_support::ReadFile(kFixtures / name);
        ASSERT_TRUE(WriteFileAtomically(folder / name, fixture));
        Opened opened(folder / name);
        ASSERT_EQ(opened.result, 1);
        EXPECT_EQ(opened.log.texts, std::vector<std::string>{});
        CVxPartsPage& card = opened.doc.Front();
        if (std::string(name) == kQrFixture) {
            ASSERT_EQ(card.GetPartCount(), 3);
            std::map<int32_t, CVxBarcodeParts*> qrByVersion;
            for (int32_t i = 0; i < card.GetPartCount(); ++i)
                if (auto* code = dynamic_cast<CVxBarcodeParts*>(card.GetPartAt(i));
                    code && code->symbology == kBarcodeSymbologyQr)
                    qrByVersion[code->qr.version] = code;
            ASSERT_EQ(qrByVersion.size(), 2u);
            ASSERT_TRUE(qrByVersion.count(41) && qrByVersion.count(6));
            // No symbol has version 41: the screen shows the crossed box,
            // paper gets nothing; the sound code draws everywhere.
            EXPECT_GT(InkOf(*qrByVersion[41], false), 0);
            EXPECT_EQ(InkOf(*qrByVersion[41], true), 0);
            EXPECT_GT(InkOf(*qrByVersion[6], false), 500);
            EXPECT_GT(InkOf(*qrByVersion[6], true), 500);
        } else {
            ASSERT_EQ(card.GetPartCount(), 2);
            for (int32_t i = 0; i < 2; ++i) {
                auto* art = dynamic_cast<CVxArtTextParts*>(card.GetPartAt(i));
                ASSERT_NE(art, nullptr);
                EXPECT_EQ(art->Attr().charCount, 6);
                EXPECT_EQ(ArtCharCount(art->Attr()), 4) << "the characters of the text are drawn";
                EXPECT_GT(InkOf(*art, false), 500) << i;
                EXPECT_GT(InkOf(*art, true), 500) << i;
            }
        }
        ASSERT_EQ(opened.doc.doc.DoSave(folder / "saved.kd5"), 1);
        EXPECT_TRUE(test_support::ReadFile(folder / "saved.kd5") == fixture) << "open and save give the same file";
    }
}

TEST(StoredValues, ValuesOutsideTheirRangesAreRefusedAsAnUnexpectedFormat)
{
    const std::vector<uint8_t> codes = QrDocument();
    const std::vector<uint8_t> art = ArtDocument();
    const std::vector<std::size_t> specialAt = FindAll(codes, {0x41, 0x01, 0x5A, 0x5A});
    ASSERT_EQ(specialAt.size(), 1u);
    const std::vector<std::size_t> blocks = ArtBlocks(art);
    const auto envelopeAt = std::find_if(blocks.begin(), blocks.end(),
                                         [&](std::size_t block) { return art.at(block) == artEngineEnvelope; });
    ASSERT_NE(envelopeAt, blocks.end());
    const std::size_t envelope = *envelopeAt;
    struct Case {
        const char* field;
        const std::vector<uint8_t>& base;
        std::size_t at;
        int width;
        uint32_t value;
        const char* message; // null: opens
    };
    const char* const kUnexpected = "予期しないファイル形式です。";
    const Case cases[] = {
        {"special count 32", codes, specialAt[0] - 4, 4, 32, nullptr},
        {"special count 33", codes, specialAt[0] - 4, 4, 33, kUnexpected},
        {"special count -1", codes, specialAt[0] - 4, 4, 0xFFFFFFFF, kUnexpected},
        {"byte count 64", art, envelope + kByteCountInBlock, 2, 64, nullptr},
        {"byte count 65", art, envelope + kByteCountInBlock, 2, 65, kUnexpected},
        {"character count 64", art, envelope + kCharCountInBlock, 2, 64, nullptr},
        {"character count 65", art, envelope + kCharCountInBlock, 2, 65, kUnexpected},
        {"envelope row 30", art, envelope + kShapeInBlock, 2, 30, nullptr},
        {"envelope row 31", art, envelope + kShapeInBlock, 2, 31, kUnexpected},
    };
    const std::filesystem::path folder = test_support::FreshFolder("stored-ranges");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        std::vector<uint8_t> bytes = c.base;
        PutLe(bytes, c.at, c.value, c.width);
        ASSERT_TRUE(WriteFileAtomically(folder / "f.kd5", bytes));
        Opened opened(folder / "f.kd5");
        EXPECT_EQ(opened.result, c.message ? 0 : 1);
        EXPECT_EQ(opened.log.texts, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        if (c.message)
            continue;
        // What opens is kept as stored, and draws.
        EXPECT_TRUE(SaveBytes(opened.doc.doc) == bytes);
        for (int32_t i = 0; i < opened.doc.Front().GetPartCount(); ++i)
            InkOf(*opened.doc.Front().GetPartAt(i), false);
    }
}
