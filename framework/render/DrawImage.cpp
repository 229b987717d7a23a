/*
 * Renders parts that have transparency or a softened edge off screen and keeps the result in each
 * part's render cache. DrawOffScreen maps the part's corners to device bounds, grows them on the
 * fading sides of an edge blur, cuts them to the device's reach and reduces the size through
 * ReduceRenderSize. The rendering is then found in the cache by its CStockParam records, or made
 * in bands by drawing the part twice, on white and on black, so that covered pixels can be told
 * apart. The result is blended over pixels read back from an image target, or drawn as an image
 * with the mask as alpha where reading back is impossible. A global print-job flag keeps
 * renderings for non-printing DCs out of the cache while printing.
 */
#include "framework/render/DrawImage.h"

#include "framework/parts/Parts.h"
#include "framework/render/BusyIndicator.h"
#include "framework/render/DeviceArea.h"
#include "framework/render/DeviceCopy.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PackedDib.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

// Read by DrawOffScreen: while true, only renderings made for printing DCs are stored in a render
// cache.
bool g_printJobRunning = false;

// Renderings larger than this show the program busy while they are made.
constexpr int64_t kBusyPixels = 100000;

// Maps an off-screen DC so that it shows the target's device area from
// (left, top), reduced by the factor, starting at the band's first row.
void MapLike(const GdiDC& target, GdiDC& offScreen, int32_t left, int32_t top, int32_t factor, int32_t bandTop)
{
    // The target's device position of logical (0, 0). With a window origin of 0 it becomes the
    // off-screen viewport origin, moved by (left, top), divided by the factor and raised by the
    // band's first row.
    const QPointF origin = target.MapToDevice(0.0, 0.0);
    const double sx = target.ScaleX() / factor, sy = target.ScaleY() / factor;
    // The window extent starts at 65536 and is halved while the viewport extent it needs would
    // pass 2^30, so the rounded extents stay inside int32. Example: a scale of 20000 needs 1.3e9
    // at 65536, so 32768 is used (6.6e8).
    int32_t extent = 1 << 16;
    while (extent > 1 && std::max(std::fabs(sx), std::fabs(sy)) * extent > double(1 << 30))
        extent >>= 1;
    offScreen.SetMapMode(MM_ANISOTROPIC);
    offScreen.SetWindowOrg(0, 0);
    offScreen.SetWindowExt(extent, extent);
    offScreen.SetViewportExt(RoundHalfAway(sx * extent), RoundHalfAway(sy * extent));
    offScreen.SetViewportOrg(RoundHalfAway((origin.x() - left) / factor),
                             RoundHalfAway((origin.y() - top) / factor - bandTop));
}

// One band of the part drawn on a background colour, as a 24-bit picture.
bool RenderBand(const GdiDC& target, const OffScreenDrawing& drawing, QImage& band, QRgb background, int32_t left,
                int32_t top, int32_t factor, int32_t bandTop, CScreen& out)
{
    // Each call starts from a plain background, so the same band image serves both the white and
    // the black pass.
    band.fill(background);
    {
        // The DC lives only inside this block, so drawing on the band has ended before the band is
        // converted.
        GdiDC dc(band);
        MapLike(target, dc, left, top, factor, bandTop);
        drawing.draw(dc);
    }
    // Every row of the band becomes out's 24-bit colour picture; false when that block cannot be
    // made.
    return out.CreateFromBitmap(band, 24, 0, -1) != nullptr;
}

// The rendering as an image whose alpha is the mask.
QImage Composed(const CScreen& rendering)
{
    BITMAPINFOHEADER header;
    const CMemory* color = rendering.GetColor();
    const CMemory* mask = rendering.GetMask();
    // Empty when either picture is missing or the colour header cannot be read; the mask is read
    // with the colour picture's width and height.
    if (!color || !mask || !ReadDibHeader({color->GetData(), std::size_t(color->GetSize())}, header))
        return {};
    const int32_t w = header.biWidth, h = header.biHeight;
    const int64_t colorStride = DibRowBytes(w, 24), maskStride = DibRowBytes(w, 8);
    QImage image(w, h, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    for (int32_t y = 0; y < h; ++y) {
        // Both pictures are stored bottom-up, so image row y reads picture row h - 1 - y. Mask
        // rows start after the 256-entry table (1024 bytes), and colour bytes come in blue, green,
        // red order.
        const uint8_t* c = color->GetData() + kDibHeaderSize + (h - 1 - y) * colorStride;
        const uint8_t* m = mask->GetData() + kDibHeaderSize + 1024 + (h - 1 - y) * maskStride;
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int32_t x = 0; x < w; ++x)
            out[x] = qRgba(c[3 * x + 2], c[3 * x + 1], c[3 * x], m[x]);
    }
    return image;
}

} // namespace

