#pragma once
// Shape objects and a picture background as the shape tests build them.
#include "framework/parts/BackGround.h"
#include "pictures/ImageItem.h"
#include "shapes/BezierParts.h"
#include "shapes/FigParts.h"
#include "shapes/LineParts.h"
#include "shapes/PolyParts.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <filesystem>
#include <memory>

namespace shape_test {

inline FILL_PARAM Solid(COLORREF colour)
{
    FILL_PARAM fill;
    fill.mode = fillSolid;
    fill.faceColor = colour;
    return fill;
}

inline FILL_PARAM Gradient(int32_t kind, COLORREF from, COLORREF to, double angle = 0)
{
    FILL_PARAM fill;
    fill.mode = fillGradient;
    fill.gradientKind = kind;
    fill.gradientAngle = angle;
    fill.gradientCenter = {50, 50};
    fill.stopColors[0] = from;
    fill.stopColors[1] = to;
    return fill;
}

inline LINE_PARAM Pen(int32_t style, double width, COLORREF colour)
{
    LINE_PARAM line;
    line.style = style;
    line.width = width;
    line.color = colour;
    return line;
}

inline CVxFigParts* NewFigure(int32_t kind, const DRect& box, const FILL_PARAM& fill, const LINE_PARAM& line)
{
    auto* fig = new CVxFigParts;
    fig->SetKind(kind);
    fig->SetRectPoints(box);
    fig->SetParam(propFill, &fill, 0);
    fig->SetParam(propLine, &line, 0);
    return fig;
}

// A pie, chord or arc from a quarter past to half past (directions of length 1000).
inline void SetQuarterCut(CVxFigParts& fig)
{
    FIGSHAPE_PARAM shape = DefaultFigShape();
    shape.point2 = {1000, 0};
    shape.point3 = {0, 1000};
    fig.SetParam(propFigShape, &shape, 0);
}

inline CVxFigParts* NewStar(const DRect& box, int32_t points, const FILL_PARAM& fill)
{
    CVxFigParts* star = NewFigure(figPolygon, box, fill, Pen(lineSolid, 0, 0));
    FIGSHAPE_PARAM shape = DefaultFigShape();
    shape.value1 = points;
    shape.value2 = 1;
    star->SetParam(propFigShape, &shape, 0);
    return star;
}

// A closed free curve through four anchors around the box.
inline CVxBezierParts* NewBlob(const DRect& box, const FILL_PARAM& fill)
{
    auto* curve = new CVxBezierParts;
    const DPoint c = box.CenterPoint();
    curve->AddPoint(c.x, box.top);
    curve->AddPoint(box.right, c.y);
    curve->AddPoint(c.x, box.bottom);
    curve->AddPoint(box.left, c.y);
    curve->ToggleClosed();
    curve->SetParam(propFill, &fill, 0);
    return curve;
}

// A five-pointed star drawn as one closed polyline: its sides cross.
inline CVxPolyParts* NewPentagram(const DRect& box, const FILL_PARAM& fill)
{
    auto* poly = new CVxPolyParts;
    const DPoint c = box.CenterPoint();
    const double r = box.Width() / 2;
    for (int i = 0; i < 5; ++i) {
        const double a = 2 * kPi * (i * 2 % 5) / 5;
        poly->AddPoint(c.x + r * std::sin(a), c.y - r * std::cos(a));
    }
    poly->ToggleClosed();
    poly->SetParam(propFill, &fill, 0);
    return poly;
}

// A picture file of w x h pixels: left half red, right half blue.
inline std::filesystem::path WritePicture(const std::filesystem::path& folder, const char* name, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, x < w / 2 ? qRgb(220, 30, 30) : qRgb(30, 30, 220));
    const std::filesystem::path path = folder / name;
    image.save(QString::fromStdString(path.string()));
    return path;
}

} // namespace shape_test
