/*
 * Moves a figure's line, arrow, fill, shape and effect blocks between parts and one FigureBlocks
 * value, and decides which controls apply to a kind mask. Load reads a line, figure, polyline,
 * curve or group of freehand strokes into the blocks. Apply writes them back using the same type
 * tests, and WouldChange compares without writing. Figure kinds map to single-bit masks, and the
 * three fan kinds are written through fanChoice, so Apply and WouldChange pass masks through
 * FigureMask before turning them into a kind.
 */
#include "shapes/FigureBlocks.h"

#include "framework/parts/GroupParts.h"
#include "shapes/BezierParts.h"
#include "shapes/FigParts.h"
#include "shapes/LineParts.h"
#include "shapes/PolyParts.h"

#include <algorithm>

namespace figure_blocks {
namespace {
constexpr int32_t kFigureKinds = 7;
// Attribute codes 30, 31 and 32 change only the style, colour or width of freehand strokes; any
// other code takes the whole freehand line.
constexpr int32_t kAttributeStyle = 30, kAttributeColour = 31, kAttributeWidth = 32;

bool Same(const LINE_PARAM& a, const LINE_PARAM& b)
{
    return a.style == b.style && a.width == b.width && a.color == b.color;
}

bool Same(const ARROW_PARAM& a, const ARROW_PARAM& b)
{
    return a.kind == b.kind && a.ends == b.ends && a.anglePreset == b.anglePreset &&
           a.customAngle == b.customAngle && a.lengthMode == b.lengthMode && a.customLength == b.customLength;
}

bool Same(const FILL_PARAM& a, const FILL_PARAM& b)
{
    // Every stop slot is compared, including slots past stopCount.
    return a.mode == b.mode && a.hatchKind == b.hatchKind && a.faceColor == b.faceColor &&
           a.patternColor == b.patternColor && a.gradientKind == b.gradientKind && a.tileSide == b.tileSide &&
           a.gradientAngle == b.gradientAngle && a.gradientCenter == b.gradientCenter &&
           a.stopCount == b.stopCount && std::equal(a.stopPositions, a.stopPositions + kMaxGradientStops, b.stopPositions) &&
           std::equal(a.stopColors, a.stopColors + kMaxGradientStops, b.stopColors) &&
           a.detailWord1 == b.detailWord1 && a.detailWord2 == b.detailWord2 && a.detailHalfWord == b.detailHalfWord &&
           a.reserved126 == b.reserved126;
}

bool Same(const FIGSHAPE_PARAM& a, const FIGSHAPE_PARAM& b)
{
    return a.point1 == b.point1 && a.point2 == b.point2 && a.point3 == b.point3 && a.value1 == b.value1 &&
           a.value2 == b.value2 && a.ratio == b.ratio;
}

bool Same(const BLOCK_EFFECT_PARAM& a, const BLOCK_EFFECT_PARAM& b)
{
    return a.transparency == b.transparency && a.edgeBlur == b.edgeBlur && a.edgeFlags == b.edgeFlags;
}

// The mask a figure is written with: a fan kind follows the fan choice.
int32_t FigureMask(const FigureBlocks& blocks)
{
    // Pie, chord and arc masks are replaced by the mask of the fan choice, so choosing chord while
    // the mask says pie writes a chord.
    if (blocks.kindMask == kMaskPie || blocks.kindMask == kMaskChord || blocks.kindMask == kMaskArc)
        return FanMask(blocks.fanChoice);
    return blocks.kindMask;
}

// A stroke's line after the change of the attribute.
LINE_PARAM StrokeLine(const FigureBlocks& blocks, LINE_PARAM line, int32_t attribute)
{
    switch (attribute) {
    case kAttributeStyle: line.style = blocks.freehandLine.style; break;
    case kAttributeColour: line.color = blocks.freehandLine.color; break;
    case kAttributeWidth: line.width = blocks.freehandLine.width; break;
    default: line = blocks.freehandLine; break;
    }
    return line;
}

bool StrokesWouldChange(const FigureBlocks& blocks, const CVxParts& part, int32_t attribute)
{
    // Groups are searched through all their children, and the first stroke that would change
    // settles the answer.
    if (const auto* group = dynamic_cast<const CVxGroupParts*>(&part)) {
        for (const auto& child : group->GetChildren())
            if (StrokesWouldChange(blocks, *child, attribute))
                return true;
        return false;
    }
    const auto* poly = dynamic_cast<const CVxPolyParts*>(&part);
    // Only poly parts are compared; any other leaf part reports no change.
    return poly && !(Same(poly->GetLine(), StrokeLine(blocks, poly->GetLine(), attribute)) &&
                     Same(poly->GetArrow(), blocks.arrow) && Same(poly->GetFill(), blocks.fill) &&
                     poly->IsClosed() == blocks.closed);
}

void TakePath(const CVxPathParts& path, FigureBlocks& blocks)
{
    blocks.line = path.GetLine();
    blocks.arrow = path.GetArrow();
    blocks.fill = path.GetFill();
    blocks.closed = path.IsClosed();
}
} // namespace

FigureBlocks Defaults()
{
    FigureBlocks blocks;
    blocks.arrow = ARROW_PARAM{arrowOpenV, arrowNoEnds, 1, 30, 3, 10.0};
    blocks.shape = DefaultFigShape();
    return blocks;
}

// Choice 0 gives the pie, 1 the chord, and any other value the arc.
int32_t FanMask(int32_t fanChoice) { return fanChoice == 0 ? kMaskPie : fanChoice == 1 ? kMaskChord : kMaskArc; }

bool ArrowsAllowed(int32_t kindMask, bool hasCurrent, bool openPath)
{
    // Freehand never takes arrows. With no current part, no kind, or a line bit, arrows are always
    // allowed; a polyline or curve allows them only when open; otherwise only a mask with the arc
    // bit allows them.
    if (kindMask & kMaskFreehand)
        return false;
    if (!hasCurrent || kindMask == 0 || (kindMask & kMaskLine))
        return true;
    if ((kindMask == kMaskPolyline || kindMask == kMaskCurve) && openPath)
        return true;
    return (kindMask & kMaskArc) != 0;
}

Enabling ShapeGroupsOf(int32_t kindMask)
{
    Enabling enabling;
    // Rounding applies to the rectangle and rounded-rectangle masks, and the polygon controls also
    // apply when there is no kind.
    enabling.rounding = kindMask == MaskOfKind(0) || kindMask == MaskOfKind(1);
    enabling.polygon = kindMask == MaskOfKind(2) || kindMask == 0;
    enabling.fan = kindMask == kMaskPie || kindMask == kMaskChord || kindMask == kMaskArc;
    enabling.closedFlag = kindMask == kMaskPolyline || kindMask == kMaskCurve;
    return enabling;
}

Enabling EnablingOf(int32_t kindMask, bool hasCurrent, bool openPath)
{
    // Without a current part the shape groups are chosen as for a line, and the freehand line
    // controls are enabled.
    Enabling enabling = ShapeGroupsOf(hasCurrent ? kindMask : kMaskLine);
    const bool freehand = (kindMask & kMaskFreehand) != 0;
    enabling.lineControls = !freehand;
    enabling.arrows = ArrowsAllowed(kindMask, hasCurrent, openPath);
    enabling.freehandLine = freehand || !hasCurrent;
    enabling.fillType = !freehand;
    return enabling;
}

// Kind k maps to bit k + 1: kind 0 gives 2, kind 3 gives 16 and kind 6 gives 128. Out-of-range
// kinds give 0.
int32_t MaskOfKind(int32_t kind) { return kind >= 0 && kind < kFigureKinds ? 2 << kind : 0; }

int32_t KindOfMask(int32_t mask)
{
    // The search starts at kind 1, so mask 2 and any unmatched mask both give kind 0.
    for (int32_t kind = 1; kind < kFigureKinds; ++kind)
        if (mask == 2 << kind)
            return kind;
    return 0;
}

bool IsFreehandStroke(const CVxParts& part)
{
    const auto* poly = dynamic_cast<const CVxPolyParts*>(&part);
    // A freehand poly counts as a stroke only with a nonzero stroke id.
    return poly && poly->GetFreehand() && poly->GetStrokeId() != 0;
}

bool IsFreehandDrawing(const CVxParts& part)
{
    const auto* group = dynamic_cast<const CVxGroupParts*>(&part);
    // An empty group is not a freehand drawing, but a nested group qualifies when it is a freehand
    // drawing itself.
    if (!group || group->GetChildren().empty())
        return false;
    for (const auto& child : group->GetChildren())
        if (!IsFreehandStroke(*child) && !IsFreehandDrawing(*child))
            return false;
    return true;
}

bool Accepts(const CVxParts& part)
{
    return dynamic_cast<const CVxLineParts*>(&part) || dynamic_cast<const CVxFigParts*>(&part) ||
           dynamic_cast<const CVxPathParts*>(&part) || IsFreehandDrawing(part);
}

CVxPolyParts* FindFirstStroke(const CVxParts& group)
{
    CVxPolyParts* found = nullptr;
    if (const auto* members = dynamic_cast<const CVxGroupParts*>(&group)) {
        for (const auto& child : members->GetChildren()) {
            // A direct poly child ends the search at once. Each nested group searched replaces
            // found with its own result, so without a direct poly the last nested group searched
            // decides.
            if (auto* poly = dynamic_cast<CVxPolyParts*>(child.get()))
                return poly;
            if (dynamic_cast<const CVxGroupParts*>(child.get()))
                found = FindFirstStroke(*child);
        }
    }
    return found;
}

CVxParts* Load(CVxParts& part, FigureBlocks& blocks)
{
    // Returns the part the blocks describe, or null for a lone freehand stroke. The effect comes
    // from the part itself unless it is a group described by its first stroke.
    CVxParts* current = &part;
    const CVxParts* effectSource = &part;
    if (const auto* line = dynamic_cast<const CVxLineParts*>(&part)) {
        blocks.line = line->GetLine();
        blocks.arrow = line->GetArrow();
        blocks.kindMask = kMaskLine;
    } else if (const auto* figure = dynamic_cast<const CVxFigParts*>(&part)) {
        blocks.line = figure->GetLine();
        blocks.arrow = figure->GetArrow();
        blocks.fill = figure->GetFill();
        blocks.shape = figure->GetShape();
        blocks.kindMask = MaskOfKind(figure->GetKind());
        // fanChoice is 0 for a pie, 1 for a chord, and 2 for every other kind, including kinds
        // that are not fans.
        blocks.fanChoice = blocks.kindMask == kMaskPie ? 0 : blocks.kindMask == kMaskChord ? 1 : 2;
    } else if (const auto* poly = dynamic_cast<const CVxPolyParts*>(&part)) {
        TakePath(*poly, blocks);
        if (IsFreehandStroke(part)) {
            current = nullptr;
            blocks.kindMask = kMaskFreehand;
        } else {
            blocks.kindMask = kMaskPolyline;
        }
    } else if (const auto* curve = dynamic_cast<const CVxBezierParts*>(&part)) {
        TakePath(*curve, blocks);
        blocks.kindMask = kMaskCurve;
    } else if (const CVxPolyParts* stroke = FindFirstStroke(part)) {
        blocks.freehandLine = stroke->GetLine();
        blocks.arrow = stroke->GetArrow();
        blocks.fill = stroke->GetFill();
        blocks.closed = stroke->IsClosed();
        blocks.kindMask = kMaskFreehand;
        effectSource = stroke;
    }
    blocks.effect = effectSource->GetBlockEffect();
    return current;
}

void Apply(FigureBlocks& blocks, CVxParts& part)
{
    if (auto* line = dynamic_cast<CVxLineParts*>(&part)) {
        line->SetBlocks(blocks.line, blocks.arrow);
    } else if (auto* figure = dynamic_cast<CVxFigParts*>(&part)) {
        figure->SetBlocks(blocks.line, blocks.arrow, blocks.fill, blocks.shape);
        // The figure's kindMask is rewritten through the fan choice before the kind is set, so the
        // blocks show the kind actually written.
        blocks.kindMask = FigureMask(blocks);
        figure->SetKind(KindOfMask(blocks.kindMask));
    } else if (auto* path = dynamic_cast<CVxPathParts*>(&part)) {
        path->SetBlocks(blocks.line, blocks.arrow, blocks.fill);
        path->SetClosed(blocks.closed);
    } else if (dynamic_cast<CVxGroupParts*>(&part)) {
        // A group gets attribute 0, which writes the whole freehand line to every stroke.
        ApplyToStrokes(blocks, part, 0);
    }
    // The effect is written to every part, whether or not its type matched above.
    part.SetBlockEffect(blocks.effect);
}

void ApplyToStrokes(const FigureBlocks& blocks, CVxParts& part, int32_t attribute)
{
    if (auto* group = dynamic_cast<CVxGroupParts*>(&part)) {
        for (const auto& child : group->GetChildren())
            ApplyToStrokes(blocks, *child, attribute);
        return;
    }
    auto* poly = dynamic_cast<CVxPolyParts*>(&part);
    if (!poly)
        return;
    // A single attribute changes only that line field and keeps the stroke's other line fields.
    poly->SetBlocks(StrokeLine(blocks, poly->GetLine(), attribute), blocks.arrow, blocks.fill);
    poly->SetClosed(blocks.closed);
}

bool WouldChange(const FigureBlocks& blocks, CVxParts& part, int32_t attribute)
{
    // A single attribute or a group compares only the strokes, and the effect is compared only for
    // attribute 0.
    if (attribute != 0 || dynamic_cast<const CVxGroupParts*>(&part))
        return StrokesWouldChange(blocks, part, attribute) ||
               (attribute == 0 && !Same(part.GetBlockEffect(), blocks.effect));
    // Other parts are loaded into a copy of the blocks and compared block by block for their type;
    // a part of no known type compares only the effect.
    FigureBlocks stored = blocks;
    Load(part, stored);
    bool same = Same(stored.effect, blocks.effect);
    // A figure compares kinds after the fan choice, matching what Apply would write.
    if (dynamic_cast<const CVxLineParts*>(&part))
        same = same && Same(stored.line, blocks.line) && Same(stored.arrow, blocks.arrow);
    else if (dynamic_cast<const CVxFigParts*>(&part))
        same = same && Same(stored.line, blocks.line) && Same(stored.arrow, blocks.arrow) &&
               Same(stored.fill, blocks.fill) && Same(stored.shape, blocks.shape) &&
               KindOfMask(stored.kindMask) == KindOfMask(FigureMask(blocks));
    else if (dynamic_cast<const CVxPathParts*>(&part))
        same = same && Same(stored.line, blocks.line) && Same(stored.arrow, blocks.arrow) &&
               Same(stored.fill, blocks.fill) && stored.closed == blocks.closed;
    return !same;
}

} // namespace figure_blocks
