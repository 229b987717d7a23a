#include "app/print/CommandLineTarget.h"

#include <QString>
#include <algorithm>

std::optional<CommandLineTarget> CommandLineTargetOf(const std::filesystem::path& document, const std::string& printer,
                                                     const std::string& port, const std::vector<PrinterEntry>& printers,
                                                     const PrinterEntry& defaultPrinter)
{
    CommandLineTarget target;
    const QString name = QString::fromStdString(printer);
    if (name.isEmpty()) {
        target.printer = defaultPrinter;
    } else if (name.compare(QStringLiteral("PDF"), Qt::CaseInsensitive) == 0) {
        target.printer = PrinterEntry{QString(), QString(), true, false};
    } else {
        const auto it = std::find_if(printers.begin(), printers.end(),
                                     [&](const PrinterEntry& entry) { return !entry.pdf && entry.name == name; });
        if (it == printers.end())
            return std::nullopt;
        target.printer = *it;
    }
    if (target.printer.pdf) {
        std::filesystem::path out = port.empty() ? std::filesystem::path() : std::filesystem::u8path(port);
        if (out.empty())
            out = std::filesystem::path(document).replace_extension(".pdf");
        target.pdfPath = out;
    }
    return target;
}
