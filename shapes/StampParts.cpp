/*
 * The seal part, a turnable rectangle that draws its frame and characters from its STAMP_PARAM
 * block. Edits such as scaling, dragging a handle or setting the standard ratio change the box and
 * then call Rescale, which resizes the type and lays out the cells again. m_ptNatural records the
 * box size the layout was made for. m_dwDragKeys carries the keys of the current drag from
 * SetDragKeys to MoveHandle and is reset after each edit. With transparency or edge blur, drawing
 * goes through DrawOffScreen with records for the render cache; otherwise DrawDirect draws the
 * frame through CVxFDC and each character as a glyph-outline path.
 */
#include "shapes/StampParts.h"

#include "framework/dc/VxFDC.h"
#include "framework/geometry/PointTurn.h"
#include "framework/parts/EventDefine.h"
#include "framework/outline/TTBezier.h"
#include "framework/params/DrawParams.h"
#include "framework/render/DrawImage.h"
#include "platform/core/Archive.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/DeviceCoordinate.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>

KADRI_IMPLEMENT_CLASS_FILLED_BY_READING(CVxStampParts, CVxRectParts, 9, true)

namespace {
// Drawing maps the seal's box to a local space this many times finer than
// the DC's units, so the frame and the glyph outlines are rounded to a
// sixteenth of a unit: smooth on printers, the same pixels on the screen.
constexpr double kLocalScale = 16;
} // namespace

CVxStampParts::CVxStampParts() = default;

CVxStampParts::CVxStampParts(FilledByReading reading) : m_param(reading) {}

// A copy starts with no drag keys, so copies made for feedback carry no drag state.
CVxStampParts::CVxStampParts(const CVxStampParts& other)
    : CVxTurnableParts(other), m_ptNatural(other.m_ptNatural), m_param(other.m_param), m_dwDragKeys(0)
{
}

CVxStampParts::~CVxStampParts() = default;

std::unique_ptr<CVxParts> CVxStampParts::Clone(int32_t) { return std::unique_ptr<CVxParts>(new CVxStampParts(*this)); }

DRect CVxStampParts::Box() const
{
    // With fewer than two points the box is empty.
    if (m_points.size() < 2)
        return {};
    const DPoint a = m_points[0], b = m_points[1];
    // Normalized, so either order of the corners gives a positive width and height.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void CVxStampParts::Serialize(Archive& ar)
{
    // The base part is written first, then the natural size, then all 8512 bytes of the block.
    CVxRectParts::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_ptNatural.x << m_ptNatural.y;
        ar.WriteBytes(m_param.bytes.data(), m_param.bytes.size());
        return;
    }
    (void)ar.GetObjectSchema();
    DPoint natural;
    ar >> natural.x >> natural.y;
    // A non-finite natural size fails the read before the block is read.
    if (!std::isfinite(natural.x) || !std::isfinite(natural.y))
        ar.Fail(ArchiveException::badIndex);
    // Read in place: once the whole block is there, the read cannot fail
    // half way.
    ar.RequireBytes(m_param.bytes.size());
    ar.ReadBytes(m_param.bytes.data(), m_param.bytes.size());
    // The natural size is assigned only after the block has been read.
    m_ptNatural = natural;
    m_dwDragKeys = 0;
}

void CVxStampParts::Scale(CVxEventDefine* event, double sx, double sy, double ax, double ay)
{
    if (IsLocked())
        return;
    // Without direct handles the scale becomes uniform with the smaller factor. Example: sx 2 and
    // sy 1.5 both become 1.5.
    if (event && HasDirectHandles(event) == 0)
        sx = sy = std::min(sx, sy);
    CVxRectParts::Scale(event, sx, sy, ax, ay);
    Rescale(sx, sy);
    m_dwDragKeys = 0;
}

