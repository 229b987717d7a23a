#include "platform/core/Profile.h"

#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"

#include <QSettings>
#include <QStandardPaths>

namespace {
QString KeyOf(const std::string& section, const std::string& key)
{
    return cp932::ToQString(section) + QLatin1Char('/') + cp932::ToQString(key);
}

std::filesystem::path& UserLocation()
{
    static std::filesystem::path path;
    return path;
}

std::filesystem::path& MachineLocation()
{
    static std::filesystem::path path;
    return path;
}

std::unique_ptr<Profile>& UserProfile()
{
    static std::unique_ptr<Profile> profile;
    return profile;
}

std::unique_ptr<Profile>& MachineProfile()
{
    static std::unique_ptr<Profile> profile;
    return profile;
}
} // namespace

Profile::Profile(const std::filesystem::path& path, bool readOnly)
    : m_path(path), m_readOnly(readOnly),
      m_settings(std::make_unique<QSettings>(QString::fromStdString(path.string()), QSettings::IniFormat))
{
}

Profile::~Profile() = default;

int32_t Profile::GetInt(const std::string& section, const std::string& key, int32_t defaultValue) const
{
    const QVariant value = m_settings->value(KeyOf(section, key));
    if (!value.isValid())
        return defaultValue;
    bool ok = false;
    const int32_t number = value.toString().toInt(&ok);
    return ok ? number : defaultValue;
}

std::string Profile::GetString(const std::string& section, const std::string& key,
                               const std::string& defaultValue) const
{
    const QVariant value = m_settings->value(KeyOf(section, key));
    return value.isValid() ? cp932::FromQString(value.toString()) : defaultValue;
}

bool Profile::HasValue(const std::string& section, const std::string& key) const
{
    return m_settings->contains(KeyOf(section, key));
}

bool Profile::WriteInt(const std::string& section, const std::string& key, int32_t value)
{
    if (m_readOnly)
        return false;
    m_settings->setValue(KeyOf(section, key), QString::number(value));
    return true;
}

bool Profile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    if (m_readOnly)
        return false;
    m_settings->setValue(KeyOf(section, key), cp932::ToQString(value));
    return true;
}

bool Profile::Remove(const std::string& section, const std::string& key)
{
    if (m_readOnly)
        return false;
    m_settings->remove(KeyOf(section, key));
    return true;
}

void Profile::Sync() { m_settings->sync(); }

void Profile::SetLocations(const std::filesystem::path& userIni, const std::filesystem::path& machineIni)
{
    UserLocation() = userIni;
    MachineLocation() = machineIni;
    UserProfile().reset();
    MachineProfile().reset();
}

Profile& Profile::User()
{
    auto& profile = UserProfile();
    if (!profile) {
        if (UserLocation().empty())
            UserLocation() = ProgramFolders::UserConfigFolder() / "kadri.ini";
        profile = std::make_unique<Profile>(UserLocation(), false);
    }
    return *profile;
}

const Profile& Profile::Machine()
{
    auto& profile = MachineProfile();
    if (!profile) {
        if (MachineLocation().empty())
            MachineLocation() = ProgramFolders::ProgramDataFolder() / "machine.ini";
        profile = std::make_unique<Profile>(MachineLocation(), true);
    }
    return *profile;
}
