#pragma once
// The fields of the figure sheet's shape page and their rules, apart from
// the widgets: filling them from the sheet's blocks, reading them back with
// the texts limited to their ranges, and the points of the two previews.
#include "shapes/FigureBlocks.h"

#include <QPolygon>
#include <QRect>
#include <QString>

struct ShapePageFields {
    QString roundingX;
    QString roundingY;
    int32_t starChoice = -1; // 0 regular polygon, 1 star
    QString vertexText;
    QString ratioText;
    int32_t closed = 2; // 0, 1, or 2 for a page without values
    int32_t fanChoice = -1;
    int32_t kindMask = 0;
};

namespace shape_page {

constexpr int32_t kMinVertices = 3, kMaxVertices = 60;

ShapePageFields FromBlocks(const FigureBlocks& blocks);
// The texts limited to their ranges (the fields show them so), then the
// shape block, closed flag and fan choice; empty texts leave their values.
void Gather(ShapePageFields& fields, FIGSHAPE_PARAM& shape, int32_t& closed, int32_t& fanChoice);
// The check box's next state: an unchecked or undecided box becomes checked
// only from unchecked; a checked or undecided one becomes unchecked.
int32_t ToggledClosed(int32_t closed);
// The preview's rounded corner in pixels of the frame, or an empty size
// while a text is out of 0-100.
QSize RoundingCorner(const ShapePageFields& fields, const QRect& frame);
// The polygon preview: the vertices (twice as many for a star, the odd ones
// at the ratio) from the top clockwise; empty while a text is out of range.
QPolygon PolygonPoints(const ShapePageFields& fields, const QRect& frame);

} // namespace shape_page
