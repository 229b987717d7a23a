#include "framework/render/DeviceCopy.h"

#include "platform/gdi/GdiDC.h"

#include <QPainter>

namespace {

// Copies larger than this many pixels are not kept: the part is drawn.
constexpr int64_t kMaxCopyPixels = 4 * kMaxScreenPixels;

// Hatches repeat every 8 device pixels from the brush origin.
constexpr int32_t kHatchPeriod = 8;

int32_t HatchPhase(int32_t offset) { return ((offset % kHatchPeriod) + kHatchPeriod) % kHatchPeriod; }

// The DC's mapping but for the viewport origin, where the hatches lie, and
// the logical area drawn: a copy made under them shows the same pixels
// wherever the viewport origin puts them.
class CStockParamMapping : public CStockParam {
public:
    CStockParamMapping(const GdiDC& dc, const Corners& logicalArea, const QRect& copiedArea)
        : mapMode(dc.GetMapMode()), windowOrg(dc.GetWindowOrg()), windowExt(dc.GetWindowExt()),
          viewportExt(dc.GetViewportExt()),
          hatchPhase(HatchPhase(dc.GetViewportOrg().x - dc.GetBrushOrg().x),
                     HatchPhase(dc.GetViewportOrg().y - dc.GetBrushOrg().y)),
          area(logicalArea), copied(copiedArea)
    {
    }
    bool Matches(const CStockParam& other) const override
    {
        const auto* o = dynamic_cast<const CStockParamMapping*>(&other);
        return o && o->mapMode == mapMode && o->windowOrg.x == windowOrg.x && o->windowOrg.y == windowOrg.y &&
               o->windowExt.cx == windowExt.cx && o->windowExt.cy == windowExt.cy &&
               o->viewportExt.cx == viewportExt.cx && o->viewportExt.cy == viewportExt.cy &&
               o->hatchPhase == hatchPhase && o->area == area && o->copied == copied;
    }

    int32_t mapMode;
    POINT windowOrg;
    SIZE windowExt;
    SIZE viewportExt;
    QPoint hatchPhase;
    Corners area;
    // The device area copied, from the viewport origin.
    QRect copied;
};

// A DC on the copy's pixels mapped and set up like the target, shifted so
// that the copy's top-left is the target's device point at.
void SetUpLike(const GdiDC& target, GdiDC& copy, const QPoint& at)
{
    copy.SetMapMode(target.GetMapMode());
    copy.SetWindowOrg(target.GetWindowOrg().x, target.GetWindowOrg().y);
    copy.SetWindowExt(target.GetWindowExt().cx, target.GetWindowExt().cy);
    copy.SetViewportExt(target.GetViewportExt().cx, target.GetViewportExt().cy);
    copy.SetViewportOrg(target.GetViewportOrg().x - at.x(), target.GetViewportOrg().y - at.y());
    copy.SetBrushOrg(target.GetBrushOrg().x - at.x(), target.GetBrushOrg().y - at.y());
    copy.SetBkMode(target.GetBkMode());
    copy.SetBkColor(target.GetBkColor());
    copy.SetTextColor(target.GetTextColor());
    copy.SetPolyFillMode(target.GetPolyFillMode());
    copy.SetStretchBltMode(target.GetStretchBltMode());
}

} // namespace

void CDeviceCopy::Draw(GdiDC& dc, const Corners& area, StockParams records, const std::function<void(GdiDC&)>& draw)
{
    const std::optional<QRect> bounds = DeviceBoundsOf(dc, area);
    if (!dc.Image() || !dc.CanRasterOp() || dc.IsPrinting() || dc.GetROP2() != R2_COPYPEN || !bounds) {
        draw(dc);
        return;
    }
    const QRect cut = CutToRenderBounds(dc, *bounds);
    if (cut.isEmpty())
        return;
    if (int64_t(cut.width()) * cut.height() > kMaxCopyPixels) {
        draw(dc);
        return;
    }
    const QPoint origin(dc.GetViewportOrg().x, dc.GetViewportOrg().y);
    records.push_back(std::make_unique<CStockParamMapping>(dc, area, cut.translated(-origin)));
    if (m_pixels.isNull() || !RecordsMatch(m_records, records)) {
        m_pixels = QImage();
        m_records.clear();
        QImage pixels(cut.size(), QImage::Format_ARGB32_Premultiplied);
        if (pixels.isNull()) {
            draw(dc);
            return;
        }
        pixels.fill(Qt::transparent);
        {
            GdiDeviceCaps caps = dc.Caps();
            caps.width = caps.physicalWidth = pixels.width();
            caps.height = caps.physicalHeight = pixels.height();
            GdiDC copy(pixels, caps);
            SetUpLike(dc, copy, cut.topLeft());
            draw(copy);
        }
        m_pixels = std::move(pixels);
        m_offset = cut.topLeft() - origin;
        m_records = std::move(records);
    }
    dc.PreparePainter();
    QPainter& painter = dc.Painter();
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(origin + m_offset, m_pixels);
    painter.restore();
}
