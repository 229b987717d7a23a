#pragma once
// The editing view's one mapping of document units (0.1 mm) to device
// pixels: the screen's dots per inch, the zoom and the scroll position. The
// canvas is 8000 x 8000 units centred on the document origin; its top-left
// corner lies at the scroll origin. Painting, hit tests, snapping and the
// tools all convert through it, with the integer rounding of a mapped DC.
#include "framework/geometry/Geometry.h"
#include "platform/core/WinTypes.h"
#include "platform/gdi/GdiDC.h"

class ViewMapping {
public:
    static constexpr int32_t kCanvasWidth = 8000, kCanvasHeight = 8000;
    // Window extent: 254 units are one inch.
    static constexpr int32_t kUnitsPerInch = 254;

    ViewMapping(int32_t dpiX = 96, int32_t dpiY = 96) : m_dpiX(dpiX), m_dpiY(dpiY) {}

    void SetResolution(int32_t dpiX, int32_t dpiY) { m_dpiX = dpiX; m_dpiY = dpiY; }
    int32_t DpiX() const { return m_dpiX; }
    int32_t DpiY() const { return m_dpiY; }
    // Zoom in percent.
    void SetZoom(double percent) { m_zoom = percent; }
    double Zoom() const { return m_zoom; }
    // Scroll position in device pixels.
    void SetScroll(POINT scroll) { m_scroll = scroll; }
    POINT Scroll() const { return m_scroll; }

    // Viewport extent for the window extent of 254: the dots per inch at
    // this zoom, rounded half away from zero.
    SIZE ViewportExt() const;
    // Sets the mapping on a DC whose device origin is the client's top-left corner.
    void Prepare(GdiDC& dc) const;

    // Logical (document units cut to integers) to device pixels and back,
    // rounded as a mapped DC rounds.
    POINT LogicalToDevice(POINT point) const;
    POINT DeviceToLogical(POINT point) const;
    RECT LogicalToDevice(const RECT& rect) const;
    RECT DeviceToLogical(const RECT& rect) const;
    // Lengths, as a DC converts sizes (MulDiv of the extents).
    int32_t LengthToDevice(int32_t units) const;
    int32_t LengthToLogical(int32_t pixels) const;

    // The canvas in device pixels at this zoom (the scroll sizes).
    SIZE TotalSize() const;
    // The scroll position that puts a document point (the canvas centre for
    // null) in the middle of a client area of the size; never below 0.
    POINT CentredScroll(const DPoint* point, SIZE client) const;

private:
    int32_t m_dpiX;
    int32_t m_dpiY;
    double m_zoom = 100.0;
    POINT m_scroll{0, 0};
};
