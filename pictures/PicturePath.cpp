#include "pictures/PicturePath.h"

#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/StoredPath.h"
#include "resources/StringTable.h"
#include "platform/core/PathText.h"

#include <QString>
#include <vector>

namespace {

constexpr uint32_t kIdImageFolder = 42162; // "ILLUST", the default picture folder

// The UTF-8 components of a path split at "\" and "/".
std::vector<std::string> Components(const std::string& utf8)
{
    std::vector<std::string> parts(1);
    for (char c : utf8) {
        if (c == '\\' || c == '/')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    std::erase_if(parts, [](const std::string& part) { return part.empty() || part == "."; });
    return parts;
}

bool SameName(const std::string& a, const std::string& b)
{
    return path_text::SameNoCase(a, b);
}

// The components under root: matched without regard to case where they exist,
// as written where they do not.
std::filesystem::path Under(const std::filesystem::path& root, const std::vector<std::string>& parts)
{
    std::filesystem::path relative;
    for (const std::string& part : parts)
        relative /= part;
    if (auto found = ResolveNoCase(root, relative))
        return *found;
    return root / relative;
}

} // namespace

std::filesystem::path PictureFolder()
{
    std::string folder =
        Profile::User().GetString("Inport", "DefaultImageFolder", string_table::Load(kIdImageFolder));
    for (char& c : folder)
        if (c == '\\')
            c = '/';
    return ProgramFolders::ProgramDataFolder() / cp932::ToUtf8(folder);
}

std::optional<std::filesystem::path> ResolvePictureFile(const std::string& storedCp932,
                                                        const std::filesystem::path& pictureFolder)
{
    if (storedCp932.empty())
        return std::nullopt;
    const std::string text = cp932::ToUtf8(storedCp932);
    if (text.front() == '/')
        return path_text::FromCp932(storedCp932);
    const std::vector<std::string> parts = Components(text);
    if (text.find(':') != std::string::npos || text.front() == '\\') {
        if (auto found = ResolveStoredPath(storedCp932))
            return found;
        // A picture of the picture folder on the Windows disc, "…\ILLUST\sub\a.bmp":
        // the same file under this system's picture folder.
        const std::string folderName = pictureFolder.filename().string();
        for (std::size_t i = parts.size(); i-- > 0;)
            if (SameName(parts[i], folderName))
                return Under(pictureFolder, {parts.begin() + std::ptrdiff_t(i) + 1, parts.end()});
        return std::nullopt;
    }
    int depth = 0;
    for (const std::string& part : parts)
        if ((depth += part == ".." ? -1 : 1) < 0)
            return std::nullopt;
    return Under(pictureFolder, parts);
}
