// Reads of user files are bounded by the largest file of their kind the
// program writes: a file one byte under the bound is read (and here refused
// for what it holds, being zeros), one a byte over is refused before
// anything is allocated for it (the read runs with less memory to spare
// than the file's size), with a message that names the file. The files are
// sparse, so they take no room on the disc; each read runs in a child
// process.
#include "app/document/DocumentFileSize.h"
#include "app/document/Kadri7Doc.h"
#include "library/Favorites.h"
#include "paper/CacheFile.h"
#include "paper/FormFileSup.h"
#include "persons/ImportSource.h"
#include "persons/ProfileStore.h"
#include "persons/TextLineFile.h"
#include "platform/core/AddressSpaceLimit.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/core/FileSizeBounds.h"
#include "platform/core/PathText.h"
#include "platform/core/Profile.h"
#include "platform/core/WholeFile.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sys/resource.h>
#include <functional>
#include <string>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// A file of size bytes, start and then zeros, that takes no room on the
// disc but for its start.
void MakeSparseFile(const fs::path& file, uint64_t size, const std::vector<uint8_t>& start = {})
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, start.data(), start.size()), ssize_t(start.size()));
    ASSERT_EQ(::ftruncate(fd, off_t(size)), 0);
    ::close(fd);
}

struct Kind {
    const char* name;
    const char* file; // in a fresh folder; the last two are CP932 bytes
    uint64_t bound;
    // Reads the file as the program does; answers how that went, with the
    // texts of the messages shown.
    std::function<std::string(const fs::path& file)> read;
    std::string under; // what read answers one byte under the bound
    std::string over;  // and one byte over ("%1" for the file's CP932 name)
};

std::string Yes(bool value) { return value ? "yes" : "no"; }

const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        {"document", "\x96\xbc\x8e\x68.kd5", kMaxDocumentFileBytes,
         [](const fs::path& file) {
             CKadri7Doc doc;
             return "opened " + std::to_string(doc.OnOpenDocument(file));
         },
         "opened 0\n予期しないファイル形式です。",
         "opened 0\n%1 は、カドリが扱える大きさを超えているため、開けません。"},
        {"card data", "KADRI.PFD", file_bound::kCardData,
         [](const fs::path& file) {
             CProfileStore store;
             return "result " + std::to_string(int(store.Load(file)));
         },
         "result " + std::to_string(int(CProfileStore::LoadResult::foreign)),
         "result " + std::to_string(int(CProfileStore::LoadResult::cannotOpen))},
        {"settings", "KADRI.INI", file_bound::kSettings,
         [](const fs::path& file) {
             const Profile settings(file, true);
             return "value " + settings.GetString("Config", "DefaultFolder", "none");
         },
         "value none", "value none"},
        {"favourites", "FavorIllust.al1", file_bound::kFavourites,
         [](const fs::path& file) {
             FavoriteList list(FavoriteListKind::illustrations);
             return "damaged " + Yes(list.Load(file.parent_path()).damaged) + ", entries " +
                    std::to_string(list.Count());
         },
         "damaged no, entries 0", "damaged yes, entries 0"},
        {"paper cache", "USER.LLB", file_bound::kPaperCache,
         [](const fs::path& file) {
             const bool loaded = paper_cache::Load(fs::path(file).replace_extension(".LLI"), "LLB",
                                                   CFormFileSup::Header(), [](Archive&, uint32_t) {});
             return "loaded " + std::to_string(loaded);
         },
         "loaded 0", "loaded 0"},
        {"paper text", "USER.LLI", file_bound::kTextLines,
         [](const fs::path& file) {
             std::vector<std::string> lines;
             return "read " + Yes(ReadTextLines(file, lines)) + ", lines " + std::to_string(lines.size());
         },
         "read yes, lines 0", "read no, lines 0"},
        {"person import", "\x96\xbc\x8e\x68.csv", kMaxImportFileBytes,
         [](const fs::path& file) {
             CImportSource source;
             return "opened " + Yes(source.Open(file));
         },
         "opened yes", "opened no"},
    };
    return kinds;
}

// For work in a child: from now on the address space may grow by at most
// bytes, so that reading a file larger than that whole fails. A sanitized
// build cannot limit it (AddressSpaceLimit.h): there the child reads with no
// limit, which gives the same outcomes without showing that a refused file
// was not read.
bool LimitGrowth(uint64_t bytes)
{
    if (!kAddressSpaceCanBeLimited)
        return true;
    uint64_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    struct rlimit limit {};
    limit.rlim_cur = limit.rlim_max = pages * uint64_t(::sysconf(_SC_PAGESIZE)) + bytes;
    return pages > 0 && ::setrlimit(RLIMIT_AS, &limit) == 0;
}

// Runs read in a child, answering every message with OK and adding its
// text; with a growth limit (when not 0), allocating more fails.
test_support::ChildRun ReadInChild(const Kind& kind, const fs::path& file, uint64_t growthLimit = 0)
{
    return test_support::RunInChild([&] {
        if (growthLimit != 0 && !LimitGrowth(growthLimit))
            return std::string("no limit");
        std::string notes;
        std::string outcome;
        {
            message_box::ScopedAnswerer answerer([&notes](const message_box::Request& request) {
                notes += "\n" + cp932::ToUtf8(request.text);
                return int32_t(message_box::idOk);
            });
            outcome = kind.read(file);
        }
        return outcome + notes;
    });
}

