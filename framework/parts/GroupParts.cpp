/*
 * A group owns its children and passes every geometry edit on to them, then rebuilds its own two
 * points from the union of the children's bounds. A locked group ignores scaling, handle moves,
 * offsets and rotation. An unrotated group shows eight handles and can scale each axis separately.
 * A group with any rotated child shows four and scales evenly. GroupSelection moves the page's
 * selected parts into the group and Ungroup returns them to the page. Loading counts group nesting
 * per thread and fails past kMaxNesting.
 */
#include "framework/parts/GroupParts.h"

#include "framework/parts/EventDefine.h"
#include "framework/parts/PartsDocument.h"
#include "framework/parts/PartsPage.h"
#include "platform/core/Archive.h"
#include "platform/gdi/GdiDC.h"

#include <algorithm>

KADRI_IMPLEMENT_CLASS(CVxGroupParts, CVxParts, 9, true)

namespace {
// Merge frames keep a second face list under code 7.
constexpr int32_t kSecondFaceListCode = 7;

bool IsMergeFrame(const CVxParts& part)
{
    // The frame class is looked up by name on each call; if it is not registered, no part counts
    // as a merge frame.
    const RuntimeClass* frame = class_registry::Find("CVxFrameParts");
    return frame && part.IsKindOf(frame);
}

// This is the per-thread depth of group loads in progress. Nested groups deeper than the limit
// make the archive fail instead of recursing further.
thread_local int t_loadNesting = 0;
} // namespace

CVxGroupParts::CVxGroupParts(const CVxGroupParts& other, int32_t share) : CVxParts(other)
{
    // Each child is cloned with the same share flag, given the copy as parent and taken off any
    // page. The copy then rebuilds its points from the cloned children.
    for (const auto& child : other.m_children) {
        std::unique_ptr<CVxParts> copy = child->Clone(share);
        copy->SetParent(this);
        copy->SetPage(nullptr);
        m_children.push_back(std::move(copy));
    }
    RecalcPoints();
}

CVxGroupParts::~CVxGroupParts() { ClearPoints(); }

void CVxGroupParts::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        // Storing writes the children and then the lock flag. Loading reads the lock flag only
        // when the schema is non-zero, so schema-0 data leaves m_locked as it was.
        StorePartList(ar, m_children);
        ar << m_locked;
        return;
    }
    // The group's own schema, taken before its children are read.
    const uint32_t schema = ar.GetObjectSchema();
    struct NestingGuard {
        NestingGuard() { ++t_loadNesting; }
        ~NestingGuard() { --t_loadNesting; }
    } guard;
    if (t_loadNesting > kMaxNesting)
        ar.Fail(ArchiveException::badIndex);
    // Any children already held are dropped before the stored list is read.
    ClearPoints();
    LoadPartList(ar, m_children, [this](CVxParts& child) {
        child.SetParent(this);
        child.SetPage(nullptr);
    });
    if (schema != 0)
        ar >> m_locked;
    RecalcPoints();
}

void CVxGroupParts::ClearPoints()
{
    CVxParts::ClearPoints();
    m_children.clear();
}

void CVxGroupParts::Scale(CVxEventDefine* event, double sx, double sy, double ax, double ay)
{
    if (m_locked)
        return;
    // When the host gives no direct handles, as for a rotated group, both axes take the smaller
    // factor. For example, 2 and 0.5 become 0.5 and 0.5.
    if (event && HasDirectHandles(event) == 0)
        sx = sy = std::min(sx, sy);
    for (const auto& child : m_children)
        child->Scale(event, sx, sy, ax, ay);
    RecalcPoints();
}

void CVxGroupParts::HandleFactors(int32_t handle, double dx, double dy, DPoint& anchor, double& sx, double& sy)
{
    Corners c;
    GetBoundCorners(c, 0);
    DPoint dragged;
    // The factors come from how far the dragged corner moves relative to the opposite anchor.
    // Handles 1 and 5 keep the horizontal factor at 1, and 3 and 7 keep the vertical one.
    HandleCornerAndAnchor(c, handle, dragged, anchor);
    sx = HandleScaleFactor(anchor.x, dragged.x + dx, dragged.x);
    sy = HandleScaleFactor(anchor.y, dragged.y + dy, dragged.y);
    if (handle == 1 || handle == 5)
        sx = 1;
    if (handle == 3 || handle == 7)
        sy = 1;
}

