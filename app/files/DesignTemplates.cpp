/*
 * Builds the design chooser's model. From a category, orientation and genre index it works out
 * which folders to scan, and it finds the template root in the program's data folder or on a disc,
 * asking for the disc while none has one. Each .DSF file's header and preview are read into an
 * album entry, and the entries are sorted by path without case. BuildFolder takes the root that
 * FindTemplateRoot returns, ListTemplates takes BuildFolder's result and calls ReadTemplate for
 * each file, and GridOf's grid feeds LargestPosition and FirstVisibleFor for scrolling.
 */
#include "app/files/DesignTemplates.h"

#include "app/files/DocumentPreview.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/StoredPath.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"
#include "platform/core/PathText.h"

#include <algorithm>

namespace design_templates {
namespace {
constexpr uint32_t kDesignWord = 42209;       // "デザイン"
constexpr uint32_t kInsertDiscPrompt = 42154; // the disc prompt

// Every row ends with 全て, whose null folder makes BuildFolder list every genre folder of that row.
const Genre kPersonalLandscape[] = {{"デザイナーズ", "1_デザイナーズ"}, {"バラエティ", "2_バラエティ"},
                                    {"フォトデザイン", "3_フォトデザイン"}, {"カード", "4_カード"}, {"全て", nullptr}};
const Genre kPersonalPortrait[] = {{"バラエティ", "1_バラエティ"}, {"フォトデザイン", "2_フォトデザイン"}, {"全て", nullptr}};
const Genre kCompanyLandscape[] = {{"デザイナーズ", "1_デザイナーズ"}, {"シンプル", "2_シンプル"},
                                   {"バラエティ", "3_バラエティ"}, {"カード", "4_カード"}, {"全て", nullptr}};
const Genre kCompanyPortrait[] = {{"シンプル", "1_シンプル"}, {"バラエティ", "2_バラエティ"}, {"全て", nullptr}};

// The literal is read as char8_t, so the path is built from UTF-8 rather than the narrow code
// page.
std::filesystem::path Utf8(const char* text) { return std::filesystem::path(std::u8string(
    reinterpret_cast<const char8_t*>(text))); }

// Any value other than portrait gives the landscape folder.
const char* OrientationName(int32_t orientation) { return orientation == portrait ? "縦長" : "横長"; }

// Sorting key: the path compared without case, as CP932 bytes.
bool PathLess(const std::string& a, const std::string& b)
{
    // Only ASCII A-Z are folded: "abc" sorts before "ABD" because c < d after folding, and when
    // one path is a prefix of the other, the shorter sorts first.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y + 32);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}
} // namespace

std::vector<Genre> GenresOf(int32_t category, int32_t orientation)
{
    const auto row = [](const auto& table) { return std::vector<Genre>(std::begin(table), std::end(table)); };
    // Any category other than company, user included, gets the personal tables.
    if (category == company)
        return orientation == portrait ? row(kCompanyPortrait) : row(kCompanyLandscape);
    return orientation == portrait ? row(kPersonalPortrait) : row(kPersonalLandscape);
}

TemplateFolder BuildFolder(const std::filesystem::path& templateRoot, const std::filesystem::path& userData,
                           int32_t category, int32_t orientation, int32_t genre)
{
    TemplateFolder result;
    // The user category ignores the genre and the template root.
    if (category == user) {
        result.folders.push_back(userData / "TempUser" / Utf8(OrientationName(orientation)));
        return result;
    }
    const std::filesystem::path base = templateRoot / Utf8("名刺") / Utf8(category == company ? "会社" : "個人") /
                                       Utf8(OrientationName(orientation));
    const std::vector<Genre> genres = GenresOf(category, orientation);
    // A negative or out-of-range genre falls back to the first row: genre 9 for company portrait,
    // which has 3 rows, uses シンプル.
    const std::size_t index = genre >= 0 && std::size_t(genre) < genres.size() ? std::size_t(genre) : 0;
    if (!genres[index].folder) {
        result.all = true;
        for (const Genre& g : genres)
            if (g.folder)
                result.folders.push_back(base / Utf8(g.folder));
    } else {
        result.folders.push_back(base / Utf8(genres[index].folder));
    }
    return result;
}

std::filesystem::path FindTemplateRoot(const MountSource& mounts)
{
    const std::filesystem::path programRoot = ProgramFolders::ProgramDataFolder();
    // Repeats until some root has a Template folder or the user answers anything but Yes.
    for (;;) {
        // The list is rebuilt each round, so a disc inserted after the prompt is found; an empty
        // configured root is skipped.
        std::vector<std::filesystem::path> roots{programRoot, disc_drives::ConfiguredDiscRoot()};
        for (const std::filesystem::path& disc : disc_drives::DiscRoots(mounts()))
            roots.push_back(disc);
        for (const std::filesystem::path& root : roots) {
            if (root.empty())
                continue;
            if (auto folder = FindEntryNoCase(root, "Template", EntryKind::folder))
                return *folder;
        }
        const std::string prompt = string_table::Load(kDesignWord) + string_table::Load(kInsertDiscPrompt);
        if (message_box::Show(prompt, message_box::yesNo) != message_box::idYes)
            return programRoot / "Template";
    }
}

bool IsTemplateHeader(const std::string& header)
{
    // Headers are compared as CP932 bytes, so the UTF-8 literals are converted first.
    return header == cp932::FromUtf8("カドリTenra for Windows") || header == cp932::FromUtf8("カドリ for Windows");
}

std::unique_ptr<CAlbumObj> ReadTemplate(ByteStream& stream, const std::string& path)
{
    // The version is not looked at: templates of every version are listed.
    DocumentPreview preview =
        DocumentPreview::Read(stream, [](const std::string& banner, int32_t) { return IsTemplateHeader(banner); });
    if (!preview.accepted)
        return nullptr;
    // A design whose preview is empty or damaged is listed all the same,
    // with an empty thumbnail.
    auto entry = std::make_unique<CAlbumObj>();
    entry->SetPath(path);
    entry->SetMetafileFlag(0);
    // Only a preview that is present becomes the picture.
    if (preview.front)
        entry->SetPictureObject(std::move(preview.front));
    return entry;
}

std::unique_ptr<CAlbumObj> ReadTemplate(const std::filesystem::path& path)
{
    try {
        FileStream stream(path, FileStream::Mode::read);
        // An empty file gives null before its header is read; any exception from opening or
        // reading also gives null.
        if (stream.Size() == 0)
            return nullptr;
        return ReadTemplate(stream, path.string());
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::vector<std::unique_ptr<CAlbumObj>> ListTemplates(const TemplateFolder& folder)
{
    std::vector<std::unique_ptr<CAlbumObj>> entries;
    for (const std::filesystem::path& dir : folder.folders) {
        std::error_code error;
        // A folder that cannot be read is skipped; an error ends only that folder's listing.
        for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
            std::error_code typeError;
            if (!it->is_regular_file(typeError) || !cp932::EqualsNoCase(it->path().extension().string(), ".DSF"))
                continue;
            if (auto entry = ReadTemplate(it->path()))
                entries.push_back(std::move(entry));
        }
    }
    // The stable sort keeps discovery order for paths that compare equal without case; paths are
    // converted to CP932 for the comparison.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return PathLess(path_text::ToCp932(a->Path()), path_text::ToCp932(b->Path()));
    });
    return entries;
}

Grid GridOf(int32_t thumbSize, int32_t orientation)
{
    // Each grid is {columns, rows}: landscape small is 6 by 7 (42 cells), portrait large is 3 by
    // 2.
    static constexpr Grid kLandscape[] = {{6, 7}, {4, 5}, {2, 3}};
    static constexpr Grid kPortrait[] = {{7, 5}, {5, 4}, {3, 2}};
    // Sizes outside 0..2 are clamped, so 5 gives the large grid.
    const int32_t size = std::clamp(thumbSize, 0, 2);
    return orientation == portrait ? kPortrait[size] : kLandscape[size];
}

int32_t LargestPosition(int32_t count, const Grid& grid)
{
    if (count <= grid.Cells())
        return 0;
    // The row count, rounded up, minus the visible rows: 43 entries on a 6 x 7 grid need 8 rows,
    // so the largest first row is 1.
    return (count + grid.columns - 1) / grid.columns - grid.rows;
}

int32_t FirstVisibleFor(int32_t selection, int32_t count, const Grid& grid)
{
    // With no selection the list shows its top.
    if (selection < 0)
        return 0;
    // Rounds the selection down to the first index of its row: selection 13 with 6 columns gives
    // 12.
    const int32_t first = grid.columns * (selection / grid.columns);
    // Capped at the largest first row's index: selection 40, 43 entries, 6 x 7 gives row start 36,
    // capped to 6.
    return std::max(0, std::min(first, grid.columns * LargestPosition(count, grid)));
}

} // namespace design_templates
