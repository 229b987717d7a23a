#pragma once
// CVxBezierParts: a smooth free curve through anchor points, open (a stroke
// with arrowheads) or closed (filled). The points always hold a closed
// chain of cubic segments: anchor k at 3k, its two control points after it,
// and the closing anchor (equal to anchor 0) last; an open curve is drawn
// without the closing segment. The control points are computed by the curve.
#include "shapes/PathParts.h"

#include <vector>

class CVxBezierParts : public CVxPathParts {
    KADRI_DECLARE_CLASS(CVxBezierParts)
public:
    CVxBezierParts();
    ~CVxBezierParts() override;

    void Serialize(Archive& ar) override;
    // Anchor n (0 .. last) moves; the curve is smoothed around it again.
    void MoveHandle(CVxEventDefine* event, int32_t handle, double dx, double dy) override;
    void AddPoint(double x, double y) override;
    void RemoveLastPoint(int32_t flag) override;
    void ToggleClosed() override;
    int32_t GetHandleCount(CVxEventDefine* event) override;
    void GetHandlePoint(DPoint& out, CVxEventDefine* event, int32_t index) override;
    void DrawOutline(GdiDC& dc, const DPoint* extra) override;
    std::unique_ptr<CVxParts> Clone(int32_t share) override;
    // The curve flattened (the drawn part of an open one).
    std::vector<DPoint> CopyPoints(int32_t unused) override;

    // A stock shape of the figure-parts file: integer points and closed flag.
    void SetFromStockShape(const std::vector<POINT>& points, int32_t closed);
    int32_t GetLastAnchor() const { return m_last; }

protected:
    CVxBezierParts(const CVxBezierParts& other);
    void DrawPath(CVxFDC& fdc, intptr_t clipMode) override;
    void AppendKindBytes(std::vector<uint8_t>& out) const override;
    int32_t SoftenPasses() const override { return m_closed ? 50 : 1; }
    bool ClipsOffScreen() const override { return false; }

private:
    // Whether anchor index exists in the points (a damaged document may name
    // more anchors than it holds).
    bool HasAnchor(int32_t index) const;
    bool DrawsFilled() const { return m_closed && m_last >= 2; }
    // Points drawn by an open curve.
    int32_t OpenCount() const;
    // The control points around anchor a computed again.
    void Resmooth(int32_t anchor);
    void SmoothInner(int32_t anchor);
    void SmoothEnd(int32_t anchor);

    int32_t m_last = 0; // index of the last anchor
};
