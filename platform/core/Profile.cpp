/*
 * Keeps one INI file's settings in memory, read once when the profile is made, and records each
 * write or removal twice: in the values the getters read and in a list of pending changes. Sync
 * replays that list onto a fresh read of the file and writes the result atomically, so keys that
 * others changed on disk survive. While a Qt application exists, each change also starts a
 * zero-delay timer that runs Sync on the next event-loop pass. The user and machine profiles are
 * process-wide instances made on first use.
 */
#include "platform/core/Profile.h"

#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/core/FileSizeBounds.h"
#include "platform/core/WholeFile.h"
#include "platform/core/ProgramFolders.h"

#include <QCoreApplication>
#include <QTimer>
#include <system_error>

namespace {
// What the file holds; empty when there is none, nothing when it is there
// but cannot be read.
std::optional<IniText> ReadIni(const std::filesystem::path& path)
{
    try {
        const std::vector<uint8_t> bytes = ReadWholeFile(path, file_bound::kSettings);
        return IniText::Parse(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    } catch (const FileOpenError& error) {
        // A missing file is an empty profile, which the first write creates. Any other open
        // failure, or any exception while reading or parsing, gives nothing, and Sync then refuses
        // to write over the file.
        if (error.Failure() == OpenFailure::missing)
            return IniText{};
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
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
    : m_path(path), m_readOnly(readOnly), m_values(ReadIni(path).value_or(IniText{}))
{
}

Profile::~Profile()
{
    // What is still unwritten goes now; nobody is left to tell of a failure.
    m_onSaveFailure = nullptr;
    Sync();
}

int32_t Profile::GetInt(const std::string& section, const std::string& key, int32_t defaultValue) const
{
    const std::optional<QString> value = m_values.Value(cp932::ToQString(section), cp932::ToQString(key));
    bool ok = false;
    // A missing key, text that is not a decimal integer, or a number outside the int32 range gives
    // defaultValue; e.g. "12" gives 12, "12a" gives the default.
    const int32_t number = value ? value->toInt(&ok) : 0;
    return ok ? number : defaultValue;
}

std::string Profile::GetString(const std::string& section, const std::string& key,
                               const std::string& defaultValue) const
{
    const std::optional<QString> value = m_values.Value(cp932::ToQString(section), cp932::ToQString(key));
    return value ? cp932::FromQString(*value) : defaultValue;
}

bool Profile::HasValue(const std::string& section, const std::string& key) const
{
    return m_values.Value(cp932::ToQString(section), cp932::ToQString(key)).has_value();
}

bool Profile::WriteInt(const std::string& section, const std::string& key, int32_t value)
{
    return WriteString(section, key, std::to_string(value));
}

bool Profile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    // Read-only profiles refuse before anything changes; otherwise the getters see the value at
    // once, before it reaches the file.
    if (m_readOnly)
        return false;
    Apply(Change{cp932::ToQString(section), cp932::ToQString(key), cp932::ToQString(value)});
    return true;
}

bool Profile::Remove(const std::string& section, const std::string& key)
{
    if (m_readOnly)
        return false;
    Apply(Change{cp932::ToQString(section), cp932::ToQString(key), std::nullopt});
    return true;
}

void Profile::Apply(Change change)
{
    if (change.value)
        m_values.Set(change.section, change.key, *change.value);
    else
        m_values.Remove(change.section, change.key);
    // Every change is kept, repeats included; Sync replays them in order, so the last one for a
    // key wins.
    m_changes.push_back(std::move(change));
    // Without a Qt application there is no event loop for the timer: changes wait for an explicit
    // Sync or the destructor.
    if (!QCoreApplication::instance())
        return;
    if (!m_saveSoon) {
        m_saveSoon = std::make_unique<QTimer>();
        m_saveSoon->setSingleShot(true);
        QObject::connect(m_saveSoon.get(), &QTimer::timeout, [this] { Sync(); });
    }
    // Restarting the zero-delay timer on each change turns a burst of writes within one event-loop
    // pass into a single Sync.
    m_saveSoon->start(0);
}

bool Profile::Sync()
{
    if (m_changes.empty())
        return true;
    // The changes go onto the file as it is now; one that cannot be read is
    // not written over.
    std::optional<IniText> merged = ReadIni(m_path);
    bool saved = false;
    if (merged) {
        for (const Change& change : m_changes) {
            if (change.value)
                merged->Set(change.section, change.key, *change.value);
            else
                merged->Remove(change.section, change.key);
        }
        const QByteArray text = merged->Format();
        std::error_code ignored;
        // A failure to create the folder is left to the write, whose failure is reported below.
        std::filesystem::create_directories(m_path.parent_path(), ignored);
        saved = WriteFileAtomically(m_path, std::vector<uint8_t>(text.begin(), text.end()));
    }
    if (!saved) {
        // The handler is called once per run of failures; a later successful Sync clears
        // m_failureTold.
        if (!m_failureTold && m_onSaveFailure) {
            m_failureTold = true;
            m_onSaveFailure(m_path);
        }
        // The pending changes stay for the next try.
        return false;
    }
    // The in-memory values become the merged file, so keys another run wrote now show through the
    // getters.
    m_values = std::move(*merged);
    m_changes.clear();
    m_failureTold = false;
    return true;
}

void Profile::SetSaveFailureHandler(std::function<void(const std::filesystem::path& file)> handler)
{
    m_onSaveFailure = std::move(handler);
}

void Profile::SetLocations(const std::filesystem::path& userIni, const std::filesystem::path& machineIni)
{
    UserLocation() = userIni;
    MachineLocation() = machineIni;
    // Resetting destroys an existing profile, whose destructor first writes its pending changes to
    // its old path; the next User or Machine call opens the new one.
    UserProfile().reset();
    MachineProfile().reset();
}

Profile& Profile::User()
{
    auto& profile = UserProfile();
    if (!profile) {
        // An empty location means none was set: the default is built on first use and kept.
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
