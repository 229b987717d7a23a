// The guide-line editor: the typed-number rule, the caption, limits of the
// buttons, the checks of OK, picking a line in the preview, and the dialog.
#include "app/dialogs/UserSheetSubline.h"
#include "paper/GuideLineEditLogic.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/ControlId.h"
#include "tests/support/TestSupport.h"
#include "tests/user_sheets/UserSheetSupport.h"

#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
using namespace user_sheet_test;
using Logic = GuideLineEditLogic;

// The table pins the typed-number rule. Spaces and tabs around the digits, leading zeros and a
// minus on a non-zero value are accepted. Empty or blank text, a signed zero, a fraction, an inner
// space, letters and a lone minus are refused.
TEST(GuideLines, ParseDecimalTextTable)
{
    const struct {
        const char* text;
        bool parses;
        int32_t value;
    } cases[] = {{"12", true, 12},   {" \t12\t ", true, 12}, {"0", true, 0},   {"007", true, 7},  {"-5", true, -5},
                 {"", false, 0},     {"  ", false, 0},       {"-0", false, 0}, {"+0", false, 0}, {"12.5", false, 0},
                 {"1 2", false, 0},  {"abc", false, 0},      {"-", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The value starts at -99, so a parse that reports success without writing shows up. After
        // a refusal the value is not checked.
        int32_t value = -99;
        EXPECT_EQ(ParseDecimalText(c.text, value), c.parses);
        if (c.parses) {
            EXPECT_EQ(value, c.value);
        }
    }
}

// Builds a logic with an area of w x h mm (91 x 55 by default). labelMode keeps its initial value,
// and with that value the caption below names a label.
Logic Label(double w = 91.0, double h = 55.0)
{
    Logic logic;
    logic.areaWidth = w;
    logic.areaHeight = h;
    return logic;
}

TEST(GuideLines, CaptionAddLimitDeleteAndTyping)
{
    Logic logic = Label();
    // Both sizes are shown with one decimal. Setting labelMode to 0 switches the wording from
    // label to paper.
    EXPECT_EQ(cp932::ToUtf8(logic.AreaCaption()), "ﾗﾍﾞﾙの大きさ 91.0×55.0 (mm)");
    logic.labelMode = 0;
    EXPECT_EQ(cp932::ToUtf8(logic.AreaCaption()), "用紙の大きさ 91.0×55.0 (mm)");
    logic.OnInitDialog();
    Logic::States states = logic.UpdateControlStates();
    EXPECT_TRUE(states.add);
    EXPECT_FALSE(states.remove || states.fields);
    // Eight lines are added to an empty list. Once the eighth exists, adding is switched off.
    for (int i = 0; i < 8; ++i)
        logic.AddLine();
    states = logic.UpdateControlStates();
    EXPECT_FALSE(states.add); // the eighth line disables adding
    EXPECT_EQ(cp932::ToUtf8(states.switchCaption), "補助線の切換え (8 / 8本目)");
    // A new line is a rectangle from the origin covering half the area: 91 / 2 = 45.5 by 55 / 2 =
    // 27.5.
    EXPECT_EQ(logic.guides[7], (FORMDATA_DECO{kFormShapeRect, 0, 0, 45.5, 27.5}));
    // Typing a whole number within the area.
    EXPECT_TRUE(logic.OnTextChanged(Logic::kX, "10"));
    EXPECT_FALSE(logic.OnTextChanged(Logic::kX, "50")); // 50 + 45.5 > 91
    EXPECT_FALSE(logic.OnTextChanged(Logic::kWidth, "20.5"));
    // Typing x = 10 shifted x2 from 45.5 to 55.5, so the line moves and keeps its width. The
    // refused 50 and 20.5 left it as it was.
    EXPECT_EQ(logic.guides[7], (FORMDATA_DECO{kFormShapeRect, 10, 0, 55.5, 27.5}));
    // One spin step adds 0.1 mm to the height: 27.5 + 0.1 = 27.6. The result is stored as y2
    // because y1 is 0.
    EXPECT_EQ(logic.OnSpinDelta(Logic::kHeight, 1), "27.6");
    EXPECT_EQ(logic.guides[7].y2, 27.6);
    // The message collector stays alive for all eight deletions, so any question DeleteLine asks
    // gets its default answer.
    Messages yes;
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(logic.DeleteLine());
    states = logic.UpdateControlStates();
    EXPECT_TRUE(states.add);
    EXPECT_FALSE(states.remove || states.fields || states.first || states.last);
    // With no lines left there is no current line and every field value reads as zero.
    EXPECT_EQ(logic.current, -1);
    EXPECT_EQ(logic.values, (std::array<double, Logic::kFieldCount>{}));
    EXPECT_EQ(states.switchCaption, "");
}

// CheckLines names the first bad line by its 1-based number. The 2.9 mm rectangle runs from y 5 to
// 7.9 and is refused. A line from a point to the same point is refused. x2 = 95 passes the 91 mm
// label. y1 = -1 lies above the sheet when labelMode is 0.
TEST(GuideLines, OkChecksSizesAndTheArea)
{
    const struct {
        const char* what;
        FormGuides guides;
        int32_t labelMode;
        std::string message;
    } cases[] = {
        {"horizontal line", {{kFormShapeLine, 5, 20, 80, 20}}, 1, ""},
        {"rectangle 2.9 high", {{kFormShapeRect, 5, 5, 20, 20}, {kFormShapeRect, 5, 5, 20, 7.9}}, 1,
         "サイズが不正な補助線があります。( 2本目)"},
        {"point line", {{kFormShapeLine, 5, 5, 5, 5}}, 1, "サイズが不正な補助線があります。( 1本目)"},
        {"off the label", {{kFormShapeRect, 60, 5, 95, 20}}, 1, "ラベルからはみ出した補助線があります。( 1本目)"},
        {"off the sheet", {{kFormShapeRect, 5, -1, 20, 20}}, 0, "用紙からはみ出した補助線があります。( 1本目)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh 91 x 55 area, so earlier cases do not carry over.
        Logic logic = Label();
        logic.labelMode = c.labelMode;
        logic.guides = c.guides;
        EXPECT_EQ(cp932::ToUtf8(logic.CheckLines()), c.message);
    }
}

// The point (40, 40) lies inside the first and the third rectangle, and the pick goes by list
// order. (95, 20) is outside every line, and the miss keeps the current line.
TEST(GuideLines, AClickPicksTheFirstLineUnderIt)
{
    Logic logic = Label(100, 100);
    logic.guides = {{kFormShapeRect, 10, 10, 60, 60}, {kFormShapeLine, 20, 80, 90, 80}, {kFormShapeRect, 30, 30, 50, 50}};
    logic.OnInitDialog();
    QImage image(200, 200, QImage::Format_RGB32);
    GdiDC dc(image);
    // MapArea sets the DC's mapping, so at() turns area units into device points the same way the
    // preview draws them.
    logic.MapArea(dc, RECT{0, 0, 200, 200});
    const auto at = [&](int x, int y) { return dc.LPtoDP(POINT{x, y}); };
    EXPECT_TRUE(logic.OnClick(dc, at(50, 80))); // the flat line, widened by one unit
    EXPECT_EQ(logic.current, 1);
    EXPECT_EQ(logic.shapeIndex, 1);
    EXPECT_TRUE(logic.OnClick(dc, at(40, 40))); // inside lines 1 and 3: the first
    EXPECT_EQ(logic.current, 0);
    EXPECT_FALSE(logic.OnClick(dc, at(95, 20)));
    EXPECT_EQ(logic.current, 0);
}

TEST(GuideLines, DialogShowsTheLinesAndRefusesABadOne)
{
    CUserSheetSubline dialog;
    Logic& logic = dialog.Logic();
    logic.areaWidth = 91;
    logic.areaHeight = 55;
    logic.guides = {{kFormShapeRect, 5, 5, 40, 30}, {kFormShapeLine, 5, 45, 86, 45}};
    dialog.show();
    dialog.grab().save(QString::fromStdString((test_support::OutputFolder() / "user_sheet_guide_lines.png").string()));
    EXPECT_FALSE(control_id::Find<QPushButton>(&dialog, CUserSheetSubline::kSwitches[0])->isEnabled());
    EXPECT_TRUE(control_id::Find<QPushButton>(&dialog, CUserSheetSubline::kSwitches[3])->isEnabled());
    logic.guides[0].y2 = 6;
    Messages messages;
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(messages.texts, std::vector<std::string>{"サイズが不正な補助線があります。( 1本目)"});
}

} // namespace
