/*
 * Runs one print job over a SheetDrawView and keeps the document's print state intact around it.
 * The two guards copy document fields in their constructors and write them back in their
 * destructors, so each must be created before the job changes those fields. RunPrintJob hands
 * PrintSheets a callback that, each time it is called, reports progress, places the page with
 * PlacePrintedPage, points the view's counters at that page's sheet and shows its side; afterwards
 * the shown side and the sheet counter are put back. The remaining functions propose the PDF file,
 * open the output and word a failure.
 */
#include "app/print/PrintJob.h"

#include "app/render/SheetDrawView.h"
#include "app/render/SheetPrinter.h"
#include "resources/AppStrings.h"
#include "framework/render/DrawImage.h"
#include "platform/core/Cp932.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/PrinterInfo.h"
#include "platform/print/PrinterSettings.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "resources/SystemErrorText.h"
#include "platform/core/PathText.h"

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

TwoSidedJobGuard::TwoSidedJobGuard(CKadri7Doc& doc, bool printerTwoSided)
    : m_doc(doc), m_noAlternateSides(doc.Print().noAlternateSides)
{
    // Only a two-sided printer forces alternating sides; otherwise the destructor writes back the
    // same value.
    if (printerTwoSided)
        m_doc.Print().noAlternateSides = 0;
}

TwoSidedJobGuard::~TwoSidedJobGuard() { m_doc.Print().noAlternateSides = m_noAlternateSides; }

PrintedPage PlacePrintedPage(const DocumentPrintSettings& print, int32_t index, int32_t pages, int32_t copies)
{
    // At least one page, so the modulo below never divides by zero.
    pages = std::max(pages, 1);
    const int32_t page = index % pages;
    // One side only: printSide 1 gives fronts and any other value backs, and the sheet is the page
    // within its copy.
    if (print.printSide != 2)
        return PrintedPage{print.printSide == 1 ? 0 : 1, page};
    PrintedPage placed;
    if (print.noAlternateSides) {
        // Pages 4 and copies 2 give half 4: indexes 0 to 3 are fronts of sheets 0, 1, 0, 1 (modulo
        // pages / 2 = 2), and 4 to 7 the backs of the same sheets in the same order.
        const int64_t half = int64_t(pages) * std::max(copies, 1) / 2;
        const bool front = index < half;
        placed = PrintedPage{front ? 1 : 0, int32_t((front ? index : index - half) % std::max(pages / 2, 1))};
    } else {
        // Pages 4 give 0 front of sheet 0, 1 back of sheet 0, 2 front of sheet 1, 3 back of sheet
        // 1.
        placed = PrintedPage{page % 2 == 0 ? 1 : 0, page / 2};
    }
    if (print.startWithBack)
        placed.front = 1 - placed.front;
    return placed;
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
    // The running flag is set for the whole call and cleared on every exit, exceptions included.
    const PrintJobRunning running;
    const int32_t pages = std::max(view.CountPrintPages(), 1);
    const int32_t total = pages * std::max(copies, 1);
    // Kept to be shown again once the job ends.
    const int32_t shownFront = view.IsFrontSideShown();
    // The pages' sheets of persons hold for this job only.
    struct SheetsOfJob {
        SheetDrawCounters& counters;
        // Resets the counters' print sheet to -1 on every way out of the function.
        ~SheetsOfJob() { counters.printSheet = -1; }
    } sheets{view.DrawCounters()};
    int32_t started = 0;
    int32_t drawn = 0;
    try {
        drawn = PrintSheets(renderer, doc, view, output, pages, std::max(copies, 1), [&](int32_t) {
            // Progress is asked before each sheet after the first, with the sheets started so far;
            // false throws out of PrintSheets to stop, and without a progress hook the job is
            // never cancelled.
            if (started > 0 && hooks.progress && !hooks.progress(started, total))
                throw JobCancelled{};
            const PrintedPage placed = PlacePrintedPage(doc.Print(), started, pages, copies);
            ++started;
            sheets.counters.printSheet = placed.sheet;
            hooks.showSide(placed.front);
        });
    } catch (const JobCancelled&) {
        // On a cancel the sheets drawn are those started before it; the sheet about to start is
        // not counted.
        drawn = started;
    }
    // The last sheet is followed by no further callback, so a complete job reports its final count
    // here.
    if (hooks.progress && drawn == total)
        hooks.progress(drawn, total);
    hooks.showSide(shownFront);
    return drawn;
}

std::filesystem::path ProposedPdfPath(const CKadri7Doc& doc)
{
    std::filesystem::path name = doc.ProposeSaveName(1);
    // A bare file name is put in the document's save folder before its extension becomes ".pdf".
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

std::string PrintFailureMessage(const PrintOutput& output)
{
    if (output.PdfPath().empty())
        return string_table::Load(app_string::kCannotPrint);
    // An output that recorded no cause gets a general I/O error for the message.
    const std::error_code cause = output.Failure() ? output.Failure() : std::make_error_code(std::errc::io_error);
    return string_table::LoadFormat(own_string::kPrintFileFailed,
                                    {path_text::ToCp932(output.PdfPath()), SystemErrorText(cause)});
}
