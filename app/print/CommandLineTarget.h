#pragma once
// Where a document named on the command line is printed: "/p FILE" on the
// default printer, "/pt FILE PRINTER DRIVER PORT" on the named one. The PDF
// destination is named "PDF" (any letter case) and writes the file PORT;
// without a port, or when it is the default destination of "/p", the PDF
// goes next to the document with the extension ".pdf", under a name no file
// holds yet ("X.pdf", "X (2).pdf", …): only a file the user named is
// replaced.
#include "platform/print/PrinterInfo.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct CommandLineTarget {
    PrinterEntry printer;
    std::filesystem::path pdfPath; // with the PDF destination
    bool pdfNamed = false;         // pdfPath is the port the command named
};

// printer empty: the default printer (defaultPrinter). Nothing when the
// named queue is not in the list.
std::optional<CommandLineTarget> CommandLineTargetOf(const std::filesystem::path& document, const std::string& printer,
                                                     const std::string& port, const std::vector<PrinterEntry>& printers,
                                                     const PrinterEntry& defaultPrinter);
