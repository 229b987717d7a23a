// The merge-frame page's rules without widgets: the four item lists, list
// positions ↔ frame items, the group a choice means, the radios of a group,
// and the values listed from the persons chosen for printing.
#include "app/panes/frame/FrameInsertLogic.h"
#include "platform/core/Cp932.h"
#include "tests/view_insert/FakePersons.h"
#include "text/FrameItemInfo.h"
#include "text/FrameParts.h"

#include <gtest/gtest.h>

namespace {
using L = FrameInsertLogic;

// For each of the four language and kind lists, a position goes to a group, an item and a form
// that must name a catalogue row, and GetListIndex must map them back to the same position.
TEST(FrameInsertRules, EveryPositionOfEveryListIsACatalogueRowAndMapsBack)
{
    struct List {
        int32_t language, kind;
        std::size_t count;
    };
    // Two names, three pictures, the listed fields, two phone-book codes.
    const List lists[] = {{0, 0, 2 + 3 + 9 + 2}, {1, 0, 2 + 3 + 8 + 2}, {0, 1, 2 + 3 + 13 + 2}, {1, 1, 2 + 3 + 12 + 2}};
    for (const List& list : lists) {
        const std::vector<std::string> captions = L::ItemCaptions(list.language, list.kind);
        ASSERT_EQ(captions.size(), list.count) << list.language << "/" << list.kind;
        // The length is passed on because the phone-book entries are found counting from the end
        // of the list.
        const int32_t n = int32_t(captions.size());
        for (int32_t position = 0; position < n; ++position) {
            SCOPED_TRACE(cp932::ToUtf8(captions[std::size_t(position)]));
            const int32_t group = L::GroupOf(position, list.kind, list.language);
            const int32_t item = L::GetItemIndex(position, n, group);
            const int32_t form = L::GetForm(position, n);
            const FRAME_ITEM* row = L::RowOf(group, item, form);
            ASSERT_NE(row, nullptr) << "group " << group << " item " << item << " form " << form;
            EXPECT_EQ(L::GetListIndex(item, group, n, form), position);
        }
    }
}

TEST(FrameInsertRules, PositionsOfTheParts)
{
    // English personal "TEL" is position 7, Japanese "個人TEL" position 8:
    // both telephone items.
    EXPECT_EQ(cp932::ToUtf8(L::ItemCaptions(1, 0)[7]), "TEL");
    // The same item 3 sits at position 7 of the 15-entry English list and at position 8 of the
    // 16-entry Japanese one, because of that one extra field.
    EXPECT_EQ(L::GetItemIndex(7, 15, framePersonalEnglish), 3);
    EXPECT_EQ(cp932::ToUtf8(L::ItemCaptions(0, 0)[8]), "個人TEL");
    EXPECT_EQ(L::GetItemIndex(8, 16, framePersonalJapanese), 3);
    // The last entry is the SoftBank phone-book code.
    EXPECT_EQ(L::GetItemIndex(15, 16, framePersonalJapanese), L::kPhoneBookItem);
    // The last two positions carry forms 1 and 0; every earlier position has form -1.
    EXPECT_EQ(L::GetForm(15, 16), 1);
    EXPECT_EQ(L::GetForm(14, 16), 0);
    EXPECT_EQ(L::GetForm(13, 16), -1);
    // With form 1, the phone-book item maps back to position 15.
    EXPECT_EQ(L::GetListIndex(L::kPhoneBookItem, framePersonalJapanese, 16, 1), 15);
    EXPECT_EQ(L::GetListIndex(-1, frameFreeText, 16, -1), -1) << "free text selects nothing";
}

TEST(FrameInsertRules, GroupsAndRadios)
{
    struct Case {
        int32_t position, kind, language, group;
    };
    // Entries are position, kind, language and the expected group.
    const Case groups[] = {
        {0, 0, 0, 1}, {1, 1, 1, 2}, {3, 0, 1, 1} /* pictures are group 1 */, {5, 0, 0, 3},
        {5, 0, 1, 4}, {5, 1, 0, 5}, {9, 1, 1, 6},
    };
    for (const Case& c : groups)
        EXPECT_EQ(L::GroupOf(c.position, c.kind, c.language), c.group) << c.position;

    struct Radios {
        int32_t group, kindBefore, kind, language;
    };
    // Entries are the group, the kind before the call, and the kind and language expected after
    // it; a kind of -1 before the call becomes 0.
    const Radios radios[] = {
        {1, -1, 0, 0}, {1, 1, 1, 0} /* kind kept */, {2, -1, 0, 1}, {2, 1, 1, 1}, {0, 1, 0, 0},
        {3, 1, 0, 0},  {4, 1, 0, 1},  {5, 0, 1, 0}, {6, 0, 1, 1},
    };
    for (const Radios& r : radios) {
        int32_t kind = r.kindBefore, language = -1;
        L::RadiosOf(r.group, kind, language);
        EXPECT_EQ(kind, r.kind) << r.group;
        EXPECT_EQ(language, r.language) << r.group;
    }
}

TEST(FrameInsertRules, ValuesOfThePersonsChosenForPrinting)
{
    FakePersons persons;
    // Persons are added with true when chosen for printing; only the first and fourth have a
    // telephone and are chosen.
    FakePersons::Set(persons.Add(true), 0, 0, 3, "03-1111-1111");
    FakePersons::Set(persons.Add(false), 0, 0, 3, "03-2222-2222");
    persons.Add(true); // no telephone
    FakePersons::Set(persons.Add(true), 0, 0, 3, "03-4444-4444");
    const FRAME_ITEM& tel = *L::RowOf(framePersonalJapanese, 3, -1);
    const std::vector<std::string> values = L::ListValues(&persons, tel);
    // Values follow the persons' order and skip those not chosen or with no value.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0], "03-1111-1111");
    EXPECT_EQ(values[1], "03-4444-4444");
    EXPECT_TRUE(L::ListValues(nullptr, tel).empty());
    FakePersons nobody;
    // This person is not chosen for printing, so the phone-book code lists nothing even though it
    // is set.
    nobody.Add(false).phoneBook = "name,tel";
    EXPECT_TRUE(L::ListValues(&nobody, *L::RowOf(framePersonalJapanese, 15, 0)).empty());
}

} // namespace
