// Every dialog of the program fits a 1280 x 720 screen, title bar included,
// in the state that makes it largest (each tab, the person editor's company
// group), so its OK and キャンセル are always reachable.
#include "app/dialogs/AboutDlg.h"
#include "app/dialogs/DesignSaveDlg.h"
#include "app/dialogs/FormFind.h"
#include "app/dialogs/Import.h"
#include "app/dialogs/LabelChangeDlg.h"
#include "app/dialogs/ListConfigDialog.h"
#include "app/dialogs/NameSelectDialog.h"
#include "app/dialogs/OpeningDialog.h"
#include "app/dialogs/OverWriteChkDlg.h"
#include "app/dialogs/PrintSetupDlg.h"
#include "app/dialogs/ProfSortDialog.h"
#include "app/dialogs/ProfileDataDialog.h"
#include "app/dialogs/ScannerDialogs.h"
#include "app/dialogs/SelectForm.h"
#include "app/dialogs/SelectLblDlg.h"
#include "app/dialogs/SheetInfoDialog.h"
#include "app/dialogs/StartGuideDlg.h"
#include "app/dialogs/TextFind.h"
#include "app/dialogs/UserSheet.h"
#include "app/dialogs/UserSheetEdit.h"
#include "app/dialogs/UserSheetSubline.h"
#include "app/dialogs/ViewFileDialog.h"
#include "app/dialogs/WaitDlg.h"
#include "app/dialogs/ZipFind.h"
#include "app/options/EnvSheet.h"
#include "app/options/EnvSettings.h"
#include "app/print/PrintSetupLogic.h"
#include "app/ui/controls/PaletteConfigDlg.h"
#include "app/ui/controls/PaletteDialog.h"
#include "paper/SelectFormLogic.h"
#include "persons/PersonFields.h"
#include "persons/ProfileStore.h"
#include "pictures/ImageReplaceDialog.h"
#include "pictures/SelPcd.h"
#include "platform/core/Profile.h"
#include "platform/outside/PostalDictionary.h"
#include "platform/ui/ControlId.h"
#include "tests/support/TestSupport.h"
#include "app/ui/ArrangeDlg.h"
#include "app/ui/GradDetailDlg.h"
#include "app/ui/GridDialog.h"
#include "view/PositionSheet.h"
#include "view/ViewRatioDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {
// A dialog passes when its width is at most 1280 and its height plus the 32-pixel title bar is at
// most 720. The tallest dialog allowed is therefore 688 pixels.
constexpr int kScreenWidth = 1280, kScreenHeight = 720;
constexpr int kTitleBar = 32; // the window manager's frame above the dialog

// The size the dialog takes on the screen: what its layout asks for, or more
// when it was resized beyond that.
QSize ShownSize(QWidget& dialog)
{
    // Pending layout and resize events are handled first, so sizes read after a show or a tab
    // change are up to date.
    QApplication::processEvents();
    // Each expandedTo keeps the larger width and the larger height separately. A size of 300 x 200
    // with a hint of 350 x 180 gives 350 x 200.
    return dialog.size().expandedTo(dialog.sizeHint()).expandedTo(dialog.minimumSizeHint());
}

// The largest size over every tab of the dialog's tab widgets.
QSize LargestSize(QWidget& dialog)
{
    // The dialog is shown first, so it is laid out before its first measurement.
    dialog.show();
    QSize largest = ShownSize(dialog);
    // findChildren also finds tab widgets nested inside others. Each tab widget is stepped through
    // on its own and left on its last tab, so the maximum is taken over single tabs, not over
    // every mix of tabs.
    for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            largest = largest.expandedTo(ShownSize(dialog));
        }
    return largest;
}

// One dialog to measure: its name for the trace and printout, and a function that builds it.
struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    // Puts the dialog in its largest state after it is shown (may be empty).
    std::function<void(QWidget&)> enlarge;
};
} // namespace

