/*
 * Holds the application's printer state and drives the back ends: the current selection, the
 * detected back-end kind, the document's media texts and the measured metrics.
 * SetupPrinterForDocument records the document and its media texts, runs detection on the current
 * selection and, once the main window exists, pushes the document's paper to the printer. Paper
 * and duplex changes go to the EPSON or BJ extension object when one serves the printer, or into
 * the selection's settings on the plain driver. Each of these paths ends by measuring the printer
 * anew, and stored metrics reach the views through the metrics listener.
 */
#include "app/print/PrinterBackEnd.h"

#include "app/document/DocumentAppServices.h"
#include "app/document/Kadri7Doc.h"
#include "paper/MediaDataList.h"
#include "paper/PaperNameList.h"
#include "platform/core/WinMath.h"

namespace {

PrinterEntry EntryOf(const PrinterSelection& selection)
{
    // The entry is built from the selection's name and PDF flag alone; its other fields are left
    // empty or false.
    return PrinterEntry{selection.printerName, QString(), selection.pdf, false};
}

// The BJ back end serves a printer only when its extension was found; the
// printer-information record itself opens for every printer.
bool BjServes(CPrinterCaps& caps, const PrinterSelection& selection)
{
    // Close runs on every failure, including when the record opened without the extension, so the
    // caps object is left closed for the next attempt.
    if (caps.OpenFromSelection(selection) && caps.HasExtension())
        return true;
    caps.Close();
    return false;
}

} // namespace

PrinterMetrics MetricsInTenthMm(const PrinterDeviceMetrics& device)
{
    PrinterMetrics metrics;
    metrics.valid = 1;
    metrics.resolutionX = device.dpiX;
    metrics.resolutionY = device.dpiY;
    // MulDiv converts device pixels to 0.1 mm at 254 tenths per inch. For example, an offset of 60
    // pixels at 600 dpi becomes 25.
    metrics.offsetX = MulDiv(254, device.offsetX, device.dpiX);
    metrics.offsetY = MulDiv(254, device.offsetY, device.dpiY);
    metrics.width = MulDiv(254, device.printableWidth, device.dpiX);
    metrics.height = MulDiv(254, device.printableHeight, device.dpiY);
    return metrics;
}

int32_t DetectBackEndKind(const PrinterSelection& selection)
{
    // The EPSON extension is tried before the BJ one, so a printer that both open for is reported
    // as EPSON.
    if (CEpsonDriverExtension epson; epson.OpenFromSelection(selection))
        return kBackEndEpson;
    if (CPrinterCaps caps; BjServes(caps, selection))
        return kBackEndBj;
    return kBackEndPlain;
}

PrinterSelection SelectionForDocument(const CKadri7Doc& doc, const PrinterEntry& printer)
{
    // A printer that gives no default settings is still used, with default-constructed settings
    // synced to the document's paper.
    const PrinterSettings settings = DefaultSettingsOf(printer).value_or(PrinterSettings{});
    return PrinterSelection{printer.name, printer.pdf, SyncedPrinterSettings(settings, DocumentPaperOf(doc, false, false))};
}

// A new back end starts on the PDF destination until a printer is chosen or the default printer is
// read.
PrinterBackEnd::PrinterBackEnd() { m_selection.pdf = true; }

void PrinterBackEnd::ReadPrinterMetrics(int32_t reset)
{
    // With reset, the default printer's own settings replace the selection unless that printer
    // gives none. The back-end kind is not detected again here.
    if (reset) {
        const PrinterEntry printer = DefaultPrinter();
        if (const std::optional<PrinterSettings> settings = DefaultSettingsOf(printer))
            m_selection = PrinterSelection{printer.name, printer.pdf, *settings};
    }
    std::optional<PrinterSelection> device;
    // An extension builds the job's device from its own state, so its answer is measured rather
    // than m_selection.
    if (m_kind == kBackEndEpson)
        device = m_epson.CreatePrinterDC();
    else if (m_kind == kBackEndBj)
        device = m_caps.CreatePrinterDC();
    else
        device = m_selection;
    if (!device)
        return;
    // Non-positive resolutions are rejected here because MetricsInTenthMm divides by them.
    if (const std::optional<PrinterDeviceMetrics> measured = MeasurePrinter(*device);
        measured && measured->dpiX > 0 && measured->dpiY > 0)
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
        // The first media text goes to the EPSON extension with the roll-paper flag, and the
        // second goes to the BJ extension with the photo-paper flag. Both receive m_mediaWord,
        // which SetupPrinterForDocument sets to 0 beforehand.
        m_epson.PrepareForSheet(m_mediaWord, m_mediaTexts[0], paper.rollPaper, MediaLookup());
    } else if (BjServes(m_caps, selection)) {
        m_kind = kBackEndBj;
        m_caps.SelectMediaForSheet(m_mediaWord, m_mediaTexts[1], paper.photoPaper, MediaLookup());
    } else {
        m_kind = kBackEndPlain;
    }
}

