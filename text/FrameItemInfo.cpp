/*
 * Maps a frame to where its item lives in the profile store, and lists the other items the frame
 * could show. GetStoreAddress turns the frame's item group and index into a store group (names,
 * images, personal or company), a language and an index, and can shift some English indices down
 * one. ListOtherItems uses that address to pick one of the command lists from Lists and leave out
 * the current entry. GetItemCaption builds a readable caption from the same address. kTable holds
 * one row per item command for lookup by command, and every list ends with the command for other
 * items.
 */
#include "text/FrameItemInfo.h"

#include "persons/ProfileStore.h"
#include "platform/core/Cp932.h"
#include "resources/StringTable.h"
#include "text/FrameParts.h"

#include <array>

namespace {

// Store groups as GetStoreAddress reports them and GetItemCaption passes them to
// CProfileStore::GetFieldNames: names and images below zero, personal 0, company 1.
constexpr int32_t kNames = -2;
constexpr int32_t kImages = -1;
constexpr int32_t kPersonal = 0;
constexpr int32_t kCompany = 1;
// Within the name groups, item indices 2 to 4 are images; they are stored from 0, so item 2 is
// image 0.
constexpr int32_t kFirstImageItem = 2;
constexpr int32_t kLastImageItem = 4;
// English company items after this index shift down one when the address is adjusted.
constexpr int32_t kCompanyPostalCode = 5;

// Rows are looked up by their first value, the command. The 57 commands are distinct, so the first
// match FindByCommand finds is the only one, and the same commands make up the lists in Lists.
constexpr std::array<FRAME_ITEM, CFrameItemInfo::kRowCount> kTable = {{
    {33138, 1, -2, 0, 0, 0, -1},  {33139, 1, -2, 0, 1, 1, -1},  {33154, 2, -2, 1, 0, 0, -1},
    {33155, 2, -2, 1, 1, 1, -1},  {33140, 1, -1, 0, 0, 2, -1},  {33141, 1, -1, 0, 1, 3, -1},
    {33142, 1, -1, 0, 2, 4, -1},  {33143, 3, 0, 0, 0, 0, -1},   {33144, 3, 0, 0, 1, 1, -1},
    {33145, 3, 0, 0, 2, 2, -1},   {33146, 3, 0, 0, 3, 3, -1},   {33147, 3, 0, 0, 4, 4, -1},
    {33148, 3, 0, 0, 5, 5, -1},   {33149, 3, 0, 0, 6, 6, -1},   {33150, 3, 0, 0, 7, 7, -1},
    {33151, 3, 0, 0, 8, 8, -1},   {33152, 3, 0, 0, 15, 15, 0},  {33153, 3, 0, 0, 15, 15, 1},
    {33156, 4, 0, 1, 1, 1, -1},   {33157, 4, 0, 1, 2, 2, -1},   {33158, 4, 0, 1, 3, 3, -1},
    {33159, 4, 0, 1, 4, 4, -1},   {33160, 4, 0, 1, 5, 5, -1},   {33161, 4, 0, 1, 6, 6, -1},
    {33162, 4, 0, 1, 7, 7, -1},   {33163, 4, 0, 1, 8, 8, -1},   {33164, 4, 0, 1, 15, 15, 0},
    {33165, 4, 0, 1, 15, 15, 1},  {33166, 5, 1, 0, 0, 0, -1},   {33167, 5, 1, 0, 1, 1, -1},
    {33168, 5, 1, 0, 2, 2, -1},   {33169, 5, 1, 0, 3, 3, -1},   {33170, 5, 1, 0, 4, 4, -1},
    {33171, 5, 1, 0, 5, 5, -1},   {33172, 5, 1, 0, 6, 6, -1},   {33173, 5, 1, 0, 7, 7, -1},
    {33174, 5, 1, 0, 8, 8, -1},   {33175, 5, 1, 0, 9, 9, -1},   {33176, 5, 1, 0, 10, 10, -1},
    {33177, 5, 1, 0, 11, 11, -1}, {33178, 5, 1, 0, 12, 12, -1}, {33179, 5, 1, 0, 15, 15, 0},
    {33180, 5, 1, 0, 15, 15, 1},  {33181, 6, 1, 1, 0, 0, -1},   {33182, 6, 1, 1, 1, 1, -1},
    {33183, 6, 1, 1, 2, 2, -1},   {33184, 6, 1, 1, 3, 3, -1},   {33185, 6, 1, 1, 4, 4, -1},
    {33186, 6, 1, 1, 6, 6, -1},   {33187, 6, 1, 1, 7, 7, -1},   {33188, 6, 1, 1, 8, 8, -1},
    {33189, 6, 1, 1, 9, 9, -1},   {33190, 6, 1, 1, 10, 10, -1}, {33191, 6, 1, 1, 11, 11, -1},
    {33192, 6, 1, 1, 12, 12, -1}, {33194, 6, 1, 1, 15, 15, 0},  {33195, 6, 1, 1, 15, 15, 1},
}};

// Every id from first to last inclusive, then kOtherItemsCommand: Range(33140, 33142) gives four
// entries.
std::vector<int32_t> Range(int32_t first, int32_t last)
{
    std::vector<int32_t> ids;
    for (int32_t id = first; id <= last; ++id)
        ids.push_back(id);
    ids.push_back(CFrameItemInfo::kOtherItemsCommand);
    return ids;
}

std::vector<int32_t> Pair(int32_t first, int32_t second) { return {first, second, CFrameItemInfo::kOtherItemsCommand}; }

// Names Japanese, names English, images, then personal and company lists,
// each in Japanese, Japanese phone-book, English, English phone-book.
enum ListIndex : std::size_t {
    namesJapanese, namesEnglish, images,
    personalJapanese, personalPhoneJapanese, personalEnglish, personalPhoneEnglish,
    companyJapanese, companyPhoneJapanese, companyEnglish, companyPhoneEnglish,
};

const std::array<std::vector<int32_t>, CFrameItemInfo::kListCount>& Lists()
{
    // Built once, on the first call. The order of the eleven lists must follow ListIndex, which
    // ListOtherItems uses to index them.
    static const std::array<std::vector<int32_t>, CFrameItemInfo::kListCount> lists = {
        Pair(33138, 33139), Pair(33154, 33155), Range(33140, 33142),
        Range(33143, 33151), Pair(33152, 33153), Range(33156, 33163), Pair(33164, 33165),
        Range(33166, 33178), Pair(33179, 33180), Range(33181, 33192), Pair(33194, 33195),
    };
    return lists;
}

std::string Utf8(const char* text) { return cp932::FromUtf8(text); }

} // namespace

