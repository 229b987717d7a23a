// The position page's rules and the position dialog of the view: texts
// shown for an object, proportions, stepping, the checks on leaving, and
// what OK applies (one undo step, size, angle, position).
#include "app/MainFrame.h"
#include "app/document/Kadri7Doc.h"
#include "resources/CommandIds.h"
#include "framework/parts/PartsPage.h"
#include "paper/FormLoader.h"
#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "shapes/FigParts.h"
#include "shapes/LineParts.h"
#include "tests/support/MainWindowOnPaper.h"
#include "tests/support/TestSupport.h"
#include "view/Kadri7Event.h"
#include "view/Kadri7View.h"
#include "view/PositionRules.h"
#include "view/PositionSheet.h"

#include <QLabel>
#include <map>
#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Tests the position page in two layers: PositionPageLogic and position_rules are checked directly
// on texts, and the PositionDialog fixture opens a window on paper, adds a part and drives the
// properties command through a scripted modal answer. RunProperties records the texts and caption
// the sheet opened with, types into edits by control id and presses OK. Each dialog test then
// reads the part's stored points and the undo history to see what OK applied. Sized builds logic
// from a width and height and calls InitProportion only after setting the texts, so the kept ratio
// comes from them.
PositionPageLogic Sized(const char* width, const char* height, int32_t keep = 1)
{
    PositionPageLogic logic;
    logic.texts = {"0.0", "0.0", width, height, "0.0"};
    logic.keepProportions = keep;
    logic.InitProportion();
    return logic;
}

} // namespace

TEST(PositionPageLogic, ProportionsFollowTheInitialSize)
{
    // Each case gives the starting width and height, the typed text, the text the other edit
    // should get, and whether the typed text went into width.
    struct Case { const char* width; const char* height; const char* typed; const char* other; bool typedWidth; };
    // For 40 x 20, typing 61 for width gives 30.5, and 61.17 also gives 30.5 since results keep
    // one decimal; a zero width keeps height at 0, and 30 x 30 turns 12.34 into 12.3.
    const Case cases[] = {
        {"40.0", "20.0", "60", "30", true},
        {"40.0", "20.0", "61", "30.5", true},
        {"40.0", "20.0", "61.17", "30.5", true},
        {"40.0", "20.0", "10", "20", false},
        {"20.0", "40.0", "30", "60", true},
        {"20.0", "40.0", "61", "30.5", false},
        {"0.0", "20.0", "50", "0", true},
        {"30.0", "30.0", "12.34", "12.3", true},
    };
    for (const Case& c : cases) {
        const PositionPageLogic logic = Sized(c.width, c.height);
        EXPECT_EQ(c.typedWidth ? logic.HeightForWidth(c.typed) : logic.WidthForHeight(c.typed), c.other)
            << c.width << "x" << c.height << " typed " << c.typed;
    }
}

TEST(PositionPageLogic, SteppingAndTheChecksOnLeaving)
{
    // Step adds a tenth per count and keeps one decimal: 12.34 + 0.1 shows as 12.4, and a
    // non-number counts as 0, so three steps give 0.3.
    EXPECT_EQ(PositionPageLogic::Step("0.0", -1), "-0.1");
    EXPECT_EQ(PositionPageLogic::Step("12.34", 1), "12.4");
    EXPECT_EQ(PositionPageLogic::Step("x", 3), "0.3");

    struct Case { const char* angle; const char* width; const char* height; uint32_t message; };
    // A message of 0 lets the page be left: the angle must lie within 0..360, sizes must parse and
    // be above zero, and surrounding spaces and a plus sign are accepted.
    const Case cases[] = {
        {"0.0", "10.0", "5.0", 0},
        {"360", "10.0", "5.0", 0},
        {"361", "10.0", "5.0", own_string::kAngleRange},
        {"-1", "10.0", "5.0", own_string::kAngleRange},
        {"90", "0.0", "5.0", own_string::kSizeNotPositive},
        {"90", "10.0", "-0.1", own_string::kSizeNotPositive},
        {"90", "abc", "5.0", own_string::kSizeNotPositive},
        {"90", "", "5.0", own_string::kSizeNotPositive},
        {"90", "1.2.3", "5.0", own_string::kSizeNotPositive},
        {"90", " 0.1 ", "+5", 0},
    };
    for (const Case& c : cases) {
        PositionPageLogic logic;
        logic.texts = {"1.0", "1.0", c.width, c.height, c.angle};
        EXPECT_EQ(logic.CheckLeave(), c.message) << c.angle << " " << c.width << " " << c.height;
        // With sizes shown as text only the angle is still checked, so size messages turn into 0.
        logic.sizeEditable = 0; // sizes shown as text are not checked
        EXPECT_EQ(logic.CheckLeave(), c.message == own_string::kAngleRange ? c.message : 0u) << c.width;
    }
}

