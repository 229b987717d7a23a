#pragma once
// The blocks the figure sheet edits: those of the selected line, figure,
// free curve, polyline or freehand drawing, or those the next drawn figure
// takes. The kind mask tells the pages which of their controls apply.
// Loading copies whole blocks out of an object and applying copies them back
// in, by the object's class.
#include "framework/params/DrawParams.h"

#include <cstdint>

class CVxParts;
class CVxPolyParts;

struct FigureBlocks {
    LINE_PARAM line;
    ARROW_PARAM arrow;
    FILL_PARAM fill;
    FIGSHAPE_PARAM shape;
    int32_t closed = 0;
    int32_t fanChoice = 0; // 0 pie, 1 chord, 2 arc
    int32_t kindMask = 1;
    BLOCK_EFFECT_PARAM effect{0, 0, 15};
    LINE_PARAM freehandLine;
};

namespace figure_blocks {

constexpr int32_t kMaskLine = 1, kMaskPie = 32, kMaskChord = 64, kMaskArc = 128, kMaskPolyline = 512,
                  kMaskCurve = 1024, kMaskFreehand = 0x8000;

// Which controls of the sheet's pages apply to the edited object.
struct Enabling {
    bool lineControls = true; // line page: style, colour and width
    bool arrows = true;       // line page: arrowheads
    bool freehandLine = true; // freehand page: the line of strokes
    bool fillType = true;     // fill page: otherwise no fill is forced
    bool rounding = false;    // shape page groups
    bool polygon = false;
    bool fan = false;
    bool closedFlag = false;
};

// The blocks of a sheet with nothing selected.
FigureBlocks Defaults();

// Figure kind 0-6 to its mask (2 << kind) and back (kind 0 for other masks).
int32_t MaskOfKind(int32_t kind);
int32_t KindOfMask(int32_t mask);
// The fan choice (0 pie, 1 chord, anything else arc) to its figure's mask.
int32_t FanMask(int32_t fanChoice);

// hasCurrent: the sheet edits an object; openPath: that object is a
// polyline or free curve that is not closed.
bool ArrowsAllowed(int32_t kindMask, bool hasCurrent, bool openPath);
Enabling EnablingOf(int32_t kindMask, bool hasCurrent, bool openPath);
// The shape page's groups by the mask alone (mask 0: the page has no values
// yet, so the polygon group stays open).
Enabling ShapeGroupsOf(int32_t kindMask);

bool IsFreehandStroke(const CVxParts& part);
// A group whose members are freehand strokes or groups of them.
bool IsFreehandDrawing(const CVxParts& part);
// A line, figure, polyline, free curve or freehand drawing.
bool Accepts(const CVxParts& part);
// The stroke whose values stand for a freehand drawing: the first polyline
// member, or the result of the last member group.
CVxPolyParts* FindFirstStroke(const CVxParts& group);

// Copies the object's blocks in and sets the kind mask; answers the object
// edits go to, which is none for a single freehand stroke.
CVxParts* Load(CVxParts& part, FigureBlocks& blocks);
// Writes the blocks into the object by its class (a figure of the fan kinds
// takes the fan choice as its kind); the block effect into any object.
void Apply(FigureBlocks& blocks, CVxParts& part);
// The freehand line into every stroke of a drawing: only the style, colour
// or width for attribute 30, 31 or 32, all of it otherwise; the arrowhead,
// fill and closed flag in full.
void ApplyToStrokes(const FigureBlocks& blocks, CVxParts& part, int32_t attribute);
// Whether Apply (attribute 0) or ApplyToStrokes (30, 31, 32) would change
// anything stored in the object.
bool WouldChange(const FigureBlocks& blocks, CVxParts& part, int32_t attribute);

} // namespace figure_blocks
