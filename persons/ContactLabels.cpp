/*
 * Joins and splits the label prefixes of contact values, using the per-language, per-row tables of
 * ContactLabelTable. ComposeLabel builds a stored value from a selection and a text, and
 * SplitLabel recovers both from it. NormalizeLabels gives an unlabelled stored value the table's
 * first label, so that SplitLabel later finds a label for it.
 */
#include "persons/ContactLabels.h"

#include "codes/ContactLabelTables.h"

namespace {
bool StartsWith(const std::string& value, const std::string& label)
{
    // An empty label never matches, so it cannot win the prefix search.
    return !label.empty() && value.compare(0, label.size(), label) == 0;
}
} // namespace

std::string ComposeLabel(int32_t row, int32_t language, int32_t selection, const std::string& text)
{
    if (text.empty())
        return {};
    const auto& labels = ContactLabelTable(language, row);
    // The table's last entry is the no-label entry. With a 4-entry table, a selection of 3 or more
    // returns the text bare.
    if (selection < 0 || std::size_t(selection) + 1 >= labels.size())
        return text;
    return labels[std::size_t(selection)] + text;
}

std::string SplitLabel(int32_t row, int32_t language, const std::string& value, int32_t& selection)
{
    if (value.empty())
        return {};
    const auto& labels = ContactLabelTable(language, row);
    int32_t best = -1;
    // The search leaves out the last entry; when nothing matches, selection is set to that entry.
    for (std::size_t i = 0; i + 1 < labels.size(); ++i)
        if (StartsWith(value, labels[i]) && (best < 0 || labels[i].size() > labels[std::size_t(best)].size()))
            best = int32_t(i);
    if (best < 0) {
        selection = int32_t(labels.size()) - 1;
        return value;
    }
    selection = best;
    return value.substr(labels[std::size_t(best)].size());
}

void NormalizeLabels(PROFILE_RECORD& record)
{
    for (int32_t group : {kGroupPersonal, kGroupCompany})
        for (int32_t language = 0; language < 2; ++language)
            for (int32_t row = 0; row < kContactKinds; ++row) {
                // Contact rows sit at form positions 3 to 7, so row 0 is position 3.
                const int32_t slot = CProfileStore::PositionToSlot(group, 3 + row);
                const std::string value = record.Field(group, language, slot);
                const auto& labels = ContactLabelTable(language, row);
                bool labelled = false;
                // Unlike SplitLabel, this check includes the table's last entry.
                for (const std::string& label : labels)
                    labelled = labelled || StartsWith(value, label);
                if (!value.empty() && !labelled)
                    record.SetField(group, language, slot, labels.front() + value);
            }
}
