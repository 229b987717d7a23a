#pragma once
// One print job of a document: every sheet the view counts, each sheet on
// the side it belongs to, the copies, the document's print offset put back
// however the job ends, and the screen's picture caches left alone while
// the job runs.
#include "app/document/Kadri7Doc.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class DocumentRenderer;
class PrintOutput;
class SheetDrawView;
struct PrinterSelection;

// Keeps the document's print offset and puts it back when it goes out of
// scope, so that a job that changed it for its duration and then failed or
// threw never leaves the change to be saved.
class PrintOffsetGuard {
public:
    explicit PrintOffsetGuard(CKadri7Doc& doc);
    ~PrintOffsetGuard();
    PrintOffsetGuard(const PrintOffsetGuard&) = delete;
    PrintOffsetGuard& operator=(const PrintOffsetGuard&) = delete;

private:
    CKadri7Doc& m_doc;
    int32_t m_x;
    int32_t m_y;
};

// For a job that the printer prints on both sides of each sheet, the
// document's sides alternate while the guard lives, since the printer takes
// each sheet's front and back in turn; the document's choice comes back
// however the job ends.
class TwoSidedJobGuard {
public:
    TwoSidedJobGuard(CKadri7Doc& doc, bool printerTwoSided);
    ~TwoSidedJobGuard();
    TwoSidedJobGuard(const TwoSidedJobGuard&) = delete;
    TwoSidedJobGuard& operator=(const TwoSidedJobGuard&) = delete;

private:
    CKadri7Doc& m_doc;
    int32_t m_noAlternateSides;
};

// Where a page of a job lies: its side (1 front, 0 back) and the sheet of
// persons it shows.
struct PrintedPage {
    int32_t front = 1;
    int32_t sheet = 0;
    friend bool operator==(const PrintedPage&, const PrintedPage&) = default;
};
// Page index of a job of copies x pages (pages per copy, counted over all
// copies). Both sides alternately: even pages fronts, odd pages backs, two
// pages a sheet. Both sides not alternately: the first half of the job's
// pages fronts, the second half the backs of the same sheets in the same
// order. Back first inverts the sides.
PrintedPage PlacePrintedPage(const DocumentPrintSettings& print, int32_t index, int32_t pages, int32_t copies);

struct PrintJobHooks {
    // Shows the side (1 front, 0 back) before a sheet is drawn; required.
    std::function<void(int32_t front)> showSide;
    // After each sheet: the sheets drawn and the job's total; false cancels.
    std::function<bool(int32_t done, int32_t total)> progress;
};

// Prints view.CountPrintPages() sheets copies times onto an open output.
// Answers the sheets drawn; fewer than asked when a sheet failed or the job
// was cancelled.
int32_t RunPrintJob(DocumentRenderer& renderer, CKadri7Doc& doc, SheetDrawView& view, PrintOutput& output,
                    int32_t copies, const PrintJobHooks& hooks);

// The file the PDF destination proposes: the document's own name with
// ".pdf" beside it, or for a new document its title (or "無題") in the
// folder it would be saved in.
std::filesystem::path ProposedPdfPath(const CKadri7Doc& doc);

// Opens a job of the document on the selection (the PDF destination
// writes pdfPath, replacing a file there only when replacePdf says so);
// false when it cannot be opened.
bool OpenPrintOutput(const CKadri7Doc& doc, const PrinterSelection& selection, const std::filesystem::path& pdfPath,
                     PrintOutput& output, bool replacePdf = true);

// What the user is told of a job that could not be opened or finished: a
// PDF names its file and the cause the system gave; a printer gets the
// general message. CP932.
std::string PrintFailureMessage(const PrintOutput& output);
