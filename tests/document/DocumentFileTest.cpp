// The document file: exact bytes written, every version gate read from files
// built here field by field, round trips and damaged files.
#include "DocumentTestSupport.h"

#include "app/print/PrintJob.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/GroupParts.h"
#include "framework/parts/OLEParts.h"
#include "framework/parts/RectParts.h"
#include "platform/core/ByteStream.h"
#include "pictures/ImageParts.h"
#include "platform/core/Profile.h"
#include "tests/pictures/PictureObjectLayout.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace doc_test;

namespace {

// The versions whose pages carry a background flag.
bool PageHasBackgroundFlag(int32_t version)
{
    // Only these exact versions match, so 0x1FFF gets no flag while 0x2000 does, and 0x300 and
    // 0x1000-less gaps such as 0x600 get none either.
    for (const int32_t gate : {0x400, 0x500, 0x1000, 0x2000, 0x3000, 0x5000, 0x6000, 0x7000, 0x7500})
        if (version == gate)
            return true;
    return false;
}

// An empty page is a part count of zero, then for flagged versions a zero background flag. The
// firstCard writers below end the same way, with a zero background after their parts.
void WriteEmptyPage(Archive& ar, int32_t version)
{
    ar.WriteCount(0);
    if (PageHasBackgroundFlag(version))
        ar << int32_t(0);
}

// The layout knobs for Build. The defaults describe a file of version 0x7500 with two cards that
// the reader accepts. Each test changes one or two fields to reach a version gate or a damaged
// variant.
struct SyntheticFile {
    int32_t version = 0x7500;
    // 0 writes no picture, 1 one raw picture, 2 one compressed picture, 3 two compressed pictures.
    // Any other value writes only the kind.
    int32_t previewKind = 0;
    // One face name, or that many empty ones.
    uint32_t faceCount = 1;
    // Two blocks, so with one card per block the reader ends up with two cards.
    FORMDATA paper = TwoBlocksOf2x5();
    int32_t oneCardPerBlock = 1;
    int32_t cardCount = 2;
    // Lets cardCount claim more or fewer pages than are stored. An example is a count of 8000000
    // with only two pages written.
    int32_t writtenCards = -1; // pages actually written; -1: the count
    // The count is written, then that many values 10, 11, 12 and so on. Only versions below 0x1000
    // write it.
    int32_t legacyValues = 2;
    // One legacy string, or that many empty ones.
    uint32_t legacyStrings = 1;
    // The legacy record count; one record is written whatever it says.
    int32_t legacyRecords = 1;
    // Writes the first front card in place of an empty page.
    std::function<void(Archive&)> firstCard;
    // It is copied into a 64-byte zero-padded field, so a short banner such as "Something else" is
    // followed by zeros.
    std::string banner = CKadri7Doc::Banner();
};

// A file of the documented layout for one version: the paper has two
// blocks; the settings hold values that differ from every default.
std::vector<uint8_t> Build(const SyntheticFile& layout)
{
    // Fields are written in the order the reader expects them. Every conditional below is one
    // version gate the reader must mirror.
    const int32_t v = layout.version;
    MemoryStream stream;
    Archive ar(stream, Archive::Mode::store, "synthetic.kd5");
    // The archive is given the version being built before anything, including the first card's
    // parts, is written through it.
    ar.SetFileVersion(v);
    // The banner field has a fixed width of 64 bytes, so the version always starts at offset 64.
    std::vector<uint8_t> banner(64, 0);
    std::copy(layout.banner.begin(), layout.banner.end(), banner.begin());
    ar.WriteBytes(banner.data(), banner.size());
    ar << v;
    // Version 0x300 alone has no preview-kind field. Its face count therefore sits at offset 68,
    // right after the version.
    if (v != 0x300) {
        ar << layout.previewKind;
        // The picture sizes tell the previews apart when read back. The first is 8 wide by 6 high
        // and the second, kind 3 only, is 5 by 9.
        if (layout.previewKind == 1)
            Picture(8, 6, 0xFF0000FF)->Serialize(ar);
        if (layout.previewKind == 2 || layout.previewKind == 3)
            Picture(8, 6, 0xFF00FF00)->SerializeCompressed(ar);
        if (layout.previewKind == 3)
            Picture(5, 9, 0xFFFF0000)->SerializeCompressed(ar);
    }
    // A count of 1 writes one real name. Any other count writes that many zero bytes, so 8000000
    // empty names cost only about 8 MB of file.
    ar << layout.faceCount;
    if (layout.faceCount == 1)
        ar << Sjis("ＭＳ 明朝");
    else
        ar.WriteBytes(std::vector<uint8_t>(layout.faceCount, 0).data(), layout.faceCount);
    FORMDATA paper = layout.paper;
    paper.Serialize(ar);
    // Two ints are written: 1 for horizontal, then the one-card-per-block flag.
    ar << int32_t(1) << layout.oneCardPerBlock; // horizontal
    if (v >= 0x1000)
        ar << int32_t(1); // label reverse
    ar << layout.cardCount;
    // For example, cardCount 8000000 with writtenCards 2 gives a small file whose count promises
    // far more pages than it holds.
    const int32_t written = layout.writtenCards >= 0 ? layout.writtenCards : layout.cardCount;
    for (int32_t i = 0; i < written; ++i) {
        if (i == 0 && layout.firstCard)
            layout.firstCard(ar);
        else
            WriteEmptyPage(ar, v);
    }
    // Back pages exist from 0x1000 on, and as many are written as front pages. Files of 0x300 and
    // 0x500 store no back pages at all.
    if (v >= 0x1000)
        for (int32_t i = 0; i < written; ++i)
            WriteEmptyPage(ar, v);
    // The reserve value is written for 0x500 and from 0x1000 on, but not for 0x300. The gate table
    // expects 5, 5 and 0 accordingly.
    if (v == 0x500 || v >= 0x1000)
        ar << int32_t(5); // reserve
    // The legacy block exists only below 0x1000. It holds a value list, a string list, a record
    // count, and then one record of 77 and two strings.
    if (v < 0x1000) {
        ar << layout.legacyValues;
        for (int32_t i = 0; i < layout.legacyValues; ++i)
            ar << int32_t(10 + i);
        // One real string, or that many empty ones written as zero bytes, as with the face list.
        ar.WriteCount(layout.legacyStrings);
        if (layout.legacyStrings == 1)
            ar << std::string("legacy");
        else
            ar.WriteBytes(std::vector<uint8_t>(layout.legacyStrings, 0).data(), layout.legacyStrings);
        // Exactly one record follows, whatever legacyRecords says. A count of 0x1000 therefore
        // makes the reader run past the end of the file.
        ar << layout.legacyRecords << int32_t(77);
        ar.WriteCount(2);
        ar << std::string("a") << std::string("b");
    }
    // The three numbering values; the gate test reads numberPrinted 1 and continueAcrossCopies 0
    // from them.
    ar << int32_t(1) << int32_t(1) << int32_t(0);       // numbering
    // The merge block: an int32, three int16 values, then an int32. Reading gives cardsPerPerson 3
    // and severalPersons 1.
    ar << int32_t(0) << int16_t(0) << int16_t(0) << int16_t(3) << int32_t(1); // merge
    if (v >= 0x2000)
        ar << int32_t(1); // photo mode
    // The use-print-flags value 1 is written here, yet the gate test expects 0 after reading,
    // because the reader forces it.
    ar << int32_t(1) << int32_t(12) << int32_t(-7);    // use print flags, offsets
    // Header alignment and margin, then the front header text. The back header text follows only
    // from 0x1000 on.
    ar << int32_t(2) << int32_t(140) << Sjis("表の頭");
    if (v >= 0x1000)
        ar << Sjis("裏の頭");
    // The footer follows the same pattern: alignment 3, margin 160, front text, then the back text
    // from 0x1000 on.
    ar << int32_t(3) << int32_t(160) << Sjis("表の足");
    if (v >= 0x1000)
        ar << Sjis("裏の足");
    // The header and footer face, colour 0xFF and size 100.
    ar << Sjis("ＭＳ 明朝") << uint32_t(0xFF) << int32_t(100);
    // There are 128 trailing zero bytes. The refusal test treats every cut before them as damage,
    // so the reader does not need them.
    const std::vector<uint8_t> zeros(128, 0);
    ar.WriteBytes(zeros.data(), zeros.size());
    return stream.TakeBytes();
}

// A default layout with only the version and the preview kind changed.
std::vector<uint8_t> Build(int32_t version, int32_t previewKind = 0)
{
    SyntheticFile layout;
    layout.version = version;
    layout.previewKind = previewKind;
    return Build(layout);
}

// A document on the two-block paper with one part of every kind built so
// far on the front and the back.
void Populate(CKadri7Doc& doc)
{
    // Resetting the cards after the paper is set rebuilds both sides for it. Two blocks with one
    // card per block give two cards.
    doc.Paper() = TwoBlocksOf2x5();
    doc.SetOneCardPerBlock(1);
    doc.ResetCards(0);
    CVxPartsPage& front = *doc.FrontCards()[0];
    front.AddPart(new CVxRectParts(DRect{-300, -200, 100, 50}));
    auto* turned = new CVxRectParts(DRect{0, 0, 120, 80});
    // A rotated rectangle, so the angle must survive the round trip.
    turned->SetAngle(30);
    front.AddPart(turned);
    front.AddPart(new CVxOLEParts(DRect{-100, -100, 100, 100}));
    AddGroup(front, {new CVxRectParts(DRect{10, 10, 50, 50}), new CVxRectParts(DRect{60, 60, 90, 120})});
    // A filled background on the first front card. Reading it back is checked through
    // GetBackGround.
    auto* background = new CVxBackGround;
    FILL_PARAM fill;
    fill.mode = 1;
    background->SetFill(fill);
    background->SetRect(DRect{-450, -275, 450, 275});
    front.SetBackGround(background);
    // The back of the second card gets a part too, so the back list is stored with content.
    doc.BackCards()[1]->AddPart(new CVxRectParts(DRect{-20, -20, 20, 20}));
    // Values that differ from their defaults, so a round trip that dropped them would show.
    doc.Merge().cardsPerPerson = 4;
    doc.Print().offsetX = 15;
    doc.HeaderFooter().headerTexts = {Sjis("株式会社①"), Sjis("裏")};
    doc.HeaderFooter().footerAlign = 2;
}

// Every test starts from a fresh document wired to a fake application. Documents built inside a
// test wire their own services when they need them.
class DocumentFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.SetAppServices(&app);
    }
    FakeApp app;
    CKadri7Doc doc;
};

} // namespace

