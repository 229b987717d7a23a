// What a save writes, the document reader takes back: a document whose
// decorated text once stored what its reader refuses saves and reopens
// whole; a save whose file does not read back keeps the old file and says
// so; and every kind of object, with the odd but readable values the fuzz
// corpora hold, saves and reads back to the same bytes.
#include "DocumentTestSupport.h"

#include "arttext/ArtTextParts.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/RectParts.h"
#include "platform/core/ByteStream.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace doc_test;

namespace {

// Lives in the fixtures folder the build names; the first test reads and changes only a copy of
// it.
const std::filesystem::path kFixture =
    std::filesystem::path(KADRI_FIXTURES_DIR) / "documents" / "decorated-text-turned-far.kd5";
// "名刺.kd5" in CP932 bytes.
const std::filesystem::path kCp932Name = std::string("\x96\xbc\x8e\x68.kd5");

// Returns the first part in the card's list order whose dynamic type is T or derives from T, or
// null when the card holds none; each caller asserts on null before using it.
template <class T>
T* FirstOf(CVxPartsPage& card)
{
    for (CVxParts* part : card.GetPartList())
        if (auto* found = dynamic_cast<T*>(part))
            return found;
    return nullptr;
}

// Every part of the front cards drawn, as the program shows a card.
void ShowCards(CKadri7Doc& doc)
{
    // The result of InkOf is not kept; what matters is that every part of every front card goes
    // through drawing, as on screen.
    for (const auto& card : doc.FrontCards())
        for (CVxParts* part : card->GetPartList())
            InkOf(*part);
}

TEST(SaveReadBack, TheDecoratedTextTurnedFarReopensWithEverythingAfterAnEditAndSave)
{
    const auto folder = test_support::FreshFolder("save-read-back-finding");
    const auto path = folder / kCp932Name;
    // Working on a copy in a fresh folder leaves the fixture unchanged for the next run.
    std::filesystem::copy_file(kFixture, path);

    TwoBlockDocument opened;
    ASSERT_EQ(opened.doc.OnOpenDocument(path), 1);
    // Drawn before the edit, as the program shows an opened document, so the save follows a
    // display like the program's.
    ShowCards(opened.doc);
    CVxPartsPage& card = *opened.doc.FrontCards()[0];
    // The count before the edit; the reopened card must hold exactly one more, the rectangle added
    // below.
    const int32_t parts = card.GetPartCount();
    ASSERT_GE(parts, 1);
    auto* text = FirstOf<CVxArtTextParts>(card);
    ASSERT_NE(text, nullptr);
    // Kept to check that the decorated text comes back with the same words after the save.
    const std::string words = text->GetText();
    card.AddPart(new CVxRectParts(DRect{-100, -50, 100, 50}));
    opened.doc.SetModifiedFlag(1);
    MessageLog log;
    // A save that succeeds clears the modified flag and shows no message, which the next two
    // checks hold.
    ASSERT_EQ(opened.doc.DoSave(path), 1);
    EXPECT_EQ(opened.doc.IsModified(), 0);
    EXPECT_TRUE(log.texts.empty());

    TwoBlockDocument reopened;
    ASSERT_EQ(reopened.doc.OnOpenDocument(path), 1);
    CVxPartsPage& again = *reopened.doc.FrontCards()[0];
    ASSERT_EQ(again.GetPartCount(), parts + 1);
    auto* readText = FirstOf<CVxArtTextParts>(again);
    ASSERT_NE(readText, nullptr);
    EXPECT_EQ(readText->GetText(), words);
    const std::vector<CVxParts*> list = again.GetPartList();
    // Compared by exact runtime class, so only plain rectangles are counted and exactly one must
    // be there.
    EXPECT_EQ(std::count_if(list.begin(), list.end(),
                            [](CVxParts* p) { return p->GetRuntimeClass() == RuntimeClassOf<CVxRectParts>(); }),
              1)
        << "the rectangle drawn before the save";
    // Saving the reopened document and the edited one under the same path must give the same
    // bytes, so the round trip lost or changed nothing.
    EXPECT_EQ(SaveBytes(reopened.doc, path.string()), SaveBytes(opened.doc, path.string()));
}

// A part that stores what its own reader refuses.
class UnreadablePart : public CVxRectParts {
    KADRI_DECLARE_CLASS(UnreadablePart)
public:
    // Storing writes a plain rectangle, but loading fails once the rectangle is read, so a file
    // holding this part is written without trouble and then refused when read back.
    void Serialize(Archive& ar) override
    {
        CVxRectParts::Serialize(ar);
        if (!ar.IsStoring())
            ar.Fail(ArchiveException::badIndex);
    }
};
// Registered under CVxRectParts, so reading back a saved document can create it and reach its
// Serialize, where the load fails.
KADRI_IMPLEMENT_CLASS(UnreadablePart, CVxRectParts, 9, true)

TEST(SaveReadBack, ASaveWhoseFileDoesNotReadBackKeepsTheOldFileAndSaysSo)
{
    const auto folder = test_support::FreshFolder("save-read-back-refused");
    const auto path = folder / kCp932Name;
    TwoBlockDocument document;
    CKadri7Doc& doc = document.doc;
    document.Front().AddPart(new CVxRectParts(DRect{-20, -20, 20, 20}));
    // The first save holds only a rectangle and must succeed; its bytes are what the failing save
    // has to leave in place.
    ASSERT_EQ(doc.DoSave(path), 1);
    const std::vector<uint8_t> before = test_support::ReadFile(path);

    // With this part the next save writes a file that the document reader refuses.
    document.Front().AddPart(new UnreadablePart);
    doc.SetModifiedFlag(1);
    ExpectSaveFailsKeepingTheFile(doc, path, before, "書き込んだファイルをドキュメントとして読み込めませんでした。");

    // Without the part the same document saves again.
    document.Front().RemovePart(FirstOf<UnreadablePart>(document.Front()), 1);
    // Once the part is removed, the save succeeds and clears the modified flag, so the failure
    // came from the part alone and left the document usable.
    EXPECT_EQ(doc.DoSave(path), 1);
    EXPECT_EQ(doc.IsModified(), 0);
}

// A picture background that names a file nowhere to be found and holds no
// picture: opening the file looks for it and tells, the save's read-back
// asks nothing.
TEST(SaveReadBack, TheReadBackAsksNothingAboutAMissingPicture)
{
    const auto folder = test_support::FreshFolder("save-read-back-picture");
    TwoBlockDocument document;
    auto* background = new CVxBackGround;
    FILL_PARAM fill;
    fill.mode = fillPicture;
    background->SetFill(fill);
    background->SetRect(DRect{-450, -275, 450, 275});
    // A path that does not exist, with no picture held, so any lookup finds nothing.
    background->SetPath(std::string("BKG\\gone\\nowhere.bmp"));
    document.Front().SetBackGround(background);
    // Every message is answered No and its text logged; the save must log none.
    MessageLog log(message_box::idNo);
    // The save reads its file back; that read must not ask about the missing picture.
    EXPECT_EQ(document.doc.DoSave(folder / kCp932Name), 1);
    EXPECT_EQ(log.texts, std::vector<std::string>{});
    TwoBlockDocument reopened;
    EXPECT_EQ(reopened.doc.OnOpenDocument(folder / kCp932Name), 1);
    EXPECT_FALSE(log.texts.empty()) << "opening looks for the picture and tells";
}

// --- Every kind of object, from the fuzz corpora --------------------------------

const std::filesystem::path kCorpora = std::filesystem::path(KADRI_FIXTURES_DIR).parent_path() / "fuzz" / "corpus";

// Reads one stored object of the named class as its fuzz target does, after
// the header bytes that chose the document version and object schema.
std::unique_ptr<CVxParts> LoadAs(const char* className, const std::vector<uint8_t>& data, std::size_t header,
                                 uint32_t schema, int32_t version)
{
    // An unknown class name fails the test and yields null, as does input shorter than its header
    // bytes.
    const RuntimeClass* cls = class_registry::Find(className);
    EXPECT_NE(cls, nullptr) << className;
    if (!cls || data.size() < header)
        return nullptr;
    // Owned from creation, so a read that throws frees it.
    std::unique_ptr<CVxParts> owned(dynamic_cast<CVxParts*>(cls->create()));
    try {
        // The stream starts after the header bytes, which chose version and schema and are not
        // part of the object.
        MemoryStream stream(data.data() + header, data.size() - header);
        Archive ar(stream, Archive::Mode::load, "corpus.kd5");
        // Set before Serialize, so the object is read under the document version and schema the
        // header picked.
        ar.SetFileVersion(version);
        ar.SetObjectSchema(schema);
        owned->Serialize(ar);
    } catch (const ArchiveException&) {
        // An input the reader refuses gives null; callers skip it and count only what reads.
        return nullptr;
    }
    return owned;
}

constexpr int32_t kNow = Archive::kCurrentFileVersion;

template <std::size_t N>
int32_t Pick(const int32_t (&versions)[N], uint8_t byte)
{
    // Wraps the byte into the table, so any byte picks a version; byte 7 with five versions picks
    // versions[2].
    return versions[byte % N];
}

// One fuzz corpus folder and how each of its inputs is read into an object.
struct Kind {
    const char* corpus;
    // The object an input holds; null when it does not read.
    std::function<std::unique_ptr<CVxParts>(const std::vector<uint8_t>&)> read;
};

const Kind kKinds[] = {
    {"art_text_parts",
     [](const std::vector<uint8_t>& d) {
         static constexpr int32_t v[] = {0x300, 0x400, 0x500, 0x7000, 0x7500};
         // d[0] picks the version and d[1] % 10 the schema: d = {6, 13, ...} reads with version
         // 0x400 and schema 3.
         return d.size() < 2 ? nullptr : LoadAs("CVxArtTextParts", d, 2, d[1] % 10, Pick(v, d[0]));
     }},
    {"barcode_record",
     [](const std::vector<uint8_t>& d) {
         // An odd first byte reads as the older version, an even one as the current; the schema is
         // fixed at 9.
         return d.empty() ? nullptr : LoadAs("CVxBarcodeParts", d, 1, 9, (d[0] & 1) ? 0x400 : kNow);
     }},
    {"calendar_record", [](const std::vector<uint8_t>& d) { return LoadAs("CVxCalendarParts", d, 0, 9, kNow); }},
    {"customer_barcode_record",
     [](const std::vector<uint8_t>& d) { return LoadAs("CVxCustomerBarParts", d, 0, 9, kNow); }},
    {"image_parts_record",
     [](const std::vector<uint8_t>& d) {
         return d.empty() ? nullptr : LoadAs("CVxImageParts", d, 1, d[0] % 10, kNow);
     }},
    {"numbering_record",
     [](const std::vector<uint8_t>& d) {
         return d.size() < 2 ? nullptr
                             : LoadAs("CVxNumberingParts", d, 2, (d[0] & 1) ? 9 : 0, (d[1] & 1) ? kNow : 0x400);
     }},
    {"seal_record",
     [](const std::vector<uint8_t>& d) {
         return d.empty() ? nullptr : LoadAs("CVxStampParts", d, 1, d[0] % 10, kNow);
     }},
    {"shape_records",
     [](const std::vector<uint8_t>& d) -> std::unique_ptr<CVxParts> {
         static constexpr int32_t v[] = {0x300, 0x400, 0x500, 0x1000, 0x2000, 0x6000, 0x7000, 0x7500};
         if (d.size() < 3)
             return nullptr;
         static constexpr const char* kinds[] = {"CVxLineParts", "CVxFigParts", "CVxBezierParts", "CVxPolyParts",
                                                 "CVxBackGround"};
         // d[0] % 5 picks the class, so 7 reads a CVxBezierParts; d[1] picks the version and d[2]
         // % 10 the schema.
         return LoadAs(kinds[d[0] % 5u], d, 3, d[2] % 10, Pick(v, d[1]));
     }},
    {"text_record",
     [](const std::vector<uint8_t>& d) {
         static constexpr int32_t v[] = {0x300, 0x400, 0x500, 0x1000, 0x7000, 0x7500};
         return d.size() < 2 ? nullptr : LoadAs("CVxTextParts", d, 2, d[1] % 10, Pick(v, d[0]));
     }},
    {"frame_record",
     [](const std::vector<uint8_t>& d) -> std::unique_ptr<CVxParts> {
         static constexpr int32_t v[] = {0x300, 0x400, 0x1000, 0x3000, 0x5000, 0x7000, 0x7500};
         if (d.empty())
             return nullptr;
         // Frames are read through ReadOwnedObject rather than LoadAs, with no schema set and only
         // the version byte as header.
         try {
             MemoryStream stream(d.data() + 1, d.size() - 1);
             Archive ar(stream, Archive::Mode::load, "corpus.kd5");
             ar.SetFileVersion(Pick(v, d[0]));
             return std::unique_ptr<CVxParts>(
                 static_cast<CVxParts*>(ar.ReadOwnedObject(class_registry::Find("CVxFrameParts"))));
         } catch (const ArchiveException&) {
             return nullptr;
         }
     }},
};

// A document of one free label whose front card holds what one input reads.
struct OneCard {
    // The app services and the paper are set before ResetCards, whose front card Card() then
    // reaches.
    OneCard()
    {
        doc.SetAppServices(&app);
        doc.Paper() = FreePaper({DRect{0, 0, 910, 550}});
        doc.ResetCards(0);
    }
    CVxPartsPage& Card() { return *doc.FrontCards()[0]; }
    void Put(std::unique_ptr<CVxParts> part)
    {
        // A background does not go in the part list: released into the card's background slot,
        // while any other part is released into the list, the card holding the pointer either way.
        if (auto* background = dynamic_cast<CVxBackGround*>(part.get())) {
            part.release();
            Card().SetBackGround(background);
        } else {
            Card().AddPart(part.release());
        }
    }

