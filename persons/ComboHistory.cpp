/*
 * Fills Qt combo boxes from CP932 string lists and keeps a bounded search history in step with a
 * combo's items, converting each text to a QString as it goes in.
 */
#include "persons/ComboHistory.h"

#include "platform/core/Cp932.h"

#include <QComboBox>
#include <algorithm>

void FillComboFromLists(QComboBox& combo, const std::vector<std::string>& first,
                        const std::vector<std::string>* second)
{
    combo.clear();
    for (const auto* list : {&first, second})
        if (list)
            for (const std::string& text : *list)
                combo.addItem(cp932::ToQString(text));
}

void AddComboHistory(QComboBox& combo, const std::string& text, std::list<std::string>& history, int32_t maxCount)
{
    const QString item = cp932::ToQString(text);
    if (text.empty() || combo.findText(item, Qt::MatchFixedString) >= 0)
        return;
    history.push_front(text);
    combo.insertItem(0, item);
    // Each dropped history text is looked up in the combo again, because inserting at 0 shifts the
    // indexes. A negative maxCount counts as 0, which empties both history and combo of tracked
    // texts.
    while (history.size() > std::size_t(std::max(maxCount, 0))) {
        const int index = combo.findText(cp932::ToQString(history.back()), Qt::MatchFixedString);
        if (index >= 0)
            combo.removeItem(index);
        history.pop_back();
    }
}
