#pragma once
// CVxPolyParts: a polyline of straight segments, open (with arrowheads) or
// closed (a filled polygon, its closing segment implied, crossings filled
// alternately). It is also the freehand stroke of the pen tool, which adds a
// point on every mouse step; strokes drawn in one go share a stroke id.
#include "shapes/PathParts.h"

#include <vector>

class CVxPolyParts : public CVxPathParts {
    KADRI_DECLARE_CLASS(CVxPolyParts)
public:
    CVxPolyParts();
    ~CVxPolyParts() override;

    // The stroke id is read from object schema 8 on.
    void Serialize(Archive& ar) override;
    void ToggleClosed() override { m_closed = m_closed ? 0 : 1; }
    int32_t AddsPointsOnMove() override { return m_freehand; }
    int32_t SelectAfterCreate() override { return m_strokeId == 0 ? 1 : 0; }
    int32_t DrawsOwnFeedback() override { return m_freehand && m_strokeId != 0 ? 1 : 0; }
    void DrawOutline(GdiDC& dc, const DPoint* extra) override;
    std::unique_ptr<CVxParts> Clone(int32_t share) override;
    std::vector<DPoint> CopyPoints(int32_t) override { return m_points; }
    // A template starts its next polyline or stroke without points.
    void ResetTemplate() override { ClearPoints(); }

    // A stock shape of the figure-parts file: a closed one drops its repeated
    // closing point.
    void SetFromStockShape(const std::vector<POINT>& points, int32_t closed);
    int32_t GetFreehand() const { return m_freehand; }
    void SetFreehand(int32_t freehand) { m_freehand = freehand; }
    uint32_t GetStrokeId() const { return m_strokeId; }
    void SetStrokeId(uint32_t id) { m_strokeId = id; }

    // Bit of the stroke id set when the view gathers strokes into a group.
    static constexpr uint32_t kGroupedStroke = 0x80000000u;

protected:
    CVxPolyParts(const CVxPolyParts& other);
    void DrawPath(CVxFDC& fdc, intptr_t clipMode) override;
    void AppendKindBytes(std::vector<uint8_t>& out) const override;

private:
    bool DrawsFilled() const { return m_closed && m_points.size() >= 3; }

    int32_t m_freehand = 0;
    uint32_t m_strokeId = 0;
};
