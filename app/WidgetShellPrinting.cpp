// The shell's printing, all on the application's printer: a document named
// on the command line printed on the printer or the PDF file the command
// names (the paper of the document, every sheet of the job through an
// editing view that is never shown); the job of the print pane, whose PDF
// destination proposes a file in the document's folder or the documents
// folder; the printer set-up.
#include "app/WidgetShell.h"
#include "app/MainFrame.h"
#include "app/dialogs/PrintSetupDlg.h"
#include "app/print/CommandLineTarget.h"
#include "app/print/PrintJob.h"
#include "app/print/PrinterBackEnd.h"
#include "app/document/Kadri7Doc.h"
#include "resources/AppStrings.h"
#include "app/startup/ShellCommand.h"
#include "platform/core/Cp932.h"
#include "platform/core/PathText.h"
#include "platform/core/Profile.h"
#include "platform/print/PrintOutput.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "view/Kadri7View.h"
#include "view/PersonFieldSource.h"

#include <QString>
#include <iostream>
#include <optional>

int32_t WidgetShell::PrintDocument(CKadri7Doc& document, const ShellCommand& command)
{
    constexpr uint32_t kPrinterNotFound = 60675; // "%1" names no printer of this system
    // A print that fails writes no file and says why (without windows, on
    // standard error).
    const auto refuse = [](const std::string& text) {
        message_box::Show(text, message_box::ok | message_box::iconStop);
        return 0;
    };
    if (document.CheckPersonsToPrint() != 0)
        return refuse(string_table::LoadFormat(own_string::kNoPersonToPrint, {path_text::ToCp932(command.file)}));
    const std::string printer = command.kind == ShellCommand::filePrintTo ? command.printer : std::string();
    const std::optional<CommandLineTarget> target =
        CommandLineTargetOf(command.file, printer, command.port, ListPrinters(), DefaultPrinter());
    if (!target)
        return refuse(string_table::LoadWith(kPrinterNotFound, cp932::FromUtf8(printer)));
    if (!m_printer)
        return refuse(string_table::Load(app_string::kCannotPrint));
    // The named printer becomes the application's printer with the document's paper.
    m_printer->ChoosePrinter(SelectionForDocument(document, target->printer));
    m_printer->SyncPaperToPrinter();
    const std::optional<PrinterSelection> selection = m_printer->Current();
    if (!selection)
        return refuse(string_table::Load(app_string::kCannotPrint));
    PrintOutput output;
    if (!OpenPrintOutput(document, *selection, target->pdfPath, output, target->pdfNamed))
        return refuse(PrintFailureMessage(output));
    CKadri7View view(document, nullptr, Profile::User());
    view.SetPrinterMetrics(m_printer->PrintableArea());
    std::optional<ProfileStoreFields> persons;
    if (m_store)
        view.SetPersonFields(&persons.emplace(*m_store));
    view.ResetToFirstCard(0);
    const int32_t pages = view.CountPrintPages();
    if (view.PrintDocument(output, 1, {}) != pages) {
        output.Abort();
        return refuse(string_table::Load(app_string::kCannotPrint));
    }
    if (!output.End())
        return refuse(PrintFailureMessage(output));
    // A name the program chose is told to whoever started it.
    if (target->printer.pdf && !target->pdfNamed)
        std::cout << target->pdfPath.string() << std::endl;
    return 1;
}

bool WidgetShell::OpenPrinter(const PrinterSelection& selection, PrintOutput& output)
{
    std::filesystem::path pdf;
    if (selection.pdf) {
        const std::filesystem::path proposed = ProposedPdfPath(*m_document);
        const std::optional<std::filesystem::path> chosen =
            ChooseSavePath(proposed.filename(), "PDF (*.pdf)|*.pdf|", "pdf", proposed.parent_path());
        if (!chosen)
            return false;
        pdf = *chosen;
    }
    if (OpenPrintOutput(*m_document, selection, pdf, output))
        return true;
    message_box::Show(PrintFailureMessage(output), message_box::ok | message_box::iconStop);
    return false;
}

bool WidgetShell::RunPrinterSetup(QWidget* parent)
{
    if (!m_printer)
        return false;
    const PrinterSelection current = m_printer->Current().value_or(m_printer->Selection());
    PrintSetupLogic logic(ListPrinters(), current, PrintSetupSystem{&DescribePrinter, &DefaultSettingsOf, &DetectBackEndKind});
    CPrintSetupDlg dialog(logic, parent);
    if (modal_dialog::Run(dialog) != message_box::idOk)
        return false;
    m_printer->ChoosePrinter(logic.Result());
    return true;
}

void WidgetShell::SetPrinter(PrinterBackEnd* printer)
{
    m_printer = printer;
    if (m_printer)
        m_printer->SetMetricsListener([this] { ShowPrinterMetrics(); });
}

void WidgetShell::ShowPrinterMetrics()
{
    CKadri7View* view = m_frame ? m_frame->GetKadriView() : nullptr;
    if (view && m_printer)
        view->SetPrinterMetrics(m_printer->PrintableArea());
}
