/*
 * Builds card backgrounds and frames entirely in code. Each design is a paint callback that
 * Picture or Frame wraps into a CardPicture, whose draw function renders it at whatever size is
 * asked. Backgrounds go through Canvas, which paints on white and returns an opaque image. Frames
 * go through Frame, which leaves unpainted pixels transparent so a frame can lie over a
 * background. Each design seeds its own Random, so its specks, scatter and veins come out the same
 * on every render. BackgroundAlbums groups the landscape designs, their portrait turns made by
 * Turn, the Japanese patterns and the gradients; MonochromeFrames, ColourFrames and SamplePhoto
 * are separate entry points.
 */
#include "tools/collections/Backgrounds.h"

#include "tools/collections/Drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>

namespace collections {
namespace {

// Builds a colour from a 0xRRGGBB value. fromRgb ignores the alpha byte of a QRgb, so the alpha
// argument (0 to 255) is set afterwards: C(0xFFFFFF, 40) is white at about 16 percent opacity.
QColor C(uint32_t rgb, int alpha = 255)
{
    QColor colour = QColor::fromRgb(QRgb(rgb));
    colour.setAlpha(alpha);
    return colour;
}

// A small generator of its own, so that every platform draws the same.
class Random {
public:
    // The multiplier spreads neighbouring seeds across the 32-bit state, and the +1 makes seed 0
    // start at state 1; a xorshift state of 0 would make every later Next return 0.
    explicit Random(uint32_t seed) : m_state(seed * 2654435761u + 1) {}
    uint32_t Next()
    {
        // One xorshift step with shifts 13, 17 and 5; the state wraps modulo 2^32 and the new
        // state is also the returned value.
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // Maps Next onto [low, high) in 100000 equal steps: with Next() % 100000 equal to 25000,
    // Uniform(0, 360) gives 90. The high end itself is never returned.
    qreal Uniform(qreal low, qreal high) { return low + (high - low) * (Next() % 100000) / 100000.0; }

private:
    uint32_t m_state;
};

using Paint = std::function<void(QPainter&, QSizeF)>;

// Paints one background on a white premultiplied ARGB image with antialiasing, then converts it to
// RGB32, so the result is opaque whatever alpha the design used.
QImage Canvas(QSize size, const Paint& paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The design receives the requested pixel size and nothing is scaled, so fixed sizes in the
    // designs (60 px dots, 54 px squares) stay fixed and a larger card shows more repeats.
    paint(painter, QSizeF(size));
    // Ending the painter before the conversion makes sure all painting has reached the image.
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

// The paint callback is copied into the closure, so the temporary lambdas the designs pass in stay
// usable after this call returns.
CardPicture Picture(std::string stem, Paint paint)
{
    return {std::move(stem), [paint](QSize size) { return Canvas(size, paint); }};
}

// start and stop are fractions of the size: the default (0,0) to (1,1) runs corner to corner, and
// (0,0) to (0,1) is a top-to-bottom fade. The fill covers the whole card, hiding the white from
// Canvas.
void Gradient(QPainter& p, QSizeF s, QColor from, QColor to, QPointF start = {0, 0}, QPointF stop = {1, 1})
{
    QLinearGradient gradient(start.x() * s.width(), start.y() * s.height(), stop.x() * s.width(), stop.y() * s.height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    p.fillRect(QRectF(QPointF(), s), gradient);
}

// Grain: small specks of light and shade.
void Grain(QPainter& p, QSizeF s, uint32_t seed, int count, int strength)
{
    // The low bit of Next picks light or dark for each speck: light specks are white at strength
    // alpha, dark ones black at half of it. Each speck's radii are 0.6 to 2.2 px.
    Random random(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const bool light = random.Next() % 2;
        p.setBrush(light ? C(0xFFFFFF, strength) : C(0x000000, strength / 2));
        p.drawEllipse(QPointF(random.Uniform(0, s.width()), random.Uniform(0, s.height())), random.Uniform(0.6, 2.2),
                      random.Uniform(0.6, 2.2));
    }
}

// Each of count items gets its own random origin inside the card, a rotation of 0 to 360 degrees
// and a scale k between minScale and maxScale, and draw paints around (0,0). save and restore undo
// the translate and rotate, so items never stack each other's transforms.
void Scatter(QPainter& p, QSizeF s, uint32_t seed, int count, const std::function<void(QPainter&, qreal)>& draw,
             qreal minScale, qreal maxScale)
{
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        p.save();
        p.translate(random.Uniform(0, s.width()), random.Uniform(0, s.height()));
        p.rotate(random.Uniform(0, 360));
        draw(p, random.Uniform(minScale, maxScale));
        p.restore();
    }
}

// Leaves the painter with NoPen and this brush set, so later calls on the same painter inherit
// them.
void FillPath(QPainter& p, const QPainterPath& path, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

// Full-card backgrounds, landscape.
std::vector<CardPicture> FullCardDesigns()
{
    std::vector<CardPicture> d;
    d.push_back(Picture("桃色", [](QPainter& p, QSizeF s) {
        Gradient(p, s, C(0xFFE3E3), C(0xFFD6A5));
        // 3000 specks at alpha 30 (15 for the dark ones) over the peach fade.
        Grain(p, s, 1, 3000, 30);
    }));
    d.push_back(Picture("青空", [](QPainter& p, QSizeF s) {
        Gradient(p, s, C(0x8ECAE6), C(0xE0F4FF), {0, 0}, {0, 1});
        // Six clouds with centres between 10 and 70 percent of the height and widths of 80 to 160
        // px; each cloud is three overlapping ellipses in one path.
        Random random(2);
        for (int i = 0; i < 6; ++i) {
            const QPointF c(random.Uniform(0, s.width()), random.Uniform(0.1, 0.7) * s.height());
            const qreal w = random.Uniform(80, 160);
            QPainterPath cloud = Ellipse(c.x(), c.y(), w, w * 0.3);
            cloud.addEllipse(QPointF(c.x() - w * 0.3, c.y() - w * 0.15), w * 0.35, w * 0.3);
            cloud.addEllipse(QPointF(c.x() + w * 0.25, c.y() - w * 0.2), w * 0.4, w * 0.35);
            // With winding fill, the parts where the three ellipses overlap paint solid; odd-even
            // fill would leave the doubly covered parts open.
            cloud.setFillRule(Qt::WindingFill);
            FillPath(p, cloud, C(0xFFFFFF, 210));
        }
    }));
    d.push_back(Picture("ミントの水玉", [](QPainter& p, QSizeF s) {
        Gradient(p, s, C(0xD8F3DC), C(0xB7E4C7));
        p.setPen(Qt::NoPen);
        p.setBrush(C(0xFFFFFF, 200));
        // Dots every 60 px. (y / 60) % 2 * 30 shifts every second row by half a step, so row y =
        // 60 starts at x = 30. The loops run 60 px past each edge, so dots cut by the border still
        // appear.
        for (int y = 0; y < s.height() + 60; y += 60)
            for (int x = (y / 60) % 2 * 30; x < s.width() + 60; x += 60)
                p.drawEllipse(QPointF(x, y), 9, 9);
    }));
    d.push_back(Picture("青いストライプ", [](QPainter& p, QSizeF s) {
        p.fillRect(QRectF(QPointF(), s), C(0xEAF4FB));
        p.setPen(Qt::NoPen);
        p.setBrush(C(0xBFDDF2));
        // x starts at minus the height so the 45-degree bands, 30 px wide on a 70 px period,
        // already cover the lower-left corner. Each polygon climbs the full height while moving
        // height px to the right.
        for (qreal x = -s.height(); x < s.width(); x += 70)
            p.drawPolygon(QPolygonF({QPointF(x, s.height()), QPointF(x + 30, s.height()), QPointF(x + 30 + s.height(), 0),
                                     QPointF(x + s.height(), 0)}));
    }));
    d.push_back(Picture("夜の光", [](QPainter& p, QSizeF s) {
        Gradient(p, s, C(0x1B263B), C(0x415A77));
        Random random(5);
        // Colours cycle by i % 4; places and radii (10 to 60 px) come from seed 5.
        const QColor colours[] = {C(0xFFD166, 70), C(0xF4A6C6, 60), C(0x8ECAE6, 70), C(0xFFFFFF, 50)};
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 60; ++i) {
            p.setBrush(colours[i % 4]);
            const qreal r = random.Uniform(10, 60);
            p.drawEllipse(QPointF(random.Uniform(0, s.width()), random.Uniform(0, s.height())), r, r);
        }
    }));
    d.push_back(Picture("クリーム紙", [](QPainter& p, QSizeF s) {
        p.fillRect(QRectF(QPointF(), s), C(0xFBF6EA));
        // 9000 specks, then 80 short fibres that reach up to 30 px sideways and 10 px up or down.
        Grain(p, s, 6, 9000, 26);
        Random random(60);
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 80; ++i) {
            p.setPen(QPen(C(0xD8C9A8, 90), 1));
            const QPointF a(random.Uniform(0, s.width()), random.Uniform(0, s.height()));
            p.drawLine(a, a + QPointF(random.Uniform(-30, 30), random.Uniform(-10, 10)));
        }
    }));
    d.push_back(Picture("水彩", [](QPainter& p, QSizeF s) {
        p.fillRect(QRectF(QPointF(), s), C(0xFFFDF8));
        Random random(7);
        // 40 ellipses at alpha 40; where they overlap, the wash deepens.
        const QColor colours[] = {C(0xF7A8B8, 40), C(0xA8D8EA, 40), C(0xFFD6A5, 40), C(0xCDB4DB, 40)};
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 40; ++i) {
            p.setBrush(colours[i % 4]);
            p.drawEllipse(QPointF(random.Uniform(0, s.width()), random.Uniform(0, s.height())), random.Uniform(80, 220),
                          random.Uniform(60, 160));
        }
    }));
    d.push_back(Picture("ギンガム", [](QPainter& p, QSizeF s) {
        p.fillRect(QRectF(QPointF(), s), C(0xFFFFFF));
        // Vertical and horizontal red bands, 30 px wide on a 60 px period at alpha 70; where they
        // cross, the two layers stack to a deeper red.
        for (qreal x = 0; x < s.width(); x += 60)
            p.fillRect(QRectF(x, 0, 30, s.height()), C(0xE63946, 70));
        for (qreal y = 0; y < s.height(); y += 60)
            p.fillRect(QRectF(0, y, s.width(), 30), C(0xE63946, 70));
    }));
    d.push_back(Picture("日差し", [](QPainter& p, QSizeF s) {
        // The glow is centred near the top right (80 percent across, 20 percent down) with a
        // radius of 0.9 of the width; beyond that radius the pad spread keeps the outer yellow.
        QRadialGradient glow(s.width() * 0.8, s.height() * 0.2, s.width() * 0.9);
        glow.setColorAt(0, C(0xFFF3B0));
        glow.setColorAt(1, C(0xFFD166));
        p.fillRect(QRectF(QPointF(), s), glow);
    }));
    d.push_back(Picture("クラフト紙", [](QPainter& p, QSizeF s) {
        p.fillRect(QRectF(QPointF(), s), C(0xC9A27E));
        Grain(p, s, 10, 14000, 40);
        Random random(100);
        for (int i = 0; i < 200; ++i) {
            p.setPen(QPen(C(0x8B6B4A, 60), 1));
            const QPointF a(random.Uniform(0, s.width()), random.Uniform(0, s.height()));
            p.drawLine(a, a + QPointF(random.Uniform(-20, 20), random.Uniform(-6, 6)));
        }
    }));
    d.push_back(Picture("灰色の水玉", [](QPainter& p, QSizeF s) {
        p.fillRect(QRectF(QPointF(), s), C(0xFAFAFA));
        p.setPen(Qt::NoPen);
        p.setBrush(C(0xD9D9D9));
        for (int y = 12; y < s.height(); y += 24)
            for (int x = 12; x < s.width(); x += 24)
                p.drawEllipse(QPointF(x, y), 3, 3);
    }));
    d.push_back(Picture("夕焼け", [](QPainter& p, QSizeF s) {
        // Purple at the top, coral at 55 percent of the height, peach at the bottom. The sun's
        // centre sits at 72 percent, and the translucent strip from 78 percent down covers its
        // lower part.
        QLinearGradient sky(0, 0, 0, s.height());
        sky.setColorAt(0, C(0x6A4C93));
        sky.setColorAt(0.55, C(0xF28482));
        sky.setColorAt(1, C(0xFFD6A5));
        p.fillRect(QRectF(QPointF(), s), sky);
        p.setPen(Qt::NoPen);
        p.setBrush(C(0xFFF1C1, 220));
        p.drawEllipse(QPointF(s.width() * 0.7, s.height() * 0.72), s.height() * 0.16, s.height() * 0.16);
        p.fillRect(QRectF(0, s.height() * 0.78, s.width(), s.height() * 0.22), C(0x6A4C93, 150));
    }));
    d.push_back(Picture("海", [](QPainter& p, QSizeF s) {
        Gradient(p, s, C(0xBDE0FE), C(0xFFFFFF), {0, 0}, {0, 0.5});
        // Band tops lie at 55, 65, 75, 85 and 95 percent of the height. Each lower band is drawn
        // later with a higher alpha (60 up to 160), so the sea darkens downward.
        for (int band = 0; band < 5; ++band) {
            const qreal y = s.height() * (0.55 + band * 0.1);
            QPainterPath wave(QPointF(0, y));
            // Each 120 px segment is one S-curve that swings 18 px up and then down. The last
            // segment may end past the right edge, and the lines to the bottom corners close the
            // filled shape.
            for (qreal x = 0; x < s.width(); x += 120)
                wave.cubicTo(x + 40, y - 18, x + 80, y + 18, x + 120, y);
            wave.lineTo(s.width(), s.height());
            wave.lineTo(0, s.height());
            wave.closeSubpath();
            FillPath(p, wave, C(0x1F78B4, 60 + band * 25));
        }
    }));
    d.push_back(Picture("木の葉", [](QPainter& p, QSizeF s) {
        p.fillRect(QRectF(QPointF(), s), C(0xF6F8EE));
        // Seventy leaves at scale 0.6 to 1.4; Scatter supplies each leaf's origin, turn and k.
        Scatter(p, s, 14, 70, [](QPainter& q, qreal k) { FillPath(q, Leaf({0, 0}, {0, -60 * k}, 16 * k), C(0x90BE6D, 120)); },
                0.6, 1.4);
    }));
    d.push_back(Picture("ハート", [](QPainter& p, QSizeF s) {
        Gradient(p, s, C(0xFFF0F3), C(0xFFE5EC));
        Scatter(p, s, 15, 60, [](QPainter& q, qreal k) { FillPath(q, Heart(0, 0, 40 * k), C(0xFF8FAB, 110)); }, 0.5, 1.5);
    }));
    d.push_back(Picture("星空", [](QPainter& p, QSizeF s) {
        Gradient(p, s, C(0x03045E), C(0x023E8A), {0, 0}, {0, 1});
        Scatter(p, s, 16, 220, [](QPainter& q, qreal k) { FillPath(q, Star(0, 0, 6 * k, 2.4 * k, 5), C(0xFFF3B0, 230)); },
                0.4, 2.2);
    }));
    d.push_back(Picture("紙吹雪", [](QPainter& p, QSizeF s) {
        p.fillRect(QRectF(QPointF(), s), C(0xFFFFFF));
        const QColor colours[] = {C(0xFF595E), C(0xFFCA3A), C(0x8AC926), C(0x1982C4), C(0x6A4C93)};
        // n is created afresh on every render, so the five colours always start at the same one
        // and follow the order in which Scatter calls draw.
        int n = 0;
        Scatter(p, s, 17, 260, [&](QPainter& q, qreal k) { FillPath(q, Box(-6 * k, -3 * k, 12 * k, 6 * k, 2), colours[n++ % 5]); },
                0.8, 1.8);
    }));
    d.push_back(Picture("木目", [](QPainter& p, QSizeF s) {
        p.fillRect(QRectF(QPointF(), s), C(0xDDB892));
        Random random(18);
        p.setBrush(Qt::NoBrush);
        // One wavy line every 7 px down the card, each with its own phase and an amplitude of 1 to
        // 5 px. sin(x / 90) repeats about every 565 px and is sampled every 25 px.
        for (qreal y = 0; y < s.height(); y += 7) {
            QPainterPath grain(QPointF(0, y));
            const qreal phase = random.Uniform(0, 6.28), amp = random.Uniform(1, 5);
            for (qreal x = 0; x <= s.width(); x += 25)
                grain.lineTo(x, y + amp * std::sin(x / 90 + phase));
            // Each line gets its own alpha (40 to 120) and width (1 to 3 px).
            p.setPen(QPen(C(0xB08968, int(random.Uniform(40, 120))), random.Uniform(1, 3)));
            p.drawPath(grain);
        }
    }));
    d.push_back(Picture("麻布", [](QPainter& p, QSizeF s) {
        p.fillRect(QRectF(QPointF(), s), C(0xF1EDE4));
        Random random(19);
        // 1 px threads every 4 px in both directions, each with an alpha of 20 to 70, drawn from
        // seed 19 with the columns first and then the rows.
        for (qreal x = 0; x < s.width(); x += 4) {
            p.setPen(QPen(C(0xCFC6B4, int(random.Uniform(20, 70))), 1));
            p.drawLine(QPointF(x, 0), QPointF(x, s.height()));
        }
        for (qreal y = 0; y < s.height(); y += 4) {
            p.setPen(QPen(C(0xCFC6B4, int(random.Uniform(20, 70))), 1));
            p.drawLine(QPointF(0, y), QPointF(s.width(), y));
        }
    }));
    d.push_back(Picture("大理石", [](QPainter& p, QSizeF s) {
        p.fillRect(QRectF(QPointF(), s), C(0xF7F7F5));
        Random random(20);
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 14; ++i) {
            // Veins start at the top, between 100 px left of the card and its right edge. They
            // step down 40 px at a time, moving -30 to +50 px sideways each step (10 px right on
            // average), so veins that start left of the card drift into it.
            QPainterPath vein(QPointF(random.Uniform(-100, s.width()), 0));
            qreal x = vein.currentPosition().x();
            for (qreal y = 0; y <= s.height(); y += 40) {
                x += random.Uniform(-30, 50);
                vein.lineTo(x, y);
            }
            p.setPen(QPen(C(0x9A9A9A, int(random.Uniform(30, 90))), random.Uniform(1, 4)));
            p.drawPath(vein);
        }
    }));
    return d;
}

// Japanese patterns, landscape, flat colours.
std::vector<CardPicture> JapanesePatterns()
{
    std::vector<CardPicture> d;
    // Rows lie r/2 = 25 px apart with circles every 2r = 100 px, and odd rows are shifted by r.
    // Each position stacks four discs of radius 50, 38, 26 and 14, light and dark in turn, and
    // each later row covers part of the row above, leaving arcs.
    d.push_back(Picture("青海波", [](QPainter& p, QSizeF s) {
        p.fillRect(QRectF(QPointF(), s), C(0x264478));
        const qreal r = 50;
        // The loops run r past the bottom and start at column -1, so the shifted rows still reach
        // both side edges.
        for (int row = 0; row * r / 2 < s.height() + r; ++row)
            for (int col = -1; col * r * 2 < s.width() + r * 2; ++col) {
                const QPointF c(col * r * 2 + (row % 2) * r, row * r / 2);
                for (int ring = 0; ring < 4; ++ring) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(ring % 2 ? C(0x264478) : C(0xE8EEF7));
                    p.drawEllipse(c, r - ring * 12.0, r - ring * 12.0);
                }
            }
    }));
    d.push_back(Picture("市松", [](QPainter& p, QSizeF s) {
        p.fillRect(QRectF(QPointF(), s), C(0x2D6A4F));
        // Squares of 54 px; a square is darkened where x + y is odd.
        for (int y = 0; y * 54 < s.height(); ++y)
            for (int x = 0; x * 54 < s.width(); ++x)
                if ((x + y) % 2)
                    p.fillRect(QRectF(x * 54, y * 54, 54, 54), C(0x1B4332));
    }));
    d.push_back(Picture("麻の葉", [](QPainter& p, QSizeF s) {
        // Hemp leaves: a grid of triangles, each with spokes from its centre
        // to its corners.
        p.fillRect(QRectF(QPointF(), s), C(0xF6D6D6));
        p.setPen(QPen(C(0xD1495B), 2));
        // h = a·√3/2 ≈ 60.6 is the height of an equilateral triangle with side 70, so the rows of
        // triangles tile without gaps.
        const qreal a = 70, h = a * std::sqrt(3.0) / 2;
        // Draws one triangle's outline and three spokes from its centroid, the average of its
        // corners, to each corner.
        auto triangle = [&p](QPointF u, QPointF v, QPointF w) {
            const QPointF centre = (u + v + w) / 3;
            p.drawPolygon(QPolygonF({u, v, w}));
            for (QPointF corner : {u, v, w})
                p.drawLine(centre, corner);
        };
        p.setBrush(Qt::NoBrush);
        for (int row = 0; row * h < s.height(); ++row)
            for (int col = -1; col * a < s.width(); ++col) {
                // Odd rows shift by half a side. Each cell adds a downward triangle (left, right,
                // below) and the upward one beside it (right, below, next below), which together
                // fill the strip; column -1 covers the shifted left edge.
                const QPointF left(col * a + (row % 2) * a / 2, row * h), right = left + QPointF(a, 0);
                const QPointF below = left + QPointF(a / 2, h);
                triangle(left, right, below);
                triangle(right, below, below + QPointF(a, 0));
            }
    }));
    d.push_back(Picture("亀甲", [](QPainter& p, QSizeF s) {
        p.fillRect(QRectF(QPointF(), s), C(0xE9EDC9));
        // w = r·√3 ≈ 69.3 is the distance between hexagon centres within a row, and rows lie 1.5r
        // = 60 px apart, with odd rows shifted by w/2. For row -1, row % 2 is -1 in C++, which
        // counts as true, so that row shifts like the other odd rows.
        const qreal r = 40, w = r * std::sqrt(3.0);
        p.setBrush(Qt::NoBrush);
        for (int row = -1; row * r * 1.5 < s.height() + r; ++row)
            for (int col = -1; col * w < s.width() + w; ++col) {
                const QPointF c(col * w + (row % 2 ? w / 2 : 0), row * r * 1.5);
                p.setPen(QPen(C(0x606C38), 4));
                // The inner radius is outer·cos 30°, the apothem of a regular hexagon with that
                // outer radius: 36 gives about 31.2 and 26 about 22.5. The second outline lies 10
                // px further in, thinner and at alpha 120.
                p.drawPath(Star(c.x(), c.y(), r - 4, (r - 4) * std::cos(M_PI / 6), 6, 0));
                p.setPen(QPen(C(0x606C38, 120), 2));
                p.drawPath(Star(c.x(), c.y(), r - 14, (r - 14) * std::cos(M_PI / 6), 6, 0));
            }
    }));
    d.push_back(Picture("矢絣", [](QPainter& p, QSizeF s) {
        p.fillRect(QRectF(QPointF(), s), C(0xF8F0E3));
        const qreal w = 60, h = 90;
        for (int col = 0; col * w < s.width(); ++col)
            for (int row = -1; row * h < s.height() + h; ++row) {
                // Columns 60 px wide, each filled with slanted quadrilaterals 90 px tall. Odd
                // columns slide down 45 px and use the darker purple; rows start at -1 so the slid
                // columns are covered at the top.
                const qreal x = col * w, y = row * h + (col % 2) * h / 2;
                p.setPen(Qt::NoPen);
                p.setBrush(col % 2 ? C(0x7B2D8B) : C(0x9D4EDD));
                p.drawPolygon(QPolygonF({QPointF(x, y), QPointF(x + w / 2, y + h / 3), QPointF(x + w / 2, y + h), QPointF(x, y + h * 2 / 3)}));
            }
    }));
    d.push_back(Picture("七宝", [](QPainter& p, QSizeF s) {
        p.fillRect(QRectF(QPointF(), s), C(0xFFF8E7));
        p.setPen(QPen(C(0xC08552), 3));
        p.setBrush(Qt::NoBrush);
        const qreal r = 40;
        // Circles of radius r/√2 ≈ 28.3 on a 40 px grid: the diameter, about 56.6 px, exceeds the
        // spacing, so neighbouring rings overlap.
        for (qreal y = 0; y < s.height() + r; y += r)
            for (qreal x = 0; x < s.width() + r; x += r)
                p.drawEllipse(QPointF(x, y), r / std::sqrt(2.0) * 1.0, r / std::sqrt(2.0) * 1.0);
    }));
    d.push_back(Picture("鱗", [](QPainter& p, QSizeF s) {
        p.fillRect(QRectF(QPointF(), s), C(0xFFFFFF));
        const qreal w = 64, h = 48;
        p.setPen(Qt::NoPen);
        p.setBrush(C(0xC1121F));
        // Red triangles 64 px wide and 48 px tall, apex up; odd rows shift by half a width, so the
        // white gaps between them form inverted triangles.
        for (int row = 0; row * h < s.height(); ++row)
            for (int col = -1; col * w < s.width() + w; ++col) {
                const qreal x = col * w + (row % 2) * w / 2, y = row * h;
                p.drawPolygon(QPolygonF({QPointF(x, y + h), QPointF(x + w / 2, y), QPointF(x + w, y + h)}));
            }
    }));
    d.push_back(Picture("桜吹雪", [](QPainter& p, QSizeF s) {
        Gradient(p, s, C(0xFFF0F5), C(0xFBD3E0));
        Scatter(p, s, 30, 80, [](QPainter& q, qreal k) { FillPath(q, SakuraFlower(0, 0, 36 * k), C(0xF7A8B8, 200)); }, 0.5, 1.6);
    }));
    d.push_back(Picture("もみじ", [](QPainter& p, QSizeF s) {
        p.fillRect(QRectF(QPointF(), s), C(0xFAF0DC));
        const QColor colours[] = {C(0xD62828, 190), C(0xF77F00, 190), C(0xFCBF49, 190)};
        int n = 0;
        // Red, orange and yellow cycle by n, which restarts on every render.
        Scatter(p, s, 31, 60, [&](QPainter& q, qreal k) { FillPath(q, Star(0, 0, 40 * k, 16 * k, 5), colours[n++ % 3]); }, 0.5, 1.3);
    }));
    d.push_back(Picture("立涌", [](QPainter& p, QSizeF s) {
        p.fillRect(QRectF(QPointF(), s), C(0xE0F2F1));
        p.setBrush(Qt::NoBrush);
        // Each 80 px column holds two lines mirrored by side, following 18·sin(y·π/60): they meet
        // on the column line every 60 px and open to 36 px apart between those points, sampled
        // every 10 px.
        for (qreal x = 0; x < s.width() + 80; x += 80)
            for (int side : {-1, 1}) {
                QPainterPath line(QPointF(x, 0));
                for (qreal y = 0; y <= s.height(); y += 10)
                    line.lineTo(x + side * 18 * std::sin(y / 60 * M_PI), y);
                p.setPen(QPen(C(0x00796B), 4));
                p.drawPath(line);
            }
    }));
    d.push_back(Picture("鮫小紋", [](QPainter& p, QSizeF s) {
        p.fillRect(QRectF(QPointF(), s), C(0x3D405B));
        p.setPen(Qt::NoPen);
        p.setBrush(C(0xE0E1DD, 150));
        // fmod(y, 28) / 2 gives 4 for y = 8 and 11 for y = 22, so alternate rows shift by 7 px,
        // half the 14 px step.
        for (qreal y = 8; y < s.height(); y += 14)
            for (qreal x = 8 + std::fmod(y, 28) / 2; x < s.width(); x += 14)
                p.drawEllipse(QPointF(x, y), 2.2, 2.2);
    }));
    d.push_back(Picture("縞", [](QPainter& p, QSizeF s) {
        const QColor colours[] = {C(0x5E548E), C(0x9F86C0), C(0xE0B1CB), C(0xFFFFFF), C(0xBE95C4)};
        // The widths add up to a 100 px repeat (40+12+24+8+16). The loop stops once x passes the
        // width, so the last stripe may run past the edge.
        const qreal widths[] = {40, 12, 24, 8, 16};
        qreal x = 0;
        for (int i = 0; x < s.width(); ++i) {
            p.fillRect(QRectF(x, 0, widths[i % 5], s.height()), colours[i % 5]);
            x += widths[i % 5];
        }
    }));
    return d;
}

