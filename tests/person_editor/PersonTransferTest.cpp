// The person editor's import and export buttons driven as a user would:
// a file chosen, columns assigned in the import dialog, replace or add, and
// the export of the shown persons.
#include "app/dialogs/Import.h"
#include "app/dialogs/ProfileDataDialog.h"
#include "persons/ImportSource.h"
#include "platform/core/ByteStream.h"
#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestFiles.h"

#include <QFileDialog>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Fails the current test and returns from this helper only when the control is missing or
// disabled, then sends a real left click so the button's handlers run as they would for a user.
void Click(QWidget& dialog, int32_t id)
{
    auto* button = control_id::Find<QAbstractButton>(&dialog, id);
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->isEnabled()) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Selects data entry and item, then presses 割り当て.
void AssignInDialog(CImport& import, int32_t dataEntry, int32_t item)
{
    // Row numbers are positions in the lists, not file columns: once a column is assigned it
    // leaves the data list, so the positions of the later columns shift down.
    control_id::Find<QListWidget>(&import, CImport::kDataList)->setCurrentRow(dataEntry);
    control_id::Find<QListWidget>(&import, CImport::kItemList)->setCurrentRow(item);
    Click(import, CImport::kAssign);
}

// A person editor on a fresh folder, filled with the given names, that also keeps the text of
// every message box seen while its Recorder is installed.
struct Editor {
    fs::path folder = test_support::FreshFolder("person-transfer");
    CProfileDataDialog dialog{{}};
    std::vector<std::string> messages; // UTF-8

    explicit Editor(const std::vector<std::string>& names)
    {
        // Set before any import, so the column definition KPRNCSVD.DEF is read from and written to
        // this test's own folder.
        dialog.SetUserDataFolder(folder);
        for (const std::string& name : names) {
            auto person = std::make_unique<PROFILE_RECORD>();
            // Names are stored as CP932 in name slot (0, 0); Names() converts them back to UTF-8
            // so they can be compared with the literals.
            person->SetName(0, 0, Sjis(name));
            dialog.Store().AddRecord(std::move(person));
        }
        // Populate runs after the records are in the store; records added later need another call,
        // as ExportFollowsTheKanaFilter does.
        dialog.Populate();
        dialog.resize(900, 700);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        // The const_cast is needed because Store() is reached only through a non-const dialog; the
        // loop only reads.
        for (int32_t n = 0; n < const_cast<CProfileDataDialog&>(dialog).Store().GetCount(); ++n)
            names.push_back(cp932::ToUtf8(const_cast<CProfileDataDialog&>(dialog).Store().GetRecord(n)->Name(0, 0)));
        return names;
    }
    // Records each message box's text in `messages` and gives it the answer.
    message_box::Answerer Recorder(int32_t answer = message_box::idOk)
    {
        // The lambda captures this, so the Editor must outlive the ScopedAnswerer that holds it;
        // each test declares that answerer after the editor, so it is destroyed first.
        return [this, answer](const message_box::Request& r) {
            messages.push_back(cp932::ToUtf8(r.text));
            return answer;
        };
    }
};

// Answers the file chooser with `chosen` (as it stands when the chooser
// opens) and the import dialog with `inImport`; any other dialog is refused.
modal_dialog::Answerer ChooseThenImport(const fs::path& chosen, std::function<int32_t(CImport&)> inImport)
{
    // chosen is captured by reference, so the path it refers to must outlive the returned
    // answerer; inImport is copied in.
    return [&chosen, inImport](QDialog& dialog) -> int32_t {
        if (auto* chooser = dynamic_cast<QFileDialog*>(&dialog)) {
            chooser->selectFile(QString::fromStdString(chosen.string()));
            return QDialog::Accepted;
        }
        auto* import = dynamic_cast<CImport*>(&dialog);
        // Returning the import dialog's own result lets the clicks made inside inImport decide how
        // the dialog ended.
        return import ? inImport(*import) : int32_t(QDialog::Rejected);
    };
}

// In the import dialog: data entry `dataEntry` becomes the name, then OK.
int32_t NameFromThenOk(CImport& import, int32_t dataEntry)
{
    // Item row 0 of the item list is 名前.
    AssignInDialog(import, dataEntry, 0); // 名前
    Click(import, CImport::kOk);
    // OK ends the dialog, so result() reports how it closed, and the modal runner receives that
    // value.
    return import.result();
}

