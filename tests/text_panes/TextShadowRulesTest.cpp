// The text shadow page's rules without widgets: the record by fill kind and
// the offsets typed, corrected on leaving the box and stepped by the spin.
#include "app/panes/text/TextShadowLogic.h"

#include <gtest/gtest.h>

namespace {

TEST(TextShadowLogic, DefaultShadowAndTheRecordByKind)
{
    const FRAME_SHADOW standard;
    TextShadowLogic logic;
    // The default record is off, with offsets of 3 tenths of a millimetre, which show as "0.3".
    // Radio 0 shows the colour control only.
    logic.Load(standard);
    EXPECT_FALSE(logic.on);
    EXPECT_EQ(TextShadowLogic::OffsetText(logic.dx), "0.3");
    EXPECT_EQ(logic.dy + TextShadowLogic::kSliderOrigin, 203);
    EXPECT_EQ(logic.Radio(), 0);
    EXPECT_TRUE(logic.ShowsColour());
    EXPECT_FALSE(logic.ShowsPattern());

    FRAME_SHADOW stored = standard;
    stored.fill.hatchKind = 4;
    stored.fill.background = 0x123456;
    logic.Load(stored);
    // The stored hatch 4 and background are loaded even though the colour radio is chosen. Picking
    // radio 1 reveals the pattern controls.
    logic.ChooseRadio(1);
    EXPECT_TRUE(logic.ShowsPattern());
    logic.hatchKind = 2;
    logic.background = 0x00FF00;
    logic.ChooseRadio(0);
    logic.colour = 0x0000FF;
    logic.on = true;
    logic.dx = -200;
    // Radio 0 stores fill kind 1 and the colour only. The pattern fields keep their stored values
    // even though the logic's own copies were changed.
    logic.Store(stored);
    EXPECT_EQ(stored.on, 1);
    EXPECT_EQ(stored.fill.kind, 1);
    EXPECT_EQ(stored.fill.color, 0x0000FFu);
    EXPECT_EQ(stored.fill.hatchKind, 4) << "a colour shadow keeps the stored pattern";
    EXPECT_EQ(stored.fill.background, 0x123456u);
    EXPECT_EQ(stored.dx, -200);
    logic.ChooseRadio(1);
    // Radio 1 stores kind 2 along with the logic's hatch and background.
    logic.Store(stored);
    EXPECT_EQ(stored.fill.kind, 2);
    EXPECT_EQ(stored.fill.hatchKind, 2);
    EXPECT_EQ(stored.fill.background, 0x00FF00u);
}

TEST(TextShadowLogic, OffsetsTypedLeftAndSpun)
{
    struct Case {
        const char* text;
        std::optional<int32_t> typed; // applied while typing
        int32_t left;                 // after the box loses the focus (from 7)
    } const cases[] = {
        {"1.5", 15, 15},     {"-20", -200, -200}, {"20.0", 200, 200},  {"0.26", 3, 3},
        {"-25", {}, -200},   {"25", {}, 200},     {"-", {}, 7},        {"", {}, 7},
        {"1x", {}, 7},       {"-0.04", 0, 0},     {"12.34", 123, 123},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextShadowLogic::TypedOffset(c.text), c.typed) << c.text;
        EXPECT_EQ(TextShadowLogic::LeftOffset(c.text, 7), c.left) << c.text;
    }
    EXPECT_EQ(TextShadowLogic::OffsetText(-200), "-20.0");
    // A spin step moves one tenth and stops at ±200.
    EXPECT_EQ(TextShadowLogic::SpunOffset(3, 1), 4) << "one step is 0.1 mm";
    EXPECT_EQ(TextShadowLogic::SpunOffset(200, 1), 200);
    EXPECT_EQ(TextShadowLogic::SpunOffset(-200, -1), -200);
}

} // namespace
