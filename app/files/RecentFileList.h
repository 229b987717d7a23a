#pragma once
// The list of the ten documents opened or saved last, newest first, kept in
// the user profile ("Recent File List", "File1" ... "File10") and shown in
// the file menu as commands 57616 ... 57625.
#include <QString>

#include <cstdint>
#include <filesystem>
#include <vector>

class Profile;

class RecentFileList {
public:
    static constexpr int32_t kSize = 10;
    // The command of the first entry; the others follow it.
    static constexpr int32_t kFirstCommand = 57616;

    explicit RecentFileList(Profile& profile) : m_profile(profile) {}

    // The entries as the profile holds them now (another run may have
    // changed them); empty keys and duplicates are skipped.
    std::vector<std::filesystem::path> Entries() const;
    // Puts the file first (an entry for the same file moves up) and keeps ten;
    // a name the profile cannot hold (neither UTF-8 nor CP932) is not listed.
    void Add(const std::filesystem::path& file);
    void Remove(const std::filesystem::path& file);

    // The menu text of entry index (0-based): "&1 " and the path, the
    // folder shortened in the middle when the path is long; '&' doubled.
    static QString MenuText(int32_t index, const std::filesystem::path& file);

private:
    void Store(const std::vector<std::filesystem::path>& entries);

    Profile& m_profile;
};
