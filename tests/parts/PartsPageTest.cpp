// The page container, groups and embedded parts.
#include "PartsFixtures.h"

#include "framework/parts/BackGround.h"
#include "framework/parts/GroupParts.h"
#include "framework/parts/OLEParts.h"

#include <gtest/gtest.h>

namespace {
// Five parts 0..4 from the top, each a box at x = 100 * i; user value i.
std::vector<CVxParts*> FillPage(CVxPartsPage& page, int count = 5)
{
    // Slot i ends up i places from the top of the page, whatever order the parts are created in.
    std::vector<CVxParts*> parts(count);
    // Built from the bottom up because AddPart puts each new part on top, so part 0, added last,
    // is topmost.
    for (int i = count - 1; i >= 0; --i) {
        parts[i] = new CVxRectParts(DRect{100.0 * i, 0, 100.0 * i + 50, 50});
        // The user value lets tests map parts returned by the page back to their index.
        parts[i]->SetUserValue(i);
        page.AddPart(parts[i]);
    }
    return parts;
}
} // namespace

TEST(PartsPage, ZOrderAndHitTests)
{
    TestDocument document;
    CVxPartsPage page(&document);
    TestHost host;
    auto* lower = new CVxRectParts(DRect{0, 0, 100, 100});
    auto* upper = new CVxRectParts(DRect{50, 50, 150, 150});
    EXPECT_EQ(page.AddPart(lower), 1);
    EXPECT_EQ(page.AddPart(upper), 1);
    // A part already on the page is refused, as is a null part, so the count stays at two.
    EXPECT_EQ(page.AddPart(upper), 0);
    EXPECT_EQ(page.AddPart(nullptr), 0);
    EXPECT_EQ(page.GetPartCount(), 2);
    // Both boxes cover (75, 75); the one added later is on top and wins.
    EXPECT_EQ(page.PartFromPoint(75, 75, &host), upper);
    // Moved to the top, the lower part is found instead.
    page.RemovePart(lower, 0);
    page.AddPart(lower);
    EXPECT_EQ(page.PartFromPoint(75, 75, &host), lower);
    // Hidden parts are skipped while a view exists, and hit without one.
    lower->SetShown(0);
    EXPECT_EQ(page.PartFromPoint(75, 75, &host), upper);
    document.viewExists = false;
    EXPECT_EQ(page.PartFromPoint(75, 75, &host), lower);
    EXPECT_EQ(page.PartFromPoint(500, 500, &host), nullptr);
}

TEST(PartsPage, SelectionKeepsTheMostRecentFirst)
{
    CVxPartsPage page;
    const auto parts = FillPage(page, 3);
    // Select answers 1 only when the selection changed.
    EXPECT_EQ(page.Select(parts[2], 0), 1);
    EXPECT_EQ(page.Select(parts[0], 0), 1);
    // Index 0 is the most recently selected part.
    EXPECT_EQ(page.GetSelectedIndex(parts[0]), 0);
    EXPECT_EQ(page.GetSelectedIndex(parts[2]), 1);
    EXPECT_EQ(page.GetSelectedIndex(parts[1]), -1);
    // Selecting an already selected part with flag 0 changes nothing; flag 1 toggles it off.
    EXPECT_EQ(page.Select(parts[0], 0), 0);
    EXPECT_EQ(page.IsSelected(parts[0]), 1);
    EXPECT_EQ(page.Select(parts[0], 1), 1);
    EXPECT_EQ(page.IsSelected(parts[0]), 0);
    EXPECT_EQ(page.Deselect(parts[0]), 0);
    CVxRectParts stranger;
    // A part that is not on this page cannot be selected.
    EXPECT_EQ(page.Select(&stranger, 0), 0);
    // Deselect(nullptr) clears everything and answers 1 only if something was selected.
    EXPECT_EQ(page.Deselect(nullptr), 1);
    EXPECT_EQ(page.Deselect(nullptr), 0);

    // Selection bounds and handle hits of selected parts.
    TestHost host;
    page.Select(parts[1], 0);
    page.Select(parts[2], 0);
    DRect bounds;
    page.GetSelectionBounds(bounds);
    // Union of part 1 (x 100 to 150) and part 2 (x 200 to 250).
    EXPECT_EQ(bounds, (DRect{100, 0, 250, 50}));
    int32_t index = -1;
    // Handle 4 is the bottom-right corner, and (250, 50) is part 2's bottom-right corner.
    EXPECT_EQ(page.HitTestSelectedHandle(250, 50, index, &host), parts[2]);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(page.HitTestSelectedHandle(0, 0, index, &host), nullptr);
    page.Deselect(nullptr);
    page.GetSelectionBounds(bounds);
    // An empty selection gives an empty rectangle.
    EXPECT_EQ(bounds, DRect{});
}

