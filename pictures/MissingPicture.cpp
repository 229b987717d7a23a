/*
 * Turns stored CP932 picture paths into files of this system. When ResolveStoredPath finds
 * nothing, FindMissingPicture reduces the path to its "BKG" or clip-art folder tail. It looks for
 * that tail under the program data folder, then the configured disc root, then the mounted optical
 * volumes, and asks the user for the disc until it is found or refused. If nothing is found it
 * falls back to the default picture. Two process-wide values steer every call: the quiet flag,
 * held by QuietPictureSearch, which skips all searching and telling, and the current
 * MissingPictureReport, which gathers unfound paths and remembers a refused disc. A report must
 * exist before the searches and be shown after them.
 */
#include "pictures/MissingPicture.h"

#include "pictures/PicturePath.h"

#include "platform/core/Cp932.h"
#include "platform/core/DiscDrives.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/StoredPath.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <QStorageInfo>

namespace {

constexpr uint32_t kIdDiscMissingHead = 42155; // "イラスト"
constexpr uint32_t kIdDiscMissing = 42154;
constexpr uint32_t kIdIllustFolder = 42199;    // "ILLUST"
constexpr uint32_t kIdNotFound = 42211;        // "イメージファイル %s が見つかりませんでした。…"
constexpr uint32_t kIdDefaultPicture = 42212;  // "RazeduDef.bmp"

// A function-local static, empty until SetOpticalRootsProvider is called. While empty, the real
// mounted volumes are queried.
OpticalRootsProvider& Provider()
{
    static OpticalRootsProvider provider;
    return provider;
}

// The components of a CP932 path split at "\" (a "\" byte inside a
// double-byte character does not split).
std::vector<std::string> SplitStoredPath(const std::string& text)
{
    // Starts with one empty part. So "" gives {""}, a leading "\" gives an empty first part, and
    // "\\" inside gives an empty middle part.
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < text.size();) {
        // Going by character length means the second byte of a double-byte character is never
        // tested as a separator.
        const std::size_t n = cp932::CharLength(text, i);
        if (n == 1 && text[i] == '\\')
            parts.emplace_back();
        else
            parts.back().append(text, i, n);
        i += n;
    }
    return parts;
}

std::string Upper(std::string text)
{
    // Only the bytes 'a' to 'z' change; every other byte is kept.
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

// The entry of the folder named name without regard to case.
std::optional<std::filesystem::path> MatchEntry(const std::filesystem::path& folder, const std::string& name)
{
    return FindEntryNoCase(folder, cp932::ToUtf8(name), EntryKind::any);
}

// The file root + the components (CP932), each matched without regard to case.
std::optional<std::filesystem::path> Under(const std::filesystem::path& root, const std::vector<std::string>& rel)
{
    // Each part must match an entry inside the previous result, and any unmatched part ends the
    // walk. The last match must be a regular file, so a folder with the file's name does not
    // count.
    std::optional<std::filesystem::path> at = root;
    for (const std::string& part : rel)
        if (!(at = MatchEntry(*at, part)))
            return std::nullopt;
    std::error_code error;
    if (!std::filesystem::is_regular_file(*at, error))
        return std::nullopt;
    return at;
}

// A folder or file name that stays where it is put: not empty, not "." or
// "..", holding no separator of this system and no drive.
bool PlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find(':') == std::string::npos;
}

} // namespace

std::vector<std::string> PictureFolderPath(const std::string& stored)
{
    // Example: "D:\Data\bkg\Sea\Blue\F.bmp" gives {"BKG","Sea","Blue","F.bmp"}. The last "BKG"
    // that is not itself the final part wins, and its spelling is set to upper case.
    const std::vector<std::string> parts = SplitStoredPath(stored);
    std::vector<std::string> rel;
    // Backgrounds: everything below the last "BKG" folder, so that the
    // collection's album folders (BKG\<album>\<sub-album>\F) are kept.
    for (std::size_t i = parts.size(); i-- > 0;)
        if (i + 1 < parts.size() && Upper(parts[i]) == "BKG") {
            rel.assign(parts.begin() + std::ptrdiff_t(i), parts.end());
            rel.front() = "BKG";
            break;
        }
    // Tried only when no "BKG" folder matched. The third part from the end must equal the
    // string-table folder name, ignoring ASCII case, and only that folder, the album and the file
    // are kept.
    if (rel.empty() && parts.size() >= 3 &&
        Upper(parts[parts.size() - 3]) == Upper(string_table::Load(kIdIllustFolder)))
        rel = {Upper(parts[parts.size() - 3]), parts[parts.size() - 2], parts.back()};
    // The first part is fixed by the code above, so only the rest is checked. An empty part, "..",
    // "/" or ":" rejects the whole path.
    for (std::size_t i = 1; i < rel.size(); ++i)
        if (!PlainName(rel[i]))
            return {};
    return rel;
}

StoredPathBases PictureSearchBases(const std::filesystem::path& documentFile)
{
    StoredPathBases bases;
    // With no document, documentFolder stays unset and only the picture folder is searched.
    if (!documentFile.empty())
        bases.documentFolder = documentFile.parent_path();
    bases.pictureFolders.push_back(PictureFolder());
    return bases;
}

std::filesystem::path StoredPathToFile(const std::string& storedCp932, const StoredPathBases& bases)
{
    if (auto found = ResolveStoredPath(storedCp932, bases))
        return *found;
    // The fallback resolves nothing: the text is converted to UTF-8 and every "\" becomes "/".
    // This path is returned even though no file was found there.
    std::string text = cp932::ToUtf8(storedCp932);
    for (char& c : text)
        if (c == '\\')
            c = '/';
    return text;
}