void CVxGroupParts::MoveHandle(CVxEventDefine* event, int32_t handle, double dx, double dy)
{
    // Only handles 0 to 7 are accepted.
    if (m_locked || handle < 0 || handle > 7)
        return;
    DPoint anchor;
    double sx = 1;
    double sy = 1;
    HandleFactors(handle, dx, dy, anchor, sx, sy);
    for (const auto& child : m_children)
        child->Scale(event, sx, sy, anchor.x, anchor.y);
    RecalcPoints();
}

void CVxGroupParts::Offset(double dx, double dy)
{
    if (m_locked)
        return;
    for (const auto& child : m_children)
        child->Offset(dx, dy);
    RecalcPoints();
}

void CVxGroupParts::Rotate(double degrees, const DPoint* centre)
{
    if (m_locked)
        return;
    // Without a given centre the group turns about the centre of its own points. Every child gets
    // the same centre, so they turn as one.
    const DPoint c = centre ? *centre : BoundingBox(m_points.data(), int32_t(m_points.size())).CenterPoint();
    for (const auto& child : m_children)
        child->Rotate(degrees, &c);
    RecalcPoints();
}

// Eight handles when unrotated, otherwise four. GetHandlePoint doubles the index in the
// four-handle case, so 0 to 3 land on positions 0, 2, 4 and 6.
int32_t CVxGroupParts::GetHandleCount(CVxEventDefine* event) { return HasDirectHandles(event) ? 8 : 4; }

void CVxGroupParts::GetHandlePoint(DPoint& out, CVxEventDefine* event, int32_t index)
{
    Corners corners;
    GetBoundCorners(corners, 0);
    if (HasDirectHandles(event) == 0)
        index *= 2;
    out = HandleOfCorners(corners, index);
}

int32_t CVxGroupParts::CanRotate()
{
    // The group can rotate only when every child answers exactly 1, so an empty group answers 1.
    // IsRotated needs at least one rotated child, so an empty group answers 0.
    return std::all_of(m_children.begin(), m_children.end(), [](const auto& child) { return child->CanRotate() == 1; }) ? 1 : 0;
}

int32_t CVxGroupParts::IsRotated()
{
    return std::any_of(m_children.begin(), m_children.end(), [](const auto& child) { return child->IsRotated() != 0; }) ? 1 : 0;
}

void CVxGroupParts::Invalidate(CVxEventDefine* event, int32_t) { InvalidateExtent(event); }

void CVxGroupParts::DrawScaledBox(CVxEventDefine* event, const DPoint& anchor, double sx, double sy)
{
    if (!event || m_points.size() != 2)
        return;
    // The box is scaled on a copy of the points. m_feedbackBox keeps the box last drawn.
    DPoint copy[2] = {m_points[0], m_points[1]};
    for (DPoint& p : copy)
        p = {anchor.x + sx * (p.x - anchor.x), anchor.y + sy * (p.y - anchor.y)};
    m_feedbackBox = BoundingBox(copy, 2);
    Corners corners;
    RectCorners(m_feedbackBox.left, m_feedbackBox.top, m_feedbackBox.right, m_feedbackBox.bottom, corners);
    event->DrawXorFeedback([&](GdiDC& dc) { DrawQuad(dc, corners); });
}

void CVxGroupParts::DrawScaleFeedback(CVxEventDefine* event, double sx, double sy, double ax, double ay)
{
    // Scale feedback is always even and uses the smaller factor, as Scale does for a rotated
    // group.
    const double s = std::min(sx, sy);
    DrawScaledBox(event, {ax, ay}, s, s);
}

void CVxGroupParts::DrawMoveHandleFeedback(CVxEventDefine* event, int32_t index, double dx, double dy)
{
    if (index < 0 || index > 7)
        return;
    DPoint anchor;
    double sx = 1;
    double sy = 1;
    HandleFactors(index, dx, dy, anchor, sx, sy);
    DrawScaledBox(event, anchor, sx, sy);
}

void CVxGroupParts::DrawRotateFeedback(CVxEventDefine* event, double degrees)
{
    if (!event || m_points.size() != 2)
        return;
    DPoint copy[2] = {m_points[0], m_points[1]};
    const DPoint c = BoundingBox(copy, 2).CenterPoint();
    const double a = DegToRad(degrees);
    RotatePoints(a, c.x, c.y, copy, 2);
    Corners corners;
    // The turned diagonal is made into a turned rectangle for the outline.
    RotatedRectFromDiagonal(a, {copy[0].x, copy[0].y, copy[1].x, copy[1].y}, corners, 1);
    event->DrawXorFeedback([&](GdiDC& dc) { DrawQuad(dc, corners); });
}

void CVxGroupParts::Draw(GdiDC& dc, CVxEventDefine* event)
{
    DrawGuide(dc, event);
    for (const auto& child : m_children)
        child->Draw(dc, event);
}