std::optional<QRect> DeviceBoundsOf(const GdiDC& dc, const Corners& corners)
{
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const QPointF d = dc.MapToDevice(corners[i].x, corners[i].y);
        // The first corner sets all four extremes and later corners widen them. With no corners
        // all four stay 0, and the empty area below returns null.
        minX = i ? std::min(minX, d.x()) : d.x();
        minY = i ? std::min(minY, d.y()) : d.y();
        maxX = i ? std::max(maxX, d.x()) : d.x();
        maxY = i ? std::max(maxY, d.y()) : d.y();
    }
    // An area beyond any device (or not a number) has nothing to show.
    constexpr double kDeviceReach = 1e8;
    // The negated test also rejects NaN, since every comparison with NaN is false.
    if (!(std::fabs(minX) < kDeviceReach && std::fabs(minY) < kDeviceReach && std::fabs(maxX) < kDeviceReach &&
          std::fabs(maxY) < kDeviceReach))
        return std::nullopt;
    // Floor and ceiling take in every pixel touched. Example: corners from 10.2 to 20.7 give left
    // 10 and width 21 - 10 = 11.
    const int32_t left = int32_t(std::floor(minX)), top = int32_t(std::floor(minY));
    const QRect area(left, top, int32_t(std::ceil(maxX)) - left, int32_t(std::ceil(maxY)) - top);
    if (area.isEmpty())
        return std::nullopt;
    return area;
}

QRect CutToRenderBounds(const GdiDC& dc, const QRect& area)
{
    // The device with as much again on every side: a part reaching past
    // the device's edges within that is rendered whole, as it is cached,
    // however it is scrolled; a damaged part spanning millions of pixels is
    // rendered only where it could show.
    const QRect device = DrawableDeviceArea(dc);
    if (device.isEmpty())
        return area;
    // Example: an 800 x 600 device allows x from -800 to 1600 and y from -600 to 1200.
    return area.intersected(device.adjusted(-device.width(), -device.height(), device.width(), device.height()));
}

bool RecordsMatch(const StockParams& kept, const StockParams& asked)
{
    // Different counts never match. Otherwise pairs are compared in order, so the records must be
    // built in the same sequence every time.
    if (kept.size() != asked.size())
        return false;
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (!kept[i]->Matches(*asked[i]))
            return false;
    return true;
}

CStockParamParts::CStockParamParts(const BLOCK_EFFECT_PARAM& effect, int32_t w, int32_t h,
                                   const std::vector<DPoint>& partPoints)
    : transparency(uint32_t(effect.transparency)), blur(uint32_t(effect.edgeBlur)), edgeFlags(effect.edgeFlags),
      width(w), height(h), points(partPoints)
{
}

bool CStockParamParts::Matches(const CStockParam& other) const
{
    // A record of another kind fails the cast and does not match.
    const auto* o = dynamic_cast<const CStockParamParts*>(&other);
    if (!o || o->transparency != transparency || o->blur != blur || o->edgeFlags != edgeFlags || o->width != width ||
        o->height != height || o->points.size() != points.size())
        return false;
    // Point 0 is not compared itself, only the offsets from it, so (0,0),(10,0) matches
    // (5,5),(15,5). The doubles are compared exactly.
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i].x - points[0].x != o->points[i].x - o->points[0].x ||
            points[i].y - points[0].y != o->points[i].y - o->points[0].y)
            return false;
    return true;
}

bool CStockParamRectParts::Matches(const CStockParam& other) const
{
    const auto* o = dynamic_cast<const CStockParamRectParts*>(&other);
    return o && o->angle == angle && o->mirror == mirror;
}

bool CStockParamBlocks::Matches(const CStockParam& other) const
{
    const auto* o = dynamic_cast<const CStockParamBlocks*>(&other);
    return o && o->bytes == bytes;
}

CDrawImage::CDrawImage() = default;
CDrawImage::~CDrawImage() = default;

void CDrawImage::Clear()
{
    m_rendering.reset();
    m_records.clear();
    m_screenCopy.reset();
}

CDeviceCopy& CDrawImage::ScreenCopy()
{
    // Created on first use, so a part that is never copied to the screen holds no CDeviceCopy.
    if (!m_screenCopy)
        m_screenCopy = std::make_unique<CDeviceCopy>();
    return *m_screenCopy;
}

const CScreen* CDrawImage::Find(const StockParams& records) const
{
    return m_rendering && RecordsMatch(m_records, records) ? m_rendering.get() : nullptr;
}

