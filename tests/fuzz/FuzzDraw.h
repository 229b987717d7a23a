#pragma once
// Drawing what a fuzz target read, as the program draws it: once on the
// screen at 100 % and once at a printer's resolution, into small images with
// the logical origin (0.1 mm units) at their centre. The work is bounded:
// where what is drawn would span more than kMaxSpan device pixels, the
// resolution is lowered until it fits (and a drawing that fits at no
// resolution is left out). A drawing that still takes long is a finding of
// libFuzzer's -timeout like any hang.
#include "app/render/DocumentRenderer.h"
#include "framework/parts/EventDefine.h"
#include "framework/geometry/Geometry.h"
#include "framework/parts/Parts.h"
#include "platform/gdi/GdiDC.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace fuzz_draw {

constexpr int32_t kScreenDpi = 96;
constexpr int32_t kPrinterDpi = 600;
constexpr int32_t kImageSide = 256;
constexpr double kMaxSpan = kImageSide;

// The larger side of a part's extent in 0.1 mm; infinite when it has none
// that is finite.
inline double ExtentOf(CVxParts& part)
{
    Corners c;
    part.GetExtentCorners(c, 0);
    for (const DPoint& p : c)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return std::numeric_limits<double>::infinity();
    const DRect box = BoundingBox(c.data(), int32_t(c.size()));
    // The origin is in the middle of the image: what lies far from it counts.
    return 2 * std::max({std::fabs(box.left), std::fabs(box.top), std::fabs(box.right), std::fabs(box.bottom),
                         box.Width(), box.Height()});
}

// The resolution, at most dpi, at which extent (0.1 mm) spans at most
// kMaxSpan device pixels; 0 when none does.
inline int32_t BoundedDpi(double extent, int32_t dpi)
{
    if (!(extent * dpi / 254 > kMaxSpan))
        return dpi;
    const double fitting = std::floor(kMaxSpan * 254 / extent);
    return fitting >= 1 ? int32_t(fitting) : 0;
}

// Calls draw(dc) on a screen DC and on a printer DC for what spans extent.
template <class Draw>
void OnScreenAndPrinter(double extent, Draw&& draw)
{
    for (const bool printing : {false, true}) {
        const int32_t dpi = BoundedDpi(extent, printing ? kPrinterDpi : kScreenDpi);
        if (dpi == 0)
            continue;
        QImage image(kImageSide, kImageSide, QImage::Format_RGB32);
        image.fill(Qt::white);
        GdiDeviceCaps caps;
        caps.dpiX = caps.dpiY = dpi;
        caps.width = caps.physicalWidth = kImageSide;
        caps.height = caps.physicalHeight = kImageSide;
        caps.printing = printing;
        caps.rasterOps = !printing;
        GdiDC dc(image, caps);
        SetSheetMapping(dc, 0, 0, kImageSide / 2, kImageSide / 2);
        draw(dc);
    }
}

// The host the view draws through, with its default answers.
inline CVxEventDefine& Host()
{
    static CVxEventDefine host;
    return host;
}

// A part drawn through the host on a screen DC and on a printer DC.
inline void Part(CVxParts& part)
{
    OnScreenAndPrinter(ExtentOf(part), [&](GdiDC& dc) { part.Draw(dc, &Host()); });
}

} // namespace fuzz_draw
