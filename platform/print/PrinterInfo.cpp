/*
 * Answers the printer queries of its header by joining Qt's printer information (names, page
 * sizes, duplex, resolutions) with direct libcups calls (device URI, input slots, default
 * resolution). Every query of a queue first opens a connection to the server with a 3-second
 * connect limit and gives up with nothing, or with only the PDF entry, when that fails. The PDF
 * destination is described from a fixed size list and fixed extents without any server.
 * MeasurePrinter and DefaultSettingsOf build on OpenDevice and DescribePrinter, and every size is
 * turned into 0.1 mm rounded to the nearest unit.
 */
#include "platform/print/PrinterInfo.h"

#include "platform/core/Cp932.h"
#include "platform/print/PrinterSettings.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <cups/cups.h>
#include <memory>

namespace {

// How long a query waits for the print server to accept a connection.
constexpr int kConnectMilliseconds = 3000;
// The PDF destination's resolutions and extents (0.1 mm).
constexpr int32_t kPdfResolution = 600;
// 100 is 10 mm and 50000 is 5 m, in the 0.1 mm unit of PaperExtent.
constexpr PaperExtent kPdfMinimum{100, 100};
constexpr PaperExtent kPdfMaximum{50000, 50000};

// Lets a Connection close itself at the end of its scope; the temporaries in ListPrinters and
// PrinterAnswers are closed right after their test.
struct HttpCloser {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpCloser>;

// A connection to the print server, or none when it does not answer in time.
Connection ConnectToServer()
{
    // With the blocking flag set and the millisecond limit, a server that does not accept in time
    // gives null, which the callers test as false.
    return Connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                   kConnectMilliseconds, nullptr));
}

std::string PortOf(const char* uri)
{
    const std::string text = uri ? uri : "";
    return text.substr(0, text.find(','));
}

// The page sizes in the order given: standard sizes keep their paper number,
// others get 257 and up in list order.
std::vector<PrinterListItem> PapersOf(const QList<QPageSize>& sizes)
{
    std::vector<PrinterListItem> papers;
    // Starts at 257, the first code after the user size.
    int32_t nextCode = printer_code::kPaperUser + 1;
    for (const QPageSize& size : sizes) {
        PrinterListItem item;
        // A list of A4, then two sizes with no standard number, gives 9, 257, 258; these codes
        // follow list order, so the same size can get another code on another printer.
        item.key = PaperCodeOfSize(size);
        if (item.key == printer_code::kPaperUser)
            item.key = nextCode++;
        item.name = cp932::FromQString(size.name());
        const QSizeF mm = size.size(QPageSize::Millimeter);
        // Adding 0.5 before truncating rounds positive sizes: Letter, 215.9 x 279.4 mm, gives 2159
        // x 2794.
        item.width = int32_t(mm.width() * 10 + 0.5);
        item.height = int32_t(mm.height() * 10 + 0.5);
        papers.push_back(std::move(item));
    }
    return papers;
}

PaperExtent ExtentOf(const QPageSize& size)
{
    const QSizeF mm = size.size(QPageSize::Millimeter);
    return PaperExtent{int32_t(mm.width() * 10 + 0.5), int32_t(mm.height() * 10 + 0.5)};
}

// The queue's device URI and input slots, from the server.
void ReadQueueDetails(http_t* http, PrinterDescription& description)
{
    // The UTF-8 bytes are held in a local so that constData stays valid for the call.
    const QByteArray name = description.name.toUtf8();
    // Null for an unknown queue, and the description keeps an empty port and no input slots.
    cups_dest_t* dest = cupsGetNamedDest(http, name.constData(), nullptr);
    if (!dest)
        return;
    // A queue without a device-uri option passes null, which PortOf turns into "".
    description.portName = PortOf(cupsGetOption("device-uri", dest->num_options, dest->options));
    if (cups_dinfo_t* info = cupsCopyDestInfo(http, dest)) {
        if (ipp_attribute_t* sources = cupsFindDestSupported(http, dest, info, CUPS_MEDIA_SOURCE)) {
            // Keys are the 1-based position in the supported list, so 0 stays free for the
            // printer's own choice; a skipped null keyword leaves a gap in the keys.
            for (int i = 0; i < ippGetCount(sources); ++i) {
                const char* keyword = ippGetString(sources, i, nullptr);
                if (!keyword)
                    continue;
                const char* label = cupsLocalizeDestValue(http, dest, info, CUPS_MEDIA_SOURCE, keyword);
                description.sources.push_back(
                    PrinterListItem{i + 1, cp932::FromQString(QString::fromUtf8(label ? label : keyword)), 0, 0});
            }
        }
        if (ipp_attribute_t* resolution = cupsFindDestDefault(http, dest, info, "printer-resolution")) {
            int yres = 0;
            ipp_res_t units = IPP_RES_PER_INCH;
            const int xres = ippGetResolution(resolution, 0, &yres, &units);
            // Only the horizontal value is used; dots per centimetre become dots per inch, so 236
            // gives 599.
            description.defaultResolution = units == IPP_RES_PER_INCH ? xres : int32_t(xres * 2.54 + 0.5);
        }
        // The information is freed before the destination it was copied from; cupsFreeDests(1,
        // ...) frees the single destination cupsGetNamedDest gave.
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
}

// No name, port, input slots or duplex; sizes without a standard number get codes from 257 on in
// this list's order.
PrinterDescription PdfDescription()
{
    PrinterDescription description;
    description.pdf = true;
    description.driverName = "PDF";
    QList<QPageSize> sizes;
    for (const QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B4,
                                           QPageSize::B5, QPageSize::Postcard, QPageSize::DoublePostcard,
                                           QPageSize::A2, QPageSize::Letter, QPageSize::Legal})
        sizes.push_back(QPageSize(id));
    description.papers = PapersOf(sizes);
    description.customSizes = true;
    description.minimumExtent = kPdfMinimum;
    description.maximumExtent = kPdfMaximum;
    description.resolutions = {kPdfResolution};
    return description;
}

} // namespace

