#pragma once
// The settings a print job carries to its printer, in the driver's terms:
// paper code (the standard paper numbers below 256, a user size at 256 or 0),
// paper width and length in 0.1 mm, orientation, duplex, copies,
// resolution and input slot. Mapped onto QPrinter's page layout.
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <cstdint>

class QPrinter;

namespace printer_code {
constexpr int32_t kPortrait = 1;
constexpr int32_t kLandscape = 2;
constexpr int32_t kSimplex = 1;
constexpr int32_t kDuplexVertical = 2;   // long edge of a portrait page
constexpr int32_t kDuplexHorizontal = 3; // short edge of a portrait page
constexpr int32_t kPaperLetter = 1;
constexpr int32_t kPaperA4 = 9;
constexpr int32_t kPaperUser = 256;
} // namespace printer_code

struct PrinterSettings {
    int32_t paperSize = printer_code::kPaperA4;
    int32_t paperWidth = 0;  // 0.1 mm, for a user size
    int32_t paperLength = 0; // 0.1 mm, for a user size
    int32_t orientation = printer_code::kPortrait;
    int32_t duplex = printer_code::kSimplex;
    int32_t copies = 1;
    int32_t resolution = 600;  // dots per inch
    int32_t defaultSource = 0; // input slot key; 0 the printer's own choice
    friend bool operator==(const PrinterSettings&, const PrinterSettings&) = default;
};

// A printer with its settings, as a print dialog hands them over: a CUPS
// queue by name, or the PDF file destination.
struct PrinterSelection {
    QString printerName; // the queue; empty with pdf
    bool pdf = false;
    PrinterSettings settings;
    friend bool operator==(const PrinterSelection&, const PrinterSelection&) = default;
};

// The paper code of a page size: its standard paper number, else 256.
int32_t PaperCodeOfSize(const QPageSize& size);
// Whether the paper code names a standard size (below 256 and known).
bool IsStandardPaperCode(int32_t code);
// The page the settings describe. A standard code gives its size; any other
// code the user size (width x length, taken short side first, since the
// orientation alone says which way the page lies); an unusable user size
// falls back to A4. No margins.
QPageLayout PageLayoutOf(const PrinterSettings& settings);
// Puts the settings on a printer: page layout, copies, duplex, resolution.
void ApplyToPrinter(const PrinterSettings& settings, QPrinter& printer);
// The settings a printer holds.
PrinterSettings SettingsOfPrinter(const QPrinter& printer);
