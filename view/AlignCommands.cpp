// Aligning the selected parts at a clicked point, or to the selected part
// (or its handle) that is clicked. A snapshot is taken only when a part is
// going to move.
#include "view/Kadri7View.h"

#include "framework/parts/Parts.h"
#include "framework/parts/PartsPage.h"
#include "framework/tools/ToolSet.h"
#include "view/MainWindowServices.h"
#include "view/EditArrange.h"
#include "view/Kadri7Event.h"

namespace {

struct Move {
    CVxParts* part;
    double dx;
    double dy;
};

// The moves that align the unlocked selected parts but one (null: none)
// at the point; parts already in place are left out.
std::vector<Move> AlignMoves(const std::vector<CVxParts*>& selection, const CVxParts* staying, int32_t horizontal,
                             int32_t vertical, double x, double y)
{
    std::vector<Move> moves;
    for (CVxParts* part : selection) {
        if (part->IsLocked() || part == staying)
            continue;
        Corners corners;
        part->GetBoundCorners(corners, 0);
        const DRect box = BoundingBox(corners.data(), 4);
        const double dx = edit_arrange::AlignShift({box.left, box.right}, horizontal, x);
        const double dy = edit_arrange::AlignShift({box.top, box.bottom}, vertical, y);
        if (dx != 0.0 || dy != 0.0)
            moves.push_back({part, dx, dy});
    }
    return moves;
}

void ApplyMoves(CKadri7View& view, const std::vector<Move>& moves)
{
    if (moves.empty())
        return;
    view.Event().PushUndo();
    for (const Move& move : moves) {
        view.InvalidatePart(move.part);
        move.part->Offset(move.dx, move.dy);
        view.InvalidatePart(move.part);
    }
    view.SetDocModified();
}

} // namespace

void CKadri7View::StartAlign(bool block)
{
    if (m_sheetView || !m_card)
        return;
    int32_t horizontal = 3;
    int32_t vertical = 3;
    if (!m_frame || !m_frame->ChooseAlignment(block, horizontal, vertical, this))
        return;
    SetAlignChoices(horizontal, vertical);
    m_clickMode = block ? 4 : 3;
    m_tools.SetMode(CVxToolSet::pointMode, m_card, nullptr);
}

void CKadri7View::SetAlignChoices(int32_t horizontal, int32_t vertical)
{
    m_alignHorizontal = horizontal;
    m_alignVertical = vertical;
}

int32_t CKadri7View::PositionAlignAt(double x, double y)
{
    if (m_card)
        ApplyMoves(*this, AlignMoves(m_card->GetSelection(), nullptr, m_alignHorizontal, m_alignVertical, x, y));
    return 1;
}

int32_t CKadri7View::BlockAlignAt(double x, double y)
{
    if (!m_card)
        return 0;
    const std::vector<CVxParts*> selection = m_card->GetSelection();
    CVxParts* reference = nullptr;
    for (CVxParts* part : selection)
        if (part->HitTest(x, y, m_host.get())) {
            reference = part;
            break;
        }
    if (!reference)
        return 0;
    DPoint point;
    int32_t handle = -1;
    if (reference->HitTestHandle(x, y, handle, m_host.get()) && handle >= 0) {
        reference->GetHandlePoint(point, m_host.get(), handle);
    } else {
        Corners corners;
        reference->GetBoundCorners(corners, 0);
        const DRect box = BoundingBox(corners.data(), 4);
        point = {edit_arrange::AlignReference({box.left, box.right}, m_alignHorizontal, x),
                 edit_arrange::AlignReference({box.top, box.bottom}, m_alignVertical, y)};
    }
    // The reference part stays: the others align to the point.
    ApplyMoves(*this, AlignMoves(selection, reference, m_alignHorizontal, m_alignVertical, point.x, point.y));
    return 1;
}
