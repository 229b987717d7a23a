/*
 * Searches rows one step at a time from the current row for a record whose field contains the
 * query text, and keeps the search history in the profile. FindPerson chooses the start row and
 * direction and walks either the shown list or the store's records. RecordMatches checks the
 * fields of PersonFieldsInUse, either all of them or the single one the query names.
 */
#include "persons/PersonFind.h"

#include "framework/strings/MbText.h"
#include "persons/PersonFields.h"
#include "platform/core/Profile.h"

namespace {

bool RecordMatches(const PROFILE_RECORD& record, const PersonFindQuery& query, const std::string& needle)
{
    const auto& fields = PersonFieldsInUse();
    for (std::size_t k = 0; k < fields.size(); ++k) {
        // query.field counts from 1. Example: field 3 checks only k == 2.
        if (query.field != 0 && std::size_t(query.field) != k + 1)
            continue;
        const PersonField& field = fields[k];
        std::string text = CProfileStore::GetField(record, field.group, field.language, field.index);
        if (text.empty())
            continue;
        // Without case sensitivity both sides are upper-cased; the needle already was, in
        // FindPerson.
        if (!query.caseSensitive)
            text = MbUpper(text);
        if (text.find(needle) != std::string::npos)
            return true;
    }
    return false;
}

std::string FindKey(int32_t i) { return "Find " + std::to_string(i); }

} // namespace

PersonFindResult FindPerson(const CProfileStore& store, const std::vector<PROFILE_RECORD*>* shown,
                            int32_t currentRow, const PersonFindQuery& query, bool upwards)
{
    if (query.text.empty())
        return {PersonFindResult::emptyText, -1};
    const int32_t count = shown ? int32_t(shown->size()) : store.GetCount();
    // Nothing lies beyond the edge in the search direction. Example: with an empty list and no
    // current row, a downward search ends here, because -1 equals count - 1.
    if ((upwards && currentRow == 0) || (!upwards && currentRow == count - 1))
        return {PersonFindResult::noData, -1};
    const std::string needle = query.caseSensitive ? query.text : MbUpper(query.text);
    const int32_t step = upwards ? -1 : 1;
    // With no current row, an upward search starts at the last row and a downward one at the
    // first. Example: with count 5 and currentRow 2, searching up tries rows 1 and then 0.
    int32_t row = currentRow < 0 ? (upwards ? count - 1 : 0) : currentRow + step;
    for (; row >= 0 && row < count; row += step) {
        const PROFILE_RECORD* record = shown ? (*shown)[std::size_t(row)] : store.GetRecord(row);
        // A null record is skipped.
        if (record && RecordMatches(*record, query, needle))
            return {PersonFindResult::found, row};
    }
    return {PersonFindResult::noData, -1};
}

std::list<std::string> ReadFindHistory(const Profile& profile)
{
    std::list<std::string> history;
    // Empty values are skipped, so the list closes up while keeping the "Find 1" first order.
    for (int32_t i = 1; i <= kFindHistoryMax; ++i) {
        std::string text = profile.GetString("Config", FindKey(i), {});
        if (!text.empty())
            history.push_back(std::move(text));
    }
    return history;
}

void WriteFindHistory(Profile& profile, const std::list<std::string>& history)
{
    auto it = history.begin();
    // All ten keys are always written. Keys past the history's end get an empty value, so stale
    // entries are cleared, and entries past the tenth are not stored.
    for (int32_t i = 1; i <= kFindHistoryMax; ++i)
        profile.WriteString("Config", FindKey(i), it != history.end() ? *it++ : std::string());
}
