/*
 * Implements a GDI-style device context over a QPainter. Logical coordinates go through the
 * window/viewport mapping to device pixels, and lines, shapes, paths, clipping and pictures are
 * painted under the selected pen, brush, raster operation and clip. That state lives in m_state,
 * which SaveDC and RestoreDC copy whole; the path being built and its PathState sit outside it.
 * While a path is open, drawing calls add their device-space geometry to m_path instead of
 * painting, and after EndPath, FillPath, StrokePath or SelectClipPath consume it. Each paint goes
 * through PrepareRop, which sets the composition and pushes a changed clip to the painter.
 */
#include "platform/gdi/GdiDC.h"

#include "platform/core/WinMath.h"
#include "platform/gdi/ClippedFill.h"
#include "platform/gdi/DeviceCoordinate.h"
#include "platform/gdi/JobPictures.h"
#include "platform/gdi/PackedDib.h"

#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPageLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// The QColor is always fully opaque; only the three colour bytes of the COLORREF are used.
QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

// These are the formats on which this class uses Qt's raster-operation composition modes; on any
// other target every operation is drawn with plain source-over.
bool IsRasterFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// Composition of a binary raster operation on image targets; the pen or
// brush colour stands for the source.
QPainter::CompositionMode RopComposition(int32_t rop2)
{
    // Modes without a case here, R2_COPYPEN among them, draw with source-over. R2_BLACK and
    // R2_WHITE reach that default after PrepareRop has replaced their colour.
    switch (rop2) {
    case R2_NOTMERGEPEN: return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKNOTPEN: return QPainter::RasterOp_NotSourceAndDestination;
    case R2_NOTCOPYPEN: return QPainter::RasterOp_NotSource;
    case R2_MASKPENNOT: return QPainter::RasterOp_SourceAndNotDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTMASKPEN: return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_MERGENOTPEN: return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT: return QPainter::RasterOp_SourceOrNotDestination;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// Cosmetic dash patterns in device pixels, dash first.
QList<qreal> CosmeticDashes(int32_t style)
{
    // The pens using these are cosmetic (width 0, one pixel wide), so Qt's pen-width units come
    // out as device pixels. PS_SOLID and every other style get an empty list and so a solid line.
    switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

QImage HatchCell(int32_t hatch, COLORREF color, bool opaque, COLORREF background)
{
    // An 8×8 tile in which bit 7 of each row's byte is the leftmost pixel. Without an opaque
    // background the off pixels are fully transparent, so only the hatch lines cover what is
    // beneath.
    QImage cell(8, 8, QImage::Format_ARGB32_Premultiplied);
    const QRgb on = ToQColor(color).rgb();
    const QRgb off = opaque ? ToQColor(background).rgb() : qRgba(0, 0, 0, 0);
    for (int y = 0; y < 8; ++y) {
        const uint8_t bits = HatchRowBits(hatch, y);
        for (int x = 0; x < 8; ++x)
            cell.setPixel(x, y, (bits >> (7 - x)) & 1 ? on : off);
    }
    return cell;
}

// Printed pictures of a few colours (drawings, logos, palette pictures) are
// stored without loss: JPEG would smear their colours, which a small or
// enlarged picture shows, and they compress well anyway. The choice goes
// with the image made for the printer, under this key of its texts.
const QString kLosslessKey = QStringLiteral("kadri-lossless");

// Whether the image has at most 256 colours; stops at the 257th.
bool HasFewColours(const QImage& image)
{
    // Images that are not 32 bits deep are converted so that every scan line reads as QRgb values.
    const QImage pixels = image.depth() == 32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    std::array<QRgb, 256> seen{};
    std::size_t count = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const auto known = seen.begin() + std::ptrdiff_t(count);
            // A pixel equal to its left neighbour skips the linear search, which keeps flat areas
            // cheap; any other pixel is compared against up to 256 known colours.
            if ((x > 0 && row[x] == row[x - 1]) || std::find(seen.begin(), known, row[x]) != known)
                continue;
            // The table is full at 256 colours, so the first pixel bringing a 257th returns false.
            if (count == seen.size())
                return false;
            seen[count++] = row[x];
        }
    }
    return true;
}

// Draws a picture made for the target, without loss where it asks for it.
void DrawPreparedImage(QPainter& painter, const QRect& target, const QImage& image)
{
    // The flag travels in the image's text, so a prepared image kept for the job carries its
    // choice to every later draw. The painter's hint is restored afterwards, leaving other images
    // unaffected.
    const bool lossless = !image.text(kLosslessKey).isEmpty();
    const bool wasLossless = painter.testRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::LosslessImageRendering, lossless);
    painter.drawImage(target, image);
    painter.setRenderHint(QPainter::LosslessImageRendering, wasLossless);
}

QPainterPath RectPath(const QRect& rect)
{
    QPainterPath path;
    path.addRect(QRectF(rect));
    return path;
}

} // namespace

GdiDC::GdiDC(QImage& image) : m_image(&image)
{
    // Dots per metre become dots per inch, e.g. 3780 × 0.0254 = 96.012, which rounds to 96. An
    // image with no resolution set counts as 96 dpi.
    m_caps.dpiX = image.dotsPerMeterX() > 0 ? RoundHalfAway(image.dotsPerMeterX() * 0.0254) : 96;
    m_caps.dpiY = image.dotsPerMeterY() > 0 ? RoundHalfAway(image.dotsPerMeterY() * 0.0254) : 96;
    m_caps.width = m_caps.physicalWidth = image.width();
    m_caps.height = m_caps.physicalHeight = image.height();
    m_caps.rasterOps = IsRasterFormat(image.format());
    // The painter is owned here and lives as long as the DC. Init turns off antialiasing and
    // smooth scaling so that drawing lands on whole pixels.
    m_ownPainter = std::make_unique<QPainter>(&image);
    m_painter = m_ownPainter.get();
    Init();
}

GdiDC::GdiDC(QPaintDevice& device, const std::optional<GdiDeviceCaps>& caps)
{
    // An image target is kept so that GetPixel and raster operations can use it.
    m_image = device.devType() == QInternal::Image ? static_cast<QImage*>(&device) : nullptr;
    if (caps) {
        // Given caps are taken as they stand, apart from the raster-op check below.
        m_caps = *caps;
    } else {
        m_caps.dpiX = device.logicalDpiX();
        m_caps.dpiY = device.logicalDpiY();
        m_caps.width = m_caps.physicalWidth = device.width();
        m_caps.height = m_caps.physicalHeight = device.height();
        m_caps.rasterOps = m_image != nullptr;
        // For a printer or PDF writer, the physical size is the full page and the offset is the
        // start of the paintable area, both in pixels at dpiX.
        if (auto* paged = dynamic_cast<QPagedPaintDevice*>(&device)) {
            const QPageLayout layout = paged->pageLayout();
            const QRect full = layout.fullRectPixels(m_caps.dpiX);
            const QRect paint = layout.paintRectPixels(m_caps.dpiX);
            m_caps.physicalWidth = full.width();
            m_caps.physicalHeight = full.height();
            m_caps.physicalOffsetX = paint.left();
            m_caps.physicalOffsetY = paint.top();
            m_caps.printing = true;
        }
    }
    // Raster operations stay off unless the target really is a 32-bit image, even when the given
    // caps claim them.
    m_caps.rasterOps = m_caps.rasterOps && m_image && IsRasterFormat(m_image->format());
    m_ownPainter = std::make_unique<QPainter>(&device);
    m_painter = m_ownPainter.get();
    Init();
}

