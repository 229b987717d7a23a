// Label regions, label outlines with their frame-line kinds, guide lines and
// crop marks, and the sheet mapping.
#include "app/document/Kadri7Doc.h"
#include "app/render/DocumentRenderer.h"
#include "app/render/SheetLabels.h"
#include "framework/parts/PartsPage.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <algorithm>
#include <cmath>

namespace {
// Full arm length of a crop mark. GetCropMarkLengths may shorten it between neighbouring labels.
constexpr int32_t kCropMarkLength = 30; // 3 mm

// The pixels of a device rectangle (right and bottom excluded), whichever
// way its corners lie.
QRect ToQRect(const RECT& r)
{
    // A QRect built from two points includes both of them, so right and bottom are pulled in by
    // one pixel.
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)).normalized();
}

// The label box centred on the origin, as the outlines draw it.
RECT CentredBox(double w, double h)
{
    // Truncation is toward zero. Example: w = 125 gives left -62 and right -62 + 125 = 63, so odd
    // sizes sit one unit to the right.
    const int32_t left = TruncToInt(-w / 2), top = TruncToInt(-h / 2);
    return RECT{left, top, left + TruncToInt(w), top + TruncToInt(h)};
}

void Stroke(GdiDC& dc, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
}
} // namespace

void SetSheetMapping(GdiDC& dc, double sheetWidth, double sheetHeight, int32_t left, int32_t top)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    // 254 logical units per inch of device pixels makes one unit 0.1 mm on any resolution. The
    // window origin at minus half the sheet puts the sheet's centre at logical 0. Example: 2100 ×
    // 2970 gives an origin of (-1050, -1485).
    dc.SetWindowExt(254, 254);
    dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    dc.SetWindowOrg(TruncToInt(-sheetWidth / 2), TruncToInt(-sheetHeight / 2));
    dc.SetViewportOrg(left, top);
}

std::vector<SheetLabel> DocumentRenderer::SheetLabels(BOOL front) const
{
    return CollectSheetLabels(m_doc.Paper(), front);
}

void DocumentRenderer::SetOriginToLabelCentre(GdiDC& dc, POINT origin, const DRect& sheet, const LabelPlace& place)
{
    // place.x and place.y are measured from the sheet's top-left corner. Moving the window origin
    // back by the label centre makes that point logical 0. Callers pass the current origin and set
    // it back afterwards.
    dc.SetWindowOrg(origin.x - TruncToInt(place.w / 2 + place.x + sheet.left),
                    origin.y - TruncToInt(place.h / 2 + place.y + sheet.top));
}

bool DocumentRenderer::MakeLabelRegion(GdiDC& dc, QRegion& region, double w, double h, int32_t shape,
                                       int32_t bleed, int32_t hole) const
{
    if (m_doc.Paper().IsPlain())
        return false;
    // The bleed is converted to device pixels once and used to grow the box and to shrink the
    // hole.
    SIZE grow{bleed, bleed};
    dc.LPtoDP(grow);
    const int32_t left = TruncToInt(-w / 2), top = TruncToInt(-h / 2);
    RECT box{left, top, TruncToInt(w + left), TruncToInt(h + top)};
    dc.LPtoDP(box);
    const QRect rect = ToQRect(box).adjusted(-grow.cx, -grow.cy, grow.cx, grow.cy);
    switch (shape) {
    // A rectangle returns at once, so a hole is never cut from a rectangular label.
    case kFormShapeRect: region = QRegion(rect); return true;
    case kFormShapeEllipse:
    case kFormShapeDisc: region = QRegion(rect, QRegion::Ellipse); break;
    case kFormShapeCutCircle: {
        const int32_t side = std::max(rect.width(), rect.height());
        QRect circle(0, 0, side, side);
        circle.moveCenter(rect.center());
        // A circle as wide as the box's larger side, centred on the box and clipped by it, so only
        // the corners are cut round.
        region = QRegion(rect).intersected(QRegion(circle, QRegion::Ellipse));
        break;
    }
    default: return false;
    }
    if (hole != 0) {
        const int32_t h0 = TruncToInt(-hole / 2.0);
        RECT holeBox{h0, h0, h0 + hole, h0 + hole};
        dc.LPtoDP(holeBox);
        // A bleed narrows the hole as much as it grows the label. If the shrunk hole is empty, no
        // hole is cut.
        const QRect holeRect = ToQRect(holeBox).adjusted(grow.cx, grow.cy, -grow.cx, -grow.cy);
        if (holeRect.isValid())
            region = region.xored(QRegion(holeRect, QRegion::Ellipse));
    }
    return true;
}