void CVxStampParts::MoveHandle(CVxEventDefine*, int32_t handle, double dx, double dy)
{
    if (IsLocked())
        return;
    double sx = 1, sy = 1;
    // DragHandle sets sx and sy from the drag. If both stay 1, the text is not rescaled.
    DragHandle(handle, dx, dy, sx, sy);
    if (sx != 1 || sy != 1) {
        // Dragging past the opposite edge makes a factor negative; the type size uses its
        // magnitude.
        sx = std::fabs(sx);
        sy = std::fabs(sy);
        // When Shift was recorded by SetDragKeys, both factors take the smaller one.
        if (m_dwDragKeys & kShiftKey)
            sx = sy = std::min(sx, sy);
        Rescale(sx, sy);
    }
    m_dwDragKeys = 0;
}

void CVxStampParts::DrawOutlineOf(CVxEventDefine& event, CVxStampParts& copy)
{
    Corners corners;
    copy.GetBoundCorners(corners, 0);
    // Records the copy's box in m_feedbackBox.
    m_feedbackBox = copy.Box();
    event.DrawXorFeedback([&](GdiDC& dc) { DrawQuad(dc, corners); });
}

// Each outline is the operation done on a copy: the outline is where the
// seal goes.
void CVxStampParts::DrawScaleFeedback(CVxEventDefine* event, double sx, double sy, double ax, double ay)
{
    if (!event || GetPointCount() != 2)
        return;
    CVxStampParts copy(*this);
    const double s = std::min(sx, sy);
    // Only the base Scale runs on the copy, because the outline needs the box and not a new text
    // layout.
    copy.CVxRectParts::Scale(nullptr, s, s, ax, ay);
    DrawOutlineOf(*event, copy);
}

void CVxStampParts::DrawMoveHandleFeedback(CVxEventDefine* event, int32_t index, double dx, double dy)
{
    // Only handles 0 to 7 are drawn.
    if (!event || index < 0 || index > 7 || GetPointCount() != 2)
        return;
    CVxStampParts copy(*this);
    double sx = 1, sy = 1;
    // The copy's factors are discarded; the outline is the dragged box.
    copy.DragHandle(index, dx, dy, sx, sy);
    DrawOutlineOf(*event, copy);
}

void CVxStampParts::DrawRotateFeedback(CVxEventDefine* event, double degrees)
{
    if (!event || GetPointCount() != 2)
        return;
    CVxStampParts copy(*this);
    copy.Rotate(degrees, nullptr);
    DrawOutlineOf(*event, copy);
}

void CVxStampParts::SetStandardRatio()
{
    if (m_points.size() < 2)
        return;
    Corners corners;
    GetBoundCorners(corners, 0);
    const DRect before = BoundingBox(corners.data(), 4);
    const DRect box = Box();
    // The square side is the shorter side of the box, and a zero side becomes 1.
    double d = std::min(box.Width(), box.Height());
    if (d == 0)
        d = 1;
    m_points[1] = {m_points[0].x + d, m_points[0].y + d};
    // Example: a 200 × 100 box gives d = 100, fx = 0.5 and fy = 1, so Rescale keeps the type size
    // and only lays out the cells again.
    const double fx = d / (box.Width() == 0 ? 1 : box.Width());
    const double fy = d / (box.Height() == 0 ? 1 : box.Height());
    RecalcPoints();
    Rescale(fx, fy);
    GetBoundCorners(corners, 0);
    const DRect after = BoundingBox(corners.data(), 4);
    // Shifts the part so the top-left of its bound box stays where it was.
    Offset(before.left - after.left, before.top - after.top);
    m_dwDragKeys = 0;
}

void CVxStampParts::FitNaturalSize(const DPoint*, CVxEventDefine*)
{
    if (m_points.size() < 2)
        return;
    // Sets the box back to the stored natural size, measured from the first point.
    m_points[1] = {m_points[0].x + m_ptNatural.x, m_points[0].y + m_ptNatural.y};
    RecalcPoints();
}

void CVxStampParts::Flip(CVxEventDefine* event, int32_t leftRight)
{
    CVxRectParts::Flip(event, leftRight);
    UnmirrorHalfTurn();
}