    // Declared before doc, so it is built first and destroyed after doc, whose services point at
    // it.
    FakeApp app;
    CKadri7Doc doc;
};

std::vector<std::filesystem::path> Inputs(const std::string& corpus)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpora / corpus))
        files.push_back(entry.path());
    // Sorted so the inputs run in the same order each time; directory order is not fixed.
    std::sort(files.begin(), files.end());
    return files;
}

// Shown (as the program draws every card before a save), saved, and read
// back by the document reader to the same bytes.
void ExpectReadsBack(OneCard& written, const std::string& what)
{
    // Drawn first, as the program draws cards before a save; the background is not in the part
    // list, so it is drawn apart.
    ShowCards(written.doc);
    if (CVxBackGround* background = written.Card().GetBackGround())
        InkOf(*background);
    const std::vector<uint8_t> bytes = SaveBytes(written.doc);
    OneCard read;
    try {
        LoadBytes(read.doc, bytes);
    } catch (const ArchiveException& e) {
        // A refused load is reported with its cause and skips the byte comparison.
        ADD_FAILURE() << what << ": the saved document is refused (cause " << e.GetCause() << ")";
        return;
    }
    // Saving what was read must give the very bytes that were read, so nothing was lost or
    // changed.
    EXPECT_EQ(SaveBytes(read.doc), bytes) << what;
}

