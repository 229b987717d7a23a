#pragma once
// What the system knows of its printers: the CUPS queues (through Qt's
// printer information and libcups) and the PDF file destination every
// desktop offers, so that a user without a printer can print to a file.
// Every query of the print server is bounded in time: a server that is down
// or a queue that was removed gives an empty answer, never a wait.
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PrinterEntry {
    QString name;     // the queue name; empty for the PDF destination
    QString description;
    bool pdf = false;
    bool isDefault = false;
};

// One entry of a printer's paper or input slot list: the driver's code and
// its name (CP932), with the paper's size in 0.1 mm (0 for slots).
struct PrinterListItem {
    int32_t key = 0;
    std::string name;
    int32_t width = 0;
    int32_t height = 0;
};

// Extents in 0.1 mm, as (width, length).
struct PaperExtent {
    int32_t width = 0;
    int32_t length = 0;
};

struct PrinterDescription {
    QString name;
    std::string driverName; // make and model
    std::string portName;   // device URI up to the first ","
    bool pdf = false;
    std::vector<PrinterListItem> papers;
    std::vector<PrinterListItem> sources;
    bool customSizes = false;
    PaperExtent minimumExtent;
    PaperExtent maximumExtent;
    bool duplex = false;
    std::vector<int32_t> resolutions; // dots per inch
    int32_t defaultResolution = 0;    // 0 when the printer does not say
};

// The queues in the server's order, then the PDF destination.
std::vector<PrinterEntry> ListPrinters();
// The default queue; the PDF destination when the server has none.
PrinterEntry DefaultPrinter();
// The description of a queue, or of the PDF destination for an entry with
// pdf set; nothing when the queue does not exist or the server does not answer.
std::optional<PrinterDescription> DescribePrinter(const PrinterEntry& printer);

struct PrinterSelection;
struct PrinterSettings;

// What a device context on the printer reports, in device pixels.
struct PrinterDeviceMetrics {
    int32_t dpiX = 0;
    int32_t dpiY = 0;
    int32_t offsetX = 0; // physical offset of the printable area
    int32_t offsetY = 0;
    int32_t printableWidth = 0;
    int32_t printableHeight = 0;
};

// The printer's metrics for the selection's settings; nothing when the queue
// does not exist or the server does not answer. The PDF destination prints
// on the whole page.
std::optional<PrinterDeviceMetrics> MeasurePrinter(const PrinterSelection& selection);
// A printer's own settings (its default paper, portrait, one-sided, one
// copy, its default resolution); nothing as for MeasurePrinter.
std::optional<PrinterSettings> DefaultSettingsOf(const PrinterEntry& printer);
// Whether the printer can be opened now: the PDF destination always, a
// queue when the server answers and knows it.
bool PrinterAnswers(const PrinterEntry& printer);
