#pragma once
// The application profile: settings by section and key, read with a default
// at the point of use. The user profile is an INI file in the XDG config
// folder; the machine profile is a read-only INI beside the program data.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class QSettings;

class Profile {
public:
    // Opens the INI file at path (created on the first write unless readOnly).
    Profile(const std::filesystem::path& path, bool readOnly);
    ~Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    // Sections, keys and string values are CP932 like all program text.
    int32_t GetInt(const std::string& section, const std::string& key, int32_t defaultValue) const;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue) const;
    bool HasValue(const std::string& section, const std::string& key) const;
    // Return false for the read-only machine profile.
    bool WriteInt(const std::string& section, const std::string& key, int32_t value);
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);
    bool Remove(const std::string& section, const std::string& key);
    void Sync();

    const std::filesystem::path& Path() const { return m_path; }

    // The profiles of this run. Tests point them elsewhere with SetLocations.
    static Profile& User();
    static const Profile& Machine();
    static void SetLocations(const std::filesystem::path& userIni, const std::filesystem::path& machineIni);

private:
    std::filesystem::path m_path;
    bool m_readOnly;
    std::unique_ptr<QSettings> m_settings;
};
