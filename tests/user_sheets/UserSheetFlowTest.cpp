// The user's road through the windows: the paper dialog's user-sheet button
// opens the manager, "新規作成" opens the editor, a 3 x 4 sheet of 60 x 40 mm
// labels is typed in, the manager saves USER.LLI, the paper dialog shows
// and takes the new sheet, a card is designed on it and the sheet is
// printed to PDF with every label in its defined place. Screenshots of the
// manager and the editor land in the test output.
#include "app/dialogs/SelectForm.h"
#include "app/dialogs/UserSheet.h"
#include "app/dialogs/UserSheetEdit.h"
#include "app/dialogs/UserSheetPreview.h"
#include "app/print/PaperSync.h"
#include "app/render/SheetPrinter.h"
#include "platform/core/Profile.h"
#include "platform/core/ProgramFolders.h"
#include "platform/print/PrintOutput.h"
#include "platform/ui/ControlId.h"
#include "tests/render_sheet/RenderTestSupport.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"
#include "tests/user_sheets/UserSheetSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;
using namespace user_sheet_test;
using Logic = UserSheetEditLogic;

constexpr int kProbeDpi = 50;

void TypeInto(QWidget* dialog, int32_t id, const QString& text)
{
    auto* edit = control_id::Find<QLineEdit>(dialog, id);
    ASSERT_NE(edit, nullptr) << id;
    edit->selectAll();
    // Key events carrying the text: Japanese characters have no key code.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &release);
    }
}

void Click(QWidget* dialog, int32_t id)
{
    auto* button = control_id::Find<QPushButton>(dialog, id);
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->isEnabled()) << id;
    button->click();
}

void Save(QWidget* window, const char* name)
{
    window->grab().save(QString::fromStdString((test_support::OutputFolder() / name).string()));
}

