/*
 * Implements the decorated-text object on top of the rectangle object. It keeps a block of text
 * attributes and copies it into whichever layout engine the selector picks, the curve engine or
 * the envelope engine. It keeps the two-point box sized to what that engine lays out. Handle
 * drags, scaling, squaring and fitting work in the box's unturned frame, rescale the engine
 * through ScaleEngine and then refit the box to GetEngineSize. Drawing builds a font from the
 * block's style and hands it to the active engine, either directly, through a screen copy keyed by
 * LayoutState records, or off-screen. Storing writes the selector, scale and reserved value, then
 * only the active engine, whose block becomes the object's on loading.
 */
#include "arttext/ArtTextParts.h"

#include "arttext/ArtGlyphSource.h"
#include "arttext/ArtShared.h"
#include "arttext/Text3D.h"
#include "framework/parts/EventDefine.h"
#include "framework/render/DeviceCopy.h"
#include "framework/tools/ToolInput.h"
#include "platform/core/Archive.h"
#include "platform/gdi/FontFaces.h"
#include "platform/gdi/GdiDC.h"

#include <algorithm>
#include <cmath>
#include <cstring>

KADRI_IMPLEMENT_CLASS(CVxArtTextParts, CVxRectParts, 9, true)

namespace {
// Objects of schema 2 and later store the reserved value.
constexpr int32_t kReservedSchema = 2;
// Scale stores this as the drag keys when the two factors differ: a value without MK_SHIFT, so the
// font is scaled only when the object is turned.
constexpr uint32_t kDragKeysSimple = 1;
// How far, in document units, the painted text may pass its laid-out box
// when its curves are filled at device pixels.
constexpr double kRoundingAllowance = 5.0;

// Appends the value's object representation byte for byte. LayoutState builds its records this
// way, so two records match only when every byte agrees.
template <typename T>
void AppendRaw(std::vector<uint8_t>& bytes, const T& value)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof(T));
}

void AppendPoint(std::vector<uint8_t>& bytes, const DPoint& p)
{
    AppendRaw(bytes, p.x);
    AppendRaw(bytes, p.y);
}

// The moving sides of the box placed at w by h from the opposite sides.
DRect PlaceMovingSides(DRect box, int32_t handle, double w, double h)
{
    // The sets below fix the handle numbering, clockwise from the top-left: 0 top-left, 1 top, 2
    // top-right, 3 right, 4 bottom-right, 5 bottom, 6 bottom-left, 7 left. Example: box 0,0–100,50
    // with handle 0, w 80 and h 40 gives left 20 and top 10, while right and bottom stay.
    if (handle == 0 || handle == 6 || handle == 7)
        box.left = box.right - w;
    if (handle == 2 || handle == 3 || handle == 4)
        box.right = box.left + w;
    if (handle == 0 || handle == 1 || handle == 2)
        box.top = box.bottom - h;
    if (handle == 4 || handle == 5 || handle == 6)
        box.bottom = box.top + h;
    return box;
}
} // namespace

// Another type of record fails the cast and never matches. Art-text records match only when their
// layout states are identical byte for byte.
bool CStockParamArtTextParts::Matches(const CStockParam& other) const
{
    const auto* record = dynamic_cast<const CStockParamArtTextParts*>(&other);
    return record && record->bytes == bytes;
}

CVxArtTextParts::CVxArtTextParts() = default;

CVxArtTextParts::CVxArtTextParts(const CVxArtTextParts& other)
    : CVxRectParts(other), m_engine(other.m_engine), m_unitsPerInch(other.m_unitsPerInch),
      m_reserved(other.m_reserved), m_attr(other.m_attr)
{
    // The active engine whole, its block included: a copy is laid out as
    // its original, not again.
    if (Curve())
        m_curve = other.m_curve;
    else
        m_envelope = other.m_envelope;
    // Since the engine's block was copied along with it, this normally finds no difference. It
    // lays the text out again only when the copied engine's block differs from the object's.
    CopyAttrToEngine();
}

CVxArtTextParts::~CVxArtTextParts() = default;

// Always a deep copy through the protected copy constructor; the share argument is not used.
std::unique_ptr<CVxParts> CVxArtTextParts::Clone(int32_t)
{
    return std::unique_ptr<CVxParts>(new CVxArtTextParts(*this));
}