// A borrowed painter: its state is saved here and restored by the destructor, so the caller gets
// back its own pen, clip and hints.
GdiDC::GdiDC(QPainter& painter, const GdiDeviceCaps& caps) : m_painter(&painter), m_caps(caps)
{
    QPaintDevice* device = painter.device();
    m_image = device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    m_caps.rasterOps = m_caps.rasterOps && m_image && IsRasterFormat(m_image->format());
    m_painter->save();
    Init();
}

GdiDC::~GdiDC()
{
    if (!m_ownPainter)
        m_painter->restore();
}

void GdiDC::Init()
{
    // Both hints are turned off so that shapes and pictures come out aliased, pixel for pixel.
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter->setClipping(false);
}

int32_t GdiDC::GetDeviceCaps(int32_t index) const
{
    switch (index) {
    case TECHNOLOGY: return m_caps.printing ? DT_RASPRINTER : DT_RASDISPLAY;
    // Millimetres are pixels × 25.4 / dpi, computed as MulDiv(width, 254, dpi × 10); e.g. 2480
    // pixels at 300 dpi give about 210 mm.
    case HORZSIZE: return MulDiv(m_caps.width, 254, m_caps.dpiX * 10);
    case VERTSIZE: return MulDiv(m_caps.height, 254, m_caps.dpiY * 10);
    case HORZRES: return m_caps.width;
    case VERTRES: return m_caps.height;
    // The colour depth is reported as 24 whatever the device is.
    case BITSPIXEL: return 24;
    case LOGPIXELSX: return m_caps.dpiX;
    case LOGPIXELSY: return m_caps.dpiY;
    // The physical page values are non-zero only when printing.
    case PHYSICALWIDTH: return m_caps.printing ? m_caps.physicalWidth : 0;
    case PHYSICALHEIGHT: return m_caps.printing ? m_caps.physicalHeight : 0;
    case PHYSICALOFFSETX: return m_caps.printing ? m_caps.physicalOffsetX : 0;
    case PHYSICALOFFSETY: return m_caps.printing ? m_caps.physicalOffsetY : 0;
    default: return 0;
    }
}

// ---- Mapping ----------------------------------------------------------------

int32_t GdiDC::SetMapMode(int32_t mode)
{
    const int32_t previous = m_state.mapMode;
    // An out-of-range mode returns 0 and leaves the mapping as it was.
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    m_state.mapMode = mode;
    // Fixed modes: logical units per inch against device pixels per inch;
    // y grows upwards in all of them.
    int32_t unitsPerInch = 0;
    // E.g. MM_LOMETRIC at 300 dpi gives a window of 254 by 254 and a viewport of 300 by −300, so
    // one inch of 254 units maps to 300 pixels with y flipped.
    switch (mode) {
    case MM_LOMETRIC: unitsPerInch = 254; break;
    case MM_HIMETRIC: unitsPerInch = 2540; break;
    case MM_LOENGLISH: unitsPerInch = 100; break;
    case MM_HIENGLISH: unitsPerInch = 1000; break;
    case MM_TWIPS: unitsPerInch = 1440; break;
    default: break;
    }
    // MM_TEXT maps one unit to one pixel. The origins are kept in every mode.
    if (mode == MM_TEXT) {
        m_state.windowExt = {1, 1};
        m_state.viewportExt = {1, 1};
    } else if (unitsPerInch) {
        m_state.windowExt = {unitsPerInch, unitsPerInch};
        m_state.viewportExt = {m_caps.dpiX, -m_caps.dpiY};
    } else if (mode == MM_ISOTROPIC && previous != MM_ISOTROPIC && previous != MM_ANISOTROPIC) {
        // Switching from a fixed mode keeps its scale, as GDI does.
        SetViewportExt(m_state.viewportExt.cx, m_state.viewportExt.cy);
    }
    // Extents that no branch above sets stay as they were, as when switching to MM_ANISOTROPIC or
    // between the two free modes.
    return previous;
}

// Each setter here returns the previous value through std::exchange.
POINT GdiDC::SetWindowOrg(int32_t x, int32_t y) { return std::exchange(m_state.windowOrg, POINT{x, y}); }

POINT GdiDC::OffsetWindowOrg(int32_t dx, int32_t dy)
{
    return SetWindowOrg(m_state.windowOrg.x + dx, m_state.windowOrg.y + dy);
}

POINT GdiDC::SetViewportOrg(int32_t x, int32_t y) { return std::exchange(m_state.viewportOrg, POINT{x, y}); }

POINT GdiDC::OffsetViewportOrg(int32_t dx, int32_t dy)
{
    return SetViewportOrg(m_state.viewportOrg.x + dx, m_state.viewportOrg.y + dy);
}

SIZE GdiDC::SetWindowExt(int32_t cx, int32_t cy)
{
    const SIZE previous = m_state.windowExt;
    // Extents change only in the two free modes, and a zero extent is refused because ScaleX and
    // ScaleY divide by the window extent. The previous value is returned either way.
    if ((m_state.mapMode != MM_ISOTROPIC && m_state.mapMode != MM_ANISOTROPIC) || cx == 0 || cy == 0)
        return previous;
    m_state.windowExt = {cx, cy};
    // In MM_ISOTROPIC the viewport is fitted again to the new window so that both axes keep an
    // equal scale.
    if (m_state.mapMode == MM_ISOTROPIC)
        SetViewportExt(m_state.viewportExt.cx, m_state.viewportExt.cy);
    return previous;
}

SIZE GdiDC::SetViewportExt(int32_t cx, int32_t cy)
{
    const SIZE previous = m_state.viewportExt;
    if ((m_state.mapMode != MM_ISOTROPIC && m_state.mapMode != MM_ANISOTROPIC) || cx == 0 || cy == 0)
        return previous;
    // E.g. a window of 1000 by 1000 and a requested viewport of 500 by −300 give sx 0.5 and sy
    // 0.3, so cx becomes 300 and the viewport 300 by −300. Signs are kept, so the direction of
    // each axis survives.
    if (m_state.mapMode == MM_ISOTROPIC) {
        // The axis with the larger scale is shrunk to the other's scale.
        const double wx = std::abs(double(m_state.windowExt.cx));
        const double wy = std::abs(double(m_state.windowExt.cy));
        const double sx = std::abs(double(cx)) / wx;
        const double sy = std::abs(double(cy)) / wy;
        if (sx > sy)
            cx = (cx < 0 ? -1 : 1) * std::max(1, RoundHalfAway(sy * wx));
        else if (sy > sx)
            cy = (cy < 0 ? -1 : 1) * std::max(1, RoundHalfAway(sx * wy));
    }
    m_state.viewportExt = {cx, cy};
    return previous;
}

