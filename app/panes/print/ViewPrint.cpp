/*
 * Places the Print button above the print settings sheet and runs a print job when it is clicked.
 * OnPrint first writes every page into the document and checks the persons to print. It then sets
 * the paper check, adds the roll-paper offset and settles two-sided printing. After checking the
 * paper it opens the output and draws copies times the view's page count, with a progress dialog
 * for larger jobs. Any failed step shows its message and answers 0; a finished job answers the
 * number of sheets drawn.
 */
#include "app/panes/print/ViewPrint.h"

#include "app/document/Kadri7Doc.h"
#include "app/print/PrintCommandRules.h"
#include "app/print/PrintJob.h"
#include "platform/core/Profile.h"
#include "platform/print/PrintOutput.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "view/Kadri7View.h"

#include <QProgressDialog>
#include <QPushButton>
#include <algorithm>
#include <memory>

namespace {
constexpr uint32_t kNoPersons = 42253;      // the store is empty
constexpr uint32_t kNoPersonChosen = 42252; // nobody marked for printing
constexpr uint32_t kNoPrinterInfo = 42186;
constexpr uint32_t kCannotPrint = 42190;
constexpr uint32_t kApplicationTitle = 57344;
// Jobs of more sheets than this show their progress.
constexpr int32_t kProgressFrom = 3;
// The side-pane layout: margins, the button's size and the gap below it.
constexpr int32_t kLeft = 11;
constexpr int32_t kTop = 9;
constexpr int32_t kButtonWidth = 102;
constexpr int32_t kButtonHeight = 23;
constexpr int32_t kGap = 9;

QString Text(uint32_t id) { return QString::fromStdString(string_table::LoadUtf8(id)); }
} // namespace

CViewPrint::CViewPrint(CKadri7Doc& document, CKadri7View& view, PrintDestination destination,
                       CProfileStore* persons, std::filesystem::path helpFile, QWidget* parent)
    : CSidePane("CViewPrint", parent), m_doc(document), m_view(view), m_destination(std::move(destination))
{
    PrintSheetContext context;
    context.persons = persons;
    // The print page asks this pane for the printer name so that the PDF destination shows its own
    // text; the other printer callbacks are passed straight on from the destination.
    context.printer.printerName = [this] { return PrinterName(); };
    context.printer.setupPrinter = m_destination.setup;
    context.printableArea = m_destination.printableArea;
    context.helpFile = std::move(helpFile);
    m_sheet = new CPrintSheet(kApplicationTitle, m_doc, m_view, std::move(context), this, 0);
    // The sheet sits below the button, 9 + 23 + 9 = 41 pixels from the top.
    m_sheet->move(kLeft, kTop + kButtonHeight + kGap);
    m_sheet->setWindowTitle(QString());
    m_sheet->show();
    m_print = control_id::Set(new QPushButton(QStringLiteral("印刷"), this), kPrintButton);
    m_print->setGeometry(kLeft, kTop, kButtonWidth, kButtonHeight);
    connect(m_print, &QPushButton::clicked, this, [this] { OnPrint(); });
}

void CViewPrint::resizeEvent(QResizeEvent* event)
{
    CSidePane::resizeEvent(event);
    const int32_t top = kTop + kButtonHeight + kGap;
    // For a 300 by 500 pane the sheet gets 300 - 22 = 278 by 500 - 41 - 9 = 450; a pane that is
    // too small clamps both to 0.
    m_sheet->setGeometry(kLeft, top, std::max(width() - 2 * kLeft, 0), std::max(height() - top - kTop, 0));
}

bool CViewPrint::IsEditing() const { return m_sheet->IsEditFocused() != 0; }

std::optional<QString> CViewPrint::PrinterName() const
{
    // Empty when the destination has no printer callback or it reads no printer.
    const std::optional<PrinterSelection> printer = m_destination.printer ? m_destination.printer() : std::nullopt;
    if (!printer)
        return std::nullopt;
    return printer->pdf ? Text(own_string::kPdfDestination) : printer->printerName;
}