TEST(PositionRules, TextsAndAngles)
{
    const DRect card{-450.4, -275, 450, 275};
    // Unrotated 300 x 200 box 100 units right of the card's (whole-unit) left edge.
    const DRect box{-350, -275, -50, -75};
    const PositionTexts texts = position_rules::PageTexts(box, box, 0, true, card);
    EXPECT_EQ(texts, (PositionTexts{"10.0", "0.0", "30.0", "20.0", "0.0"}));
    // A stored 90 shows as 360 - 90 = 270.0 when the flag is true; with the flag false the angle
    // shows 0.0.
    EXPECT_EQ(position_rules::PageTexts(box, box, 90, true, card).angle, "270.0");
    EXPECT_EQ(position_rules::PageTexts(box, box, 90, false, card).angle, "0.0");
    // AngleFromText inverts the display: 90 maps to 270, and 360 maps to 0 rather than 360.
    EXPECT_EQ(position_rules::AngleFromText("90.0"), 270.0);
    EXPECT_EQ(position_rules::AngleFromText("0"), 0.0);
    EXPECT_EQ(position_rules::AngleFromText("360"), 0.0);

    // Texts that show the current edge never move it (x.45 to x.49 once did).
    for (const double left : {124.6, 124.45, 124.49, 12.46, -0.04})
        EXPECT_EQ(position_rules::MoveToText(position_rules::PageTexts(DRect{left, 0, left + 10, 10},
                                                                        DRect{left, 0, left + 10, 10}, 0, true,
                                                                        DRect{})
                                                 .x,
                                             left, 0),
                  0.0)
            << left;
    // MoveToText answers the distance to move: text 15.0 means 150 units, so 150 - 124.6 = 25.4.
    EXPECT_DOUBLE_EQ(position_rules::MoveToText("15.0", 124.6, -0.5), 150 - 124.6);
}

namespace {

class PositionDialog : public MainWindowOnPaper {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenWindow(1000, 700));
        // The card rectangle is kept so figures can be placed relative to its top-left corner.
        cardRect = doc.GetCardRect();
    }

    CVxFigParts* AddFigure(double left, double top, double width, double height)
    {
        // The new figure is handed to the card, then made the only selection, which the properties
        // command needs.
        auto* fig = new CVxFigParts;
        fig->SetKind(figRect);
        fig->SetRectPoints(DRect{cardRect.left + left, cardRect.top + top, cardRect.left + left + width,
                                 cardRect.top + top + height});
        card->AddPart(fig);
        card->Deselect(nullptr);
        card->Select(fig, 0);
        return fig;
    }

    // Runs the properties command; the answer sets the edits by id and
    // presses OK, then cancels when the sheet stays open. Answers the texts
    // the sheet came up with.
    PositionTexts RunProperties(const std::map<int32_t, const char*>& edits, CVxParts* part = nullptr)
    {
        PositionTexts shown;
        const modal_dialog::ScopedAnswerer answer([&](QDialog& dialog) {
            auto& sheet = dynamic_cast<CPositionSheet&>(dialog);
            // The texts are captured before any edit is typed, so shown reflects the sheet as it
            // opened.
            shown = sheet.Page().Logic().texts;
            captions.push_back(sheet.windowTitle());
            for (const auto& [id, text] : edits)
                control_id::Find<QLineEdit>(&dialog, id)->setText(QString::fromUtf8(text));
            sheet.accept();
            return sheet.result() == 1 ? 1 : 2;
        });
        // With a part given, the view edits it directly and the command's enabling is not
        // involved.
        if (part)
            view->EditPartProperties(part);
        else
            frame.RunCommand(cmd::kProperties); // "プロパティ...", enabled for one unlocked part
        return shown;
    }

    DRect Box(CVxParts* part)
    {
        // The box of the stored points, in card coordinates, is what the dialog tests compare.
        const auto& points = part->GetStoredPoints();
        return BoundingBox(points.data(), int32_t(points.size()));
    }

    // The undo count shows whether OK took one undo step or none.
    std::size_t Snapshots() { return view->Event().History().UndoCount(); }

    DRect cardRect;
    std::vector<QString> captions;
};

} // namespace