bool CDrawImage::Store(const CScreen& rendering, StockParams records)
{
    // Emptied first, so a failed copy leaves no rendering paired with stale records.
    m_rendering.reset();
    m_records.clear();
    auto copy = std::make_unique<CScreen>();
    if (!copy->Copy(rendering))
        return false;
    m_rendering = std::move(copy);
    m_records = std::move(records);
    return true;
}

void SetPrintJobRunning(bool running) { g_printJobRunning = running; }
bool IsPrintJobRunning() { return g_printJobRunning; }

RenderSize ReduceRenderSize(int32_t width, int32_t height, bool printing)
{
    // Each halving divides both sides (never below 1) and doubles the factor. Example for the
    // screen: 4000 x 3000 (12,000,000 pixels) becomes 2000 x 1500 and then 1000 x 750, with factor
    // 4. A printer is bound only by the byte limit, which gives 2000 x 1500 with factor 2.
    RenderSize size{width, height, 1};
    auto halve = [&size] {
        size.width = std::max(1, size.width / 2);
        size.height = std::max(1, size.height / 2);
        size.factor *= 2;
    };
    while (!printing && int64_t(size.width) * size.height > kMaxScreenPixels)
        halve();
    while (int64_t(size.width) * size.height * 4 > kMaxRenderBytes)
        halve();
    return size;
}