TEST_F(DocumentFileTest, WrittenFileStartsWithBannerAndVersion)
{
    // The document is saved with no view, so no thumbnails are made and the preview kind is 0.
    const std::vector<uint8_t> bytes = SaveBytes(doc);
    const std::string banner = CKadri7Doc::Banner();
    // At least the 64-byte banner, the 4-byte version and the 128 trailing zeros must be present.
    ASSERT_GT(bytes.size(), 68u + 128u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + long(banner.size())), banner);
    // Every byte after the banner text, up to offset 64, must be zero padding.
    for (std::size_t i = banner.size(); i < 64; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(test_support::ToHex({bytes.begin() + 64, bytes.begin() + 72}), "00 75 00 00 00 00 00 00")
        << "version 0x7500, then preview kind 0 without a view";
    // The face list of the application follows: two names.
    EXPECT_EQ(test_support::ToHex({bytes.begin() + 72, bytes.begin() + 77}), "02 00 00 00 09");
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 128, bytes.end()), std::vector<uint8_t>(128, 0));
}

TEST_F(DocumentFileTest, ReadsEveryVersionGate)
{
    // One row per version. Each row gives the values the reader must produce for the fields that
    // version stores or leaves to their defaults.
    struct Gate {
        int32_t version;
        int32_t previewKind; // 0 for the version without a preview block
        int32_t labelReverse, reserve, photo;
        bool backTexts, legacy;
    };
    // The pairs 0x1FFF and 0x2000, and 0x500 and 0x1000, sit on either side of a gate. 0x1FFF gets
    // no photo mode, and only versions below 0x1000 carry legacy data.
    const Gate gates[] = {
        {0x300, 0, 0, 0, 0, false, true},  {0x500, 1, 0, 5, 0, false, true}, {0x1000, 2, 1, 5, 0, true, false},
        {0x1FFF, 3, 1, 5, 0, true, false}, {0x2000, 3, 1, 5, 1, true, false},
    };
    for (const Gate& gate : gates) {
        SCOPED_TRACE(gate.version);
        CKadri7Doc read;
        LoadBytes(read, Build(gate.version, gate.previewKind));
        EXPECT_EQ(read.GetPreview(0) != nullptr, gate.previewKind != 0);
        EXPECT_EQ(read.GetPreview(1) != nullptr, gate.previewKind == 3);
        // The count is two for every version, including 0x300 and 0x500, which store no back
        // pages. The reader still builds two back cards.
        EXPECT_EQ(read.GetCardCount(), 2);
        EXPECT_EQ(read.BackCards().size(), 2u);
        EXPECT_EQ(read.GetLabelReverse(), gate.labelReverse);
        EXPECT_EQ(read.GetReserveValue(), gate.reserve);
        EXPECT_EQ(read.GetPhotoMode(), gate.photo);
        EXPECT_EQ(read.HeaderFooter().headerTexts[0], Sjis("表の頭"));
        EXPECT_EQ(read.HeaderFooter().headerTexts[1], gate.backTexts ? Sjis("裏の頭") : "");
        EXPECT_EQ(read.HeaderFooter().footerTexts[1], gate.backTexts ? Sjis("裏の足") : "");
        // Legacy files give the two values Build wrote. Newer files leave the default of 64 zeros.
        EXPECT_EQ(read.Legacy().values, gate.legacy ? (std::vector<int32_t>{10, 11}) : std::vector<int32_t>(64, 0));
        EXPECT_EQ(read.Legacy().records.size(), gate.legacy ? 1u : 0u);
        // The settings after the gates are in place.
        EXPECT_EQ(read.Numbering().numberPrinted, 1);
        EXPECT_EQ(read.Numbering().continueAcrossCopies, 0);
        EXPECT_EQ(read.Merge().cardsPerPerson, 3);
        EXPECT_EQ(read.Merge().severalPersons, 1);
        EXPECT_EQ(read.Print().offsetX, 12);
        EXPECT_EQ(read.Print().offsetY, -7);
        EXPECT_EQ(read.HeaderFooter().footerMargin, 160);
        EXPECT_EQ(read.HeaderFooter().face, Sjis("ＭＳ 明朝"));
        EXPECT_EQ(read.HeaderFooter().colour, 0xFFu);
        EXPECT_EQ(read.HeaderFooter().size, 100);
        // Forced after reading, whatever the file holds.
        EXPECT_EQ(read.Merge().selectedOnly, 1);
        EXPECT_EQ(read.Merge().countPerPerson, 1);
        EXPECT_EQ(read.Print().usePrintFlags, 0);
        EXPECT_EQ(read.PrintFlags(), std::vector<uint32_t>(20, 1));
        // Whatever version was read, the document afterwards reports the current version 0x7500.
        EXPECT_EQ(read.GetFileVersion(), 0x7500);
    }
}