// The scales are signed: a negative extent flips its axis.
double GdiDC::ScaleX() const { return double(m_state.viewportExt.cx) / m_state.windowExt.cx; }
double GdiDC::ScaleY() const { return double(m_state.viewportExt.cy) / m_state.windowExt.cy; }

// device = (logical − window origin) × scale + viewport origin, in doubles with no rounding;
// MapToLogical inverts it exactly.
QPointF GdiDC::MapToDevice(double x, double y) const
{
    return {(x - m_state.windowOrg.x) * ScaleX() + m_state.viewportOrg.x,
            (y - m_state.windowOrg.y) * ScaleY() + m_state.viewportOrg.y};
}

QPointF GdiDC::MapToLogical(double x, double y) const
{
    return {(x - m_state.viewportOrg.x) / ScaleX() + m_state.windowOrg.x,
            (y - m_state.viewportOrg.y) / ScaleY() + m_state.windowOrg.y};
}

// Every mapping of a point to whole units goes through HeldPoint, so that
// widths and heights of what is mapped fit an int however far off the
// device it lies.
POINT GdiDC::LPtoDP(POINT point) const
{
    return HeldPoint(MapToDevice(point.x, point.y));
}

POINT GdiDC::DPtoLP(POINT point) const
{
    return HeldPoint(MapToLogical(point.x, point.y));
}

void GdiDC::LPtoDP(POINT* points, int32_t count) const
{
    for (int32_t i = 0; i < count; ++i)
        points[i] = LPtoDP(points[i]);
}

void GdiDC::DPtoLP(POINT* points, int32_t count) const
{
    for (int32_t i = 0; i < count; ++i)
        points[i] = DPtoLP(points[i]);
}

void GdiDC::LPtoDP(RECT& rect) const
{
    const POINT a = LPtoDP(POINT{rect.left, rect.top});
    const POINT b = LPtoDP(POINT{rect.right, rect.bottom});
    rect = {a.x, a.y, b.x, b.y};
}

void GdiDC::DPtoLP(RECT& rect) const
{
    const POINT a = DPtoLP(POINT{rect.left, rect.top});
    const POINT b = DPtoLP(POINT{rect.right, rect.bottom});
    rect = {a.x, a.y, b.x, b.y};
}

void GdiDC::LPtoDP(SIZE& size) const
{
    const SIZE& w = m_state.windowExt;
    const SIZE& v = m_state.viewportExt;
    // Sizes scale by magnitudes only, so a positive size stays positive whatever the axis
    // directions. The origins do not apply to sizes.
    size = {MulDiv(size.cx, std::abs(v.cx), std::abs(w.cx)), MulDiv(size.cy, std::abs(v.cy), std::abs(w.cy))};
}

void GdiDC::DPtoLP(SIZE& size) const
{
    const SIZE& w = m_state.windowExt;
    const SIZE& v = m_state.viewportExt;
    size = {MulDiv(size.cx, std::abs(w.cx), std::abs(v.cx)), MulDiv(size.cy, std::abs(w.cy), std::abs(v.cy))};
}

QPoint GdiDC::ToDevice(int32_t x, int32_t y) const
{
    const POINT p = LPtoDP(POINT{x, y});
    return {p.x, p.y};
}

QPolygon GdiDC::ToDevice(const POINT* points, int32_t count) const
{
    // A negative count gives an empty polygon.
    QPolygon polygon(std::max(count, 0));
    for (int32_t i = 0; i < count; ++i)
        polygon[i] = ToDevice(points[i].x, points[i].y);
    return polygon;
}