TEST(PersonTransfer, ImportReplacesThroughTheAssignmentDialog)
{
    Editor editor({"既存 一郎", "既存 二郎"});
    const fs::path file = editor.folder / "persons.CSV";
    // The first record's third field holds a CRLF inside quotes and the second record's holds a
    // comma; the import joins the broken field with a space, so the data list shows 東京都港区1-1 芝ビル
    // as one entry of four.
    Write(file, cp932::FromUtf8("佐藤 花子,さとう はなこ,\"東京都港区1-1\r\n芝ビル\",03-1111-2222\r\n"
                               "鈴木 次郎,すずき じろう,\"大阪府, 北区\",06-3333-4444\r\n"));
    message_box::ScopedAnswerer messages(editor.Recorder());
    modal_dialog::ScopedAnswerer answer([&](QDialog& dialog) -> int32_t {
        if (auto* chooser = dynamic_cast<QFileDialog*>(&dialog)) {
            EXPECT_EQ(chooser->windowTitle(), QStringLiteral("データ読み込み"));
            chooser->selectFile(QString::fromStdString(file.string()));
            return QDialog::Accepted;
        }
        auto* import = dynamic_cast<CImport*>(&dialog);
        if (!import)
            return QDialog::Rejected;
        // With nothing assigned yet, OK starts disabled.
        EXPECT_FALSE(control_id::Find<QPushButton>(import, CImport::kOk)->isEnabled());
        auto* data = control_id::Find<QListWidget>(import, CImport::kDataList);
        EXPECT_EQ(data->count(), 4);
        EXPECT_EQ(data->item(2)->text(), QStringLiteral("東京都港区1-1 芝ビル"));
        // Each assignment removes entry 0 from the data list, so four presses at row 0 give
        // columns 0, 1, 2 and 3 to 名前, フリガナ, 住所1(個人) and TEL(個人); after the fourth press the list
        // is empty.
        AssignInDialog(*import, 0, 0);  // 名前
        AssignInDialog(*import, 0, 1);  // フリガナ
        import->resize(640, 480);
        import->grab().save(QString::fromStdString((test_support::OutputFolder() / "person-import-dialog.png").string()));
        AssignInDialog(*import, 0, 8);  // 住所1(個人)
        AssignInDialog(*import, 0, 10); // TEL(個人)
        EXPECT_EQ(data->count(), 0);
        auto* items = control_id::Find<QListWidget>(import, CImport::kItemList);
        EXPECT_EQ(items->item(8)->text(), QStringLiteral("住所1(個人) : 東京都港区1-1 芝ビル"));
        // The second record.
        control_id::Find<QScrollBar>(import, CImport::kRecordBar)->setValue(1);
        EXPECT_EQ(items->item(8)->text(), QStringLiteral("住所1(個人) : 大阪府, 北区"));
        control_id::Find<QRadioButton>(import, CImport::kReplaceMode)->setChecked(true);
        Click(*import, CImport::kOk);
        return import->result();
    });
    // The click runs the whole flow before it returns: the file chooser, then the import dialog,
    // both answered by the lambda above.
    Click(editor.dialog, CProfileDataDialog::kImport);
    EXPECT_TRUE(editor.messages.empty());
    EXPECT_EQ(editor.Names(), (std::vector<std::string>{"佐藤 花子", "鈴木 次郎"}));
    const PROFILE_RECORD& first = *editor.dialog.Store().GetRecord(0);
    EXPECT_EQ(cp932::ToUtf8(first.Name(0, 1)), "さとう はなこ");
    EXPECT_EQ(cp932::ToUtf8(first.Field(0, 0, 1)), "東京都港区1-1 芝ビル");
    // The telephone value gains a TEL. label on import; the file column held only 03-1111-2222.
    EXPECT_EQ(cp932::ToUtf8(first.Field(0, 0, 3)), "TEL.03-1111-2222");
    // After the replacement the kana filter is back on row 0 and no person is selected.
    EXPECT_EQ(editor.dialog.Logic().KanaRow(), 0);
    EXPECT_EQ(editor.dialog.Logic().CurrentRow(), -1);
    EXPECT_TRUE(editor.dialog.Logic().Modified());
    EXPECT_EQ(control_id::Find<QTableView>(&editor.dialog, CProfileDataDialog::kList)->model()->rowCount(), 2);
    // The assignment was kept for the next import.
    EXPECT_TRUE(fs::exists(editor.folder / "KPRNCSVD.DEF"));
}

