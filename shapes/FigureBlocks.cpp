#include "shapes/FigureBlocks.h"

#include "framework/parts/GroupParts.h"
#include "shapes/BezierParts.h"
#include "shapes/FigParts.h"
#include "shapes/LineParts.h"
#include "shapes/PolyParts.h"

namespace figure_blocks {
namespace {
constexpr int32_t kFigureKinds = 7;
constexpr int32_t kAttributeStyle = 30, kAttributeColour = 31, kAttributeWidth = 32;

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

int32_t MaskOfKind(int32_t kind) { return kind >= 0 && kind < kFigureKinds ? 2 << kind : 0; }

int32_t KindOfMask(int32_t mask)
{
    for (int32_t kind = 1; kind < kFigureKinds; ++kind)
        if (mask == 2 << kind)
            return kind;
    return 0;
}

bool IsFreehandStroke(const CVxParts& part)
{
    const auto* poly = dynamic_cast<const CVxPolyParts*>(&part);
    return poly && poly->GetFreehand() && poly->GetStrokeId() != 0;
}

bool IsFreehandDrawing(const CVxParts& part)
{
    const auto* group = dynamic_cast<const CVxGroupParts*>(&part);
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
        if (blocks.kindMask == kMaskPie || blocks.kindMask == kMaskChord || blocks.kindMask == kMaskArc)
            blocks.kindMask = blocks.fanChoice == 0 ? kMaskPie : blocks.fanChoice == 1 ? kMaskChord : kMaskArc;
        figure->SetKind(KindOfMask(blocks.kindMask));
    } else if (auto* path = dynamic_cast<CVxPathParts*>(&part)) {
        path->SetBlocks(blocks.line, blocks.arrow, blocks.fill);
        path->SetClosed(blocks.closed);
    } else if (dynamic_cast<CVxGroupParts*>(&part)) {
        ApplyToStrokes(blocks, part, 0);
    }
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
    LINE_PARAM line = poly->GetLine();
    switch (attribute) {
    case kAttributeStyle: line.style = blocks.freehandLine.style; break;
    case kAttributeColour: line.color = blocks.freehandLine.color; break;
    case kAttributeWidth: line.width = blocks.freehandLine.width; break;
    default: line = blocks.freehandLine; break;
    }
    poly->SetBlocks(line, blocks.arrow, blocks.fill);
    poly->SetClosed(blocks.closed);
}

} // namespace figure_blocks
