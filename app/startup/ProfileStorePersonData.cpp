#include "app/startup/ProfileStorePersonData.h"

#include "persons/CardDataFile.h"
#include "platform/core/Cp932.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "platform/core/PathText.h"

int32_t ProfileStorePersonData::Load(const std::optional<std::filesystem::path>& file)
{
    if (file)
        return m_store.Load(*file) == CProfileStore::LoadResult::loaded ? 1 : 0;
    const CardDataStartUp loaded = LoadCardDataAtStartUp(m_store, m_folder);
    m_storedMarks = Marks();
    const bool damaged = loaded.result == CProfileStore::LoadResult::foreign ||
                         loaded.result == CProfileStore::LoadResult::damaged;
    if (!loaded.setAside.empty()) {
        message_box::Show(string_table::LoadWith(own_string::kPersonFileSetAside, path_text::ToCp932(loaded.setAside)),
                          message_box::iconExclamation);
    } else if (damaged) {
        // The file holds the only copy of what could not be read.
        m_readOnly = true;
        message_box::Show(string_table::LoadWith(own_string::kPersonFileReadOnly,
                                                 cp932::FromUtf8(CProfileStore::DefaultPath(m_folder).string())),
                          message_box::iconExclamation);
    }
    return loaded.result == CProfileStore::LoadResult::loaded ? 1 : 0;
}

int32_t ProfileStorePersonData::Save(const std::optional<std::filesystem::path>& file)
{
    if (m_readOnly)
        return 0;
    if (file)
        return m_store.Save(*file);
    if (!m_store.Save(CProfileStore::DefaultPath(m_folder)))
        return 0;
    m_storedMarks = Marks();
    return 1;
}

int32_t ProfileStorePersonData::SaveChangedMarks()
{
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