// The engines are not touched here. The next CopyAttrToEngine (from Draw, storing or ScaleEngine)
// sees the difference and updates the active engine.
void CVxArtTextParts::SetAttr(const ARTTEXT_ATTR& attr)
{
    m_attr = attr;
    m_engine = attr.engine;
}

// --- Archive ----------------------------------------------------------------------------

void CVxArtTextParts::Serialize(Archive& ar)
{
    CVxRectParts::Serialize(ar);
    if (ar.IsStoring()) {
        // Loading reads these back in the same order: selector, units per inch, reserved value,
        // then the engine.
        ar << m_engine << m_unitsPerInch << m_reserved;
        // Only the engine's copy of the block is written, so the engine is brought up to date
        // before it is stored.
        CopyAttrToEngine();
        if (Curve())
            m_curve.Serialize(ar);
        else
            m_envelope.Serialize(ar);
        return;
    }
    // Objects stored before schema 2 have no reserved value, and it stays 0.
    const int32_t schema = int32_t(ar.GetObjectSchema());
    uint8_t engine = 0;
    double unitsPerInch = 0;
    uint32_t reserved = 0;
    ar >> engine >> unitsPerInch;
    if (schema >= kReservedSchema)
        ar >> reserved;
    // Fail is called for an unknown selector, or for a scale that is not finite or lies outside 0
    // to 1e6. Any accepted selector other than the curve one reads the envelope engine.
    if (engine > artEngineEnvelope || !std::isfinite(unitsPerInch) || unitsPerInch < 0 || unitsPerInch > 1e6)
        ar.Fail(ArchiveException::badIndex);
    // Only the active engine is read; the other one keeps its default state.
    if (engine == artEngineCurve) {
        m_curve.Serialize(ar);
        m_attr = m_curve.Attr();
    } else {
        m_envelope.Serialize(ar);
        m_attr = m_envelope.Attr();
    }
    m_engine = engine;
    m_unitsPerInch = unitsPerInch;
    m_reserved = reserved;
    // The engine's selector is the object's: a block naming the other engine
    // would lay the text out with an engine that was never read.
    m_attr.engine = engine;
}

// --- Engine ------------------------------------------------------------------------------

void CVxArtTextParts::ApplyAttrToEngine(int32_t update)
{
    // The block's selector is forced to the object's before it reaches the engine, so the copy
    // handed over names the object's engine.
    m_attr.engine = m_engine;
    // A full set lays the text out afresh at MeasureScale. An update keeps the engine's current
    // size; the envelope, for example, reshapes its curves only when the shape row changed.
    if (Curve()) {
        if (update)
            m_curve.UpdateAttr(m_attr);
        else
            m_curve.SetAttr(m_attr, MeasureScale());
    } else {
        if (update)
            m_envelope.UpdateAttr(m_attr);
        else
            m_envelope.SetAttr(m_attr, MeasureScale());
    }
}

void CVxArtTextParts::CopyAttrToEngine()
{
    // The whole block is compared as raw bytes, so any changed byte triggers an update. The update
    // keeps the engine's size, so a box fitted earlier stays fitted.
    const ARTTEXT_ATTR& held = Curve() ? m_curve.Attr() : m_envelope.Attr();
    if (std::memcmp(&held, &m_attr, sizeof m_attr) != 0)
        ApplyAttrToEngine(1);
}

DPoint CVxArtTextParts::GetEngineSize() const { return Curve() ? m_curve.OverallSize() : m_envelope.OverallSize(); }

// With fewer than two points the box starts at (0,0). Example with the centre kept: box
// 0,0–200,100 and engine size 100×40 give centre (100,50), origin (50,30) and box 50,30–150,70.
void CVxArtTextParts::FitBoxToText(int32_t keepCentre)
{
    const DPoint size = GetEngineSize();
    DRect box = m_points.size() >= 2 ? BoundingBox(m_points.data(), int32_t(m_points.size())) : DRect{};
    DPoint origin{box.left, box.top};
    if (keepCentre) {
        const DPoint c = box.CenterPoint();
        origin = {c.x - size.x / 2, c.y - size.y / 2};
    }
    SetRectPoints(DRect{origin.x, origin.y, origin.x + size.x, origin.y + size.y});
    RecalcPoints();
}