TEST(PartsPage, SelectInRectReportsTheChangedParts)
{
    TestDocument document;
    CVxPartsPage page(&document);
    const auto parts = FillPage(page, 3); // x 0-50, 100-150, 200-250
    page.Select(parts[2], 0);
    struct Case {
        DRect r;
        int32_t whole;
        std::vector<int> selected;
        std::vector<int> changed;
    };
    const Case cases[] = {
        // Touches 0 and 1; 2 is deselected.
        {{0, 0, 120, 10}, 0, {0, 1}, {0, 1, 2}},
        // Whole: 1 sticks out and is deselected.
        {{-10, -10, 120, 60}, 1, {0}, {1}},
        {{-10, -10, 260, 60}, 1, {0, 1, 2}, {1, 2}},
    };
    for (const Case& c : cases) {
        // SelectInRect replaces the selection and answers every part whose state flipped, whether
        // selected or deselected.
        const auto changed = page.SelectInRect(c.r, nullptr, c.whole);
        std::vector<int> changedIndexes;
        for (CVxParts* part : changed)
            changedIndexes.push_back(part->GetUserValue());
        EXPECT_EQ(changedIndexes, c.changed);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(page.IsSelected(parts[i]) != 0,
                      std::find(c.selected.begin(), c.selected.end(), i) != c.selected.end()) << i;
    }
    EXPECT_EQ(document.added.size(), 6u);
    // Hidden parts are left out while a view exists.
    parts[0]->SetShown(0);
    page.Deselect(nullptr);
    // The only part under the rectangle is hidden, so nothing is selected and nothing is reported.
    EXPECT_TRUE(page.SelectInRect({-10, -10, 60, 60}, nullptr, 0).empty());
}

TEST(PartsPage, RemovingPartsAndBackground)
{
    CVxPartsPage page;
    // RemoveAll answers 0 when there is nothing to remove, not even a background.
    EXPECT_EQ(page.RemoveAll(), 0);
    page.SetBackGround(new CVxBackGround);
    // The background is stretched to exactly the given rectangle.
    page.FitBackGround({-455, -275, 455, 275});
    EXPECT_EQ(BoxOf(*page.GetBackGround()), (DRect{-455, -275, 455, 275}));
    // A background alone is enough for RemoveAll to answer 1, and it is removed too.
    EXPECT_EQ(page.RemoveAll(), 1);
    EXPECT_EQ(page.HasBackGround(), 0);
    const auto parts = FillPage(page, 2);
    page.Select(parts[0], 0);
    page.SetActivePart(parts[0]);
    CVxRectParts stranger;
    EXPECT_EQ(page.RemovePart(&stranger, 1), 0);
    // Removing a part also drops it from the selection and clears it as the active part.
    EXPECT_EQ(page.RemovePart(parts[0], 1), 1);
    EXPECT_TRUE(page.GetSelection().empty());
    EXPECT_EQ(page.GetActivePart(), nullptr);
    EXPECT_EQ(page.RemoveAll(), 1);
    EXPECT_EQ(page.GetPartCount(), 0);
}

