#pragma once
// Pictures of codes for the tests: a white card at a resolution, drawn on in
// document units (0.1 mm), saved for people to look at and read back with
// zbarimg.
#include "codes/BarcodeParam.h"
#include "platform/gdi/GdiDC.h"

#include <QImage>
#include <memory>
#include <string>
#include <vector>

namespace code_images {

// A white image of the size in document units at dpi, and a DC on it mapping
// document units to its pixels.
struct Card {
    Card(int32_t widthUnits, int32_t heightUnits, int32_t dpi);
    QImage image;
    std::unique_ptr<GdiDC> dc;
};

// Saves the image as <name>.png in the test output folder "codes" and
// returns the path.
std::string Save(const QImage& image, const std::string& name);

// What zbarimg reads in the picture file (raw bytes, one symbol per line,
// the last line end removed); extra options such as "-Si25.min-length=2".
std::string Decode(const std::string& path, const std::vector<std::string>& options = {});

// A parameter block of a symbology with data, narrow bar and bar height;
// no check, margins or text.
BARCODE_PARAM Param(int32_t type, const std::string& data, double narrowMm, double heightCm);

// Dark pixels (grey below 128) in a rectangle of pixels.
int32_t DarkPixels(const QImage& image, const QRect& rect);
// The lengths of the runs of dark pixels along row y, left to right.
std::vector<int> DarkRunsInRow(const QImage& image, int y);
// The smallest rectangle holding every dark pixel of the area.
QRect InkBounds(const QImage& image, const QRect& area);

} // namespace code_images