// The first stored point stays put and the box takes the engine's size from there. Bound and event
// are not used, and with no points the box starts at (0,0).
void CVxArtTextParts::FitNaturalSize(const DPoint*, CVxEventDefine*)
{
    const DPoint first = m_points.empty() ? DPoint{} : m_points.front();
    const DPoint size = GetEngineSize();
    SetRectPoints(DRect{first.x, first.y, first.x + size.x, first.y + size.y});
    RecalcPoints();
}

// Measures the turned bounding box, lays the text out from scratch, fits the box to the new
// natural size, then shifts every point so the new top-left lands on the old one. Example: old
// top-left (10,20) and new (40,25) move each point by (−30,−5).
void CVxArtTextParts::MakeSquare()
{
    Corners before;
    GetBoundCorners(before, 0);
    const DRect b1 = BoundingBox(before.data(), 4);
    ApplyAttrToEngine(0);
    FitNaturalSize(nullptr, nullptr);
    Corners after;
    GetBoundCorners(after, 0);
    const DRect b2 = BoundingBox(after.data(), 4);
    for (DPoint& p : m_points)
        p = {p.x + b1.left - b2.left, p.y + b1.top - b2.top};
    RecalcPoints();
}

// Works on a copy of the block, so a failed measure leaves the block untouched. A null text
// re-measures the current text, which SetParam relies on after changing the face.
int32_t CVxArtTextParts::SetText(const std::string* text)
{
    ARTTEXT_ATTR attr = m_attr;
    if (text)
        SetArtText(attr, *text);
    if (!CArtShared(MeasureScale()).Measure(attr))
        return 0;
    m_attr = attr;
    CopyAttrToEngine();
    return 1;
}

// The engine is updated first so the scale applies to the current block.
void CVxArtTextParts::ScaleEngine(double sx, double sy, double width, double height, bool scaleFont, bool singlePass)
{
    CopyAttrToEngine();
    if (Curve()) {
        m_curve.ScaleBy(sx, sy, width, height, scaleFont, singlePass);
        // Only the curve engine changes the font size, and the object's block then takes the size
        // the engine chose.
        if (scaleFont)
            m_attr = m_curve.Attr();
    } else {
        // The envelope engine scales its curves only; width, height and both flags are not used
        // for it.
        m_envelope.ScaleBy(sx, sy);
    }
}

// --- Geometry ---------------------------------------------------------------------------

DPoint CVxArtTextParts::GetMinimumSize(bool shift) const
{
    // The curve engine measures a copy of the block.
    if (Curve()) {
        ARTTEXT_ATTR attr = m_attr;
        return m_curve.MeasureNatural(attr, shift);
    }
    // Flat envelope text needs only the fixed minimum. Extruded text is measured, and the result
    // is never smaller than kMinimumEnvelope on either axis.
    if (!m_attr.threeD)
        return {kMinimumEnvelope, kMinimumEnvelope};
    DPoint size{kMinimumEnvelope, kMinimumEnvelope};
    CText3D::Measure(m_attr, 0, 0, size, Polygons{});
    return {std::max(size.x, kMinimumEnvelope), std::max(size.y, kMinimumEnvelope)};
}

DRect CVxArtTextParts::MinimumRectForHandle(const DRect& box, int32_t handle, const DPoint& minimum)
{
    return PlaceMovingSides(box, handle, minimum.x, minimum.y);
}

// Turning by minus the angle about the origin undoes the turn. An offset is a difference, so it
// needs no centre.
DPoint CVxArtTextParts::OffsetToPartFrame(const DPoint& offset) const
{
    DPoint p = offset;
    RotatePoint(-DegToRad(m_angle), 0, 0, p);
    return p;
}

DPoint CVxArtTextParts::OffsetFromPartFrame(const DPoint& offset) const
{
    DPoint p = offset;
    RotatePoint(DegToRad(m_angle), 0, 0, p);
    return p;
}

