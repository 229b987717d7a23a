// A new paper for an open document: designs carried over, lost designs
// named in the question, transposition of a turned grid, empty grids, and
// the view's command through the paper dialog.
#include "app/MainFrame.h"
#include "app/dialogs/SelectForm.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/EventDefine.h"
#include "framework/parts/RectParts.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlId.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/paper_choice/PaperChoiceSupport.h"
#include "tests/support/TestSupport.h"
#include "view/Kadri7View.h"
#include "view/PaperChange.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
using namespace paper_choice_test;

// Marks a card with a part whose width is the mark, to tell the designs apart.
void Mark(CVxPartsPage* card, double mark) { card->AddPart(new CVxRectParts(DRect{0, 0, mark, 1})); }

// Reads each card's mark back as the x of the first part's second stored point. A card without
// parts reads as 0, which is how the tests tell new blank cards from carried designs.
std::vector<double> Marks(const CardList& cards)
{
    std::vector<double> marks;
    for (const auto& card : cards)
        marks.push_back(card->GetPartCount() ? card->GetPartAt(0)->GetStoredPoints()[1].x : 0.0);
    return marks;
}

// The record is copied into the choice, so callers can pass a temporary. horizontal defaults to 1,
// the value SetUp gives the document, so a test has to pass 0 to ask for the turned sheet.
PaperChoice Choice(std::unique_ptr<FORMDATA> paper, int32_t horizontal = 1, int32_t oneCardPerBlock = 0)
{
    return PaperChoice{*paper, horizontal, oneCardPerBlock, 0};
}

class PaperChangeTest : public ::testing::Test {
protected:
    // A document on a 2 x 5 grid, one card per label, designs 1..10 on the
    // front cards.
    void SetUp() override
    {
        // The grid is built in millimetres and converted to 0.1 mm before the cards are made.
        // After a change the document's paper is expected in 0.1 mm as well.
        doc.Paper() = *Grid("名刺", "ヒサゴ", "2x5");
        doc.Paper().ConvertToTenthMm();
        doc.SetHorizontal(1);
        doc.SetOneCardPerBlock(0);
        doc.ResetCards(0);
        // Card i carries mark i + 1, so in the expected vectors a card's mark is its old position
        // plus one.
        for (int32_t i = 0; i < 10; ++i)
            Mark(doc.FrontCards()[std::size_t(i)].get(), i + 1);
        // Gives the document a view to report to while a change is applied.
        doc.SetEditView(&view);
    }
    CKadri7Doc doc;
    doc_test::FakeView view;
};

TEST_F(PaperChangeTest, MoreLabelsKeepEveryDesignAndAskThePlainQuestion)
{
    // 2 x 6 gives 12 labels. All 10 designs fit, so none is lost and the plain question without a
    // count is asked.
    PaperChange change(doc, Choice(Grid("名刺", "M", "2x6", {{2, 6}}, 91.0, 45.0)));
    EXPECT_EQ(change.NewCardCount(), 12);
    EXPECT_EQ(change.LostDesignCount(), 0);
    EXPECT_EQ(change.Question(), string_table::Load(42084));
    change.Apply();
    // The two new cards are blank and read as 0.
    EXPECT_EQ(Marks(doc.FrontCards()), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0}));
    EXPECT_EQ(doc.BackCards().size(), 12u);
    // One print flag per new card, all set to 1.
    EXPECT_EQ(doc.PrintFlags(), std::vector<uint32_t>(12, 1u));
    EXPECT_EQ(cp932::ToUtf8(doc.Paper().ProductName), "2x6");
    EXPECT_EQ(doc.Paper().UnitCode, kFormUnitTenthMm);
    EXPECT_EQ(doc.Print().usePrintFlags, 0);
    EXPECT_EQ(doc.Merge().cardsPerPerson, 12);
    EXPECT_EQ(doc.IsModified(), 1);
}

