#include "platform/print/PrintOutput.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <system_error>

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

PrintOutput::~PrintOutput()
{
    if (IsOpen())
        End();
}

bool PrintOutput::Begin(const PrintOutputOptions& options)
{
    if (IsOpen())
        return false;
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!options.pdfPath.empty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(QString::fromStdString(options.pdfPath.string()));
        m_pdfPath = options.pdfPath;
    } else if (!options.printerName.isEmpty()) {
        m_printer->setPrinterName(options.printerName);
    }
    if (!m_printer->isValid())
        return false;
    m_printer->setResolution(options.resolution);
    m_printer->setFullPage(true);
    m_printer->setCopyCount(1);
    m_printer->setDocName(options.documentName);
    m_printer->setPageOrientation(options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    m_printer->setPageSize(options.pageSize);
    m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);

    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        m_painter.reset();
        m_printer.reset();
        return false;
    }
    const int32_t dpi = m_printer->resolution();
    const QRect page = m_printer->pageLayout().fullRectPixels(dpi);
    m_caps = GdiDeviceCaps{};
    m_caps.dpiX = m_caps.dpiY = dpi;
    m_caps.width = m_caps.physicalWidth = page.width();
    m_caps.height = m_caps.physicalHeight = page.height();
    m_caps.printing = true;
    m_dc = std::make_unique<GdiDC>(*m_painter, m_caps);
    return true;
}

bool PrintOutput::NewPage()
{
    if (!IsOpen())
        return false;
    m_dc.reset();
    const bool ok = m_printer->newPage();
    m_dc = std::make_unique<GdiDC>(*m_painter, m_caps);
    return ok;
}

GdiDC& PrintOutput::DC() { return *m_dc; }

bool PrintOutput::End()
{
    if (!IsOpen())
        return false;
    m_dc.reset();
    const bool ok = m_painter->end();
    m_painter.reset();
    m_printer.reset();
    return ok;
}

void PrintOutput::Abort()
{
    if (!IsOpen())
        return;
    m_dc.reset();
    m_painter->end();
    m_painter.reset();
    m_printer.reset();
    if (!m_pdfPath.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_pdfPath, ignored);
    }
}
