/*
 * Adapts the person store to the PersonData interface and guards its card-data file. Load without
 * a path runs the start-up load, records the marks the file holds and decides whether the store is
 * read-only. Save refuses while read-only and records the marks again after writing the default
 * file. SaveChangedMarks saves only when the marks differ from those recorded. ReadFailureText
 * turns the exception a failed read ended with into a message naming the file.
 */
#include "app/startup/ProfileStorePersonData.h"

#include "persons/CardDataFile.h"
#include "platform/core/ByteStream.h"
#include "platform/core/PathText.h"
#include "platform/core/WholeFile.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "resources/SystemErrorText.h"

#include <cerrno>
#include <new>

namespace {

// Why the card-data file could not be read, naming it: from the exception
// its read ended with.
std::string ReadFailureText(const std::exception_ptr& failure, const std::filesystem::path& file)
{
    const std::string name = path_text::ToCp932(file);
    // Kept when there is no exception or one of an unknown kind, so the message still names a
    // cause.
    int error = EIO; // a read that ended before the file's end
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const FileTooLargeError&) {
        return string_table::LoadWith(own_string::kFileTooLarge, name);
    } catch (const FileOpenError& e) {
        if (e.Failure() == OpenFailure::notRegular)
            return string_table::LoadWith(own_string::kNotARegularFile, name);
        // A folder is reported as EISDIR; other open failures keep the error the exception
        // carries.
        error = e.Failure() == OpenFailure::folder ? EISDIR : e.Error();
    } catch (const std::bad_alloc&) {
        error = ENOMEM;
    } catch (...) {
    }
    return string_table::LoadFormat(own_string::kOpenFailedBecause, {name, SystemErrorText(error)});
}

} // namespace

int32_t ProfileStorePersonData::Load(const std::optional<std::filesystem::path>& file)
{
    // An explicit file is read without messages; the read-only flag and the recorded marks stay as
    // they were.
    if (file)
        return m_store.Load(*file) == CProfileStore::LoadResult::loaded ? 1 : 0;
    const CardDataStartUp loaded = LoadCardDataAtStartUp(m_store, m_folder);
    // Recorded right after the load, so SaveChangedMarks writes nothing until a mark changes.
    m_storedMarks = Marks();
    const std::filesystem::path cardData = CProfileStore::DefaultPath(m_folder);
    const bool damaged = loaded.result == CProfileStore::LoadResult::foreign ||
                         loaded.result == CProfileStore::LoadResult::damaged;
    // The file holds the only copy of what could not be read.
    m_readOnly = loaded.result == CProfileStore::LoadResult::cannotOpen || (damaged && loaded.setAside.empty());
    // At most one message is shown: an unreadable file first, then a copy set aside, then a
    // damaged file left in place.
    if (loaded.result == CProfileStore::LoadResult::cannotOpen) {
        message_box::Show(string_table::LoadWith(own_string::kPersonFileUnreadable,
                                                 ReadFailureText(loaded.readFailure, cardData)),
                          message_box::iconExclamation);
    } else if (!loaded.setAside.empty()) {
        message_box::Show(string_table::LoadWith(own_string::kPersonFileSetAside, path_text::ToCp932(loaded.setAside)),
                          message_box::iconExclamation);
    } else if (damaged) {
        message_box::Show(string_table::LoadWith(own_string::kPersonFileReadOnly, path_text::ToCp932(cardData)),
                          message_box::iconExclamation);
    }
    return loaded.result == CProfileStore::LoadResult::loaded ? 1 : 0;
}

int32_t ProfileStorePersonData::Save(const std::optional<std::filesystem::path>& file)
{
    if (m_readOnly)
        return 0;
    // Writing another file leaves the recorded marks alone, since they describe the default file.
    if (file)
        return m_store.Save(*file);
    if (!m_store.Save(CProfileStore::DefaultPath(m_folder)))
        return 0;
    m_storedMarks = Marks();
    return 1;
}

int32_t ProfileStorePersonData::SaveChangedMarks()
{
    // The vectors compare their count and each flag, so a record added or removed also counts as a
    // change.
    return Marks() == m_storedMarks ? 1 : Save(std::nullopt);
}

std::vector<uint16_t> ProfileStorePersonData::Marks() const
{
    std::vector<uint16_t> marks;
    marks.reserve(std::size_t(m_store.GetCount()));
    for (int32_t n = 0; n < m_store.GetCount(); ++n)
        marks.push_back(m_store.GetRecord(n)->flags);
    return marks;
}
