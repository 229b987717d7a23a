/*
 * Converts between document units and client pixels for the editing view, using the resolution,
 * zoom and scroll position. Prepare puts the mapping on a DC: anisotropic, a window extent of 254
 * per inch, the viewport extent from ViewportExt, and a window origin moved by half the canvas.
 * The point and length conversions redo that arithmetic in code, so hit tests land where painting
 * drew. TotalSize and CentredScroll give the scroll range and a centring scroll position from the
 * same zoom.
 */
#include "view/ViewMapping.h"

#include "platform/core/WinMath.h"
#include "platform/gdi/DeviceCoordinate.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Moving the window origin by minus half the canvas puts the document origin at the canvas centre.
// Logical (-4000, -4000) lands on the scroll origin.
constexpr int32_t kOriginX = -ViewMapping::kCanvasWidth / 2;
constexpr int32_t kOriginY = -ViewMapping::kCanvasHeight / 2;
} // namespace

SIZE ViewMapping::ViewportExt() const
{
    // At 96 dpi and 150 % the extent is 144 pixels per 254 units; at 33 % the raw 31.68 rounds to
    // 32.
    return {RoundHalfAway(m_dpiX * m_zoom / 100.0), RoundHalfAway(m_dpiY * m_zoom / 100.0)};
}

void ViewMapping::Prepare(GdiDC& dc) const
{
    const SIZE viewport = ViewportExt();
    dc.SetMapMode(MM_ANISOTROPIC);
    // The origin is negative, so a larger scroll position moves the canvas up and left.
    dc.SetViewportOrg(-m_scroll.x, -m_scroll.y);
    dc.SetViewportExt(viewport.cx, viewport.cy);
    dc.SetWindowExt(kUnitsPerInch, kUnitsPerInch);
    dc.SetWindowOrg(0, 0);
    // SetWindowOrg(0, 0) clears any earlier origin before the offset, so calling Prepare again
    // does not add the shift twice.
    dc.OffsetWindowOrg(kOriginX, kOriginY);
}

// In double, and held as a DC holds its points, so that no point of the
// int range overflows.
POINT ViewMapping::LogicalToDevice(POINT point) const
{
    const SIZE viewport = ViewportExt();
    // At 96 dpi, 100 % and no scroll, logical (0, 0) gives 4000 * 96 / 254 = 1511.8, so it maps to
    // pixel 1512.
    return HeldPoint(std::round((double(point.x) - kOriginX) * viewport.cx / kUnitsPerInch) - m_scroll.x,
                     std::round((double(point.y) - kOriginY) * viewport.cy / kUnitsPerInch) - m_scroll.y);
}

POINT ViewMapping::DeviceToLogical(POINT point) const
{
    const SIZE viewport = ViewportExt();
    // A viewport extent that rounds to 0 cannot be divided by, so every pixel falls on the canvas
    // corner.
    if (viewport.cx == 0 || viewport.cy == 0)
        return {kOriginX, kOriginY};
    // This is not an exact inverse. Pixel 1512 gives 1512 * 254 / 96 = 4000.5, which rounds to
    // 4001, so it maps to logical 1, not 0.
    return HeldPoint(std::round((double(point.x) + m_scroll.x) * kUnitsPerInch / viewport.cx) + kOriginX,
                     std::round((double(point.y) + m_scroll.y) * kUnitsPerInch / viewport.cy) + kOriginY);
}

RECT ViewMapping::LogicalToDevice(const RECT& rect) const
{
    const POINT a = LogicalToDevice(POINT{rect.left, rect.top});
    const POINT b = LogicalToDevice(POINT{rect.right, rect.bottom});
    // Each corner is rounded on its own, so the width is the difference of two rounded corners,
    // not a rounded width.
    return {a.x, a.y, b.x, b.y};
}

RECT ViewMapping::DeviceToLogical(const RECT& rect) const
{
    const POINT a = DeviceToLogical(POINT{rect.left, rect.top});
    const POINT b = DeviceToLogical(POINT{rect.right, rect.bottom});
    return {a.x, a.y, b.x, b.y};
}

int32_t ViewMapping::LengthToDevice(int32_t units) const
{
    // The absolute horizontal extent keeps lengths positive. Both axes use it: 100 units at 96 dpi
    // and 100 % give 100 * 96 / 254 = 37.8, so 38 pixels.
    return MulDiv(units, std::abs(ViewportExt().cx), kUnitsPerInch);
}

int32_t ViewMapping::LengthToLogical(int32_t pixels) const
{
    return MulDiv(pixels, kUnitsPerInch, std::abs(ViewportExt().cx));
}

SIZE ViewMapping::TotalSize() const
{
    // At 96 dpi and 100 % the canvas is 8000 * 96 / 254 = 3023.6, truncated to 3023 pixels.
    const double unitsPerInch = kUnitsPerInch * 100.0 / m_zoom;
    return {TruncToInt(m_dpiX * kCanvasWidth / unitsPerInch), TruncToInt(m_dpiY * kCanvasHeight / unitsPerInch)};
}

POINT ViewMapping::CentredScroll(const DPoint* point, SIZE client) const
{
    const double unitsPerInch = kUnitsPerInch * 100.0 / m_zoom;
    const double x = point ? point->x : 0.0, y = point ? point->y : 0.0;
    // The point is measured from the document origin. Adding half the canvas measures it from the
    // canvas's top-left corner before scaling it to pixels.
    const int32_t targetX = TruncToInt((kCanvasWidth / 2 + x) * m_dpiX / unitsPerInch);
    const int32_t targetY = TruncToInt((kCanvasHeight / 2 + y) * m_dpiY / unitsPerInch);
    // Subtracting half the client area centres the point. The result is kept at 0 or more, but
    // nothing limits it from above.
    return {std::max(0, targetX - client.cx / 2), std::max(0, targetY - client.cy / 2)};
}
