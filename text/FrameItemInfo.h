#pragma once
// CFrameItemInfo: the fixed catalogue of person-data fields a merge frame
// can be bound to. Each field is a command id whose string is its menu
// caption; the catalogue translates between frame items and the fields of
// the person store and lists the other fields of a frame's group.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CVxParts;
class CVxFrameParts;

struct FRAME_ITEM {
    int32_t command;    // also the caption's string id
    int32_t group;      // FrameItemGroup, 1-6
    int32_t storeGroup; // -2 names, -1 images, 0 personal, 1 company
    int32_t language;   // 0 Japanese, 1 English
    int32_t storeIndex;
    int32_t item;       // the frame's item index
    int32_t form;       // phone-book QR form: -1 none, 0 DoCoMo, 1 SoftBank
};

// A choice of the merge-field menu: command id and caption (CP932).
struct FrameItemChoice {
    int32_t command;
    std::string caption;
};

class CFrameItemInfo {
public:
    static constexpr int32_t kOtherItemsCommand = 33193;
    static constexpr std::size_t kRowCount = 57;
    static constexpr std::size_t kListCount = 11;

    static std::span<const FRAME_ITEM> Table();
    // The choice lists in their order, each ending with kOtherItemsCommand.
    static std::span<const std::vector<int32_t>> ChoiceLists();

    // The row of the command, or null.
    static const FRAME_ITEM* FindByCommand(int32_t command);
    // The store field of a frame: group and language out, index returned;
    // with adjust, the position in the English lists (which lack the postal codes).
    static int32_t GetStoreAddress(const CVxFrameParts& frame, int32_t& storeGroup, int32_t& language, int32_t adjust);
    // -1 unless item is 15; then 1 for the SoftBank form of the frame's QR settings, else 0.
    static int32_t GetPhoneBookForm(int32_t item, const CVxFrameParts& frame);
    // Appends the other choices of the frame's list.
    static void ListOtherItems(const CVxFrameParts& frame, std::vector<FrameItemChoice>& list);
    // The caption of a bound frame ("個人/英語/TEL" ...), empty for anything else.
    static std::string GetItemCaption(const CVxParts* part);
};

// The row of the command, or null.
const FRAME_ITEM* FindFrameItem(int32_t command);