// Records the key flags for MoveHandle, then clamps the drag so the box cannot shrink below the
// minimum size. It tries the drag with angle and mirror cleared, and where the result is narrower
// or shorter than the minimum, it replaces the offset with the one that stops the moving side on
// the minimum rectangle. Only delta changes in the end.
void CVxArtTextParts::SetDragKeys(CVxEventDefine* event, uint32_t keyFlags, int32_t& handle, DPoint& delta,
                                  const DPoint&)
{
    m_dragKeys = keyFlags;
    // Clamping applies only when the event reports direct handles, to a two-point box and a frame
    // handle from 0 to 7.
    if (HasDirectHandles(event) == 0 || GetPointCount() != 2 || handle < 0 || handle > 7)
        return;
    const DRect b = BoundingBox(m_points.data(), 2);
    const int32_t h = handle;
    DPoint offset = OffsetToPartFrame(delta);
    const DRect m = MinimumRectForHandle(b, h, GetMinimumSize((keyFlags & MK_SHIFT) != 0));

    // Try the drag on the unturned, unmirrored box.
    const std::vector<DPoint> points = m_points;
    const std::vector<DPoint> turned = m_turned;
    const double angle = m_angle;
    const uint16_t mirror = m_mirror;
    m_angle = 0;
    m_mirror = 0;
    RecalcPoints();
    double sx = 1, sy = 1;
    DragHandle(h, offset.x, offset.y, sx, sy);
    const DRect b2 = BoundingBox(m_points.data(), 2);
    // Example: box 0 to 100 wide, minimum 60, handle 7 dragged 70 to the right leaves 30 wide. The
    // offset becomes m.left − b.left = 40, so the left side stops at 40.
    if (b2.Width() < m.Width()) {
        if (h == 0 || h == 6 || h == 7)
            offset.x = m.left - b.left;
        else if (h == 2 || h == 3 || h == 4)
            offset.x = m.right - b.right;
    }
    if (b2.Height() < m.Height()) {
        if (h == 0 || h == 1 || h == 2)
            offset.y = m.top - b.top;
        else if (h == 4 || h == 5 || h == 6)
            offset.y = m.bottom - b.bottom;
    }
    // The saved state is put back directly rather than recomputed, so the trial drag leaves the
    // geometry as it was.
    m_points = points;
    m_turned = turned;
    m_angle = angle;
    m_mirror = mirror;
    delta = OffsetFromPartFrame(offset);
}

// Locked objects and boxes without exactly two points are ignored. Otherwise the drag runs in the
// unturned frame: the handle is dragged, the engine is rescaled by the resulting factors, and the
// moving sides are placed at the engine's actual size.
void CVxArtTextParts::MoveHandle(CVxEventDefine*, int32_t handle, double dx, double dy)
{
    if (m_locked || handle < 0 || handle > 7 || GetPointCount() != 2)
        return;
    const DRect b0 = BoundingBox(m_points.data(), 2);
    int32_t h = handle;
    const DPoint offset = OffsetToPartFrame({dx, dy});

    const double angle = m_angle;
    const uint16_t mirror = m_mirror;
    m_angle = 0;
    m_mirror = 0;
    RecalcPoints();
    double sx = 1, sy = 1;
    DragHandle(h, offset.x, offset.y, sx, sy);
    const bool shift = (m_dragKeys & MK_SHIFT) != 0;
    // The engine gets the factors as magnitudes, with the old box size times each as its target.
    // With Shift held the font scales too, in a single pass.
    if (sx != 1 || sy != 1)
        ScaleEngine(std::fabs(sx), std::fabs(sy), b0.Width() * std::fabs(sx), b0.Height() * std::fabs(sy), shift, true);
    const DPoint size = GetEngineSize();

    DRect b1 = BoundingBox(m_points.data(), 2);
    // A drag past the opposite side turns the box over: the handle is the
    // one now in its place.
    const auto moved = [](double a, double b) { return std::trunc(a * 100) != std::trunc(b * 100); };
    const bool leftMoved = moved(b1.left, b0.left), rightMoved = moved(b1.right, b0.right);
    const bool topMoved = moved(b1.top, b0.top), bottomMoved = moved(b1.bottom, b0.bottom);
    // Example: handle 0 dragged so that the right side moved and the bottom did not becomes handle
    // 2.
    switch (h) {
    case 0: h = rightMoved ? (!bottomMoved ? 2 : 4) : (bottomMoved ? 6 : 0); break;
    case 1: h = bottomMoved ? 5 : 1; break;
    case 2: h = leftMoved ? (!bottomMoved ? 0 : 6) : (bottomMoved ? 4 : 2); break;
    case 3: h = leftMoved ? 7 : 3; break;
    case 4: h = leftMoved ? (!topMoved ? 6 : 0) : (topMoved ? 2 : 4); break;
    case 5: h = topMoved ? 1 : 5; break;
    case 6: h = rightMoved ? (!topMoved ? 4 : 2) : (topMoved ? 0 : 6); break;
    case 7: h = rightMoved ? 3 : 7; break;
    default: break;
    }
    // The sides opposite the remapped handle stay put. The moving ones are placed at the engine's
    // laid-out size, which may differ from the dragged box.
    b1 = PlaceMovingSides(b1, h, size.x, size.y);
    m_angle = angle;
    m_mirror = mirror;
    // The box was resized in the unturned frame, so its new centre is turned about the old centre
    // and the box is shifted there. This keeps the side opposite the handle where it was on
    // screen.
    if (angle != 0) {
        DPoint c = b1.CenterPoint();
        RotatePoint(DegToRad(angle), b0.CenterPoint().x, b0.CenterPoint().y, c);
        const DPoint now = b1.CenterPoint();
        b1.Offset(c.x - now.x, c.y - now.y);
    }
    SetRectPoints(b1);
    RecalcPoints();
}

