#pragma once
// CVxStampParts: a seal (印鑑): one to a few lines of text set one character
// to a cell inside a round or square frame, in one colour. Everything that
// makes the seal is its STAMP_PARAM block; the layout writes the character
// size and the cells into the block, so drawing only reads it.
//
// Text is measured at the virtual resolution of GdiFont (kMeasureDpi), in
// whatever logical units the box is given in, so a seal lays out alike on
// the screen, on printers and in PDF.
#include "framework/parts/TurnableParts.h"
#include "shapes/StampParam.h"

#include <optional>
#include <utility>
#include <vector>

class GdiFont;

class CVxStampParts : public CVxTurnableParts {
    KADRI_DECLARE_CLASS(CVxStampParts)
public:
    CVxStampParts();
    ~CVxStampParts() override;

    void Serialize(Archive& ar) override;
    void Scale(CVxEventDefine* event, double sx, double sy, double ax, double ay) override;
    // The box follows the handle; the character size follows the vertical
    // factor, or the smaller one while Shift is held.
    void MoveHandle(CVxEventDefine* event, int32_t handle, double dx, double dy) override;
    // The box becomes square on its smaller side, its top-left kept.
    void SetStandardRatio() override;
    void FitNaturalSize(const DPoint* bound, CVxEventDefine* event) override;
    void Flip(CVxEventDefine* event, int32_t leftRight) override;
    void SetDragKeys(CVxEventDefine* event, uint32_t keyFlags, int32_t& handle, DPoint& delta,
                     const DPoint& start) override;
    // The outlines the scale, handle drag or turn would give, turned and
    // mirrored as the seal is shown.
    void DrawScaleFeedback(CVxEventDefine* event, double sx, double sy, double ax, double ay) override;
    void DrawMoveHandleFeedback(CVxEventDefine* event, int32_t index, double dx, double dy) override;
    void DrawRotateFeedback(CVxEventDefine* event, double degrees) override;
    void Draw(GdiDC& dc, CVxEventDefine* event) override;
    std::unique_ptr<CVxParts> Clone(int32_t share) override;
    int32_t GetParam(int32_t code, void* block, int32_t extra) override;
    int32_t SetParam(int32_t code, const void* block, int32_t extra) override;

    // ---- Layout ------------------------------------------------------------
    // Frame width: 5 % (10 % with the thick frame) of half the smaller side.
    double GetFrameWidth(double w, double h) const;
    // The box the cells fill: inset by the frame; a round seal moves every
    // edge a quarter of the way to the centre.
    DRect InnerBox(double w, double h) const;
    // Characters per line; a trailing empty line is not counted.
    std::vector<uint16_t> CountLineChars() const;
    // The seal font at the block's size (or the given one), angle 0: height
    // -MulDiv(254, size, 720) logical units, bold and italic from the
    // style, the vertical form of the face in vertical writing. A face that
    // is not installed is measured as "ＭＳ 明朝".
    std::optional<GdiFont> CreateSealFont(std::optional<uint16_t> size = std::nullopt) const;
    // Each character's extent into its cell entry (0, 0, cx, cy); answers
    // the font's largest character width and its height.
    std::pair<int32_t, int32_t> MeasureText();
    // The measured extent centred in the cell, squeezed along the line's
    // direction only as far as the cell demands.
    static DRect FitCharInCell(const DRect& extent, const DRect& cell, bool vertical);
    void LayoutCells(const std::vector<uint16_t>& counts, double w, double h);
    void LayoutInBox();
    // The largest size whose characters fit a box of w × h; the block's
    // size is left. An empty text answers the block's size.
    uint16_t FitCharSize(double w, double h) const;
    // The size scaled by sy (10 to 9990; sy exactly 1 leaves it), the cells
    // for the current box, the natural size the box.
    void Rescale(double sx, double sy);
    // The text to full width (within the field), the face to "ＭＳ 明朝"
    // when it cannot show Japanese here; with a size the box and natural
    // size take it; with refit the largest size that fits; then the cells.
    void Relayout(const DPoint* size, bool refit);

    const STAMP_PARAM& Block() const { return m_param; }
    STAMP_PARAM& Block() { return m_param; }
    void SetBlock(const STAMP_PARAM& param) { m_param = param; }
    const DPoint& Natural() const { return m_ptNatural; }
    void SetNatural(const DPoint& natural) { m_ptNatural = natural; }
    uint32_t DragKeys() const { return m_dwDragKeys; }
    // The unturned box of the seal.
    DRect Box() const;

    static constexpr uint32_t kShiftKey = 4;

protected:
    CVxStampParts(const CVxStampParts& other);

private:
    // Made by name to be read: the block is left for Serialize to fill.
    explicit CVxStampParts(FilledByReading reading);
    // The box of a changed copy as the XOR outline.
    void DrawOutlineOf(CVxEventDefine& event, CVxStampParts& copy);
    // The frame and the characters on the DC as it is mapped.
    void DrawDirect(GdiDC& dc);
    void DrawCharacters(GdiDC& dc, double cx, double cy, double radians, uint16_t mirror);
    void DrawGlyph(GdiDC& dc, const GdiFont& font, uint32_t code, std::size_t index, double cx, double cy,
                   double radians, uint16_t mirror);

    DPoint m_ptNatural{0, 0};
    STAMP_PARAM m_param;
    uint32_t m_dwDragKeys = 0;
};