TEST(UserSheetFlow, ASheetMadeInTheEditorIsChosenDesignedAndPrinted)
{
    const fs::path userFolder = ProgramFolders::UserDataFolder();
    fs::remove(userFolder / "USER.LLI");
    const std::string name = "ラベル3x4";
    const auto profile = std::make_unique<Profile>(test_support::FreshFolder("user-sheet-flow") / "user.ini", false);
    SelectFormLogic choice(*profile);
    CSelectForm paperDialog(choice);
    ASSERT_EQ(paperDialog.LoadFormFiles(), 1);

    // The windows as they come up, each step scheduling the next look
    // before it runs a modal window of its own.
    enum Step { kOpenManager, kNew, kFill, kSaveAndClose, kChoose, kDone } step = kOpenManager;
    std::vector<std::string> messages;
    message_box::ScopedAnswerer answerer([&](const message_box::Request& request) {
        messages.push_back(cp932::ToUtf8(request.text));
        return int32_t(message_box::idYes);
    });
    std::function<void()> look = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        const auto next = [&](Step following) {
            step = following;
            QTimer::singleShot(20, look);
        };
        if (step == kOpenManager && qobject_cast<CSelectForm*>(modal)) {
            next(kNew);
            Click(modal, CSelectForm::kUserSheet);
        } else if (step == kNew && qobject_cast<CUserSheet*>(modal)) {
            next(kFill);
            Click(modal, CUserSheet::kNew);
        } else if (step == kFill && qobject_cast<CUserSheetEdit*>(modal)) {
            auto* editor = qobject_cast<CUserSheetEdit*>(modal);
            EXPECT_EQ(editor->windowTitle(), QStringLiteral("ユーザーシートの作成"));
            TypeInto(editor, CUserSheetEdit::kName, QString::fromUtf8(name.c_str()));
            const auto& e = CUserSheetEdit::kEdits;
            TypeInto(editor, e[Logic::kLabelWidth], "60");
            TypeInto(editor, e[Logic::kLabelHeight], "40");
            TypeInto(editor, e[Logic::kColumns], "3");
            TypeInto(editor, e[Logic::kRows], "4");
            TypeInto(editor, e[Logic::kLeftMargin], "12");
            TypeInto(editor, e[Logic::kTopMargin], "20.5");
            TypeInto(editor, e[Logic::kHorizontalGap], "5");
            TypeInto(editor, e[Logic::kVerticalGap], "10");
            EXPECT_TRUE(control_id::Find<QLineEdit>(editor, e[Logic::kHorizontalGap])->isEnabled());
            Save(editor, "user_sheet_editor.png");
            next(kSaveAndClose);
            Click(editor, 1);
        } else if (step == kSaveAndClose && qobject_cast<CUserSheet*>(modal)) {
            auto* list = control_id::Find<QListWidget>(modal, CUserSheet::kList);
            EXPECT_EQ(list->currentItem() ? list->currentItem()->text().toStdString() : "", name);
            Save(modal, "user_sheet_manager.png");
            next(kChoose);
            Click(modal, 1);
        } else if (step == kChoose && qobject_cast<CSelectForm*>(modal)) {
            step = kDone;
            EXPECT_EQ(cp932::ToUtf8(choice.CurrentGroup()), "ﾕｰｻﾞｰｼｰﾄ");
            auto* models = control_id::Find<QListWidget>(modal, CSelectForm::kModelList);
            for (int row = 0; row < models->count(); ++row) {
                models->setCurrentRow(row);
                const FORMDATA* form = choice.FindSelectedForm();
                if (form && cp932::ToUtf8(form->ProductName) == name)
                    break;
            }
            Save(modal, "user_sheet_paper_dialog.png");
            paperDialog.accept();
            if (paperDialog.isVisible()) // nothing chosen: end the run, the checks below fail
                paperDialog.reject();
        } else if (step != kDone) {
            QTimer::singleShot(20, look);
        }
    };
    QTimer::singleShot(0, look);
    ASSERT_EQ(paperDialog.exec(), 1);
    ASSERT_EQ(step, kDone);
    EXPECT_TRUE(messages.empty()) << messages.front();

    // USER.LLI holds DEFAULT.LLI's sheet and the new one.
    UserSheetList saved;
    ASSERT_EQ(saved.LoadFormFile(userFolder / "USER.LLI", 1), 1);
    ASSERT_EQ(saved.Sheets().size(), 2u);
    EXPECT_EQ(cp932::ToUtf8(saved.Sheets()[1]->ProductName), name);

    // The chosen paper: 3 x 4 labels of 60 x 40 mm from (12, 20.5), pitch 65 x 50.
    FORMDATA paper = choice.work;
    ASSERT_EQ(cp932::ToUtf8(paper.ProductName), name);
    paper.ConvertToTenthMm();
    const std::vector<FormLabel> labels = paper.Labels();
    ASSERT_EQ(labels.size(), 12u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const double left = 120 + 650 * double(i % 3), top = 205 + 500 * double(i / 3);
        EXPECT_EQ(labels[i].box, (DRect{left, top, left + 600, top + 400})) << i;
    }

    // A card designed on it (a red background through the document) and
    // the sheet printed to PDF.
    using namespace render_test;
    Profile::User().WriteInt("Config", "PrintDirect", 0);
    CKadri7Doc doc;
    FakeApp app;
    doc.SetAppServices(&app);
    UsePaper(doc, paper, 0);
    doc.SetHorizontal(1);
    ASSERT_EQ(doc.FrontCards().size(), 12u);
    for (auto& card : doc.FrontCards())
        card->SetBackGround(SolidBackground(doc.GetCardSize(card.get()), kRed));
    const PrinterSettings settings = SyncedPrinterSettings(PrinterSettings{}, DocumentPaperOf(doc, false, false));
    const fs::path pdf = test_support::OutputFolder() / "user_sheet_3x4.pdf";
    {
        FakeView view{doc};
        view.host.m_printImage = 1;
        DocumentRenderer renderer{doc, &view};
        PrintOutput output;
        ASSERT_TRUE(output.Begin(OutputOptionsFor(PrinterSelection{{}, true, settings}, pdf, "user sheet")));
        EXPECT_EQ(PrintSheets(renderer, doc, view, output, 1, 1), 1);
        ASSERT_TRUE(output.End());
    }
    const QImage page = test_support::RasterisePdfPage(pdf, kProbeDpi);
    ASSERT_FALSE(page.isNull());
    const auto red = [&](double x, double y) {
        const QRgb p = page.pixel(int(x * kProbeDpi / 254), int(y * kProbeDpi / 254));
        return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
    };
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(i);
        const DRect& box = labels[i].box;
        EXPECT_TRUE(red(box.left + 20, box.top + 20));
        EXPECT_TRUE(red(box.right - 20, box.bottom - 20));
        // Outside: left of it and above it (the gaps and margins are white).
        EXPECT_FALSE(red(box.left - 25, (box.top + box.bottom) / 2));
        EXPECT_FALSE(red((box.left + box.right) / 2, box.top - 25));
    }
    EXPECT_FALSE(red(1900, 2600)); // right of and below the grid
}

} // namespace