// Scales about the anchor (ax, ay). The two points are turned back about the anchor, scaled in
// that frame, and turned again.
void CVxArtTextParts::Scale(CVxEventDefine* event, double sx, double sy, double ax, double ay)
{
    if (GetPointCount() != 2)
        return;
    const DPoint anchor{ax, ay};
    const double a = DegToRad(m_angle);
    std::vector<DPoint> s(GetPoints(), GetPoints() + 2);
    if (a != 0)
        RotatePoints(-a, ax, ay, s.data(), 2);
    const DRect before = BoundingBox(s.data(), 2);
    double fx = 1, fy = 1;
    // With direct handles, or with no event, factors within 0.01 of each other count as an even
    // scale: sx drives both axes and the drag keys are set to Shift. Each factor is raised so the
    // box stays at least its minimum size. Example: 200 wide, minimum 50, sx 0.1 gives fx =
    // max(0.1, 0.25) = 0.25.
    if (!event || HasDirectHandles(event)) {
        const bool even = std::fabs(std::fabs(sx) - std::fabs(sy)) < 0.01;
        m_dragKeys = even ? MK_SHIFT : kDragKeysSimple;
        const double v = even ? sx : sy;
        const DPoint minimum = GetMinimumSize(false);
        fx = before.Width() > 0 ? std::max(sx, minimum.x / before.Width()) : sx;
        fy = before.Height() > 0 ? std::max(v, minimum.y / before.Height()) : v;
    } else {
        // Without direct handles the smaller factor scales both axes, keeping the proportions.
        fx = fy = std::min(sx, sy);
    }
    // The font scales for a turned box or an even scale. singlePass is set only when an event is
    // present.
    const bool scaleFont = m_angle != 0 || (m_dragKeys & MK_SHIFT) != 0;
    ScaleEngine(std::fabs(fx), std::fabs(fy), before.Width() * std::fabs(fx), before.Height() * std::fabs(fy), scaleFont,
                event != nullptr);
    const DPoint size = GetEngineSize();
    // Points scale by the size the engine actually reached, not by the requested factors, so the
    // box ends at the engine's size. Example: 200 wide before and 150 now give rx 0.75, so a point
    // 200 right of the anchor ends 150 right of it.
    const double rx = before.Width() > 0 ? size.x / before.Width() : 1.0;
    const double ry = before.Height() > 0 ? size.y / before.Height() : 1.0;
    for (DPoint& p : s)
        p = {ax + (p.x - ax) * rx, ay + (p.y - ay) * ry};
    if (a != 0)
        RotatePoints(a, anchor.x, anchor.y, s.data(), 2);
    std::copy(s.begin(), s.end(), GetPoints());
    CommitPoints(1);
}

// Locked objects do not turn.
void CVxArtTextParts::Rotate(double degrees, const DPoint* centre)
{
    if (m_locked)
        return;
    CVxRectParts::Rotate(degrees, centre);
    UnmirrorHalfTurn();
}

