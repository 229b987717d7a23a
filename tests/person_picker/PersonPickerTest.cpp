// The person pickers: the marking rules without widgets, then the design
// person chooser and the print-person chooser page driven as a user would.
#include "app/dialogs/NameSelectDialog.h"
#include "app/dialogs/ProfileDataDialog.h"
#include "app/document/Kadri7Doc.h"
#include "app/panes/persons/SelectPersonDialog.h"
#include "app/panes/persons/ViewSelectPerson.h"
#include "persons/PersonPicker.h"
#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "resources/StringTable.h"
#include "tests/support/TestSupport.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds one record per given name, with name slot (0,0) set to the CP932 form of the name and
// personal field (1,0,0) set to the same company text in every record; repeated names give
// repeated records, and an empty list gives an empty store.
CProfileStore Persons(const std::vector<std::string>& names)
{
    CProfileStore store;
    for (const std::string& name : names) {
        auto person = std::make_unique<PROFILE_RECORD>();
        person->SetName(0, 0, Sjis(name));
        person->SetField(1, 0, 0, Sjis("株式会社サンプル"));
        store.AddRecord(std::move(person));
    }
    return store;
}

// Collects the indices whose chosen bit is set, in ascending order, so tests can compare them
// exactly against an expected vector; an empty store gives an empty vector.
std::vector<int32_t> Chosen(const CProfileStore& store)
{
    std::vector<int32_t> chosen;
    for (int32_t n = 0; n < store.GetCount(); ++n)
        if (store.IsSelected(n))
            chosen.push_back(n);
    return chosen;
}

TEST(PersonPickerLogic, OnePersonModeMarksOneAtATime)
{
    CProfileStore store = Persons({"A", "B"});
    // No SetSeveralPersons call is made, so the logic stays in one-person mode, where ToggleRow
    // returns every row whose mark text changed and therefore needs repainting.
    PersonPickerLogic logic(store, PersonPickerLogic::Kind::print);
    logic.LoadMarks(true);
    EXPECT_EQ(logic.ToggleRow(0), (std::vector<int32_t>{0}));
    EXPECT_EQ(logic.ToggleRow(1), (std::vector<int32_t>{0, 1})); // B marked, A unmarked
    EXPECT_EQ(Chosen(store), (std::vector<int32_t>{1}));
    // A marked row shows two spaces before the mark, and an unmarked row shows empty text.
    EXPECT_EQ(logic.MarkText(1), Sjis("  ◎"));
    EXPECT_EQ(logic.MarkText(0), "");
    // Toggling the only marked row unmarks it, so nobody is chosen, and GetMarkState reports -1
    // for a non-empty store with no marks.
    EXPECT_EQ(logic.ToggleRow(1), (std::vector<int32_t>{1}));
    EXPECT_EQ(logic.GetMarkState(), -1);
    EXPECT_TRUE(Chosen(store).empty());
    EXPECT_FALSE(logic.ButtonStates().selectAll); // whatever the marks
    // In one-person mode SelectAll refuses and returns false, which matches the disabled Select
    // All button.
    EXPECT_FALSE(logic.SelectAll());
    // Rows below zero or at the count are ignored and return nothing to repaint.
    EXPECT_TRUE(logic.ToggleRow(-1).empty());
    EXPECT_TRUE(logic.ToggleRow(2).empty());
}

TEST(PersonPickerLogic, SeveralPersonsSelectAllAndClear)
{
    CProfileStore store = Persons({"A", "B", "C"});
    PersonPickerLogic logic(store, PersonPickerLogic::Kind::print);
    logic.SetSeveralPersons(true);
    logic.LoadMarks(true);
    logic.ToggleRow(0);
    logic.ToggleRow(2);
    EXPECT_EQ(Chosen(store), (std::vector<int32_t>{0, 2}));
    // Select All stays enabled while anyone is unmarked; after it marks all three, GetMarkState is
    // 1, Select All greys out and Clear All lights up.
    EXPECT_TRUE(logic.ButtonStates().selectAll);
    ASSERT_TRUE(logic.SelectAll());
    EXPECT_EQ(logic.GetMarkState(), 1);
    EXPECT_FALSE(logic.ButtonStates().selectAll);
    EXPECT_TRUE(logic.ButtonStates().clearAll);
    EXPECT_EQ(Chosen(store), (std::vector<int32_t>{0, 1, 2}));
    ASSERT_TRUE(logic.ClearAll());
    EXPECT_FALSE(logic.ButtonStates().clearAll);
    // A second ClearAll finds nothing marked and returns false.
    EXPECT_FALSE(logic.ClearAll());
    EXPECT_TRUE(Chosen(store).empty());
    // One-person mode after several marks: Refresh(true) unmarks everybody.
    logic.SelectAll();
    // After SelectAll has marked everybody, switching to one person and calling Refresh(true) must
    // unmark them all, so the one-mark rule cannot be broken by marks left over.
    logic.SetSeveralPersons(false);
    logic.Refresh(true);
    EXPECT_EQ(logic.GetMarkState(), -1);
}