QRect GdiDC::ToDeviceRect(int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    const QPoint a = ToDevice(left, top);
    const QPoint b = ToDevice(right, bottom);
    // The corners are mapped and ordered, and the far edge made inclusive by −1. E.g. logical
    // (0,0)-(10,10) under MM_TEXT gives pixels 0 to 9, width 10; a flipped axis still gives a
    // normal rectangle.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

// The bounds use the paintable width and height, not the physical page size.
QRect GdiDC::DeviceBounds() const { return QRect(0, 0, m_caps.width, m_caps.height); }

// ---- Attributes -------------------------------------------------------------

GdiPen GdiDC::SelectPen(const GdiPen& pen) { return std::exchange(m_state.pen, pen); }
GdiBrush GdiDC::SelectBrush(const GdiBrush& brush) { return std::exchange(m_state.brush, brush); }

int32_t GdiDC::SetROP2(int32_t rop)
{
    // Out-of-range values return 0 and leave the mode unchanged.
    if (rop < R2_BLACK || rop > R2_WHITE)
        return 0;
    return std::exchange(m_state.rop2, rop);
}

int32_t GdiDC::SetBkMode(int32_t mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(m_state.bkMode, mode);
}

COLORREF GdiDC::SetBkColor(COLORREF color) { return std::exchange(m_state.bkColor, color); }
COLORREF GdiDC::SetTextColor(COLORREF color) { return std::exchange(m_state.textColor, color); }

int32_t GdiDC::SetPolyFillMode(int32_t mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return std::exchange(m_state.polyFillMode, mode);
}

int32_t GdiDC::SetStretchBltMode(int32_t mode)
{
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return std::exchange(m_state.stretchMode, mode);
}

POINT GdiDC::SetBrushOrg(int32_t x, int32_t y) { return std::exchange(m_state.brushOrg, POINT{x, y}); }

int32_t GdiDC::SaveDC()
{
    // The whole attribute state, clip included, is copied; the path being built is not part of it.
    m_saved.push_back(m_state);
    // The new depth is returned, 1 after the first save.
    return int32_t(m_saved.size());
}

bool GdiDC::RestoreDC(int32_t level)
{
    const int32_t count = int32_t(m_saved.size());
    // A negative level counts back from the top, so −1 is the last save. E.g. with three saves,
    // level −1 targets 3; restoring then drops that save and every save above it.
    const int32_t target = level < 0 ? count + level + 1 : level;
    if (target < 1 || target > count)
        return false;
    m_state = m_saved[target - 1];
    // The restored clip may differ from the painter's, so it is sent again before the next paint.
    m_clipDirty = true;
    m_saved.resize(target - 1);
    return true;
}

// ---- Pens, brushes and raster operations -----------------------------------

double GdiDC::DevicePenWidth() const { return std::abs(m_state.pen.width * ScaleX()); }

// A pen is wide only when its width, scaled by the x scale, rounds to more than one pixel. E.g.
// width 3 at scale 0.25 gives 0.75, which rounds to 1, so the pen is thin and keeps its dash
// style.
bool GdiDC::IsWidePen() const { return m_state.pen.width > 0 && RoundHalfAway(DevicePenWidth()) > 1; }

bool GdiDC::PrepareRop(int32_t rop2, COLORREF& color)
{
    // R2_NOP draws nothing, and callers skip painting when this returns false.
    if (rop2 == R2_NOP)
        return false;
    // Black and white replace the colour and then draw as a plain copy, since RopComposition gives
    // them source-over.
    if (rop2 == R2_BLACK)
        color = 0;
    else if (rop2 == R2_WHITE)
        color = 0xFFFFFF;
    // Targets without raster operations always draw source-over, so an XOR stroke there paints its
    // plain colour.
    m_painter->setCompositionMode(m_caps.rasterOps ? RopComposition(rop2) : QPainter::CompositionMode_SourceOver);
    // The clip is pushed lazily here, so every paint sees the current one.
    ApplyClip();
    return true;
}

void GdiDC::PreparePainter()
{
    COLORREF color = 0;
    // Sets copy mode and the current clip for callers that then draw with the painter directly.
    PrepareRop(R2_COPYPEN, color);
}

void GdiDC::ApplyClip()
{
    if (!m_clipDirty)
        return;
    m_clipDirty = false;
    if (m_state.clip)
        m_painter->setClipPath(*m_state.clip);
    else
        m_painter->setClipping(false);
}

QPen GdiDC::MakeQPen(COLORREF color) const
{
    const GdiPen& pen = m_state.pen;
    // Wide pens get their real width. A cap that is neither flat nor square is round, and a join
    // that is neither miter nor bevel is round.
    if (IsWidePen()) {
        QPen wide(ToQColor(color), RoundHalfAway(DevicePenWidth()));
        wide.setCapStyle(pen.cap == PenCap::flat ? Qt::FlatCap : pen.cap == PenCap::square ? Qt::SquareCap : Qt::RoundCap);
        wide.setJoinStyle(pen.join == PenJoin::miter ? Qt::MiterJoin : pen.join == PenJoin::bevel ? Qt::BevelJoin : Qt::RoundJoin);
        return wide;
    }
    // Thin pens are cosmetic and one pixel wide, with flat caps so that no extra pixel is added at
    // the ends. Dash styles apply only to these thin pens.
    QPen thin(ToQColor(color), 0);
    thin.setCapStyle(Qt::FlatCap);
    const QList<qreal> dashes = CosmeticDashes(pen.style);
    if (!dashes.isEmpty())
        thin.setDashPattern(dashes);
    return thin;
}

QBrush GdiDC::MakeQBrush(const GdiBrush& brush, COLORREF& color) const
{
    switch (brush.style) {
    case BS_HATCHED:
        // The hatch background follows the DC's background mode and colour at the moment of the
        // fill.
        return QBrush(HatchCell(brush.hatch, color, m_state.bkMode == OPAQUE, m_state.bkColor));
    case BS_PATTERN:
        // A pattern brush with no image paints nothing.
        return brush.pattern.isNull() ? QBrush(Qt::NoBrush) : QBrush(brush.pattern);
    case BS_NULL: return QBrush(Qt::NoBrush);
    // Solid and any other styles fill with the colour, which PrepareRop may have replaced for
    // black or white.
    default: return QBrush(ToQColor(color));
    }
}

void GdiDC::FillDevicePath(const QPainterPath& path, const GdiBrush& brush, int32_t rop2)
{
    if (brush.IsNull())
        return;
    COLORREF color = brush.color;
    if (!PrepareRop(rop2, color))
        return;
    // Setting the brush origin keeps hatch and pattern tiles aligned across separate fills.
    m_painter->setBrushOrigin(m_state.brushOrg.x, m_state.brushOrg.y);
    FillPathInClip(*m_painter, path, MakeQBrush(brush, color));
}

bool GdiDC::BeginStroke(COLORREF& color)
{
    // A null pen or R2_NOP strokes nothing; for R2_BLACK and R2_WHITE, PrepareRop replaces the pen
    // colour.
    color = m_state.pen.color;
    if (m_state.pen.IsNull() || !PrepareRop(m_state.rop2, color))
        return false;
    m_painter->setPen(MakeQPen(color));
    m_painter->setBrush(Qt::NoBrush);
    // An opaque background fills the gaps of dashed lines with the background colour. Callers set
    // transparent mode again after stroking.
    m_painter->setBackgroundMode(m_state.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter->setBackground(QBrush(ToQColor(m_state.bkColor)));
    return true;
}

namespace {
// The runs of consecutive segments of a wide round stroke that can reach
// the area (each segment's box grown by reach); null when every segment can.
std::optional<std::vector<QPolygon>> VisibleStrokeRuns(const QPolygon& polygon, bool closed, const QRect& area,
                                                       int32_t reach)
{
    // The segments in drawing order, the closing one last.
    const int32_t points = int32_t(polygon.size());
    // A closed outline whose last point differs from its first gets the closing segment as one
    // more. E.g. four distinct points give four segments when closed and three when open.
    const int32_t segments = closed && polygon.back() != polygon.front() ? points : points - 1;
    const auto at = [&](int32_t i) { return polygon[i % points]; };
    const auto visible = [&](int32_t i) {
        // Each segment's bounding box is grown by reach on every side, so a segment whose grown
        // box misses the area cannot put any pixel there.
        return QRect(at(i), at(i + 1)).normalized().adjusted(-reach, -reach, reach, reach).intersects(area);
    };
    int32_t first = -1; // a hidden segment
    for (int32_t i = 0; i < segments && first < 0; ++i)
        if (!visible(i))
            first = i;
    // When every segment is visible, the caller draws the whole shape as usual.
    if (first < 0)
        return std::nullopt;
    // A closed outline is walked from the segment after a hidden one, so
    // that no run is cut where the outline closes.
    const int32_t start = closed ? first + 1 : 0;
    std::vector<QPolygon> runs;
    QPolygon run;
    for (int32_t k = 0; k < segments; ++k) {
        const int32_t i = (start + k) % segments;
        if (visible(i)) {
            if (run.isEmpty())
                run << at(i);
            run << at(i + 1);
        } else if (!run.isEmpty()) {
            runs.push_back(std::move(run));
            run = QPolygon();
        }
    }
    if (!run.isEmpty())
        runs.push_back(std::move(run));
    return runs;
}
} // namespace

void GdiDC::StrokeDevicePolyline(const QPolygon& polygon, bool closed)
{
    COLORREF color = 0;
    if (polygon.isEmpty() || !BeginStroke(color))
        return;
    // When every point is the same there is no segment to stroke, so that case is drawn here by
    // hand.
    const bool degenerate =
        std::all_of(polygon.begin(), polygon.end(), [&](const QPoint& p) { return p == polygon.front(); });
    // On a screen image a wide round stroke is the union of its segments
    // with round ends: the runs of segments that can show in the clip give
    // its pixels there (a partial repaint of a seal's ring).
    std::optional<std::vector<QPolygon>> runs;
    const GdiPen& pen = m_state.pen;
    // Runs are used only on a screen image, in copy mode, with a wide pen whose caps and joins are
    // round, and with at least three points. Under XOR, for instance, the overlapping ends of
    // separate runs would invert twice.
    if (!degenerate && m_image && !IsPrinting() && m_state.rop2 == R2_COPYPEN && IsWidePen() &&
        pen.cap == PenCap::round && pen.join == PenJoin::round && polygon.size() > 2) {
        // The area is the whole image, narrowed to the clip's aligned bounds when a clip is set.
        QRect area = m_image->rect();
        if (m_state.clip)
            area = area.intersected(m_state.clip->boundingRect().toAlignedRect());
        // The reach is half the rounded pen width plus two pixels of margin; e.g. a 9-pixel pen
        // gives 4 + 2 = 6.
        runs = VisibleStrokeRuns(polygon, closed, area, RoundHalfAway(DevicePenWidth()) / 2 + 2);
    }
    if (degenerate) {
        // A wide round pen shows a point as a dot; a thin pen draws nothing.
        if (IsWidePen()) {
            // The dot's diameter is the pen width rounded to whole pixels.
            const double d = RoundHalfAway(DevicePenWidth());
            QPainterPath dot;
            dot.addEllipse(QPointF(polygon.front()), d / 2, d / 2);
            m_painter->fillPath(dot, QBrush(ToQColor(color)));
        }
    } else if (runs) {
        for (const QPolygon& run : *runs)
            m_painter->drawPolyline(run);
    } else if (closed) {
        // BeginStroke has set no brush, so drawPolygon only outlines.
        m_painter->drawPolygon(polygon);
    } else {
        m_painter->drawPolyline(polygon);
    }
    // Resetting the mode keeps later fills and pictures from inheriting an opaque background from
    // this stroke.
    m_painter->setBackgroundMode(Qt::TransparentMode);
}

void GdiDC::DrawDevicePath(const QPainterPath& fillPath, const QPainterPath* outline, bool closedOutline)
{
    // The fill comes first so that the outline is drawn over it; an empty fill path paints
    // nothing.
    FillDevicePath(fillPath, m_state.brush, m_state.rop2);
    COLORREF color = 0;
    if (!outline || !BeginStroke(color))
        return;
    QPainterPath path = *outline;
    if (closedOutline)
        path.closeSubpath();
    m_painter->drawPath(path);
    m_painter->setBackgroundMode(Qt::TransparentMode);
}

// ---- Lines and shapes -------------------------------------------------------

POINT GdiDC::MoveTo(int32_t x, int32_t y)
{
    const POINT previous = m_state.position;
    m_state.position = {x, y};
    // Inside an open path this starts a new figure at the mapped point.
    if (m_pathState == PathState::open)
        m_path.moveTo(ToDevice(x, y));
    return previous;
}

void GdiDC::LineTo(int32_t x, int32_t y)
{
    const POINT from = m_state.position;
    m_state.position = {x, y};
    if (m_pathState == PathState::open) {
        // A path with no elements yet starts at the current position, so a LineTo straight after
        // BeginPath still has its start.
        if (m_path.elementCount() == 0)
            m_path.moveTo(ToDevice(from.x, from.y));
        m_path.lineTo(ToDevice(x, y));
        return;
    }
    StrokeDevicePolyline(QPolygon{ToDevice(from.x, from.y), ToDevice(x, y)}, false);
}

void GdiDC::Polyline(const POINT* points, int32_t count)
{
    // Fewer than two points draw nothing. Polyline never moves the current position.
    if (count < 2)
        return;
    const QPolygon polygon = ToDevice(points, count);
    if (m_pathState == PathState::open) {
        // Inside a path each Polyline becomes a figure of its own.
        m_path.moveTo(polygon.front());
        for (int32_t i = 1; i < count; ++i)
            m_path.lineTo(polygon[i]);
        return;
    }
    StrokeDevicePolyline(polygon, false);
}

void GdiDC::PolylineTo(const POINT* points, int32_t count)
{
    if (count < 1)
        return;
    // The current position is put first so that the stroke continues from where the last drawing
    // ended; inside a path the current figure is extended instead.
    std::vector<POINT> all{m_state.position};
    all.insert(all.end(), points, points + count);
    if (m_pathState == PathState::open) {
        if (m_path.elementCount() == 0)
            m_path.moveTo(ToDevice(all.front().x, all.front().y));
        for (int32_t i = 0; i < count; ++i)
            m_path.lineTo(ToDevice(points[i].x, points[i].y));
    } else {
        StrokeDevicePolyline(ToDevice(all.data(), int32_t(all.size())), false);
    }
    // The last point becomes the current position whether or not a path is open.
    m_state.position = points[count - 1];
}

void GdiDC::PolyBezier(const POINT* points, int32_t count)
{
    // The call needs 1 + 3n points: a start, then two control points and an end for each curve.
    // E.g. seven points make two curves.
    if (count < 4 || (count - 1) % 3 != 0)
        return;
    if (m_pathState == PathState::open)
        m_path.moveTo(ToDevice(points[0].x, points[0].y));
    // PolyBezierTo starts from the current position, so it is set to the first point for the call.
    // Outside a path it is restored afterwards; inside a path it stays at the last point.
    const POINT saved = m_state.position;
    m_state.position = points[0];
    PolyBezierTo(points + 1, count - 1);
    if (m_pathState != PathState::open)
        m_state.position = saved;
}

void GdiDC::PolyBezierTo(const POINT* points, int32_t count)
{
    // The call needs exactly three points for each curve after the current position.
    if (count < 3 || count % 3 != 0)
        return;
    const QPoint start = ToDevice(m_state.position.x, m_state.position.y);
    QPainterPath chain(start);
    for (int32_t i = 0; i + 2 < count; i += 3)
        chain.cubicTo(ToDevice(points[i].x, points[i].y), ToDevice(points[i + 1].x, points[i + 1].y),
                      ToDevice(points[i + 2].x, points[i + 2].y));
    m_state.position = points[count - 1];
    if (m_pathState == PathState::open) {
        if (m_path.elementCount() == 0)
            m_path.moveTo(start);
        // Extend the current figure (PolyBezier has just begun a new one;
        // connecting the chain would join it to the figure before).
        for (int i = 1; i + 2 < chain.elementCount(); i += 3)
            m_path.cubicTo(chain.elementAt(i), chain.elementAt(i + 1), chain.elementAt(i + 2));
        return;
    }
    // The curves are drawn as an open outline with no fill.
    DrawDevicePath(QPainterPath(), &chain, false);
}

void GdiDC::Polygon(const POINT* points, int32_t count)
{
    if (count < 2)
        return;
    const QPolygon polygon = ToDevice(points, count);
    QPainterPath path;
    // Inside an open path this fill rule is lost when the path is added, and DrawFromPath sets the
    // DC's rule again; it matters only for a direct fill.
    path.setFillRule(m_state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    path.addPolygon(polygon);
    path.closeSubpath();
    if (m_pathState == PathState::open) {
        AddToPath(path);
        return;
    }
    // The interior is filled and then the outline stroked, closed back to the first point.
    FillDevicePath(path, m_state.brush, m_state.rop2);
    StrokeDevicePolyline(polygon, true);
}

void GdiDC::PolyPolygon(const POINT* points, const int32_t* counts, int32_t polygons)
{
    QPainterPath path;
    path.setFillRule(m_state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    std::vector<QPolygon> outlines;
    const POINT* p = points;
    for (int32_t i = 0; i < polygons; ++i) {
        // Any polygon with fewer than two points abandons the whole call before anything is drawn
        // or added.
        if (counts[i] < 2)
            return;
        outlines.push_back(ToDevice(p, counts[i]));
        path.addPolygon(outlines.back());
        path.closeSubpath();
        // The points of all polygons lie one after another, so the pointer advances by each count.
        p += counts[i];
    }
    if (m_pathState == PathState::open) {
        AddToPath(path);
        return;
    }
    // One fill covers every polygon, so under ALTERNATE an inner polygon makes a hole. Each
    // outline is then stroked on its own.
    FillDevicePath(path, m_state.brush, m_state.rop2);
    for (const QPolygon& outline : outlines)
        StrokeDevicePolyline(outline, true);
}

void GdiDC::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // The rectangle's right and bottom edges are inclusive here, so the outline runs through the
    // last pixels inside the logical rectangle.
    const QRect r = ToDeviceRect(left, top, right, bottom);
    if (r.isEmpty())
        return;
    const QPolygon outline{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    if (m_pathState == PathState::open) {
        QPainterPath path;
        path.addPolygon(outline);
        path.closeSubpath();
        AddToPath(path);
        return;
    }
    const bool noPen = m_state.pen.IsNull();
    // Without a pen the fill shrinks by one pixel on the right and bottom. E.g. logical
    // (0,0)-(10,10) in MM_TEXT covers 10 by 10 pixels with a pen and 9 by 9 without.
    FillDevicePath(RectPath(noPen ? r.adjusted(0, 0, -1, -1) : r), m_state.brush, m_state.rop2);
    StrokeDevicePolyline(outline, true);
}

void GdiDC::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const QRect r = ToDeviceRect(left, top, right, bottom);
    if (r.isEmpty())
        return;
    QPainterPath path;
    // The ellipse spans from the first pixel coordinate to the last, so a box 10 pixels wide gives
    // an ellipse 9 units across.
    path.addEllipse(QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1));
    if (m_pathState == PathState::open) {
        AddToPath(path);
        return;
    }
    // The same path is filled and then outlined.
    DrawDevicePath(path, &path, true);
}

void GdiDC::FillRect(const RECT& rect, const GdiBrush& brush)
{
    const QRect r = ToDeviceRect(rect.left, rect.top, rect.right, rect.bottom);
    // The fill is always a copy, whatever ROP2 is selected, and has no outline.
    if (!r.isEmpty())
        FillDevicePath(RectPath(r), brush, R2_COPYPEN);
}

void GdiDC::InvertRect(const RECT& rect)
{
    const QRect r = ToDeviceRect(rect.left, rect.top, rect.right, rect.bottom);
    // Inverting needs raster operations, so on printers and PDF nothing is drawn.
    if (!m_caps.rasterOps || r.isEmpty())
        return;
    COLORREF color = 0xFFFFFF;
    PrepareRop(R2_NOT, color);
    // Under R2_NOT the composition ignores the source colour and inverts the destination.
    m_painter->fillRect(r, Qt::white);
}

void GdiDC::DrawFocusRect(const RECT& rect)
{
    const QRect r = ToDeviceRect(rect.left, rect.top, rect.right, rect.bottom);
    if (!m_caps.rasterOps || r.isEmpty())
        return;
    // White on every other pixel, black between: XOR inverts half the border.
    QImage checker(2, 2, QImage::Format_RGB32);
    checker.setPixel(0, 0, 0xFFFFFFFF);
    checker.setPixel(1, 1, 0xFFFFFFFF);
    checker.setPixel(1, 0, 0xFF000000);
    checker.setPixel(0, 1, 0xFF000000);
    COLORREF color = 0xFFFFFF;
    // XOR with white inverts a pixel and XOR with black leaves it, so drawing the same focus
    // rectangle twice restores the picture.
    PrepareRop(R2_XORPEN, color);
    // An origin of 0,0 ties the checker to device pixels, so the dots do not shift with the
    // rectangle's position.
    m_painter->setBrushOrigin(0, 0);
    const QBrush brush(checker);
    // Each border pixel once: full top and bottom rows, sides between them.
    m_painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), brush);
    if (r.height() > 1)
        m_painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), brush);
    if (r.height() > 2) {
        m_painter->fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), brush);
        if (r.width() > 1)
            m_painter->fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), brush);
    }
}

