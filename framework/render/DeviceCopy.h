#pragma once
// CDeviceCopy: a part's drawing kept as the pixels it gave on the screen (in
// the part's render cache), so that a repaint of the unchanged part copies
// them over what lies under it instead of drawing the part again. For
// drawings of opaque pixels only (no smoothing, no raster operations) with
// solid, gradient or hatched brushes, which a copy puts back exactly.
#include "framework/geometry/Geometry.h"
#include "framework/render/DrawImage.h"

#include <QImage>
#include <QPoint>

#include <functional>

class GdiDC;

class CDeviceCopy {
public:
    CDeviceCopy() = default;
    CDeviceCopy(const CDeviceCopy&) = delete;
    CDeviceCopy& operator=(const CDeviceCopy&) = delete;

    // Draws a part on a screen image through the copy: the pixels kept are
    // put back when the records and the DC's mapping are those they were
    // made with (a scroll by whole hatch periods keeps them), else draw()
    // renders the area (logical corners) afresh into a new copy first.
    // Printers, PDF, targets without read-back and pen modes other than
    // copying are drawn directly.
    void Draw(GdiDC& dc, const Corners& area, StockParams records, const std::function<void(GdiDC&)>& draw);
    // The pixels kept (null when none are).
    const QImage& Pixels() const { return m_pixels; }

private:
    QImage m_pixels;
    // The copy's top-left from the viewport origin, in device pixels.
    QPoint m_offset;
    StockParams m_records;
};