// Soft gradients in two or three colours.
std::vector<CardPicture> GradientDesigns()
{
    // A middle of 0 means no middle stop, so a middle of pure black cannot be expressed. For
    // linear entries, start and stop are fractions of the size; radial entries use start as the
    // centre and ignore stop.
    const struct {
        const char* stem;
        uint32_t from, middle, to;
        QPointF start, stop;
        bool radial;
    } designs[] = {
        {"ローズ", 0xFFDDE1, 0, 0xEE9CA7, {0, 0}, {1, 1}, false},
        {"ラグーン", 0xA8EDEA, 0, 0xFED6E3, {0, 0}, {1, 0}, false},
        {"レモン", 0xFFF9C4, 0, 0xFFE082, {0, 1}, {0, 0}, false},
        {"ラベンダー", 0xE0C3FC, 0, 0x8EC5FC, {0, 0}, {1, 1}, false},
        {"夜明け", 0xFBC2EB, 0xFFE5B4, 0xA6C1EE, {0, 0}, {0, 1}, false},
        {"森", 0xD4FC79, 0, 0x96E6A1, {1, 0}, {0, 1}, false},
        {"海原", 0x2193B0, 0, 0x6DD5ED, {0, 1}, {1, 0}, false},
        {"墨", 0x434343, 0, 0x000000, {0, 0}, {0, 1}, false},
        {"金色", 0xFFF1C1, 0xF6D365, 0xFDA085, {0, 0}, {1, 1}, false},
        {"春の光", 0xFFFFFF, 0, 0xC7F9CC, {0.5, 0.5}, {}, true},
        {"桜の光", 0xFFF5F7, 0, 0xF7A8B8, {0.3, 0.4}, {}, true},
        {"空の光", 0xFFFFFF, 0, 0x90E0EF, {0.7, 0.3}, {}, true},
    };
    std::vector<CardPicture> d;
    for (const auto& design : designs) {
        d.push_back(Picture(design.stem, [design](QPainter& p, QSizeF s) {
            // Both gradients are built and design.radial picks which one fills the card; the
            // radial radius is 0.8 of the width.
            QGradient* gradient = nullptr;
            QLinearGradient linear(design.start.x() * s.width(), design.start.y() * s.height(), design.stop.x() * s.width(),
                                   design.stop.y() * s.height());
            QRadialGradient radial(design.start.x() * s.width(), design.start.y() * s.height(), s.width() * 0.8);
            gradient = design.radial ? static_cast<QGradient*>(&radial) : &linear;
            gradient->setColorAt(0, C(design.from));
            if (design.middle)
                gradient->setColorAt(0.5, C(design.middle));
            gradient->setColorAt(1, C(design.to));
            p.fillRect(QRectF(QPointF(), s), *gradient);
            // A faint band of light across the card.
            QLinearGradient band(0, s.height() * 0.3, 0, s.height() * 0.7);
            // The ends have alpha 0, and the pad spread repeats them outside 30 to 70 percent of
            // the height, so only that middle strip is lightened, most at half height.
            band.setColorAt(0, C(0xFFFFFF, 0));
            band.setColorAt(0.5, C(0xFFFFFF, 40));
            band.setColorAt(1, C(0xFFFFFF, 0));
            p.fillRect(QRectF(QPointF(), s), band);
        }));
    }
    return d;
}

