#include "app/startup/ProfileStorePersonData.h"

#include "persons/CardDataFile.h"
#include "platform/core/Cp932.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

int32_t ProfileStorePersonData::Load(const std::optional<std::filesystem::path>& file)
{
    if (file)
        return m_store.Load(*file) == CProfileStore::LoadResult::loaded ? 1 : 0;
    const CardDataStartUp loaded = LoadCardDataAtStartUp(m_store, m_folder);
    if (!loaded.setAside.empty()) {
        message_box::Show(string_table::LoadWith(own_string::kPersonFileSetAside, cp932::FromUtf8(loaded.setAside.string())),
                          message_box::iconExclamation);
    }
    return loaded.result == CProfileStore::LoadResult::loaded ? 1 : 0;
}

int32_t ProfileStorePersonData::Save(const std::optional<std::filesystem::path>& file)
{
    return m_store.Save(file ? *file : CProfileStore::DefaultPath(m_folder));
}
