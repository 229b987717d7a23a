/*
 * Serves person fields from the profile store by forwarding each call. IsChosen turns the store's
 * nonzero selection value into true. The phone-book sample is built from the person's record and
 * is empty when the store returns no record.
 */
#include "view/PersonFieldSource.h"

#include "persons/ProfileStore.h"
#include "view/MergeFieldRules.h"

int32_t ProfileStoreFields::GetCount() const { return m_store.GetCount(); }

std::string ProfileStoreFields::GetField(int32_t person, int32_t group, int32_t language, int32_t index,
                                         int32_t option) const
{
    return m_store.GetFieldByIndex(person, group, language, index, option);
}

bool ProfileStoreFields::IsChosen(int32_t person) const { return m_store.IsSelected(person) != 0; }

std::string ProfileStoreFields::GetPhoneBookSample(int32_t person, int32_t group, int32_t language) const
{
    const PROFILE_RECORD* record = m_store.GetRecord(person);
    return record ? merge_field::BuildPhoneBookSample(*record, group, language) : std::string();
}