void CVxArtTextParts::Flip(CVxEventDefine*, int32_t leftRight) { FlipFoldingHalfTurns(leftRight); }

int32_t CVxArtTextParts::FlipTopBottom() { return CVxRectParts::FlipTopBottom(); }

// --- Drawing ----------------------------------------------------------------------------

void CVxArtTextParts::DrawEngine(GdiDC& dc, const DPoint& origin, const DPoint& centre, intptr_t clipContext)
{
    // Nothing is drawn when the block's style yields no font.
    std::optional<GdiFont> font = CArtShared(MeasureScale()).CreateArtFont(m_attr.style, 0.0);
    if (!font)
        return;
    // The glyph source owns the font only for the duration of this call.
    const FontGlyphSource source(std::move(*font));
    if (Curve())
        m_curve.Draw(dc, source, origin.x, origin.y, m_angle, m_mirror, centre, clipContext);
    else
        m_envelope.Draw(dc, source, origin.x, origin.y, m_angle, m_mirror, centre, clipContext);
}

// Captures everything the picture depends on as raw bytes: selector, block, scale and the active
// engine's layout results. Two records match only when all of these agree.
std::vector<uint8_t> CVxArtTextParts::LayoutState() const
{
    std::vector<uint8_t> bytes;
    AppendRaw(bytes, m_engine);
    AppendRaw(bytes, m_attr);
    AppendRaw(bytes, m_unitsPerInch);
    if (Curve()) {
        AppendPoint(bytes, m_curve.TextSize());
        AppendPoint(bytes, m_curve.TextOffset());
        AppendPoint(bytes, m_curve.OverallSize());
        AppendPoint(bytes, m_curve.ExtrudedSize());
        AppendPoint(bytes, m_curve.ExtrusionOffset());
        AppendRaw(bytes, m_curve.PathKind());
        AppendRaw(bytes, m_curve.Outer());
        AppendRaw(bytes, m_curve.EllipseBox());
        // The curve and line point lists vary in length, so a change in count also changes the
        // byte length.
        for (const DPoint& p : m_curve.CurvePoints())
            AppendPoint(bytes, p);
        for (const DPoint& p : m_curve.LinePoints())
            AppendPoint(bytes, p);
        AppendPoint(bytes, m_curve.StartPoint());
        AppendPoint(bytes, m_curve.EndPoint());
    } else {
        AppendPoint(bytes, m_envelope.EnvelopeSize());
        AppendPoint(bytes, m_envelope.EnvelopeOffset());
        AppendPoint(bytes, m_envelope.OverallSize());
        AppendPoint(bytes, m_envelope.ExtrudedSize());
        AppendPoint(bytes, m_envelope.ExtrusionOffset());
        for (const DPoint& p : m_envelope.TopCurve())
            AppendPoint(bytes, p);
        for (const DPoint& p : m_envelope.BottomCurve())
            AppendPoint(bytes, p);
    }
    return bytes;
}

void CVxArtTextParts::Draw(GdiDC& dc, CVxEventDefine* event)
{
    DrawGuide(dc, event);
    // After the guide, nothing more is drawn for a box without exactly two points or for an empty
    // text.
    if (GetPointCount() != 2 || m_attr.byteCount == 0)
        return;
    const DRect b = BoundingBox(m_points.data(), 2);
    const DPoint origin{b.left, b.top};
    const DPoint centre = b.CenterPoint();
    // Brings the engine up to date so that the layout state captured in the records matches what
    // is drawn.
    CopyAttrToEngine();
    // A clipping event draws with clip context 1, which also takes the text off the screen-copy
    // path below.
    const intptr_t clipContext = event && event->m_clipMode ? 1 : 0;
    const auto draw = [this, origin, centre, clipContext](GdiDC& target) {
        DrawEngine(target, origin, centre, clipContext);
    };
    // The records pair the rectangle's turn and mirror with the layout state.
    const auto records = [this] {
        StockParams records;
        records.push_back(std::make_unique<CStockParamRectParts>(m_angle, m_mirror));
        records.push_back(std::make_unique<CStockParamArtTextParts>(LayoutState()));
        return records;
    };
    // Only extruded text without clipping goes through the screen copy; flat or clipped solid text
    // is drawn directly.
    if (m_blockEffect.transparency == 0 && m_blockEffect.edgeBlur == 0) {
        // A solid text costs many fills: the screen repaints it from the
        // pixels it gave while it is unchanged.
        if (m_attr.threeD != 0 && clipContext == 0) {
            // The copy covers the painted extent, which may reach past the box.
            Corners painted;
            GetExtentCorners(painted, 0);
            GetRenderCache().ScreenCopy().Draw(dc, painted, records(), draw);
        } else {
            DrawEngine(dc, origin, centre, clipContext);
        }
        return;
    }
    // Transparency or edge blur goes through an off-screen drawing that gets both the draw
    // callback and the record builder.
    OffScreenDrawing drawing;
    drawing.draw = draw;
    drawing.records = records;
    DrawOffScreen(dc, *this, drawing);
}