bool DocumentRenderer::ClipToCardShape(GdiDC& dc, CVxPartsPage* card, int32_t& shape)
{
    const FormLabelBase* record = LabelRecordOf(card);
    // shape is filled in even when the answer is false, as a rectangle when the card has no label
    // record.
    shape = record ? record->shape : kFormShapeRect;
    QRegion region;
    if (!record ||
        !MakeLabelRegion(dc, region, record->width, record->height, shape, 0, TruncToInt(record->innerDiameter)))
        return false;
    // Within the clip in force: a partial repaint must not spread to the card.
    dc.ExtSelectClipRgn(&region, RGN_AND);
    return true;
}

void DocumentRenderer::ClipToLabelWithBleed(GdiDC& dc, int32_t ownIndex, const LabelPlace& place,
                                            const FormLabelBase& record)
{
    const FORMDATA& paper = m_doc.Paper();
    if (paper.IsPlain())
        return;
    const DRect sheet = m_doc.GetSheetRect();
    const POINT origin = dc.GetWindowOrg();
    // MakeLabelRegion converts with the current mapping, so the origin is moved to each label's
    // centre and set back after every region.
    SetOriginToLabelCentre(dc, origin, sheet, place);
    QRegion region;
    const bool made = MakeLabelRegion(dc, region, place.w, place.h, record.shape, GetBleed(dc),
                                      TruncToInt(record.innerDiameter));
    dc.SetWindowOrg(origin.x, origin.y);
    if (!made)
        return;
    // Other labels are cut out, so that a bleed never covers a neighbour.
    QRegion others;
    // With a negative ownIndex nothing is cut out, and the clip is just the label grown by the
    // bleed.
    if (ownIndex >= 0)
        for (const SheetLabel& other : SheetLabels(FrontShown())) {
            if (other.index == ownIndex)
                continue;
            SetOriginToLabelCentre(dc, origin, sheet, other.place);
            QRegion cut;
            if (MakeLabelRegion(dc, cut, other.place.w, other.place.h, other.record->shape, 0,
                                TruncToInt(other.record->innerDiameter)))
                others += cut;
            dc.SetWindowOrg(origin.x, origin.y);
        }
    region -= others;
    dc.ExtSelectClipRgn(&region, RGN_AND);
}

void DocumentRenderer::ClipToSheetOutsideLabels(GdiDC& dc)
{
    const FORMDATA& paper = m_doc.Paper();
    if (paper.IsPlain())
        return;
    const DRect sheet = m_doc.GetSheetRect();
    RECT sheetBox{TruncToInt(sheet.left), TruncToInt(sheet.top), TruncToInt(sheet.right), TruncToInt(sheet.bottom)};
    dc.LPtoDP(sheetBox);
    // The clip becomes the sheet minus every label's region (no bleed), for drawing only between
    // the labels.
    QRegion region(ToQRect(sheetBox));
    const POINT origin = dc.GetWindowOrg();
    for (const SheetLabel& label : SheetLabels(FrontShown())) {
        SetOriginToLabelCentre(dc, origin, sheet, label.place);
        QRegion cut;
        if (MakeLabelRegion(dc, cut, label.place.w, label.place.h, label.record->shape, 0,
                            TruncToInt(label.record->innerDiameter)))
            region -= cut;
        dc.SetWindowOrg(origin.x, origin.y);
    }
    dc.ExtSelectClipRgn(&region, RGN_AND);
}