TEST(PersonPickerLogic, SearchNeedsTwoPersonsAndAnEmptyStoreDisablesAll)
{
    // Traced for 0, 1 and 2 identical persons: Search is enabled only at exactly two, Select All
    // whenever anyone exists, and Clear All never, since a fresh store has no marks; an empty
    // store reports mark state 0 rather than -1.
    for (int32_t count : {0, 1, 2}) {
        CProfileStore store = Persons(std::vector<std::string>(std::size_t(count), "A"));
        PersonPickerLogic logic(store, PersonPickerLogic::Kind::design);
        logic.SetSeveralPersons(true);
        logic.LoadMarks(false);
        const auto buttons = logic.ButtonStates();
        EXPECT_EQ(buttons.search, count == 2) << count;
        EXPECT_EQ(buttons.selectAll, count > 0) << count;
        EXPECT_FALSE(buttons.clearAll) << count;
        EXPECT_EQ(logic.GetMarkState(), count ? -1 : 0);
    }
    // The columns: the mark, then the 49 listed fields.
    EXPECT_EQ(PersonPickerLogic::FieldHeaders().size(), 49u);
    // The front width, 50, belongs to the mark column, and the back width, 75, to the last field
    // column.
    EXPECT_EQ(PersonPickerLogic::ColumnWidths().front(), 50);
    EXPECT_EQ(PersonPickerLogic::ColumnWidths().back(), 75);
}

