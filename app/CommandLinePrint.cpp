// Printing through the application: a document named on the command line
// printed on the printer or the PDF file the command names (the paper of the
// document, every sheet of the job through an editing view that is never
// shown); the job of the print pane; the printer set-up.
#include "app/WidgetShell.h"
#include "app/dialogs/PrintSetupDlg.h"
#include "app/print/CommandLineTarget.h"
#include "app/print/PrintJob.h"
#include "app/document/Kadri7Doc.h"
#include "app/startup/AppStrings.h"
#include "app/startup/ShellCommand.h"
#include "platform/core/Profile.h"
#include "platform/print/PrintOutput.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "resources/StringTable.h"
#include "view/Kadri7View.h"
#include "view/PersonFields.h"

#include <QString>
#include <optional>

// Returns 1 on success and 0 after showing the cannot-print message. Only a print-to command
// passes its printer name. The target, either a printer or a PDF path, is chosen from the file,
// the printer, the port, the installed printers and the default printer. A missing target or an
// output that fails to open stops the job before any view is made.
int32_t WidgetShell::PrintDocument(CKadri7Doc& document, const ShellCommand& command)
{
    const std::string printer = command.kind == ShellCommand::filePrintTo ? command.printer : std::string();
    const std::optional<CommandLineTarget> target =
        CommandLineTargetOf(command.file, printer, command.port, ListPrinters(), DefaultPrinter());
    PrintOutput output;
    if (!target || !OpenPrintOutput(document, target->printer, target->pdfPath, output)) {
        message_box::Show(string_table::Load(app_string::kCannotPrint), message_box::ok | message_box::iconStop);
        return 0;
    }
    // The view gets no parent widget. When a person store exists, its fields are wrapped in
    // persons, which lives in this scope so the pointer given to the view stays valid until
    // printing ends.
    CKadri7View view(document, nullptr, Profile::User());
    std::optional<ProfileStoreFields> persons;
    if (m_store)
        view.SetPersonFields(&persons.emplace(*m_store));
    view.ResetToFirstCard(0);
    const int32_t pages = view.CountPrintPages();
    // The job succeeds only if PrintDocument reports exactly the counted pages and End succeeds.
    // For example, 3 pages printed out of 4 aborts the output.
    if (view.PrintDocument(output, 1, {}) != pages || !output.End()) {
        output.Abort();
        message_box::Show(string_table::Load(app_string::kCannotPrint), message_box::ok | message_box::iconStop);
        return 0;
    }
    return 1;
}

// For PDF output the user picks a path. The dialog offers the document's file name with .pdf in
// the document's folder, or no folder when the document has no path. Cancelling returns false
// without any message.
bool WidgetShell::OpenPrinter(const PrinterSelection& selection, PrintOutput& output)
{
    std::filesystem::path pdf;
    if (selection.pdf) {
        const std::optional<std::filesystem::path> chosen = ChooseSavePath(
            std::filesystem::path(m_document->GetPathName()).replace_extension(".pdf").filename(), "PDF (*.pdf)|*.pdf|",
            "pdf", m_document->GetPathName().empty() ? std::filesystem::path() : m_document->GetPathName().parent_path());
        if (!chosen)
            return false;
        pdf = *chosen;
    }
    if (OpenPrintOutput(*m_document, selection, pdf, output))
        return true;
    message_box::Show(string_table::Load(app_string::kCannotPrint), message_box::ok | message_box::iconStop);
    return false;
}

// Without a current selection, the set-up starts from an empty printer name, a true second field
// and default settings. The choice is stored only when the dialog returns OK.
bool WidgetShell::RunPrinterSetup(QWidget* parent)
{
    const PrinterSelection current =
        m_printer.Current(*m_document).value_or(PrinterSelection{QString(), true, PrinterSettings{}});
    PrintSetupLogic logic(ListPrinters(), current, PrintSetupSystem{&DescribePrinter, &DefaultSettingsOf, &DetectBackEndKind});
    CPrintSetupDlg dialog(logic, parent);
    if (modal_dialog::Run(dialog) != message_box::idOk)
        return false;
    m_printer.Choose(logic.Result());
    return true;
}
