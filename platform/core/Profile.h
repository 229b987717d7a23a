#pragma once
// The application profile: settings by section and key, read with a default
// at the point of use. The user profile is an INI file in the XDG config
// folder; the machine profile is a read-only INI beside the program data.
// Changes are written by Sync, and soon after they are made while the event
// loop runs: onto what the file holds then (another run may have changed
// other keys), through the atomic writer, so that a failed save leaves the
// file as it was.
#include "platform/core/IniText.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTimer;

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
    // Writes the changes not yet written; false when the file could not be
    // written (the changes are kept for the next try).
    bool Sync();
    // Told the first time a save fails, and again only after one succeeded;
    // the application reports it to the user.
    void SetSaveFailureHandler(std::function<void(const std::filesystem::path& file)> handler);

    const std::filesystem::path& Path() const { return m_path; }

    // The profiles of this run. Tests point them elsewhere with SetLocations.
    static Profile& User();
    static const Profile& Machine();
    static void SetLocations(const std::filesystem::path& userIni, const std::filesystem::path& machineIni);

private:
    struct Change {
        QString section;
        QString key;
        std::optional<QString> value; // nothing: removed
    };
    void Apply(Change change);

    std::filesystem::path m_path;
    bool m_readOnly;
    IniText m_values;
    std::vector<Change> m_changes; // made since the last save
    std::unique_ptr<QTimer> m_saveSoon;
    std::function<void(const std::filesystem::path&)> m_onSaveFailure;
    bool m_failureTold = false;
};
