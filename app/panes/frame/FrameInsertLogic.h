#pragma once
// FrameInsertLogic: the rules of the merge-frame page without widgets. The
// page lists the fields of one language and kind (personal or company):
// the two names, the three pictures, the fields the person store lists and
// the two phone-book codes. It translates between list positions and frame
// items, derives the frame's item group from the choice, and lists the
// values that the persons chosen for printing hold in a field.
#include <cstdint>
#include <string>
#include <vector>

class PersonFieldSource;
struct FRAME_ITEM;

class FrameInsertLogic {
public:
    static constexpr int32_t kPersonal = 0, kCompany = 1;
    static constexpr int32_t kJapanese = 0, kEnglish = 1;
    static constexpr int32_t kPhoneBookItem = 15;

    // The captions (CP932) of the list for the language and kind.
    static std::vector<std::string> ItemCaptions(int32_t language, int32_t kind);
    // List position (count entries) → frame item, and back (-1 for free
    // text; form 1 is the SoftBank phone-book code).
    static int32_t GetItemIndex(int32_t position, int32_t count, int32_t group);
    static int32_t GetListIndex(int32_t item, int32_t group, int32_t count, int32_t form);
    // The phone-book form of a position: -1, 0 DoCoMo, 1 SoftBank.
    static int32_t GetForm(int32_t position, int32_t count);
    // The item group a position means.
    static int32_t GroupOf(int32_t position, int32_t kind, int32_t language);
    // The radios of a group; an unset kind (-1) becomes personal.
    static void RadiosOf(int32_t group, int32_t& kind, int32_t& language);
    // The catalogue row of a group, item and form; null when none.
    static const FRAME_ITEM* RowOf(int32_t group, int32_t item, int32_t form);
    // The non-empty values of the field for each person chosen for printing,
    // in the store's order.
    static std::vector<std::string> ListValues(const PersonFieldSource* persons, const FRAME_ITEM& row);
};
