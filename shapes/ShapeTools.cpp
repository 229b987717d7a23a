/*
 * Builds the template part for each drawing tool and keeps the pen-stroke ids on a card.
 * CollectStrokeIds walks parts recursively through groups. It marks each polyline's id, with the
 * grouped bit removed, in a bitset and remembers the first open id. ChooseStrokeId uses this to
 * reuse an open id or else pick the lowest free one. GroupOpenStrokes gathers the open strokes
 * into a group and sets their grouped bit. The next ChooseStrokeId then finds no open id and
 * starts a new one, while the grouped ids stay marked as used.
 */
#include "shapes/ShapeTools.h"

#include "framework/parts/GroupParts.h"
#include "framework/parts/PartsPage.h"
#include "shapes/FigParts.h"
#include "shapes/LineParts.h"
#include "shapes/PolyParts.h"

#include <bitset>

namespace {
// Ids above this are never chosen, and their plain values are not tracked in the bitset.
constexpr uint32_t kMaxStrokeId = 2047;

void CollectStrokeIds(const CVxParts& part, std::bitset<kMaxStrokeId + 1>& used, uint32_t& open)
{
    // A group has no id of its own; only its children are walked.
    if (const auto* group = dynamic_cast<const CVxGroupParts*>(&part)) {
        for (const auto& child : group->GetChildren())
            CollectStrokeIds(*child, used, open);
        return;
    }
    const auto* poly = dynamic_cast<const CVxPolyParts*>(&part);
    if (!poly)
        return;
    const uint32_t id = poly->GetStrokeId();
    // The first open id met in walk order wins, and later ones are ignored. Id 0 is never taken as
    // open.
    if (id != 0 && !(id & CVxPolyParts::kGroupedStroke) && open == 0)
        open = id;
    const uint32_t plain = id & ~CVxPolyParts::kGroupedStroke;
    // Example: a grouped stroke with plain id 5 still marks 5 as used, so a new stroke never
    // reuses a grouped stroke's number.
    if (plain <= kMaxStrokeId)
        used.set(plain);
}
} // namespace

std::unique_ptr<CVxParts> MakeShapeTemplate(int32_t tool, const FigureDefaults& defaults, uint32_t strokeId)
{
    std::unique_ptr<CVxParts> part;
    switch (tool) {
    case toolLine: part = std::make_unique<CVxLineParts>(); break;
    case toolRoundRect:
    case toolEllipse:
    case toolPie:
    case toolPolygon: {
        // Indexed directly by tool number. The leading 0 fills the slot of toolLine, which is
        // handled above, so entries 1 to 4 line up with toolRoundRect to toolPolygon.
        static constexpr int32_t kKinds[] = {0, figRoundRect, figEllipse, figPie, figPolygon};
        auto figure = std::make_unique<CVxFigParts>();
        figure->SetKind(kKinds[tool]);
        part = std::move(figure);
        break;
    }
    case toolPolyline: part = std::make_unique<CVxPolyParts>(); break;
    case toolPenStroke: {
        auto stroke = std::make_unique<CVxPolyParts>();
        // Only the pen stroke gets the freehand flag and the stroke id; toolPolyline gets neither.
        stroke->SetFreehand(1);
        stroke->SetStrokeId(strokeId);
        part = std::move(stroke);
        break;
    }
    // An unknown tool returns before any defaults are applied.
    default: return nullptr;
    }
    part->SetParam(propLine, &defaults.line, 0);
    part->SetParam(propArrow, &defaults.arrow, 0);
    part->SetParam(propFill, &defaults.fill, 0);
    part->SetParam(propFigShape, &defaults.shape, 0);
    part->SetParam(propBlockEffect, &defaults.effect, 0);
    return part;
}

uint32_t ChooseStrokeId(const CVxPartsPage& card)
{
    std::bitset<kMaxStrokeId + 1> used;
    uint32_t open = 0;
    for (const CVxParts* part : card.GetPartList())
        CollectStrokeIds(*part, used, open);
    // An open stroke's id is reused, so the new stroke joins the strokes not yet grouped.
    if (open != 0)
        return open;
    // Example: with 1, 2 and 4 used, the answer is 3.
    for (uint32_t id = 1; id <= kMaxStrokeId; ++id)
        if (!used.test(id))
            return id;
    return 0;
}

std::unique_ptr<CVxGroupParts> GroupOpenStrokes(CVxPartsPage& card)
{
    // Ids keep their sequence number in the low 27 bits.
    constexpr uint32_t kSequenceBits = 0x07FFFFFFu;
    // Unlike ChooseStrokeId, only the low 27 sequence bits are tested here. An id whose sequence
    // bits are all zero is skipped even if it has other bits set.
    std::vector<CVxPolyParts*> strokes;
    for (CVxParts* part : card.GetPartList())
        if (auto* poly = dynamic_cast<CVxPolyParts*>(part)) {
            const uint32_t id = poly->GetStrokeId();
            if (!(id & CVxPolyParts::kGroupedStroke) && (id & kSequenceBits) != 0)
                strokes.push_back(poly);
        }
    // When there is nothing to group, the selection is left untouched.
    if (strokes.empty())
        return nullptr;
    // The selection is cleared first so that GroupSelection takes exactly the open strokes.
    card.Deselect(nullptr);
    for (CVxPolyParts* stroke : strokes)
        card.Select(stroke, 0);
    auto group = std::make_unique<CVxGroupParts>();
    group->GroupSelection(&card);
    // The grouped bit is set after grouping, so ChooseStrokeId no longer treats these ids as open.
    for (CVxPolyParts* stroke : strokes)
        stroke->SetStrokeId(stroke->GetStrokeId() | CVxPolyParts::kGroupedStroke);
    return group;
}