TEST_F(DocumentFileTest, Version300HasNoPreviewBlock)
{
    // The bytes are the version 0x300, then the face count 1, with no preview kind between them.
    const std::vector<uint8_t> bytes = Build(0x300);
    // The face list count follows the version directly.
    EXPECT_EQ(test_support::ToHex({bytes.begin() + 64, bytes.begin() + 72}), "00 03 00 00 01 00 00 00");
    CFontFaceList stored;
    // The stored face list is attached only for the load and then detached, so the document keeps
    // no pointer to a local that is about to go.
    doc.SetStoredFontList(&stored);
    LoadBytes(doc, bytes);
    doc.SetStoredFontList(nullptr);
    ASSERT_EQ(stored.GetCount(), 1);
    EXPECT_EQ(FaceNameOf(*stored.GetAt(0)), Sjis("ＭＳ 明朝"));
}

TEST_F(DocumentFileTest, OtherVersionsAreRefused)
{
    // These versions sit just beside or between the listed gates: 0x600, 0x0FFF just under 0x1000,
    // 0x0200, 0x0301, and -1.
    for (const int32_t version : {0x0600, 0x0FFF, 0x0200, 0x0301, -1}) {
        SCOPED_TRACE(version);
        try {
            LoadBytes(doc, Build(version));
            FAIL() << "read";
        } catch (const ArchiveException& e) {
            // Each of them must be refused with badIndex.
            EXPECT_EQ(e.GetCause(), ArchiveException::badIndex);
        }
        // A refused read must leave the fixture's document in its default state.
        EXPECT_EQ(doc.GetCardCount(), 1) << "the A4 sheet's one card, as before";
        EXPECT_EQ(doc.GetFileVersion(), 0x7500);
    }
}

TEST_F(DocumentFileTest, PreviewKinds)
{
    struct Case {
        int32_t kind;
        int32_t firstWidth, secondWidth; // 0: no picture
    };
    // Each case gives the expected width of the first and second pictures, with 0 meaning none.
    // Kind 5 writes no picture, and the read must still go on.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 8, 0}, Case{2, 8, 0}, Case{3, 8, 5}, Case{5, 0, 0}}) {
        SCOPED_TRACE(c.kind);
        CKadri7Doc read;
        LoadBytes(read, Build(0x1000, c.kind));
        EXPECT_EQ(read.GetPreview(0) ? read.GetPreview(0)->Width() : 0, c.firstWidth);
        EXPECT_EQ(read.GetPreview(1) ? read.GetPreview(1)->Width() : 0, c.secondWidth);
        EXPECT_EQ(read.HeaderFooter().headerTexts[1], Sjis("裏の頭")) << "reading went on";
    }
}

TEST_F(DocumentFileTest, BannerExceptionOnlyForDesignExtension)
{
    SyntheticFile layout;
    // The banner does not match, so acceptance depends only on the file name.
    layout.banner = "Something else";
    const std::vector<uint8_t> bytes = Build(layout);
    // These names are accepted: the extension is .dsf in any case, whatever folders precede it.
    for (const char* name : {"x.dsf", "/designs/x.DSF", "/a.DSF/x.Dsf"}) {
        CKadri7Doc read;
        EXPECT_NO_THROW(LoadBytes(read, bytes, name)) << name;
    }
    // These are refused: a .DSF folder, .DSF in the middle of the name, or "dsf" with no dot do
    // not count as the design extension.
    for (const char* name : {"x.kd5", "/a.DSF/x.kd5", "/x.DSF.kd5", "xdsf"}) {
        CKadri7Doc read;
        EXPECT_THROW(LoadBytes(read, bytes, name), ArchiveException) << name;
    }
}

// What the reader takes opens from its file too: the header is judged
// before the file is read whole, by the same rules.
TEST_F(DocumentFileTest, EveryVersionAndADesignOfAnotherBannerOpenFromTheirFiles)
{
    const auto folder = test_support::FreshFolder("document-open-formats");
    SyntheticFile otherBanner;
    otherBanner.banner = "Something else";
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        BOOL opens;
    };
    std::vector<Case> cases;
    // Every accepted version opens from a real file through OnOpenDocument, with no message.
    for (const int32_t version : {0x300, 0x500, 0x1000, 0x1FFF, 0x2000, 0x7500})
        cases.push_back({"v" + std::to_string(version) + ".kd5", Build(version), 1});
    // The same foreign-banner bytes open under a .DSF name and are refused under .kd5, with one
    // message.
    cases.push_back({"\x96\xbc\x8e\x68.DSF", Build(otherBanner), 1});
    cases.push_back({"\x96\xbc\x8e\x68.kd5", Build(otherBanner), 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileAtomically(folder / c.name, c.bytes));
        CKadri7Doc read;
        MessageLog log;
        EXPECT_EQ(read.OnOpenDocument(folder / c.name), c.opens);
        const std::vector<std::string> refused{"予期しないファイル形式です。"};
        EXPECT_EQ(log.texts, c.opens ? std::vector<std::string>{} : refused);
    }
}

