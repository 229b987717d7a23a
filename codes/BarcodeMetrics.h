#pragma once
// The sizes of linear barcodes in document units (0.1 mm): element widths
// with printer pixel snapping, the width of the bars of each symbology, the
// quiet margins and the metrics of the human-readable text. The drawing of
// the barcode library and the measuring of the barcode object both use them,
// so that a drawn code is exactly as wide as it was measured.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Narrow and wide element widths in millimetres.
struct BarWidths {
    double narrow = 0.0;
    double wide = 0.0;
};

// Wide = narrow x ratio; with snapping (CODE 39, CODE 128, NW-7 and ITF on a
// printer) both become whole device dots of the given resolution: the wide
// element between 2.5 and 3 narrow ones, CODE 128 without wide elements.
BarWidths SnapBarWidths(int32_t type, double narrowMm, double ratio, bool snap, int32_t dpi);

// CODE 128 modules: 24 for start and stop, 11 per byte, per change of set
// and for the check symbol.
int32_t Code128ModuleCount(std::string_view data, bool check, std::span<const int32_t> specials);

// The width of the bars (no margins) in document units, rounded half away
// from zero.
int32_t FormulaBarWidth(int32_t type, std::string_view data, const BarWidths& widths, bool check,
                        std::span<const int32_t> specials);

// The width of one quiet margin: max(6.5 mm, 10 x ratio x narrow) in units.
int32_t MarginUnits(double ratio, double narrowMm);

// A length typed in a unit as document units: value x factor through "%.0f".
int32_t LengthToUnits(double value, double unitsPerValue);

// Text metrics of the human-readable line in document units: the font of
// the face at the size in tenths of a point (height -MulDiv(254, size, 720)).
struct BarcodeTextMetrics {
    int32_t height = 0;       // ascent + descent
    int32_t ascent = 0;
    int32_t aveCharWidth = 0;
    double emHeight = 0.0;    // character height the font is made with
};
BarcodeTextMetrics MeasureBarcodeText(const std::string& faceName, int32_t textSize);
