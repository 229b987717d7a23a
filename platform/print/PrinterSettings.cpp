/*
 * Translates between the driver-style codes of PrinterSettings and Qt's page sizes, page layouts
 * and QPrinter state. Paper codes map through QPageSize's Windows ids; PageSizeOf picks a standard
 * size or a user size; ApplyToPrinter and SettingsOfPrinter convert in the two directions, the
 * first through PageLayoutOf.
 */
#include "platform/print/PrinterSettings.h"

#include <QPageSize>
#include <QPrinter>
#include <algorithm>

namespace {

// Largest user size taken as a page: 5 m either way.
constexpr int32_t kMaxUserSize = 50000;

QPageSize PageSizeOf(const PrinterSettings& settings)
{
    if (IsStandardPaperCode(settings.paperSize))
        return QPageSize(QPageSize::id(settings.paperSize));
    // A 2970 x 2100 user size becomes a 210 x 297 mm page, and the orientation alone turns it.
    const int32_t shortSide = std::min(settings.paperWidth, settings.paperLength);
    const int32_t longSide = std::max(settings.paperWidth, settings.paperLength);
    // A zero or negative side, or one over 5 m, as with code 256 and width 0, gives A4.
    if (shortSide <= 0 || longSide > kMaxUserSize)
        return QPageSize(QPageSize::A4);
    return QPageSize(QSizeF(shortSide / 10.0, longSide / 10.0), QPageSize::Millimeter, QString(),
                     QPageSize::ExactMatch);
}

} // namespace

int32_t PaperCodeOfSize(const QPageSize& size)
{
    const int32_t windowsId = size.windowsId();
    // Ids of 0 or of 256 and up become 256.
    return windowsId > 0 && windowsId < printer_code::kPaperUser ? windowsId : printer_code::kPaperUser;
}

bool IsStandardPaperCode(int32_t code)
{
    // Code 9 is standard; 0 is not, and neither is a code below 256 that Qt maps to Custom.
    return code > 0 && code < printer_code::kPaperUser && QPageSize::id(code) != QPageSize::Custom;
}

QPageLayout PageLayoutOf(const PrinterSettings& settings)
{
    const auto orientation =
        settings.orientation == printer_code::kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(PageSizeOf(settings), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void ApplyToPrinter(const PrinterSettings& settings, QPrinter& printer)
{
    // Full page puts the origin at the paper's edge, matching the zero margins of PageLayoutOf.
    printer.setFullPage(true);
    printer.setPageLayout(PageLayoutOf(settings));
    // Copies of 0 or less print one.
    printer.setCopyCount(std::max(settings.copies, 1));
    switch (settings.duplex) {
    case printer_code::kDuplexVertical:
        printer.setDuplex(QPrinter::DuplexLongSide);
        break;
    case printer_code::kDuplexHorizontal:
        printer.setDuplex(QPrinter::DuplexShortSide);
        break;
    // Simplex and any unknown value print one-sided.
    default:
        printer.setDuplex(QPrinter::DuplexNone);
        break;
    }
    // A resolution of 0 keeps the printer's own.
    if (settings.resolution > 0)
        printer.setResolution(settings.resolution);
}

PrinterSettings SettingsOfPrinter(const QPrinter& printer)
{
    PrinterSettings settings;
    const QPageLayout layout = printer.pageLayout();
    const QPageSize size = layout.pageSize();
    // A size with no standard number gives 256 with its width and length, so PageLayoutOf rebuilds
    // it as a user size.
    settings.paperSize = PaperCodeOfSize(size);
    const QSizeF mm = size.size(QPageSize::Millimeter);
    settings.paperWidth = int32_t(mm.width() * 10 + 0.5);
    settings.paperLength = int32_t(mm.height() * 10 + 0.5);
    settings.orientation =
        layout.orientation() == QPageLayout::Landscape ? printer_code::kLandscape : printer_code::kPortrait;
    switch (printer.duplex()) {
    case QPrinter::DuplexLongSide:
        settings.duplex = printer_code::kDuplexVertical;
        break;
    case QPrinter::DuplexShortSide:
        settings.duplex = printer_code::kDuplexHorizontal;
        break;
    default:
        settings.duplex = printer_code::kSimplex;
        break;
    }
    settings.copies = printer.copyCount();
    settings.resolution = printer.resolution();
    return settings;
}
