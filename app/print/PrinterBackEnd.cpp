#include "app/print/PrinterBackEnd.h"

#include "app/document/DocumentAppServices.h"
#include "app/document/Kadri7Doc.h"
#include "app/print/PrinterChoice.h"
#include "paper/MediaDataList.h"
#include "paper/PaperNameList.h"
#include "platform/core/WinMath.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

PrinterEntry EntryOf(const PrinterSelection& selection)
{
    return PrinterEntry{selection.printerName, QString(), selection.pdf, false};
}

} // namespace

PrinterBackEnd::PrinterBackEnd() { m_selection.pdf = true; }

void PrinterBackEnd::ReadPrinterMetrics(int32_t reset)
{
    if (reset) {
        const PrinterEntry printer = DefaultPrinter();
        if (const std::optional<PrinterSettings> settings = DefaultSettingsOf(printer))
            m_selection = PrinterSelection{printer.name, printer.pdf, *settings};
    }
    std::optional<PrinterSelection> device;
    if (m_kind == kBackEndEpson)
        device = m_epson.CreatePrinterDC();
    else if (m_kind == kBackEndBj)
        device = m_caps.CreatePrinterDC();
    else
        device = m_selection;
    if (!device)
        return;
    if (const std::optional<PrinterDeviceMetrics> measured = MeasurePrinter(*device))
        StorePrinterMetrics(*measured);
}

void PrinterBackEnd::StorePrinterMetrics(const PrinterDeviceMetrics& device)
{
    m_metrics = MetricsInTenthMm(device);
    if (m_metricsListener)
        m_metricsListener();
}

void PrinterBackEnd::RunDetection(const PrinterSelection& selection)
{
    const DocumentPaper paper = CurrentPaper();
    if (m_epson.OpenFromSelection(selection)) {
        m_kind = kBackEndEpson;
        m_epson.PrepareForSheet(m_mediaWord, m_mediaTexts[0], paper.rollPaper, MediaLookup());
    } else if (m_caps.OpenFromSelection(selection)) {
        m_kind = kBackEndBj;
        m_caps.SelectMediaForSheet(m_mediaWord, m_mediaTexts[1], paper.photoPaper, MediaLookup());
    } else {
        m_kind = kBackEndPlain;
    }
}

int32_t PrinterBackEnd::DetectPrinterBackEnd(const PrinterSelection& selection)
{
    const auto served = [&selection](const PrinterDescription& printer) {
        return printer.name == selection.printerName && printer.pdf == selection.pdf;
    };
    if (m_kind == kBackEndEpson) {
        if (served(m_epson.Printer()))
            return 0;
        m_epson.Close();
    } else if (m_kind == kBackEndBj) {
        if (served(m_caps.Printer()))
            return 0;
        m_caps.Close();
    }
    RunDetection(selection);
    return 1;
}

void PrinterBackEnd::SetupPrinterForDocument(const CKadri7Doc& document)
{
    m_document = &document;
    const FORMDATA& paper = document.Paper();
    m_mediaTexts = {paper.GetMediaTypeTextE(1), paper.GetMediaTypeTextC(1), paper.GetMediaTypeTextE(0),
                    paper.GetMediaTypeTextC(0)};
    m_mediaWord = 0;
    RunDetection(m_selection);
    if (m_mainWindow)
        SyncPaperToPrinter(&m_selection);
}

int32_t PrinterBackEnd::SyncPaperToPrinter(PrinterSelection* selection)
{
    PrinterSelection& target = selection ? *selection : m_selection;
    if (!m_document)
        return 0;
    const DocumentPaper paper = CurrentPaper();
    const PaperRequest request = PlanPaperRequest(paper, m_kind);
    if (m_kind == kBackEndEpson) {
        m_epson.SetPaperSize(request.code, request.orientation, request.width, request.height);
    } else if (m_kind == kBackEndBj) {
        m_caps.SetPaperSize(request.code, request.orientation, request.width, request.height);
    } else {
        if (!m_mainWindow)
            return 0;
        if (PrinterAnswers(EntryOf(target)))
            target.settings = ApplyPaperRequest(target.settings, request, paper);
    }
    ReadPrinterMetrics(0);
    return 1;
}

void PrinterBackEnd::SetPrinterDuplex(PrinterSelection* selection, int32_t enable, int32_t value)
{
    PrinterSelection& target = selection ? *selection : m_selection;
    if (m_kind == kBackEndEpson) {
        if (!m_epson.IsOpen())
            m_epson.OpenFromSelection(target);
        if (m_epson.IsOpen()) {
            if (value == -1)
                m_epson.SetDuplexForOrientation();
            else
                m_epson.SetDuplex(value);
        }
    } else if (m_kind == kBackEndBj) {
        if (!m_caps.IsOpen())
            m_caps.OpenFromSelection(target);
        if (m_caps.IsOpen()) {
            if (value == -1)
                m_caps.SetDuplexForOrientation();
            else
                m_caps.SetDuplex(value);
        }
    } else if (PrinterAnswers(EntryOf(target))) {
        target.settings = ApplyDuplexRequest(target.settings, enable != 0, value);
    }
    ReadPrinterMetrics(0);
}

int32_t PrinterBackEnd::RunPrinterSetup(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    if (m_selection.pdf)
        printer.setOutputFormat(QPrinter::PdfFormat);
    else
        printer.setPrinterName(m_selection.printerName);
    ApplyToPrinter(m_selection.settings, printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    TakeDialogPrinter(printer);
    return 1;
}

void PrinterBackEnd::TakeDialogPrinter(const QPrinter& printer)
{
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    m_selection = PrinterSelection{pdf ? QString() : printer.printerName(), pdf, SettingsOfPrinter(printer)};
    ReadPrinterMetrics(0);
}

int32_t PrinterBackEnd::IsRollPaper(const FORMDATA& paper) const
{
    return m_lists.rollPapers && m_lists.rollPapers->Contains(paper);
}

int32_t PrinterBackEnd::IsPhotoPaper(const FORMDATA& paper) const
{
    return m_lists.photoPapers && m_lists.photoPapers->Contains(paper);
}

const std::vector<int32_t>* PrinterBackEnd::FindMediaValues(int32_t mediaCode) const
{
    return m_lists.media ? m_lists.media->FindValues(mediaCode) : nullptr;
}

DocumentPaper PrinterBackEnd::CurrentPaper() const
{
    if (!m_document)
        return DocumentPaper{};
    const FORMDATA& paper = m_document->Paper();
    return DocumentPaperOf(*m_document, IsRollPaper(paper) != 0, IsPhotoPaper(paper) != 0);
}

MediaValuesLookup PrinterBackEnd::MediaLookup() const
{
    return [this](int32_t code) { return FindMediaValues(code); };
}
