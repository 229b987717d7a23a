/*
 * Reads a collection's index file into a list of top albums with optional sub-albums, and turns
 * the CP932 folder and file name texts of an index into UTF-8 paths below the index folder.
 * ReadIndexFile loads the file within a size limit, ReadIndexText checks the banner and splits
 * each further line at its first and last comma, and AddAlbumLine merges the line into m_albums.
 * The folder helpers split a text after converting it to UTF-8; ResolveAlbumFolder then matches
 * the parts on disc without regard to case and checks through canonical paths that the result
 * stays below the index folder.
 */
#include "library/AlbumCatalogue.h"

#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/core/PathText.h"
#include "platform/core/StoredPath.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <vector>

namespace {
// The whole file, or nothing when it does not open or is too large.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, uint64_t maxBytes)
{
    // A file that does not open gives nothing, the same as one that is too large.
    std::FILE* file = OpenRegularFileForReading(path);
    if (!file)
        return std::nullopt;
    std::string text;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        // The limit is checked before the append, so the read that would pass maxBytes is refused
        // with the file closed and none of its bytes kept; a file of exactly maxBytes is accepted.
        if (text.size() + got > maxBytes) {
            std::fclose(file);
            return std::nullopt;
        }
        text.append(buffer, got);
    }
    // A read error also ends the loop with got 0, so ferror tells it apart from the end of the
    // file, and a partly read text is not returned.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    return text;
}