void DocumentRenderer::DrawShapeOutline(GdiDC& dc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                        int32_t shape, int32_t kind, const GdiBrush* brush)
{
    // Shapes outside the range from rectangle to cut circle draw nothing.
    if (shape < kFormShapeRect || shape > kFormShapeCutCircle)
        return;
    dc.SaveDC();
    dc.SelectBrush(brush ? *brush : GdiBrush::Null());
    // Corner marks only make sense on rectangles, so round shapes of that kind get a thin dotted
    // black outline instead.
    if (kind == kFrameCorners && shape != kFormShapeRect && shape != kFormShapeLine)
        dc.SelectPen(GdiPen::Create(PS_DOT, 0, 0));
    switch (shape) {
    case kFormShapeRect:
        if (kind == kFrameCorners) {
            // Each arm is a third of the side, at most 20 (2 mm). Example: 45 wide gives 15, and
            // 90 wide gives 20. Each corner gets one arm along each edge, pointing inward.
            const int32_t v = std::min((bottom - top) / 3, 20), h = std::min((right - left) / 3, 20);
            for (const int32_t x : {left, right})
                for (const int32_t y : {top, bottom}) {
                    Stroke(dc, x, y, x, y == top ? y + v : y - v);
                    Stroke(dc, x, y, x == left ? x + h : x - h, y);
                }
        } else {
            dc.Rectangle(left, top, right, bottom);
        }
        break;
    case kFormShapeLine: Stroke(dc, left, top, right, bottom); break;
    case kFormShapeCutCircle: {
        // A circle of the larger side, cut by the box, and the box cut by the circle.
        const int32_t side = std::max(right - left, bottom - top);
        const int32_t cx = (left + right) / 2, cy = (top + bottom) / 2;
        const RECT square{cx - side / 2, cy - side / 2, cx - side / 2 + side, cy - side / 2 + side};
        // Two passes, each in its own saved state so the narrowed clip is undone. First the circle
        // is clipped to the box, then the box edges are clipped to the circle with a null brush so
        // the fill is not painted over.
        dc.SaveDC();
        dc.IntersectClipRect(left, top, right, bottom);
        dc.Ellipse(square.left, square.top, square.right, square.bottom);
        dc.RestoreDC(-1);
        dc.SaveDC();
        RECT deviceSquare = square;
        dc.LPtoDP(deviceSquare);
        const QRegion circle(ToQRect(deviceSquare), QRegion::Ellipse);
        dc.ExtSelectClipRgn(&circle, RGN_AND);
        dc.SelectBrush(GdiBrush::Null());
        dc.Rectangle(left, top, right, bottom);
        dc.RestoreDC(-1);
        break;
    }
    // Ellipses, discs and any other shape in range are drawn as an ellipse filling the box.
    default: dc.Ellipse(left, top, right, bottom); break;
    }
    dc.RestoreDC(-1);
}

void DocumentRenderer::DrawCardShape(GdiDC& dc, CVxPartsPage* card, int32_t pen, int32_t kind, const GdiBrush* brush)
{
    int32_t width = 0;
    // The highlight width is in device pixels and becomes logical units only on screen. On a
    // printer, or for |pen| < 1, the pen stays width 0, the thinnest line.
    if (std::abs(pen) >= 1 && !dc.IsPrinting()) {
        SIZE size{std::abs(pen), std::abs(pen)};
        dc.DPtoLP(size);
        width = size.cx;
    }
    if (kind == kFrameNone)
        return;
    dc.SaveDC();
    dc.SelectPen(kind == kFrameDotted ? GdiPen::Create(PS_DOT, 0, 0)
                                      : GdiPen::Create(PS_SOLID, width, pen < 0 ? 0xFFFFFF : 0));
    const FORMDATA& paper = m_doc.Paper();
    if (!paper.IsPlain()) {
        if (const FormLabelBase* record = LabelRecordOf(card)) {
            if (record->width != 0 || record->height != 0) {
                const RECT box = CentredBox(record->width, record->height);
                DrawShapeOutline(dc, box.left, box.top, box.right, box.bottom, record->shape, kind, brush);
            }
            if (record->innerDiameter != 0) {
                const int32_t d = TruncToInt(record->innerDiameter), h0 = TruncToInt(-record->innerDiameter / 2);
                dc.SelectPen(StockPen(BLACK_PEN));
                // The disc hole always gets a black outline, filled grey when a brush is given and
                // left unfilled otherwise.
                dc.SelectBrush(brush ? GdiBrush::Solid(0xC0C0C0) : GdiBrush::Null());
                dc.Ellipse(h0, h0, h0 + d, h0 + d);
            }
        }
    } else if (paper.Width != 0 || paper.Height != 0) {
        const RECT box = CentredBox(paper.Width, paper.Height);
        dc.SelectBrush(brush ? *brush : GdiBrush::Null());
        dc.Rectangle(box.left, box.top, box.right, box.bottom);
    }
    dc.RestoreDC(-1);
}

void DocumentRenderer::DrawLabelShapeAt(GdiDC& dc, int32_t index, const GdiBrush* brush, BOOL front)
{
    DRect box;
    int32_t shape = kFormShapeRect;
    if (!m_doc.Paper().GetLabelRect(index, box, &shape, front))
        return;
    const DRect sheet = m_doc.GetSheetRect();
    dc.SaveDC();
    dc.SelectPen(GdiPen::Create(PS_SOLID, 0, 0));
    // Label rectangles are measured from the sheet's corner and are shifted into sheet-centred
    // logical units. Every label outline is drawn solid and thin.
    DrawShapeOutline(dc, TruncToInt(box.left + sheet.left), TruncToInt(box.top + sheet.top),
                     TruncToInt(box.right + sheet.left), TruncToInt(box.bottom + sheet.top), shape, kFrameSolid, brush);
    dc.RestoreDC(-1);
}