std::span<const FRAME_ITEM> CFrameItemInfo::Table() { return kTable; }

std::span<const std::vector<int32_t>> CFrameItemInfo::ChoiceLists() { return Lists(); }

const FRAME_ITEM* CFrameItemInfo::FindByCommand(int32_t command)
{
    // A linear search: an unknown command gives nullptr, and a found row points into the static
    // table, so it stays valid for the program's life.
    for (const FRAME_ITEM& row : kTable)
        if (row.command == command)
            return &row;
    return nullptr;
}

const FRAME_ITEM* FindFrameItem(int32_t command) { return CFrameItemInfo::FindByCommand(command); }

int32_t CFrameItemInfo::GetStoreAddress(const CVxFrameParts& frame, int32_t& storeGroup, int32_t& language,
                                        int32_t adjust)
{
    const int32_t group = frame.GetItemGroup();
    int32_t item = frame.GetItemIndex();
    const bool image = item >= kFirstImageItem && item <= kLastImageItem;
    switch (group) {
    case frameNameJapanese:
    // Only name groups split off images: personal and company items 2 to 4 stay in their groups,
    // and an unknown group counts as names.
    case frameNameEnglish: storeGroup = image ? kImages : kNames; break;
    case framePersonalJapanese:
    case framePersonalEnglish: storeGroup = kPersonal; break;
    case frameCompanyJapanese:
    case frameCompanyEnglish: storeGroup = kCompany; break;
    default: storeGroup = kNames; break;
    }
    language = group == frameNameEnglish || group == framePersonalEnglish || group == frameCompanyEnglish ? 1 : 0;
    // With adjust set, English personal items below the phone-book index move down one, but
    // English company items move only above the postal code: English company item 7 becomes 6,
    // while 5 stays 5.
    if (adjust && language == 1 && item < kPhoneBookIndex &&
        (storeGroup == kPersonal || (storeGroup == kCompany && item > kCompanyPostalCode)))
        --item;
    // Images are rebased to start at 0; other groups keep the index, adjusted or not.
    return storeGroup == kImages ? item - kFirstImageItem : item;
}