// Asked for w × h, it draws the landscape design at h × w and rotates the image 90 degrees,
// clockwise on screen since Qt's y axis points down; the stem stays the same. draw is copied into
// the closure, so it outlives landscape.
CardPicture Turn(const CardPicture& landscape)
{
    return {landscape.stem, [draw = landscape.draw](QSize size) {
                return draw(size.transposed()).transformed(QTransform().rotate(90));
            }};
}

// Frames: drawn in logical units of the card's own size.

using FramePaint = std::function<void(QPainter&, QSizeF)>;

// Works like Canvas but starts transparent and returns the premultiplied ARGB image unconverted,
// so every pixel the frame leaves unpainted stays see-through.
CardPicture Frame(std::string stem, FramePaint paint)
{
    return {std::move(stem), [paint](QSize size) {
                QImage image(size, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                // Insets and widths are pixels of the requested image, so the same frame takes a
                // larger share of a smaller card.
                paint(painter, QSizeF(size));
                painter.end();
                return image;
            }};
}

// Points every step along the inside of a border inset from the edges.
std::vector<QPointF> AlongBorder(QSizeF s, qreal inset, qreal step)
{
    std::vector<QPointF> points;
    const QRectF r(inset, inset, s.width() - 2 * inset, s.height() - 2 * inset);
    // The counts round each side's length divided by step, with a minimum of 1, so spacing stays
    // near step: inset 40 and step 48 on a 1000 × 700 card give 920/48 → 19 and 620/48 → 13, with
    // spacings of about 48.4 and 47.7 px.
    const int across = std::max(1, int(std::lround(r.width() / step))), down = std::max(1, int(std::lround(r.height() / step)));
    // Each side leaves out its far end, which is the next side's start, so each corner appears
    // once and there are 2·(across + down) points. Top and bottom points are pushed alternately,
    // then right and left, so consecutive points are not neighbours on the border.
    for (int i = 0; i < across; ++i) {
        points.push_back(QPointF(r.left() + r.width() * i / across, r.top()));
        points.push_back(QPointF(r.right() - r.width() * i / across, r.bottom()));
    }
    for (int i = 0; i < down; ++i) {
        points.push_back(QPointF(r.right(), r.top() + r.height() * i / down));
        points.push_back(QPointF(r.left(), r.bottom() - r.height() * i / down));
    }
    return points;
}

// The stroke is centred on the path, so half the width falls outside it; round caps and joins
// soften the ends and corners.
void Stroke(QPainter& p, const QPainterPath& path, const QColor& colour, qreal width)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

QPainterPath Inset(QSizeF s, qreal inset, qreal radius = 0)
{
    return Box(inset, inset, s.width() - 2 * inset, s.height() - 2 * inset, radius);
}

// The four corners of the card: the painter's origin in each corner, its
// axes pointing inward.
void AtCorners(QPainter& p, QSizeF s, const std::function<void(QPainter&)>& paint)
{
    // The other three transforms mirror x about the right edge, y about the bottom, or both. The
    // callback draws once in top-left coordinates and appears mirrored, not rotated, in the other
    // corners. setTransform(…, true) combines with the current transform, and restore puts it back
    // after each corner.
    const QTransform corners[] = {QTransform(), QTransform(-1, 0, 0, 1, s.width(), 0), QTransform(1, 0, 0, -1, 0, s.height()),
                                  QTransform(-1, 0, 0, -1, s.width(), s.height())};
    for (const QTransform& corner : corners) {
        p.save();
        p.setTransform(corner, true);
        paint(p);
        p.restore();
    }
}

// Each side of the inset rectangle becomes its own subpath through moveTo. waves rounds length /
// period (minimum 1), and each wave gets 8 segments: a 912 px side with period 90 gives 10 waves
// and 80 segments.
QPainterPath WaveAlong(QSizeF s, qreal inset, qreal amplitude, qreal period)
{
    QPainterPath wave;
    const QRectF r(inset, inset, s.width() - 2 * inset, s.height() - 2 * inset);
    auto edge = [&](QPointF from, QPointF to) {
        const QPointF along = to - from;
        const qreal length = std::hypot(along.x(), along.y());
        const int waves = std::max(1, int(std::lround(length / period)));
        // normal is the unit direction turned 90 degrees; for the clockwise edge order below, it
        // points into the rectangle in y-down coordinates. The sine is 0 at t = 0 and t = 1, so
        // adjacent sides meet at the corners.
        const QPointF unit = along / length, normal(-unit.y(), unit.x());
        wave.moveTo(from);
        for (int i = 0; i < waves * 8; ++i) {
            const qreal t = (i + 1) / (waves * 8.0);
            wave.lineTo(from + along * t + normal * amplitude * std::sin(t * waves * 2 * M_PI));
        }
    };
    edge(r.topLeft(), r.topRight());
    edge(r.topRight(), r.bottomRight());
    edge(r.bottomRight(), r.bottomLeft());
    edge(r.bottomLeft(), r.topLeft());
    return wave;
}

} // namespace

