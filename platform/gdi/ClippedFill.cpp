#include "platform/gdi/ClippedFill.h"

#include <QImage>
#include <QPaintEngine>

namespace {

// A box worth filling on its own: no more than this part of what the
// painter would rasterise.
constexpr int64_t kWorthwhileShare = 2;

int64_t AreaOf(const QRect& rect) { return rect.isEmpty() ? 0 : int64_t(rect.width()) * rect.height(); }

// The device pixels a logical rectangle can touch, a smoothed edge included.
QRect DeviceReach(const QPainter& painter, const QRectF& logical)
{
    return painter.transform().mapRect(logical).toAlignedRect().adjusted(-1, -1, 1, 1);
}

bool CopyKeepsPixels(const QPainter& painter, const QBrush& brush)
{
    return brush.style() == Qt::SolidPattern && painter.transform().type() == QTransform::TxNone &&
           painter.opacity() == 1.0;
}

} // namespace

void FillPathInClip(QPainter& painter, const QPainterPath& path, const QBrush& brush)
{
    const QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image || !painter.paintEngine() ||
        painter.paintEngine()->type() != QPaintEngine::Raster) {
        painter.fillPath(path, brush);
        return;
    }
    const QImage& image = *static_cast<const QImage*>(device);
    const QRect reach = DeviceReach(painter, path.controlPointRect()) & image.rect();
    QRect box = reach;
    if (painter.hasClipping())
        box &= DeviceReach(painter, painter.clipBoundingRect());
    if (box.isEmpty())
        return;
    if (!CopyKeepsPixels(painter, brush) || AreaOf(box) * kWorthwhileShare > AreaOf(reach)) {
        painter.fillPath(path, brush);
        return;
    }
    QImage part = image.copy(box);
    if (part.isNull()) {
        painter.fillPath(path, brush);
        return;
    }
    {
        QPainter partPainter(&part);
        partPainter.setRenderHints(painter.renderHints());
        partPainter.setCompositionMode(painter.compositionMode());
        partPainter.translate(-box.left(), -box.top());
        if (painter.hasClipping())
            partPainter.setClipPath(painter.clipPath());
        partPainter.fillPath(path, brush);
    }
    // Within the clip; what lies outside it goes back as it was.
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(box.topLeft(), part);
    painter.setCompositionMode(mode);
}