TEST_F(DocumentFileTest, RoundTripIsByteExact)
{
    FakeView view;
    // With a view set, saving asks it for thumbnails. Both previews are requested at size 216.
    doc.SetEditView(&view);
    Populate(doc);
    const std::vector<uint8_t> first = SaveBytes(doc);
    EXPECT_EQ(view.thumbnailSizes, (std::vector<int32_t>{216, 216}));

    CKadri7Doc read;
    read.SetAppServices(&app);
    read.SetEditView(&view);
    LoadBytes(read, first);
    // The four front parts come back; the part at index 0 is the group.
    ASSERT_EQ(read.FrontCards()[0]->GetPartCount(), 4);
    EXPECT_TRUE(dynamic_cast<CVxGroupParts*>(read.FrontCards()[0]->GetPartAt(0)));
    EXPECT_TRUE(read.FrontCards()[0]->GetBackGround());
    EXPECT_EQ(read.BackCards()[1]->GetPartCount(), 1);
    ASSERT_TRUE(read.GetPreview(0) && read.GetPreview(1));
    EXPECT_EQ(read.GetPreview(1)->Height(), 34);
    EXPECT_EQ(read.HeaderFooter().headerTexts[0], Sjis("株式会社①"));
    const std::vector<uint8_t> second = SaveBytes(read);
    // Loading and saving again must reproduce every byte of the first save.
    EXPECT_EQ(first, second);
}

TEST_F(DocumentFileTest, PictureObjectWrittenFieldByFieldOpens)
{
    // A decorative frame with a gradient fill: the 128-byte fill block.
    SyntheticFile layout;
    // The first card is built by hand: a part count of 1, the class, then the picture part's
    // fields in stored order. The card's background flag closes it.
    layout.firstCard = [](Archive& ar) {
        using namespace picture_layout;
        ar.WriteCount(1);
        ar.WriteClass(RuntimeClassOf<CVxImageParts>());
        WriteBase(ar, 9, {-200, -100, 200, 100}, 0);
        WriteEffect(ar, 9, ImageEffect{});
        WriteItem(ar, "png-1bit.png");
        ar << std::string("C:\\frames\\frame.png") << uint16_t(1);
        // The 128-byte frame-fill block is filled with the default gradient fill.
        WriteFrameFill(ar, DefaultFrameFillBytes(fillGradient));
        ar << uint32_t(0); // no polygons
        ar << int32_t(0);  // no background
    };
    const std::vector<uint8_t> file = Build(layout);
    LoadBytes(doc, file);
    ASSERT_EQ(doc.FrontCards()[0]->GetPartCount(), 1);
    auto* frame = dynamic_cast<CVxImageParts*>(doc.FrontCards()[0]->GetPartAt(0));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->IsOneBitDecoFrame(), 1);
    EXPECT_EQ(frame->GetFrameFill().mode, fillGradient);
    EXPECT_EQ(frame->GetFrameFill().stopColors[1], 0xFFFFFFu);
    // The second card being empty shows that the reader consumed exactly the bytes written for the
    // first card, no more and no less.
    EXPECT_EQ(doc.FrontCards()[1]->GetPartCount(), 0) << "the cards after it are where the layout put them";
}

TEST_F(DocumentFileTest, PreviewSizeFollowsCardShapeAndFallsBackToNone)
{
    FakeView view;
    doc.SetEditView(&view);
    // One block of a single position. The view's current card is the first front card, so the
    // preview follows that card's shape.
    doc.Paper() = FixedPaper({Block({100}, {100}, 550, 910)});
    doc.ResetCards(0);
    view.currentCard = doc.FrontCards()[0].get();
    // The profile setting is written just for this save and removed straight after, so later tests
    // do not see it.
    Profile::User().WriteInt("Config", Sjis("デザイン縦長"), 300);
    SaveBytes(doc);
    Profile::User().Remove("Config", Sjis("デザイン縦長"));
    EXPECT_EQ(view.thumbnailSizes, (std::vector<int32_t>{296, 296}));

    // When the view makes no thumbnails, the save falls back to writing preview kind 0 at offset
    // 68.
    view.makeThumbnails = false;
    const std::vector<uint8_t> bytes = SaveBytes(doc);
    EXPECT_EQ(test_support::ToHex({bytes.begin() + 68, bytes.begin() + 72}), "00 00 00 00");
}

TEST_F(DocumentFileTest, CardCountIsReconciledWithThePaper)
{
    // A stored count of 0, 1 or 3 is reconciled to the paper's two cards. Reading still goes on,
    // as the back header text shows.
    for (const int32_t count : {0, 1, 3}) {
        SCOPED_TRACE(count);
        SyntheticFile layout;
        layout.version = 0x2000;
        layout.cardCount = count;
        CKadri7Doc read;
        LoadBytes(read, Build(layout));
        EXPECT_EQ(read.FrontCards().size(), 2u);
        EXPECT_EQ(read.BackCards().size(), 2u);
        EXPECT_EQ(read.HeaderFooter().headerTexts[1], Sjis("裏の頭"));
    }
}

TEST_F(DocumentFileTest, LegacyValueCountAbove64IsRefused)
{
    SyntheticFile layout;
    layout.version = 0x500;
    // Each value is checked in turn: 65 throws std::invalid_argument, a negative count throws
    // ArchiveException, and exactly 64 is accepted.
    layout.legacyValues = 65;
    EXPECT_THROW(LoadBytes(doc, Build(layout)), std::invalid_argument);
    layout.legacyValues = -1;
    EXPECT_THROW(LoadBytes(doc, Build(layout)), ArchiveException);
    layout.legacyValues = 64;
    EXPECT_NO_THROW(LoadBytes(doc, Build(layout)));
    EXPECT_EQ(doc.Legacy().values.size(), 64u);
}

TEST_F(DocumentFileTest, LegacyListsAreBoundedEachByItself)
{
    // A full string list does not take the room of the records' lists.
    SyntheticFile layout;
    layout.version = 0x500;
    // 0xFFFF empty legacy strings are accepted, and the record after them is still read in full.
    layout.legacyStrings = 0xFFFF;
    LoadBytes(doc, Build(layout));
    EXPECT_EQ(doc.Legacy().strings.size(), 0xFFFFu);
    ASSERT_EQ(doc.Legacy().records.size(), 1u);
    EXPECT_EQ(doc.Legacy().records[0].strings, (std::vector<std::string>{"a", "b"}));
    // A record count past the list limit, or past what the file still holds.
    for (const int32_t records : {0x7FFFFFFF, 0x1000}) {
        SCOPED_TRACE(records);
        layout.legacyRecords = records;
        EXPECT_THROW(LoadBytes(doc, Build(layout)), ArchiveException);
    }
}

// --- Files on disk ------------------------------------------------------------

