// The person editor's import and export commands: the file dialogs, the
// import dialog run on the chosen file, and the refresh afterwards.
#include "app/dialogs/Import.h"
#include "app/dialogs/ProfileDataDialog.h"
#include "persons/ImportSource.h"
#include "persons/PersonTransfer.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/WaitCursor.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <QFileDialog>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTableView>
#include "app/dialogs/PersonListModel.h"
#include "platform/core/PathText.h"

namespace {
constexpr uint32_t kUnsupportedFile = 42192;
constexpr uint32_t kCannotOpenFile = 42193;
// Passed to the workbook reader in milliseconds (60 × 1000 = 60000) and shown in seconds in the
// timeout message.
constexpr int kWorkbookTimeLimitSeconds = 60;

// "Config" "DefaultFolder", else the documents folder.
QString StartFolder()
{
    // A setting that is unset or stored empty falls back to the user's documents folder; a stored
    // folder is converted from CP932.
    const std::string folder = Profile::User().GetString("Config", "DefaultFolder", "");
    return folder.empty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                          : cp932::ToQString(folder);
}

// Runs the non-native file dialog modally and returns the first selected path, or nullopt on
// cancel or an empty selection. Saving offers CSV and TXT and appends CSV to a name typed without
// a suffix; opening also accepts XLS and needs an existing file.
std::optional<std::filesystem::path> ChooseFile(QWidget* parent, bool save)
{
    QFileDialog dialog(parent, save ? QStringLiteral("データ保存") : QStringLiteral("データ読み込み"), StartFolder());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save) {
        dialog.setNameFilter(QStringLiteral("データファイル(*.CSV,*.TXT) (*.CSV *.TXT *.csv *.txt)"));
        dialog.setDefaultSuffix(QStringLiteral("CSV"));
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters({QStringLiteral("データファイル(*.CSV,*.TXT,*.XLS) (*.CSV *.TXT *.XLS *.csv *.txt *.xls)"),
                               QStringLiteral("テキストファイル(*.CSV,*.TXT) (*.CSV *.TXT *.csv *.txt)"),
                               QStringLiteral("Excelファイル(*.XLS) (*.XLS *.xls)")});
    }
    if (modal_dialog::Run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return path_text::FromQt(dialog.selectedFiles().front());
}

// The last three characters of the name, upper-cased.
std::string Ending(const std::filesystem::path& path)
{
    // Only the file name is used, so a dot in a folder name does not matter. Names under three
    // characters are taken whole: "report.csv" gives "CSV", "ab" gives "AB".
    std::string name = path.filename().string();
    name = name.substr(name.size() < 3 ? 0 : name.size() - 3);
    for (char& c : name)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void Report(uint32_t id, QWidget* parent) { message_box::Show(string_table::Load(id), message_box::iconExclamation, {}, parent); }
} // namespace

// Saves the form's pending edits into the store before a file dialog opens, so an export includes
// them. The row is read before Commit; when Commit returns false nothing is refreshed, and the
// list scrolls only when the row is still shown.
void CProfileDataDialog::CommitBeforeTransfer()
{
    const int32_t row = m_logic.CurrentRow();
    if (!m_logic.Commit(false))
        return;
    RefreshRow(row);
    if (m_logic.IsShownRow(row))
        m_list->scrollTo(m_model->index(row, 0));
}

void CProfileDataDialog::OnExport()
{
    CommitBeforeTransfer();
    const auto path = ChooseFile(this, true);
    // A cancelled file dialog and an empty shown list produce no failure message, since ExportCsv
    // returns 0 only when writing fails.
    if (path && !ExportCsv(*path))
        Report(own_string::kExportFailed, this);
}

int32_t CProfileDataDialog::ExportCsv(const std::filesystem::path& path)
{
    // Only the persons shown under the current filter are written. Nothing to write gets its own
    // message yet returns 1, so OnExport adds no failure message.
    switch (ExportPersons(path, m_logic.Shown())) {
    case ExportOutcome::nothingToWrite:
        Report(own_string::kNothingToExport, this);
        return 1;
    case ExportOutcome::failed:
        return 0;
    case ExportOutcome::written:
        break;
    }
    return 1;
}

void CProfileDataDialog::OnImport()
{
    CommitBeforeTransfer();
    const auto path = ChooseFile(this, false);
    if (!path)
        return;
    const std::string ending = Ending(*path);
    int32_t imported = 0;
    // A workbook is first converted to CP932 CSV text and handed to the import dialog without
    // ImportFile's byte-size check; RunImport's line-count check still applies.
    if (ending == "XLS") {
        std::string csv;
        if (!ReadWorkbook(*path, csv))
            return;
        CImport dialog(m_userDataFolder, m_helpFile, this);
        dialog.OpenCp932Text(csv);
        imported = RunImport(dialog);
    } else if (ending == "CSV" || ending == "TXT") {
        imported = ImportFile(*path);
    } else {
        Report(kUnsupportedFile, this);
        return;
    }
    // Zero covers a cancelled read, a refused file, a cancelled import dialog and an import that
    // gave no person; the list and form stay as they were.
    if (!imported)
        return;
    // The store changed: the logic updates first, then the list is rebuilt, the form reloaded with
    // its images, and the kana filter and buttons brought in line.
    m_logic.AfterImport();
    FillList();
    LoadForm(true);
    UpdateKanaControls();
    UpdateButtons();
}

int32_t CProfileDataDialog::ReadWorkbook(const std::filesystem::path& path, std::string& csv)
{
    // The helper reads while the window keeps painting; the wait dialog stops it.
    QProgressDialog wait(QString::fromStdString(string_table::LoadUtf8(own_string::kReadingWorkbook)),
                         QStringLiteral("キャンセル"), 0, 0, this);
    // A 0-to-0 range shows a busy indicator; with auto close and reset off, the dialog stays open
    // and wasCanceled stays true once pressed.
    wait.setWindowModality(Qt::WindowModal);
    wait.setMinimumDuration(0);
    wait.setAutoClose(false);
    wait.setAutoReset(false);
    wait.show();
    XlsReadOptions options;
    options.timeLimitMs = kWorkbookTimeLimitSeconds * 1000;
    // Polled by the reader; the lambda holds wait by reference, which outlives the read because
    // both end in this function.
    options.cancelled = [&wait] { return wait.wasCanceled(); };
    XlsReadOutcome outcome;
    {
        // Scoped so the busy cursor is gone before any message box below.
        WaitCursor cursor;
        outcome = ConvertXlsToCsv(path, csv, options);
    }
    wait.close();
    switch (outcome) {
    case XlsReadOutcome::read:
        return 1;
    case XlsReadOutcome::cancelled:
        return 0;
    case XlsReadOutcome::timedOut:
        message_box::Show(string_table::LoadWith(own_string::kWorkbookTimedOut, std::to_string(kWorkbookTimeLimitSeconds)),
                          message_box::iconExclamation, {}, this);
        return 0;
    case XlsReadOutcome::noHelper:
        message_box::Show(string_table::LoadWith(own_string::kWorkbookHelperMissing, path_text::ToCp932(XlsHelperPath())),
                          message_box::iconExclamation, {}, this);
        return 0;
    case XlsReadOutcome::unreadable:
        break;
    }
    Report(own_string::kWorkbookUnreadable, this);
    return 0;
}

int32_t CProfileDataDialog::ImportFile(const std::filesystem::path& path)
{
    std::error_code error;
    // On error file_size returns the largest uintmax_t, so the !error test keeps an unknown size
    // from being reported as too large; OpenSource then reports such a file. The limit is shown in
    // whole MiB: 8,388,608 >> 20 gives 8.
    if (std::filesystem::file_size(path, error) > kMaxImportFileBytes && !error) {
        message_box::Show(string_table::LoadWith(own_string::kImportFileTooLarge,
                                                 std::to_string(kMaxImportFileBytes >> 20)),
                          message_box::iconExclamation, {}, this);
        return 0;
    }
    CImport dialog(m_userDataFolder, m_helpFile, this);
    if (!dialog.OpenSource(path)) {
        Report(kCannotOpenFile, this);
        return 0;
    }
    return RunImport(dialog);
}

int32_t CProfileDataDialog::RunImport(CImport& dialog)
{
    // Checked before the separator is detected and the dialog initialised, so an oversized source
    // never shows the dialog.
    if (dialog.Logic().Source().IsTooLarge()) {
        message_box::Show(string_table::LoadWith(own_string::kImportTooManyLines, std::to_string(kMaxImportLines)),
                          message_box::iconExclamation, {}, this);
        return 0;
    }
    dialog.DetectFileSeparator();
    // A quote left open only warns with its line number; the import goes on.
    if (const int32_t line = dialog.Logic().Source().OpenQuoteLine())
        message_box::Show(string_table::LoadWith(own_string::kImportQuoteNotClosed, std::to_string(line)),
                          message_box::iconExclamation, {}, this);
    dialog.OnInitDialog();
    if (modal_dialog::Run(dialog) != QDialog::Accepted)
        return 0;
    int32_t added = 0;
    {
        WaitCursor wait;
        // The persons are read first: a file that gives none leaves the store as it was.
        added = ImportPersons(dialog.Logic(), m_logic.Store());
    }
    if (added == 0) {
        Report(own_string::kImportGaveNoPerson, this);
        return 0;
    }
    return 1;
}
