#pragma once
// Paths hold the file system's own bytes: UTF-8 as a rule, but a name may be
// in any bytes (a folder copied from an older system keeps its CP932 names).
// Files are opened by those bytes; text is made of a path only where a
// person reads it or a stored format holds it, here, and turned back into
// the same bytes.
#include "platform/core/Cp932.h"

#include <QString>
#include <QUrl>
#include <filesystem>
#include <string>
#include <string_view>

class QFile;

namespace path_text {

// What a person reads of a path: each part in UTF-8 as a rule, a part that
// is not UTF-8 read as CP932; a byte neither reading takes shows as U+FFFD.
QString Shown(const std::filesystem::path& path);

// The name Qt opens a path by. Qt reads every name as UTF-8, so only a
// UTF-8 path reaches its own file this way: what reads or writes a file
// does so by the path's bytes instead and gives Qt the open file.
QString ForQt(const std::filesystem::path& path);

// A name Qt gave (a file dialog's choice, a dropped file, a standard
// folder), as the bytes Qt opens it by.
std::filesystem::path FromQt(const QString& name);

// The CP932 text of a path, for messages and for the settings and files that
// store paths: a UTF-8 part is converted, any other part kept as its bytes.
std::string ToCp932(const std::filesystem::path& path);

// The path a CP932 text names, "/" or "\" between its parts (ToCp932 turned
// back): each part as UTF-8 where that entry exists, else as its own bytes
// where that entry exists, else as UTF-8.
std::filesystem::path FromCp932(std::string_view cp932Text);

// Whether two paths name the same file but for case: the same bytes, or the
// same text as shown (so a CP932 name matches the UTF-8 text it reads as).
bool SameNoCase(const std::filesystem::path& a, const std::filesystem::path& b);

// The file a "file:" URL names (a dropped file): the bytes of its path,
// which a URL holds percent-encoded whatever they are.
std::filesystem::path FromLocalUrl(const QUrl& url);

// OpenRegularFileForReading into file, for Qt classes that read a device:
// the path's own bytes name the file, whatever they are. False on failure.
bool OpenRegularFileForQt(QFile& file, const std::filesystem::path& path);

// Calls visit(pos) for each "\\" or "/" of a CP932 text that is a character
// of its own (the second byte of a two-byte character is never one).
template <class Visit>
void ForEachCp932Separator(std::string_view text, Visit visit)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = cp932::CharLength(text, pos);
        if (length == 1 && (text[pos] == '\\' || text[pos] == '/'))
            visit(pos);
        pos += length;
    }
}

} // namespace path_text
