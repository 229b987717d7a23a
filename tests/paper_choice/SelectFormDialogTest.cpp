// The paper selection dialog as a widget on the shipped catalogue: the
// first run's choice with its preview (pictures saved), OK, the search
// dialog reached through its hidden button, and the sheet information.
#include "app/dialogs/FormFind.h"
#include "app/dialogs/FormPreviewFrame.h"
#include "app/dialogs/SelectForm.h"
#include "app/dialogs/SheetInfoDialog.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "tests/paper_choice/PaperChoiceSupport.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
using namespace paper_choice_test;

// Black pixels of the preview: the sheet and label outlines.
int BlackPixels(const QImage& image)
{
    // Only exact opaque black is counted. Other colours, including greys, are ignored.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == 0xFF000000;
    return count;
}

void Save(QWidget& widget, const char* name)
{
    // The folder is created on every call, so the first save of a run needs no setup.
    const auto folder = test_support::OutputFolder() / "paper_choice";
    std::filesystem::create_directories(folder);
    // Pending paint events are flushed first so the grab shows the current state of the widget.
    QApplication::processEvents();
    widget.grab().save(QString::fromStdString((folder / name).string()));
}

// Runs answer on the next modal dialog of type D once it is up.
template <class D>
void AnswerModal(std::function<void(D&)> answer)
{
    // The modal dialog is opened by a blocking call made after this is scheduled. The timer
    // reschedules itself until a modal widget of type D is active, then hands that dialog to
    // answer.
    QTimer::singleShot(0, [answer] {
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget()))
            answer(*dialog);
        else
            AnswerModal<D>(answer);
    });
}

// Each test gets a fresh profile folder, so every dialog opens as on a first run. The members are
// destroyed in reverse order: the dialog before the logic it was built on, and the logic before
// the profile.
class SelectFormDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        profile = TestProfile();
        choice = std::make_unique<SelectFormLogic>(*profile);
        dialog = std::make_unique<CSelectForm>(*choice);
        // Loads the shipped catalogue into the logic. The tests below rely on its makers and
        // models.
        ASSERT_EQ(dialog->LoadFormFiles(), 1);
        dialog->show();
        QApplication::processEvents();
    }
    template <class W>
    W* Control(int32_t id)
    {
        // Looks up a child control by its id.
        return control_id::Find<W>(dialog.get(), id);
    }

    std::unique_ptr<Profile> profile;
    std::unique_ptr<SelectFormLogic> choice;
    std::unique_ptr<CSelectForm> dialog;
};

TEST_F(SelectFormDialog, FirstRunOpensOnTheDefaultPaperWithItsPreview)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("用紙の設定"));
    auto* tabs = Control<QTabBar>(CSelectForm::kTab);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("名刺ラベル"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("ユーザーシート"));
    auto* makers = Control<QListWidget>(CSelectForm::kMakerList);
    ASSERT_NE(makers->currentItem(), nullptr);
    EXPECT_EQ(makers->currentItem()->text(), QStringLiteral("ヒサゴ"));
    EXPECT_EQ(makers->count(), int(Makers().size()));
    auto* models = Control<QListWidget>(CSelectForm::kModelList);
    ASSERT_NE(models->currentItem(), nullptr);
    // Only the padded name is checked. The grid text that follows it is ignored.
    EXPECT_TRUE(models->currentItem()->text().startsWith(QStringLiteral("BM101S～104S  ")));
    EXPECT_TRUE(Control<QRadioButton>(CSelectForm::kPortrait)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(CSelectForm::kSameDesign)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(CSelectForm::kSameDesign)->isEnabled());
    // The search buttons are hidden, so the tests call OnSearch and OnCancelSearch directly.
    EXPECT_TRUE(Control<QPushButton>(CSelectForm::kSearch)->isHidden());
    EXPECT_TRUE(Control<QPushButton>(CSelectForm::kCancelSearch)->isHidden());

    // The preview: the 2 x 5 sheet upright, then turned.
    auto* preview = Control<FormPreviewFrame>(FormPreviewFrame::kControlId);
    const QImage upright = preview->Render();
    // The thresholds are loose lower bounds for the outlines, not exact pixel counts.
    EXPECT_GT(BlackPixels(upright), 1500);
    Save(*dialog, "select_form_first_run.png");
    Control<QRadioButton>(CSelectForm::kLandscape)->click();
    const QImage turned = preview->Render();
    EXPECT_NE(turned, upright);
    EXPECT_GT(BlackPixels(turned), 1000);
    Save(*dialog, "select_form_turned.png");

    // Portrait is chosen again before OK, so the portrait choice becomes orientation flag 1.
    // Per-card design becomes sameDesignFlag 0.
    Control<QRadioButton>(CSelectForm::kPortrait)->click();
    Control<QRadioButton>(CSelectForm::kDesignPerCard)->click();
    dialog->accept();
    EXPECT_EQ(dialog->result(), 1);
    EXPECT_EQ(NameOf(choice->work), "ヒサゴ/BM101S～104S");
    EXPECT_EQ(choice->orientationFlag, 1);
    EXPECT_EQ(choice->sameDesignFlag, 0);
    // OK stores the model under the tab's "Paper" key, which the next opening reads.
    EXPECT_EQ(cp932::ToUtf8(profile->GetString("Paper", Sjis("名刺_02"), "")), "BM101S～104S");
}

