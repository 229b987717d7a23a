#include "app/print/PrintJob.h"

#include "app/print/PaperSync.h"
#include "app/print/PrinterChoice.h"
#include "app/render/SheetDrawView.h"
#include "app/render/SheetPrinter.h"
#include "framework/render/DrawImage.h"
#include "platform/core/Cp932.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/PrinterInfo.h"
#include "platform/print/PrinterSettings.h"

#include <algorithm>

PrintOffsetGuard::PrintOffsetGuard(CKadri7Doc& doc)
    : m_doc(doc), m_x(doc.Print().offsetX), m_y(doc.Print().offsetY)
{
}

PrintOffsetGuard::~PrintOffsetGuard()
{
    m_doc.Print().offsetX = m_x;
    m_doc.Print().offsetY = m_y;
}

int32_t SideOfPrintedSheet(const DocumentPrintSettings& print, int32_t sheet)
{
    switch (print.printSide) {
    case 0: return 1;
    case 1: return 0;
    default: return ((sheet % 2 == 0) != (print.startWithBack != 0)) ? 1 : 0;
    }
}

namespace {

// Screen renderings are not cached while a job draws.
class PrintJobRunning {
public:
    PrintJobRunning() { SetPrintJobRunning(true); }
    ~PrintJobRunning() { SetPrintJobRunning(false); }
    PrintJobRunning(const PrintJobRunning&) = delete;
    PrintJobRunning& operator=(const PrintJobRunning&) = delete;
};

struct JobCancelled {};

} // namespace

int32_t RunPrintJob(DocumentRenderer& renderer, CKadri7Doc& doc, SheetDrawView& view, PrintOutput& output,
                    int32_t copies, const PrintJobHooks& hooks)
{
    const PrintJobRunning running;
    const int32_t pages = std::max(view.CountPrintPages(), 1);
    const int32_t total = pages * std::max(copies, 1);
    const int32_t shownFront = view.IsFrontSideShown();
    int32_t started = 0;
    int32_t drawn = 0;
    try {
        drawn = PrintSheets(renderer, doc, view, output, pages, std::max(copies, 1), [&](int32_t sheet) {
            if (started > 0 && hooks.progress && !hooks.progress(started, total))
                throw JobCancelled{};
            ++started;
            hooks.showSide(SideOfPrintedSheet(doc.Print(), sheet));
        });
    } catch (const JobCancelled&) {
        drawn = started;
    }
    if (hooks.progress && drawn == total)
        hooks.progress(drawn, total);
    hooks.showSide(shownFront);
    return drawn;
}

std::filesystem::path ProposedPdfPath(const CKadri7Doc& doc)
{
    std::filesystem::path name = doc.ProposeSaveName(1);
    if (!name.has_parent_path())
        name = doc.SaveFolder() / name;
    return name.replace_extension(".pdf");
}

bool OpenPrintOutput(const CKadri7Doc& doc, const PrinterSelection& selection, const std::filesystem::path& pdfPath,
                     PrintOutput& output, bool replacePdf)
{
    PrintOutputOptions options = OutputOptionsFor(selection, pdfPath, cp932::ToQString(doc.GetTitle()));
    options.replacePdf = replacePdf;
    return output.Begin(options);
}

bool OpenPrintOutput(const CKadri7Doc& doc, const PrinterEntry& printer, const std::filesystem::path& pdfPath,
                     PrintOutput& output, bool replacePdf)
{
    const std::optional<PrinterSelection> selection = SelectionForDocument(doc, printer);
    if (selection)
        return OpenPrintOutput(doc, *selection, pdfPath, output, replacePdf);
    const PrinterSettings settings = SyncedPrinterSettings(PrinterSettings{}, DocumentPaperOf(doc, false, false));
    return OpenPrintOutput(doc, PrinterSelection{printer.name, printer.pdf, settings}, pdfPath, output, replacePdf);
}
