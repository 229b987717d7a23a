#pragma once
// CVxFigParts: a filled figure in a turnable, mirrorable box: rectangle,
// rounded rectangle, regular polygon or star, ellipse, or a pie, chord or
// arc cut from the ellipse, with its line, arrowhead (arc only), fill and
// shape blocks.
#include "framework/parts/RectParts.h"

#include <vector>

class CVxFDC;

enum FigureKind : int32_t {
    figRect = 0,
    figRoundRect = 1,
    figPolygon = 2,
    figEllipse = 3,
    figPie = 4,
    figChord = 5,
    figArc = 6,
};

// The shape block as the figure reads it: point1 the corner rounding in
// percent of half the box width and height, point2 and point3 the start and
// end directions of a pie, chord or arc (length 1000, (0, 0) unset), value1
// the corner count, value2 the star flag, ratio the star's inner radius in
// percent of the outer one. The defaults: square corners, no directions, 5
// corners, no star, 38 %.
FIGSHAPE_PARAM DefaultFigShape();

class CVxFigParts : public CVxRectParts {
    KADRI_DECLARE_CLASS(CVxFigParts)
public:
    CVxFigParts();
    ~CVxFigParts() override;

    void Serialize(Archive& ar) override;
    // Box handles as the rectangle; the rounding handle sets the corners;
    // handle -1 at a point sets the end direction of a pie, chord or arc.
    void MoveHandle(CVxEventDefine* event, int32_t handle, double dx, double dy) override;
    // Makes the box square on its smaller side, keeping its top-left.
    void SetStandardRatio() override;
    void Flip(CVxEventDefine* event, int32_t leftRight) override;
    void AddPoint(double x, double y) override;
    // Pie, chord, arc: cancels the directions (a full ellipse).
    void RemoveLastPoint(int32_t flag) override;
    // A tool's template starts its next pie, chord or arc without directions.
    void ResetTemplate() override;
    // Pie -> chord -> arc -> pie.
    void ToggleClosed() override;
    int32_t GetHandleCount(CVxEventDefine* event) override;
    void GetHandlePoint(DPoint& out, CVxEventDefine* event, int32_t index) override;
    void GetOppositeHandlePoint(DPoint& out, CVxEventDefine* event, int32_t index) override;
    int32_t InClickStage(int32_t advance) override;
    int32_t HasAdjustHandle() override { return m_kind == figRoundRect ? 1 : 0; }
    void Invalidate(CVxEventDefine* event, int32_t unused) override;
    void DrawScaleFeedback(CVxEventDefine* event, double sx, double sy, double ax, double ay) override;
    void DrawMoveHandleFeedback(CVxEventDefine* event, int32_t index, double dx, double dy) override;
    void DrawRotateFeedback(CVxEventDefine* event, double degrees) override;
    void Draw(GdiDC& dc, CVxEventDefine* event) override;
    void DrawOutline(GdiDC& dc, const DPoint* extra) override;
    void GetExtentCorners(Corners& out, double margin) override;
    std::unique_ptr<CVxParts> Clone(int32_t share) override;
    int32_t GetParam(int32_t code, void* block, int32_t extra) override;
    int32_t SetParam(int32_t code, const void* block, int32_t extra) override;
    // The outline as points (cut-out along the figure).
    std::vector<DPoint> CopyPoints(int32_t unused) override;

    // Draws the shape of the kind in the box, turned by angle about the
    // centre (the box centre when null).
    void DrawFigureShape(CVxFDC& fdc, const DRect& box, double angle, const DPoint* centre);
    // The corners (and inner points) of the regular polygon or star.
    std::vector<DPoint> GetStarPoints(const DRect& box, double angle, const DPoint& centre);

    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    const FIGSHAPE_PARAM& GetShape() const { return m_shape; }
    const FILL_PARAM& GetFill() const { return m_fill; }
    const LINE_PARAM& GetLine() const { return m_line; }
    const ARROW_PARAM& GetArrow() const { return m_arrow; }
    // The whole blocks, as the figure sheet writes them.
    void SetBlocks(const LINE_PARAM& line, const ARROW_PARAM& arrow, const FILL_PARAM& fill, const FIGSHAPE_PARAM& shape)
    {
        m_line = line, m_arrow = arrow, m_fill = fill, m_shape = shape;
    }
    int32_t GetClickCount() const { return m_clicks; }

protected:
    CVxFigParts(const CVxFigParts& other);

private:
    DRect Box() const;
    bool IsCut() const { return m_kind >= figPie && m_kind <= figArc; }
    int32_t BoxHandleCount(CVxEventDefine* event);
    DPoint RoundingHandle();
    // The direction from the box centre to a point, length 1000.
    DPoint DirectionTo(double x, double y) const;
    DPoint DirectionPoint(const DRect& box, const DPoint& direction) const;
    // The two points of a pie, chord or arc on the box's ellipse, in the
    // order they are drawn; false while no start direction is set.
    bool CutPoints(const DRect& box, DPoint& first, DPoint& second) const;
    // A pie is drawn for the pie, and for any kind until the end is set.
    bool DrawsPie() const;
    void DrawAll(GdiDC& dc, intptr_t clipMode);

    LINE_PARAM m_line;
    ARROW_PARAM m_arrow;
    FILL_PARAM m_fill;
    FIGSHAPE_PARAM m_shape;
    int32_t m_kind = figRoundRect;
    int32_t m_clicks = 0; // pie, chord and arc creation: presses taken
};