int32_t CFrameItemInfo::GetPhoneBookForm(int32_t item, const CVxFrameParts& frame)
{
    // Any item but the phone-book item gives -1. For the phone-book item, the barcode's phone-book
    // form gives 1 when it is 1 and 0 for any other value.
    if (item != kPhoneBookIndex)
        return -1;
    return frame.Barcode().qr.phoneBookForm == 1 ? 1 : 0;
}

void CFrameItemInfo::ListOtherItems(const CVxFrameParts& frame, std::vector<FrameItemChoice>& list)
{
    int32_t storeGroup = 0;
    int32_t language = 0;
    // The adjusted index is the current item's place in its list, so that entry is skipped below.
    int32_t position = GetStoreAddress(frame, storeGroup, language, 1);
    const int32_t form = GetPhoneBookForm(frame.GetItemIndex(), frame);
    const bool english = language == 1;
    std::size_t which = 0;
    switch (storeGroup) {
    case kNames: which = english ? namesEnglish : namesJapanese; break;
    case kImages: which = images; break;
    case kPersonal:
        which = form >= 0 ? (english ? personalPhoneEnglish : personalPhoneJapanese)
                          : (english ? personalEnglish : personalJapanese);
        break;
    default:
        which = form >= 0 ? (english ? companyPhoneEnglish : companyPhoneJapanese)
                          : (english ? companyEnglish : companyJapanese);
        break;
    }
    // For the phone-book item, the place is its form instead: form 1 leaves out the second
    // phone-book command and keeps the first and the other-items command.
    if (form >= 0)
        position = form;
    const std::vector<int32_t>& ids = Lists()[which];
    // Entries are appended to list, which is not cleared first; each caption is the string-table
    // entry whose id is the command.
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (int32_t(i) != position)
            list.push_back({ids[i], string_table::Load(uint32_t(ids[i]))});
}

std::string CFrameItemInfo::GetItemCaption(const CVxParts* part)
{
    const auto* frame = dynamic_cast<const CVxFrameParts*>(part);
    // Parts that are not frames, and free-text frames, have no caption.
    if (!frame || frame->GetItemGroup() == frameFreeText)
        return {};
    int32_t storeGroup = 0;
    int32_t language = 0;
    const int32_t index = GetStoreAddress(*frame, storeGroup, language, 0);
    std::string caption;
    // Personal and company captions start with the group and then the language, each followed by a
    // slash; names and images get no prefix.
    if (storeGroup == kPersonal || storeGroup == kCompany) {
        caption = Utf8(storeGroup == kPersonal ? "個人/" : "会社/");
        caption += Utf8(language == 0 ? "日本語/" : "英語/");
    }
    // The phone-book item's caption depends only on its form, not on the store's field names.
    if (frame->GetItemIndex() == kPhoneBookIndex)
        return caption + Utf8(GetPhoneBookForm(kPhoneBookIndex, *frame) == 1 ? "電話帳登録(バーコード:ソフトバンク)"
                                                                             : "電話帳登録(バーコード:ドコモ)");
    // The caption uses the unadjusted index; an index outside the field-name list leaves only the
    // prefix.
    const std::span<const std::string> names = CProfileStore::GetFieldNames(storeGroup, language);
    if (index >= 0 && std::size_t(index) < names.size())
        caption += names[std::size_t(index)];
    return caption;
}
