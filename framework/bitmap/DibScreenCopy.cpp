// Drawing pictures on screens from their screen copy: the drawing made once
// at the screen's resolution and kept while nothing it depends on changes.
#include "framework/bitmap/Dib.h"

#include "platform/gdi/GdiDC.h"

#include <algorithm>
#include <cmath>

namespace {

// The device pixels a drawing of the rectangle from a to b may touch: the
// rectangle itself, or for a turned picture the circle around it.
QRect DrawnBox(const POINT& a, const POINT& b, int32_t angle)
{
    const QRect device = QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                               QPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
    constexpr int kRounding = 2;
    if (NormaliseAngle(angle) % 180 == 0)
        return device.adjusted(-kRounding, -kRounding, kRounding, kRounding);
    const int radius = int(std::ceil(std::hypot(device.width(), device.height()) / 2)) + kRounding;
    return QRect(device.center() - QPoint(radius, radius), QSize(2 * radius + 1, 2 * radius + 1));
}

// Maps the layer's DC like the screen's, shifted so that the layer's first
// pixel is the screen's pixel at origin: every point lands on the same
// pixel of the layer as on the screen.
void MapShifted(const GdiDC& screen, GdiDC& layer, const QPoint& origin)
{
    layer.SetMapMode(MM_ANISOTROPIC);
    layer.SetWindowOrg(screen.GetWindowOrg().x, screen.GetWindowOrg().y);
    layer.SetWindowExt(screen.GetWindowExt().cx, screen.GetWindowExt().cy);
    layer.SetViewportExt(screen.GetViewportExt().cx, screen.GetViewportExt().cy);
    layer.SetViewportOrg(screen.GetViewportOrg().x - origin.x(), screen.GetViewportOrg().y - origin.y());
}

// Pixels equal on both backgrounds were drawn; the others were left alone.
QImage DrawnPixels(const QImage& onWhite, const QImage& onBlack)
{
    QImage layer(onWhite.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return layer;
    for (int y = 0; y < layer.height(); ++y) {
        const auto* w = reinterpret_cast<const QRgb*>(onWhite.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(onBlack.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < layer.width(); ++x)
            out[x] = w[x] == b[x] ? (w[x] | 0xFF000000u) : 0u;
    }
    return layer;
}

} // namespace

bool CDIB::DrawFromScreenCopy(GdiDC& dc, const RECT& rect, const ImageEffect* effect, uint32_t mirrorFlags,
                              int32_t angle, int32_t cacheSlot, const CutoutPolygonList* freeFormPolygons,
                              int32_t fadeOutside, BOOL blackCorners)
{
    if (IsEmpty() || dc.IsPrinting() || !dc.CanRasterOp())
        return false;
    const POINT a = dc.LPtoDP(POINT{rect.left, rect.top});
    const POINT b = dc.LPtoDP(POINT{rect.right, rect.bottom});
    ScreenCopyKey key;
    key.stamp = m_stamp;
    key.width = rect.right - rect.left;
    key.height = rect.bottom - rect.top;
    key.deviceWidth = b.x - a.x;
    key.deviceHeight = b.y - a.y;
    key.scaleX = dc.ScaleX();
    key.scaleY = dc.ScaleY();
    key.mirrorFlags = mirrorFlags;
    key.angle = angle;
    key.fadeOutside = fadeOutside;
    key.blackCorners = blackCorners;
    key.hasEffect = effect != nullptr;
    if (effect) {
        key.effect = effect->Pack();
        if (effect->CutoutShape == kCutoutFreeForm && freeFormPolygons)
            key.polygons = *freeFormPolygons;
    }
    const QPoint corner(a.x, a.y);
    ScreenCopy& first = m_screenCopies[0];
    if (first.image.isNull() || !(first.key == key)) {
        // The other copy comes first; when it is not the one either, it
        // makes way for a new one.
        std::swap(first, m_screenCopies[1]);
        if (first.image.isNull() || !(first.key == key)) {
            first = {};
            const QRect box = DrawnBox(a, b, angle);
            if (box.isEmpty() || int64_t(box.width()) * box.height() > kMaxScreenCopyPixels)
                return false;
            QImage image = RenderScreenCopy(dc, box, rect, effect, mirrorFlags, angle, cacheSlot, freeFormPolygons,
                                            fadeOutside, blackCorners);
            if (image.isNull())
                return false;
            first = {std::move(key), std::move(image), box.topLeft() - corner};
        }
    }
    dc.BlendDeviceImage(corner + first.offset, first.image);
    return true;
}

QImage CDIB::RenderScreenCopy(const GdiDC& dc, const QRect& box, const RECT& rect, const ImageEffect* effect,
                              uint32_t mirrorFlags, int32_t angle, int32_t cacheSlot,
                              const CutoutPolygonList* freeFormPolygons, int32_t fadeOutside, BOOL blackCorners)
{
    // The screen shows no more pixels of the picture than the rectangle has.
    const POINT a = dc.LPtoDP(POINT{rect.left, rect.top});
    const POINT b = dc.LPtoDP(POINT{rect.right, rect.bottom});
    const std::unique_ptr<CDIB> reduced = ReducedPicture(*this, std::abs(b.x - a.x), std::abs(b.y - a.y));
    CDIB* source = this;
    if (reduced) {
        source = reduced.get();
        cacheSlot = -1;
    }
    QImage onWhite(box.size(), QImage::Format_RGB32);
    QImage onBlack(box.size(), QImage::Format_RGB32);
    if (onWhite.isNull() || onBlack.isNull())
        return {};
    for (QImage* layer : {&onWhite, &onBlack}) {
        layer->fill(layer == &onWhite ? Qt::white : Qt::black);
        GdiDC layerDC(*layer);
        MapShifted(dc, layerDC, box.topLeft());
        source->DrawDirect(layerDC, rect, effect, mirrorFlags, angle, 0, cacheSlot, freeFormPolygons, fadeOutside,
                           blackCorners);
    }
    return DrawnPixels(onWhite, onBlack);
}
