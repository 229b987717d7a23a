/*
 * Runs a print job through QPrinter and QPainter and gives the caller one GdiDC per page; for a
 * PDF the output goes into a work file in the destination's folder. Begin sets up the printer, the
 * painter, the device caps and the stores kept for the whole job. NewPage swaps the DC around the
 * printer's page break. End closes the painter, passes the work file through the subset-font mend,
 * checks that the file is whole and moves it under its name. Abort and the destructor drop
 * everything, including a work file not yet moved. IsOpen rests on the DC, so End and Abort reset
 * m_dc first.
 */
#include "platform/print/PrintOutput.h"

#include "platform/core/ByteStream.h"
#include "platform/core/PathText.h"
#include "platform/gdi/DrawnGlyphTexts.h"
#include "platform/core/WorkFile.h"
#include "platform/gdi/JobPictures.h"
#include "platform/print/PdfSubsetNames.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <system_error>

namespace {
// The kind of the PDF's work files.
constexpr const char* kPrintWork = "print";

// The folder a PDF of that name is written in.
std::filesystem::path FolderOf(const std::filesystem::path& pdf)
{
    // A bare name such as "out.pdf" has no parent path, so "." puts the work file in the current
    // folder, where the PDF itself would be created.
    return pdf.has_parent_path() ? pdf.parent_path() : std::filesystem::path(".");
}

// Why a file in folder came out short: the writer tells no error of its
// own, so the likely causes are asked of the system (the disc full, the
// process's file size limit reached); else an input/output error.
std::error_code ShortFileCause(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    struct statvfs disc {};
    // f_bavail counts the blocks an unprivileged process may still take, so zero means the disc is
    // full for this writer; a failed statvfs falls through to the next check.
    if (::statvfs(folder.c_str(), &disc) == 0 && disc.f_bavail == 0)
        return std::make_error_code(std::errc::no_space_on_device);
    struct rlimit limit {};
    std::error_code ignored;
    // With an error code, file_size reports failure in ignored instead of throwing, so the size
    // comparison below is trusted only when ignored stays clear.
    const std::uintmax_t size = std::filesystem::file_size(path, ignored);
    // A soft limit of 1048576 bytes and a file that stopped at 1048576 bytes give file_too_large;
    // an unlimited limit never does.
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && !ignored &&
        size >= std::uintmax_t(limit.rlim_cur))
        return std::make_error_code(std::errc::file_too_large);
    return std::make_error_code(std::errc::io_error);
}

// Whether the file ends with the PDF trailer and holds its cross-reference
// table where the trailer says: a write that failed on the way leaves the
// end missing or the table elsewhere.
bool IsWholePdf(const std::filesystem::path& path)
{
    QFile file;
    if (!path_text::OpenRegularFileForQt(file, path))
        return false;
    const qint64 size = file.size();
    // A file shorter than 64 bytes is read whole from offset 0.
    const qint64 tail = std::min<qint64>(size, 64);
    if (!file.seek(size - tail))
        return false;
    // Trailing whitespace after %%EOF is allowed. The pattern is static, so it is compiled only
    // once.
    static const QRegularExpression trailer(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    const QRegularExpressionMatch match = trailer.match(QString::fromLatin1(file.read(tail)));
    if (!match.hasMatch())
        return false;
    // toLongLong gives 0 for a number too large, which the next line's table > 0 rejects.
    const qint64 table = match.captured(1).toLongLong();
    return table > 0 && table < size && file.seek(table) && file.read(4) == "xref";
}

} // namespace

// A PDF selection sets only pdfPath and any other sets only printerName; a resolution of zero or
// less keeps the options' default of 600.
PrintOutputOptions OutputOptionsFor(const PrinterSelection& selection, const std::filesystem::path& pdfPath,
                                    const QString& documentName)
{
    PrintOutputOptions options;
    if (selection.pdf)
        options.pdfPath = pdfPath;
    else
        options.printerName = selection.printerName;
    const QPageLayout layout = PageLayoutOf(selection.settings);
    options.pageSize = layout.pageSize();
    options.landscape = layout.orientation() == QPageLayout::Landscape;
    if (selection.settings.resolution > 0)
        options.resolution = selection.settings.resolution;
    options.documentName = documentName;
    return options;
}

PrintOutput::PrintOutput() = default;

PrintOutput::~PrintOutput() { Abort(); }

