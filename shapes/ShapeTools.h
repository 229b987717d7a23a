#pragma once
// What the editing view's shape tools make: the template object of each
// drawing tool, the stroke id of a new pen stroke, and the document's figure
// defaults handed to a new object.
#include "framework/params/DrawParams.h"

#include <cstdint>
#include <memory>

class CVxGroupParts;
class CVxParts;
class CVxPartsPage;

// The drawing tools by their number: the line, the rounded rectangle, the
// ellipse, the pie, the polygon or star, the polyline and the pen stroke.
enum ShapeTool : int32_t {
    toolLine = 0,
    toolRoundRect = 1,
    toolEllipse = 2,
    toolPie = 3,
    toolPolygon = 4,
    toolPolyline = 5,
    toolPenStroke = 99,
};

// The figure defaults a new object takes, in the order they are given.
struct FigureDefaults {
    LINE_PARAM line;
    ARROW_PARAM arrow;
    FILL_PARAM fill;
    FIGSHAPE_PARAM shape;
    BLOCK_EFFECT_PARAM effect;
};

// The tool's template object (null for an unknown tool), with the defaults
// given through property codes 20, 30, 10, 40 and 50 in this order (each
// kind takes those it knows). A pen stroke is a freehand polyline with the
// stroke id.
std::unique_ptr<CVxParts> MakeShapeTemplate(int32_t tool, const FigureDefaults& defaults, uint32_t strokeId);

// The stroke id of the next pen stroke on a card: the positive id a stroke
// on the card already has, else the smallest of 1 to 2047 that no stroke of
// the card (grouped ones included) uses, 0 when none is free.
uint32_t ChooseStrokeId(const CVxPartsPage& card);

// The card's open pen strokes (an id without the grouped bit) taken off the
// card into one new group, z-order kept, each stroke's id then marked
// grouped; null when the card has none. The card's selection is cleared;
// the caller puts the group on the card.
std::unique_ptr<CVxGroupParts> GroupOpenStrokes(CVxPartsPage& card);
