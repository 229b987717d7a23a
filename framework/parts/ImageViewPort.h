#pragma once
// A view port without a window: device pixels are document units less the
// scroll position (identity until scrolled), and invalidations and capture
// are recorded. Objects, pages and tools run on it headless.
#include "framework/parts/PartsViewPort.h"
#include "platform/gdi/DeviceCoordinate.h"

#include <QImage>
#include <QRegion>

class ImageViewPort : public PartsViewPort {
public:
    // A white client surface of the size, in 32-bit pixels.
    explicit ImageViewPort(int width = 640, int height = 480);

    POINT LogicalToDevice(POINT point) const override
    {
        return HeldPoint(double(point.x) - m_scroll.x, double(point.y) - m_scroll.y);
    }
    POINT DeviceToLogical(POINT point) const override
    {
        return HeldPoint(double(point.x) + m_scroll.x, double(point.y) + m_scroll.y);
    }
    bool SetCapture() override;
    void ReleaseCapture() override { m_captured = false; }
    void InvalidateAll(bool erase) override;
    void InvalidateRect(const RECT& rect, bool erase) override;
    void InvalidateRegion(const QPainterPath& region, bool erase) override;
    void ScrollLine(ScrollDirection direction) override;
    POINT GetScrollPosition() const override { return m_scroll; }
    std::unique_ptr<GdiDC> GetClientDC() override;
    void PrepareDC(GdiDC& dc) override;
    void SetFocus() override { m_focused = true; }
    void Activate() override { m_active = true; }

    QImage& Image() { return m_image; }
    bool HasCapture() const { return m_captured; }
    bool HasFocus() const { return m_focused; }
    bool IsActive() const { return m_active; }
    // What was invalidated since the last reset; everything counts as the
    // whole view.
    bool IsAllInvalid() const { return m_allInvalid; }
    const QRegion& InvalidRegion() const { return m_invalid; }
    bool LastEraseFlag() const { return m_erase; }
    void ResetInvalid();

    // Pixels one scroll line moves.
    static constexpr int32_t kLinePixels = 16;

private:
    QImage m_image;
    POINT m_scroll;
    bool m_captured = false;
    bool m_focused = false;
    bool m_active = false;
    bool m_allInvalid = false;
    bool m_erase = false;
    QRegion m_invalid;
};
