// Files whose names are not UTF-8: the CP932 names a folder from an older
// system keeps, and bytes that are no text at all. Every road opens, saves,
// locks and lists the file by the bytes of its name: a document saves over
// itself, its lock lies beside it under its own name, a picture is read,
// listed by the browser and found again from a card, a workbook is read and
// a favourites list in such a folder keeps its entries.
#include "app/files/RecentFileList.h"
#include "framework/parts/RectParts.h"
#include "library/Favorites.h"
#include "library/FolderCache.h"
#include "persons/PersonTransfer.h"
#include "platform/core/ByteStream.h"
#include "platform/core/PathText.h"
#include "platform/core/Profile.h"
#include "platform/core/StoredPath.h"
#include "platform/outside/ImageReader.h"
#include "tests/browsers/FakeVolumes.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
namespace fs = std::filesystem;

struct ByteName {
    const char* what;
    std::string stem;
};

// カドリ in CP932; 表 in CP932 (its second byte is "\"); bytes of no encoding.
const ByteName kNames[] = {
    {"CP932", "\x83\x4A\x83\x68\x83\x8A"},
    {"CP932 with a backslash byte", "\x95\x5C"},
    {"invalid bytes", "bad\xFF\xFE\x80"},
};

std::vector<std::string> Listing(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().native());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<uint8_t> PngBytes()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {data.begin(), data.end()};
}

class ByteNames : public ::testing::TestWithParam<ByteName> {
protected:
    fs::path folder = test_support::FreshFolder("byte-names") / GetParam().stem;
    void SetUp() override { fs::create_directories(folder); }
};

TEST_P(ByteNames, ADocumentSavesOverItselfAndLocksBesideItself)
{
    const std::string name = GetParam().stem + ".kd5";
    const fs::path path = folder / name;
    {
        CKadri7Doc plain;
        plain.Paper() = doc_test::TwoBlocksOf2x5();
        plain.ResetCards(0);
        ASSERT_EQ(plain.DoSave(path), 1);
    }
    const std::vector<uint8_t> original = test_support::ReadFile(path);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    {
        doc_test::FakeApp app;
        doc_test::MessageLog log(message_box::idOk);
        CKadri7Doc doc;
        doc.SetAppServices(&app);
        doc.SetLocksFile(1);
        ASSERT_EQ(doc.OnOpenDocument(path), 1);
        EXPECT_EQ(Listing(folder), (std::vector<std::string>{"." + name + ".lock", name}));
        doc.FrontCards()[0]->AddPart(new CVxRectParts(DRect{0, 0, 30, 30}));
        doc.SetModifiedFlag(1);
        ASSERT_EQ(doc.DoSave(path), 1);
        EXPECT_TRUE(log.texts.empty()) << log.texts.front();
        EXPECT_EQ(Listing(folder), (std::vector<std::string>{"." + name + ".lock", name}))
            << "the save replaced the file it opened";
    }
    EXPECT_EQ(Listing(folder), std::vector<std::string>{name}) << "the lock went with the document";
    EXPECT_NE(test_support::ReadFile(path), original);
    CKadri7Doc reopened;
    ASSERT_EQ(reopened.OnOpenDocument(path), 1);
    EXPECT_EQ(reopened.FrontCards()[0]->GetPartCount(), 1);
}

TEST_P(ByteNames, APictureIsReadListedAndFoundAgainFromACard)
{
    const std::string name = GetParam().stem + ".png";
    const fs::path picture = folder / name;
    ASSERT_TRUE(WriteFileAtomically(picture, PngBytes()));
    EXPECT_EQ(Listing(folder), std::vector<std::string>{name});

    EXPECT_EQ(image_reader::DecodeFile(picture, image_reader::Format::byContent).result, image_reader::Result::ok);

    FakeVolumes volumes;
    volumes.volumes = {FakeVolumes::Fixed("/")};
    FolderScanner scanner(volumes, folder.parent_path() / "cache", true);
    AlbumObjList entries;
    std::vector<FolderListRow> rows;
    scanner.ScanFolder(folder, entries, rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, path_text::ToCp932(name));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0]->HasPicture());
    // A card stores the picture's path as CP932 text and finds the file by it.
    EXPECT_EQ(ResolveStoredPath(entries[0]->Path()), std::optional<fs::path>(picture));
    EXPECT_EQ(path_text::FromCp932(path_text::ToCp932(picture)), picture);

    // Favourites kept in a folder of such a name keep the entry.
    FavoriteList favourites(FavoriteListKind::illustrations);
    ASSERT_EQ(favourites.Add(*entries[0]), FavoriteList::AddResult::added);
    ASSERT_TRUE(favourites.Save(folder));
    const std::vector<uint8_t> saved = test_support::ReadFile(favourites.FileIn(folder));
    FavoriteList again(FavoriteListKind::illustrations);
    EXPECT_FALSE(again.Load(folder).damaged);
    ASSERT_EQ(again.Count(), 1);
    EXPECT_EQ(ResolveStoredPath(again.Entries()[0]->Path()), std::optional<fs::path>(picture));
    ASSERT_TRUE(again.Save(folder));
    EXPECT_EQ(test_support::ReadFile(favourites.FileIn(folder)), saved);
}

TEST_P(ByteNames, AWorkbookIsRead)
{
    const fs::path workbook = folder / (GetParam().stem + ".xls");
    ASSERT_TRUE(WriteFileAtomically(workbook, test_support::ReadFile(fs::path(KADRI_FIXTURES_DIR) / "persons" / "address-book.xls")));
    std::string csv;
    ASSERT_EQ(ConvertXlsToCsv(workbook, csv), XlsReadOutcome::read);
    EXPECT_FALSE(csv.empty());
}

TEST_P(ByteNames, TheRecentListKeepsANameItsProfileCanHold)
{
    Profile profile(folder / "user.ini", false);
    RecentFileList recent(profile);
    const fs::path document = folder / (GetParam().stem + ".kd5");
    ASSERT_TRUE(WriteFileAtomically(document, {1}));
    recent.Add(document);
    const std::string stored = path_text::ToCp932(document);
    if (cp932::FromQString(cp932::ToQString(stored)) == stored) {
        Profile next(folder / "user.ini", false);
        EXPECT_EQ(RecentFileList(next).Entries(), std::vector<fs::path>{document});
    } else {
        EXPECT_TRUE(recent.Entries().empty()) << "no entry names another file";
    }
}

INSTANTIATE_TEST_SUITE_P(Names, ByteNames, ::testing::ValuesIn(kNames),
                         [](const ::testing::TestParamInfo<ByteName>& info) {
                             std::string label = info.param.what;
                             std::replace_if(label.begin(), label.end(), [](char c) { return !std::isalnum(uint8_t(c)); }, '_');
                             return label;
                         });

// A workbook that is no regular file is refused at once: a FIFO would keep
// the helper waiting for a writer until the time limit.
TEST(ByteNamesWorkbook, AFifoIsRefusedAtOnce)
{
    const fs::path fifo = test_support::FreshFolder("byte-names-fifo") / "\x83\x4A.xls";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string csv;
    XlsReadOptions options;
    options.cancelled = [] { return false; };
    EXPECT_EQ(ConvertXlsToCsv(fifo, csv, options), XlsReadOutcome::unreadable);
    EXPECT_EQ(ConvertXlsToCsv(fifo.parent_path(), csv, options), XlsReadOutcome::unreadable) << "a folder";
}

} // namespace