// Lines ended by LF, a CR before the LF dropped; a last line without LF counts.
std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // For "a\r\nb\n" the lines are "a" and "b": a trailing LF adds no empty last line, because
    // start then equals the size. An empty text gives no lines.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool ended = end != std::string::npos;
        if (!ended)
            end = text.size();
        std::size_t stop = end;
        // The CR is dropped only before an LF, so a last line without LF keeps a trailing CR; stop
        // > start keeps an empty line from reaching before its start.
        if (ended && stop > start && text[stop - 1] == '\r')
            --stop;
        lines.emplace_back(text.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

const std::vector<std::string>& IndexBannerLines()
{
    // Built once on first use and then shared; ReadIndexText compares these lines byte for byte
    // with a file's first lines, so the padding widths are part of the format.
    static const std::vector<std::string> lines = [] {
        // The rule line is ";", 51 "=" and ";", 53 bytes.
        const std::string rule = ";" + std::string(51, '=') + ";";
        return std::vector<std::string>{
            rule,
            ";" + std::string(10, ' ') + Sjis("カドリインデックスファイル") + std::string(9, ' ') + ";",
            ";" + std::string(31, ' ') + "TORVEX Corp. 2001" + std::string(3, ' ') + ";",
            rule,
        };
    }();
    return lines;
}

std::string_view FileNamePart(std::string_view cp932Name)
{
    std::size_t after = 0;
    // The callback gets each separator position and the last one wins, so after points just past
    // it; with no separator it stays 0 and the whole name is returned. "a\b\c.bmp" gives "c.bmp".
    path_text::ForEachCp932Separator(cp932Name, [&after](std::size_t pos) { after = pos + 1; });
    return cp932Name.substr(after);
}

namespace {
// The parts of a CP932 album folder text between "\" and "/", as UTF-8.
// Split after the conversion: no byte of a UTF-8 character is a separator,
// whereas a CP932 character may end in "\" and a damaged one may take a
// separator with it.
std::vector<std::string> AlbumFolderParts(std::string_view cp932Folder)
{
    const std::string folder = cp932::ToUtf8(cp932Folder);
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Running while start <= size keeps empty parts: an empty text gives one empty part, and "\x\"
    // gives "", "x" and "". The callers skip or ignore them.
    while (start <= folder.size()) {
        std::size_t end = folder.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = folder.size();
        parts.emplace_back(folder, start, end - start);
        start = end + 1;
    }
    return parts;
}
} // namespace

bool AlbumFolderClimbsOut(std::string_view cp932Folder)
{
    const std::vector<std::string> parts = AlbumFolderParts(cp932Folder);
    // Only a part that is exactly ".." counts; "..." or "a.." does not.
    return std::find(parts.begin(), parts.end(), "..") != parts.end();
}

std::optional<std::filesystem::path> AlbumRelativeFolder(std::string_view cp932Folder)
{
    if (AlbumFolderClimbsOut(cp932Folder) || cp932Folder.find(':') != std::string_view::npos)
        return std::nullopt; // out of the collection, or on a drive (a drive letter or a stream name)
    std::filesystem::path relative;
    // Empty and "." parts are dropped, so a leading separator, doubled separators and "." add
    // nothing: "\pics\.\cats" gives pics/cats, and a text of separators only gives an empty path,
    // the index folder itself.
    for (const std::string& part : AlbumFolderParts(cp932Folder))
        if (!part.empty() && part != ".")
            relative /= std::filesystem::path(part);
    return relative;
}

std::optional<std::string> Utf8FileName(std::string_view cp932Name)
{
    const std::string name = cp932::ToUtf8(cp932Name);
    // Unlike FileNamePart, this splits on the last separator of the converted UTF-8 text; "x\.."
    // gives nothing.
    const std::size_t separator = name.find_last_of("\\/");
    std::string part = separator == std::string::npos ? name : name.substr(separator + 1);
    if (part.empty() || part == "." || part == "..")
        return std::nullopt;
    return part;
}

std::optional<std::filesystem::path> ResolveAlbumFolder(const CAlbumInfo& album)
{
    const std::optional<std::filesystem::path> relative = AlbumRelativeFolder(album.albumFolder);
    if (!relative)
        return std::nullopt;
    const std::optional<std::filesystem::path> found = ResolveNoCase(album.indexFolder, *relative);
    if (!found)
        return std::nullopt;
    std::error_code error;
    // Both paths are made canonical so that links and "." or ".." are resolved before they are
    // compared; a path that does not exist fails here.
    const std::filesystem::path root = std::filesystem::canonical(album.indexFolder, error);
    if (error)
        return std::nullopt;
    const std::filesystem::path real = std::filesystem::canonical(*found, error);
    if (error || !std::filesystem::is_directory(real, error))
        return std::nullopt;
    // lexically_relative gives an empty path when the two share no form and one starting with ".."
    // when real lies above or beside root; both are refused. A real equal to root gives ".", which
    // is kept.
    const std::filesystem::path inside = real.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..")
        return std::nullopt;
    return real;
}

void AlbumCatalogue::AddAlbumLine(const std::filesystem::path& folder, const std::string& album,
                                  const std::string& sub, const std::string& albumFolder)
{
    // Each node keeps the folder its index was found in and the line's folder text, which
    // ResolveAlbumFolder uses later.
    auto makeNode = [&](const std::string& name) {
        auto node = std::make_unique<CAlbumInfo>(name);
        node->indexFolder = folder;
        node->albumFolder = albumFolder;
        return node;
    };
    // A new name makes a top node; with a sub-album that top node is a bare container without
    // folders, and the folders go on its child.
    CAlbumInfo* top = FindAlbum(album);
    if (!top) {
        if (sub.empty()) {
            m_albums.push_back(makeNode(album));
        } else {
            auto node = std::make_unique<CAlbumInfo>(album);
            node->AddChild(makeNode(sub));
            m_albums.push_back(std::move(node));
        }
        return;
    }
    // An album first listed without a sub-album stays a leaf and later sub-album lines for it are
    // dropped; a sub-album already present keeps its first folder; an album with sub-albums
    // ignores later lines whose sub-album is empty.
    if (top->ChildCount() > 0 && !sub.empty() && !top->FindChild(sub))
        top->AddChild(makeNode(sub));
}

int32_t AlbumCatalogue::ReadIndexFile(const std::filesystem::path& folder, const std::string& name)
{
    // Any failure of ReadSmallFile, including a file larger than kMaxIndexBytes, answers 0 with
    // nothing added.
    const std::optional<std::string> text = ReadSmallFile(folder / name, kMaxIndexBytes);
    if (!text)
        return 0;
    return ReadIndexText(folder, *text);
}

int32_t AlbumCatalogue::ReadIndexText(const std::filesystem::path& folder, std::string_view text)
{
    const std::vector<std::string> lines = SplitLines(text);
    const std::vector<std::string>& banner = IndexBannerLines();
    // With CR dropped by SplitLines, files with CR LF and with LF line ends both match the banner.
    if (lines.size() < banner.size())
        return 0;
    for (std::size_t i = 0; i < banner.size(); ++i) {
        if (lines[i] != banner[i])
            return 0;
    }
    for (std::size_t i = banner.size(); i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // "Cats,Big,pics\cats" gives album "Cats", sub "Big" and folder "pics\cats". With one
        // comma first equals last and the line is skipped, as is a line starting with a comma;
        // commas between the first and the last stay in the sub-album.
        const std::size_t first = line.find(',');
        const std::size_t last = line.rfind(',');
        if (first == std::string::npos || first == 0 || first >= last)
            continue;
        const std::string albumFolder = line.substr(last + 1);
        if (AlbumFolderClimbsOut(albumFolder))
            continue; // a folder outside the collection
        AddAlbumLine(folder, line.substr(0, first), line.substr(first + 1, last - first - 1), albumFolder);
    }
    // The answer reflects the whole list, so an index that adds nothing still answers 1 once an
    // earlier one added albums.
    return m_albums.empty() ? 0 : 1;
}

CAlbumInfo* AlbumCatalogue::FindAlbum(const std::string& name) const
{
    for (const auto& album : m_albums) {
        if (album->name == name)
            return album.get();
    }
    return nullptr;
}

CAlbumInfo* AlbumCatalogue::FindAlbumToOpen(const std::string& text) const
{
    // Without a comma the whole text is the album name and sub is empty; only the first comma
    // splits, so "Cats,Big" looks up "Cats" and then its child "Big".
    const std::size_t comma = text.find(',');
    const std::string albumName = text.substr(0, comma);
    const std::string sub = comma == std::string::npos ? std::string() : text.substr(comma + 1);
    CAlbumInfo* album = FindAlbum(albumName);
    if (!album)
        return nullptr;
    // A leaf album opens whatever follows the comma; an album with sub-albums needs one named.
    if (album->ChildCount() == 0)
        return album;
    return sub.empty() ? nullptr : album->FindChild(sub);
}
