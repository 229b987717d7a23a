#pragma once
// CVxGroupParts: drawing objects grouped to move, scale, turn, draw and
// archive as one. Its children are held bottom-first (the reverse of the
// page's order); its own two points are the corners of their union box.
#include "framework/parts/Parts.h"

class CVxGroupParts : public CVxParts {
    KADRI_DECLARE_CLASS(CVxGroupParts)
public:
    CVxGroupParts() = default;
    ~CVxGroupParts() override;

    void Serialize(Archive& ar) override;
    void ClearPoints() override;
    void Scale(CVxEventDefine* event, double sx, double sy, double ax, double ay) override;
    void MoveHandle(CVxEventDefine* event, int32_t handle, double dx, double dy) override;
    void Offset(double dx, double dy) override;
    void Rotate(double degrees, const DPoint* centre) override;
    void SetAngle(double) override {}
    void Flip(CVxEventDefine*, int32_t) override {}
    void AddPoint(double, double) override {}
    void RemoveLastPoint(int32_t) override {}
    int32_t GetHandleCount(CVxEventDefine* event) override;
    void GetHandlePoint(DPoint& out, CVxEventDefine* event, int32_t index) override;
    int32_t CanFlip() override { return 0; }
    int32_t CanRotate() override;
    int32_t IsRotated() override;
    int32_t CanSetStandardRatio() override { return 0; }
    void Invalidate(CVxEventDefine* event, int32_t unused) override;
    void DrawScaleFeedback(CVxEventDefine* event, double sx, double sy, double ax, double ay) override;
    void DrawMoveHandleFeedback(CVxEventDefine* event, int32_t index, double dx, double dy) override;
    void DrawRotateFeedback(CVxEventDefine* event, double degrees) override;
    void Draw(GdiDC& dc, CVxEventDefine* event) override;
    void DrawOutline(GdiDC& dc, const DPoint* extra) override;
    int32_t HasDirectHandles(CVxEventDefine* event) override;
    void RecalcPoints() override;
    void GetBoundCorners(Corners& out, double margin) override;
    void GetExtentCorners(Corners& out, double margin) override;
    std::unique_ptr<CVxParts> Clone(int32_t share) override;
    int32_t GetParam(int32_t code, void* block, int32_t extra) override;
    int32_t SetParam(int32_t code, const void* block, int32_t extra) override;

    // Moves the page's selected parts into this group, bottom first, and
    // answers the part right above the top-most of them (null at the top):
    // the caller inserts the group right below it.
    CVxParts* GroupSelection(CVxPartsPage* page);
    // Puts the children back where the group is, selected, and deletes the
    // group (this object) from the page.
    void Ungroup(CVxPartsPage* page);

    const std::vector<std::unique_ptr<CVxParts>>& GetChildren() const { return m_children; }

    // Deepest nesting of groups a stored document may hold.
    static constexpr int kMaxNesting = 64;

protected:
    CVxGroupParts(const CVxGroupParts& other, int32_t share);

private:
    // The scale factors of a handle drag of the group's box.
    void HandleFactors(int32_t handle, double dx, double dy, DPoint& anchor, double& sx, double& sy);
    // XOR preview of the group's box scaled about the anchor; it becomes the feedback box.
    void DrawScaledBox(CVxEventDefine* event, const DPoint& anchor, double sx, double sy);
    void UnionOfChildren(Corners& out, double margin, bool extent);

    std::vector<std::unique_ptr<CVxParts>> m_children; // front: bottom-most
};