void CVxArtTextParts::GetExtentCorners(Corners& out, double margin)
{
    if (GetPointCount() != 2) {
        CVxRectParts::GetExtentCorners(out, margin);
        return;
    }
    // The engine lays the text out from the box's top-left at its own size
    // and mirrors it within the box. A box stored smaller than that size is
    // kept as it was read, so the text reaches past it: by the difference on
    // the far side, or on the near side when mirrored. The outline reaches
    // out by its width, and a few units more take up rounding.
    const DRect box = BoundingBox(m_points.data(), 2);
    const DPoint size = GetEngineSize();
    // The outline width is in points and is scaled to document units by MeasureScale/72. Example:
    // width 2 at 254 units per inch gives about 7.06 units.
    const double outline = m_attr.style.outline == 1 ? m_attr.style.outlineWidth * MeasureScale() / 72.0 : 0.0;
    const double grow = margin + outline + kRoundingAllowance;
    DRect extent = box;
    // Growing by the whole excess covers it on either side, mirrored or not.
    extent.Inflate(grow + std::max(0.0, size.x - box.Width()), grow + std::max(0.0, size.y - box.Height()));
    RectCorners(extent.left, extent.top, extent.right, extent.bottom, out);
    // The corners turn about the box centre, as the box's own corners do.
    if (m_angle != 0)
        RotatePoints(DegToRad(m_angle), box.CenterPoint().x, box.CenterPoint().y, out.data(), 4);
}

// --- Property codes ---------------------------------------------------------------------

int32_t CVxArtTextParts::GetParam(int32_t code, void* block, int32_t)
{
    // Code 1 appends the face name to a list, 2 gives the size and 4 the face colour. Code 3 fills
    // four flags: the first two are the style's bits 1 and 2 as masked (2, not 1, when the second
    // is set), the others are 0. Any other code returns 0 and leaves the block untouched.
    switch (code) {
    case 1:
        static_cast<FaceNameList*>(block)->emplace_back(FaceField(m_attr.style.faceName, sizeof m_attr.style.faceName));
        return 1;
    case 2: *static_cast<double*>(block) = m_attr.style.size; return 1;
    case 3: {
        auto* values = static_cast<int32_t*>(block);
        values[0] = m_attr.style.fontStyle & 1;
        values[1] = m_attr.style.fontStyle & 2;
        values[2] = 0;
        values[3] = 0;
        return 1;
    }
    case 4: *static_cast<COLORREF*>(block) = m_attr.style.faceColor; return 1;
    default: return 0;
    }
}

// Handles code 1 only, a list of face replacements. The first pair whose source matches the
// current face replaces it; the name is zero-filled and cut to leave a terminating zero. Code 1
// returns 1 even when no pair matched.
int32_t CVxArtTextParts::SetParam(int32_t code, const void* block, int32_t)
{
    if (code != 1)
        return 0;
    const std::string face = FaceField(m_attr.style.faceName, sizeof m_attr.style.faceName);
    for (const auto& [from, to] : *static_cast<const FaceNameReplaceList*>(block)) {
        if (face != from)
            continue;
        std::memset(m_attr.style.faceName, 0, sizeof m_attr.style.faceName);
        std::memcpy(m_attr.style.faceName, to.data(), std::min(to.size(), sizeof m_attr.style.faceName - 1));
        // A null text keeps the text and re-measures it with the new face.
        SetText(nullptr);
        break;
    }
    return 1;
}