// The portrait album holds the same designs as the first, turned by Turn, in the same order and
// with the same stems. full is built once, then copied into the first album and turned for the
// second.
std::vector<BackgroundAlbum> BackgroundAlbums()
{
    std::vector<BackgroundAlbum> albums;
    const std::vector<CardPicture> full = FullCardDesigns();
    albums.push_back({"全面", "横長", "zenmen\\yoko", false, true, full});
    BackgroundAlbum portrait{"全面", "縦長", "zenmen\\tate", true, true, {}};
    for (const CardPicture& picture : full)
        portrait.pictures.push_back(Turn(picture));
    albums.push_back(std::move(portrait));
    albums.push_back({"和柄", "", "wagara", false, false, JapanesePatterns()});
    albums.push_back({"グラデーション", "", "gradation", false, true, GradientDesigns()});
    return albums;
}

std::vector<CardPicture> MonochromeFrames()
{
    const QColor ink = Qt::black;
    std::vector<CardPicture> d;
    // Black on transparent, with insets measured to the middle of each stroke: the single line is
    // 16 px wide and centred 36 px in; the double line pairs an 18 px stroke at 28 px with a 9 px
    // stroke at 62 px.
    d.push_back(Frame("一本線", [ink](QPainter& p, QSizeF s) { Stroke(p, Inset(s, 36), ink, 16); }));
    d.push_back(Frame("二重線", [ink](QPainter& p, QSizeF s) {
        Stroke(p, Inset(s, 28), ink, 18);
        Stroke(p, Inset(s, 62), ink, 9);
    }));
    d.push_back(Frame("角丸", [ink](QPainter& p, QSizeF s) { Stroke(p, Inset(s, 40, 60), ink, 20); }));
    d.push_back(Frame("点線", [ink](QPainter& p, QSizeF s) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (QPointF c : AlongBorder(s, 40, 48))
            p.drawEllipse(c, 14, 14);
    }));
    d.push_back(Frame("かぎ括弧", [ink](QPainter& p, QSizeF s) {
        AtCorners(p, s, [ink](QPainter& q) {
            // An L with 156 px arms, 34 px in from both edges, which AtCorners mirrors into every
            // corner.
            QPainterPath l(QPointF(34, 190));
            l.lineTo(34, 34);
            l.lineTo(190, 34);
            Stroke(q, l, ink, 22);
        });
    }));
    d.push_back(Frame("波線", [ink](QPainter& p, QSizeF s) { Stroke(p, WaveAlong(s, 44, 14, 90), ink, 12); }));
    d.push_back(Frame("波形", [ink](QPainter& p, QSizeF s) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // Discs of radius 30 spaced about 56 px apart: the 60 px diameter exceeds the spacing, so
        // neighbours overlap into one scalloped band centred 20 px in.
        for (QPointF c : AlongBorder(s, 20, 56))
            p.drawEllipse(c, 30, 30);
    }));
    d.push_back(Frame("市松", [ink](QPainter& p, QSizeF s) {
        // Two 30 px cell rows run along the top and bottom across the full width. The sides fill
        // only from 60 px below the top to 60 px above the bottom, which the rows do not cover,
        // and both parts use the same parity rule (cell index + row) % 2.
        const qreal cell = 30;
        for (int row = 0; row < 2; ++row) {
            for (qreal x = 0; x < s.width(); x += cell) {
                if ((int(x / cell) + row) % 2 == 0) {
                    p.fillRect(QRectF(x, row * cell, cell, cell), ink);
                    p.fillRect(QRectF(x, s.height() - (row + 1) * cell, cell, cell), ink);
                }
            }
            for (qreal y = 2 * cell; y < s.height() - 2 * cell; y += cell) {
                if ((int(y / cell) + row) % 2 == 0) {
                    p.fillRect(QRectF(row * cell, y, cell, cell), ink);
                    p.fillRect(QRectF(s.width() - (row + 1) * cell, y, cell, cell), ink);
                }
            }
        }
    }));
    d.push_back(Frame("星", [ink](QPainter& p, QSizeF s) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        int n = 0;
        // AlongBorder pushes top and bottom points alternately and then right and left, so even n
        // falls on the top and right edges. Those get the large stars (30/13); the bottom and left
        // get the small ones (20/9).
        for (QPointF c : AlongBorder(s, 42, 70)) {
            const bool large = n++ % 2 == 0;
            p.drawPath(Star(c.x(), c.y(), large ? 30 : 20, large ? 13 : 9, 5));
        }
    }));
    d.push_back(Frame("ハート", [ink](QPainter& p, QSizeF s) {
        Stroke(p, Inset(s, 50), ink, 10);
        AtCorners(p, s, [ink](QPainter& q) {
            q.setPen(Qt::NoPen);
            q.setBrush(ink);
            q.drawPath(Turned(Heart(56, 56, 90), -45, QPointF(56, 56)));
        });
    }));
    d.push_back(Frame("切手", [ink](QPainter& p, QSizeF s) {
        // A 48 px ring from the card edge inward, then a hole of radius 14 at each point along the
        // outer edge, about 44 px apart; only the inner half of each hole bites into the ring,
        // which notches the edge.
        QPainterPath band = Box(0, 0, s.width(), s.height()).subtracted(Inset(s, 48));
        for (QPointF c : AlongBorder(s, 0, 44))
            band = band.subtracted(Circle(c.x(), c.y(), 14));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(band);
    }));
    d.push_back(Frame("フィルム", [ink](QPainter& p, QSizeF s) {
        // The strips lie along the longer sides and are 80 px deep. Holes are 30 × 32 with a
        // corner radius of 6, one every 56 px from 20 px on and 24 px from the outer edge on both
        // strips (56 − 32 = 24); t + 30 < length keeps the last hole inside the card.
        const bool wide = s.width() >= s.height();
        const qreal band = 80, length = wide ? s.width() : s.height();
        QPainterPath strips = wide ? Box(0, 0, s.width(), band).united(Box(0, s.height() - band, s.width(), band))
                                   : Box(0, 0, band, s.height()).united(Box(s.width() - band, 0, band, s.height()));
        for (qreal t = 20; t + 30 < length; t += 56) {
            strips = strips.subtracted(wide ? Box(t, 24, 30, 32, 6) : Box(24, t, 32, 30, 6));
            strips = strips.subtracted(wide ? Box(t, s.height() - 56, 30, 32, 6) : Box(s.width() - 56, t, 32, 30, 6));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(strips);
    }));
    d.push_back(Frame("旗飾り", [ink](QPainter& p, QSizeF s) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // Pennants 60 px wide every 70 px hang 64 px down from the top and rise 64 px from the
        // bottom; the 10 px cords drawn afterwards cover the pennants' bases.
        for (qreal x = 0; x < s.width(); x += 70) {
            p.drawPolygon(QPolygonF({QPointF(x, 0), QPointF(x + 60, 0), QPointF(x + 30, 64)}));
            p.drawPolygon(QPolygonF({QPointF(x, s.height()), QPointF(x + 60, s.height()), QPointF(x + 30, s.height() - 64)}));
        }
        p.fillRect(QRectF(0, 0, s.width(), 10), ink);
        p.fillRect(QRectF(0, s.height() - 10, s.width(), 10), ink);
    }));
    d.push_back(Frame("唐草", [ink](QPainter& p, QSizeF s) {
        Stroke(p, Inset(s, 34), ink, 10);
        AtCorners(p, s, [ink](QPainter& q) {
            // The second curve repeats the first curl's opening segment with x and y swapped,
            // mirroring it across the corner's diagonal, but without the closing loop.
            QPainterPath curl(QPointF(34, 220));
            curl.cubicTo(80, 160, 140, 120, 110, 80);
            curl.cubicTo(90, 56, 60, 80, 80, 100);
            curl.moveTo(220, 34);
            curl.cubicTo(160, 80, 120, 140, 80, 110);
            Stroke(q, curl, ink, 12);
        });
    }));
    return d;
}

