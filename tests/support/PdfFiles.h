#pragma once
// Printing a document to a PDF file and reading pages of a PDF back as
// pictures, for tests that compare paper with the screen.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

class CKadri7Doc;
class CKadri7View;
struct LabelPlace;

namespace test_support {
// The first of the programs that is not installed; empty when all are.
std::string MissingProgram(std::initializer_list<const char*> programs);
// The document printed by view to pdf through the PDF destination: the
// count of sheets printed, or -1 when the output could not be opened or
// finished.
int32_t PrintToPdf(CKadri7Doc& doc, CKadri7View& view, const std::filesystem::path& pdf);
// Page page of pdf rasterised by pdftoppm at dpi (only crop, in pixels of
// that raster, when it is given), kept beside the PDF in RasterPath for
// people and decoders to look at; a null image when it could not be made.
QImage RasterisePdfPage(const std::filesystem::path& pdf, int dpi, int page = 1, const QRect& crop = {});
// The pixels a label covers on a page rasterised at dpi.
QRect LabelPixels(const LabelPlace& place, int dpi);
// Where RasterisePdfPage keeps page page of pdf: <stem>-<page>.png beside it.
std::filesystem::path RasterPath(const std::filesystem::path& pdf, int page = 1);
} // namespace test_support
