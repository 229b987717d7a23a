/*
 * Turns the shape block, closed flag and fan choice into the shape page's texts and choices, and
 * limits and reads them back. It also computes the rounding and polygon previews from the fields.
 */
#include "app/panes/figure/ShapePageFields.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace shape_page {
namespace {
constexpr int32_t kPercentMax = 100;

void Limit(QString& text, int32_t low, int32_t high)
{
    // An empty text stays empty, so Gather leaves that value as it was; other text is clamped, and
    // text that is not a number reads as 0.
    if (!text.isEmpty())
        text = QString::number(std::clamp(text.toInt(), low, high));
}

bool InRange(const QString& text, int32_t low, int32_t high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= low && value <= high;
}
} // namespace

ShapePageFields FromBlocks(const FigureBlocks& blocks)
{
    ShapePageFields fields;
    fields.kindMask = blocks.kindMask;
    fields.roundingX = QString::number(int(blocks.shape.point1.x));
    fields.roundingY = QString::number(int(blocks.shape.point1.y));
    fields.vertexText = QString::number(blocks.shape.value1);
    fields.ratioText = QString::number(int(blocks.shape.ratio));
    fields.starChoice = blocks.shape.value2 != 0 ? 1 : 0;
    fields.closed = blocks.closed != 0 ? 1 : 0;
    fields.fanChoice = blocks.fanChoice;
    return fields;
}

void Gather(ShapePageFields& fields, FIGSHAPE_PARAM& shape, int32_t& closed, int32_t& fanChoice)
{
    Limit(fields.roundingX, 0, kPercentMax);
    Limit(fields.roundingY, 0, kPercentMax);
    Limit(fields.vertexText, kMinVertices, kMaxVertices);
    if (fields.starChoice != 0)
        Limit(fields.ratioText, 0, kPercentMax);
    if (!fields.roundingX.isEmpty())
        shape.point1.x = fields.roundingX.toInt();
    if (!fields.roundingY.isEmpty())
        shape.point1.y = fields.roundingY.toInt();
    // starChoice -1 leaves the star flag alone, the ratio is read only for a star, and closed 2
    // leaves the flag unchanged.
    if (fields.starChoice != -1)
        shape.value2 = fields.starChoice == 1 ? 1 : 0;
    if (!fields.vertexText.isEmpty())
        shape.value1 = fields.vertexText.toInt();
    if (fields.starChoice != 0 && !fields.ratioText.isEmpty())
        shape.ratio = fields.ratioText.toDouble();
    if (fields.closed != 2)
        closed = fields.closed;
    fanChoice = fields.fanChoice;
}

// 0 or any negative value gives 1; any positive value gives 0.
int32_t ToggledClosed(int32_t closed) { return closed <= 0 ? 1 : 0; }

QSize RoundingCorner(const ShapePageFields& fields, const QRect& frame)
{
    if (!InRange(fields.roundingX, 0, kPercentMax) || !InRange(fields.roundingY, 0, kPercentMax))
        return {};
    // Example: a frame 80 by 40 with 25 and 50 gives a corner 20 by 20. A text outside 0 to 100
    // gives an empty size.
    return {frame.width() * fields.roundingX.toInt() / kPercentMax,
            frame.height() * fields.roundingY.toInt() / kPercentMax};
}

QPolygon PolygonPoints(const ShapePageFields& fields, const QRect& frame)
{
    const bool star = fields.starChoice == 1;
    if (fields.starChoice < 0 || !InRange(fields.vertexText, kMinVertices, kMaxVertices) ||
        (star && !InRange(fields.ratioText, 0, kPercentMax)))
        return {};
    // A star has twice the points, and each odd one lies at the inner ratio: five vertices with
    // ratio 40 give ten points at full and 0.4 radius in turn. The first point is straight above
    // the centre, since t = 0 gives sin 0 and cos 1. The points then run clockwise on screen.
    const int32_t count = fields.vertexText.toInt() * (star ? 2 : 1);
    const double rx = frame.width() / 2.0, ry = frame.height() / 2.0;
    const double cx = frame.left() + rx, cy = frame.top() + ry;
    const double inner = star ? fields.ratioText.toInt() / 100.0 : 1.0;
    QPolygon points;
    for (int32_t i = 0; i < count; ++i) {
        const double t = i * 2.0 * std::numbers::pi / count;
        const double scale = (i % 2 == 1) ? inner : 1.0;
        points << QPoint(int(cx + std::trunc(std::sin(t) * rx * scale)), int(cy - std::trunc(std::cos(t) * ry * scale)));
    }
    return points;
}

} // namespace shape_page