std::vector<PrinterEntry> ListPrinters()
{
    std::vector<PrinterEntry> printers;
    // The queues are read only while the server answers; otherwise the list holds just the PDF
    // entry.
    if (ConnectToServer()) {
        const QString defaultName = QPrinterInfo::defaultPrinterName();
        for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
            printers.push_back(PrinterEntry{info.printerName(), info.description(), false,
                                            info.printerName() == defaultName});
    }
    // The PDF entry always comes last and is the default only when no queue was listed.
    printers.push_back(PrinterEntry{QString(), QString(), true, printers.empty()});
    return printers;
}

PrinterEntry DefaultPrinter()
{
    for (const PrinterEntry& printer : ListPrinters())
        if (printer.isDefault)
            return printer;
    // Reached when queues exist but none matches the server's default name.
    return PrinterEntry{QString(), QString(), true, true};
}

std::optional<PrinterDescription> DescribePrinter(const PrinterEntry& printer)
{
    if (printer.pdf)
        return PdfDescription();
    // Held open for ReadQueueDetails; its failure there still leaves a description.
    const Connection http = ConnectToServer();
    if (!http)
        return std::nullopt;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer.name);
    if (info.isNull())
        return std::nullopt;
    PrinterDescription description;
    description.name = info.printerName();
    description.driverName = cp932::FromQString(info.makeAndModel());
    description.papers = PapersOf(info.supportedPageSizes());
    description.customSizes = info.supportsCustomPageSizes();
    // Without custom sizes both extents stay zero.
    if (description.customSizes) {
        description.minimumExtent = ExtentOf(info.minimumPhysicalPageSize());
        description.maximumExtent = ExtentOf(info.maximumPhysicalPageSize());
    }
    const QList<QPrinter::DuplexMode> duplexModes = info.supportedDuplexModes();
    description.duplex =
        duplexModes.contains(QPrinter::DuplexLongSide) || duplexModes.contains(QPrinter::DuplexShortSide);
    for (const int dpi : info.supportedResolutions())
        description.resolutions.push_back(dpi);
    ReadQueueDetails(http.get(), description);
    return description;
}

namespace {

// A printer (QPrinter) on the queue or the PDF destination; null when the
// queue does not answer.
std::unique_ptr<QPrinter> OpenDevice(const PrinterEntry& printer)
{
    auto device = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The PDF device needs no server.
    if (printer.pdf) {
        device->setOutputFormat(QPrinter::PdfFormat);
        return device;
    }
    if (!PrinterAnswers(printer))
        return nullptr;
    device->setPrinterName(printer.name);
    // The name check rejects a device that did not end up on the queue asked for.
    if (!device->isValid() || device->printerName() != printer.name)
        return nullptr;
    return device;
}

} // namespace

std::optional<PrinterDeviceMetrics> MeasurePrinter(const PrinterSelection& selection)
{
    const std::unique_ptr<QPrinter> device =
        OpenDevice(PrinterEntry{selection.printerName, QString(), selection.pdf, false});
    if (!device)
        return std::nullopt;
    // A resolution of 0 or less asks for 600.
    device->setResolution(selection.settings.resolution > 0 ? selection.settings.resolution : kPdfResolution);
    QPageLayout layout = PageLayoutOf(selection.settings);
    // A queue's paint area is cut to the device's minimum margins; the PDF destination keeps the
    // zero margins of PageLayoutOf, so its offsets are 0 and it paints the full page.
    if (!selection.pdf) {
        // The device's unprintable edges of that page.
        const QPageLayout own = device->pageLayout();
        // The units are set first so the device's margins are read in the units they were given
        // in.
        layout.setUnits(own.units());
        layout.setMinimumMargins(own.minimumMargins());
        layout.setMargins(own.minimumMargins());
    }
    // The device's own resolution is read back, since it may not be the one asked for.
    const int32_t dpi = device->resolution();
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    // The offset is the margin in pixels; at 600 dpi a 5 mm margin is about 118.
    return PrinterDeviceMetrics{dpi, dpi, paint.left() - full.left(), paint.top() - full.top(), paint.width(),
                                paint.height()};
}

std::optional<PrinterSettings> DefaultSettingsOf(const PrinterEntry& printer)
{
    // The description serves only to test that the printer exists and to take its default
    // resolution; orientation, duplex and copies keep the struct's defaults.
    const std::optional<PrinterDescription> description = DescribePrinter(printer);
    if (!description)
        return std::nullopt;
    PrinterSettings settings;
    const QPageSize size = printer.pdf ? QPageSize(QPageSize::A4) : QPrinterInfo::printerInfo(printer.name).defaultPageSize();
    settings.paperSize = PaperCodeOfSize(size);
    const PaperExtent extent = ExtentOf(size);
    settings.paperWidth = extent.width;
    settings.paperLength = extent.length;
    // Without a printer default the settings keep 600.
    if (description->defaultResolution > 0)
        settings.resolution = description->defaultResolution;
    return settings;
}

bool PrinterAnswers(const PrinterEntry& printer)
{
    // Short-circuit: the PDF destination never touches the server.
    return printer.pdf || (ConnectToServer() && !QPrinterInfo::printerInfo(printer.name).isNull());
}
