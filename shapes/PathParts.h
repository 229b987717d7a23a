#pragma once
// CVxPathParts: what the free curve and the polyline share: a chain of
// points with a line, arrowhead and fill block and a closed flag; box
// scaling that never mirrors, turning and mirroring that carry the gradient
// along, the painted area (arrowheads only when open) and the property codes.
#include "framework/parts/Parts.h"

class CVxFDC;

class CVxPathParts : public CVxParts {
    KADRI_DECLARE_ABSTRACT_CLASS(CVxPathParts)
public:
    ~CVxPathParts() override;

    // The blocks and the closed flag, after the base part.
    void Serialize(Archive& ar) override;
    // The points' box scaled about the anchor; every point keeps its place in
    // the box, so a negative factor does not mirror.
    void Scale(CVxEventDefine* event, double sx, double sy, double ax, double ay) override;
    void Rotate(double degrees, const DPoint* centre) override;
    void Flip(CVxEventDefine* event, int32_t leftRight) override;
    int32_t IsPointPath() override { return 1; }
    int32_t IsTurnedOrFree() override { return 1; }
    void Invalidate(CVxEventDefine* event, int32_t unused) override;
    void DrawScaleFeedback(CVxEventDefine* event, double sx, double sy, double ax, double ay) override;
    void DrawMoveHandleFeedback(CVxEventDefine* event, int32_t index, double dx, double dy) override;
    void DrawRotateFeedback(CVxEventDefine* event, double degrees) override;
    void Draw(GdiDC& dc, CVxEventDefine* event) override;
    void GetExtentCorners(Corners& out, double margin) override;
    int32_t GetParam(int32_t code, void* block, int32_t extra) override;
    int32_t SetParam(int32_t code, const void* block, int32_t extra) override;

    const LINE_PARAM& GetLine() const { return m_line; }
    const ARROW_PARAM& GetArrow() const { return m_arrow; }
    const FILL_PARAM& GetFill() const { return m_fill; }
    int32_t IsClosed() const { return m_closed; }
    // What a stock shape of the figure-parts file hands over.
    void SetClosed(int32_t closed) { m_closed = closed; }
    // The whole blocks, as the figure sheet writes them.
    void SetBlocks(const LINE_PARAM& line, const ARROW_PARAM& arrow, const FILL_PARAM& fill)
    {
        m_line = line, m_arrow = arrow, m_fill = fill;
    }

protected:
    CVxPathParts();
    CVxPathParts(const CVxPathParts& other);

    // The kind's drawing into a DC loaded with its blocks; clip mode for
    // closed fills.
    virtual void DrawPath(CVxFDC& fdc, intptr_t clipMode) = 0;
    // The kind's fields after the blocks, for the render cache.
    virtual void AppendKindBytes(std::vector<uint8_t>& out) const = 0;
    // The softening of the off-screen mask's edge (1 for open curves).
    virtual int32_t SoftenPasses() const { return 50; }
    // Whether the band drawings of the off-screen rendering clip fills.
    virtual bool ClipsOffScreen() const { return true; }

    LINE_PARAM m_line;
    ARROW_PARAM m_arrow;
    FILL_PARAM m_fill;
    int32_t m_closed = 0;

private:
    void DrawWithBlocks(GdiDC& dc, intptr_t clipMode);
};
