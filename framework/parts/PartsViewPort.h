#pragma once
// The view as the drawing objects, pages and tools see it through their host:
// the mapping of document units to device pixels, mouse capture,
// invalidation, scrolling and the client drawing surface. The editing view
// implements it; ImageViewPort implements it on an image for headless use.
#include "platform/core/WinTypes.h"

#include <memory>

class GdiDC;
class QPainterPath;

enum class ScrollDirection { lineLeft, lineRight, lineUp, lineDown };

class PartsViewPort {
public:
    virtual ~PartsViewPort() = default;

    // The mapping of a client DC that the view has prepared for drawing:
    // logical units (document units cut to integers) to device pixels and back.
    virtual POINT LogicalToDevice(POINT point) const = 0;
    virtual POINT DeviceToLogical(POINT point) const = 0;

    // Mouse capture; SetCapture answers whether the view held it already.
    virtual bool SetCapture() = 0;
    virtual void ReleaseCapture() = 0;

    // Invalidation in device pixels: everything, a rectangle, or a region
    // (a polygon path, filled with the winding rule).
    virtual void InvalidateAll(bool erase) = 0;
    virtual void InvalidateRect(const RECT& rect, bool erase) = 0;
    virtual void InvalidateRegion(const QPainterPath& region, bool erase) = 0;

    // Scrolls one line in a direction; the scroll position in device pixels.
    virtual void ScrollLine(ScrollDirection direction) = 0;
    virtual POINT GetScrollPosition() const = 0;

    // A DC on the view's client surface (its back-buffer image), not yet
    // prepared; null when the view has no surface.
    virtual std::unique_ptr<GdiDC> GetClientDC() = 0;
    // Sets the view's zoom and scroll mapping on a DC, as for drawing.
    virtual void PrepareDC(GdiDC& dc) = 0;

    // Keyboard focus to the view, and the view made the active one of its frame.
    virtual void SetFocus() = 0;
    virtual void Activate() = 0;
};
