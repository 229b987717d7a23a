#pragma once
// Filling combo boxes from string lists, and the search histories kept in
// them. Texts are CP932.
#include <cstdint>
#include <list>
#include <string>
#include <vector>

class QComboBox;

// Deletes every item, then adds the texts of first and then of second (when
// given), in list order.
void FillComboFromLists(QComboBox& combo, const std::vector<std::string>& first,
                        const std::vector<std::string>* second = nullptr);

// Puts a new text at the head of history and as item 0 of combo, unless it
// is empty or the combo already holds it (compared ignoring case). While the
// history holds more than maxCount texts, its oldest entry goes, from the
// combo as well.
void AddComboHistory(QComboBox& combo, const std::string& text, std::list<std::string>& history, int32_t maxCount);