TEST_F(PositionDialog, WidthChangeAloneLeavesTheLeftEdgeWhereItIs)
{
    // Lefts with fractions near a tenth check that a width-only change leaves the left edge where
    // it was: width 40.0 means 400 units.
    for (const double left : {124.6, 124.45, 124.49, 12.46}) {
        CVxFigParts* fig = AddFigure(left, 100, 300, 200);
        const std::size_t before = Snapshots();
        const PositionTexts shown = RunProperties({{CPositionPage::kWidthEdit, "40.0"}});
        EXPECT_EQ(shown.width, "30.0");
        EXPECT_DOUBLE_EQ(Box(fig).left, cardRect.left + left) << left;
        EXPECT_DOUBLE_EQ(Box(fig).top, cardRect.top + 100) << left;
        EXPECT_DOUBLE_EQ(Box(fig).Width(), 400) << left;
        // Each OK that changes something adds exactly one undo step.
        EXPECT_EQ(Snapshots(), before + 1) << left;
    }
    // Every sheet opened adds its caption, so the first one is the rectangle figure's.
    EXPECT_EQ(captions.front(), QStringLiteral("図形"));
}

TEST_F(PositionDialog, MovesTurnsAndNothingWithoutChanges)
{
    CVxFigParts* fig = AddFigure(100, 50, 300, 200);
    const std::size_t before = Snapshots();
    // OK with no edits shows the part's texts, takes no undo step and leaves the document
    // unmodified.
    EXPECT_EQ(RunProperties({}), (PositionTexts{"10.0", "5.0", "30.0", "20.0", "0.0"}));
    EXPECT_EQ(Snapshots(), before);
    EXPECT_FALSE(doc.IsModified());

    // X of 12.0 moves the left edge to 120 units from the card's left, with top unchanged.
    RunProperties({{CPositionPage::kXEdit, "12.0"}});
    EXPECT_DOUBLE_EQ(Box(fig).left, cardRect.left + 120);
    EXPECT_DOUBLE_EQ(Box(fig).top, cardRect.top + 50);
    EXPECT_EQ(Snapshots(), before + 1);
    EXPECT_TRUE(doc.IsModified());

    // Turned a quarter: shown clockwise, stored anticlockwise; the turned
    // extent is placed at the typed left and top.
    RunProperties({{CPositionPage::kAngleEdit, "90.0"}, {CPositionPage::kXEdit, "20.0"}, {CPositionPage::kYEdit, "10.0"}});
    // The stored angle is 360 - 90 = 270 for a shown 90.
    EXPECT_DOUBLE_EQ(fig->GetAngle(), 270);
    const PositionTexts turned = RunProperties({});
    EXPECT_EQ(turned, (PositionTexts{"20.0", "10.0", "30.0", "20.0", "90.0"}));

    // A turned object grows in its own axes.
    RunProperties({{CPositionPage::kWidthEdit, "35.0"}, {CPositionPage::kHeightEdit, "25.0"}});
    // The box of the stored points matches the typed 350 by 250 within rounding, measured in the
    // part's own axes.
    EXPECT_NEAR(Box(fig).Width(), 350, 1e-6);
    EXPECT_NEAR(Box(fig).Height(), 250, 1e-6);
    EXPECT_EQ(RunProperties({}).x, "20.0");

    // Undo reverts the last OK, so the part shows its earlier width of 30.0 again.
    EXPECT_EQ(view->Event().Undo(), true);
    EXPECT_EQ(RunProperties({}, card->GetPartAt(0)).width, "30.0");

    // A locked part never reaches the dialog.
    card->GetPartAt(0)->SetLocked(1);
    card->Deselect(nullptr);
    card->Select(card->GetPartAt(0), 0);
    captions.clear();
    RunProperties({});
    EXPECT_TRUE(captions.empty());
}

TEST_F(PositionDialog, ZeroNegativeAndNonNumberSizesAreRefused)
{
    CVxFigParts* fig = AddFigure(100, 50, 300, 200);
    const std::size_t before = Snapshots();
    // Each refused width shows one message and leaves the figure's width at 300.
    for (const char* width : {"0", "0.0", "-0.1", "-5", "abc", ""}) {
        std::vector<std::string> messages;
        const message_box::ScopedAnswerer told([&](const message_box::Request& request) {
            messages.push_back(request.text);
            return message_box::idOk;
        });
        RunProperties({{CPositionPage::kWidthEdit, width}});
        ASSERT_EQ(messages.size(), 1u) << width;
        EXPECT_EQ(messages[0], string_table::Load(own_string::kSizeNotPositive));
        EXPECT_DOUBLE_EQ(Box(fig).Width(), 300) << width;
    }
    std::vector<std::string> messages;
    const message_box::ScopedAnswerer told([&](const message_box::Request& request) {
        messages.push_back(request.text);
        return message_box::idOk;
    });
    RunProperties({{CPositionPage::kAngleEdit, "361"}});
    RunProperties({{CPositionPage::kAngleEdit, "-1"}});
    EXPECT_EQ(messages, (std::vector<std::string>(2, string_table::Load(own_string::kAngleRange))));
    // Refused angles and sizes take no undo step at all.
    EXPECT_EQ(Snapshots(), before);
    // A width of 0.1 is accepted and becomes 1 unit.
    RunProperties({{CPositionPage::kWidthEdit, "0.1"}});
    EXPECT_DOUBLE_EQ(Box(fig).Width(), 1);
}

