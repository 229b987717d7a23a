#pragma once
// The merge-field commands' rules apart from the view: the sample value of a
// field taken from the persons chosen for printing, the phone-book sample of
// one person, and rebinding a merge frame to another field.
#include <cstdint>
#include <string>

class CVxFrameParts;
class PersonFieldSource;
struct FRAME_ITEM;
struct PROFILE_RECORD;

namespace merge_field {

// The record's name, then ",reading", ",telephone", ",mobile", ",mail" for
// each of them that is not empty.
std::string BuildPhoneBookSample(const PROFILE_RECORD& record, int32_t group, int32_t language);

// The field of the row for the first person chosen for printing whose value
// is not empty; empty when there is none (or no persons at all).
std::string FindSample(const PersonFieldSource* persons, const FRAME_ITEM& row);

// Binds the frame to the row's field with the sample. Answers true when a
// picture frame changed from one person picture to another: the frame then
// holds the new picture loaded from the sample path.
bool BindFrame(CVxFrameParts& frame, const FRAME_ITEM& row, const std::string& sample);

// A new merge frame bound to the row's field, showing the sample.
CVxFrameParts* MakeFrame(const FRAME_ITEM& row, const std::string& sample);

} // namespace merge_field
