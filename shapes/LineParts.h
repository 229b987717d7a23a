#pragma once
// CVxLineParts: a straight line between a start and an end point, drawn with
// the pen of its line block and the arrowheads of its arrowhead block,
// possibly semi-transparent or with a blurred edge (off screen). Its
// direction lives in the points; the box angle stays 0.
#include "framework/parts/RectParts.h"

class CVxLineParts : public CVxRectParts {
    KADRI_DECLARE_CLASS(CVxLineParts)
public:
    CVxLineParts();
    ~CVxLineParts() override;

    void Serialize(Archive& ar) override;
    void Scale(CVxEventDefine* event, double sx, double sy, double ax, double ay) override;
    void MoveHandle(CVxEventDefine* event, int32_t handle, double dx, double dy) override;
    void Rotate(double degrees, const DPoint* centre) override;
    // Turns the line about its midpoint so that it points in that direction.
    void SetAngle(double degrees) override;
    void Flip(CVxEventDefine* event, int32_t leftRight) override;
    // Both end points at the press point.
    void AddPoint(double x, double y) override;
    void RemoveLastPoint(int32_t) override {}
    int32_t GetHandleCount(CVxEventDefine*) override { return 2; }
    void GetHandlePoint(DPoint& out, CVxEventDefine* event, int32_t index) override;
    int32_t IsStraightLine() override { return 1; }
    int32_t IsRotated() override { return 0; }
    int32_t IsTurnedOrFree() override { return 0; }
    void Invalidate(CVxEventDefine* event, int32_t unused) override;
    void DrawScaleFeedback(CVxEventDefine* event, double sx, double sy, double ax, double ay) override;
    void DrawMoveHandleFeedback(CVxEventDefine* event, int32_t index, double dx, double dy) override;
    void DrawRotateFeedback(CVxEventDefine* event, double degrees) override;
    void Draw(GdiDC& dc, CVxEventDefine* event) override;
    void DrawOutline(GdiDC& dc, const DPoint* extra) override;
    int32_t HasDirectHandles(CVxEventDefine*) override { return 1; }
    // The direction from start to end in degrees [0, 360), counter-clockwise.
    double GetAngle() override;
    DPoint* GetPoints() override { return CVxParts::GetPoints(); }
    void RecalcPoints() override {}
    void CommitPoints(int32_t flag) override;
    void GetBoundCorners(Corners& out, double margin) override;
    // The line as a band 1.5 handle sizes wide around it (host given).
    int32_t GetOutlineRgn(QPainterPath& region, CVxEventDefine* event, int32_t device) override;
    void GetExtentCorners(Corners& out, double margin) override;
    std::unique_ptr<CVxParts> Clone(int32_t share) override;
    int32_t GetParam(int32_t code, void* block, int32_t extra) override;
    int32_t SetParam(int32_t code, const void* block, int32_t extra) override;

    const LINE_PARAM& GetLine() const { return m_line; }
    const ARROW_PARAM& GetArrow() const { return m_arrow; }
    // The whole blocks, as the figure sheet writes them.
    void SetBlocks(const LINE_PARAM& line, const ARROW_PARAM& arrow) { m_line = line, m_arrow = arrow; }

protected:
    CVxLineParts(const CVxLineParts& other);

private:
    void DrawLine(GdiDC& dc);

    LINE_PARAM m_line;
    ARROW_PARAM m_arrow;
};
