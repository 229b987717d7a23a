#pragma once
// The constants and the pen and brush descriptions of the GDI-shaped drawing
// layer. Values are those the stored formats and the drawing code use.
#include "platform/core/WinTypes.h"

#include <QImage>

// Map modes.
constexpr int32_t MM_TEXT = 1;
constexpr int32_t MM_LOMETRIC = 2;
constexpr int32_t MM_HIMETRIC = 3;
constexpr int32_t MM_LOENGLISH = 4;
constexpr int32_t MM_HIENGLISH = 5;
constexpr int32_t MM_TWIPS = 6;
constexpr int32_t MM_ISOTROPIC = 7;
constexpr int32_t MM_ANISOTROPIC = 8;

// Binary raster operations (what a pen or brush does with the pixels it meets).
constexpr int32_t R2_BLACK = 1;
constexpr int32_t R2_NOTMERGEPEN = 2;
constexpr int32_t R2_MASKNOTPEN = 3;
constexpr int32_t R2_NOTCOPYPEN = 4;
constexpr int32_t R2_MASKPENNOT = 5;
constexpr int32_t R2_NOT = 6;
constexpr int32_t R2_XORPEN = 7;
constexpr int32_t R2_NOTMASKPEN = 8;
constexpr int32_t R2_MASKPEN = 9;
constexpr int32_t R2_NOTXORPEN = 10;
constexpr int32_t R2_NOP = 11;
constexpr int32_t R2_MERGENOTPEN = 12;
constexpr int32_t R2_COPYPEN = 13;
constexpr int32_t R2_MERGEPENNOT = 14;
constexpr int32_t R2_MERGEPEN = 15;
constexpr int32_t R2_WHITE = 16;

// Ternary raster operations of the blits.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Pen styles.
constexpr int32_t PS_SOLID = 0;
constexpr int32_t PS_DASH = 1;
constexpr int32_t PS_DOT = 2;
constexpr int32_t PS_DASHDOT = 3;
constexpr int32_t PS_DASHDOTDOT = 4;
constexpr int32_t PS_NULL = 5;
constexpr int32_t PS_INSIDEFRAME = 6;

// Ends and joins of wide pens.
enum class PenCap : int32_t { round, square, flat };
enum class PenJoin : int32_t { round, bevel, miter };

// Brush styles.
constexpr int32_t BS_SOLID = 0;
constexpr int32_t BS_NULL = 1;
constexpr int32_t BS_HATCHED = 2;
constexpr int32_t BS_PATTERN = 3;

// Hatch styles (cells of 8 x 8 device pixels).
constexpr int32_t HS_HORIZONTAL = 0; // -----
constexpr int32_t HS_VERTICAL = 1;   // |||||
constexpr int32_t HS_FDIAGONAL = 2;  // \\\\\ (top left to bottom right)
constexpr int32_t HS_BDIAGONAL = 3;  // ///// (bottom left to top right)
constexpr int32_t HS_CROSS = 4;      // +++++
constexpr int32_t HS_DIAGCROSS = 5;  // xxxxx

// Stock objects.
constexpr int32_t WHITE_BRUSH = 0;
constexpr int32_t LTGRAY_BRUSH = 1;
constexpr int32_t GRAY_BRUSH = 2;
constexpr int32_t DKGRAY_BRUSH = 3;
constexpr int32_t BLACK_BRUSH = 4;
constexpr int32_t NULL_BRUSH = 5;
constexpr int32_t WHITE_PEN = 6;
constexpr int32_t BLACK_PEN = 7;
constexpr int32_t NULL_PEN = 8;

// Background modes.
constexpr int32_t TRANSPARENT = 1;
constexpr int32_t OPAQUE = 2;

// Polygon fill modes.
constexpr int32_t ALTERNATE = 1;
constexpr int32_t WINDING = 2;

// Region combination modes.
constexpr int32_t RGN_AND = 1;
constexpr int32_t RGN_OR = 2;
constexpr int32_t RGN_XOR = 3;
constexpr int32_t RGN_DIFF = 4;
constexpr int32_t RGN_COPY = 5;

