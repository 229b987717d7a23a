/*
 * Prints a document to a PDF file through the print pipeline and reads its pages back as images
 * with the pdftoppm tool. RasterisePdfPage writes its PNG where RasterPath names it and loads it
 * from there. LabelPixels converts a label's place to pixels of such a raster.
 */
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"

#include "app/document/Kadri7Doc.h"
#include "app/print/PrintJob.h"
#include "app/print/PrinterBackEnd.h"
#include "app/render/SheetLabels.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/PrinterInfo.h"
#include "view/Kadri7View.h"

#include <QStandardPaths>
#include <QStringList>

namespace test_support {

// Looks each name up on the search path in the given order.
std::string MissingProgram(std::initializer_list<const char*> programs)
{
    for (const char* program : programs)
        if (QStandardPaths::findExecutable(program).isEmpty())
            return program;
    return {};
}

int32_t PrintToPdf(CKadri7Doc& doc, CKadri7View& view, const std::filesystem::path& pdf)
{
    PrintOutput output;
    PrinterEntry destination;
    destination.pdf = true;
    // The destination only has pdf set; the selection is built for the whole document.
    if (!OpenPrintOutput(doc, SelectionForDocument(doc, destination), pdf, output))
        return -1;
    const int32_t sheets = view.PrintDocument(output, 1, {});
    // A failing End discards the sheet count, even when sheets were printed.
    return output.End() ? sheets : -1;
}

QImage RasterisePdfPage(const std::filesystem::path& pdf, int dpi, int page, const QRect& crop)
{
    std::filesystem::path prefix = RasterPath(pdf, page);
    // pdftoppm with -singlefile writes to the prefix plus ".png", so the extension is dropped here
    // for its file to land on RasterPath.
    prefix.replace_extension();
    QStringList arguments{"-f", QString::number(page), "-l", QString::number(page), "-r", QString::number(dpi),
                          "-singlefile", "-png"};
    if (!crop.isNull())
        arguments << "-x" << QString::number(crop.x()) << "-y" << QString::number(crop.y()) << "-W"
                  << QString::number(crop.width()) << "-H" << QString::number(crop.height());
    arguments << QString::fromStdString(pdf.string()) << QString::fromStdString(prefix.string());
    // RunChecked also records a test failure when pdftoppm fails.
    if (!RunChecked("pdftoppm", arguments).Succeeded())
        return {};
    return QImage(QString::fromStdString(RasterPath(pdf, page).string()));
}

QRect LabelPixels(const LabelPlace& place, int dpi)
{
    // Places are in tenths of a millimetre, 254 to the inch; 910 at 300 dpi gives 273000 / 254 =
    // 1074.8, truncated to 1074.
    const auto pixels = [dpi](double units) { return int(units * dpi / 254.0); };
    return QRect(pixels(place.x), pixels(place.y), pixels(place.w), pixels(place.h));
}

std::filesystem::path RasterPath(const std::filesystem::path& pdf, int page)
{
    // For example, out/doc.pdf and page 2 give out/doc-2.png.
    return pdf.parent_path() / (pdf.stem().string() + "-" + std::to_string(page) + ".png");
}

} // namespace test_support