void CVxStampParts::SetDragKeys(CVxEventDefine* event, uint32_t keyFlags, int32_t&, DPoint&, const DPoint&)
{
    // Keys are recorded only when the event has direct handles; otherwise the value already held
    // stays.
    if (HasDirectHandles(event))
        m_dwDragKeys = keyFlags;
}

int32_t CVxStampParts::GetParam(int32_t code, void* block, int32_t)
{
    // Only the face-names code is answered; every other code returns 0.
    if (code != propFaceNames)
        return 0;
    static_cast<FaceNameList*>(block)->push_back(m_param.Face());
    return 1;
}

int32_t CVxStampParts::SetParam(int32_t code, const void* block, int32_t)
{
    if (code != propFaceNames)
        return 0;
    const std::string face = m_param.Face();
    // The first pair that matches replaces the face. The call returns 1 even when nothing matches.
    for (const auto& [from, to] : *static_cast<const FaceNameReplaceList*>(block))
        if (from == face) {
            m_param.SetFace(to);
            break;
        }
    return 1;
}

// ---- Drawing -----------------------------------------------------------------

void CVxStampParts::Draw(GdiDC& dc, CVxEventDefine* event)
{
    // The guide is drawn before the point check, so it appears even without a box.
    DrawGuide(dc, event);
    if (m_points.size() < 2)
        return;
    if (m_blockEffect.transparency == 0 && m_blockEffect.edgeBlur == 0) {
        DrawDirect(dc);
        return;
    }
    Corners corners;
    GetExtentCorners(corners, 20.0);
    const DRect area = BoundingBox(corners.data(), 4);
    OffScreenDrawing drawing;
    drawing.draw = [this](GdiDC& target) { DrawDirect(target); };
    // The records hold the angle and mirror plus the whole block with the natural size appended,
    // so a change to any of them gives different records.
    drawing.records = [this] {
        StockParams records;
        records.push_back(std::make_unique<CStockParamRectParts>(m_angle, m_mirror));
        std::vector<uint8_t> bytes(m_param.bytes.begin(), m_param.bytes.end());
        bytes.resize(bytes.size() + sizeof(DPoint));
        std::memcpy(bytes.data() + STAMP_PARAM::kSize, &m_ptNatural, sizeof(DPoint));
        records.push_back(std::make_unique<CStockParamBlocks>(std::move(bytes)));
        return records;
    };
    drawing.softenPasses = 50;
    drawing.edgeFlags = edgeAll; // a seal softens all four sides
    drawing.area = &area;
    DrawOffScreen(dc, *this, drawing);
}

