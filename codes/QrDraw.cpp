#include "codes/QrDraw.h"

#include "platform/core/WinMath.h"
#include "platform/gdi/DeviceCoordinate.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PainterStateScope.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <cmath>
#include <vector>

void DrawTurnedQrModules(GdiDC& dc, const zint_symbols::ModulePattern& pattern, const DPoint& centre, int32_t side,
                         double angle)
{
    // Module units -> document units (the square centred on the centre,
    // turned about it) -> device pixels, as one affine map; the dark modules
    // are one path, so no seams show between them.
    const double unit = double(side) / pattern.width;
    const auto toDevice = [&](double column, double row) {
        DPoint p{centre.x - side / 2.0 + column * unit, centre.y - side / 2.0 + row * unit};
        RotatePoint(DegToRad(angle), centre.x, centre.y, p);
        return dc.MapToDevice(p.x, p.y);
    };
    const QPointF origin = toDevice(0, 0);
    const QPointF alongX = toDevice(1, 0) - origin;
    const QPointF alongY = toDevice(0, 1) - origin;
    QPainterPath path;
    for (const zint_symbols::ModuleBlock& block : zint_symbols::DarkBlocks(pattern))
        path.addRect(block.column, block.row, block.width, block.height);
    path.setFillRule(Qt::WindingFill);
    QPainter& painter = dc.Painter();
    dc.PreparePainter();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, dc.Image() != nullptr);
    painter.setTransform(QTransform(alongX.x(), alongX.y(), alongY.x(), alongY.y(), origin.x(), origin.y()), true);
    painter.fillPath(path, Qt::black);
    painter.restore();
}

void FillQrGround(GdiDC& dc, const DRect& square, double angle)
{
    if (std::fmod(angle, 90.0) == 0.0) {
        dc.FillRect(RECT{TruncToInt(square.left), TruncToInt(square.top), TruncToInt(square.right),
                         TruncToInt(square.bottom)},
                    GdiBrush::Solid(0xFFFFFF));
        return;
    }
    const DPoint centre = square.CenterPoint();
    QPolygonF corners;
    for (DPoint p : {DPoint{square.left, square.top}, DPoint{square.right, square.top},
                     DPoint{square.right, square.bottom}, DPoint{square.left, square.bottom}}) {
        RotatePoint(DegToRad(angle), centre.x, centre.y, p);
        corners << dc.MapToDevice(p.x, p.y);
    }
    QPainter& painter = dc.Painter();
    dc.PreparePainter();
    const PainterStateScope kept(painter);
    painter.setRenderHint(QPainter::Antialiasing, dc.Image() != nullptr);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPolygon(corners);
}

void DrawQrModulesOnGrid(GdiDC& dc, const zint_symbols::ModulePattern& pattern, int32_t clockwiseTurns, int32_t x,
                         int32_t y, int32_t side)
{
    if (clockwiseTurns % 4 != 0) {
        DrawQrModulesOnGrid(dc, zint_symbols::QuarterTurned(pattern, clockwiseTurns), 0, x, y, side);
        return;
    }
    const int32_t modules = pattern.width;
    if (modules <= 0)
        return;
    if (!dc.Image()) {
        // Paper and PDF: the output carries small whole numbers and no picture.
        // A picture of one pixel a module would not do: Qt writes a 1-bit
        // black-and-white image opaque (the light modules white) and other
        // ones with a second mask image, both larger than these rectangles,
        // and poppler smooths a picture it enlarges less than four times,
        // so the codes no longer read from a 300-dpi raster.
        const POINT topLeft = HeldPoint(dc.MapToDevice(x, y));
        const POINT bottomRight = HeldPoint(dc.MapToDevice(double(x) + side, double(y) + side));
        const std::vector<zint_symbols::ModuleBlock> blocks = zint_symbols::DarkBlocks(pattern);
        // QRectF: Qt converts whole-number rectangles in chunks, each one
        // written with its own transform and fill.
        std::vector<QRectF> rects;
        rects.reserve(blocks.size());
        for (const zint_symbols::ModuleBlock& block : blocks)
            rects.emplace_back(block.column, block.row, block.width, block.height);
        QPainter& painter = dc.Painter();
        dc.PreparePainter();
        const PainterStateScope kept(painter);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setTransform(QTransform(double(bottomRight.x - topLeft.x) / modules, 0, 0,
                                        double(bottomRight.y - topLeft.y) / modules, topLeft.x, topLeft.y),
                             true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRects(rects.data(), int(rects.size()));
        return;
    }
    // The dark runs of every row as one region, filled at once.
    const auto at = [&](int32_t index) { return TruncToInt(double(index) * side / modules); };
    QRegion dark;
    for (int32_t row = 0; row < modules; ++row) {
        for (int32_t column = 0; column < modules;) {
            if (!pattern.Dark(row, column)) {
                ++column;
                continue;
            }
            const int32_t start = column;
            while (column < modules && pattern.Dark(row, column))
                ++column;
            const POINT a = HeldPoint(dc.MapToDevice(double(x) + at(start), double(y) + at(row)));
            const POINT b = HeldPoint(dc.MapToDevice(double(x) + at(column), double(y) + at(row + 1)));
            dark += QRect(QPoint(a.x, a.y), QPoint(b.x - 1, b.y - 1)).normalized();
        }
    }
    dc.FillRgn(dark, GdiBrush::Solid(0));
}
