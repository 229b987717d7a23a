// The frame item catalogue: its table, store addresses, other choices and captions.
#include "persons/ProfileStore.h"
#include "platform/core/Cp932.h"
#include "resources/StringTable.h"
#include "text/FrameItemInfo.h"
#include "text/FrameParts.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Looks up the table row for a command and binds a fresh frame to its group and item; the row is
// dereferenced unchecked, so the command must be in the table.
std::unique_ptr<CVxFrameParts> BoundFrame(int32_t command)
{
    const FRAME_ITEM* row = FindFrameItem(command);
    auto frame = std::make_unique<CVxFrameParts>();
    frame->SetItemGroup(row->group);
    frame->SetItemIndex(row->item);
    // A negative form leaves the frame's QR phone-book form at its default.
    if (row->form >= 0)
        frame->Barcode().qr.phoneBookForm = row->form;
    return frame;
}

// Collects the choices ListOtherItems offers for the frame, in order, checking along the way that
// each caption is the string-table entry for its own command.
std::vector<int32_t> OtherCommands(const CVxFrameParts& frame)
{
    std::vector<FrameItemChoice> list;
    CFrameItemInfo::ListOtherItems(frame, list);
    std::vector<int32_t> ids;
    for (const FrameItemChoice& choice : list) {
        EXPECT_EQ(choice.caption, string_table::Load(uint32_t(choice.command)));
        ids.push_back(choice.command);
    }
    return ids;
}

} // namespace

TEST(FrameItemInfo, TableRowsAndTheirStoreAddresses)
{
    ASSERT_EQ(CFrameItemInfo::Table().size(), 57u);
    ASSERT_EQ(CFrameItemInfo::ChoiceLists().size(), 11u);
    std::set<int32_t> commands;
    for (const FRAME_ITEM& row : CFrameItemInfo::Table()) {
        SCOPED_TRACE(row.command);
        // Each command appears only once in the table.
        EXPECT_TRUE(commands.insert(row.command).second);
        // The lookup returns the table's own row, not a copy, so pointer identity holds.
        EXPECT_EQ(FindFrameItem(row.command), &row);
        EXPECT_FALSE(string_table::LoadUtf8(uint32_t(row.command)).empty());
        // The store address of a frame bound to the row is the row's field.
        const auto frame = BoundFrame(row.command);
        // Seeded with 9 so the checks below show that GetStoreAddress wrote both outputs.
        int32_t storeGroup = 9;
        int32_t language = 9;
        EXPECT_EQ(CFrameItemInfo::GetStoreAddress(*frame, storeGroup, language, 0), row.storeIndex);
        EXPECT_EQ(storeGroup, row.storeGroup);
        EXPECT_EQ(language, row.language);
        // The form BoundFrame set is read back; rows without a form give their negative value.
        EXPECT_EQ(CFrameItemInfo::GetPhoneBookForm(row.item, *frame), row.form);
    }
    // The other-items command and 0 name no row, so the lookup gives null for both.
    EXPECT_EQ(FindFrameItem(CFrameItemInfo::kOtherItemsCommand), nullptr);
    EXPECT_EQ(FindFrameItem(0), nullptr);
    EXPECT_EQ(string_table::LoadUtf8(33193), "その他の項目");
    EXPECT_EQ(string_table::LoadUtf8(33186), "ADDRESS1(Company)");
    // Every choice list ends with the other-items entry.
    for (const auto& list : CFrameItemInfo::ChoiceLists())
        EXPECT_EQ(list.back(), CFrameItemInfo::kOtherItemsCommand);
}

TEST(FrameItemInfo, OtherItemsSkipTheFramesOwn)
{
    // "ADDRESS1" English: position 0 of the English personal list.
    EXPECT_EQ(OtherCommands(*BoundFrame(33156)),
              (std::vector<int32_t>{33157, 33158, 33159, 33160, 33161, 33162, 33163, 33193}));
    // SoftBank phone-book of the Japanese company group: the DoCoMo entry.
    EXPECT_EQ(OtherCommands(*BoundFrame(33180)), (std::vector<int32_t>{33179, 33193}));
    // The frame's own command is left out of its list, and the other-items command comes last.
    EXPECT_EQ(OtherCommands(*BoundFrame(33141)), (std::vector<int32_t>{33140, 33142, 33193}));
    EXPECT_EQ(OtherCommands(*BoundFrame(33139)), (std::vector<int32_t>{33138, 33193}));
    // English company fields after the missing postal code move down one.
    const std::vector<int32_t> company = OtherCommands(*BoundFrame(33188));
    // The list holds twelve entries and none is the frame's own command.
    EXPECT_EQ(company.size(), 12u);
    EXPECT_EQ(std::count(company.begin(), company.end(), 33188), 0);
    EXPECT_EQ(OtherCommands(*BoundFrame(33143)).size(), 9u);
}

TEST(FrameItemInfo, Captions)
{
    // Captions come back in CP932, so they are converted before being compared with UTF-8
    // literals.
    const auto caption = [](int32_t command) { return cp932::ToUtf8(CFrameItemInfo::GetItemCaption(BoundFrame(command).get())); };
    const std::string companyEnglish6 = cp932::ToUtf8(CProfileStore::GetFieldNames(1, 1)[6]);
    EXPECT_EQ(caption(33186), "会社/英語/" + companyEnglish6);
    // This caption is the bare field name, with no group or language prefix.
    EXPECT_EQ(caption(33138), cp932::ToUtf8(CProfileStore::GetFieldNames(-2, 0)[0]));
    EXPECT_EQ(caption(33153), "個人/日本語/電話帳登録(バーコード:ソフトバンク)");
    EXPECT_EQ(caption(33194), "会社/英語/電話帳登録(バーコード:ドコモ)");
    // A free-text frame and a plain rectangle part are bound to no row, so both captions are
    // empty.
    CVxFrameParts freeText;
    EXPECT_EQ(CFrameItemInfo::GetItemCaption(&freeText), "");
    CVxRectParts other;
    EXPECT_EQ(CFrameItemInfo::GetItemCaption(&other), "");
}