void CVxStampParts::DrawDirect(GdiDC& dc)
{
    // A stored size larger than the box allows is brought down first.
    if (m_ptNatural.x > 0 && m_ptNatural.y > 0 && !CountLineChars().empty()) {
        // The size only shrinks: a fit of 0 or one not below the current size is ignored.
        const uint16_t fit = FitCharSize(m_ptNatural.x, m_ptNatural.y);
        if (fit >= 1 && fit < m_param.Size()) {
            m_param.SetSize(fit);
            // Relayout without refitting measures and lays out the cells again for the smaller
            // size.
            Relayout(nullptr, false);
        }
    }
    const DRect box = Box();
    const int32_t L = TruncToInt(box.left), T = TruncToInt(box.top);
    const double R = TruncToInt(box.right), B = TruncToInt(box.bottom);
    // The local window is a square whose side is the larger box side, clamped to 10..100000.
    // Example: a 120 × 80 box gives side 120 and a window of 1920 × 1920.
    const int32_t side = int32_t(std::clamp(std::max(R - L, B - T), 10.0, 100000.0));
    const POINT origin = dc.LPtoDP(POINT{L, T});
    const POINT corner = HeldPoint(dc.MapToDevice(double(L) + side, double(T) + side));
    const int32_t saved = dc.SaveDC();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(0, 0);
    dc.SetWindowExt(int32_t(side * kLocalScale), int32_t(side * kLocalScale));
    dc.SetViewportOrg(origin.x, origin.y);
    // The viewport spans the device extent of that square, so each local unit maps to a sixteenth
    // of a logical unit.
    dc.SetViewportExt(corner.x - origin.x, corner.y - origin.y);
    dc.SetBkMode(TRANSPARENT);

    // w and h are the box in local units; a non-square box leaves part of the square window
    // unused.
    const double w = box.Width() * kLocalScale, h = box.Height() * kLocalScale;
    const COLORREF colour = m_param.Color();
    LINE_PARAM line{1, GetFrameWidth(box.Width(), box.Height()) * kLocalScale, colour};
    FILL_PARAM fill;
    // The background is filled when the seal is inverted or not transparent. The fill is the seal
    // colour when inverted and white otherwise.
    fill.mode = m_param.Inverted() || !(m_param.Style() & STAMP_PARAM::kTransparentBack) ? 1 : 0;
    fill.faceColor = m_param.Inverted() ? colour : 0xFFFFFF;
    // The frame angle is corrected for the mirror. Left-right gives 360 - a. Top-bottom gives 30 →
    // 150 and 200 → 340.
    double frameAngle = m_angle;
    if (frameAngle != 0) {
        if (m_mirror & kMirrorLeftRight)
            frameAngle = 360 - frameAngle;
        if (m_mirror & kMirrorTopBottom)
            frameAngle = frameAngle <= 180 ? 180 - frameAngle : 540 - frameAngle;
    }
    {
        CVxFDC fdc(dc);
        fdc.SetDrawParams(&line, nullptr, &fill, nullptr);
        // Shape 1 draws a rounded rectangle with corners of 0.4 × the size; any other shape draws
        // an ellipse.
        if (m_param.Shape() == 1)
            fdc.DrawRoundRect(0, 0, w, h, 0.4 * w, 0.4 * h, frameAngle, w / 2, h / 2);
        else
            fdc.DrawEllipse(0, 0, w, h, frameAngle, w / 2, h / 2);
    }
    // Characters are turned by m_angle about the centre and mirrored point by point in DrawGlyph.
    DrawCharacters(dc, w / 2, h / 2, DegToRad(m_angle), m_mirror);
    dc.RestoreDC(saved);
}

void CVxStampParts::DrawCharacters(GdiDC& dc, double cx, double cy, double radians, uint16_t mirror)
{
    const std::optional<GdiFont> font = CreateSealFont();
    if (!font)
        return;
    // An inverted seal draws white characters on the coloured fill.
    const COLORREF colour = m_param.Inverted() ? 0xFFFFFF : m_param.Color();
    // The previous pen and brush are kept and selected back after the glyphs.
    const GdiPen pen = dc.SelectPen(GdiPen::Create(PS_SOLID, 0, colour));
    const GdiBrush brush = dc.SelectBrush(GdiBrush::Solid(colour));
    std::size_t index = 0;
    for (const auto& line : SealLines(m_param.Text()))
        for (const SealChar& c : line)
            DrawGlyph(dc, *font, c.code, index++, cx, cy, radians, mirror);
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
}