int32_t DrawOffScreen(GdiDC& dc, CVxParts& part, const OffScreenDrawing& drawing)
{
    CDrawImage& cache = part.GetRenderCache();
    // The area: the bounds of the extent corners in device pixels.
    Corners extent;
    // A given area replaces the part's extent corners, which carry a margin of 5.
    if (drawing.area)
        RectCorners(drawing.area->left, drawing.area->top, drawing.area->right, drawing.area->bottom, extent);
    else
        part.GetExtentCorners(extent, 5);
    const std::optional<QRect> bounds = DeviceBoundsOf(dc, extent);
    if (!bounds)
        return 0;
    int32_t left = bounds->left(), top = bounds->top();
    int32_t areaW = bounds->width(), areaH = bounds->height();
    const BLOCK_EFFECT_PARAM& effect = part.GetBlockEffect();
    // This first reduction, from the unextended bounds, gives the rendering-pixel scale that
    // measures the blur's reach. The size is reduced again once the bounds are final.
    RenderSize size = ReduceRenderSize(areaW, areaH, dc.IsPrinting());
    if (effect.edgeBlur > 0 && !drawing.area) {
        // The softened edge spreads outwards: the painted extent grows on
        // its fading sides by as far as the softening reaches.
        // Blurs of the settings' range (0-40) reach a quarter of the extent
        // at most; a damaged record's blur reaches no further than the
        // extent's own size.
        const int32_t reachX =
            std::min(CScreen::SoftenReach(size.width, effect.edgeBlur, drawing.softenPasses) * size.factor, areaW);
        const int32_t reachY =
            std::min(CScreen::SoftenReach(size.height, effect.edgeBlur, drawing.softenPasses) * size.factor, areaH);
        // Edge-flag bits 1, 2, 4 and 8 mark the left, top, right and bottom fading sides, the same
        // bits SoftenMask reads.
        const uint32_t flags = drawing.edgeFlags;
        const int32_t growLeft = flags & 1 ? reachX : 0, growRight = flags & 4 ? reachX : 0;
        const int32_t growTop = flags & 2 ? reachY : 0, growBottom = flags & 8 ? reachY : 0;
        left -= growLeft;
        top -= growTop;
        areaW += growLeft + growRight;
        areaH += growTop + growBottom;
    }
    const QRect cut = CutToRenderBounds(dc, QRect(left, top, areaW, areaH));
    // Nothing lies within the device's reach, so the part counts as drawn.
    if (cut.isEmpty())
        return 1;
    left = cut.left();
    top = cut.top();
    areaW = cut.width();
    areaH = cut.height();
    size = ReduceRenderSize(areaW, areaH, dc.IsPrinting());
    const int32_t k = size.factor;

    StockParams records;
    // The base record fixes the block effect, the reduced size and the point offsets, so a part
    // that is only moved reuses the cached rendering.
    records.push_back(std::make_unique<CStockParamParts>(effect, size.width, size.height, part.GetStoredPoints()));
    if (drawing.records)
        for (auto& record : drawing.records())
            records.push_back(std::move(record));

    CScreen fresh;
    const CScreen* rendering = cache.Find(records);
    if (!rendering) {
        std::optional<BusyScope> busy;
        if (int64_t(size.width) * size.height > kBusyPixels)
            busy.emplace();
        if (!fresh.Create(size.width, size.height, 24, 1))
            return 0;
        // Bands of about kBandBytes at 4 bytes per pixel bound the size of each temporary image.
        const int32_t rows = BandRows(size.height, BandCount(size.width, size.height, 4));
        for (int32_t bandTop = 0; bandTop < size.height; bandTop += rows) {
            const int32_t n = std::min(rows, size.height - bandTop);
            QImage band(size.width, n, QImage::Format_RGB32);
            CScreen onWhite, onBlack;
            // Pixels equal in the white and black renderings are covered and get the
            // transparency's mask value; the others stay 0. The black rendering then holds both
            // the colour and the mask.
            if (band.isNull() || !RenderBand(dc, drawing, band, qRgb(255, 255, 255), left, top, k, bandTop, onWhite) ||
                !RenderBand(dc, drawing, band, qRgb(0, 0, 0), left, top, k, bandTop, onBlack) ||
                !onBlack.MaskFromTwoRenderings(*onWhite.GetColor(), *onBlack.GetColor(), effect.transparency))
                return 0;
            fresh.CopyRows(onBlack, bandTop, 0, n);
        }
        // Softening runs over the whole rendering after all bands are in, so it spreads across
        // band borders.
        if (effect.edgeBlur)
            fresh.SoftenMask(drawing.softenPasses, effect.edgeBlur, nullptr, drawing.edgeFlags);
        // While a print job runs, only printer renderings are stored; screen renderings are still
        // drawn from the fresh copy.
        if (dc.IsPrinting() || !IsPrintJobRunning())
            cache.Store(fresh, std::move(records));
        rendering = &fresh;
    }

    // The rendering enlarged back by the factor and anchored at the cut area's corner.
    const QRect full(left, top, size.width * k, size.height * k);
    if (!dc.Image() || !dc.CanRasterOp()) {
        // No read-back: the picture with the mask as alpha, drawn once.
        const QImage composed = Composed(*rendering);
        if (composed.isNull())
            return 0;
        QPainter& painter = dc.Painter();
        painter.save();
        // Smoothing is off so that each rendering pixel becomes a k x k block, as on the blended
        // path.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(full, composed);
        painter.restore();
        return 1;
    }

    // The visible part, widened to whole rendering pixels.
    // (The clip box in device pixels: in logical units it would be rounded.)
    QRect visible = full.intersected(dc.Image()->rect());
    if (const auto& clip = dc.DeviceClip())
        visible = visible.intersected(clip->boundingRect().toAlignedRect());
    if (visible.isEmpty())
        return 1;
    // Floor at the start and ceiling at the end align the area to whole rendering pixels. Example:
    // left 100, k 4 and visible x 103 to 110 give cx0 0 and cx1 (11 + 3) / 4 = 3, so covered x
    // runs from 100 to 111.
    const int32_t cx0 = (visible.left() - left) / k, cy0 = (visible.top() - top) / k;
    const int32_t cx1 = std::min(size.width, (visible.right() + 1 - left + k - 1) / k);
    const int32_t cy1 = std::min(size.height, (visible.bottom() + 1 - top + k - 1) / k);
    const QRect covered(left + cx0 * k, top + cy0 * k, (cx1 - cx0) * k, (cy1 - cy0) * k);

    // An identity mapping makes the capture and write-back rectangles device pixels; RestoreDC(-1)
    // brings back the caller's mapping.
    dc.SaveDC();
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    CScreen ground;
    std::unique_ptr<CMemory> blended;
    // QRect's right and bottom are inclusive, hence the + 1 for the RECT's exclusive edges.
    if (ground.CaptureDC(dc, RECT{covered.left(), covered.top(), covered.right() + 1, covered.bottom() + 1})) {
        const CScreen* source = rendering;
        CScreen cropped;
        // Only the rendering pixels under the covered area are blended, so the enlarged picture
        // matches the captured ground exactly.
        if (covered != full) {
            cropped.CropFrom(cx0, cy0, cx1 - cx0, cy1 - cy0, *rendering);
            source = &cropped;
        }
        blended.reset(k == 1 ? source->BlendOnto(ground.GetColor()) : source->BlendOntoScaled(ground.GetColor(), k));
        if (blended)
            ground.SetBitsTo(dc, covered.left(), covered.top(), covered.width(), covered.height(), 0, 0, blended.get());
    }
    dc.RestoreDC(-1);
    // 0 when capture or blending failed; the target then keeps its own pixels.
    return blended ? 1 : 0;
}
