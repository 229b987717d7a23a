/*
 * Maps positions of the merge-frame list to frame items and back. The list holds the name fields
 * (group -2), the picture fields (group -1), the listed fields of the personal (0) or company (1)
 * store group, and then the two phone-book rows. GetItemIndex and GetListIndex mirror each other
 * through fixed offsets; the English company list shifts by one after its gap. GroupOf and
 * RadiosOf tie positions and item groups to the radios. RowOf and ListValues read the catalogue
 * and the persons chosen for printing.
 */
#include "app/panes/frame/FrameInsertLogic.h"

#include "persons/ProfileStore.h"
#include "platform/core/Cp932.h"
#include "text/FrameItemInfo.h"
#include "text/FrameParts.h"
#include "view/PersonFieldSource.h"

namespace {
constexpr int32_t kNames = -2, kImages = -1;
constexpr int32_t kLastImagePosition = 4;
// In the English company list the postal code is missing after position 9.
constexpr int32_t kEnglishCompanyGap = 4;
constexpr int32_t kCompanyFirstAfterGap = 10;

// Returns the names of one store group in store order, keeping only those the store marks as
// listed. It stops at the shorter of the reported count and the span.
std::vector<std::string> FieldNames(int32_t group, int32_t language)
{
    int32_t count = 0;
    const std::span<const std::string> names = CProfileStore::GetFieldNames(group, language, &count);
    std::vector<std::string> listed;
    for (int32_t i = 0; i < count && std::size_t(i) < names.size(); ++i)
        if (CProfileStore::IsFieldListed(group, language, i))
            listed.push_back(names[std::size_t(i)]);
    return listed;
}
} // namespace

std::vector<std::string> FrameInsertLogic::ItemCaptions(int32_t language, int32_t kind)
{
    std::vector<std::string> captions;
    for (int32_t group : {kNames, kImages, kind == kCompany ? 1 : 0}) {
        const std::vector<std::string> names = FieldNames(group, language);
        captions.insert(captions.end(), names.begin(), names.end());
    }
    // The two phone-book rows close the list, DoCoMo then SoftBank; GetForm reads these from the
    // last two positions.
    captions.push_back(cp932::FromUtf8("電話帳登録(バーコード:ドコモ)"));
    captions.push_back(cp932::FromUtf8("電話帳登録(バーコード:ソフトバンク)"));
    return captions;
}

int32_t FrameInsertLogic::GetItemIndex(int32_t position, int32_t count, int32_t group)
{
    // The last two positions are the phone-book rows, whatever the group.
    if (position >= count - 2)
        return kPhoneBookItem;
    // For the groups up to frameNameEnglish, the position is the item itself.
    if (group <= frameNameEnglish)
        return position;
    // English personal fields are offset by 4. English company fields are offset by 5 up to
    // position 9 and by 4 after it, so position 9 gives item 4 and position 10 gives item 6,
    // skipping item 5.
    if (group == framePersonalEnglish || (group == frameCompanyEnglish && position - 5 > kEnglishCompanyGap))
        return position - 4;
    return position - 5;
}

int32_t FrameInsertLogic::GetListIndex(int32_t item, int32_t group, int32_t count, int32_t form)
{
    // Form 1 maps to the last row; any other form maps to the row before it.
    if (item == kPhoneBookItem)
        return form == 1 ? count - 1 : count - 2;
    // A free-text frame has no list position.
    if (group == frameFreeText)
        return -1;
    if (group <= frameNameEnglish)
        return item;
    if (group == framePersonalEnglish || (group == frameCompanyEnglish && item + 5 > kCompanyFirstAfterGap))
        return item + 4;
    return item + 5;
}

int32_t FrameInsertLogic::GetForm(int32_t position, int32_t count)
{
    // For example, with 20 rows position 18 is form 0, position 19 is form 1, and every other
    // position is -1.
    return position == count - 2 ? 0 : position == count - 1 ? 1 : -1;
}

int32_t FrameInsertLogic::GroupOf(int32_t position, int32_t kind, int32_t language)
{
    const bool english = language == kEnglish;
    // Positions after 4 are store fields and take the group of the kind and language.
    if (position > kLastImagePosition) {
        if (kind == kCompany)
            return english ? frameCompanyEnglish : frameCompanyJapanese;
        return english ? framePersonalEnglish : framePersonalJapanese;
    }
    // Only positions 0 and 1 can take the English name group; positions 2 to 4 take the Japanese
    // name group in either language.
    return english && position < 2 ? frameNameEnglish : frameNameJapanese;
}

void FrameInsertLogic::RadiosOf(int32_t group, int32_t& kind, int32_t& language)
{
    switch (group) {
    // The two name groups set only the language, then break to the check below. The radios keep
    // the kind they already show unless it is unset. The store groups set both and return.
    case frameNameJapanese: language = kJapanese; break;
    case frameNameEnglish: language = kEnglish; break;
    case frameCompanyJapanese: kind = kCompany, language = kJapanese; return;
    case frameCompanyEnglish: kind = kCompany, language = kEnglish; return;
    case framePersonalEnglish: kind = kPersonal, language = kEnglish; return;
    default: kind = kPersonal, language = kJapanese; return;
    }
    if (kind < 0)
        kind = kPersonal;
}

const FRAME_ITEM* FrameInsertLogic::RowOf(int32_t group, int32_t item, int32_t form)
{
    // A linear search of the catalogue; the first matching row wins.
    for (const FRAME_ITEM& row : CFrameItemInfo::Table())
        if (row.group == group && row.item == item && row.form == form)
            return &row;
    return nullptr;
}

std::vector<std::string> FrameInsertLogic::ListValues(const PersonFieldSource* persons, const FRAME_ITEM& row)
{
    std::vector<std::string> values;
    // A null source yields an empty list.
    for (int32_t n = 0; persons && n < persons->GetCount(); ++n) {
        if (!persons->IsChosen(n))
            continue;
        // Phone-book rows (form 0 or 1) take the person's phone-book sample. Other rows read the
        // one field at the row's store index.
        std::string value = row.form >= 0 ? persons->GetPhoneBookSample(n, row.storeGroup, row.language)
                                          : persons->GetField(n, row.storeGroup, row.language, row.storeIndex, 0);
        if (!value.empty())
            values.push_back(std::move(value));
    }
    return values;
}