TEST(PersonTransfer, ReplacingWithAnEmptyFileKeepsEveryPersonAndSaysSo)
{
    Editor editor({"既存 一郎", "既存 二郎"});
    const fs::path file = editor.folder / "empty.txt"; // lower case counts too
    // A file of blank CRLF lines only, which gives no person.
    Write(file, "\r\n\r\n");
    message_box::ScopedAnswerer messages(editor.Recorder(message_box::idNo)); // no automatic assignment
    // The previous assignment exists: the dialog offers it.
    Write(editor.folder / "KPRNCSVD.DEF", "x,0\r\n");
    // The dialog is driven through its logic: column 0 to item 0 and replace mode, with the radio
    // set to match, then accept() without pressing OK.
    modal_dialog::ScopedAnswerer answer(ChooseThenImport(file, [](CImport& import) -> int32_t {
        import.Logic().Map()[0] = 0;
        import.Logic().SetImportMode(CImportLogic::kReplace);
        control_id::Find<QRadioButton>(&import, CImport::kReplaceMode)->setChecked(true);
        import.accept();
        return QDialog::Accepted;
    }));
    Click(editor.dialog, CProfileDataDialog::kImport);
    // A replacement that brings no person keeps both existing persons; the first message comes
    // from the offer of the old assignment, the second says that the file gave no person.
    EXPECT_EQ(editor.Names(), (std::vector<std::string>{"既存 一郎", "既存 二郎"}));
    EXPECT_EQ(editor.messages, (std::vector<std::string>{string_table::LoadUtf8(42208),
                                                         string_table::LoadUtf8(own_string::kImportGaveNoPerson)}));
    EXPECT_EQ(control_id::Find<QTableView>(&editor.dialog, CProfileDataDialog::kList)->model()->rowCount(), 2);
}

TEST(PersonTransfer, AQuoteThatNeverClosesIsReadLineByLineAndNamed)
{
    Editor editor({});
    const fs::path file = editor.folder / "persons.csv";
    Write(file, cp932::FromUtf8("佐藤 花子,東京都\r\n鈴木 次郎,\"大阪府\r\n田中 三郎,京都府\r\n"));
    message_box::ScopedAnswerer messages(editor.Recorder());
    modal_dialog::ScopedAnswerer answer(ChooseThenImport(file, [](CImport& import) { return NameFromThenOk(import, 0); }));
    Click(editor.dialog, CProfileDataDialog::kImport);
    // 鈴木 次郎 is still imported, because the name column comes before the open quote.
    EXPECT_EQ(editor.Names(), (std::vector<std::string>{"佐藤 花子", "鈴木 次郎", "田中 三郎"}));
    EXPECT_EQ(editor.messages,
              std::vector<std::string>{cp932::ToUtf8(string_table::LoadWith(own_string::kImportQuoteNotClosed, "2"))});
}

TEST(PersonTransfer, WorkbookAddsAndOtherEndingsAreRefused)
{
    Editor editor({"既存 一郎"});
    fs::path chosen = fs::path(KADRI_FIXTURES_DIR) / "persons" / "address-book.xls";
    message_box::ScopedAnswerer messages(editor.Recorder());
    // 氏名 → 名前
    modal_dialog::ScopedAnswerer answer(ChooseThenImport(chosen, [](CImport& import) { return NameFromThenOk(import, 1); }));
    Click(editor.dialog, CProfileDataDialog::kImport);
    // Without touching the mode radio, the workbook rows are added after the existing person, and
    // the header row 氏名 becomes a person of its own.
    EXPECT_EQ(editor.Names(), (std::vector<std::string>{"既存 一郎", "氏名", "山田 太郎", "髙橋 花子", "Smith John"}));

    // chosen is reassigned between clicks; the answerer refers to it, so the next chooser selects
    // the new file.
    chosen = editor.folder / "persons.ods";
    Write(chosen, "x");
    Click(editor.dialog, CProfileDataDialog::kImport);
    // An .ods ending is refused with a message.
    EXPECT_EQ(editor.messages.back(), string_table::LoadUtf8(42192));
    chosen = editor.folder / "broken.xls";
    Write(chosen, "not a workbook");
    // A .xls that is not a workbook ends with the unreadable-workbook message.
    Click(editor.dialog, CProfileDataDialog::kImport);
    EXPECT_EQ(editor.messages.back(), string_table::LoadUtf8(own_string::kWorkbookUnreadable));
    // Neither refused file changed the five persons.
    EXPECT_EQ(editor.Names().size(), 5u);
}