void GdiDC::SetPixel(int32_t x, int32_t y, COLORREF color)
{
    const QPoint p = ToDevice(x, y);
    // The pixel is painted as a one-pixel fill through the current clip, always as a copy.
    FillDevicePath(RectPath(QRect(p, QSize(1, 1))), GdiBrush::Solid(color), R2_COPYPEN);
}

COLORREF GdiDC::GetPixel(int32_t x, int32_t y) const
{
    const QPoint p = ToDevice(x, y);
    // Only raster-op image targets can be read; elsewhere, or outside the image, the result is
    // kNoColor.
    if (!m_caps.rasterOps || !m_image->rect().contains(p))
        return kNoColor;
    const QRgb c = m_image->pixel(p);
    return RGB(uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c)));
}

// ---- Paths ------------------------------------------------------------------

void GdiDC::BeginPath()
{
    // Any earlier path, open or closed, is discarded.
    m_path = QPainterPath();
    m_pathState = PathState::open;
}

void GdiDC::EndPath()
{
    // Only an open path closes. From then on drawing calls paint again instead of adding to the
    // path.
    if (m_pathState == PathState::open)
        m_pathState = PathState::closed;
}

void GdiDC::AbortPath()
{
    m_path = QPainterPath();
    m_pathState = PathState::none;
}

