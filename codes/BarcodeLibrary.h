#pragma once
// The barcode library: lays out a linear barcode or the postal customer
// barcode described by a parameter block and draws it through the DC at a
// position, mirrored and turned. Encoding is done by our encoders and, for
// EAN/UPC and the customer barcode, by the module patterns of libzint.
#include "codes/BarcodeMetrics.h"
#include "codes/BarcodeParam.h"

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

class GdiDC;

// A symbol laid out in document units relative to the top-left of its
// natural box: filled rectangles and lines of text.
struct BarcodeLayout {
    struct Box {
        double left, top, right, bottom;
    };
    struct Text {
        std::string text; // CP932
        double left, right; // centred between
        double top;
    };
    std::vector<Box> bars;
    std::vector<Text> texts;
    BarcodeTextMetrics textMetrics;
    QString family;       // face the text is drawn with
    double barsLeft = 0;  // first bar
    double barsRight = 0; // end of the last bar
    double width = 0;     // natural size: bars, margins and text
    double height = 0;
};

// Lays out a block; false when the data cannot be encoded in its symbology.
// With snap, element widths become whole dots of dpi (CODE 39, CODE 128,
// NW-7 and ITF).
bool LayoutBarcode(const BARCODE_PARAM& param, bool snap, int32_t dpi, BarcodeLayout& out);

// The library's drawing entry. printerFlag: snap to the DC's device pixels;
// left, top: the unturned box in logical units; mirrorLeftRight 0 or 1,
// mirrorTopBottom 0 or 2; angleTenths: the angle in tenths of a degree,
// counter-clockwise about the centre of the symbol's natural box. Returns 1
// when something was drawn, 0 for a block that is refused or data that do not
// encode; the DC is left as it was found.
int32_t BarcodeDraw(GdiDC& dc, int32_t printerFlag, const BARCODE_PARAM::Block& block, int32_t left, int32_t top,
                    int32_t mirrorLeftRight, int32_t mirrorTopBottom, int32_t angleTenths, int32_t reserved);
