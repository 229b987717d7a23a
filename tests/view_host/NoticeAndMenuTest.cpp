// The notice "card contents replaced / part deleted" and the lines of the
// view's context menus.
#include "app/document/CardContentsNotice.h"
#include "text/FrameItemInfo.h"
#include "view/ContextMenuItems.h"

#include <gtest/gtest.h>

namespace {

// The first listener adds 1 for a replaced-contents change and 10 for any other kind, so its total
// shows which notices it heard: 11 is one replacement plus one deletion.
TEST(CardContentsNotice, ListenersHearUntilTheirSubscriptionEnds)
{
    CardContentsNotice notice;
    int32_t first = 0, second = 0;
    CardContentsNotice::Subscription a = notice.Listen([&](const CardContentsChange& c) {
        first += c.kind == CardContentsChange::contentsReplaced ? 1 : 10;
    });
    {
        // b is declared inside the block, so its subscription ends at the closing brace. It hears
        // the replacement but not the later deletion, which leaves second at 1.
        CardContentsNotice::Subscription b = notice.Listen([&](const CardContentsChange&) { ++second; });
        notice.ContentsReplaced(nullptr);
    }
    notice.PartDeleted(nullptr);
    EXPECT_EQ(first, 11);
    EXPECT_EQ(second, 1);
    // Reset ends a's subscription before the notice object goes away, so the following replacement
    // leaves first at 11.
    a.Reset();
    notice.ContentsReplaced(nullptr);
    EXPECT_EQ(first, 11);
}

TEST(CardContentsNotice, ListenerMayEndAnotherDuringTheNotice)
{
    CardContentsNotice notice;
    int32_t heard = 0;
    CardContentsNotice::Subscription later;
    // The first listener resets the later subscription during the same notice. heard must stay 0,
    // so a subscription ended mid-notice is not called afterwards. The test relies on listeners
    // being called in the order they were registered.
    CardContentsNotice::Subscription first = notice.Listen([&](const CardContentsChange&) { later.Reset(); });
    later = notice.Listen([&](const CardContentsChange&) { ++heard; });
    notice.ContentsReplaced(nullptr);
    EXPECT_EQ(heard, 0);
}

TEST(CardContentsNotice, SubscriptionOutlivingTheNoticeIsSafe)
{
    CardContentsNotice::Subscription kept;
    {
        CardContentsNotice notice;
        kept = notice.Listen([](const CardContentsChange&) {});
    }
    // The notice was destroyed with the block, so Reset here must not reach back into it.
    kept.Reset();
}

// Collects only the ids of the top-level lines; a popup's children are not included.
std::vector<int32_t> Ids(const std::vector<ContextMenuLine>& lines)
{
    std::vector<int32_t> ids;
    for (const ContextMenuLine& line : lines)
        ids.push_back(line.id);
    return ids;
}

TEST(ContextMenuLines, ByViewAndSelection)
{
    constexpr int32_t S = ContextMenuLine::kSeparator;
    // With the first argument true, the short list comes back even though three parts are
    // selected.
    EXPECT_EQ(Ids(context_menu::Lines(true, 3, nullptr)), (std::vector<int32_t>{32785, S, 32772}));
    EXPECT_EQ(Ids(context_menu::Lines(false, 0, nullptr)), (std::vector<int32_t>{32785, 57635, 57634, 57637}));
    EXPECT_EQ(Ids(context_menu::Lines(false, 1, nullptr)),
              (std::vector<int32_t>{32785, 57635, 57634, 57637, S, 32842, 32841, 32839, 32840, S, 32832, S, 32871}));
    // Two selected parts add 32831 after 32832 and end in 32834 instead of the single-part ending
    // 32871.
    EXPECT_EQ(Ids(context_menu::Lines(false, 2, nullptr)), (std::vector<int32_t>{32785, 57635, 57634, 57637, S, 32842,
                                                                                 32841, 32839, 32840, S, 32832, 32831,
                                                                                 S, 32834}));
    const std::vector<ContextMenuLine> lines = context_menu::Lines(false, 1, nullptr);
    EXPECT_EQ(lines[2].text, "ｺﾋﾟｰ");
    EXPECT_EQ(lines[5].text, "一番前へ");
    EXPECT_EQ(lines.back().text, "プロパティ...");
}

TEST(ContextMenuLines, BoundFrameAddsTheFieldPopup)
{
    const std::vector<FrameItemChoice> choices{{33100, "\x8c\xc2\x90\x6c"}, {33101, "TEL"}};
    const std::vector<ContextMenuLine> lines = context_menu::Lines(false, 1, &choices);
    // 15 is the 13 lines of the one-part list plus the popup and its separator.
    ASSERT_EQ(lines.size(), 15u);
    // The popup and its separator go in just before the final entry, at indexes 12 and 13, which
    // pushes 32871 from 12 to 14.
    const ContextMenuLine& popup = lines[12];
    EXPECT_EQ(popup.id, ContextMenuLine::kPopup);
    EXPECT_EQ(popup.text, "流し込み項目の変更");
    ASSERT_EQ(popup.children.size(), 2u);
    EXPECT_EQ(popup.children[0].id, 33100);
    EXPECT_EQ(popup.children[0].text, "個人");
    EXPECT_EQ(lines[13].id, ContextMenuLine::kSeparator);
    EXPECT_EQ(lines[14].id, 32871);
}

} // namespace