void GdiDC::CloseFigure()
{
    if (m_pathState == PathState::open)
        m_path.closeSubpath();
}

void GdiDC::AddToPath(const QPainterPath& devicePath) { m_path.addPath(devicePath); }

void GdiDC::DrawFromPath(bool fill, bool stroke)
{
    // Only a closed path is drawn.
    if (m_pathState != PathState::closed)
        return;
    QPainterPath path = m_path;
    path.setFillRule(m_state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    // The path is copied and then dropped before painting, so each path can be drawn once only.
    AbortPath();
    if (fill)
        FillDevicePath(path, m_state.brush, m_state.rop2);
    if (stroke)
        DrawDevicePath(QPainterPath(), &path, false);
}

void GdiDC::FillPath() { DrawFromPath(true, false); }
void GdiDC::StrokePath() { DrawFromPath(false, true); }
void GdiDC::StrokeAndFillPath() { DrawFromPath(true, true); }

bool GdiDC::SelectClipPath(int32_t mode)
{
    // Without a closed path the clip is left as it is and false is returned; otherwise the path is
    // consumed.
    if (m_pathState != PathState::closed)
        return false;
    QPainterPath path = m_path;
    path.setFillRule(m_state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    AbortPath();
    CombineClip(path, mode);
    return true;
}

// ---- Regions and clipping ---------------------------------------------------

QRegion GdiDC::CreateRectRgn(const RECT& r)
{
    // RECT's right and bottom are exclusive and QRect's inclusive, hence −1. The coordinates are
    // used as device pixels, with no mapping.
    return QRegion(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)).normalized());
}