TEST(PersonTransfer, ExportWritesTheShownPersons)
{
    // The second name holds a comma, so the export must quote it.
    Editor editor({"加藤 一郎", "山田, 太郎"});
    const fs::path file = editor.folder / "out.CSV";
    // chosen is kept apart from file, so the second export can point elsewhere while file still
    // names the first output.
    fs::path chosen = file;
    message_box::ScopedAnswerer messages(editor.Recorder());
    modal_dialog::ScopedAnswerer answer([&](QDialog& dialog) -> int32_t {
        auto* chooser = dynamic_cast<QFileDialog*>(&dialog);
        if (!chooser)
            return QDialog::Rejected;
        EXPECT_EQ(chooser->windowTitle(), QStringLiteral("データ保存"));
        chooser->selectFile(QString::fromStdString(chosen.string()));
        return QDialog::Accepted;
    });
    Click(editor.dialog, CProfileDataDialog::kExport);
    EXPECT_TRUE(editor.messages.empty());
    const std::vector<uint8_t> bytes = test_support::ReadFile(file);
    // Only names are set, so each line has one field: the name holding a comma is quoted, lines
    // end in CRLF, and the bytes are CP932.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), cp932::FromUtf8("加藤 一郎\r\n\"山田, 太郎\"\r\n"));
    // A folder that does not exist: the export says it failed.
    chosen = editor.folder / "missing" / "out.CSV";
    Click(editor.dialog, CProfileDataDialog::kExport);
    // This is the only message, so the successful first export raised none.
    EXPECT_EQ(editor.messages, (std::vector<std::string>{string_table::LoadUtf8(own_string::kExportFailed)}));
}

TEST(PersonTransfer, ImportDialogOffersTheLastAssignmentAndRefusesBlockedColumns)
{
    const fs::path folder = test_support::FreshFolder("person-transfer-dialog");
    std::string line;
    // c0 to c19 followed by last give 21 columns.
    for (int32_t column = 0; column < 20; ++column)
        line += "c" + std::to_string(column) + ",";
    Write(folder / "wide.csv", line + "last\r\n");
    // The line starting with ; is skipped; the definition gives column 3 to item 0 and column 1 to
    // item 1.
    Write(folder / "KPRNCSVD.DEF", ";old\r\nprevious,3,1\r\n");
    std::vector<std::string> messages;
    message_box::ScopedAnswerer answer([&](const message_box::Request& r) {
        messages.push_back(cp932::ToUtf8(r.text));
        // Answering yes takes the offered assignment.
        return int32_t(message_box::idYes);
    });
    // The dialog is never executed: the source is opened, its separator detected, and then
    // OnInitDialog builds the lists, in that order.
    CImport import(folder, {});
    ASSERT_TRUE(import.OpenSource(folder / "wide.csv"));
    import.DetectFileSeparator();
    import.OnInitDialog();
    EXPECT_EQ(messages, (std::vector<std::string>{string_table::LoadUtf8(42208)}));
    auto* items = control_id::Find<QListWidget>(&import, CImport::kItemList);
    // Each item shows the first record's text of its column after the colon.
    EXPECT_EQ(items->item(0)->text(), QStringLiteral("名前 : c3"));
    EXPECT_EQ(items->item(1)->text(), QStringLiteral("フリガナ : c1"));
    // OK is enabled because the loaded definition already assigns items.
    EXPECT_TRUE(control_id::Find<QPushButton>(&import, CImport::kOk)->isEnabled());
    // Entry 14 is column 16 (columns 1 and 3 are taken): refused, no selection.
    auto* data = control_id::Find<QListWidget>(&import, CImport::kDataList);
    // Only changing the selection is enough: the dialog shows the blocked-column message and
    // clears the selection.
    data->setCurrentRow(14);
    EXPECT_EQ(messages.back(), string_table::LoadUtf8(own_string::kBlockedImportColumn));
    EXPECT_EQ(data->currentRow(), -1);
    // The definition cannot be written: OK says so and still closes.
    fs::remove(folder / "KPRNCSVD.DEF");
    // A folder in the file's place makes saving the definition fail.
    fs::create_directory(folder / "KPRNCSVD.DEF");
    Click(import, CImport::kOk);
    EXPECT_EQ(messages.back(), string_table::LoadUtf8(own_string::kDefinitionNotSaved));
    // The failed save is reported, yet the dialog still closes as accepted.
    EXPECT_EQ(import.result(), QDialog::Accepted);
}

