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

// The blocks of a sheet with nothing selected.
FigureBlocks Defaults();

// Figure kind 0-6 to its mask (2 << kind) and back (kind 0 for other masks).
int32_t MaskOfKind(int32_t kind);
int32_t KindOfMask(int32_t mask);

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

} // namespace figure_blocks
