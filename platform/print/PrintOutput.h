#pragma once
// A print job on a printer (CUPS) or into a PDF file, both through QPrinter:
// the whole page is drawable (no margins of Qt's own), at the resolution
// asked for, one page per sheet. Copies are made by the caller drawing the
// sheets again, so every copy gets its own running numbers.
// A PDF is written into a temporary file beside its name and takes the name
// only when it is complete, so a job that fails (a full disk, a file-size
// limit) or is thrown away leaves a file of that name as it was.
#include "platform/gdi/GdiDC.h"
#include "platform/print/PrinterSettings.h"

#include <QPageSize>
#include <QString>
#include <filesystem>
#include <memory>
#include <system_error>

class DrawnGlyphTexts;
class JobPictures;
class WorkFile;
class QPrinter;

struct PrintOutputOptions {
    QString printerName;            // empty: the default printer
    std::filesystem::path pdfPath;  // non-empty: write a PDF file instead
    QPageSize pageSize{QPageSize::A4};
    bool landscape = false;
    int32_t resolution = 600;       // dots per inch
    QString documentName;
    bool replacePdf = true;         // false: a file already at pdfPath fails the job
};

// The options of a job on a printer selection: its page (size and the way
// it lies) and resolution; the PDF destination writes pdfPath.
PrintOutputOptions OutputOptionsFor(const PrinterSelection& selection, const std::filesystem::path& pdfPath,
                                    const QString& documentName);

class PrintOutput {
public:
    PrintOutput();
    ~PrintOutput();
    PrintOutput(const PrintOutput&) = delete;
    PrintOutput& operator=(const PrintOutput&) = delete;

    // Opens the job and its first page; false when the printer or the file
    // cannot be opened.
    bool Begin(const PrintOutputOptions& options);
    // Starts the next page; false when the job is not open or the device refuses.
    bool NewPage();
    // The DC of the current page: device pixels from the page's top-left
    // corner, "printing". Valid until the next NewPage or End.
    GdiDC& DC();
    bool IsOpen() const { return m_dc != nullptr; }
    // Finishes the job; false when it was not open, the device failed or
    // the PDF could not be written whole under its name.
    bool End();
    // Throws the job away (a PDF being written is removed). A job neither
    // ended nor aborted is thrown away with the output.
    void Abort();

    const GdiDeviceCaps& Caps() const { return m_caps; }
    // The PDF file of the job; empty on a printer.
    const std::filesystem::path& PdfPath() const { return m_pdfPath; }
    // Why the last Begin or End failed, as the system tells it (a missing or
    // read-only folder, a full disc, a file too large); empty when the
    // device gave no reason.
    std::error_code Failure() const { return m_failure; }

private:
    // The DC of a new page, drawing the job's pictures.
    void OpenPageDC();
    // Closes the printer and removes a PDF file not yet given its name.
    void DropJob();
    // Replaces the written PDF by a copy whose subset fonts are named as
    // subsets and copy out the typed characters (glyphTexts), when the mend
    // takes the file and the copy is written whole.
    void MendSubsetFonts(const DrawnGlyphTexts* glyphTexts);

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<JobPictures> m_pictures; // every picture once per job
    std::unique_ptr<DrawnGlyphTexts> m_glyphTexts; // what the PDF's glyphs stand for
    std::unique_ptr<GdiDC> m_dc;
    GdiDeviceCaps m_caps;
    std::filesystem::path m_pdfPath;
    std::unique_ptr<WorkFile> m_pdfWork; // the file QPrinter writes, beside m_pdfPath
    bool m_replacePdf = true;
    std::error_code m_failure;
};
