#pragma once
// CVxArtTextParts: a decorated text on the card. It owns both layout
// engines, the curve engine and the envelope engine, of which the block's
// engine selector makes one active: laid out, drawn and stored. The box of
// the object is kept at the size the active engine lays the text out at;
// handle drags and scaling rescale the engine and fit the box to it.
#include "arttext/ArtTextAttr.h"
#include "arttext/Henkei.h"
#include "arttext/TypeAlign.h"
#include "framework/parts/RectParts.h"

#include <string>

// The decorated-text record of the render cache: what the picture was laid
// out from (selector, block, scale and the active engine's layout state).
class CStockParamArtTextParts : public CStockParam {
public:
    explicit CStockParamArtTextParts(std::vector<uint8_t> state) : bytes(std::move(state)) {}
    bool Matches(const CStockParam& other) const override;
    std::vector<uint8_t> bytes;
};

class CVxArtTextParts : public CVxRectParts {
    KADRI_DECLARE_CLASS(CVxArtTextParts)
public:
    // Host drawing space: 254 units per inch (0.1 mm).
    static constexpr double kHostUnitsPerInch = 254.0;
    // Smallest box of the envelope engine, in document units.
    static constexpr double kMinimumEnvelope = 50.0;

    CVxArtTextParts();
    ~CVxArtTextParts() override;

    void Serialize(Archive& ar) override;
    std::unique_ptr<CVxParts> Clone(int32_t share) override;
    void Scale(CVxEventDefine* event, double sx, double sy, double ax, double ay) override;
    void MoveHandle(CVxEventDefine* event, int32_t handle, double dx, double dy) override;
    void Rotate(double degrees, const DPoint* centre) override;
    void SetStandardRatio() override { MakeSquare(); }
    void FitNaturalSize(const DPoint* bound, CVxEventDefine* event) override;
    void Flip(CVxEventDefine* event, int32_t leftRight) override;
    void SetDragKeys(CVxEventDefine* event, uint32_t keyFlags, int32_t& handle, DPoint& delta,
                     const DPoint& start) override;
    int32_t IsEmpty() override { return m_attr.byteCount == 0 ? 1 : 0; }
    void Draw(GdiDC& dc, CVxEventDefine* event) override;
    // What the drawing paints: the box, grown where the engine's size
    // exceeds it, by the outline and by a few units of rounding.
    void GetExtentCorners(Corners& out, double margin) override;
    void Invalidate(CVxEventDefine* event, int32_t) override { InvalidateExtent(event); }
    int32_t GetParam(int32_t code, void* block, int32_t extra) override;
    int32_t SetParam(int32_t code, const void* block, int32_t extra) override;

    // Copies the block into the active engine and lays the text out: a full
    // set (update 0) or an update keeping the engine's size (update 1).
    void ApplyAttrToEngine(int32_t update);
    // The block into the active engine when the engine's copy differs.
    void CopyAttrToEngine();
    // The active engine's laid-out size in document units.
    DPoint GetEngineSize() const;
    // Box = the engine's size, keeping the centre (1) or the top-left (0).
    void FitBoxToText(int32_t keepCentre);
    // Resets the box to the text's natural size, the top-left of the turned
    // bounding box staying where it was.
    void MakeSquare();
    int32_t FlipTopBottom();
    // Stores a text (null: keeps the text) and re-measures it; 0 when the
    // face cannot be made into a font (block and engine then unchanged).
    int32_t SetText(const std::string* cp932Text);
    std::string GetText() const { return std::string(ArtText(m_attr)); }

    // The smallest box the text needs; with Shift and the curve engine that
    // of a 1-point text.
    DPoint GetMinimumSize(bool shift) const;
    // The minimum box anchored at the side opposite the handle.
    static DRect MinimumRectForHandle(const DRect& box, int32_t handle, const DPoint& minimum);
    // A drag offset into the box's own (unturned) frame and back. Handles
    // are numbered where they are shown, on the turned box; the mirror bits
    // only mirror the text inside it and take no part in a drag.
    DPoint OffsetToPartFrame(const DPoint& offset) const;
    DPoint OffsetFromPartFrame(const DPoint& offset) const;

    const ARTTEXT_ATTR& Attr() const { return m_attr; }
    // The sheet's block, with the engine selector taken from it.
    void SetAttr(const ARTTEXT_ATTR& attr);
    uint8_t Engine() const { return m_engine; }
    double UnitsPerInch() const { return m_unitsPerInch; }
    void SetUnitsPerInch(double unitsPerInch) { m_unitsPerInch = unitsPerInch; }
    uint32_t Reserved() const { return m_reserved; }
    const CTypeAlign& CurveEngine() const { return m_curve; }
    const CHenkei& EnvelopeEngine() const { return m_envelope; }

protected:
    CVxArtTextParts(const CVxArtTextParts& other);
    double AngleAfterTurn(double degrees) const override { return MirroredAngleAfterTurn(degrees); }

private:
    bool Curve() const { return m_engine == artEngineCurve; }
    double MeasureScale() const { return m_unitsPerInch > 0 ? m_unitsPerInch : kHostUnitsPerInch; }
    // Rescales the active engine by absolute factors; the font scales with
    // the curve engine when scaleFont is set, and the block follows it.
    void ScaleEngine(double sx, double sy, double width, double height, bool scaleFont, bool singlePass);
    void DrawEngine(GdiDC& dc, const DPoint& origin, const DPoint& centre, intptr_t clipContext);
    std::vector<uint8_t> LayoutState() const;

    uint8_t m_engine = artEngineCurve;
    double m_unitsPerInch = 0.0;
    CTypeAlign m_curve;
    CHenkei m_envelope;
    uint32_t m_reserved = 0;
    ARTTEXT_ATTR m_attr = DefaultArtTextAttr();
    uint32_t m_dragKeys = 0;
};