void CVxGroupParts::DrawOutline(GdiDC& dc, const DPoint*)
{
    Corners c;
    GetBoundCorners(c, 0);
    DrawOutlineWithChevron(dc, c);
}

int32_t CVxGroupParts::HasDirectHandles(CVxEventDefine*) { return IsRotated() ? 0 : 1; }

void CVxGroupParts::RecalcPoints()
{
    Corners c;
    GetBoundCorners(c, 0);
    // The group's two points are corners 0 and 2 of the union.
    m_points = {c[0], c[2]};
}

void CVxGroupParts::UnionOfChildren(Corners& out, double margin, bool extent)
{
    // An empty group gives default corners.
    if (m_children.empty()) {
        out = {};
        return;
    }
    DRect u;
    bool first = true;
    for (const auto& child : m_children) {
        Corners c;
        if (extent)
            child->GetExtentCorners(c, margin);
        else
            child->GetBoundCorners(c, margin);
        const DRect b = BoundingBox(c.data(), 4);
        if (first) {
            u = b;
            first = false;
        } else {
            u = {std::min(u.left, b.left), std::min(u.top, b.top), std::max(u.right, b.right), std::max(u.bottom, b.bottom)};
        }
    }
    RectCorners(u.left, u.top, u.right, u.bottom, out);
}

void CVxGroupParts::GetBoundCorners(Corners& out, double margin) { UnionOfChildren(out, margin, false); }

void CVxGroupParts::GetExtentCorners(Corners& out, double margin) { UnionOfChildren(out, margin, true); }

std::unique_ptr<CVxParts> CVxGroupParts::Clone(int32_t share)
{
    return std::unique_ptr<CVxParts>(new CVxGroupParts(*this, share));
}

int32_t CVxGroupParts::GetParam(int32_t code, void* block, int32_t)
{
    // Only the face-name code is answered, and the block must be a FaceNameList. Child names are
    // appended in child order and skipped when already present.
    if (code != propFaceNames || !block)
        return 0;
    auto& names = *static_cast<FaceNameList*>(block);
    for (const auto& child : m_children) {
        FaceNameList childNames;
        child->GetParam(propFaceNames, &childNames, 0);
        if (IsMergeFrame(*child))
            child->GetParam(kSecondFaceListCode, &childNames, 0);
        for (const std::string& name : childNames)
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
    }
    return 1;
}

int32_t CVxGroupParts::SetParam(int32_t code, const void* block, int32_t extra)
{
    // Setting accepts only face names with extra 0. The same block goes to every child, and merge
    // frames also get it under their second-list code.
    if (code != propFaceNames || extra != 0)
        return 0;
    for (const auto& child : m_children) {
        child->SetParam(propFaceNames, block, 0);
        if (IsMergeFrame(*child))
            child->SetParam(kSecondFaceListCode, block, 0);
    }
    return 1;
}

CVxParts* CVxGroupParts::GroupSelection(CVxPartsPage* page)
{
    m_page = page;
    PartsDocument* document = page->GetDocument();
    CVxParts* above = nullptr;
    bool afterGrouped = false;
    // From the bottom of the page to the top.
    const std::vector<CVxParts*> parts = page->GetPartList();
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        CVxParts* part = *it;
        if (!page->IsSelected(part)) {
            if (afterGrouped)
                above = part;
            afterGrouped = false;
            continue;
        }
        // Each selected part leaves the document list and the page with flag 0 and joins the
        // children in walk order. The document's closing call with flag 1 runs once, after all
        // removals.
        if (document)
            document->PartsListRemovePart(part, 0);
        page->RemovePart(part, 0);
        part->SetParent(this);
        part->SetPage(nullptr);
        m_children.emplace_back(part);
        above = nullptr;
        afterGrouped = true;
    }
    RecalcPoints();
    if (document)
        document->PartsListRemovePart(nullptr, 1);
    return above;
}

void CVxGroupParts::Ungroup(CVxPartsPage* page)
{
    // A group not found on the page is left alone. Each child is inserted below the part just
    // above the group and selected, in child order. The group is then removed with flag 1.
    const int32_t index = page->IndexOfPart(this);
    if (index < 0)
        return;
    CVxParts* above = index > 0 ? page->GetPartAt(index - 1) : nullptr;
    std::vector<std::unique_ptr<CVxParts>> children = std::move(m_children);
    m_children.clear();
    for (auto& child : children) {
        CVxParts* part = child.release();
        part->SetParent(nullptr);
        page->InsertPartBelow(part, above);
        page->Select(part, 0);
    }
    page->RemovePart(this, 1);
}
