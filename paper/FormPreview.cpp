// The small picture of a sheet in the paper dialogs: FORMDATA's preview
// mapping and drawing through the program's device context.
#include "paper/FormData.h"

#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <algorithm>
#include <optional>

namespace {
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kWhite = 0xFFFFFF;

// The record as the preview draws it: an inch record in 0.1 mm, so that its
// sheet and its labels share one unit; any other record as it is.
const FORMDATA& PreviewForm(const FORMDATA& form, std::optional<FORMDATA>& converted)
{
    // Only inch records are copied. The optional owns the copy, so the returned reference stays
    // valid while the caller's optional lives.
    if (form.UnitCode != kFormUnitInch)
        return form;
    converted.emplace(form);
    converted->ConvertToTenthMm();
    return *converted;
}

// The sheet box centred on logical (0, 0).
RECT SheetBox(const FORMDATA& form)
{
    const double w = form.Width, h = form.Height;
    // Values are truncated toward zero: width 91 gives left -45 and right 46, so the box still
    // spans the full width for odd sizes.
    const int32_t left = TruncToInt(-w / 2), top = TruncToInt(-h / 2);
    return {left, top, TruncToInt(left + w), TruncToInt(top + h)};
}

// Moves logical (0, 0) from the box centre to its top-left corner.
void OriginToCorner(GdiDC& dc, const RECT& box)
{
    // Shifting the window origin by half the box size moves logical (0, 0) to the box's top-left
    // corner.
    dc.OffsetWindowOrg((box.right - box.left) / 2, (box.bottom - box.top) / 2);
}

void DrawGuides(GdiDC& dc, const FormGuides& guides)
{
    for (const FORMDATA_DECO& guide : guides)
        FORMDATA::DrawLabelShape(dc, guide.x1, guide.y1, guide.x2, guide.y2, guide.shape, nullptr);
}

// The copy turned a quarter, drawn upright in place of a turned record.
FORMDATA Turned(const FORMDATA& form, BOOL direction)
{
    // RotateQuarterTurn acts on a copy, so the caller's record is untouched.
    FORMDATA turned(form);
    turned.RotateQuarterTurn(direction);
    return turned;
}
} // namespace

void FORMDATA::SetupPreviewDC(GdiDC& dc, const RECT& target, const DPoint* offset, BOOL upright) const
{
    std::optional<FORMDATA> converted;
    const FORMDATA& form = PreviewForm(*this, converted);
    int32_t w = TruncToInt(form.Width), h = TruncToInt(form.Height);
    // When upright is false, width and height are swapped to give the extents of the turned sheet.
    if (!upright)
        std::swap(w, h);
    // MM_ISOTROPIC keeps one scale on both axes so the sheet fits target undistorted; the window
    // extents must be set before the viewport extents for this to take effect.
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(w, h);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportExt(target.right - target.left, target.bottom - target.top);
    // A viewport origin at the centre of target matches SheetBox, which centres the sheet on
    // logical (0, 0).
    dc.SetViewportOrg((target.left + target.right) / 2, (target.top + target.bottom) / 2);
    if (offset)
        dc.OffsetWindowOrg(-TruncToInt(offset->x), -TruncToInt(offset->y));
}

void FORMDATA::SetOriginToSheetCorner(GdiDC& dc) const
{
    std::optional<FORMDATA> converted;
    const FORMDATA& form = PreviewForm(*this, converted);
    dc.OffsetWindowOrg(TruncToInt(form.Width) / 2, TruncToInt(form.Height) / 2);
}

