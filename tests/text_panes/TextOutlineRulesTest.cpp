// The text outline page's rules without widgets: switching on and off, the
// rim list operations with the buttons they leave offered, linked widths
// and the width text applied to the selected rim.
#include "app/panes/text/TextOutlineLogic.h"

#include <gtest/gtest.h>

namespace {

// Collects the widths of rims 0 to layerCount-1 from the record passed to Load. The logic edits
// that record in place, as outline.mode changing after SwitchOn shows, so the assertions check
// what is stored.
std::vector<uint16_t> WidthsOf(const FRAME_OUTLINE& outline)
{
    std::vector<uint16_t> widths;
    for (int i = 0; i < outline.layerCount; ++i)
        widths.push_back(outline.layers[std::size_t(i)].width);
    return widths;
}

TEST(TextOutlineLogic, DefaultRecordSwitchedOnAndOffKeepsItsRims)
{
    FRAME_OUTLINE outline;
    TextOutlineLogic logic;
    logic.Load(outline);
    EXPECT_FALSE(logic.IsOn());
    EXPECT_EQ(logic.Selected(), -1);
    logic.SwitchOn();
    EXPECT_EQ(outline.mode, 2);
    EXPECT_EQ(logic.RimCount(), 1);
    EXPECT_EQ(TextOutlineLogic::RimText(logic.Rim(0).width), " 1 %");
    EXPECT_EQ(logic.colour, 0x7A7A7Au);
    EXPECT_EQ(outline.joinKind, 0);
    // With a single rim, only add is offered.
    const TextOutlineLogic::Offered one = logic.Buttons();
    EXPECT_TRUE(one.add);
    EXPECT_FALSE(one.remove || one.keepSelected || one.inward || one.outward || one.link);

    // ApplyWidth takes whole percent and stores ten times it, so 7 becomes 70. The RimText check
    // above shows the same scale, where a stored 10 reads " 1 %". Add then copies the 70 to the
    // new rim.
    logic.ApplyWidth(7);
    logic.Add();
    logic.SwitchOff();
    EXPECT_EQ(outline.mode, 0);
    EXPECT_EQ(outline.layerCount, 2) << "the rims stay while off";
    EXPECT_FALSE(logic.Buttons().add);
    logic.SwitchOn();
    // Add had selected the new rim 1, but switching on again selects rim 0.
    EXPECT_EQ(logic.Selected(), 0);
    EXPECT_EQ(WidthsOf(outline), (std::vector<uint16_t>{70, 70}));
}

// A first rim of 4 (0.4 %) is raised to 10 (1 %) by Load, while the second rim keeps its 3.
// widthNumber then shows the raised first rim as 1.
TEST(TextOutlineLogic, ThinFirstRimIsRaisedOnLoadOthersKeepTheirs)
{
    FRAME_OUTLINE outline;
    outline.mode = 2;
    outline.layerCount = 2;
    outline.layers[0].width = 4;
    outline.layers[1].width = 3;
    TextOutlineLogic logic;
    logic.Load(outline);
    EXPECT_EQ(WidthsOf(outline), (std::vector<uint16_t>{10, 3}));
    EXPECT_EQ(logic.widthNumber, 1);

    // A damaged count is held to 1-10.
    outline.layerCount = 40;
    // Load clamps the count and writes the clamped value back into the record.
    logic.Load(outline);
    EXPECT_EQ(outline.layerCount, 10);
}

TEST(TextOutlineLogic, RimOperations)
{
    FRAME_OUTLINE outline;
    TextOutlineLogic logic;
    logic.Load(outline);
    logic.SwitchOn();
    // Each new rim copies the outermost one, up to ten.
    for (int32_t i = 1; i < 10; ++i) {
        logic.ApplyWidth(i);
        logic.colour = COLORREF(i);
        logic.ApplyWidth(i);
        logic.Add();
        // Add selects the new rim. It carries the width just applied, so i = 4 gives 40, and it
        // carries the colour set in the field.
        EXPECT_EQ(logic.Selected(), i);
        EXPECT_EQ(logic.Rim(i).width, i * 10);
        EXPECT_EQ(logic.Rim(i).color, COLORREF(i));
    }
    EXPECT_EQ(logic.RimCount(), 10);
    EXPECT_FALSE(logic.Buttons().add);
    logic.Add();
    EXPECT_EQ(logic.RimCount(), 10);

    // Widths 10, 20, ..., 90, 90 (each rim took a width before the next came).
    logic.Select(2);
    EXPECT_EQ(logic.widthNumber, 3);
    // ApplyWidth returns the clamped percent. It stores nothing when the input lies outside 1 to
    // 50, as the next checks confirm.
    EXPECT_EQ(logic.ApplyWidth(0), 1) << "held to 1 %";
    EXPECT_EQ(logic.Rim(2).width, 30) << "a width outside 1-50 % is not stored";
    EXPECT_EQ(logic.ApplyWidth(80), 50);
    EXPECT_EQ(logic.Rim(2).width, 30);

    // MoveInward swaps the selected rim with the one inside it, and the selection follows.
    // {10,20,30,40} becomes {10,30,20,40}. Two MoveOutward calls then carry the 30 to index 3.
    logic.MoveInward();
    EXPECT_EQ(logic.Selected(), 1);
    EXPECT_EQ(logic.Rim(1).width, 30);
    logic.MoveOutward();
    logic.MoveOutward();
    EXPECT_EQ(logic.Selected(), 3);
    EXPECT_EQ(WidthsOf(outline), (std::vector<uint16_t>{10, 20, 40, 30, 50, 60, 70, 80, 90, 90}));

    logic.Select(9);
    EXPECT_FALSE(logic.Buttons().outward);
    // Deleting rim 9 of ten leaves the selection past the end, so it falls back to the new last
    // rim, 8.
    logic.Delete();
    EXPECT_EQ(logic.RimCount(), 9);
    EXPECT_EQ(logic.Selected(), 8) << "the last rim when the selection fell off";
    logic.Select(0);
    EXPECT_FALSE(logic.Buttons().inward);
    // Deleting rim 0 keeps index 0 selected, which is now the rim that was at index 1.
    logic.Delete();
    EXPECT_EQ(logic.Selected(), 0);
    EXPECT_EQ(WidthsOf(outline), (std::vector<uint16_t>{20, 40, 30, 50, 60, 70, 80, 90}));

    logic.Select(2);
    // With rim 2 (30) selected, every rim takes 30.
    logic.LinkWidths(2);
    EXPECT_EQ(WidthsOf(outline), std::vector<uint16_t>(8, 30));

    logic.Select(5);
    logic.ApplyWidth(33);
    // Rim 5 gets 330. KeepSelected then drops every other rim, and the survivor becomes rim 0.
    logic.KeepSelected();
    EXPECT_EQ(WidthsOf(outline), (std::vector<uint16_t>{330}));
    EXPECT_EQ(logic.Selected(), 0);
    EXPECT_FALSE(logic.Buttons().remove);

    // SetJoin returns true only when the join kind changes.
    EXPECT_TRUE(logic.SetJoin(2));
    EXPECT_FALSE(logic.SetJoin(2));
    EXPECT_EQ(outline.joinKind, 2);
}

} // namespace