// ReadWholeFile in a child, with a growth limit when not 0: the size read,
// or why nothing was.
std::string ReadWholeInChild(const fs::path& file, uint64_t bound, uint64_t growthLimit)
{
    return test_support::RunInChild([&] {
        if (growthLimit != 0 && !LimitGrowth(growthLimit))
            return std::string("no limit");
        try {
            return "read " + std::to_string(ReadWholeFile(file, bound).size());
        } catch (const FileTooLargeError& e) {
            return std::string(e.what());
        }
    }).outcome;
}

std::string WithName(std::string text, const fs::path& file)
{
    const std::size_t at = text.find("%1");
    if (at != std::string::npos)
        text.replace(at, 2, cp932::ToUtf8(path_text::ToCp932(file)));
    return text;
}

TEST(ReadBounds, AFileOverItsKindsBoundIsRefusedUnreadAndOneUnderIsRead)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const fs::path folder = test_support::FreshFolder("read-bounds");
        const fs::path file = folder / kind.file;

        // Over the bound, with less memory to spare than the file's size.
        MakeSparseFile(file, kind.bound + 1);
        EXPECT_EQ(ReadInChild(kind, file, kind.bound / 2).outcome, WithName(kind.over, file)) << "one byte over";
        EXPECT_EQ(ReadWholeInChild(file, kind.bound, kind.bound / 2), "too large: " + file.string());

        MakeSparseFile(file, kind.bound - 1);
        EXPECT_EQ(ReadInChild(kind, file).outcome, WithName(kind.under, file)) << "one byte under";
        EXPECT_EQ(ReadWholeInChild(file, kind.bound, 0), "read " + std::to_string(kind.bound - 1));
    }
}

TEST(ReadBounds, TheReadOfAWholeFileTakesUpToItsBoundAndNamesALargerFile)
{
    const fs::path folder = test_support::FreshFolder("read-bounds-whole");
    struct Case {
        const char* file;
        uint64_t size;
        uint64_t bound;
        std::string outcome; // "%1" for the file's path
    };
    const Case cases[] = {
        {"empty.kd5", 0, 0, "read 0"},
        {"one.kd5", 1, 0, "too large: %1"},
        {"under.kd5", 999, 1000, "read 999"},
        {"at.kd5", 1000, 1000, "read 1000"},
        {"over.kd5", 1001, 1000, "too large: %1"},
        {"\x83\x4A\x81\x5B\x83\x68.kd5", 1001, 1000, "too large: %1"},
        {"vast.kd5", uint64_t(2) << 30, kMaxDocumentFileBytes, "too large: %1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = folder / c.file;
        MakeSparseFile(file, c.size);
        const std::string outcome = ReadWholeInChild(file, c.bound, uint64_t(16) << 20);
        std::string expected = c.outcome;
        if (const std::size_t at = expected.find("%1"); at != std::string::npos)
            expected.replace(at, 2, file.string());
        EXPECT_EQ(outcome, expected);
    }
}

// A document's header is judged before the rest of the file is read: a
// file just under the bound whose header is no document's is refused as an
// unexpected format under a memory limit far below its size. A file whose
// header is a document's is read whole, which that limit does not allow.
TEST(ReadBounds, AFileWhoseHeaderIsNoDocumentsIsRefusedWithoutBeingReadWhole)
{
    const fs::path folder = test_support::FreshFolder("read-bounds-header");
    // The banner, zero-filled, and the version.
    const auto header = [](const std::string& banner, int32_t version) {
        std::vector<uint8_t> bytes(CKadri7Doc::kHeaderSize, 0);
        std::copy(banner.begin(), banner.end(), bytes.begin());
        for (std::size_t i = 0; i < 4; ++i)
            bytes[CKadri7Doc::kBannerSize + i] = uint8_t(uint32_t(version) >> (8 * i));
        return bytes;
    };
    const std::string banner = CKadri7Doc::Banner();
    struct Case {
        const char* what;
        const char* file;
        std::vector<uint8_t> start; // zeros follow
        std::string outcome;
    };
    const std::string invalid = "opened 0\n予期しないファイル形式です。";
    const Case cases[] = {
        {"zeros", "\x96\xbc\x8e\x68.kd5", {}, invalid},
        {"another banner", "card.kd5", header("Kadri for Linux", 0x7500), invalid},
        {"a version that is not read", "card.kd5", header(banner, 0x600), invalid},
        {"a design file takes any banner, not any version", "card.DSF", {}, invalid},
        {"a document's header", "\x96\xbc\x8e\x68.kd5", header(banner, 0x7500),
         "opened 0\nドキュメントを開くことに失敗しました。"},
        {"a design file's header", "card.DSF", header("", 0x1000), "opened 0\nドキュメントを開くことに失敗しました。"},
    };
    const Kind& document = Kinds().front();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A document's header fails to read whole only under the limit,
        // which a sanitized build cannot set.
        if (c.outcome != invalid && !kAddressSpaceCanBeLimited)
            continue;
        const fs::path file = folder / c.file;
        MakeSparseFile(file, kMaxDocumentFileBytes - 1, c.start);
        EXPECT_EQ(ReadInChild(document, file, uint64_t(64) << 20).outcome, c.outcome);
    }
}

} // namespace