bool PrintOutput::Begin(const PrintOutputOptions& options)
{
    if (IsOpen())
        return false;
    // Cleared so that Failure tells only about this attempt.
    m_failure.clear();
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_pdfPath = options.pdfPath;
    if (!options.pdfPath.empty()) {
        // WorkFile::Create leaves its reason in m_failure when it fails.
        m_pdfWork = WorkFile::Create(FolderOf(options.pdfPath), kPrintWork, m_failure);
        if (!m_pdfWork) {
            m_printer.reset();
            return false;
        }
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(path_text::ForQt(m_pdfWork->Path()));
        m_replacePdf = options.replacePdf;
    } else if (!options.printerName.isEmpty()) {
        m_printer->setPrinterName(options.printerName);
    }
    if (!m_printer->isValid()) {
        // DropJob also removes a work file that was already created.
        DropJob();
        return false;
    }
    m_printer->setResolution(options.resolution);
    m_printer->setFullPage(true);
    m_printer->setCopyCount(1);
    m_printer->setDocName(options.documentName);
    m_printer->setPageOrientation(options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    m_printer->setPageSize(options.pageSize);
    // Zero margins together with setFullPage make the drawable area the whole sheet.
    m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);

    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        DropJob();
        return false;
    }
    // The caps use the resolution the printer reports, the same value fullRectPixels is given,
    // rather than the one asked for.
    const int32_t dpi = m_printer->resolution();
    const QRect page = m_printer->pageLayout().fullRectPixels(dpi);
    m_caps = GdiDeviceCaps{};
    m_caps.dpiX = m_caps.dpiY = dpi;
    m_caps.width = m_caps.physicalWidth = page.width();
    m_caps.height = m_caps.physicalHeight = page.height();
    m_caps.printing = true;
    m_pictures = std::make_unique<JobPictures>();
    // Glyph texts are kept only for PDF jobs, because only the mend in End reads them.
    if (m_pdfWork)
        m_glyphTexts = std::make_unique<DrawnGlyphTexts>();
    OpenPageDC();
    return true;
}

bool PrintOutput::NewPage()
{
    if (!IsOpen())
        return false;
    // The DC is rebuilt even when newPage fails, so the job stays open and DC() stays valid.
    m_dc.reset();
    const bool ok = m_printer->newPage();
    OpenPageDC();
    return ok;
}

void PrintOutput::OpenPageDC()
{
    m_dc = std::make_unique<GdiDC>(*m_painter, m_caps);
    m_dc->SetJobPictures(m_pictures.get());
    m_dc->SetGlyphTexts(m_glyphTexts.get());
}

// Valid only while IsOpen.
GdiDC& PrintOutput::DC() { return *m_dc; }

bool PrintOutput::End()
{
    if (!IsOpen())
        return false;
    m_dc.reset();
    m_failure.clear();
    bool ok = m_painter->end();
    m_painter.reset();
    // Moved out so the texts outlive the resets below and reach the mend.
    const std::unique_ptr<DrawnGlyphTexts> glyphTexts = std::move(m_glyphTexts);
    m_printer.reset();
    m_pictures.reset();
    if (!m_pdfWork)
        return ok;
    // Readers then see the subset fonts as subsets and copy out the typed
    // characters; a file the mend does not take keeps Qt's names and maps.
    if (ok)
        MendSubsetFonts(glyphTexts.get());
    // When the mend succeeded, m_pdfWork is now the mended copy, so it is the file synced, checked
    // and moved.
    ok = ok && m_pdfWork->Sync(m_failure);
    // A failed painter end, a failed sync that gave no reason, or a file that is not whole all
    // take their cause from ShortFileCause.
    if (!m_failure && !(ok && IsWholePdf(m_pdfWork->Path()))) {
        m_failure = ShortFileCause(m_pdfWork->Path(), FolderOf(m_pdfPath));
        ok = false;
    }
    ok = ok && m_pdfWork->MoveIntoPlace(m_pdfPath, m_replacePdf, m_failure);
    DropJob();
    return ok;
}

void PrintOutput::MendSubsetFonts(const DrawnGlyphTexts* glyphTexts)
{
    std::error_code ignored;
    // Any failure to create or write the copy is ignored and leaves the original work file in
    // m_pdfWork.
    std::unique_ptr<WorkFile> mended = WorkFile::Create(FolderOf(m_pdfPath), kPrintWork, ignored);
    if (mended && WriteSubsetFontsMended(m_pdfWork->Path(), glyphTexts,
                                         [&mended, &ignored](std::span<const uint8_t> bytes) {
                                             return mended->Write(bytes, ignored);
                                         }))
        m_pdfWork = std::move(mended);
}

void PrintOutput::Abort()
{
    if (!IsOpen())
        return;
    m_dc.reset();
    // The painter is ended before DropJob releases the printer it paints on.
    m_painter->end();
    DropJob();
}

void PrintOutput::DropJob()
{
    // The painter goes before the printer it paints on.
    m_painter.reset();
    m_pictures.reset();
    m_glyphTexts.reset();
    m_printer.reset();
    m_pdfWork.reset();
}
