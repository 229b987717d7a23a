/*
 * Answers which printer the next job uses without keeping a back end. A printer chosen in the
 * set-up wins; otherwise the default printer's settings are synced to the document's paper on each
 * call. The printable area is measured anew from that selection every time, and nothing is
 * answered when the printer gives no settings or no usable resolution.
 */
#include "app/print/PrinterChoice.h"

#include "app/document/DocumentAppServices.h"
#include "app/document/Kadri7Doc.h"
#include "app/print/PaperSync.h"
#include "platform/core/WinMath.h"
#include "platform/print/EpsonDriverExtension.h"
#include "platform/print/PrinterCaps.h"

std::optional<PrinterSelection> SelectionForDocument(const CKadri7Doc& doc, const PrinterEntry& printer)
{
    const std::optional<PrinterSettings> settings = DefaultSettingsOf(printer);
    // A printer with no default settings gives no selection at all, and PrintableArea passes that
    // on as nothing.
    if (!settings)
        return std::nullopt;
    return PrinterSelection{printer.name, printer.pdf,
                            SyncedPrinterSettings(*settings, DocumentPaperOf(doc, false, false))};
}

PrinterMetrics MetricsInTenthMm(const PrinterDeviceMetrics& device)
{
    PrinterMetrics metrics;
    metrics.valid = 1;
    metrics.resolutionX = device.dpiX;
    metrics.resolutionY = device.dpiY;
    // Pixels become 0.1 mm through MulDiv at 254 tenths per inch. For example, 1200 pixels of
    // printable width at 300 dpi gives 1016.
    metrics.offsetX = MulDiv(254, device.offsetX, device.dpiX);
    metrics.offsetY = MulDiv(254, device.offsetY, device.dpiY);
    metrics.width = MulDiv(254, device.printableWidth, device.dpiX);
    metrics.height = MulDiv(254, device.printableHeight, device.dpiY);
    return metrics;
}

std::optional<PrinterSelection> PrinterChoice::Current(const CKadri7Doc& doc) const
{
    // Once a printer is chosen, its stored settings are used as they were left, without the
    // document's paper.
    if (m_chosen)
        return m_chosen;
    return SelectionForDocument(doc, DefaultPrinter());
}

std::optional<PrinterMetrics> PrinterChoice::PrintableArea(const CKadri7Doc& doc) const
{
    const std::optional<PrinterSelection> selection = Current(doc);
    if (!selection)
        return std::nullopt;
    const std::optional<PrinterDeviceMetrics> device = MeasurePrinter(*selection);
    // A zero or negative resolution would be a divisor in MetricsInTenthMm, so such a device
    // counts as not answering.
    if (!device || device->dpiX <= 0 || device->dpiY <= 0)
        return std::nullopt;
    return MetricsInTenthMm(*device);
}

bool PrinterChoice::PrintsBothSides(const PrinterSelection& selection)
{
    const std::optional<PrinterDescription> description =
        DescribePrinter(PrinterEntry{selection.printerName, QString(), selection.pdf, false});
    return description && description->duplex;
}

int32_t DetectBackEndKind(const PrinterSelection& selection)
{
    if (CEpsonDriverExtension epson; epson.OpenFromSelection(selection))
        return kBackEndEpson;
    // The EPSON check comes first. The BJ kind needs both the record to open and the extension to
    // be present.
    if (CPrinterCaps caps; caps.OpenFromSelection(selection) && caps.HasExtension())
        return kBackEndBj;
    return kBackEndPlain;
}
