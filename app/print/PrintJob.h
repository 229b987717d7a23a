#pragma once
// One print job of a document: every sheet the view counts, each sheet on
// the side it belongs to, the copies, the document's print offset put back
// however the job ends, and the screen's picture caches left alone while
// the job runs.
#include "app/document/Kadri7Doc.h"

#include <cstdint>
#include <functional>

#include <filesystem>

class DocumentRenderer;
class PrintOutput;
class SheetDrawView;
struct PrinterEntry;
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

// The side printed on sheet i of a job: 1 front, 0 back. Both sides
// alternate front and back (back first when asked).
int32_t SideOfPrintedSheet(const DocumentPrintSettings& print, int32_t sheet);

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
// The same on the printer with the printer's own settings and the
// document's paper.
bool OpenPrintOutput(const CKadri7Doc& doc, const PrinterEntry& printer, const std::filesystem::path& pdfPath,
                     PrintOutput& output, bool replacePdf = true);