int32_t CViewPrint::OnPrint()
{
    // All pages are written first so that the checks below read the current settings.
    m_sheet->ApplyAndGetRecord();
    // -1 means the store is empty and 1 that nobody is marked; any other value goes on to print.
    switch (m_doc.CheckPersonsToPrint()) {
    case -1:
        message_box::Show(string_table::Load(kNoPersons), message_box::ok | message_box::iconExclamation);
        return 0;
    case 1:
        message_box::Show(string_table::Load(kNoPersonChosen), message_box::ok | message_box::iconExclamation);
        return 0;
    default: break;
    }
    // The paper check comes from the user profile (Config/PrintCheck, default 1) and is turned off
    // for Epson roll paper and for BJ photo paper.
    m_view.SetPaperCheck(Profile::User().GetInt("Config", "PrintCheck", 1));
    const PrintOffsetGuard offset(m_doc);
    int32_t copies = m_sheet->NumberOfCopies();
    int32_t rollOffset = 0;
    if (m_doc.IsRollPaperOnEpson()) {
        m_view.SetPaperCheck(0);
        // The roll offset is read as a string (default "25"), converted by RollPrintOffset and
        // added to the document's print settings for the print orientation; OneCopyRule can cut
        // the job to one copy.
        rollOffset = RollPrintOffset(Profile::User().GetString("Config", "RollPrintOffset", "25"));
        AddRollOffset(m_doc.Print(), m_doc.GetPrintOrientation(), rollOffset);
        if (OneCopyRule(m_doc))
            copies = 1;
    } else if (m_doc.IsPhotoPaperOnBj()) {
        m_view.SetPaperCheck(0);
    }

    std::optional<PrinterSelection> printer = m_destination.printer ? m_destination.printer() : std::nullopt;
    if (!printer) {
        message_box::Show(string_table::Load(kNoPrinterInfo), message_box::ok | message_box::iconExclamation);
        return 0;
    }
    const DocumentPrintSettings& print = m_doc.Print();
    // Two-sided only when printSide is 2 and the destination reports that the printer prints both
    // sides; a missing duplex callback counts as no.
    const bool duplex = print.printSide == 2 && m_destination.duplex && m_destination.duplex(*printer);
    int32_t answer = message_box::idYes;
    // The user is asked only for a two-sided job with noAlternateSides set; otherwise the answer
    // stays idYes for ChooseDuplex.
    if (duplex && print.noAlternateSides)
        answer = message_box::Show(string_table::Load(own_string::kAskDuplex),
                                   message_box::yesNoCancel | message_box::iconQuestion);
    const DuplexChoice choice = ChooseDuplex(print.printSide, duplex, print.noAlternateSides != 0, answer);
    if (choice == DuplexChoice::cancel)
        return 0;
    printer->settings = ApplyDuplexChoice(printer->settings, choice);
    const TwoSidedJobGuard sides(m_doc, choice == DuplexChoice::twoSided);
    if (!m_view.CheckPrinterPaper(PaperFactsOf(printer->settings)))
        return 0;

    PrintOutput output;
    if (!m_destination.open || !m_destination.open(*printer, output))
        return 0;
    // For example 2 pages times 2 copies gives 4, which is above kProgressFrom and shows progress;
    // 3 sheets show none, and the dialog itself appears only after 500 ms.
    const int32_t total = m_view.CountPrintPages() * copies;
    std::unique_ptr<QProgressDialog> progress;
    if (total > kProgressFrom) {
        progress = std::make_unique<QProgressDialog>(Text(own_string::kPrinting), Text(own_string::kCancelPrinting),
                                                     0, total, this);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(500);
    }
    // Without a dialog the job always goes on; with one, the callback returns false once Cancel is
    // pressed.
    const int32_t drawn = m_view.PrintDocument(output, copies, [&](int32_t done, int32_t) {
        if (!progress)
            return true;
        progress->setValue(done);
        return !progress->wasCanceled();
    });
    if (drawn != total) {
        output.Abort();
        // A short count aborts the job, and the error message is left out when the user cancelled
        // it.
        if (!progress || !progress->wasCanceled())
            message_box::Show(string_table::Load(kCannotPrint), message_box::ok | message_box::iconStop);
        return 0;
    }
    if (!output.End()) {
        message_box::Show(PrintFailureMessage(output), message_box::ok | message_box::iconStop);
        return 0;
    }
    // The PDF callback runs only when the output reports a non-empty PDF path.
    if (!output.PdfPath().empty() && m_destination.pdfWritten)
        m_destination.pdfWritten(output.PdfPath());
    // After a roll offset, the view is repainted in full when it shows the sheet or the paper's
    // LayoutKind is 0.
    if (rollOffset != 0 && (m_view.IsSheetView() || m_doc.Paper().LayoutKind == 0))
        m_view.InvalidateAll(true);
    return drawn;
}