OpticalRootsProvider SetOpticalRootsProvider(OpticalRootsProvider provider)
{
    // Returns the provider it replaces so a test can put it back. Passing an empty provider
    // restores the real volume query.
    OpticalRootsProvider previous = std::move(Provider());
    Provider() = std::move(provider);
    return previous;
}

std::vector<std::filesystem::path> MountedOpticalRoots()
{
    if (Provider())
        return Provider()();
    std::vector<std::filesystem::path> roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QByteArray type = volume.fileSystemType();
        // Only ready volumes with an ISO 9660 or UDF file system count, in the order
        // mountedVolumes lists them.
        if (volume.isReady() && (type == "iso9660" || type == "udf"))
            roots.emplace_back(volume.rootPath().toStdString());
    }
    return roots;
}

MissingPictureTexts IllustrationTexts()
{
    MissingPictureTexts texts;
    texts.discHead = string_table::Load(kIdDiscMissingHead);
    // The file-name argument is ignored. Only the first "%1" in the string is replaced by the
    // folder path.
    texts.found = [](const std::string& where, const std::string&) {
        std::string text = string_table::Load(own_string::kPictureFoundAt);
        if (const std::size_t at = text.find("%1"); at != std::string::npos)
            text.replace(at, 2, where);
        return text;
    };
    return texts;
}

namespace {
// One process-wide slot, set by the outermost live MissingPictureReport.
MissingPictureReport*& CurrentReport()
{
    static MissingPictureReport* report = nullptr;
    return report;
}

bool& SearchIsQuiet()
{
    static bool quiet = false;
    return quiet;
}

std::filesystem::path DefaultPicturePath()
{
    return ProgramFolders::ProgramDataFolder() / cp932::ToUtf8(string_table::Load(kIdDefaultPicture));
}
} // namespace

// Only the guard that found the flag clear is outer. Nested guards leave the flag set, and only
// the outermost guard clears it on destruction.
QuietPictureSearch::QuietPictureSearch() : m_outer(!SearchIsQuiet()) { SearchIsQuiet() = true; }

QuietPictureSearch::~QuietPictureSearch()
{
    if (m_outer)
        SearchIsQuiet() = false;
}

MissingPictureReport::MissingPictureReport()
{
    // Only the first report claims the slot. An inner one stays inactive, and FindMissingPicture
    // never adds to it, so its Show tells nothing.
    if (!CurrentReport()) {
        CurrentReport() = this;
        m_active = true;
    }
}

MissingPictureReport::~MissingPictureReport()
{
    if (m_active)
        CurrentReport() = nullptr;
}

void MissingPictureReport::Show()
{
    if (m_missing.empty())
        return;
    // One path gives the single-file message. With 7 paths, 5 are listed, each on its own line,
    // followed by the "more" line with "2". With 2 to 5 paths the trailing newline is dropped
    // instead.
    if (m_missing.size() == 1) {
        message_box::Show(string_table::LoadFormat(kIdNotFound, {m_missing.front()}), message_box::iconExclamation);
    } else {
        std::string list;
        for (std::size_t i = 0; i < m_missing.size() && i < kListed; ++i)
            list += m_missing[i] + "\n";
        if (m_missing.size() > kListed)
            list += string_table::LoadFormat(own_string::kMorePicturesNotFound,
                                             {std::to_string(m_missing.size() - kListed)});
        else
            list.pop_back();
        message_box::Show(string_table::LoadFormat(own_string::kPicturesNotFound,
                                                   {std::to_string(m_missing.size()), list}),
                          message_box::iconExclamation);
    }
    // Cleared so a second Show says nothing until new paths are gathered.
    m_missing.clear();
}

std::filesystem::path FindMissingPicture(const std::string& stored, const MissingPictureTexts& texts,
                                         const StoredPathBases& bases)
{
    if (auto found = ResolveStoredPath(stored, bases))
        return *found;
    // A quiet search neither asks, tells nor gathers; the default picture is returned at once.
    if (SearchIsQuiet())
        return DefaultPicturePath();
    MissingPictureReport* report = CurrentReport();
    const std::vector<std::string> rel = PictureFolderPath(stored);
    if (!rel.empty()) {
        std::optional<std::filesystem::path> found;
        // The program data folder is tried before the configured disc root. A root that is empty
        // is skipped.
        for (const std::filesystem::path& root : {ProgramFolders::ProgramDataFolder(), disc_drives::ConfiguredDiscRoot()})
            if (!found && !root.empty())
                found = Under(root, rel);
        // Each pass scans the mounted discs. If the file is still missing, the user is asked, and
        // "yes" runs the scan again. Once the current report holds a refusal, the discs are
        // scanned once with no question.
        while (!found) {
            for (const std::filesystem::path& root : MountedOpticalRoots())
                if ((found = Under(root, rel)))
                    break;
            if (found || (report && report->m_discDeclined))
                break;
            const std::string ask = texts.discHead + string_table::Load(kIdDiscMissing);
            if (message_box::Show(ask, message_box::yesNo | message_box::iconExclamation) != message_box::idYes) {
                if (report)
                    report->m_discDeclined = true;
                break;
            }
        }
        if (found) {
            // For example {"BKG","Sea","F.bmp"} gives "BKG\Sea\F.bmp".
            std::string where;
            for (const std::string& part : rel)
                where += (where.empty() ? "" : "\\") + part;
            // This tells the user wherever the file was found, including the program data folder.
            message_box::Show(texts.found(where, rel.back()), message_box::iconInformation);
            return *found;
        }
    }
    // The original stored path is gathered or told, not the folder tail.
    if (report)
        report->m_missing.push_back(stored);
    else
        message_box::Show(string_table::LoadFormat(kIdNotFound, {stored}), message_box::iconExclamation);
    return DefaultPicturePath();
}