TEST(PartsGroup, GroupingAndUngroupingKeepTheOrder)
{
    TestDocument document;
    CVxPartsPage page(&document);
    const auto parts = FillPage(page);
    page.Select(parts[1], 0);
    page.Select(parts[3], 0);
    auto* group = new CVxGroupParts;
    // GroupSelection takes the selected parts off the page and answers the part just above the
    // topmost of them, so the caller can put the group in their place.
    CVxParts* above = group->GroupSelection(&page);
    EXPECT_EQ(above, parts[0]);
    ASSERT_EQ(group->GetChildren().size(), 2u);
    // Children are stored bottom first: part 3 lies below part 1.
    EXPECT_EQ(group->GetChildren()[0].get(), parts[3]);
    EXPECT_EQ(group->GetChildren()[1].get(), parts[1]);
    EXPECT_EQ(parts[1]->GetParent(), group);
    // Children belong to the group, not the page, but GetPage still finds the page through the
    // parent.
    EXPECT_EQ(parts[1]->GetOwnPage(), nullptr);
    EXPECT_EQ(BoxOf(*group), (DRect{100, 0, 350, 50}));
    // The document's last removal report carries a null part and flag 1.
    EXPECT_EQ(document.removed.back(), std::make_pair(static_cast<CVxParts*>(nullptr), 1));
    page.InsertPartBelow(group, above);
    // Inserted below part 0, the group takes the slot where part 1 was.
    EXPECT_EQ(page.GetPartList(), (std::vector<CVxParts*>{parts[0], group, parts[2], parts[4]}));
    EXPECT_EQ(parts[1]->GetPage(), &page);
    EXPECT_EQ(parts[1]->GetTopGroup(), group);

    group->Ungroup(&page);
    // Ungrouping puts the children back in the group's slot, keeping their order and selecting
    // them.
    EXPECT_EQ(page.GetPartList(), (std::vector<CVxParts*>{parts[0], parts[1], parts[3], parts[2], parts[4]}));
    EXPECT_TRUE(page.IsSelected(parts[1]) && page.IsSelected(parts[3]));
    EXPECT_EQ(parts[3]->GetParent(), nullptr);
    EXPECT_EQ(parts[3]->GetOwnPage(), &page);

    // Grouping the top part: the group goes to the top.
    page.Deselect(nullptr);
    page.Select(parts[0], 0);
    auto* top = new CVxGroupParts;
    // With the topmost part selected there is no part above, so the answer is null and the group
    // belongs on top.
    EXPECT_EQ(top->GroupSelection(&page), nullptr);
    delete top;
    // Nothing selected: an empty group.
    CVxGroupParts empty;
    EXPECT_EQ(empty.GroupSelection(&page), nullptr);
    EXPECT_EQ(BoxOf(empty), DRect{});
}

TEST(PartsGroup, GroupGeometryAndCapabilities)
{
    TestHost host;
    CVxPartsPage page;
    auto* turned = new CVxRectParts(DRect{0, 0, 100, 50});
    auto* plain = new CVxRectParts(DRect{200, 0, 300, 100});
    page.AddPart(turned);
    page.AddPart(plain);
    CVxGroupParts* group = GroupOnPage(page, {plain});
    EXPECT_EQ(group->GetHandleCount(&host), 8);
    // Handle 3 is the middle of the right edge: dragging it 100 units right widens the 100-wide
    // child to 200.
    group->MoveHandle(&host, 3, 100, 0);
    EXPECT_EQ(BoxOf(*plain), (DRect{200, 0, 400, 100}));
    group->Offset(-200, 0);
    EXPECT_EQ(BoxOf(*group), (DRect{0, 0, 200, 100}));
    // Flip still runs on the group even though CanFlip answers 0.
    EXPECT_EQ(group->CanFlip(), 0);
    group->Flip(&host, 1);
    EXPECT_EQ(BoxOf(*plain), (DRect{0, 0, 200, 100}));
    EXPECT_EQ(group->CanSetStandardRatio(), 0);

    // With a turned child: 4 handles and uniform scaling.
    page.RemovePart(turned, 0);
    turned->SetAngle(30);
    page.AddPart(turned);
    CVxGroupParts* outer = GroupOnPage(page, {turned, group});
    EXPECT_EQ(outer->IsRotated(), 1);
    // A turned child makes the group turned, so only its four corner handles are offered.
    EXPECT_EQ(outer->GetHandleCount(&host), 4);
    const DRect before = BoxOf(*plain);
    // A turned group scales uniformly by the smaller factor, 0.5 here, about (0, 0).
    outer->Scale(&host, 2, 0.5, 0, 0);
    EXPECT_EQ(BoxOf(*plain), (DRect{before.left * 0.5, before.top * 0.5, before.right * 0.5, before.bottom * 0.5}));

    // A locked group ignores edits; a clone copies the whole tree.
    outer->SetLocked(1);
    outer->Offset(10, 10);
    // The locked group ignored the offset, so the child did not move.
    EXPECT_EQ(BoxOf(*plain).left, before.left * 0.5);
    auto copy = outer->Clone(1);
    auto* copiedGroup = static_cast<CVxGroupParts*>(copy.get());
    ASSERT_EQ(copiedGroup->GetChildren().size(), 2u);
    // Clone(1) copies the whole tree; copied children hang under the copied group, and only the
    // copy itself keeps the page.
    EXPECT_EQ(copiedGroup->GetChildren()[0]->GetParent(), copiedGroup);
    EXPECT_EQ(copiedGroup->GetChildren()[0]->GetOwnPage(), nullptr);
    EXPECT_EQ(copiedGroup->GetOwnPage(), &page);
    EXPECT_EQ(copiedGroup->IsLocked(), 1);
    EXPECT_EQ(BoxOf(*copiedGroup), BoxOf(*outer));
}