TEST(NameSelectDialog, OpensUnmarkedAndOkWritesTheMarksAndSaves)
{
    CProfileStore app = Persons({"山田 太郎", "鈴木 花子", "佐藤 一郎"});
    app.SetSelected(0, 1, 0); // chosen before: the chooser still opens with nobody marked
    int32_t saves = 0;
    std::vector<std::string> questions;
    message_box::ScopedAnswerer answer([&](const message_box::Request& r) {
        questions.push_back(cp932::ToUtf8(r.text));
        return int32_t(message_box::idYes);
    });
    {
        // The save callback counts its calls and reports success; the comma expression increments
        // first and then yields true.
        CNameSelectDialog dialog(app, [&] { return ++saves, true; }, {});
        // Several-person mode is set before OnInitDialog builds the list.
        dialog.SetSeveralPersons(1);
        dialog.OnInitDialog();
        // Column 0 is the mark column headed 印刷, and column 1 holds each person's name.
        auto* list = control_id::Find<QTableWidget>(&dialog, PersonPickerPanel::kList);
        ASSERT_EQ(list->rowCount(), 3);
        EXPECT_EQ(list->horizontalHeaderItem(0)->text(), QStringLiteral("印刷"));
        EXPECT_EQ(list->item(0, 1)->text(), QStringLiteral("山田 太郎"));
        EXPECT_EQ(list->item(0, 0)->text(), QString());
        // Toggles go through the dialog's panel and change only the dialog's working copy until
        // OK.
        dialog.Panel().ToggleRow(1);
        dialog.Panel().ToggleRow(2);
        EXPECT_EQ(list->item(1, 0)->text(), QStringLiteral("  ◎"));
        dialog.show();
        // The short wait lets the shown dialog paint before it is grabbed into the test output
        // folder.
        QTest::qWait(20);
        dialog.grab().save(QString::fromStdString((test_support::OutputFolder() / "name-select-dialog.png").string()));
        // The application's store is untouched until OK.
        EXPECT_EQ(Chosen(app), (std::vector<int32_t>{0}));
        // Enter on the list toggles there and keeps the dialog open.
        list->setFocus();
        list->setCurrentCell(0, 1);
        // With focus on the list, accept() acts as Enter there: row 0 is marked, Confirmed stays 0
        // and the dialog stays open.
        dialog.accept();
        EXPECT_EQ(dialog.Confirmed(), 0);
        EXPECT_EQ(list->item(0, 0)->text(), QStringLiteral("  ◎"));
        // With focus on OK, accept() confirms; the marks on rows 0, 1 and 2 are written to the
        // application's store and the save callback runs once, with no question because people are
        // marked.
        control_id::Find<QPushButton>(&dialog, CNameSelectDialog::kOk)->setFocus();
        dialog.accept();
        EXPECT_EQ(dialog.Confirmed(), 1);
    }
    EXPECT_EQ(Chosen(app), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(questions.empty());

    // Nobody marked: asks 42202; after Yes every chosen bit is cleared.
    CNameSelectDialog again(app, [&] { return ++saves, false; }, {});
    again.OnInitDialog();
    control_id::Find<QPushButton>(&again, CNameSelectDialog::kOk)->setFocus();
    again.accept();
    // The answerer says Yes to every request, so the dialog goes on to clear every chosen bit,
    // including those the first dialog wrote.
    EXPECT_EQ(questions.front(), string_table::LoadUtf8(42202));
    EXPECT_EQ(questions.back(), string_table::LoadUtf8(42251)); // the failed save is reported
    EXPECT_EQ(again.Confirmed(), 1);
    EXPECT_TRUE(Chosen(app).empty());
}

TEST(NameSelectDialog, CancelAndTheEditorWorkOnTheCopy)
{
    CProfileStore app = Persons({"山田 太郎"});
    CNameSelectDialog dialog(app, [] { return true; }, {});
    dialog.OnInitDialog();
    // Every modal dialog shown during the test lands here: anything other than the profile editor
    // gets 2, while the editor gets one new record in its store and returns 1.
    modal_dialog::ScopedAnswerer answer([&](QDialog& shown) -> int32_t {
        auto* editor = dynamic_cast<CProfileDataDialog*>(&shown);
        if (!editor)
            return 2;
        auto person = std::make_unique<PROFILE_RECORD>();
        person->SetName(0, 0, Sjis("新人 次郎"));
        editor->Store().AddRecord(std::move(person));
        return 1;
    });
    QTest::mouseClick(control_id::Find<QPushButton>(&dialog, CNameSelectDialog::kCreateCardData), Qt::LeftButton);
    // The record added through the editor appears both in the list and in the dialog's working
    // store.
    EXPECT_EQ(control_id::Find<QTableWidget>(&dialog, PersonPickerPanel::kList)->rowCount(), 2);
    EXPECT_EQ(dialog.WorkingStore().GetCount(), 2);
    // reject() drops the working copy, so the application's store keeps its single record and
    // Confirmed stays 0.
    dialog.reject();
    EXPECT_EQ(app.GetCount(), 1);
    EXPECT_EQ(dialog.Confirmed(), 0);
}

TEST(SelectPersonPage, ModeChangesGoIntoTheDocument)
{
    CProfileStore store = Persons({"山田 太郎", "鈴木 花子", "佐藤 一郎"});
    CKadri7Doc doc;
    // The document starts in several-person mode, and the page reads that mode on construction.
    doc.Merge().severalPersons = 1;
    std::vector<std::string> messages;
    message_box::ScopedAnswerer answer([&](const message_box::Request& r) {
        messages.push_back(cp932::ToUtf8(r.text));
        return int32_t(message_box::idOk);
    });
    // The pane's page works on the store passed in directly, not on a copy, so each toggle is
    // visible in it at once.
    CViewSelectPerson pane(doc, store, {});
    CSelectPersonDialog& page = pane.Page();
    EXPECT_EQ(page.GetMode(), CSelectPersonDialog::kModeSeveral);
    // Every toggle goes into the live store at once.
    page.Panel().ToggleRow(0);
    page.Panel().ToggleRow(2);
    EXPECT_EQ(Chosen(store), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(doc.Merge().severalPersons, 1); // toggling leaves the print settings
    pane.resize(380, 520);
    pane.show();
    QTest::qWait(20);
    pane.grab().save(QString::fromStdString((test_support::OutputFolder() / "select-person-pane.png").string()));

    // To one person: everybody unmarked, the sheet's labels per person, 42204.
    QTest::mouseClick(control_id::Find<QRadioButton>(&page, CSelectPersonDialog::kOnePerson), Qt::LeftButton);
    EXPECT_TRUE(Chosen(store).empty());
    EXPECT_EQ(doc.Merge().severalPersons, 0);
    EXPECT_EQ(doc.Merge().cardsPerPerson, doc.Paper().GetLabelCount());
    EXPECT_EQ(messages, (std::vector<std::string>{string_table::LoadUtf8(42204)}));
    // In one-person mode Select All is disabled, as in the logic test.
    EXPECT_FALSE(control_id::Find<QPushButton>(&page, PersonPickerPanel::kSelectAll)->isEnabled());
    // Enter on the list toggles the row there.
    auto* list = control_id::Find<QTableWidget>(&page, PersonPickerPanel::kList);
    list->setFocus();
    list->setCurrentCell(1, 1);
    // Return on the page, with focus in the list, toggles row 1; in one-person mode it becomes the
    // only chosen row.
    QTest::keyClick(&page, Qt::Key_Return);
    EXPECT_EQ(Chosen(store), (std::vector<int32_t>{1}));
    // Back to several persons, cardsPerPerson returns to 1 and the mark on row 1 is kept, unlike
    // the switch to one person, which cleared every mark.
    QTest::mouseClick(control_id::Find<QRadioButton>(&page, CSelectPersonDialog::kSeveralPersons), Qt::LeftButton);
    EXPECT_EQ(doc.Merge().cardsPerPerson, 1);
    EXPECT_EQ(Chosen(store), (std::vector<int32_t>{1}));
}

} // namespace