namespace {
// The value is stored little-endian into a copy of the bytes. For example, 9 at 72 becomes 09 00
// 00 00. at() throws std::out_of_range for an offset past the end.
std::vector<uint8_t> WithInt32At(std::vector<uint8_t> bytes, std::size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(offset + i) = uint8_t(value >> (8 * i));
    return bytes;
}

// An ASSERT failure here returns only from this helper. The calling test keeps running with the
// failure recorded.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    ASSERT_TRUE(WriteFileAtomically(path, bytes));
}
} // namespace

// What a refused open must leave exactly as it was.
struct DocumentSnapshot {
    // This is a full save, so any change to the paper, cards or settings shows up as different
    // bytes.
    std::vector<uint8_t> bytes; // paper, cards, settings as a save writes them
    // The card page pointers, in front-then-back order. Equality requires the very same page
    // objects, not rebuilt copies.
    std::vector<const CVxPartsPage*> cards;
    // The preview pointers, compared by identity, so replacing them shows even if the pictures are
    // the same.
    const CDIB* previews[2];
    std::filesystem::path path;
    BOOL modified;
    // Holds whether the paper's back is empty. An open that filled the back by mirroring the front
    // would flip it.
    bool backLabelsOwn; // the paper's back side as stored, not mirrored
    // Only the number of print flags is recorded.
    std::size_t printFlags;

    explicit DocumentSnapshot(CKadri7Doc& doc)
        : bytes(SaveBytes(doc)),
          previews{doc.GetPreview(0), doc.GetPreview(1)},
          path(doc.GetPathName()),
          modified(doc.IsModified()),
          backLabelsOwn(doc.Paper().Back.Empty()),
          printFlags(doc.PrintFlags().size())
    {
        for (const CardList* side : {&doc.FrontCards(), &doc.BackCards()})
            for (const auto& card : *side)
                cards.push_back(card.get());
    }
    friend bool operator==(const DocumentSnapshot&, const DocumentSnapshot&) = default;
};

TEST_F(DocumentFileTest, RefusedOrFailedOpensLeaveTheOpenDocumentAsItWas)
{
    const auto folder = test_support::FreshFolder("document-refused");
    FakeView view;
    doc.SetEditView(&view);
    // A paper without back labels of its own: a copy of it would mirror the front.
    Populate(doc);
    doc.Paper().Back = {};
    // Saving and reopening gives the document a path and two previews. The unsaved part and
    // modified flag added next make its state differ from the file.
    ASSERT_EQ(doc.DoSave(folder / "good.kd5"), 1);
    ASSERT_EQ(doc.OnOpenDocument(folder / "good.kd5"), 1);
    ASSERT_TRUE(doc.GetPreview(0) && doc.GetPreview(1));
    doc.FrontCards()[1]->AddPart(new CVxRectParts(DRect{0, 0, 30, 30}));
    doc.SetModifiedFlag(1);
    const DocumentSnapshot before(doc);
    ASSERT_TRUE(before.backLabelsOwn);
    const std::vector<uint8_t> good = test_support::ReadFile(folder / "good.kd5");

    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
    SyntheticFile layout;
    layout.banner = "Something else";
    cases.emplace_back("wrong banner", Build(layout));
    // 0x600 is a version the reader does not list.
    cases.emplace_back("unlisted version", Build(0x600));
    layout = SyntheticFile{};
    layout.version = 0x500;
    layout.legacyValues = -1;
    cases.emplace_back("negative legacy values", Build(layout));
    layout.legacyValues = 2;
    layout.legacyRecords = 0x7FFFFFFF;
    cases.emplace_back("legacy record count", Build(layout));
    // The trailing zeros are not read: every cut before them is damage.
    for (std::size_t cut = 0; cut < good.size() - 128; cut += 1 + cut / 16)
        cases.emplace_back("cut at " + std::to_string(cut), std::vector<uint8_t>(good.begin(), good.begin() + long(cut)));
    // Huge counts and sizes.
    cases.emplace_back("face count", WithInt32At(Build(0x1000), 72, 0x7FFFFFFF));
    // The raw picture form starts at 72 with width, height, then n at 80.
    cases.emplace_back("raw preview size", WithInt32At(Build(0x1000, 1), 80, 0x7FFFFFF0));
    // In the compressed form, m follows n, so the compressed size sits at 84.
    cases.emplace_back("compressed preview size", WithInt32At(Build(0x1000, 2), 84, 0x7FFFFFF0));
    layout = SyntheticFile{};
    layout.version = 0x500;
    // Version 0x500 has only front pages. The count claims far more than the two pages written,
    // and the next case claims a negative count with none written.
    layout.cardCount = 0x7FFFFFFF;
    layout.writtenCards = 2;
    cases.emplace_back("card count", Build(layout));
    layout.cardCount = -5;
    layout.writtenCards = 0;
    cases.emplace_back("negative card count", Build(layout));
    // A wrong class in a card list: a picture where a part belongs.
    layout = SyntheticFile{};
    layout.version = 0x2000;
    // A picture object is written where a part belongs, followed by the page's zero background
    // flag.
    layout.firstCard = [](Archive& ar) {
        ar.WriteCount(1);
        ar.WriteObject(Picture(2, 2, 0xFF000000).get());
        ar << int32_t(0);
    };
    cases.emplace_back("wrong class", Build(layout));

    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const auto path = folder / "refused.kd5";
        WriteFile(path, bytes);
        MessageLog log;
        view.calls.clear();
        // Every case must fail with one message, leave the snapshot and the version unchanged, and
        // make no call on the view.
        EXPECT_EQ(doc.OnOpenDocument(path), 0);
        ASSERT_EQ(log.texts.size(), 1u);
        EXPECT_EQ(log.texts[0], "予期しないファイル形式です。") << "damaged content";
        EXPECT_TRUE(DocumentSnapshot(doc) == before);
        EXPECT_EQ(doc.GetFileVersion(), 0x7500);
        EXPECT_EQ(view.calls, std::vector<std::string>{}) << "the view is left alone";
    }
    // A file that does not open at all: its name and the cause.
    {
        MessageLog log;
        // A missing file gets a different message: its path, then the system's cause on a second
        // line.
        EXPECT_EQ(doc.OnOpenDocument(folder / "missing.kd5"), 0);
        EXPECT_EQ(log.texts, std::vector<std::string>{(folder / "missing.kd5").string() +
                                                      " を開くことに失敗しました。\nファイルまたはフォルダがありません。"});
        EXPECT_TRUE(DocumentSnapshot(doc) == before);
    }
    // More legacy values than the reader takes: a failure to open.
    layout = SyntheticFile{};
    layout.version = 0x500;
    // 65 legacy values fail by another route than the damaged files and get the general failure
    // message, but they too must leave the document untouched.
    layout.legacyValues = 65;
    WriteFile(folder / "\x92\x6c.kd5", Build(layout)); // 値.kd5
    MessageLog log;
    view.calls.clear();
    EXPECT_EQ(doc.OnOpenDocument(folder / "\x92\x6c.kd5"), 0);
    EXPECT_EQ(log.texts, std::vector<std::string>{"ドキュメントを開くことに失敗しました。"});
    EXPECT_TRUE(DocumentSnapshot(doc) == before);
    EXPECT_EQ(view.calls, std::vector<std::string>{});
}