TEST_F(PositionDialog, KeepProportionsLinksTheEditsAndStepsGoByTenths)
{
    // The sheet is built with no part; LoadPage pushes the logic's texts into its controls.
    CPositionSheet sheet(QStringLiteral("図形"));
    PositionPageLogic& logic = sheet.Page().Logic();
    logic.texts = {"1.0", "2.0", "40.0", "20.0", "0.0"};
    logic.keepProportions = 1;
    sheet.LoadPage();
    sheet.resize(sheet.sizeHint());
    // The picture is saved into the test output folder.
    sheet.grab().save(QString::fromStdString((test_support::OutputFolder() / "position-sheet.png").string()));
    auto* width = control_id::Find<QLineEdit>(&sheet, CPositionPage::kWidthEdit);
    auto* height = control_id::Find<QLineEdit>(&sheet, CPositionPage::kHeightEdit);
    // With keep proportions on, 61 typed for width gives height 30.5 from the 40 by 20 ratio.
    width->setText("61");
    EXPECT_EQ(height->text(), "30.5");
    height->setText("10");
    EXPECT_EQ(width->text(), "20");
    auto* widthSteps = control_id::Find<QSpinBox>(&sheet, CPositionPage::kWidthUpDown);
    widthSteps->stepUp();
    // Stepping adds a tenth to the shown text, so 20 becomes 20.1.
    EXPECT_EQ(width->text(), "20.1");
    EXPECT_EQ(widthSteps->value(), 50);
    width->setText("0.0");
    widthSteps->stepDown();
    // Stepping does not stop at zero; the check on leaving is what refuses -0.1.
    EXPECT_EQ(width->text(), "-0.1");


    // Sizes that cannot be edited show as right-aligned labels.
    CPositionSheet fixed(QStringLiteral("グループ"));
    fixed.Page().Logic().texts = {"1.0", "2.0", "40.0", "20.0", "0.0"};
    // Size and angle are both marked as not editable for this sheet.
    fixed.Page().Logic().sizeEditable = 0;
    fixed.Page().Logic().angleEditable = 0;
    fixed.LoadPage();
    fixed.show();
    // The width edit is hidden and its label shows the same text instead.
    EXPECT_FALSE(control_id::Find<QLineEdit>(&fixed, CPositionPage::kWidthEdit)->isVisible());
    auto* label = control_id::Find<QLabel>(&fixed, CPositionPage::kWidthLabel);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), "40.0");
    EXPECT_FALSE(control_id::Find<QLineEdit>(&fixed, CPositionPage::kAngleEdit)->isEnabled());
    fixed.grab().save(QString::fromStdString((test_support::OutputFolder() / "position-sheet-fixed.png").string()));
}

// The lower end point takes the size change (its x change negated when it
// is the left end); the left edge then stays at the shown X.
TEST_F(PositionDialog, LinesGrowAtTheirLowerEnd)
{
    struct Case { DPoint a, b; std::vector<DPoint> after; };
    // Typing 12.0 adds 20 units: in the second case the lower end is the left end, so its x moves
    // by -20, and shifting the left edge back to 0 puts the points at 120 and 0.
    const Case cases[] = {
        {{0, 0}, {100, 50}, {{0, 0}, {120, 50}}},
        {{100, 0}, {0, 50}, {{120, 0}, {0, 50}}},
    };
    for (const Case& c : cases) {
        auto* line = new CVxLineParts;
        line->AddPoint(c.a.x, c.a.y);
        line->MoveHandle(nullptr, 1, c.b.x - c.a.x, c.b.y - c.a.y);
        card->AddPart(line);
        card->Deselect(nullptr);
        card->Select(line, 0);
        const PositionTexts shown = RunProperties({{CPositionPage::kWidthEdit, "12.0"}});
        // The line's 100-unit width shows as 10.0, and its angle as 0.0.
        EXPECT_EQ(shown.width, "10.0");
        EXPECT_EQ(shown.angle, "0.0");
        EXPECT_EQ(line->GetStoredPoints(), c.after);
    }
    EXPECT_EQ(captions.back(), QStringLiteral("図形"));
}