std::vector<CardPicture> ColourFrames()
{
    std::vector<CardPicture> d;
    d.push_back(Frame("桜", [](QPainter& p, QSizeF s) {
        AtCorners(p, s, [](QPainter& q) {
            // The branch runs from the left edge 200 px down, curving to 260 px along the top.
            // Four flowers of size 90, 78, 66 and 54 get the angles 0, 17, 34 and 51, alternate
            // between two pinks and each have a dark centre of radius 10.
            QPainterPath branch(QPointF(0, 200));
            branch.quadTo(60, 80, 260, 20);
            Stroke(q, branch, C(0x6B4226), 12);
            const QPointF flowers[] = {{60, 60}, {150, 40}, {40, 150}, {110, 110}};
            for (int i = 0; i < 4; ++i) {
                FillPath(q, Turned(SakuraFlower(flowers[i].x(), flowers[i].y(), 90 - i * 12), i * 17, flowers[i]),
                         i % 2 ? C(0xFBC4CF) : C(0xF7A8B8));
                FillPath(q, Circle(flowers[i].x(), flowers[i].y(), 10), C(0xE05780));
            }
        });
    }));
    d.push_back(Frame("もみじ", [](QPainter& p, QSizeF s) {
        const QColor colours[] = {C(0xD62828), C(0xF77F00), C(0xFCBF49)};
        int n = 0;
        // Leaves sit on points inset 40 with step 90; colour and the angle n·23 follow the index n
        // in AlongBorder's order, not the side.
        for (QPointF c : AlongBorder(s, 40, 90)) {
            FillPath(p, Turned(Star(c.x(), c.y(), 40, 16, 5), n * 23, c), colours[n % 3]);
            ++n;
        }
    }));
    d.push_back(Frame("つる草", [](QPainter& p, QSizeF s) {
        Stroke(p, WaveAlong(s, 40, 12, 140), C(0x3E7D3A), 8);
        int n = 0;
        for (QPointF c : AlongBorder(s, 40, 70)) {
            // n·47 % 360 spreads the leaf angles as 0, 47, 94, 141 and so on; leaves sit on points
            // inset 40 with step 70 along a wave with a 140 px period.
            const qreal turn = n * 47 % 360;
            FillPath(p, Turned(Leaf(c, c + QPointF(0, -46), 16), turn, c), n % 2 ? C(0x5BA84C) : C(0x90BE6D));
            ++n;
        }
    }));
    d.push_back(Frame("金", [](QPainter& p, QSizeF s) {
        Stroke(p, Inset(s, 26), C(0xC9A227), 18);
        Stroke(p, Inset(s, 54), C(0xE9C46A), 6);
        // A diamond with corners 34 px from (54, 54), the corner of the inner line, in each corner
        // of the card.
        AtCorners(p, s, [](QPainter& q) { FillPath(q, Polygon({{54, 20}, {88, 54}, {54, 88}, {20, 54}}), C(0xC9A227)); });
    }));
    d.push_back(Frame("波", [](QPainter& p, QSizeF s) {
        // Band tops lie at height − 150, − 110 and − 70, each an S-wave with a 150 px period and
        // 36 px swings, light to dark; each lower band is drawn over the one before.
        for (int band = 0; band < 3; ++band) {
            const qreal y = s.height() - 150 + band * 40;
            QPainterPath wave(QPointF(0, y));
            for (qreal x = 0; x < s.width(); x += 150)
                wave.cubicTo(x + 50, y - 36, x + 100, y + 36, x + 150, y);
            wave.lineTo(s.width(), s.height());
            wave.lineTo(0, s.height());
            wave.closeSubpath();
            FillPath(p, wave, band == 0 ? C(0x8ECAE6) : band == 1 ? C(0x219EBC) : C(0x023047));
        }
        FillPath(p, Box(0, 0, s.width(), 24), C(0x219EBC));
    }));
    d.push_back(Frame("虹色の水玉", [](QPainter& p, QSizeF s) {
        const QColor colours[] = {C(0xFF595E), C(0xFFCA3A), C(0x8AC926), C(0x1982C4), C(0x6A4C93)};
        int n = 0;
        // Discs of radius 17 on points inset 38 with step 52; colours cycle by n in AlongBorder's
        // interleaved order.
        for (QPointF c : AlongBorder(s, 38, 52))
            FillPath(p, Circle(c.x(), c.y(), 17), colours[n++ % 5]);
    }));
    d.push_back(Frame("リボン", [](QPainter& p, QSizeF s) {
        const QColor red = C(0xD62839);
        // A horizontal band 44 px tall through the middle and a vertical band 44 px wide centred
        // at 20 percent of the width; the bow and its knot sit where they cross.
        FillPath(p, Box(0, s.height() * 0.5 - 22, s.width(), 44), red);
        FillPath(p, Box(s.width() * 0.2 - 22, 0, 44, s.height()), red);
        const QPointF knot(s.width() * 0.2, s.height() * 0.5);
        FillPath(p, Turned(Ellipse(knot.x() - 60, knot.y() - 20, 60, 30), -20, knot), C(0xE5383B));
        FillPath(p, Turned(Ellipse(knot.x() + 60, knot.y() - 20, 60, 30), 20, knot), C(0xE5383B));
        FillPath(p, Circle(knot.x(), knot.y(), 26), C(0xA4161A));
    }));
    return d;
}