TEST(PartsOle, SharedItemsLiveAsLongAsTheirLastPart)
{
    TestDocument document;
    CVxPartsPage page(&document);
    auto* part = new CVxOLEParts(DRect{100, 100, 200, 200});
    page.AddPart(part);
    // The item attaches itself to the part on construction, starting with one sharer.
    auto* item = new CVxCntrItem(&document, part);
    EXPECT_EQ(part->GetItem(), item);
    EXPECT_EQ(item->GetShareCount(), 1);
    EXPECT_EQ(item->IsBlank(), 0);

    // First extent: HIMETRIC to document units from the top-left corner.
    item->SetExtent({5000, 3000});
    item->UpdateExtent();
    // 5000 by 3000 HIMETRIC becomes 500 by 300 document units, anchored at the box's top-left
    // (100, 100).
    EXPECT_EQ(BoxOf(*part), (DRect{100, 100, 600, 400}));
    EXPECT_EQ(part->GetExtent(), (OleExtent{5000, 3000}));
    // A later extent scales the box.
    item->SetExtent({10000, 3000});
    item->UpdateExtent();
    // Doubling the width extent doubles the box width, from 500 to 1000.
    EXPECT_EQ(BoxOf(*part), (DRect{100, 100, 1100, 400}));
    EXPECT_GE(document.modified, 2);

    // A snapshot shares the item; deleting the original keeps it alive.
    auto snapshot = part->Clone(1);
    // A snapshot clone shares the item and raises its share count.
    EXPECT_EQ(item->GetShareCount(), 2);
    // Purging the original drops the share count to one, and the snapshot keeps the item.
    page.RemovePart(part, 1);
    EXPECT_EQ(static_cast<CVxOLEParts*>(snapshot.get())->GetItem(), item);
    EXPECT_EQ(item->GetShareCount(), 1);
    snapshot.reset(); // frees the item (checked by the sanitizer build)

    // A copy on a page of a document gets its own item.
    auto* own = new CVxOLEParts(DRect{0, 0, 10, 10});
    page.AddPart(own);
    new CVxCntrItem(&document, own);
    // Clone(0) of a part on a document's page makes a separate item, so the original stays at one
    // sharer.
    auto copy = own->Clone(0);
    EXPECT_NE(static_cast<CVxOLEParts*>(copy.get())->GetItem(), own->GetItem());
    EXPECT_EQ(own->GetItem()->GetShareCount(), 1);

    // Editing sets the angle to 0 first.
    own->SetAngle(30);
    // BeginEdit clears the angle and makes the part the page's active part; EndEdit clears the
    // active part again.
    EXPECT_EQ(own->BeginEdit(&page, nullptr), 1);
    EXPECT_EQ(own->GetAngle(), 0.0);
    EXPECT_EQ(page.GetActivePart(), own);
    own->EndEdit(&page);
    EXPECT_EQ(page.GetActivePart(), nullptr);
    // Removing the item's part also takes it off the page, leaving the page empty.
    EXPECT_EQ(own->GetItem()->RemovePart(), 1);
    EXPECT_EQ(page.GetPartCount(), 0);
}
