#pragma once
// The labelled contact boxes of the person form: a stored value is the
// chosen label immediately followed by the typed text. Rows 0-4 are the
// telephone, mobile, fax, e-mail and home page boxes (form positions 3-7);
// a selection indexes the row's label table (codes/ContactLabelTables.h).
#include "persons/ProfileStore.h"

#include <cstdint>
#include <string>

// Empty for an empty text; else the selected label (nothing for the no-label
// entry or no selection) followed by the text.
std::string ComposeLabel(int32_t row, int32_t language, int32_t selection, const std::string& text);
// The stored value without its label. The longest label the value starts
// with wins (the first of equal length); selection becomes its index, or
// the no-label entry when none matches. An empty value leaves selection.
std::string SplitLabel(int32_t row, int32_t language, const std::string& value, int32_t& selection);
// Puts the first label of its table in front of every non-empty contact
// value (both groups and languages) that starts with no label of it.
void NormalizeLabels(PROFILE_RECORD& record);
