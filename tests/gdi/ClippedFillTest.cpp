// A fill through a small clip gives the pixels of the painter's own fill:
// smoothed or not, in the composition modes the DC uses, with the clip a
// rectangle or a region's outline, turned or not, and for paths that miss
// the clip.
#include "platform/gdi/ClippedFill.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <gtest/gtest.h>

namespace {

// A ground whose every pixel differs from its neighbours, so that a blend
// over the wrong pixel shows.
QImage Ground()
{
    QImage image(1200, 800, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgb((x * 7 + y * 3) & 0xFF, (x * 5 + y * 11) & 0xFF, (x ^ y) & 0xFF);
    }
    return image;
}

// Curves and edges at fractions of a pixel over the whole image.
QPainterPath Shapes()
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (int i = 0; i < 12; ++i)
        path.addEllipse(QPointF(37.3 + i * 97.7, 400.45 + (i % 3) * 61.2), 310.25 - i * 9.1, 95.6 + i * 13.3);
    path.addRect(QRectF(0.4, 0.6, 1199.2, 3.7));
    return path;
}

struct Case {
    const char* name;
    bool smooth;
    QPainter::CompositionMode mode;
    QRegion clip;
    QTransform transform;
    bool reached = true;
};

int64_t Differences(const QImage& a, const QImage& b)
{
    int64_t count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

} // namespace

TEST(ClippedFill, GivesThePaintersPixels)
{
    const QRegion box(QRect(503, 377, 61, 43));
    const QRegion twoBoxes = QRegion(QRect(90, 20, 40, 30)) + QRegion(QRect(700, 610, 25, 70));
    const QTransform turned = QTransform().translate(600, 400).rotate(7.5).scale(1.25, 0.8).translate(-600, -400);
    const Case cases[] = {
        {"smoothed, in a box", true, QPainter::CompositionMode_SourceOver, box, {}},
        {"smoothed, copied", true, QPainter::CompositionMode_Source, box, {}},
        {"aliased, exclusive or", false, QPainter::RasterOp_SourceXorDestination, box, {}},
        {"smoothed, in two boxes", true, QPainter::CompositionMode_SourceOver, twoBoxes, {}},
        {"smoothed, turned", true, QPainter::CompositionMode_SourceOver, box, turned},
        {"in a box the path misses", true, QPainter::CompositionMode_SourceOver, QRegion(QRect(1150, 200, 10, 10)), {},
         false},
    };
    const QPainterPath path = Shapes();
    const QBrush brush(QColor(20, 90, 200));
    for (const Case& c : cases) {
        QImage expected = Ground(), filled = Ground();
        for (QImage* image : {&expected, &filled}) {
            QPainter painter(image);
            QPainterPath clip;
            clip.addRegion(c.clip);
            painter.setClipPath(clip);
            painter.setTransform(c.transform);
            painter.setRenderHint(QPainter::Antialiasing, c.smooth);
            painter.setCompositionMode(c.mode);
            if (image == &expected)
                painter.fillPath(path, brush);
            else
                FillPathInClip(painter, path, brush);
        }
        EXPECT_EQ(Differences(filled, expected), 0) << c.name;
        EXPECT_EQ(Differences(filled, Ground()) != 0, c.reached) << c.name;
    }
}