int32_t PrinterBackEnd::DetectPrinterBackEnd(const PrinterSelection& selection)
{
    // An extension keeps serving only when its open printer has the same name and the same PDF
    // flag as the selection.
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
    // The plain kind also reaches this point, so a plain printer always gets a fresh detection and
    // the answer 1.
    RunDetection(selection);
    return 1;
}

void PrinterBackEnd::SetupPrinterForDocument(const CKadri7Doc& document)
{
    m_document = &document;
    const FORMDATA& paper = document.Paper();
    // The order sets what MediaTexts reports: the EPSON and BJ texts for argument 1 first, then
    // those for argument 0.
    m_mediaTexts = {paper.GetMediaTypeTextE(1), paper.GetMediaTypeTextC(1), paper.GetMediaTypeTextE(0),
                    paper.GetMediaTypeTextC(0)};
    m_mediaWord = 0;
    RunDetection(m_selection);
    // Before the main window exists the paper is not pushed, although detection has already run.
    if (m_mainWindow)
        SyncPaperToPrinter(&m_selection);
}

int32_t PrinterBackEnd::SyncPaperToPrinter(PrinterSelection* selection)
{
    // The target is used only on the plain driver; the extensions keep their own paper state.
    PrinterSelection& target = selection ? *selection : m_selection;
    // Without a document nothing is applied and 0 is answered, before any back end is touched.
    if (!m_document)
        return 0;
    const DocumentPaper paper = CurrentPaper();
    const PaperRequest request = PlanPaperRequest(paper, m_kind);
    if (m_kind == kBackEndEpson) {
        m_epson.SetPaperSize(request.code, request.orientation, request.width, request.height);
    } else if (m_kind == kBackEndBj) {
        m_caps.SetPaperSize(request.code, request.orientation, request.width, request.height);
    } else {
        // On the plain driver nothing is applied before the main window exists. A printer that
        // does not answer leaves the settings unchanged but still counts as applied.
        if (!m_mainWindow)
            return 0;
        if (PrinterAnswers(EntryOf(target)))
            target.settings = ApplyPaperRequest(target.settings, request, paper);
    }
    // Metrics are re-read after every applied request, since the paper decides the printable area.
    ReadPrinterMetrics(0);
    return 1;
}

void PrinterBackEnd::SetPrinterDuplex(PrinterSelection* selection, int32_t enable, int32_t value)
{
    PrinterSelection& target = selection ? *selection : m_selection;
    if (m_kind == kBackEndEpson) {
        // An extension that was closed after detection is reopened on the target. If it still does
        // not open, the request is dropped, but the metrics are still read.
        if (!m_epson.IsOpen())
            m_epson.OpenFromSelection(target);
        if (m_epson.IsOpen()) {
            // A value of -1 lets the extension choose from the orientation; enable is not passed
            // to the extensions.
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

void PrinterBackEnd::ChoosePrinter(const PrinterSelection& selection)
{
    // The selection is stored before detection, so ReadPrinterMetrics measures the new printer
    // when no extension serves it.
    m_selection = selection;
    DetectPrinterBackEnd(m_selection);
    ReadPrinterMetrics(0);
}

std::optional<PrinterSelection> PrinterBackEnd::Current() const
{
    if (m_kind == kBackEndEpson)
        return m_epson.CreatePrinterDC();
    if (m_kind == kBackEndBj)
        return m_caps.CreatePrinterDC();
    return m_selection;
}

std::optional<PrinterMetrics> PrinterBackEnd::PrintableArea() const
{
    // valid is set only by MetricsInTenthMm, so nothing is answered until a measurement has been
    // stored.
    if (!m_metrics.valid)
        return std::nullopt;
    return m_metrics;
}

bool PrinterBackEnd::PrintsBothSides(const PrinterSelection& selection)
{
    const std::optional<PrinterDescription> description = DescribePrinter(EntryOf(selection));
    return description && description->duplex;
}

int32_t PrinterBackEnd::IsRollPaper(const FORMDATA& paper) const
{
    // A missing list means that no paper matches.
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
    // Without a document an empty DocumentPaper is used, so detection before
    // SetupPrinterForDocument still has a value to pass.
    if (!m_document)
        return DocumentPaper{};
    const FORMDATA& paper = m_document->Paper();
    return DocumentPaperOf(*m_document, IsRollPaper(paper) != 0, IsPhotoPaper(paper) != 0);
}

MediaValuesLookup PrinterBackEnd::MediaLookup() const
{
    // The lookup captures this, so it must not outlive the back end.
    return [this](int32_t code) { return FindMediaValues(code); };
}
