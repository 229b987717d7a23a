/*
 * Converts paths between their raw file-system bytes and text, part by part between the
 * separators, so one name that is not UTF-8 does not spoil the rest. JoinParts drives Shown and
 * ToCp932; FromCp932 goes the other way and checks the disk to choose each part's bytes.
 */
#include "platform/core/PathText.h"

#include "platform/core/ByteStream.h"

#include <QByteArrayView>
#include <QFile>
#include <system_error>

namespace path_text {
namespace {

bool IsUtf8(std::string_view bytes) { return QByteArrayView(bytes.data(), qsizetype(bytes.size())).isValidUtf8(); }

QString PartText(std::string_view part)
{
    return IsUtf8(part) ? QString::fromUtf8(part.data(), qsizetype(part.size())) : cp932::ToQString(part);
}

// The parts of path between its "/", each converted, joined again.
template <typename Text, typename Convert>
Text JoinParts(const std::filesystem::path& path, const Text& separator, Convert convert)
{
    const std::string_view bytes = path.native();
    Text joined;
    for (std::size_t start = 0;;) {
        const std::size_t slash = bytes.find('/', start);
        // With no slash left, slash - start is huge and substr takes the rest; "/a" gives an empty
        // first part, joined like any other.
        joined += convert(bytes.substr(start, slash - start));
        if (slash == std::string_view::npos)
            return joined;
        joined += separator;
        start = slash + 1;
    }
}

} // namespace

QString Shown(const std::filesystem::path& path) { return JoinParts(path, QString(QLatin1Char('/')), &PartText); }

QString ForQt(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

std::filesystem::path FromQt(const QString& name) { return std::filesystem::path(QFile::encodeName(name).toStdString()); }

std::string ToCp932(const std::filesystem::path& path)
{
    return JoinParts(path, std::string("/"), [](std::string_view part) {
        return IsUtf8(part) ? cp932::FromUtf8(part) : std::string(part);
    });
}

std::filesystem::path FromCp932(std::string_view cp932Text)
{
    std::string path;
    bool existsSoFar = true;
    const auto add = [&](std::string_view part) {
        if (part.empty())
            return;
        const std::string utf8 = cp932::ToUtf8(part);
        std::error_code error;
        // The stored bytes win only when every earlier part exists, the UTF-8 form differs from
        // those bytes, the UTF-8 entry is absent and the entry with the stored bytes is present.
        const bool asStored = existsSoFar && utf8 != part && !std::filesystem::exists(path + utf8, error) &&
                              std::filesystem::exists(path + std::string(part), error);
        path += asStored ? std::string(part) : utf8;
        // Once a prefix is missing, later parts are no longer checked and stay UTF-8.
        existsSoFar = existsSoFar && std::filesystem::exists(path, error);
    };
    std::size_t start = 0;
    // Empty parts add nothing, but each separator still adds "/", so "a\b" gives "a/b" and doubled
    // separators stay doubled.
    ForEachCp932Separator(cp932Text, [&](std::size_t pos) {
        add(cp932Text.substr(start, pos - start));
        path += '/';
        start = pos + 1;
    });
    add(cp932Text.substr(start));
    return path;
}

bool SameNoCase(const std::filesystem::path& a, const std::filesystem::path& b)
{
    return a == b || Shown(a).compare(Shown(b), Qt::CaseInsensitive) == 0;
}

std::filesystem::path FromLocalUrl(const QUrl& url)
{
    // Taking the path fully encoded keeps every byte percent-escaped, so decoding yields the exact
    // bytes even when they are not UTF-8.
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

bool OpenRegularFileForQt(QFile& file, const std::filesystem::path& path)
{
    std::FILE* opened = OpenRegularFileForReading(path);
    if (opened && file.open(opened, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    // When QFile did not take the handle it is closed here; on success AutoCloseHandle makes QFile
    // close it.
    if (opened)
        std::fclose(opened);
    return false;
}

} // namespace path_text