QRegion GdiDC::CreatePolygonRgn(const POINT* points, int32_t count, int32_t fillMode)
{
    // The points are taken as device coordinates, unmapped.
    QPolygon polygon(std::max(count, 0));
    for (int32_t i = 0; i < count; ++i)
        polygon[i] = QPoint(points[i].x, points[i].y);
    return QRegion(polygon, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}

QRegion GdiDC::PolygonRgnFromLogical(const POINT* points, int32_t count, int32_t fillMode) const
{
    // The logical points are mapped to device pixels first.
    return QRegion(ToDevice(points, count), fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}

void GdiDC::CombineClip(const QPainterPath& path, int32_t mode)
{
    // With no clip the base is the whole device, so XOR and DIFF work against the full surface.
    QPainterPath base;
    if (m_state.clip)
        base = *m_state.clip;
    else
        base.addRect(QRectF(DeviceBounds()));
    switch (mode) {
    // AND with no clip simply takes the path.
    case RGN_AND: m_state.clip = m_state.clip ? base.intersected(path) : path; break;
    // OR with no clip keeps no clip, since the whole device already shows.
    case RGN_OR:
        if (m_state.clip)
            m_state.clip = base.united(path);
        break;
    case RGN_XOR: m_state.clip = base.united(path).subtracted(base.intersected(path)); break;
    case RGN_DIFF: m_state.clip = base.subtracted(path); break;
    // RGN_COPY and any unknown mode replace the clip with the path.
    default: m_state.clip = path; break;
    }
    // Boolean operations leave empty pieces behind that would widen the box.
    if (m_state.clip)
        m_state.clip = m_state.clip->simplified();
    // The painter gets the new clip on the next paint, through ApplyClip.
    m_clipDirty = true;
}

void GdiDC::ExtSelectClipRgn(const QRegion* region, int32_t mode)
{
    if (!region) {
        // A null region with RGN_COPY removes the clip; with any other mode it does nothing.
        if (mode == RGN_COPY) {
            m_state.clip.reset();
            m_clipDirty = true;
        }
        return;
    }
    QPainterPath path;
    // The region is taken in device coordinates.
    path.addRegion(*region);
    CombineClip(path, mode);
}

void GdiDC::IntersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // The logical rectangle is mapped to device pixels before being combined.
    CombineClip(RectPath(ToDeviceRect(left, top, right, bottom)), RGN_AND);
}

void GdiDC::ExcludeClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    CombineClip(RectPath(ToDeviceRect(left, top, right, bottom)), RGN_DIFF);
}