TEST(PersonTransfer, ExportFollowsTheKanaFilter)
{
    Editor editor({});
    for (const char* reading : {"かとう", "やまだ", "きむら"}) {
        auto person = std::make_unique<PROFILE_RECORD>();
        person->SetName(0, 0, Sjis(reading));
        // Each reading goes into both name slots, so the export line has two fields.
        person->SetName(0, 1, Sjis(reading));
        editor.dialog.Store().AddRecord(std::move(person));
    }
    editor.dialog.Populate();
    // The row カ shows its first letter, か.
    control_id::Find<QAbstractButton>(&editor.dialog, CProfileDataDialog::kRowRadioIds[2])->click();
    ASSERT_EQ(editor.dialog.Logic().Shown().size(), 1u);
    const fs::path file = editor.folder / "ka.csv";
    modal_dialog::ScopedAnswerer answer([&](QDialog& dialog) -> int32_t {
        auto* chooser = dynamic_cast<QFileDialog*>(&dialog);
        if (!chooser)
            return QDialog::Rejected;
        chooser->selectFile(QString::fromStdString(file.string()));
        return QDialog::Accepted;
    });
    Click(editor.dialog, CProfileDataDialog::kExport);
    const std::vector<uint8_t> bytes = test_support::ReadFile(file);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), Sjis("かとう,かとう\r\n"));
}

} // namespace

TEST(PersonTransfer, DamagedWorkbooksEndWithAMessageWhileTheWindowRuns)
{
    Editor editor({"既存 一郎"});
    // Shown, so that the wait dialog and repaints can really become visible while the import runs.
    editor.dialog.show();
    const std::string zip = std::string("PK\x03\x04\x14\0\0\0\0\0", 10) + std::string(20, '\0') +
                            std::string("PK\x05\x06", 4) + std::string(18, '\0');
    Write(editor.folder / "damaged.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\x55'));
    Write(editor.folder / "renamed-zip.xls", zip);
    for (const char* name : {"damaged.xls", "renamed-zip.xls"}) {
        SCOPED_TRACE(name);
        editor.messages.clear();
        const fs::path file = editor.folder / name;
        message_box::ScopedAnswerer messages(editor.Recorder());
        // The import dialog would be refused if it opened; each damaged file should end with the
        // message instead.
        modal_dialog::ScopedAnswerer answer(ChooseThenImport(file, [](CImport&) { return int32_t(QDialog::Rejected); }));
        // Events run while the helper reads: a timer fires with the wait
        // dialog up and the editor's window still painted.
        bool waitShown = false;
        int paints = 0;
        // A zero-delay single shot fires only when the event loop runs, here during the blocking
        // read, and it records whether a wait dialog is visible, repaints the editor and counts
        // the run.
        QTimer::singleShot(0, &editor.dialog, [&] {
            for (QProgressDialog* wait : editor.dialog.findChildren<QProgressDialog*>())
                waitShown = waitShown || wait->isVisible();
            editor.dialog.repaint();
            ++paints;
        });
        Click(editor.dialog, CProfileDataDialog::kImport);
        EXPECT_TRUE(waitShown);
        // One run shows that the timer fired exactly once, inside the click.
        EXPECT_EQ(paints, 1);
        ASSERT_EQ(editor.messages.size(), 1u);
        EXPECT_EQ(editor.messages[0], string_table::LoadUtf8(own_string::kWorkbookUnreadable));
        EXPECT_EQ(editor.Names(), std::vector<std::string>{"既存 一郎"});
    }
}

TEST(PersonTransfer, AnImportOfMoreLinesThanTheBoundIsRefusedWhole)
{
    Editor editor({"既存 一郎"});
    const fs::path file = editor.folder / "many.csv";
    std::string lines;
    // n runs from 0 through kMaxImportLines, which writes kMaxImportLines + 1 lines, one over the
    // bound.
    for (int32_t n = 0; n <= kMaxImportLines; ++n)
        lines += "a\r\n";
    Write(file, lines);
    message_box::ScopedAnswerer messages(editor.Recorder());
    bool sawImport = false;
    modal_dialog::ScopedAnswerer answer(ChooseThenImport(file, [&](CImport&) {
        sawImport = true;
        return int32_t(QDialog::Rejected);
    }));
    Click(editor.dialog, CProfileDataDialog::kImport);
    // The import dialog never opens for a file past the bound.
    EXPECT_FALSE(sawImport);
    ASSERT_EQ(editor.messages.size(), 1u);
    // The message names the bound in its text.
    EXPECT_NE(editor.messages[0].find(std::to_string(kMaxImportLines)), std::string::npos) << editor.messages[0];
    EXPECT_EQ(editor.Names(), std::vector<std::string>{"既存 一郎"});
}