// Stretch modes (blits always take the nearest pixel; the mode is kept).
constexpr int32_t BLACKONWHITE = 1;
constexpr int32_t WHITEONBLACK = 2;
constexpr int32_t COLORONCOLOR = 3;
constexpr int32_t HALFTONE = 4;

// Device capability indexes.
constexpr int32_t TECHNOLOGY = 2;
constexpr int32_t HORZSIZE = 4;
constexpr int32_t VERTSIZE = 6;
constexpr int32_t HORZRES = 8;
constexpr int32_t VERTRES = 10;
constexpr int32_t BITSPIXEL = 12;
constexpr int32_t RASTERCAPS = 38;
constexpr int32_t LOGPIXELSX = 88;
constexpr int32_t LOGPIXELSY = 90;
constexpr int32_t PHYSICALWIDTH = 110;
constexpr int32_t PHYSICALHEIGHT = 111;
constexpr int32_t PHYSICALOFFSETX = 112;
constexpr int32_t PHYSICALOFFSETY = 113;
// TECHNOLOGY values.
constexpr int32_t DT_RASDISPLAY = 1;
constexpr int32_t DT_RASPRINTER = 2;

// A pen as selected into a DC. Width is in logical units; 0 is a cosmetic pen
// one device pixel wide. Wide pens (more than one device pixel) are drawn
// solid with the given ends and joins, round unless asked otherwise.
struct GdiPen {
    int32_t style = PS_SOLID;
    int32_t width = 0;
    COLORREF color = 0;
    PenCap cap = PenCap::round;
    PenJoin join = PenJoin::round;

    static GdiPen Create(int32_t style, int32_t width, COLORREF color) { return {style, width, color}; }
    static GdiPen Null() { return {PS_NULL, 0, 0}; }
    bool IsNull() const { return style == PS_NULL; }
    friend bool operator==(const GdiPen&, const GdiPen&) = default;
};

// A brush as selected into a DC: solid, null, hatched (pattern colour on the
// background colour in opaque mode) or a pattern picture tiled from the brush
// origin in device pixels.
struct GdiBrush {
    int32_t style = BS_SOLID;
    COLORREF color = 0xFFFFFF;
    int32_t hatch = HS_HORIZONTAL;
    QImage pattern;

    static GdiBrush Solid(COLORREF color) { return {BS_SOLID, color, 0, {}}; }
    static GdiBrush Null() { return {BS_NULL, 0, 0, {}}; }
    static GdiBrush Hatch(int32_t hatch, COLORREF color) { return {BS_HATCHED, color, hatch, {}}; }
    static GdiBrush Pattern(const QImage& picture) { return {BS_PATTERN, 0, 0, picture}; }
    bool IsNull() const { return style == BS_NULL; }
};

GdiPen StockPen(int32_t stockObject);     // WHITE_PEN, BLACK_PEN, NULL_PEN
GdiBrush StockBrush(int32_t stockObject); // WHITE_BRUSH … NULL_BRUSH

// The 8 x 8 cell of a hatch style: bit 7 - x of row y is set where the hatch
// line passes. Unknown styles give the horizontal hatch.
uint8_t HatchRowBits(int32_t hatch, int32_t row);

// What a device can do and how large it is; a DC on a QImage or a printer
// fills this from the device.
struct GdiDeviceCaps {
    int32_t dpiX = 96;
    int32_t dpiY = 96;
    int32_t width = 0;           // drawable area in device pixels (HORZRES)
    int32_t height = 0;          // (VERTRES)
    int32_t physicalWidth = 0;   // whole page in device pixels
    int32_t physicalHeight = 0;
    int32_t physicalOffsetX = 0; // drawable area's offset on the page
    int32_t physicalOffsetY = 0;
    bool printing = false;       // a printer or PDF page
    bool rasterOps = false;      // raster operations and read-back possible
};