void FORMDATA::DrawPreview(GdiDC& dc, const RECT& target, BOOL upright, BOOL direction, const int32_t* selected,
                           BOOL front, std::span<const int32_t> highlight, BOOL white) const
{
    std::optional<FORMDATA> converted;
    const FORMDATA& form = PreviewForm(*this, converted);
    if (!upright) {
        // A turned record is drawn as its rotated copy, upright in its place; selected and front
        // carry over.
        Turned(form, direction).DrawPreview(dc, target, 1, direction, selected, front, {}, 0);
        return;
    }
    // SaveDC pairs with RestoreDC(-1) on both return paths, undoing the background mode and the
    // origin shift.
    dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    const RECT box = SheetBox(form);
    if (white)
        dc.FillSolidRect(box, kWhite);
    dc.MoveTo(box.left, box.top);
    dc.LineTo(box.right, box.top);
    dc.LineTo(box.right, box.bottom);
    dc.LineTo(box.left, box.bottom);
    dc.LineTo(box.left, box.top);
    // After this shift, label coordinates measured from the sheet's top-left corner land in place.
    OriginToCorner(dc, box);

    const GdiPen guidePen = GdiPen::Create(PS_DOT, 0, kBlack);
    const GdiBrush hatch = GdiBrush::Hatch(HS_FDIAGONAL, kBlack);
    // A width of 3 device pixels is converted to logical units, so the selection outline stays 3
    // pixels wide at any scale.
    SIZE redWidth{3, 0};
    dc.DPtoLP(redWidth);
    const GdiPen selectedPen = GdiPen::Create(PS_SOLID, redWidth.cx, kRed);

    if (form.IsPlain()) {
        const GdiPen previous = dc.SelectPen(guidePen);
        // A plain sheet has no labels, so only highlight[0] decides whether its guides are
        // hatched.
        const bool hatched = !highlight.empty() && highlight[0] != 0;
        for (const FORMDATA_DECO& guide : (front ? form.Front : form.Back).sheetGuides)
            DrawLabelShape(dc, guide.x1, guide.y1, guide.x2, guide.y2, guide.shape, hatched ? &hatch : nullptr);
        dc.SelectPen(previous);
        dc.RestoreDC(-1);
        return;
    }
    const std::vector<FormLabel> labels = form.Labels(front);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const FormLabel& label = labels[i];
        const DRect& r = label.box;
        // Labels past the end of highlight are left unfilled.
        const GdiBrush* fill = i < highlight.size() && highlight[i] != 0 ? &hatch : nullptr;
        if (selected && *selected == int32_t(i)) {
            const GdiPen previous = dc.SelectPen(selectedPen);
            DrawLabelShape(dc, r.left, r.top, r.right, r.bottom, label.shape, fill);
            dc.SelectPen(previous);
        } else {
            DrawLabelShape(dc, r.left, r.top, r.right, r.bottom, label.shape, fill);
        }
        // A non-zero inner diameter adds a centred circle. A 40 by 40 box at (0, 0) with diameter
        // 10 gets a circle from (15, 15) to (25, 25).
        if (label.innerDiameter != 0.0) {
            const int32_t d = TruncToInt(label.innerDiameter);
            const int32_t cx = TruncToInt((r.left + r.right) / 2) - d / 2;
            const int32_t cy = TruncToInt((r.top + r.bottom) / 2) - d / 2;
            DrawLabelShape(dc, cx, cy, cx + d, cy + d, kFormShapeEllipse, nullptr);
        }
        const POINT origin = dc.GetWindowOrg();
        // Moving the window origin by the label's corner lets guides stored relative to the label
        // draw in place; the old origin is restored afterwards for the next label.
        dc.SetWindowOrg(origin.x - TruncToInt(r.left), origin.y - TruncToInt(r.top));
        const GdiPen previous = dc.SelectPen(guidePen);
        DrawGuides(dc, *label.guides);
        dc.SelectPen(previous);
        dc.SetWindowOrg(origin.x, origin.y);
    }
    dc.RestoreDC(-1);
}

void FORMDATA::DrawLabelOutline(GdiDC& dc, const RECT& target, BOOL upright, BOOL direction, int32_t index) const
{
    std::optional<FORMDATA> converted;
    const FORMDATA& form = PreviewForm(*this, converted);
    if (!upright) {
        Turned(form, direction).DrawLabelOutline(dc, target, 1, direction, index);
        return;
    }
    if (form.IsPlain())
        return;
    dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    OriginToCorner(dc, SheetBox(form));
    DRect box;
    int32_t shape = kFormShapeRect;
    // The outline is drawn only when GetLabelRect finds that index.
    if (form.GetLabelRect(index, box, &shape, 1))
        DrawLabelShape(dc, box.left, box.top, box.right, box.bottom, shape, nullptr);
    dc.RestoreDC(-1);
}

void FORMDATA::DrawLabelShape(GdiDC& dc, double left, double top, double right, double bottom, int32_t shape,
                              const GdiBrush* brush)
{
    const int32_t l = TruncToInt(left), t = TruncToInt(top), r = TruncToInt(right), b = TruncToInt(bottom);
    // Lines ignore the brush and run from the first corner to the second.
    if (shape == kFormShapeLine) {
        dc.MoveTo(l, t);
        dc.LineTo(r, b);
        return;
    }
    // Any other shape code draws nothing.
    if (shape != kFormShapeRect && shape != kFormShapeEllipse && shape != kFormShapeDisc &&
        shape != kFormShapeCutCircle)
        return;
    // Without a brush, the null brush keeps shapes hollow; the previous brush is restored at the
    // end.
    const GdiBrush previous = dc.SelectBrush(brush ? *brush : GdiBrush::Null());
    if (shape == kFormShapeRect) {
        dc.Rectangle(l, t, r, b);
    } else if (shape != kFormShapeCutCircle) {
        dc.Ellipse(l, t, r, b);
    } else {
        // The circle's diameter is the larger box side, centred on the box and clipped to it. A 20
        // by 10 box gets a 20 circle that is cut 5 off at top and bottom.
        const int32_t d = std::max(r - l, b - t);
        const int32_t x = (l + r) / 2 - d / 2, y = (t + b) / 2 - d / 2;
        dc.SaveDC();
        dc.IntersectClipRect(l, t, r, b);
        dc.Ellipse(x, y, x + d, y + d);
        dc.RestoreDC(-1);
        dc.SaveDC();
        RECT square{x, y, x + d, y + d};
        // Clip regions use device units, so the square is converted first and normalized in case
        // the mapping flips an axis; the box outline then shows only inside the circle.
        dc.LPtoDP(square);
        const QRect device =
            QRect(QPoint(square.left, square.top), QSize(square.right - square.left, square.bottom - square.top))
                .normalized();
        const QRegion circle(device, QRegion::Ellipse);
        dc.ExtSelectClipRgn(&circle, RGN_AND);
        dc.SelectBrush(GdiBrush::Null());
        dc.Rectangle(l, t, r, b);
        dc.RestoreDC(-1);
    }
    dc.SelectBrush(previous);
}
