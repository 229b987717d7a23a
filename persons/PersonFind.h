#pragma once
// Finding a person by text: from the window's current row upwards or
// downwards, in all fields or one, with or without telling case apart; and
// the history of the last ten search texts kept in the profile.
#include "persons/ProfileStore.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class Profile;

struct PersonFindQuery {
    std::string text;          // CP932
    int32_t field = 0;         // 0 all fields, k the k-th of PersonFieldsInUse()
    int32_t caseSensitive = 1; // 0: upper-cased text is compared
};

struct PersonFindResult {
    enum Outcome { found, emptyText, noData } outcome = noData;
    int32_t row = -1; // the row found (a row of the shown list when one is given)
};

// Searches the rows after (down) or before (up) currentRow, -1 when none
// is current; rows are those of shown when given, else the store's records.
PersonFindResult FindPerson(const CProfileStore& store, const std::vector<PROFILE_RECORD*>* shown,
                            int32_t currentRow, const PersonFindQuery& query, bool upwards);

constexpr int32_t kFindHistoryMax = 10;
// "Config" "Find 1" … "Find 10": the non-empty values, newest first.
std::list<std::string> ReadFindHistory(const Profile& profile);
// Writes the history back, empty values past its end.
void WriteFindHistory(Profile& profile, const std::list<std::string>& history);