void DocumentRenderer::DrawLabelGuides(GdiDC& dc, CVxPartsPage* card, const DPoint& size, const GdiBrush* brush)
{
    const FORMDATA& paper = m_doc.Paper();
    const FormGuides* guides = nullptr;
    if (paper.IsPlain())
        guides = &m_doc.GetLabelList(FrontShown() ? kSideFront : kSideBack).sheetGuides;
    else if (const FormLabelBase* record = LabelRecordOf(card))
        guides = &record->guides;
    if (!guides || guides->empty())
        return;
    dc.SaveDC();
    dc.SelectPen(GdiPen::Create(PS_SOLID, 0, 0));
    for (const FORMDATA_DECO& guide : *guides)
        DrawShapeOutline(dc, TruncToInt(guide.x1 - size.x / 2), TruncToInt(guide.y1 - size.y / 2),
                         TruncToInt(guide.x2 - size.x / 2), TruncToInt(guide.y2 - size.y / 2), guide.shape,
                         kFrameSolid, brush);
    dc.RestoreDC(-1);
}

std::array<int32_t, 4> DocumentRenderer::GetCropMarkLengths(int32_t c, int32_t n, int32_t r, int32_t m, double gapX,
                                                             double gapY)
{
    std::array<int32_t, 4> lengths{kCropMarkLength, kCropMarkLength, kCropMarkLength, kCropMarkLength};
    const auto shorten = [](int32_t index, int32_t count, double gap, int32_t& before, int32_t& after) {
        // A mark is kept full length when there is a single label that way, no gap, or a half gap
        // of 32 or more. Otherwise only the sides facing a neighbour are shortened.
        if (count <= 1 || gap <= 0)
            return;
        const int32_t half = TruncToInt(gap) / 2;
        if (half >= 32)
            return;
        // Example: gap 20 gives half 10 and length 8. A label in column 0 of 3 keeps 30 on its
        // left and gets 8 on its right.
        if (index > 0)
            before = half - 2;
        if (index < count - 1)
            after = half - 2;
    };
    // The order is left, top, right, bottom, matching DrawCornerCropMarks.
    shorten(c, n, gapX, lengths[0], lengths[2]);
    shorten(r, m, gapY, lengths[1], lengths[3]);
    return lengths;
}

void DocumentRenderer::DrawCornerCropMarks(GdiDC& dc, const RECT& box, int32_t left, int32_t top, int32_t right,
                                           int32_t bottom)
{
    // The marks start one unit outside the label and each runs outward from its corner, away from
    // the label.
    const int32_t l = box.left - 1, t = box.top - 1, r = box.right + 1, b = box.bottom + 1;
    dc.SaveDC();
    dc.SelectPen(GdiPen::Create(PS_SOLID, 0, 0));
    Stroke(dc, l, t, l - left, t);
    Stroke(dc, l, t, l, t - top);
    Stroke(dc, r, t, r + right, t);
    Stroke(dc, r, t, r, t - top);
    Stroke(dc, l, b, l - left, b);
    Stroke(dc, l, b, l, b + bottom);
    Stroke(dc, r, b, r + right, b);
    Stroke(dc, r, b, r, b + bottom);
    dc.RestoreDC(-1);
}

void DocumentRenderer::DrawCropMarks(GdiDC& dc)
{
    const FORMDATA& paper = m_doc.Paper();
    if (paper.IsPlain())
        return;
    const DRect sheet = m_doc.GetSheetRect();
    const BOOL front = FrontShown();
    const FormSide& side = m_doc.GetLabelList(front ? kSideFront : kSideBack);
    for (const SheetLabel& label : SheetLabels(front)) {
        // Labels of zero size get no marks.
        if (label.place.w == 0 && label.place.h == 0)
            continue;
        std::array<int32_t, 4> lengths{kCropMarkLength, kCropMarkLength, kCropMarkLength, kCropMarkLength};
        // Only fixed layouts have blocks with gaps. Other papers keep the full 3 mm on every side.
        if (paper.IsFixed()) {
            const FORMDATA_FIXED& block = side.blocks[label.block];
            const DPoint gaps = CKadri7Doc::GetBlockGaps(block);
            lengths = GetCropMarkLengths(label.column, int32_t(block.columns.size()), label.row,
                                         int32_t(block.rows.size()), gaps.x, gaps.y);
        }
        // The saved state also restores the window origin that SetOriginToLabelCentre moves.
        dc.SaveDC();
        SetOriginToLabelCentre(dc, dc.GetWindowOrg(), sheet, label.place);
        DrawCornerCropMarks(dc, CentredBox(label.place.w, label.place.h), lengths[0], lengths[1], lengths[2],
                            lengths[3]);
        dc.RestoreDC(-1);
    }
}
