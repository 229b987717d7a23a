/*
 * Resolves the printer and, for the PDF destination, the output path of a command-line print job.
 * CommandLineTargetOf takes one of three printers: the default printer, a PDF entry it builds
 * itself, or a non-PDF list entry whose name matches exactly. With no port given, FreeNameLike
 * picks an unused file name beside the document.
 */
#include "app/print/CommandLineTarget.h"

#include <QString>
#include <algorithm>
#include <system_error>

namespace {
// path, or the first of "stem (2).ext", "stem (3).ext", … that no file holds
// (the name in question when the folder cannot be read: the job then fails).
std::filesystem::path FreeNameLike(const std::filesystem::path& path)
{
    std::filesystem::path candidate = path;
    for (int32_t n = 2;; ++n) {
        std::error_code error;
        // An error while checking for the file counts as a free name and ends the search.
        if (!std::filesystem::exists(candidate, error) || error)
            return candidate;
        // Each candidate is built from the original path, so "card.pdf" leads to "card (2).pdf",
        // then "card (3).pdf".
        candidate = path.parent_path() /
                    (path.stem().string() + " (" + std::to_string(n) + ")" + path.extension().string());
    }
}
} // namespace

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
        target.pdfNamed = !port.empty();
        // u8path reads the port text as UTF-8.
        target.pdfPath = target.pdfNamed ? std::filesystem::u8path(port)
                                         : FreeNameLike(std::filesystem::path(document).replace_extension(".pdf"));
    }
    return target;
}
