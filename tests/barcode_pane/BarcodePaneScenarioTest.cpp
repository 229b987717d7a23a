// The barcode pane in the main window offscreen: Insert with an empty code
// is refused with its message and makes nothing; the boxes of a selected
// code change it at once with one undo step each.
#include "app/panes/codes/BarcodeDialog.h"
#include "app/panes/codes/BarcodeSheet.h"
#include "app/panes/codes/ViewBarcode.h"
#include "codes/BarcodeParts.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"
#include "tests/view_insert/MainWindowFixture.h"
#include "view/Kadri7Event.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class BarcodePaneScenario : public MainWindowScenario {
protected:
    void SetUp() override
    {
        Profile::User().WriteInt("Config", "Undo", 50);
        MainWindowScenario::SetUp();
        frame.ShowBarcodePane();
    }
    void TearDown() override
    {
        MainWindowScenario::TearDown();
        Profile::User().Remove("Config", "Undo");
    }
    CBarcodeDialog* Page() { return dynamic_cast<CViewBarcode*>(frame.GetSidePane())->Sheet()->Page(); }
    void Insert() { PaneControl<QPushButton>(CViewBarcode::kInsertCommand)->click(); }
    std::size_t UndoSteps() { return view->Event().History().UndoCount(); }
    // A check box clicked by the hand, which ends the typing in the code box.
    void ClickBox(int32_t id)
    {
        auto* box = control_id::Find<QCheckBox>(Page(), id);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
};

TEST_F(BarcodePaneScenario, InsertWithoutCodeIsRefused)
{
    std::vector<std::string> shown;
    message_box::ScopedAnswerer answer([&](const message_box::Request& request) {
        shown.push_back(request.text);
        return int32_t(message_box::idOk);
    });
    Insert();
    EXPECT_EQ(shown, std::vector<std::string>{string_table::Load(42019)});
    EXPECT_TRUE(Card()->GetPartList().empty());
    EXPECT_TRUE(control_id::Find<QLineEdit>(Page(), CBarcodeDialog::kCodeEdit)->hasFocus())
        << "the code edit gets the focus";
}

TEST_F(BarcodePaneScenario, BoxesChangeTheSelectedCodeAtOnce)
{
    control_id::Find<QListWidget>(Page(), CBarcodeDialog::kKindList)->setCurrentRow(barcodeCode39);
    auto* code = control_id::Find<QLineEdit>(Page(), CBarcodeDialog::kCodeEdit);
    code->setFocus();
    QTest::keyClicks(code, "KADRI");
    Insert();
    ASSERT_EQ(Card()->GetSelection().size(), 1u);
    auto* part = dynamic_cast<CVxBarcodeParts*>(Card()->GetSelection().front());
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->data, "KADRI");
    const double width = part->GetRectPoints().Width();
    const std::size_t steps = UndoSteps();

    ClickBox(CBarcodeDialog::kCheckDigit);
    EXPECT_EQ(part->checkDigit, 0) << "the check digit box reaches the selected code";
    EXPECT_LT(part->GetRectPoints().Width(), width) << "the code takes its new natural size";
    EXPECT_EQ(UndoSteps(), steps + 1);
    ClickBox(CBarcodeDialog::kMargins);
    EXPECT_EQ(part->margins, 0);
    EXPECT_EQ(UndoSteps(), steps + 2);

    // A kind change empties the code: nothing is applied until a valid code.
    control_id::Find<QListWidget>(Page(), CBarcodeDialog::kKindList)->setCurrentRow(barcodeJan8);
    EXPECT_EQ(part->symbology, barcodeCode39);
    code->setFocus();
    QTest::keyClicks(code, "490123");
    EXPECT_EQ(part->symbology, barcodeCode39);
    QTest::keyClicks(code, "4");
    EXPECT_EQ(part->symbology, barcodeJan8);
    EXPECT_EQ(part->data, "4901234");
}

} // namespace
