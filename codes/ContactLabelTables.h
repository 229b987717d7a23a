#pragma once
// The labels a contact value may start with ("TEL:", "携帯.", "URL:" ...),
// by language and kind; the last entry of each table is the no-label entry
// ("（なし）" or "(none)"). CP932.
#include <cstdint>
#include <string>
#include <vector>

enum ContactKind : int32_t { kContactTel = 0, kContactMobile = 1, kContactFax = 2, kContactMail = 3, kContactHomePage = 4 };
constexpr int32_t kContactKinds = 5;

// language 0 Japanese, else English; kind outside 0-4 gives the e-mail table.
const std::vector<std::string>& ContactLabelTable(int32_t language, int32_t kind);
