/*
 * Keeps the recent-file list in the user profile, one key per entry. Each change reads the current
 * entries back from the profile, edits them as a vector, rewrites every key (removing keys past
 * the end) and syncs. Paths are stored as CP932 text and compared in their lexically normal form.
 * MenuText builds a numbered, shortened menu label for an entry.
 */
#include "app/files/RecentFileList.h"

#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/core/PathText.h"

#include <algorithm>
#include <string>

namespace {
const std::string kSection = "Recent File List";
constexpr qsizetype kLongestShown = 60;

// Keys are 1-based: index 0 gives "File1".
std::string Key(int32_t index) { return "File" + std::to_string(index + 1); }

bool SameEntry(const std::filesystem::path& a, const std::filesystem::path& b)
{
    // The comparison is purely lexical, with no filesystem access. "a/./b" matches "a/b", but two
    // link paths to one file stay separate entries.
    return a.lexically_normal() == b.lexically_normal();
}
} // namespace

std::vector<std::filesystem::path> RecentFileList::Entries() const
{
    std::vector<std::filesystem::path> entries;
    for (int32_t index = 0; index < kSize; ++index) {
        const std::string stored = m_profile.GetString(kSection, Key(index), "");
        // A blank key is skipped. The next Store closes the gap, moving later entries up.
        if (stored.empty())
            continue;
        const std::filesystem::path file = path_text::FromCp932(stored);
        // Only the first occurrence of a duplicate is kept.
        if (std::none_of(entries.begin(), entries.end(), [&](const auto& known) { return SameEntry(known, file); }))
            entries.push_back(file);
    }
    return entries;
}

void RecentFileList::Add(const std::filesystem::path& file)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    // A name the profile's text cannot hold (bytes that are neither UTF-8
    // nor CP932) is left out rather than stored as another file's name.
    const std::string stored = path_text::ToCp932(absolute.lexically_normal());
    // The text is round-tripped through QString; any change in the round trip means the name would
    // not read back as the same file.
    if (cp932::FromQString(cp932::ToQString(stored)) != stored)
        return;
    std::vector<std::filesystem::path> entries = Entries();
    // Any existing entry for the file is removed before it is put first, so a re-added file moves
    // to the top without a duplicate.
    std::erase_if(entries, [&](const auto& known) { return SameEntry(known, absolute); });
    entries.insert(entries.begin(), absolute.lexically_normal());
    // The oldest entries beyond kSize drop off the end.
    if (entries.size() > size_t(kSize))
        entries.resize(size_t(kSize));
    Store(entries);
}

void RecentFileList::Remove(const std::filesystem::path& file)
{
    std::vector<std::filesystem::path> entries = Entries();
    std::erase_if(entries, [&](const auto& known) { return SameEntry(known, file); });
    // The profile is rewritten even when nothing matched.
    Store(entries);
}

void RecentFileList::Store(const std::vector<std::filesystem::path>& entries)
{
    for (int32_t index = 0; index < kSize; ++index) {
        if (size_t(index) < entries.size())
            m_profile.WriteString(kSection, Key(index), path_text::ToCp932(entries[size_t(index)]));
        else if (m_profile.HasValue(kSection, Key(index)))
            m_profile.Remove(kSection, Key(index));
    }
    // Synced at once so another running instance sees the change.
    m_profile.Sync();
}

QString RecentFileList::MenuText(int32_t index, const std::filesystem::path& file)
{
    QString shown = path_text::Shown(file);
    // A long path keeps its start and its end, which holds the file name.
    if (shown.size() > kLongestShown)
        shown = shown.left(3) + QStringLiteral("...") + shown.right(kLongestShown - 6);
    // Each '&' is doubled so a character in the path is not taken as a menu mnemonic.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Indexes 0 to 8 get mnemonics "&1" to "&9". Index 9 gets "1&0", with 0 as its key.
    const QString number = index + 1 < 10 ? QStringLiteral("&%1").arg(index + 1) : QStringLiteral("1&0");
    return number + QLatin1Char(' ') + shown;
}