TEST_F(DocumentFileTest, DamagedPreviewPicturesAreLeftOut)
{
    const auto folder = test_support::FreshFolder("document-preview");
    // The first stored picture's form starts at 72: width, height, n, then
    // m and the zlib stream (compressed) or the block (raw).
    const auto corrupted = [](std::vector<uint8_t> bytes) {
        for (std::size_t i = 92; i < 102; ++i)
            bytes[i] ^= 0x5A;
        return bytes;
    };
    const auto grown = [](std::vector<uint8_t> bytes) {
        // Reads n's low two bytes at 80 and stores the value back 16 larger. The form then claims
        // more data than follows it.
        return WithInt32At(bytes, 80, uint32_t(bytes[80] | bytes[81] << 8) + 16);
    };
    struct Case {
        std::string name;
        int32_t kind;
        std::function<std::vector<uint8_t>(std::vector<uint8_t>)> damage;
        // Only kind 3 has a second picture, and these cases leave it intact.
        bool secondKept; // the back-sheet picture of kind 3 is intact
    };
    const Case cases[] = {
        {"compressed: zlib error", 2, corrupted, false},
        {"compressed: n larger than the stream holds", 2, grown, false},
        {"compressed: stored width differs", 2, [](auto b) { return WithInt32At(b, 72, 9); }, false},
        {"raw: stored width differs", 1, [](auto b) { return WithInt32At(b, 72, 9); }, false},
        {"raw: block not a picture", 1, [](auto b) { return WithInt32At(b, 84 + 16, 1); }, false},
        {"two pictures, the first with a zlib error", 3, corrupted, true},
        {"two pictures, the first's n too large", 3, grown, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The default version 0x7500, so the card is written as this system writes parts, and
        // photo mode is read as 1.
        SyntheticFile layout; // of the version this system writes, as the part is
        layout.previewKind = c.kind;
        layout.firstCard = [](Archive& ar) {
            ar.WriteCount(1);
            CVxRectParts part(DRect{-100, -50, 100, 50});
            ar.WriteObject(&part);
            ar << int32_t(0);
        };
        WriteFile(folder / "card.kd5", c.damage(Build(layout)));
        CKadri7Doc read;
        MessageLog log;
        const BOOL opened = read.OnOpenDocument(folder / "card.kd5");
        // A damaged preview is dropped without any message. The cards and every setting after it
        // are still read.
        EXPECT_EQ(log.texts, std::vector<std::string>{});
        ASSERT_EQ(opened, 1);
        EXPECT_EQ(read.GetPreview(0), nullptr);
        EXPECT_EQ(read.GetPreview(1) != nullptr, c.secondKept);
        ASSERT_EQ(read.GetCardCount(), 2);
        EXPECT_EQ(read.FrontCards()[0]->GetPartCount(), 1);
        EXPECT_EQ(read.HeaderFooter().headerTexts[1], Sjis("裏の頭"));
        EXPECT_EQ(read.Print().offsetY, -7);
        EXPECT_EQ(read.GetPhotoMode(), 1);
    }
    // A picture form running past the end of the file still refuses it.
    WriteFile(folder / "card.kd5", WithInt32At(Build(0x7500, 2), 84, 0x00FFFFFF));
    MessageLog log;
    EXPECT_EQ(doc.OnOpenDocument(folder / "card.kd5"), 0);
    EXPECT_EQ(log.texts, std::vector<std::string>{"予期しないファイル形式です。"});
}

TEST_F(DocumentFileTest, CardsBeyondThePaperArePointedOut)
{
    const auto folder = test_support::FreshFolder("document-dropped");
    // Ten positions (one card per label), twelve cards in the file, each
    // told apart by the width of its one part.
    doc.Paper() = FixedPaper({Block({100, 1000}, {100, 650, 1200, 1750, 2300}, 900, 550)});
    doc.SetOneCardPerBlock(0);
    doc.ResetCards(0);
    ASSERT_EQ(doc.GetCardCount(), 10);
    // Two extra cards are added on each side. The front parts are then 10 to 21 wide, so card i
    // has a part of width 10 + i.
    for (int i = 0; i < 2; ++i) {
        doc.FrontCards().push_back(std::make_unique<CVxPartsPage>(&doc));
        doc.BackCards().push_back(std::make_unique<CVxPartsPage>(&doc));
    }
    for (int i = 0; i < 12; ++i)
        doc.FrontCards()[i]->AddPart(new CVxRectParts(DRect{0, 0, double(10 + i), 10}));
    WriteFile(folder / "twelve.kd5", SaveBytes(doc));

    CKadri7Doc read;
    read.SetAppServices(&app);
    MessageLog log;
    ASSERT_EQ(read.OnOpenDocument(folder / "twelve.kd5"), 1);
    // The reader keeps the first ten cards, widths 10 to 19, reports the two it dropped, and sizes
    // the print flags to ten.
    EXPECT_EQ(log.texts, std::vector<std::string>{"用紙の面数を超える 2 枚の名刺は読み込まれませんでした。"});
    ASSERT_EQ(read.FrontCards().size(), 10u);
    EXPECT_EQ(read.BackCards().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(read.FrontCards()[i]->GetPartCount(), 1);
        Corners corners;
        read.FrontCards()[i]->GetPartAt(0)->GetBoundCorners(corners, 0);
        EXPECT_EQ(BoundingBox(corners.data(), 4).Width(), 10 + i) << i;
    }
    EXPECT_EQ(read.GetPathName(), folder / "twelve.kd5");
    EXPECT_EQ(read.PrintFlags().size(), 10u);

    // As many cards as positions, or fewer: nothing to say.
    for (const int32_t count : {10, 3}) {
        while (doc.GetCardCount() > count) {
            doc.FrontCards().pop_back();
            doc.BackCards().pop_back();
        }
        WriteFile(folder / "fits.kd5", SaveBytes(doc));
        MessageLog quiet;
        ASSERT_EQ(read.OnOpenDocument(folder / "fits.kd5"), 1);
        EXPECT_EQ(quiet.texts, std::vector<std::string>{}) << count;
        EXPECT_EQ(read.GetCardCount(), 10);
    }
}

TEST_F(DocumentFileTest, ABackWithMoreLabelsThanTheFrontHasCardsForAll)
{
    FakeView view;
    doc.SetEditView(&view);
    // A file from when only the front's ten labels had cards, on a sheet whose back has twelve.
    doc.Paper() = FixedPaper({Block({100, 1000}, {100, 650, 1200, 1750, 2300}, 900, 550)});
    doc.SetOneCardPerBlock(0);
    doc.ResetCards(0);
    doc.FrontCards()[9]->AddPart(new CVxRectParts(DRect{0, 0, 30, 10}));
    // A sixth row on the back gives it 2 × 6 = 12 labels against the front's ten, while the file
    // stores ten cards.
    doc.Paper().Back.blocks.front().rows.push_back(2850);
    const std::vector<uint8_t> older = SaveBytes(doc);

    CKadri7Doc read;
    read.SetAppServices(&app);
    read.SetEditView(&view);
    LoadBytes(read, older);
    // The reader grows both sides to the larger side's twelve labels. The part saved on the tenth
    // front card stays in place.
    ASSERT_EQ(read.FrontCards().size(), 12u);
    ASSERT_EQ(read.BackCards().size(), 12u);
    EXPECT_EQ(read.FrontCards()[9]->GetPartCount(), 1);
    EXPECT_EQ(read.PrintFlags().size(), 12u);
    view.frontShown = 0;
    // On the back, indexes 0 to 11 are valid and 12 is not. On the front, GetCardAt stops at the
    // front's ten labels.
    read.SwitchSide(0, nullptr);
    EXPECT_EQ(read.GetCardAt(11), read.BackCards()[11].get());
    EXPECT_EQ(read.GetCardAt(12), nullptr);
    view.frontShown = 1;
    read.SwitchSide(1, nullptr);
    EXPECT_EQ(read.GetCardAt(9), read.FrontCards()[9].get());
    EXPECT_EQ(read.GetCardAt(10), nullptr) << "the front has ten labels";

    // Saved, the twelve cards are stored; opened and saved again, the same bytes.
    read.BackCards()[11]->AddPart(new CVxRectParts(DRect{0, 0, 40, 10}));
    const std::vector<uint8_t> first = SaveBytes(read);
    CKadri7Doc again;
    again.SetAppServices(&app);
    again.SetEditView(&view);
    LoadBytes(again, first);
    EXPECT_EQ(again.BackCards()[11]->GetPartCount(), 1);
    EXPECT_EQ(SaveBytes(again), first);

    // One card a block: the side with more blocks counts.
    doc.Paper() = TwoBlocksOf2x5();
    doc.Paper().Back.blocks.push_back(Block({100}, {2850}, 900, 550));
    doc.SetOneCardPerBlock(1);
    doc.ResetCards(0);
    EXPECT_EQ(doc.GetCardCount(), 3);
}

namespace {
// A first card holding groups nested depth deep, with an empty group inside.
void WriteNestedGroups(Archive& ar, int32_t depth)
{
    // The class headers and child counts are written outermost first, with the innermost group
    // empty. The lock flags come after them, one per level, as each group finishes after its
    // children. Depth 2 writes: count 1, class, count 1, class, count 0, lock, lock, background.
    const RuntimeClass* group = RuntimeClassOf<CVxGroupParts>();
    ar.WriteCount(1);
    for (int32_t i = 0; i < depth; ++i) {
        ar.WriteClass(group);
        ar.WriteCount(i + 1 < depth ? 1 : 0);
    }
    for (int32_t i = 0; i < depth; ++i)
        ar << int32_t(0); // locked
    ar << int32_t(0);     // no background
}
} // namespace

TEST_F(DocumentFileTest, HugeCountsAndDeepNestingAreRefusedWithinLittleMemory)
{
    const auto folder = test_support::FreshFolder("document-huge");
    struct Case {
        std::string name;
        std::function<void(SyntheticFile&)> layout;
    };
    // Each case is a file the reader must refuse. The files are small, and the counts in them are
    // large.
    const Case cases[] = {
        // 8.4 MB: eight million empty face names.
        {"8 million face names", [](SyntheticFile& f) { f.faceCount = 8000000; }},
        // 16.8 MB: eight million empty front cards of a file without back cards.
        {"8 million cards of version 0x300",
         [](SyntheticFile& f) {
             f.version = 0x300;
             f.cardCount = 8000000;
         }},
        // A few hundred bytes claiming eight million cards.
        {"8 million cards in a small file",
         [](SyntheticFile& f) {
             f.cardCount = 8000000;
             f.writtenCards = 2;
         }},
        // 8 MB: eight million empty strings in the legacy block.
        {"8 million legacy strings",
         [](SyntheticFile& f) {
             f.version = 0x500;
             f.legacyStrings = 8000000;
         }},
        {"100,000 nested groups",
         [](SyntheticFile& f) { f.firstCard = [](Archive& ar) { WriteNestedGroups(ar, 100000); }; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyntheticFile layout;
        // Version 0x2000 is the base layout, and the case then overrides what it needs, such as
        // the version for 0x300 and 0x500.
        layout.version = 0x2000;
        c.layout(layout);
        const auto path = folder / "huge.kd5";
        WriteFile(path, Build(layout));
        // The open runs in a child process. Its outcome is the returned BOOL and the first
        // message, and its peak memory growth is measured.
        const test_support::ChildRun run = test_support::RunInChild([&] {
            MessageLog log;
            const BOOL opened = doc.OnOpenDocument(path);
            return std::to_string(opened) + (log.texts.empty() ? std::string() : " " + log.texts[0]);
        });
        EXPECT_EQ(run.outcome, "0 予期しないファイル形式です。");
        EXPECT_GE(run.peakGrowthBytes, 0);
        // 100 << 20 is 100 MiB, well under what eight million of anything, or 100,000 nested
        // groups, would take if built.
        EXPECT_LT(run.peakGrowthBytes, 100 << 20);
    }
    // Groups nested a few levels deep are read.
    SyntheticFile layout;
    layout.version = 0x2000;
    // Thirty levels, a depth the reader must accept.
    layout.firstCard = [](Archive& ar) { WriteNestedGroups(ar, 30); };
    WriteFile(folder / "nested.kd5", Build(layout));
    MessageLog log;
    EXPECT_EQ(doc.OnOpenDocument(folder / "nested.kd5"), 1);
    EXPECT_EQ(log.texts, std::vector<std::string>{});
}

TEST_F(DocumentFileTest, MessagesByKindOfFailure)
{
    const auto folder = test_support::FreshFolder("document-messages");
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    SyntheticFile legacy;
    legacy.version = 0x500;
    legacy.legacyValues = 65;
    const Case cases[] = {
        {"wrong version", Build(0x600), "予期しないファイル形式です。"},
        {"truncated", std::vector<uint8_t>(100, 0), "予期しないファイル形式です。"},
        {"more than 64 legacy values", Build(legacy), "ドキュメントを開くことに失敗しました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(folder / "f.kd5", c.bytes);
        MessageLog log;
        EXPECT_EQ(doc.OnOpenDocument(folder / "f.kd5"), 0);
        EXPECT_EQ(log.texts, std::vector<std::string>{c.message});
    }
    // A file that cannot be opened is named with the system's reason, and
    // leaves the document alone.
    Populate(doc);
    // A link pointing to itself, so opening it fails with a link loop.
    std::filesystem::create_symlink(folder / "loop.kd5", folder / "loop.kd5");
    const std::pair<std::filesystem::path, const char*> unopened[] = {
        {folder / "missing.kd5", "ファイルまたはフォルダがありません。"},
        {folder / "loop.kd5", "シンボリックリンクが多すぎます（循環している可能性があります）。"},
        {folder / "f.kd5" / "x.kd5", "パスの途中にフォルダではないものがあります。"},
    };
    for (const auto& [file, cause] : unopened) {
        MessageLog log;
        EXPECT_EQ(doc.OnOpenDocument(file), 0);
        EXPECT_EQ(log.texts, std::vector<std::string>{file.string() + " を開くことに失敗しました。\n" + cause});
        // The four front parts from Populate remain, so a failed open changed nothing.
        EXPECT_EQ(doc.FrontCards()[0]->GetPartCount(), 4);
    }
}

TEST_F(DocumentFileTest, OpenSetsUpThePrinterExceptForDesigns)
{
    const auto folder = test_support::FreshFolder("document-open");
    Populate(doc);
    ASSERT_EQ(doc.DoSave(folder / "card.kd5"), 1);
    // The same bytes under a .DSF name. Opening them must not set up the printer.
    std::filesystem::copy_file(folder / "card.kd5", folder / "card.DSF");
    FakeView view;
    doc.SetEditView(&view);
    EXPECT_EQ(doc.OnOpenDocument(folder / "card.kd5"), 1);
    EXPECT_EQ(app.printerSetups, 1);
    EXPECT_EQ(doc.OnOpenDocument(folder / "card.DSF"), 1);
    EXPECT_EQ(app.printerSetups, 1);
    EXPECT_EQ(doc.GetPathName(), folder / "card.DSF");
    EXPECT_EQ(doc.FrontCards()[0]->GetPartCount(), 4);
    // Data merge is on: without a current person the view asks for persons.
    EXPECT_NE(std::find(view.calls.begin(), view.calls.end(), "RequestPersonsToPrint"), view.calls.end());
    view.calls.clear();
    // With a person present, the same open makes no such request.
    app.persons = 1;
    EXPECT_EQ(doc.OnOpenDocument(folder / "card.kd5"), 1);
    EXPECT_EQ(std::find(view.calls.begin(), view.calls.end(), "RequestPersonsToPrint"), view.calls.end());
}

// A part whose writing fails half-way, as a full disk or a failed
// compression would.
class FailingPart : public CVxRectParts {
    KADRI_DECLARE_CLASS(FailingPart)
public:
    void Serialize(Archive& ar) override
    {
        CVxRectParts::Serialize(ar);
        if (ar.IsStoring())
            ar.Fail(ArchiveException::generic);
    }
};
KADRI_IMPLEMENT_CLASS(FailingPart, CVxRectParts, 9, true)

TEST_F(DocumentFileTest, FailedSaveKeepsThePreviousFileAndReports)
{
    const auto folder = test_support::FreshFolder("document-save");
    const auto path = folder / "card.kd5";
    Populate(doc);
    // A first save that succeeds clears the modified flag, and its bytes are kept for comparison.
    ASSERT_EQ(doc.DoSave(path), 1);
    EXPECT_EQ(doc.IsModified(), 0);
    const std::vector<uint8_t> before = test_support::ReadFile(path);

    // The failing part goes on the second card, so the save fails partway through the cards.
    doc.FrontCards()[1]->AddPart(new FailingPart);
    doc.SetModifiedFlag(1);
    ExpectSaveFailsKeepingTheFile(doc, path, before, "ドキュメントの内容をファイルの形式に書き出せませんでした。");
}

// The PDF destination proposes the document's name beside it, or for a new
// document its title (or "無題") in the documents folder.
TEST_F(DocumentFileTest, PdfIsProposedBesideTheDocumentOrInTheDocumentsFolder)
{
    // As these cases show, only the title text before the first space is used. " 名刺" leaves
    // nothing, so the name falls back to 無題. Once the document is saved, its own name beside it
    // wins.
    EXPECT_EQ(ProposedPdfPath(doc), std::filesystem::path("/documents/無題.pdf"));
    doc.SetTitle(Sjis(" 名刺"));
    EXPECT_EQ(ProposedPdfPath(doc), std::filesystem::path("/documents/無題.pdf"));
    doc.SetTitle(Sjis("名刺 #2"));
    EXPECT_EQ(ProposedPdfPath(doc), std::filesystem::path("/documents/名刺.pdf"));
    const auto folder = test_support::FreshFolder("document-pdf-name");
    ASSERT_EQ(doc.DoSave(folder / "card.kd5"), 1);
    EXPECT_EQ(ProposedPdfPath(doc), folder / "card.pdf");
}

TEST_F(DocumentFileTest, SaveAsProposesANameAndCanBeCancelled)
{
    doc.SetTitle(Sjis("名刺 #2/表"));
    // The proposal is built from the title text before its first space and gets the .kd5
    // extension. With 0 passed, no name is proposed.
    EXPECT_EQ(doc.ProposeSaveName(1), std::filesystem::path("名刺.kd5"));
    EXPECT_EQ(doc.ProposeSaveName(0), std::filesystem::path());

    // The fake app has no chosen path, so the dialog counts as cancelled and the save returns 0,
    // after the name and folder were proposed.
    EXPECT_EQ(doc.DoSave({}, 1), 0);
    EXPECT_EQ(app.proposedName, std::filesystem::path("名刺.kd5"));
    EXPECT_EQ(app.initialFolder, std::filesystem::path("/documents"));
    EXPECT_EQ(app.buttonStates, (std::vector<int32_t>{576031, 576030}));

    const auto folder = test_support::FreshFolder("document-save-as");
    // With a default folder in the profile, the dialog starts there. The setting is removed right
    // after the save.
    Profile::User().WriteString("Config", "DefaultFolder", folder.string());
    app.chosenPath = folder / "chosen.kd5";
    EXPECT_EQ(doc.DoSave({}, 1), 1);
    Profile::User().Remove("Config", "DefaultFolder");
    EXPECT_EQ(app.initialFolder, folder);
    EXPECT_TRUE(std::filesystem::exists(folder / "chosen.kd5"));
    // The chosen file exists, and the document now takes its path.
    EXPECT_EQ(doc.GetPathName(), folder / "chosen.kd5");
}
