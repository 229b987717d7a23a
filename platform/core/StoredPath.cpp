#include "platform/core/StoredPath.h"

#include "platform/core/Cp932.h"

#include <QString>
#include <system_error>

namespace {

bool IsRegularFile(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// A file of the folder whose name equals name but for case.
std::optional<std::filesystem::path> MatchNameInFolder(const std::filesystem::path& path)
{
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const QString wanted = QString::fromStdString(path.filename().string());
    if (wanted.isEmpty())
        return std::nullopt;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const QString name = QString::fromStdString(it->path().filename().string());
        if (name.compare(wanted, Qt::CaseInsensitive) == 0 && IsRegularFile(it->path()))
            return it->path();
    }
    return std::nullopt;
}

} // namespace

std::optional<std::filesystem::path> ResolveStoredPath(std::string_view storedCp932)
{
    if (storedCp932.empty())
        return std::nullopt;
    std::string text = cp932::ToUtf8(storedCp932);
    for (char& c : text)
        if (c == '\\')
            c = '/';
    std::filesystem::path path(text);
    if (IsRegularFile(path))
        return path;
    // "C:/folder/name" names "/folder/name" here.
    if (text.size() >= 2 && text[1] == ':' && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'))) {
        path = std::filesystem::path(text.substr(2));
        if (IsRegularFile(path))
            return path;
    }
    return MatchNameInFolder(path);
}