void CVxStampParts::DrawGlyph(GdiDC& dc, const GdiFont& font, uint32_t code, std::size_t index, double cx, double cy,
                              double radians, uint16_t mirror)
{
    TEXTMETRICA tm = font.GetTextMetrics();
    // The font metrics are scaled to local units.
    for (LONG* metric : {&tm.tmAscent, &tm.tmDescent, &tm.tmHeight, &tm.tmMaxCharWidth})
        *metric = LONG(*metric * kLocalScale);
    const DRect cell = m_param.Cell(index);
    const DRect r{cell.left * kLocalScale, cell.top * kLocalScale, cell.right * kLocalScale,
                  cell.bottom * kLocalScale};
    const double cellW = r.right - r.left, cellH = r.bottom - r.top;
    // A cell with non-finite or very large coordinates draws nothing.
    if (!std::isfinite(cellW) || !std::isfinite(cellH) || !std::isfinite(r.left) || !std::isfinite(r.top) ||
        std::fabs(r.left) > 1e8 || std::fabs(r.top) > 1e8)
        return;
    const double left = RoundHalfAway(r.left), top = RoundHalfAway(r.top);
    GLYPHMETRICS metrics;
    const std::vector<uint8_t> native = font.GetGlyphOutline(code, metrics);
    CTTBezier bezier;
    // An empty outline or one with no contours draws nothing.
    const int32_t contours = native.empty() ? 0 : bezier.ConvertNative(native);
    if (contours == 0)
        return;
    // The vertical form comes turned a quarter counter-clockwise for
    // columns; a seal stands its characters upright, so it is turned back
    // about the centre of the em box.
    const bool turned = font.IsVertical() && code > 0xFF;
    const double em = double(font.EmPixels()) / font.PixelsPerUnit() * kLocalScale;
    const double middle = (tm.tmAscent - tm.tmDescent) / 2.0;
    // When the font's widest character or height exceeds the cell, the glyph is squeezed toward
    // the cell's left or top edge. Example: cellW 320 and tmMaxCharWidth 400 give 0.8.
    const double squeezeX = tm.tmMaxCharWidth > cellW ? cellW / tm.tmMaxCharWidth : 1.0;
    const double squeezeY = tm.tmHeight > cellH ? cellH / tm.tmHeight : 1.0;
    // x starts at the cell's left and the baseline at top + ascent. Outline y points upward, so it
    // is subtracted.
    const double ox = left, oy = top + tm.tmAscent;
    const PointTurn turn(radians, {cx, cy});

    dc.BeginPath();
    const uint8_t* contour = bezier.Outline().data();
    const uint8_t* end = contour + bezier.Outline().size();
    std::vector<POINT> points;
    for (int32_t k = 0; k < contours && contour < end; ++k) {
        const uint32_t n = ContourPointCount(contour);
        points.resize(n);
        for (uint32_t i = 0; i < n; ++i) {
            DPoint p = ContourPoint(contour, i);
            p = {p.x * kLocalScale, p.y * kLocalScale};
            if (turned)
                p = {p.y - middle + em / 2, em / 2 - p.x + middle};
            // Each step rounds, so every point lands on a whole local unit.
            double x = RoundHalfAway(ox + p.x), y = RoundHalfAway(oy - p.y);
            if (squeezeX != 1.0)
                x = RoundHalfAway((1 - squeezeX) * left + squeezeX * x);
            if (squeezeY != 1.0)
                y = RoundHalfAway((1 - squeezeY) * top + squeezeY * y);
            DPoint q{x, y};
            if (radians != 0) {
                // Points turn about the seal's centre and are then mirrored about the same centre.
                q = turn(q);
                q = {double(RoundHalfAway(q.x)), double(RoundHalfAway(q.y))};
            }
            if (mirror & kMirrorLeftRight)
                q.x = RoundHalfAway(2 * cx - q.x);
            if (mirror & kMirrorTopBottom)
                q.y = RoundHalfAway(2 * cy - q.y);
            points[i] = {int32_t(q.x), int32_t(q.y)};
        }
        // A contour needs a start point plus at least one cubic segment. The count is cut to a
        // multiple of 3: n = 8 draws 6 points after the start.
        if (n >= 4) {
            dc.MoveTo(points[0].x, points[0].y);
            dc.PolyBezierTo(points.data() + 1, int32_t((n - 1) / 3 * 3));
            dc.CloseFigure();
        }
        // Steps past an 8-byte contour header and 16 bytes per point to the next contour.
        contour += 8 + std::size_t(n) * 16;
    }
    dc.EndPath();
    // Every contour forms one path, stroked and filled once with the pen and brush selected in
    // DrawCharacters.
    dc.StrokeAndFillPath();
}
