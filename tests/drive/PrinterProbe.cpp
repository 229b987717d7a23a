/*
 * Builds the printer description one line at a time: the chosen printer ("PDF" for PDF output,
 * else its name), then paper size and orientation. Next come the printable area from the view's
 * printer metrics and the printable card rectangle to one decimal. A missing selection or missing
 * metrics prints "none", so the text has the same lines either way.
 */
#include "tests/drive/PrinterProbe.h"

#include "app/print/PrinterBackEnd.h"
#include "framework/parts/PartsPage.h"
#include "view/Kadri7Event.h"
#include "view/Kadri7View.h"

#include <QTextStream>

namespace printer_probe {

QString Describe(const PrinterBackEnd& printer, CKadri7View& view)
{
    QString text;
    QTextStream out(&text);
    if (const std::optional<PrinterSelection> selection = printer.Current()) {
        out << "printer " << (selection->pdf ? QStringLiteral("PDF") : selection->printerName) << '\n';
        const PrinterSettings& settings = selection->settings;
        out << "paper " << settings.paperSize << " orientation " << settings.orientation << '\n';
    } else {
        out << "printer none\n";
    }
    // The metrics come from the view, not the back end, so the probe shows what the editing view
    // works with.
    if (const std::optional<PrinterMetrics>& metrics = view.GetPrinterMetrics())
        out << "printable " << metrics->offsetX << ' ' << metrics->offsetY << ' ' << metrics->width << ' '
            << metrics->height << '\n';
    else
        out << "printable none\n";
    const DRect card = view.Event().GetPrintableCardRect();
    out << QStringLiteral("printable card %1 %2 %3 %4\n")
               .arg(card.left, 0, 'f', 1)
               .arg(card.top, 0, 'f', 1)
               .arg(card.right, 0, 'f', 1)
               .arg(card.bottom, 0, 'f', 1);
    return text;
}

} // namespace printer_probe