TEST_F(PaperChangeTest, FewerLabelsNameTheDesignsLost)
{
    // A background makes back card 10 a design of its own. The other back cards are empty and are
    // not counted as lost.
    doc.BackCards()[9]->SetBackGround(new CVxBackGround);
    // 2 x 4 keeps 8 cards. Front cards 9 and 10 and back card 10 lie past the end.
    PaperChange change(doc, Choice(Grid("名刺", "M", "2x4", {{2, 4}})));
    EXPECT_EQ(change.NewCardCount(), 8);
    EXPECT_EQ(change.LostDesignCount(), 3); // front cards 9 and 10, back card 10
    EXPECT_EQ(change.Question(), string_table::LoadWith(own_string::kAskChangePaperLosing, "3"));
    EXPECT_NE(cp932::ToUtf8(change.Question()).find(" 3 枚"), std::string::npos);
    change.Apply();
    EXPECT_EQ(Marks(doc.FrontCards()), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(doc.BackCards().size(), 8u);
}

TEST_F(PaperChangeTest, TurnedGridMovesEachDesignToItsTransposedPlace)
{
    // Same grid as the document, but horizontal 0 against its 1, so the labels are renumbered
    // instead of kept in place.
    PaperChange change(doc, Choice(Grid("名刺", "M", "2x5"), 0));
    ASSERT_TRUE(change.Transposes());
    EXPECT_EQ(change.LostDesignCount(), 0);
    change.Apply();
    // Old card n goes to n / 2 + (n mod 2) x 5 of the turned 5 x 2 grid.
    EXPECT_EQ(Marks(doc.FrontCards()), (std::vector<double>{1, 3, 5, 7, 9, 2, 4, 6, 8, 10}));
    EXPECT_EQ(doc.GetHorizontal(), 0);

    // And back upright: every design returns to where it was.
    PaperChange back(doc, Choice(Grid("名刺", "M", "2x5"), 1));
    ASSERT_TRUE(back.Transposes());
    back.Apply();
    EXPECT_EQ(Marks(doc.FrontCards()), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(PaperChangeTest, OnlySingleBlockGridsAreTransposed)
{
    // Two blocks of 2 x 3 and 2 x 2 still give 10 labels. Without transposition the designs keep
    // their order.
    PaperChange twoBlocks(doc, Choice(Grid("名刺", "M", "2 blocks", {{2, 3}, {2, 2}}, 91.0, 50.0), 0));
    EXPECT_FALSE(twoBlocks.Transposes());
    twoBlocks.Apply();
    EXPECT_EQ(Marks(doc.FrontCards()), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // One card per block: no transposition either.
    PaperChange perBlock(doc, Choice(Grid("名刺", "M", "2x5"), 1, 1));
    EXPECT_FALSE(perBlock.Transposes());
}

TEST_F(PaperChangeTest, EmptyGridsNeverCrash)
{
    // A zero in either grid dimension yields -1 instead of an index.
    EXPECT_EQ(PaperChange::TransposedIndex(3, 0, 5), -1);
    EXPECT_EQ(PaperChange::TransposedIndex(3, 2, 0), -1);
    for (int32_t horizontal : {0, 1}) {
        // A block with 0 rows has no labels. Every front design is lost in both orientations.
        PaperChange change(doc, Choice(Grid("ﾕｰｻﾞｰｼｰﾄ", "U", "0 rows", {{2, 0}}), horizontal));
        EXPECT_FALSE(change.Transposes());
        EXPECT_EQ(change.NewCardCount(), 0);
        EXPECT_EQ(change.LostDesignCount(), 10);
    }
    const auto profile = TestProfile();
    CKadri7View editView(doc, nullptr, *profile);
    editView.resize(400, 300);
    editView.show();
    // The view sits on a real first card before the change, so ShowChangedPaper has to drop it.
    // After the change it leaves no current card and still renders.
    editView.ResetToFirstCard(1);
    PaperChange change(doc, Choice(Grid("ﾕｰｻﾞｰｼｰﾄ", "U", "0 rows", {{2, 0}}), 0));
    change.Apply();
    editView.ShowChangedPaper();
    EXPECT_TRUE(doc.FrontCards().empty());
    EXPECT_TRUE(doc.PrintFlags().empty());
    EXPECT_EQ(editView.GetCurrentCard(), nullptr);
    EXPECT_FALSE(editView.RenderBuffer().isNull());
    // From the empty grid to a real one again.
    PaperChange again(doc, Choice(Grid("名刺", "M", "2x5"), 1));
    // With no cards left there is nothing to lose.
    EXPECT_EQ(again.LostDesignCount(), 0);
    again.Apply();
    EXPECT_EQ(doc.FrontCards().size(), 10u);
}

TEST_F(PaperChangeTest, PlainSheetKeepsTheFirstDesignOnOneCard)
{
    // A plain sheet with no blocks gets a single card, so only the first of the 10 designs
    // survives.
    auto plain = Grid("定型", "", "A4", {});
    plain->LayoutKind = kFormLayoutPlain;
    PaperChange change(doc, Choice(std::move(plain)));
    EXPECT_EQ(change.LostDesignCount(), 9);
    change.Apply();
    EXPECT_EQ(Marks(doc.FrontCards()), std::vector<double>{1});
    EXPECT_EQ(doc.BackCards().size(), 1u);
}

// The command through the dialog: the document's paper preselected, an
// 8-up sheet chosen, the question naming the 2 designs, the view on the
// first card and the undo history dropped.
TEST_F(PaperChangeTest, ViewCommandRunsTheDialogAndTheQuestion)
{
    const auto profile = TestProfile();
    // The document starts on the shipped 10-label sheet, so the dialog opens on it and an 8-label
    // choice loses 2 designs.
    for (const auto& record : ShippedForms())
        if (NameOf(*record) == "ヒサゴ/BM101S～104S")
            doc.Paper() = *record;
    doc.Paper().ConvertToTenthMm();
    // The main window runs the paper dialog the view asks for.
    CMainFrame frame;
    CKadri7View editView(doc, &frame, *profile);
    editView.resize(600, 400);
    editView.show();
    editView.ResetToFirstCard(1);
    EXPECT_EQ(doc.GetEditView(), static_cast<EditViewServices*>(&editView));
    // An undo step is pushed so the test can see the paper change clear the history.
    editView.Host().PushUndo();
    ASSERT_EQ(editView.CanUndoNow(), 1);

    std::string opened, chosen;
    // ExecuteCommand blocks inside the modal dialog. This callback polls every 10 ms until the
    // paper dialog is active, records the preselected sheet, moves down the model list to the
    // first model with 8 labels, and accepts.
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<CSelectForm*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, answer);
            return;
        }
        const FORMDATA* selected = dialog->Logic().FindSelectedForm();
        opened = selected ? NameOf(*selected) : "(none)";
        auto* models = control_id::Find<QListWidget>(dialog, CSelectForm::kModelList);
        for (int row = 0; row < models->count(); ++row) {
            models->setCurrentRow(row);
            const FORMDATA* form = dialog->Logic().FindSelectedForm();
            if (form && form->GetLabelCount() == 8)
                break;
        }
        chosen = NameOf(*dialog->Logic().FindSelectedForm());
        dialog->accept();
    };
    // Scheduled before the command because ExecuteCommand does not return until the dialog closes.
    QTimer::singleShot(0, answer);
    std::vector<std::string> questions;
    // Every message box is answered Yes and its text recorded, so the confirmation runs without a
    // real box.
    message_box::ScopedAnswerer yes([&](const message_box::Request& request) {
        questions.push_back(cp932::ToUtf8(request.text));
        return int32_t(message_box::idYes);
    });
    editView.ExecuteCommand(32977);

    EXPECT_EQ(opened, "ヒサゴ/BM101S～104S");
    // Exactly one question is asked. On failure the chosen sheet is printed to help trace it.
    ASSERT_EQ(questions.size(), 1u) << chosen;
    EXPECT_NE(questions[0].find(" 2 枚"), std::string::npos) << questions[0];
    EXPECT_EQ(NameOf(doc.Paper()), chosen);
    EXPECT_EQ(Marks(doc.FrontCards()), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(editView.GetCurrentCard(), doc.FrontCards()[0].get());
    EXPECT_EQ(editView.GetCurrentCardIndex(), 0);
    EXPECT_EQ(editView.CanUndoNow(), 0);
}

} // namespace