TEST_F(SelectFormDialog, SearchThroughTheHiddenButtonNarrowsTheLists)
{
    // The answer is set up before OnSearch because OnSearch runs the find dialog modally. Choosing
    // the total layout enables the total box, disables the rows box, and the total is set to 8.
    AnswerModal<CFormFind>([](CFormFind& find) {
        Save(find, "form_find.png");
        control_id::Find<QRadioButton>(&find, CFormFind::kLayoutTotal)->click();
        EXPECT_TRUE(control_id::Find<QSpinBox>(&find, CFormFind::kTotal)->isEnabled());
        EXPECT_FALSE(control_id::Find<QSpinBox>(&find, CFormFind::kRows)->isEnabled());
        control_id::Find<QSpinBox>(&find, CFormFind::kTotal)->setValue(8);
        find.accept();
    });
    dialog->OnSearch();
    EXPECT_TRUE(choice->IsSearchActive());
    auto* models = Control<QListWidget>(CSelectForm::kModelList);
    ASSERT_GT(models->count(), 0);
    // Every maker and model left in the results must have 8 labels.
    for (int32_t m = 0; m < Control<QListWidget>(CSelectForm::kMakerList)->count(); ++m) {
        Control<QListWidget>(CSelectForm::kMakerList)->setCurrentRow(m);
        for (int32_t line = 0; line < models->count(); ++line) {
            models->setCurrentRow(line);
            ASSERT_NE(choice->FindSelectedForm(), nullptr);
            EXPECT_EQ(choice->FindSelectedForm()->GetLabelCount(), 8);
        }
    }
    EXPECT_TRUE(Control<QPushButton>(CSelectForm::kCancelSearch)->isEnabled());
    dialog->OnCancelSearch();
    EXPECT_FALSE(choice->IsSearchActive());
    // Cancelling the search restores the full maker list of the published table.
    EXPECT_EQ(Control<QListWidget>(CSelectForm::kMakerList)->count(), int(Makers().size()));

    // No criterion: the search dialog says so and stays open.
    std::vector<std::string> messages;
    message_box::ScopedAnswerer answerer([&](const message_box::Request& request) {
        messages.push_back(cp932::ToUtf8(request.text));
        return int32_t(message_box::idOk);
    });
    // The find dialog is opened with no criterion set. Accepting it shows one message and leaves
    // it open.
    CFormFind empty(dialog.get());
    empty.show();
    empty.accept();
    EXPECT_EQ(messages, std::vector<std::string>{"用紙情報を検索できる条件が見つかりません。"});
    EXPECT_TRUE(empty.isVisible());
}

TEST_F(SelectFormDialog, SheetInformationOfTheChosenModel)
{
    // The answer is set up before the click, which opens the sheet information dialog modally for
    // the preselected model.
    AnswerModal<CSheetInfoDialog>([](CSheetInfoDialog& info) {
        Save(info, "sheet_info.png");
        EXPECT_EQ(control_id::Find<QLineEdit>(&info, CSheetInfoDialog::kModel)->text(), QStringLiteral("BM101S～104S"));
        EXPECT_EQ(control_id::Find<QLineEdit>(&info, CSheetInfoDialog::kPaperSize)->text(),
                  QStringLiteral("A4(210.0×297.0mm)"));
        info.accept();
    });
    Control<QPushButton>(CSelectForm::kSheetInfo)->click();
}

} // namespace