RECT GdiDC::GetClipBox() const
{
    // The box is found in device pixels and cut to the device, then mapped back to logical units.
    QRect box = m_state.clip ? m_state.clip->boundingRect().toAlignedRect() : DeviceBounds();
    if (m_state.clip)
        box = box.intersected(DeviceBounds());
    RECT r{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
    DPtoLP(r);
    // Under a flipped axis the mapped edges come out reversed, and they are swapped back into
    // order.
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

bool GdiDC::PtVisible(int32_t x, int32_t y) const
{
    // The pixel's centre is tested, so a point on a clip edge counts by the side its pixel lies
    // on.
    const QPointF centre = QPointF(ToDevice(x, y)) + QPointF(0.5, 0.5);
    if (!QRectF(DeviceBounds()).contains(centre))
        return false;
    return !m_state.clip || m_state.clip->contains(centre);
}

void GdiDC::FillRgn(const QRegion& region, const GdiBrush& brush)
{
    QPainterPath path;
    path.addRegion(region);
    // The region is taken in device coordinates and filled as a copy.
    FillDevicePath(path, brush, R2_COPYPEN);
}

void GdiDC::InvertRgn(const QRegion& region)
{
    if (!m_caps.rasterOps)
        return;
    COLORREF color = 0xFFFFFF;
    PrepareRop(R2_NOT, color);
    // A QRegion's rectangles do not overlap, so no pixel is inverted twice.
    for (const QRect& r : region)
        m_painter->fillRect(r, Qt::white);
}

// ---- Pictures ---------------------------------------------------------------

namespace {
// Narrows a source span [start, start + length) (a negative length runs
// backwards) to the part inside [0, limit), and the destination span
// [d0, d1] in proportion. False when nothing of the source is inside.
bool ClipSourceSpan(int32_t& start, int32_t& length, int32_t limit, int& d0, int& d1)
{
    // The arithmetic is done in 64 bits so that start + length cannot overflow.
    const int64_t s0 = start;
    const int64_t s1 = s0 + length;
    const int64_t low = std::min(s0, s1);
    const int64_t high = std::max(s0, s1);
    const int64_t clippedLow = std::max<int64_t>(low, 0);
    const int64_t clippedHigh = std::min<int64_t>(high, limit);
    if (clippedLow >= clippedHigh)
        return false;
    // A span that lies fully inside is returned unchanged.
    if (clippedLow == low && clippedHigh == high)
        return true;
    // E.g. start 0, length 100, limit 50 and destination 0 to 200 give scale 2. The source is
    // clipped to 0 to 50, the destination to 0 to 100, and length becomes 50.
    const double scale = double(d1 - d0) / double(s1 - s0);
    // For a backward span the clipped high end becomes the new start, so the length stays
    // negative.
    const int64_t n0 = length > 0 ? clippedLow : clippedHigh;
    const int64_t n1 = length > 0 ? clippedHigh : clippedLow;
    const int origin = d0;
    d0 = origin + int(std::lround(double(n0 - s0) * scale));
    d1 = origin + int(std::lround(double(n1 - s0) * scale));
    start = int32_t(n0);
    length = int32_t(n1 - n0);
    return true;
}
} // namespace

int32_t GdiDC::StretchDIBits(int32_t xDest, int32_t yDest, int32_t wDest, int32_t hDest, int32_t xSrc,
                             int32_t ySrc, int32_t wSrc, int32_t hSrc, std::span<const uint8_t> packedDib,
                             DWORD rop)
{
    BITMAPINFOHEADER header;
    // The picture is decoded through JobImage, keyed by the DIB bytes, which decodes directly when
    // the DC has no job pictures.
    const QImage picture = JobImage("packed DIB", packedDib, [&] { return PackedDibToImage(packedDib); });
    if (picture.isNull() || !ReadDibHeader(packedDib, header))
        return 0;
    // Source rows of a bottom-up picture count from its last row.
    const int32_t top = header.biHeight > 0 ? picture.height() - ySrc - hSrc : ySrc;
    StretchImage(xDest, yDest, wDest, hDest, picture, QRect(xSrc, top, wSrc, hSrc), rop);
    // The number of source rows is returned.
    return std::abs(hSrc);
}

void GdiDC::StretchImage(int32_t xDest, int32_t yDest, int32_t wDest, int32_t hDest, const QImage& source,
                         const QRect& sourceRect, DWORD rop)
{
    QPoint a, b;
    // a and b are the mapped destination corners, kept in order so that a mirrored destination
    // survives.
    const QRect target = DeviceTarget(xDest, yDest, wDest, hDest, a, b);
    if (target.isEmpty())
        return;
    COLORREF color = 0;
    switch (rop) {
    // These fill the target with no source at all.
    case BLACKNESS:
    case WHITENESS:
        color = rop == BLACKNESS ? 0 : 0xFFFFFF;
        PrepareRop(R2_COPYPEN, color);
        m_painter->fillRect(target, ToQColor(color));
        return;
    case DSTINVERT:
        // DSTINVERT draws only on raster-op targets.
        if (m_caps.rasterOps) {
            PrepareRop(R2_NOT, color);
            m_painter->fillRect(target, Qt::white);
        }
        return;
    default: break;
    }
    // Only the part of the source inside the picture is drawn, onto the
    // matching part of the destination.
    int32_t sx = sourceRect.x(), sw = sourceRect.width(), sy = sourceRect.y(), sh = sourceRect.height();
    int ax = a.x(), bx = b.x(), ay = a.y(), by = b.y();
    // The source spans are clipped on both axes, and the destination corners move in proportion.
    if (!ClipSourceSpan(sx, sw, source.width(), ax, bx) || !ClipSourceSpan(sy, sh, source.height(), ay, by))
        return;
    a = QPoint(ax, ay);
    b = QPoint(bx, by);
    // The clipped target is rebuilt from the moved corners.
    const QRect clippedTarget(QPoint(std::min(ax, bx), std::min(ay, by)), QSize(std::abs(bx - ax), std::abs(by - ay)));
    if (clippedTarget.isEmpty())
        return;
    QImage part = ImageForTarget(source, QRect(sx, sy, sw, sh), a, b, false);
    if (part.isNull())
        return;
    int32_t rop2 = R2_COPYPEN;
    // Other raster codes, SRCCOPY among them, draw as a copy.
    switch (rop) {
    case SRCINVERT: rop2 = R2_XORPEN; break;
    case SRCAND: rop2 = R2_MASKPEN; break;
    case SRCPAINT: rop2 = R2_MERGEPEN; break;
    case NOTSRCCOPY: rop2 = R2_NOTCOPYPEN; break;
    default: break;
    }
    // On targets without raster operations, PrepareRop makes every code draw as a plain copy.
    PrepareRop(rop2, color);
    DrawPreparedImage(*m_painter, clippedTarget, part);
}

void GdiDC::BlendImage(int32_t xDest, int32_t yDest, int32_t wDest, int32_t hDest, const QImage& source)
{
    QPoint a, b;
    const QRect target = DeviceTarget(xDest, yDest, wDest, hDest, a, b);
    if (target.isEmpty())
        return;
    // With keepAlpha set, the image's alpha is kept and blended with source-over, whatever ROP2 is
    // selected.
    const QImage part = ImageForTarget(source, source.rect(), a, b, true);
    if (part.isNull())
        return;
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    ApplyClip();
    DrawPreparedImage(*m_painter, target, part);
}

QImage GdiDC::JobImage(std::string_view recipe, std::span<const uint8_t> bytes,
                       const std::function<QImage()>& make) const
{
    return m_jobPictures ? m_jobPictures->Find(recipe, bytes, make) : make();
}

void GdiDC::BlendDeviceImage(const QPoint& topLeft, const QImage& source)
{
    // The image is drawn at that device position, with no mapping or scaling.
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    ApplyClip();
    m_painter->drawImage(topLeft, source);
}

QImage GdiDC::ImageForTarget(const QImage& source, const QRect& sourceRect, QPoint a, QPoint b, bool keepAlpha) const
{
    const QRect rect = sourceRect.normalized();
    // Mirroring comes from a destination running backwards or from a negative source size, and the
    // two cancel: both together draw upright.
    const bool mirrorX = (b.x() < a.x()) != (sourceRect.width() < 0);
    const bool mirrorY = (b.y() < a.y()) != (sourceRect.height() < 0);
    const QSize target(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    // Printers and PDF get the picture at the resolution it is printed at: no
    // more pixels than the device gives it (in steps of 8, so that labels a
    // pixel apart share one image), never more than its own.
    const auto printedLength = [](int own, int device) {
        // E.g. a picture 1000 pixels wide printed over 413 pixels is scaled to 408, over 5 pixels
        // to 5, and one of 300 pixels printed over 413 keeps 300.
        return own <= device ? own : std::max(device & ~7, std::min(device, 8));
    };
    const QSize printed(printedLength(rect.width(), target.width()), printedLength(rect.height(), target.height()));
    const auto prepare = [&] {
        QImage part = source.copy(rect);
        if (part.isNull())
            return part;
        if (mirrorX || mirrorY)
            part = part.mirrored(mirrorX, mirrorY);
        // Alpha is dropped unless blending, so a copy covers the destination fully.
        if (part.hasAlphaChannel() && !keepAlpha)
            part = part.convertToFormat(QImage::Format_RGB32);
        // On screen images the picture keeps its own size, and drawImage scales it onto the
        // target.
        if (m_caps.rasterOps)
            return part;
        // The colours are counted before scaling, because smooth scaling blends new colours in.
        const bool fewColours = HasFewColours(part);
        if (printed != part.size() && !printed.isEmpty())
            part = part.scaled(printed, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (fewColours)
            part.setText(kLosslessKey, QStringLiteral("1"));
        return part;
    };
    // A picture the job keeps is prepared once for every label that draws
    // it, the same image, which the PDF writer stores once; an image drawn
    // once (a band of a label) is not kept.
    if (m_caps.rasterOps || !m_jobPictures || !m_jobPictures->Holds(source))
        return prepare();
    // The key holds the image's cache key, the source rectangle, the printed size and the flags,
    // so a change to any of them prepares another image.
    const int64_t recipe[] = {source.cacheKey(), rect.x(),         rect.y(),         rect.width(), rect.height(),
                              printed.width(),   printed.height(), int64_t(mirrorX), int64_t(mirrorY), int64_t(keepAlpha)};
    return JobImage(std::string_view(reinterpret_cast<const char*>(recipe), sizeof recipe), {}, prepare);
}

QRect GdiDC::DeviceTarget(int32_t x, int32_t y, int32_t w, int32_t h, QPoint& a, QPoint& b) const
{
    // Both corners are mapped; the returned rectangle is normalized, while a and b keep their
    // order for mirroring.
    a = ToDevice(x, y);
    b = ToDevice(x + w, y + h);
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
}