QImage SamplePhoto()
{
    // A fixed 640 × 480 opaque picture drawn through Canvas: sky, sun, a far ridge, snow on its
    // two peaks, hills and five trees.
    return Canvas(QSize(640, 480), [](QPainter& p, QSizeF s) {
        Gradient(p, s, C(0x87CEEB), C(0xE0F6FF), {0, 0}, {0, 0.7});
        p.setPen(Qt::NoPen);
        p.setBrush(C(0xFFF3B0));
        p.drawEllipse(QPointF(500, 100), 46, 46);
        QPainterPath far(QPointF(0, 330));
        far.lineTo(160, 190);
        far.lineTo(280, 300);
        far.lineTo(400, 170);
        far.lineTo(640, 320);
        far.lineTo(640, 480);
        far.lineTo(0, 480);
        far.closeSubpath();
        FillPath(p, far, C(0x6C8EAD));
        // The snow triangles share their apexes, (160, 190) and (400, 170), with the ridge's
        // peaks.
        FillPath(p, Polygon({{160, 190}, {132, 216}, {188, 216}}), C(0xFFFFFF));
        FillPath(p, Polygon({{400, 170}, {368, 200}, {432, 200}}), C(0xFFFFFF));
        QPainterPath hills(QPointF(0, 380));
        hills.cubicTo(160, 320, 360, 420, 640, 360);
        hills.lineTo(640, 480);
        hills.lineTo(0, 480);
        hills.closeSubpath();
        FillPath(p, hills, C(0x76B852));
        for (int i = 0; i < 5; ++i) {
            // Trees stand at x = 60, 180, 300, 420 and 540, with every second one 20 px lower; the
            // crown's base at y + 8 overlaps the top of the trunk.
            const qreal x = 60 + i * 120, y = 400 + (i % 2) * 20;
            FillPath(p, Box(x - 5, y, 10, 40), C(0x6B4226));
            FillPath(p, Polygon({{x, y - 70}, {x - 28, y + 8}, {x + 28, y + 8}}), C(0x2D6A4F));
        }
    });
}

} // namespace collections
