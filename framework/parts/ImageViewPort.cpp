/*
 * Stands in for a window: drawing goes to an in-memory image through a DC offset by the scroll
 * position, and invalidations, capture and scroll moves are kept as state that can be read back
 * and cleared.
 */
#include "framework/parts/ImageViewPort.h"

#include "platform/gdi/GdiDC.h"

#include <QPainterPath>

ImageViewPort::ImageViewPort(int width, int height) : m_image(width, height, QImage::Format_RGB32)
{
    m_image.fill(Qt::white);
}

std::unique_ptr<GdiDC> ImageViewPort::GetClientDC() { return std::make_unique<GdiDC>(m_image); }

// The window origin at the scroll position makes drawing land where LogicalToDevice puts it:
// document point minus scroll.
void ImageViewPort::PrepareDC(GdiDC& dc) { dc.SetWindowOrg(m_scroll.x, m_scroll.y); }

bool ImageViewPort::SetCapture()
{
    // Answers whether capture was already held before this call.
    const bool had = m_captured;
    m_captured = true;
    return had;
}

void ImageViewPort::InvalidateAll(bool erase)
{
    m_allInvalid = true;
    m_erase = erase;
}

void ImageViewPort::InvalidateRect(const RECT& rect, bool erase)
{
    // RECT's right and bottom are exclusive and QRect's are inclusive, so {0,0,10,10} becomes
    // QRect 0..9, ten pixels each way; an empty or inverted rectangle adds nothing but still
    // records the erase flag.
    if (rect.right > rect.left && rect.bottom > rect.top)
        m_invalid += QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    m_erase = erase;
}

void ImageViewPort::InvalidateRegion(const QPainterPath& region, bool erase)
{
    // The region's box: more than enough to repaint.
    m_invalid += region.boundingRect().toAlignedRect();
    m_erase = erase;
}

void ImageViewPort::ScrollLine(ScrollDirection direction)
{
    switch (direction) {
    case ScrollDirection::lineLeft: m_scroll.x -= kLinePixels; break;
    case ScrollDirection::lineRight: m_scroll.x += kLinePixels; break;
    case ScrollDirection::lineUp: m_scroll.y -= kLinePixels; break;
    case ScrollDirection::lineDown: m_scroll.y += kLinePixels; break;
    }
}

void ImageViewPort::ResetInvalid()
{
    m_allInvalid = false;
    m_invalid = QRegion();
}