TEST(DialogSizes, EveryDialogFitsA1280By720Screen)
{
    // Dialogs that read settings get a profile file in a fresh folder, so settings saved by
    // earlier runs do not change their size.
    const std::filesystem::path folder = test_support::FreshFolder("dialog-sizes");
    const auto profile = std::make_unique<Profile>(folder / "user.ini", false);
    SelectFormLogic paperChoice(*profile);
    CProfileStore persons;
    const std::optional<PostalDictionary> postal =
        PostalDictionary::Open(std::filesystem::path(KADRI_TEST_PROGRAM_DATA) / "POSTAL.DIC");
    PrintSetupSystem printers;
    // The printer hooks answer with fixed values: no description, default settings and back-end
    // kind 0, behind a single printer entry.
    printers.describe = [](const PrinterEntry&) { return std::optional<PrinterDescription>(); };
    printers.defaults = [](const PrinterEntry&) { return std::optional<PrinterSettings>(PrinterSettings{}); };
    printers.backEndKind = [](const PrinterSelection&) { return 0; };
    PrintSetupLogic printSetup({{QString(), QString(), true, false}}, PrinterSelection{}, printers);
    const std::vector<std::string> fields = {"名前", "フリガナ", "会社名1", "住所1", "電話番号"};
    // The palette dialog is built with this widget as its anchor, and the anchor outlives every
    // case.
    QWidget anchor;

    // The builders capture the objects above by reference. Each dialog is made only inside the
    // loop, one at a time, while those objects still exist.
    const std::vector<DialogCase> cases = {
        {"CAboutDlg", [] { return std::make_unique<CAboutDlg>(std::array<std::string, 3>{"a", "b", "c"}); }, {}},
        {"CDesignSaveDlg",
         [] { return std::make_unique<CDesignSaveDlg>(std::vector<std::string>{"デザイン"}, [](const std::string&) { return 1; }); },
         {}},
        {"CFormFind", [] { return std::make_unique<CFormFind>(); }, {}},
        {"CImport", [&] { return std::make_unique<CImport>(folder, std::filesystem::path()); }, {}},
        {"CLabelChangeDlg", [&] { return std::make_unique<CLabelChangeDlg>(*profile, nullptr); }, {}},
        {"CListConfigDialog", [&] { return std::make_unique<CListConfigDialog>(PersonFieldNames(ListablePersonFields()), std::vector<int32_t>{0, 1}); }, {}},
        {"CNameSelectDialog",
         [&] { return std::make_unique<CNameSelectDialog>(persons, [] { return true; }, std::filesystem::path()); }, {}},
        {"COpeningDialog", [] { return std::make_unique<COpeningDialog>(); }, {}},
        {"COverWriteChkDlg", [] { return std::make_unique<COverWriteChkDlg>(); }, {}},
        {"CPrintSetupDlg", [&] { return std::make_unique<CPrintSetupDlg>(printSetup); }, {}},
        {"CProfSortDialog", [&] { return std::make_unique<CProfSortDialog>(fields, std::filesystem::path()); }, {}},
        {"CProfileDataDialog",
         [] {
             // The editor is filled before it is returned, so its size is measured with its
             // content in place.
             auto editor = std::make_unique<CProfileDataDialog>(std::filesystem::path());
             editor->Populate();
             return editor;
         },
         [](QWidget& editor) {
             // The company group in English shows the most rows.
             for (int32_t id : {CProfileDataDialog::kCompany, CProfileDataDialog::kEnglish})
                 control_id::Find<QAbstractButton>(&editor, id)->click();
         }},
        {"CSelectForm", [&] { return std::make_unique<CSelectForm>(paperChoice); }, {}},
        {"CSelectLblDlg", [] { return std::make_unique<CSelectLblDlg>(); }, {}},
        {"CSheetInfoDialog", [] { return std::make_unique<CSheetInfoDialog>(); }, {}},
        {"CStartGuideDlg", [] { return std::make_unique<CStartGuideDlg>(0, std::filesystem::path()); }, {}},
        {"CTextFind", [&] { return std::make_unique<CTextFind>(persons, nullptr, std::filesystem::path()); }, {}},
        {"CUserSheet", [] { return std::make_unique<CUserSheet>(); }, {}},
        {"CUserSheetEdit", [] { return std::make_unique<CUserSheetEdit>(); }, {}},
        {"CUserSheetSubline", [] { return std::make_unique<CUserSheetSubline>(); }, {}},
        {"CViewFileDialog",
         [&] {
             return std::make_unique<CViewFileDialog>(1, 0, "kd5|*.kd5||", folder);
         },
         {}},
        {"CWaitDlg", [] { return std::make_unique<CWaitDlg>(nullptr); }, {}},
        {"CZipFind", [&] { return std::make_unique<CZipFind>(*postal); }, {}},
        {"CEnvSheet", [&] { return std::make_unique<CEnvSheet>(EnvSettings::Read(*profile)); }, {}},
        {"CPaletteConfigDlg", [] { return std::make_unique<CPaletteConfigDlg>(); }, {}},
        {"CPaletteDialog", [&] { return std::make_unique<CPaletteDialog>(&anchor); }, {}},
        {"CSelPcd", [] { return std::make_unique<CSelPcd>(); }, {}},
        {"CImageReplaceDialog", [] { return std::make_unique<CImageReplaceDialog>(); }, {}},
        {"CScannerSourceDialog",
         [] {
             // Twelve identical devices give the source list many rows to lay out.
             return std::make_unique<CScannerSourceDialog>(
                 std::vector<ScannerDevice>(12, {"test:0", "Noname", "frontend-tester", "virtual device"}), "", nullptr);
         },
         {}},
        {"CScannerOptionsDialog",
         [] {
             return std::make_unique<CScannerOptionsDialog>(ScanChoices{{0, 1, 2}, {75, 150, 300, 600, 1200}, {}},
                                                            nullptr);
         },
         {}},
        {"CArrangeDlg", [] { return std::make_unique<CArrangeDlg>(QStringLiteral("位置合わせ")); }, {}},
        {"CGradDetailDlg", [] { return std::make_unique<CGradDetailDlg>(); }, {}},
        {"CGridDialog", [] { return std::make_unique<CGridDialog>(); }, {}},
        {"CPositionSheet", [] { return std::make_unique<CPositionSheet>(QStringLiteral("位置とサイズ")); }, {}},
        {"CViewRatioDlg", [] { return std::make_unique<CViewRatioDlg>(); }, {}},
    };
    // The postal dictionary is checked before the loop, because the CZipFind builder dereferences
    // it only when the loop calls that builder.
    ASSERT_TRUE(postal);
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> dialog = c.make();
        QSize size = LargestSize(*dialog);
        // Most cases leave enlarge empty. Where it is set, it runs on the shown dialog, and the
        // tabs are measured again in that state.
        if (c.enlarge) {
            c.enlarge(*dialog);
            size = size.expandedTo(LargestSize(*dialog));
        }
        // Each dialog's size is printed so that growth can be seen even when the test passes.
        std::fprintf(stderr, "%-20s %4d x %4d\n", c.name, size.width(), size.height());
        EXPECT_LE(size.width(), kScreenWidth);
        EXPECT_LE(size.height() + kTitleBar, kScreenHeight);
        // The dialog is hidden before it is destroyed at the end of the iteration.
        dialog->hide();
    }
}