TEST(SaveReadBack, EveryKindOfObjectFromTheFuzzCorporaSavesAndReadsBack)
{
    // Held for the whole test, so messages raised by odd inputs go to the log.
    MessageLog quiet;
    for (const Kind& kind : kKinds) {
        int32_t kept = 0;
        for (const std::filesystem::path& input : Inputs(kind.corpus)) {
            std::unique_ptr<CVxParts> part = kind.read(test_support::ReadFile(input));
            // Inputs that do not read, or read as an empty object, are left out and not counted.
            if (!part || part->IsEmpty())
                continue;
            OneCard written;
            written.Put(std::move(part));
            ExpectReadsBack(written, std::string(kind.corpus) + "/" + input.filename().string());
            ++kept;
        }
        // Each corpus must give at least one input that reads, or the test would pass on nothing.
        EXPECT_GT(kept, 0) << kind.corpus << ": no input reads";
    }
}

// Whole pages, of any kinds and groups of them, as the page reader takes them.
TEST(SaveReadBack, EveryPageFromTheFuzzCorpusSavesAndReadsBack)
{
    static constexpr int32_t v[] = {0x300, 0x400, 0x500, 0x1000, 0x2000, 0x3000, 0x5000, 0x6000, 0x7000, 0x7500};
    MessageLog quiet;
    int32_t kept = 0;
    for (const std::filesystem::path& input : Inputs("parts_page")) {
        const std::vector<uint8_t> data = test_support::ReadFile(input);
        if (data.size() < 2)
            continue;
        OneCard written;
        try {
            MemoryStream stream(data.data() + 2, data.size() - 2);
            Archive ar(stream, Archive::Mode::load, "corpus.kd5");
            // Ten versions, so data[0] % 10 picks one; data[1] is skipped with the header and not
            // used.
            ar.SetFileVersion(Pick(v, data[0]));
            // Ties the archive to written.doc before the card reads from it.
            SetPartsDocument(ar, &written.doc);
            written.Card().Serialize(ar);
        } catch (const ArchiveException&) {
            continue;
        }
        ExpectReadsBack(written, "parts_page/" + input.filename().string());
        ++kept;
    }
    // At least one page must read, or the test would pass on nothing.
    EXPECT_GT(kept, 0);
}

} // namespace
