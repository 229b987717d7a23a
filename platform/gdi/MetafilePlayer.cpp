/*
 * Plays an enhanced (EMF) or Windows (WMF) metafile onto a GdiDC. PlayMetafile makes a Player,
 * whose Play saves the DC, resets its mapping to plain device pixels and walks the record stream,
 * passing each record to EmfRecord or WmfRecord. Records change a State kept apart from the DC
 * (mapping, world transform, pen, brush, font, colors, modes). Each drawing step turns logical
 * points into device pixels through the world, page and final transforms, then pushes the state
 * into the DC with Apply. Created objects live in per-format tables and reach the DC only by
 * selection. Fields past a record's end read as zero.
 */
#include "platform/gdi/MetafilePlayer.h"

#include "platform/core/Cp932.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/FontCharset.h"
#include "platform/gdi/FontFaces.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PackedDib.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

// ---- Record numbers ---------------------------------------------------------
namespace emr {
// EMF record types, compared with the first 32-bit word of each record. EmfRecord's kinds table
// relies on POLYBEZIER..POLYLINETO being 2..6 and POLYBEZIER16..POLYLINETO16 being 85..89, in the
// same order.
constexpr uint32_t HEADER = 1, POLYBEZIER = 2, POLYGON = 3, POLYLINE = 4, POLYBEZIERTO = 5, POLYLINETO = 6,
                   POLYPOLYLINE = 7, POLYPOLYGON = 8, SETWINDOWEXTEX = 9, SETWINDOWORGEX = 10,
                   SETVIEWPORTEXTEX = 11, SETVIEWPORTORGEX = 12, EOF_ = 14, SETPIXELV = 15, SETMAPMODE = 17,
                   SETBKMODE = 18, SETPOLYFILLMODE = 19, SETROP2 = 20, SETTEXTALIGN = 22, SETTEXTCOLOR = 24,
                   SETBKCOLOR = 25, MOVETOEX = 27, EXCLUDECLIPRECT = 29, INTERSECTCLIPRECT = 30,
                   SCALEVIEWPORTEXTEX = 31, SCALEWINDOWEXTEX = 32, SAVEDC = 33, RESTOREDC = 34,
                   SETWORLDTRANSFORM = 35, MODIFYWORLDTRANSFORM = 36, SELECTOBJECT = 37, CREATEPEN = 38,
                   CREATEBRUSHINDIRECT = 39, DELETEOBJECT = 40, ELLIPSE = 42, RECTANGLE = 43, ROUNDRECT = 44,
                   ARC = 45, CHORD = 46, PIE = 47, LINETO = 54, BEGINPATH = 59, ENDPATH = 60, CLOSEFIGURE = 61,
                   FILLPATH = 62, STROKEANDFILLPATH = 63, STROKEPATH = 64, SELECTCLIPPATH = 67, ABORTPATH = 68,
                   EXTSELECTCLIPRGN = 75, BITBLT = 76, STRETCHBLT = 77, STRETCHDIBITS = 81,
                   EXTCREATEFONTINDIRECTW = 82, EXTTEXTOUTA = 83, EXTTEXTOUTW = 84, POLYBEZIER16 = 85,
                   POLYGON16 = 86, POLYLINE16 = 87, POLYBEZIERTO16 = 88, POLYLINETO16 = 89, POLYPOLYLINE16 = 90,
                   POLYPOLYGON16 = 91, CREATEDIBPATTERNBRUSHPT = 94, EXTCREATEPEN = 95;
} // namespace emr

namespace wmr {
// WMF function numbers, compared with the 16-bit word at offset 4 of each record; a function of 0
// ends playback.
constexpr uint16_t EOF_ = 0x0000, SAVEDC = 0x001E, SETBKMODE = 0x0102, SETMAPMODE = 0x0103, SETROP2 = 0x0104,
                   SETPOLYFILLMODE = 0x0106, RESTOREDC = 0x0127, SELECTOBJECT = 0x012D, SETTEXTALIGN = 0x012E,
                   DIBCREATEPATTERNBRUSH = 0x0142, DELETEOBJECT = 0x01F0, CREATEPATTERNBRUSH = 0x01F9,
                   SETBKCOLOR = 0x0201, SETTEXTCOLOR = 0x0209, SETWINDOWORG = 0x020B, SETWINDOWEXT = 0x020C,
                   SETVIEWPORTORG = 0x020D, SETVIEWPORTEXT = 0x020E, OFFSETWINDOWORG = 0x020F,
                   OFFSETVIEWPORTORG = 0x0211, LINETO = 0x0213, MOVETO = 0x0214, CREATEPENINDIRECT = 0x02FA,
                   CREATEFONTINDIRECT = 0x02FB, CREATEBRUSHINDIRECT = 0x02FC, POLYGON = 0x0324,
                   POLYLINE = 0x0325, SCALEWINDOWEXT = 0x0410, SCALEVIEWPORTEXT = 0x0412,
                   EXCLUDECLIPRECT = 0x0415, INTERSECTCLIPRECT = 0x0416, ELLIPSE = 0x0418, RECTANGLE = 0x041B,
                   SETPIXEL = 0x041F, TEXTOUT = 0x0521, POLYPOLYGON = 0x0538, ROUNDRECT = 0x061C,
                   PATBLT = 0x061D, CREATEREGION = 0x06FF, ARC = 0x0817, PIE = 0x081A, CHORD = 0x0830,
                   DIBBITBLT = 0x0940, EXTTEXTOUT = 0x0A32, DIBSTRETCHBLT = 0x0B41, STRETCHDIB = 0x0F43,
                   CREATEPALETTE = 0x00F7;
} // namespace wmr

// TA_CENTER's value 6 includes TA_RIGHT's bit 2, and TA_BASELINE's 24 includes TA_BOTTOM's bit 8,
// so Text tests the wider value by equality before the narrower one.
constexpr uint32_t TA_UPDATECP = 1, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24;
// ETO_OPAQUE fills the record's rectangle and ETO_CLIPPED clips text to it; ETO_PDY makes an EMF
// spacing array hold a horizontal and a vertical advance per character.
constexpr uint32_t ETO_OPAQUE = 2, ETO_CLIPPED = 4, ETO_PDY = 0x2000;
// The raster operation with which PatBlt fills with the selected brush.
constexpr DWORD PATCOPY = 0x00F00021;
// The WMF brush styles whose DIBCREATEPATTERNBRUSH record carries a picture.
constexpr int32_t BS_DIBPATTERN = 5, BS_DIBPATTERNPT = 6;
// Device coordinates are kept within this range so that damaged input
// cannot ask the painter for absurd work.
constexpr double kMaxDevice = 1 << 20;
// EMF text records are cut to this many characters before their bytes are read, so one record asks
// Text for at most 8192 glyphs.
constexpr uint32_t kMaxTextChars = 8192;

// ---- Bounded reading ----------------------------------------------------------
struct Record {
    // Start of one record; size is the record's own length, already checked against the buffer by
    // the playback loops.
    const uint8_t* data;
    std::size_t size;

    // Written as bytes <= size - offset after offset <= size, so the sum offset + bytes is never
    // formed and cannot wrap. Every reader below returns 0, or an empty span, when its field does
    // not fit.
    bool Has(std::size_t offset, std::size_t bytes) const { return offset <= size && bytes <= size - offset; }
    uint8_t U8(std::size_t o) const { return Has(o, 1) ? data[o] : 0; }
    uint16_t U16(std::size_t o) const { return Has(o, 2) ? ReadLe16(data + o) : 0; }
    int16_t I16(std::size_t o) const { return int16_t(U16(o)); }
    uint32_t U32(std::size_t o) const { return Has(o, 4) ? ReadLe32(data + o) : 0; }
    int32_t I32(std::size_t o) const { return int32_t(U32(o)); }
    float F32(std::size_t o) const
    {
        const uint32_t bits = U32(o);
        float f;
        std::memcpy(&f, &bits, 4);
        // A NaN or infinite float reads as 0, so a damaged world transform holds only finite
        // numbers.
        return std::isfinite(f) ? f : 0.0f;
    }
    std::span<const uint8_t> Bytes(std::size_t o, std::size_t n) const
    {
        // Callers treat the empty span as absent data; a request for zero bytes also gives an
        // empty span.
        return Has(o, n) ? std::span<const uint8_t>(data + o, n) : std::span<const uint8_t>();
    }
};

// ---- Objects and state ---------------------------------------------------------
struct FontSpec {
    // Logical units; Text uses its magnitude only, and 0 means a default height of a sixth of the
    // DC's vertical dpi.
    int32_t height = 0;
    // Tenths of a degree, reduced modulo 3600 by ReadFont.
    int32_t escapement = 0;
    // Zero or less keeps QFont's default weight; other values are clamped to 100..900 in Text.
    int32_t weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    BYTE charset = DEFAULT_CHARSET; // the code page of the text drawn with it
    QString family;
};

// The characters of a text record and their advances in logical units from
// the record's spacing array; without one the font's own widths apply.
struct TextChars {
    std::vector<QString> chars;
    std::vector<double> advances; // empty, or one per character
};

struct Object {
    // Only the member matching kind is meaningful; Kind::other marks objects that take a table
    // slot but that Select ignores.
    enum class Kind { pen, brush, font, other } kind = Kind::other;
    GdiPen pen; // width in logical units; -1 for a pen one device pixel wide
    GdiBrush brush;
    FontSpec font;
};

struct Mapping {
    // The setters refuse zero extents, and extents start at 1, because PageTransform divides
    // viewport by window extents.
    int32_t mode = MM_TEXT;
    QPointF windowOrg, viewportOrg;
    QPointF windowExt{1, 1}, viewportExt{1, 1};
};

// Everything SaveDC copies to m_saved and RestoreDC brings back. The DC sees it only through
// Apply. Defaults: solid white brush, black text, opaque white background, copy pen and alternate
// filling.
struct State {
    Mapping map;
    QTransform world;
    GdiPen pen;
    GdiBrush brush = GdiBrush::Solid(0xFFFFFF);
    FontSpec font;
    uint32_t textAlign = 0;
    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    int32_t bkMode = OPAQUE;
    int32_t rop2 = R2_COPYPEN;
    int32_t fillMode = ALTERNATE;
};

// A blank object of the given kind, filled in by the caller.
Object OfKind(Object::Kind kind)
{
    Object object;
    object.kind = kind;
    return object;
}

// Stock ids up to NULL_BRUSH become brushes, those up to NULL_PEN pens, and 10..17 except 15 fonts
// with the default face; any other id gives Kind::other, which Select ignores, so the current
// object stays selected.
Object StockObject(uint32_t id)
{
    Object object;
    if (id <= NULL_BRUSH) {
        object.kind = Object::Kind::brush;
        object.brush = StockBrush(int32_t(id));
    } else if (id <= NULL_PEN) {
        object.kind = Object::Kind::pen;
        object.pen = StockPen(int32_t(id));
    } else if (id >= 10 && id <= 17 && id != 15) {
        object.kind = Object::Kind::font; // the stock fonts: the default face
        if (id == 11 || id == 12)
            object.font.charset = ANSI_CHARSET; // the fixed and variable ANSI fonts
    }
    return object;
}

GdiPen MakePen(uint32_t style, int32_t width, COLORREF color)
{
    // The low nibble of style is the line style, bits 0x0F00 the cap and 0xF000 the join; the top
    // byte of the color is masked off.
    GdiPen pen = GdiPen::Create(int32_t(style & 0x0F), width, color & 0xFFFFFF);
    // Styles above PS_INSIDEFRAME, and inside-frame pens, are drawn as solid lines.
    if (pen.style > PS_INSIDEFRAME)
        pen.style = PS_SOLID;
    if (pen.style == PS_INSIDEFRAME)
        pen.style = PS_SOLID;
    const uint32_t cap = style & 0x0F00, join = style & 0xF000;
    // 0x0100 is a square cap, 0x0200 a flat one, anything else round; joins likewise pick bevel,
    // miter or round.
    pen.cap = cap == 0x0100 ? PenCap::square : cap == 0x0200 ? PenCap::flat : PenCap::round;
    pen.join = join == 0x1000 ? PenJoin::bevel : join == 0x2000 ? PenJoin::miter : PenJoin::round;
    return pen;
}

GdiBrush MakeBrush(uint32_t style, COLORREF color, uint32_t hatch)
{
    // Any style other than null or hatched, pattern styles included, draws as a solid brush of the
    // color; the hatch index is capped at HS_DIAGCROSS.
    color &= 0xFFFFFF;
    if (style == BS_NULL)
        return GdiBrush::Null();
    if (style == BS_HATCHED)
        return GdiBrush::Hatch(int32_t(std::min<uint32_t>(hatch, HS_DIAGCROSS)), color);
    return GdiBrush::Solid(color);
}

GdiBrush PatternBrush(std::span<const uint8_t> packedDib)
{
    // A picture that does not decode gives a mid-gray solid brush, so filled shapes still show.
    const QImage image = PackedDibToImage(packedDib);
    if (image.isNull())
        return GdiBrush::Solid(0x808080);
    return GdiBrush::Pattern(image);
}

// The packed DIB of a record's separate header and bits parts.
std::vector<uint8_t> JoinDib(const Record& r, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits, uint32_t cbBits)
{
    const auto bmi = r.Bytes(offBmi, cbBmi);
    const auto bits = r.Bytes(offBits, cbBits);
    // Empty when the header part is shorter than a DIB header or either part lies outside the
    // record; a zero-length bits part is allowed. Blit then draws nothing and PatternBrush falls
    // back to gray.
    if (cbBmi < kDibHeaderSize || bmi.empty() || (cbBits && bits.empty()))
        return {};
    std::vector<uint8_t> packed(bmi.begin(), bmi.end());
    packed.insert(packed.end(), bits.begin(), bits.end());
    return packed;
}

// The extent from one edge of a box to the other, never 0. The difference of
// any two 32-bit edges is exact in a double.
double Extent(int32_t from, int32_t to)
{
    // Example: from -2147483648 to 2147483647 gives 4294967295, exact in a double; equal edges
    // give 1, so the extent can be a divisor.
    const double extent = double(to) - double(from);
    return extent != 0.0 ? extent : 1.0;
}

// Degrees of the parametric angle of an ellipse point, as QPainterPath
// measures arcs (counter-clockwise with y downwards).
double ArcAngle(const QRectF& box, double x, double y)
{
    // The point is scaled onto a unit circle about the box centre; y is negated so angles grow
    // counter-clockwise on a y-down device. Box 0,0,100,100: (100,50) gives 0 degrees, (50,0)
    // gives 90. A box of zero width or height gives 0.
    const QPointF c = box.center();
    const double rx = box.width() / 2.0, ry = box.height() / 2.0;
    if (rx == 0.0 || ry == 0.0)
        return 0.0;
    return std::atan2(-(y - c.y()) / ry, (x - c.x()) / rx) * 180.0 / M_PI;
}

// ---- The player ------------------------------------------------------------------
class Player {
public:
    // One Player plays one metafile; its tables and state start empty.
    Player(GdiDC& dc, MetafileFormat format) : m_dc(dc), m_format(format) {}

    PlayResult Play(std::span<const uint8_t> bits, const RECT& target, const RECT& box);

private:
    PlayResult PlayEmf(std::span<const uint8_t> bits);
    PlayResult PlayWmf(std::span<const uint8_t> bits);
    void EmfRecord(uint32_t type, const Record& r);
    void WmfRecord(uint16_t function, const Record& r);

    // Mapping.
    QTransform PageTransform() const;
    // Logical points go through the world transform first, then the page mapping, then m_final;
    // QTransform products apply the left factor first.
    QTransform Transform() const { return m_state.world * PageTransform() * m_final; }
    POINT Device(QPointF p) const;
    POINT Device(double x, double y) const { return Device(QPointF(x, y)); }
    RECT DeviceRect(double l, double t, double r, double b) const;
    bool AxisAligned() const;
    void SetWindowOrg(double x, double y) { m_state.map.windowOrg = {x, y}; }
    void SetWindowExt(double x, double y);
    void SetViewportExt(double x, double y);
    void ScaleExt(QPointF& ext, double xNum, double xDenom, double yNum, double yDenom);

    // Drawing.
    void Apply();
    void PolyPoints(const std::vector<QPointF>& points, int kind);
    void PolyPoly(const std::vector<QPointF>& points, const std::vector<int32_t>& counts, bool polygon);
    void Shape(const QPainterPath& logicalPath, bool closed);
    void RectShape(double l, double t, double r, double b, bool ellipse);
    void ArcShape(double l, double t, double r, double b, double xs, double ys, double xe, double ye, int kind);
    void Text(double x, double y, const TextChars& text, uint32_t options, const QRectF* rect);
    void Blit(double x, double y, double w, double h, int32_t xSrc, int32_t ySrc, int32_t wSrc, int32_t hSrc,
              std::span<const uint8_t> packedDib, DWORD rop);
    void PatBlt(double x, double y, double w, double h, DWORD rop);
    void ClipRect(double l, double t, double r, double b, bool exclude);
    void SaveDC();
    void RestoreDC(int32_t relative);
    void Select(const Object& object);

    // Objects.
    void EmfCreate(uint32_t index, Object object);
    void WmfCreate(Object object);

    GdiDC& m_dc;
    MetafileFormat m_format;
    State m_state;
    // Kept in step with the DC's own save stack: each SaveDC pushes on both, and RestoreDC pops
    // both by the same count.
    std::vector<State> m_saved;
    // Maps the EMF frame, in reference pixels, onto the target; it stays the identity for WMF,
    // whose window and viewport already carry the box onto the target.
    QTransform m_final;
    // Set only for EMF playback, where PlayEmf sizes m_final from it.
    RECT m_targetDevice{};
    // Used by the metric map modes; Play replaces these with the DC's dpi, and PlayEmf with the
    // header's reference device when that is valid.
    double m_pixelsPerMmX = 96 / 25.4, m_pixelsPerMmY = 96 / 25.4;
    // The DC's clip at the start, in device pixels; an EMF copy-region is kept inside it, and an
    // empty copy-region returns to it.
    std::optional<QRegion> m_initialClip;
    // Keyed by the index the EMF records give; creating at an index already in use replaces that
    // object.
    std::map<uint32_t, Object> m_emfObjects;
    // Sized from the WMF header's object count; an empty slot was never filled or has been
    // deleted.
    std::vector<std::optional<Object>> m_wmfObjects;
    // Deleted slots below m_wmfNextUnused, so WmfCreate can find the lowest free one.
    std::set<std::size_t> m_wmfFree;
    // The lowest slot never used yet; every slot at or above it is empty.
    std::size_t m_wmfNextUnused = 0;
};

PlayResult Player::Play(std::span<const uint8_t> bits, const RECT& target, const RECT& box)
{
    RECT device = target;
    // The target is given in the DC's logical units and is turned into device pixels before the
    // mapping is reset.
    m_dc.LPtoDP(device);
    // The level saved here is passed back to RestoreDC at the end, so the reset mapping and any
    // saves left open by the metafile are undone.
    const int32_t level = m_dc.SaveDC();
    // With the DC mapping plain pixels, every coordinate the player hands it is already in device
    // pixels from Transform.
    m_dc.SetMapMode(MM_TEXT);
    m_dc.SetWindowOrg(0, 0);
    m_dc.SetViewportOrg(0, 0);
    if (const auto& clip = m_dc.DeviceClip())
        m_initialClip = QRegion(clip->toFillPolygon().toPolygon());
    m_pixelsPerMmX = m_dc.Caps().dpiX / 25.4;
    m_pixelsPerMmY = m_dc.Caps().dpiY / 25.4;
    PlayResult result;
    if (m_format == MetafileFormat::emf) {
        m_targetDevice = device;
        result = PlayEmf(bits);
    } else {
        // The window starts as the box, the viewport as the target.
        m_state.map.mode = MM_ANISOTROPIC;
        m_state.map.windowOrg = QPointF(box.left, box.top);
        m_state.map.windowExt = QPointF(Extent(box.left, box.right), Extent(box.top, box.bottom));
        m_state.map.viewportOrg = QPointF(device.left, device.top);
        m_state.map.viewportExt = QPointF(Extent(device.left, device.right), Extent(device.top, device.bottom));
        result = PlayWmf(bits);
    }
    // Drops any path a BEGINPATH left open before the DC is restored.
    m_dc.AbortPath();
    m_dc.RestoreDC(level);
    return result;
}

// ---- Mapping -----------------------------------------------------------------------
QTransform Player::PageTransform() const
{
    // The metric modes scale by pixels per millimetre with y negated, since their y grows upwards.
    // MM_LOMETRIC at 96 dpi gives 3.78 px/mm times 0.1, about 0.378 px per unit; MM_TWIPS uses
    // 1440 units per 25.4 mm.
    const Mapping& m = m_state.map;
    double sx = 1.0, sy = 1.0;
    switch (m.mode) {
    case MM_LOMETRIC: sx = m_pixelsPerMmX * 0.1; sy = -m_pixelsPerMmY * 0.1; break;
    case MM_HIMETRIC: sx = m_pixelsPerMmX * 0.01; sy = -m_pixelsPerMmY * 0.01; break;
    case MM_LOENGLISH: sx = m_pixelsPerMmX * 0.254; sy = -m_pixelsPerMmY * 0.254; break;
    case MM_HIENGLISH: sx = m_pixelsPerMmX * 0.0254; sy = -m_pixelsPerMmY * 0.0254; break;
    case MM_TWIPS: sx = m_pixelsPerMmX * 25.4 / 1440.0; sy = -m_pixelsPerMmY * 25.4 / 1440.0; break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
        sx = m.viewportExt.x() / m.windowExt.x();
        sy = m.viewportExt.y() / m.windowExt.y();
        if (m.mode == MM_ISOTROPIC) {
            // Isotropic keeps the smaller magnitude and each axis's own sign: sx 2 and sy -3
            // become 2 and -2.
            const double s = std::min(std::fabs(sx), std::fabs(sy));
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
        break;
    default: break;
    }
    // The window origin is subtracted, the result scaled, then the viewport origin added.
    return QTransform::fromTranslate(-m.windowOrg.x(), -m.windowOrg.y()) * QTransform::fromScale(sx, sy) *
           QTransform::fromTranslate(m.viewportOrg.x(), m.viewportOrg.y());
}

POINT Player::Device(QPointF p) const
{
    const QPointF d = Transform().map(p);
    // Non-finite values become 0 and others are clamped to plus or minus 2^20 before rounding half
    // away from zero.
    auto clamp = [](double v) { return RoundHalfAway(std::isfinite(v) ? std::clamp(v, -kMaxDevice, kMaxDevice) : 0.0); };
    return {clamp(d.x()), clamp(d.y())};
}

RECT Player::DeviceRect(double l, double t, double r, double b) const
{
    const POINT a = Device(l, t), c = Device(r, b);
    // Without rotation or shear two corners suffice, sorted so left <= right and top <= bottom
    // even when an axis is flipped.
    if (AxisAligned())
        return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
    // Turned: the bounds of all four corners.
    const POINT b2 = Device(r, t), d = Device(l, b);
    return {std::min({a.x, b2.x, c.x, d.x}), std::min({a.y, b2.y, c.y, d.y}), std::max({a.x, b2.x, c.x, d.x}),
            std::max({a.y, b2.y, c.y, d.y})};
}

bool Player::AxisAligned() const
{
    const QTransform t = Transform();
    // Only the shear terms matter; a mirrored or scaled transform still counts as aligned.
    return t.m12() == 0.0 && t.m21() == 0.0;
}

void Player::SetWindowExt(double x, double y)
{
    // A zero extent is refused, as the system does.
    if (x != 0.0 && y != 0.0)
        m_state.map.windowExt = {x, y};
}

void Player::SetViewportExt(double x, double y)
{
    if (x != 0.0 && y != 0.0)
        m_state.map.viewportExt = {x, y};
}

void Player::ScaleExt(QPointF& ext, double xNum, double xDenom, double yNum, double yDenom)
{
    // A zero in any factor drops the whole record, so extents keep their nonzero values. Example:
    // ext (100,100) scaled by 3/2 and 1/4 becomes (150,25).
    if (xNum == 0.0 || xDenom == 0.0 || yNum == 0.0 || yDenom == 0.0)
        return;
    ext = {ext.x() * xNum / xDenom, ext.y() * yNum / yDenom};
}

// ---- Drawing -----------------------------------------------------------------------
void Player::Apply()
{
    // Called before each drawing step, because records change pen, brush and modes in between and
    // the DC holds only what was last applied.
    GdiPen pen = m_state.pen;
    // A width of -1 (one device pixel) becomes 0 for the DC.
    if (pen.width < 0) {
        pen.width = 0;
    } else if (pen.width > 0) {
        // The square root of the determinant is the mean scale of the transform: width 10 under a
        // uniform scale of 0.25 gives 2.5, rounded to 3; under 0.5 by 2 (determinant 1) it stays
        // 10. The result is capped at 16384 pixels.
        const double scale = std::sqrt(std::fabs(Transform().determinant()));
        pen.width = RoundHalfAway(std::min(pen.width * scale, 16384.0));
    }
    m_dc.SelectPen(pen);
    m_dc.SelectBrush(m_state.brush);
    m_dc.SetROP2(m_state.rop2);
    m_dc.SetPolyFillMode(m_state.fillMode);
    m_dc.SetBkMode(m_state.bkMode);
    m_dc.SetBkColor(m_state.bkColor);
    m_dc.SetTextColor(m_state.textColor);
}

// Values index EmfRecord's kinds table and select the DC call in PolyPoints.
enum PolyKind { polyline, polygon, bezier, bezierTo, polylineTo };

void Player::PolyPoints(const std::vector<QPointF>& points, int kind)
{
    std::vector<POINT> device;
    device.reserve(points.size());
    for (const QPointF& p : points)
        device.push_back(Device(p));
    // Any kind not listed in the switch draws as PolylineTo.
    const int32_t n = int32_t(device.size());
    Apply();
    switch (kind) {
    case polyline: m_dc.Polyline(device.data(), n); break;
    case polygon: m_dc.Polygon(device.data(), n); break;
    case bezier: m_dc.PolyBezier(device.data(), n); break;
    case bezierTo: m_dc.PolyBezierTo(device.data(), n); break;
    default: m_dc.PolylineTo(device.data(), n); break;
    }
}

void Player::PolyPoly(const std::vector<QPointF>& points, const std::vector<int32_t>& counts, bool polygon)
{
    std::vector<POINT> device;
    device.reserve(points.size());
    for (const QPointF& p : points)
        device.push_back(Device(p));
    Apply();
    if (polygon) {
        // The counts sum to the number of points; both readers check this before calling.
        m_dc.PolyPolygon(device.data(), counts.data(), int32_t(counts.size()));
        return;
    }
    // Each polyline starts where the counts before it end.
    std::size_t at = 0;
    for (int32_t count : counts) {
        m_dc.Polyline(device.data() + at, count);
        at += std::size_t(count);
    }
}

void Player::Shape(const QPainterPath& logicalPath, bool closed)
{
    Apply();
    // The path is flattened in device pixels, so curves and rotated shapes become polygons; each
    // subpath is drawn on its own.
    for (const QPolygonF& polygon : logicalPath.toSubpathPolygons(Transform())) {
        std::vector<POINT> device;
        for (const QPointF& p : polygon)
            device.push_back({RoundHalfAway(std::clamp(p.x(), -kMaxDevice, kMaxDevice)),
                              RoundHalfAway(std::clamp(p.y(), -kMaxDevice, kMaxDevice))});
        if (closed)
            m_dc.Polygon(device.data(), int32_t(device.size()));
        else
            m_dc.Polyline(device.data(), int32_t(device.size()));
    }
}

void Player::RectShape(double l, double t, double r, double b, bool ellipse)
{
    // Unrotated rectangles and ellipses use the DC's own shapes on the device rectangle; turned or
    // sheared ones become polygons through Shape.
    if (AxisAligned()) {
        const RECT d = DeviceRect(l, t, r, b);
        Apply();
        if (ellipse)
            m_dc.Ellipse(d.left, d.top, d.right, d.bottom);
        else
            m_dc.Rectangle(d.left, d.top, d.right, d.bottom);
        return;
    }
    QPainterPath path;
    // Normalized, so a box given with swapped corners draws the same shape.
    const QRectF box = QRectF(QPointF(l, t), QPointF(r, b)).normalized();
    if (ellipse)
        path.addEllipse(box);
    else
        path.addRect(box);
    Shape(path, true);
}

enum ArcKind { arc, chord, pie };

void Player::ArcShape(double l, double t, double r, double b, double xs, double ys, double xe, double ye, int kind)
{
    const QRectF box = QRectF(QPointF(l, t), QPointF(r, b)).normalized();
    const double start = ArcAngle(box, xs, ys);
    // The sweep is made positive by whole turns, so equal start and end give a full ellipse.
    // Example: start 90, end 0 gives -90, then a sweep of 270.
    double sweep = ArcAngle(box, xe, ye) - start;
    while (sweep <= 0.0)
        sweep += 360.0;
    QPainterPath path;
    // A pie starts at the centre, so closing adds both radii; a chord starts on the arc, so
    // closing adds the chord.
    if (kind == pie)
        path.moveTo(box.center());
    else
        path.arcMoveTo(box, start);
    path.arcTo(box, start, sweep);
    if (kind != arc)
        path.closeSubpath();
    Shape(path, kind != arc);
}

void Player::Text(double x, double y, const TextChars& text, uint32_t options, const QRectF* rect)
{
    Apply();
    std::optional<RECT> box;
    // The rectangle is in device pixels; the opaque fill comes before the empty-text check, so a
    // record with no characters still fills it.
    if (rect)
        box = DeviceRect(rect->left(), rect->top(), rect->right(), rect->bottom());
    if (box && (options & ETO_OPAQUE))
        m_dc.FillSolidRect(*box, m_state.bkColor);
    if (text.chars.empty())
        return;
    const QTransform transform = Transform();
    const bool updateCp = (m_state.textAlign & TA_UPDATECP) != 0;
    const POINT cp = m_dc.GetCurrentPosition();
    // With TA_UPDATECP the text starts at the DC's current position, already in device pixels;
    // otherwise at the record's reference point.
    const QPointF origin = updateCp ? QPointF(cp.x, cp.y) : QPointF(Device(x, y).x, Device(x, y).y);
    const double scale = std::sqrt(std::fabs(transform.determinant()));
    // Example: with no height at 96 dpi the text is 16 pixels high; text less than half a pixel
    // high is not drawn.
    const double height = m_state.font.height ? std::fabs(m_state.font.height) * scale : m_dc.Caps().dpiY / 6.0;
    if (!std::isfinite(height) || height < 0.5)
        return;
    QFont font(m_state.font.family);
    font.setPixelSize(std::clamp(RoundHalfAway(height), 1, 8192));
    if (m_state.font.weight > 0)
        font.setWeight(QFont::Weight(std::clamp(m_state.font.weight, 100, 900)));
    font.setItalic(m_state.font.italic);
    font.setUnderline(m_state.font.underline);
    font.setStrikeOut(m_state.font.strikeOut);
    const QFontMetricsF metrics(font);
    QString joined;
    for (const QString& c : text.chars)
        joined += c;
    // With a spacing array each character starts where the advances before
    // it end (device pixels along the base line).
    std::vector<double> starts;
    double width = 0.0;
    if (text.advances.empty()) {
        // Without a spacing array the width comes from the font's metrics for the whole string.
        width = metrics.horizontalAdvance(joined);
    } else {
        // Advances are scaled by the length of the transformed x axis: with m11 0.5 and m12 0, an
        // advance of 20 logical units is 10 pixels. starts[i] holds the sum of earlier advances,
        // and width ends as the total.
        const double advanceScale = std::hypot(transform.m11(), transform.m12());
        starts.reserve(text.advances.size());
        for (const double advance : text.advances) {
            starts.push_back(width);
            const double next = width + advance * advanceScale;
            width = std::isfinite(next) ? std::clamp(next, -kMaxDevice, kMaxDevice) : width;
        }
    }
    double alignX = 0.0, alignY = 0.0;
    // Qt draws from the baseline, so top alignment (the default) moves down by the ascent and
    // bottom alignment up by the descent.
    if ((m_state.textAlign & TA_CENTER) == TA_CENTER)
        alignX = -width / 2.0;
    else if (m_state.textAlign & TA_RIGHT)
        alignX = -width;
    if ((m_state.textAlign & TA_BASELINE) == TA_BASELINE)
        alignY = 0.0;
    else if (m_state.textAlign & TA_BOTTOM)
        alignY = -metrics.descent();
    else
        alignY = metrics.ascent();

    QPainter& painter = m_dc.Painter();
    painter.save();
    if (box && (options & ETO_CLIPPED))
        painter.setClipRect(QRect(QPoint(box->left, box->top), QPoint(box->right - 1, box->bottom - 1)),
                            Qt::IntersectClip);
    // The alignment offsets are applied after the rotation, so they follow the escapement.
    painter.translate(origin);
    // Tenths of a degree, counter-clockwise; the font keeps it within a turn.
    painter.rotate(-(m_state.font.escapement / 10.0));
    const QColor textColor(GetRValue(m_state.textColor), GetGValue(m_state.textColor), GetBValue(m_state.textColor));
    // An opaque background fills the text's own extent with the background color, with or without
    // a record rectangle.
    if (m_state.bkMode == OPAQUE)
        painter.fillRect(QRectF(alignX, alignY - metrics.ascent(), width, metrics.ascent() + metrics.descent()).normalized(),
                         QColor(GetRValue(m_state.bkColor), GetGValue(m_state.bkColor), GetBValue(m_state.bkColor)));
    painter.setFont(font);
    painter.setPen(textColor);
    // Large text is filled as outlines: Qt's glyph cache would keep a picture
    // of every glyph at that size (hundreds of megabytes for a few glyphs).
    constexpr int kLargestCachedGlyph = 256;
    const auto draw = [&](const QPointF& at, const QString& chars) {
        if (font.pixelSize() <= kLargestCachedGlyph) {
            painter.drawText(at, chars);
            return;
        }
        QPainterPath outlines;
        outlines.addText(at, font, chars);
        painter.fillPath(outlines, textColor);
    };
    // Without spacing the string is drawn in one call; with it each character is drawn at its own
    // start.
    if (starts.empty()) {
        draw(QPointF(alignX, alignY), joined);
    } else {
        for (std::size_t i = 0; i < starts.size(); ++i)
            draw(QPointF(alignX + starts[i], alignY), text.chars[i]);
    }
    painter.restore();
    // The current position moves along x only, by the unrotated width, and keeps its y.
    if (updateCp)
        m_dc.MoveTo(RoundHalfAway(origin.x() + width), cp.y);
}

void Player::Blit(double x, double y, double w, double h, int32_t xSrc, int32_t ySrc, int32_t wSrc, int32_t hSrc,
                  std::span<const uint8_t> packedDib, DWORD rop)
{
    BITMAPINFOHEADER header;
    // Nothing is drawn when the header does not read or the source size is not positive.
    if (!ReadDibHeader(packedDib, header) || wSrc <= 0 || hSrc <= 0)
        return;
    // Only the part of the source inside the picture is drawn, onto the
    // matching part of the destination. Source rows count from the bottom of
    // a bottom-up picture, whose top row meets the destination's top.
    const int64_t width = std::abs(int64_t(header.biWidth)), height = std::abs(int64_t(header.biHeight));
    // Example: a picture 100 wide with xSrc -10 and wSrc 40 keeps columns 0..30, drawn 10 source
    // columns to the right of x.
    const int64_t x0 = std::max<int64_t>(xSrc, 0), x1 = std::min<int64_t>(int64_t(xSrc) + wSrc, width);
    const int64_t y0 = std::max<int64_t>(ySrc, 0), y1 = std::min<int64_t>(int64_t(ySrc) + hSrc, height);
    if (x0 >= x1 || y0 >= y1)
        return;
    const double fx = w / wSrc, fy = h / hSrc;
    // Example bottom-up, 50 rows high, ySrc 0, hSrc 60: y1 is 50, so the drawn part starts 10
    // source rows below the destination's top.
    const double top = header.biHeight > 0 ? double(int64_t(ySrc) + hSrc - y1) : double(y0 - ySrc);
    const double dx = x + fx * double(x0 - xSrc), dy = y + fy * top;
    const POINT a = Device(dx, dy), b = Device(dx + fx * double(x1 - x0), dy + fy * double(y1 - y0));
    Apply();
    // The source rectangle passed on is the clipped one, in the picture's own row order.
    m_dc.StretchDIBits(a.x, a.y, b.x - a.x, b.y - a.y, int32_t(x0), int32_t(y0), int32_t(x1 - x0), int32_t(y1 - y0),
                       packedDib, rop);
}

void Player::PatBlt(double x, double y, double w, double h, DWORD rop)
{
    const RECT d = DeviceRect(x, y, x + w, y + h);
    // Only these four raster operations are drawn; any other leaves the destination as it is.
    if (rop == PATCOPY)
        m_dc.FillRect(d, m_state.brush);
    else if (rop == WHITENESS)
        m_dc.FillSolidRect(d, 0xFFFFFF);
    else if (rop == BLACKNESS)
        m_dc.FillSolidRect(d, 0);
    else if (rop == DSTINVERT)
        m_dc.InvertRect(d);
}

void Player::ClipRect(double l, double t, double r, double b, bool exclude)
{
    // Under rotation the clip uses the device bounding box of the rectangle.
    const RECT d = DeviceRect(l, t, r, b);
    if (exclude)
        m_dc.ExcludeClipRect(d.left, d.top, d.right, d.bottom);
    else
        m_dc.IntersectClipRect(d.left, d.top, d.right, d.bottom);
}

void Player::SaveDC()
{
    // Damaged files cannot grow the stack without bound.
    if (m_saved.size() >= 4096)
        return;
    m_saved.push_back(m_state);
    m_dc.SaveDC();
}

void Player::RestoreDC(int32_t level)
{
    // A positive level counts from the first save of the playback.
    const int64_t back = level < 0 ? -int64_t(level) : int64_t(m_saved.size()) - level + 1;
    if (level == 0 || back <= 0 || back > int64_t(m_saved.size()))
        return;
    // The state comes from the oldest entry popped, which is the one saved at the level asked for.
    m_state = m_saved[m_saved.size() - std::size_t(back)];
    m_saved.resize(m_saved.size() - std::size_t(back));
    m_dc.RestoreDC(int32_t(-back));
}

void Player::Select(const Object& object)
{
    // Kind::other objects leave the selection unchanged. State holds copies, so a deleted object
    // stays in use until another is selected.
    switch (object.kind) {
    case Object::Kind::pen: m_state.pen = object.pen; break;
    case Object::Kind::brush: m_state.brush = object.brush; break;
    case Object::Kind::font: m_state.font = object.font; break;
    default: break;
    }
}

void Player::EmfCreate(uint32_t index, Object object)
{
    // Index 0 is the metafile itself; the high bit marks stock objects.
    if (index != 0 && !(index & 0x80000000u))
        m_emfObjects[index] = std::move(object);
}

void Player::WmfCreate(Object object)
{
    // The new object takes the lower of the smallest deleted slot and the first never-used one:
    // with slots 0..3 used and 1 deleted, it goes to 1.
    std::size_t slot = m_wmfNextUnused;
    if (!m_wmfFree.empty() && *m_wmfFree.begin() < slot)
        slot = *m_wmfFree.begin();
    if (slot >= m_wmfObjects.size())
        return; // the table is full: the object is not made
    if (slot == m_wmfNextUnused)
        ++m_wmfNextUnused;
    else
        m_wmfFree.erase(m_wmfFree.begin());
    m_wmfObjects[slot] = std::move(object);
}

// ---- Points of the records -----------------------------------------------------------
std::optional<std::vector<QPointF>> ReadPoints(const Record& r, std::size_t offset, uint64_t count, bool wide)
{
    const std::size_t each = wide ? 8 : 4;
    // count is checked against size / each first so count * each cannot overflow; 16-bit points
    // take 4 bytes, 32-bit ones 8. A count of 0 gives an empty list, not nullopt.
    if (count > r.size / each || !r.Has(offset, std::size_t(count) * each))
        return std::nullopt;
    std::vector<QPointF> points;
    points.reserve(std::size_t(count));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = offset + i * each;
        points.emplace_back(wide ? r.I32(at) : r.I16(at), wide ? r.I32(at + 4) : r.I16(at + 2));
    }
    return points;
}

FontSpec ReadFont(int32_t height, int32_t escapement, int32_t weight, uint8_t italic, uint8_t underline,
                  uint8_t strikeOut, uint8_t charset, const std::string& faceCp932)
{
    FontSpec font;
    font.height = height;
    // The sign is kept: -4500 becomes -900.
    font.escapement = escapement % 3600; // a whole turn is no turn
    font.weight = weight;
    font.italic = italic != 0;
    font.underline = underline != 0;
    font.strikeOut = strikeOut != 0;
    font.charset = charset;
    font.family = ResolveFaceName(faceCp932);
    return font;
}

// The spacing array of a text record: count advances (16- or 32-bit, each
// followed by a vertical one when pairs) at the offset; empty when the
// record holds none.
std::vector<double> ReadSpacing(const Record& r, std::size_t offset, std::size_t count, bool wide, bool pairs)
{
    const std::size_t each = (wide ? 4 : 2) * (pairs ? 2 : 1);
    // An offset of 0 means the record has no spacing array; an array that does not fit is treated
    // the same way. Of each pair only the horizontal value is kept.
    if (offset == 0 || count == 0 || count > r.size / each || !r.Has(offset, count * each))
        return {};
    std::vector<double> spacing(count);
    for (std::size_t i = 0; i < count; ++i)
        spacing[i] = wide ? r.I32(offset + i * each) : r.I16(offset + i * each);
    return spacing;
}

// Byte text in the code page of the font's character set. A double-byte
// character advances by the entries of both its bytes.
TextChars ByteText(BYTE charset, std::span<const uint8_t> bytes, const std::vector<double>& spacing)
{
    TextChars text;
    for (DecodedChar& c : DecodeCharacters(charset, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        // spacing holds one entry per byte, so a character's advance is read at its byte offset,
        // and a two-byte character adds the entry after it.
        if (!spacing.empty())
            text.advances.push_back(spacing[c.offset] + (c.length > 1 ? spacing[c.offset + 1] : 0.0));
        text.chars.push_back(std::move(c.text));
    }
    return text;
}

// UTF-16 text; a surrogate pair is one character with the advances of both units.
TextChars WideText(std::span<const uint8_t> bytes, const std::vector<double>& spacing)
{
    TextChars text;
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units;) {
        // Units are little-endian; a high surrogate not followed by a low one stays a character of
        // its own. Example: D83D then DE00 form one character with the advances of both units.
        const char16_t unit = char16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
        const char16_t next = i + 1 < units ? char16_t(bytes[2 * i + 2] | bytes[2 * i + 3] << 8) : 0;
        const std::size_t length = QChar::isHighSurrogate(unit) && QChar::isLowSurrogate(next) ? 2 : 1;
        QString c{QChar(unit)};
        if (length == 2)
            c += QChar(next);
        if (!spacing.empty())
            text.advances.push_back(spacing[i] + (length == 2 ? spacing[i + 1] : 0.0));
        text.chars.push_back(std::move(c));
        i += length;
    }
    return text;
}

// ---- Enhanced metafiles ----------------------------------------------------------------
PlayResult Player::PlayEmf(std::span<const uint8_t> bits)
{
    const Record header{bits.data(), bits.size()};
    constexpr uint32_t kMinHeader = 88;
    // The header record must come first, with type 1, a size of at least 88 bytes, and lie within
    // the buffer.
    if (bits.size() < kMinHeader || header.U32(0) != emr::HEADER || header.U32(4) < kMinHeader ||
        header.U32(4) > bits.size())
        return PlayResult::damaged;
    // The reference device: pixels and millimetres.
    const int32_t devX = header.I32(72), devY = header.I32(76), mmX = header.I32(80), mmY = header.I32(84);
    // The reference device size in pixels and millimetres; it is used only when all four values
    // are positive.
    if (devX > 0 && devY > 0 && mmX > 0 && mmY > 0) {
        m_pixelsPerMmX = double(devX) / mmX;
        m_pixelsPerMmY = double(devY) / mmY;
    }
    // The frame (0.01 mm) in reference pixels is mapped onto the target.
    double l = header.I32(24) * 0.01 * m_pixelsPerMmX, t = header.I32(28) * 0.01 * m_pixelsPerMmY;
    double r = header.I32(32) * 0.01 * m_pixelsPerMmX, b = header.I32(36) * 0.01 * m_pixelsPerMmY;
    if (r <= l || b <= t) {
        // An empty or inverted frame falls back to the bounds, whose right and bottom edges are
        // inclusive, hence the added 1.
        l = header.I32(8);
        t = header.I32(12);
        r = header.I32(16) + 1.0;
        b = header.I32(20) + 1.0;
    }
    const double sx = r > l ? (m_targetDevice.right - m_targetDevice.left) / (r - l) : 1.0;
    const double sy = b > t ? (m_targetDevice.bottom - m_targetDevice.top) / (b - t) : 1.0;
    m_final = QTransform::fromTranslate(-l, -t) * QTransform::fromScale(sx, sy) *
              QTransform::fromTranslate(m_targetDevice.left, m_targetDevice.top);

    std::size_t at = 0;
    // Each record needs its 8-byte type and size, and a size that fits what is left; otherwise
    // playback stops as damaged, keeping what was already drawn. The header record is walked too
    // and falls to the default case.
    while (at < bits.size()) {
        if (bits.size() - at < 8)
            return PlayResult::damaged;
        const Record probe{bits.data() + at, bits.size() - at};
        const uint32_t type = probe.U32(0), size = probe.U32(4);
        if (size < 8 || size > bits.size() - at)
            return PlayResult::damaged;
        // A stream that ends without an end record still plays as ok.
        if (type == emr::EOF_)
            break;
        EmfRecord(type, Record{bits.data() + at, size});
        at += size;
    }
    return PlayResult::ok;
}

void Player::EmfRecord(uint32_t type, const Record& r)
{
    switch (type) {
    case emr::POLYBEZIER: case emr::POLYGON: case emr::POLYLINE: case emr::POLYBEZIERTO: case emr::POLYLINETO:
    case emr::POLYBEZIER16: case emr::POLYGON16: case emr::POLYLINE16: case emr::POLYBEZIERTO16:
    case emr::POLYLINETO16: {
        // Example: POLYLINE16 (87) maps to 87 - 85 + 2 = 4, kinds[2], polyline. The point count
        // follows the 16-byte bounds rectangle at 8.
        const bool wide = type < emr::POLYBEZIER16;
        const uint32_t base = wide ? type : type - emr::POLYBEZIER16 + emr::POLYBEZIER;
        static constexpr int kinds[] = {bezier, polygon, polyline, bezierTo, polylineTo};
        if (const auto points = ReadPoints(r, 28, r.U32(24), wide))
            PolyPoints(*points, kinds[base - emr::POLYBEZIER]);
        break;
    }
    case emr::POLYPOLYLINE: case emr::POLYPOLYGON: case emr::POLYPOLYLINE16: case emr::POLYPOLYGON16: {
        const bool wide = type == emr::POLYPOLYLINE || type == emr::POLYPOLYGON;
        // The counts array starts at 32 and the points follow it; a count sum differing from the
        // record's total drops the record.
        const uint32_t polys = r.U32(24), total = r.U32(28);
        if (!r.Has(32, uint64_t(polys) * 4) || polys > r.size / 4)
            break;
        std::vector<int32_t> counts;
        uint64_t sum = 0;
        for (uint32_t i = 0; i < polys; ++i) {
            counts.push_back(int32_t(r.U32(32 + 4 * std::size_t(i))));
            sum += r.U32(32 + 4 * std::size_t(i));
        }
        if (sum != total)
            break;
        if (const auto points = ReadPoints(r, 32 + 4 * std::size_t(polys), total, wide))
            PolyPoly(*points, counts, type == emr::POLYPOLYGON || type == emr::POLYPOLYGON16);
        break;
    }
    case emr::SETWINDOWEXTEX: SetWindowExt(r.I32(8), r.I32(12)); break;
    case emr::SETWINDOWORGEX: SetWindowOrg(r.I32(8), r.I32(12)); break;
    case emr::SETVIEWPORTEXTEX: SetViewportExt(r.I32(8), r.I32(12)); break;
    case emr::SETVIEWPORTORGEX: m_state.map.viewportOrg = QPointF(r.I32(8), r.I32(12)); break;
    case emr::SCALEVIEWPORTEXTEX: ScaleExt(m_state.map.viewportExt, r.I32(8), r.I32(12), r.I32(16), r.I32(20)); break;
    case emr::SCALEWINDOWEXTEX: ScaleExt(m_state.map.windowExt, r.I32(8), r.I32(12), r.I32(16), r.I32(20)); break;
    // Out-of-range modes become the nearest end of MM_TEXT..MM_ANISOTROPIC; raster operations are
    // clamped the same way.
    case emr::SETMAPMODE: m_state.map.mode = std::clamp(r.I32(8), MM_TEXT, MM_ANISOTROPIC); break;
    case emr::SETBKMODE: m_state.bkMode = r.I32(8) == TRANSPARENT ? TRANSPARENT : OPAQUE; break;
    case emr::SETPOLYFILLMODE: m_state.fillMode = r.I32(8) == WINDING ? WINDING : ALTERNATE; break;
    case emr::SETROP2: m_state.rop2 = std::clamp(r.I32(8), R2_BLACK, R2_WHITE); break;
    case emr::SETTEXTALIGN: m_state.textAlign = r.U32(8); break;
    case emr::SETTEXTCOLOR: m_state.textColor = r.U32(8) & 0xFFFFFF; break;
    case emr::SETBKCOLOR: m_state.bkColor = r.U32(8) & 0xFFFFFF; break;
    case emr::SETPIXELV: {
        // A pixel needs no pen or brush, so Apply is not called.
        const POINT p = Device(r.I32(8), r.I32(12));
        m_dc.SetPixel(p.x, p.y, r.U32(16) & 0xFFFFFF);
        break;
    }
    case emr::MOVETOEX: {
        // The DC's current position is in device pixels; Text reads it back for TA_UPDATECP.
        const POINT p = Device(r.I32(8), r.I32(12));
        m_dc.MoveTo(p.x, p.y);
        break;
    }
    case emr::LINETO: {
        const POINT p = Device(r.I32(8), r.I32(12));
        Apply();
        m_dc.LineTo(p.x, p.y);
        break;
    }
    case emr::EXCLUDECLIPRECT:
    case emr::INTERSECTCLIPRECT:
        ClipRect(r.I32(8), r.I32(12), r.I32(16), r.I32(20), type == emr::EXCLUDECLIPRECT);
        break;
    case emr::SAVEDC: SaveDC(); break;
    case emr::RESTOREDC: RestoreDC(r.I32(8)); break;
    case emr::SETWORLDTRANSFORM:
    case emr::MODIFYWORLDTRANSFORM: {
        if (!r.Has(8, 24))
            break;
        // The six floats are the transform's m11, m12, m21, m22, dx and dy.
        const QTransform x(r.F32(8), r.F32(12), r.F32(16), r.F32(20), r.F32(24), r.F32(28));
        const uint32_t mode = type == emr::SETWORLDTRANSFORM ? 4 : r.U32(32);
        // Mode 1 resets, 2 applies x before the current transform, 3 after it, 4 replaces it;
        // other modes change nothing.
        if (mode == 1)
            m_state.world = QTransform();
        else if (mode == 2)
            m_state.world = x * m_state.world;
        else if (mode == 3)
            m_state.world = m_state.world * x;
        else if (mode == 4)
            m_state.world = x;
        break;
    }
    case emr::SELECTOBJECT: {
        const uint32_t index = r.U32(8);
        // The high bit marks a stock object; an unknown index selects nothing.
        if (index & 0x80000000u)
            Select(StockObject(index & 0x7FFFFFFFu));
        else if (const auto it = m_emfObjects.find(index); it != m_emfObjects.end())
            Select(it->second);
        break;
    }
    case emr::DELETEOBJECT: m_emfObjects.erase(r.U32(8)); break;
    case emr::CREATEPEN: {
        Object pen = OfKind(Object::Kind::pen);
        // Style at 12, width at 16 and color at 24; the word at 20 is not read.
        pen.pen = MakePen(r.U32(12), r.I32(16), r.U32(24));
        EmfCreate(r.U32(8), pen);
        break;
    }
    case emr::EXTCREATEPEN: {
        Object pen = OfKind(Object::Kind::pen);
        const uint32_t style = r.U32(28);
        // A geometric pen's width is in logical units; a cosmetic pen gets -1, one device pixel. A
        // null brush style makes the pen draw nothing.
        const bool geometric = (style & 0x00010000u) != 0;
        pen.pen = MakePen(style, geometric ? r.I32(32) : -1, r.U32(40));
        if (r.U32(36) == BS_NULL)
            pen.pen = GdiPen::Null();
        EmfCreate(r.U32(8), pen);
        break;
    }
    case emr::CREATEBRUSHINDIRECT: {
        Object brush = OfKind(Object::Kind::brush);
        brush.brush = MakeBrush(r.U32(12), r.U32(16), r.U32(20));
        EmfCreate(r.U32(8), brush);
        break;
    }
    case emr::CREATEDIBPATTERNBRUSHPT: {
        Object brush = OfKind(Object::Kind::brush);
        brush.brush = PatternBrush(JoinDib(r, r.U32(16), r.U32(20), r.U32(24), r.U32(28)));
        EmfCreate(r.U32(8), brush);
        break;
    }
    case emr::EXTCREATEFONTINDIRECTW: {
        Object font = OfKind(Object::Kind::font);
        std::u16string face;
        // Up to 32 UTF-16 units, stopping at the first zero, converted to CP932 for
        // ResolveFaceName.
        for (std::size_t i = 0; i < 32 && r.Has(40 + 2 * i, 2) && r.U16(40 + 2 * i); ++i)
            face.push_back(char16_t(r.U16(40 + 2 * i)));
        font.font = ReadFont(r.I32(12), r.I32(20), r.I32(28), r.U8(32), r.U8(33), r.U8(34), r.U8(35),
                             cp932::FromUtf16(face));
        EmfCreate(r.U32(8), font);
        break;
    }
    case emr::RECTANGLE:
    case emr::ELLIPSE:
        RectShape(r.I32(8), r.I32(12), r.I32(16), r.I32(20), type == emr::ELLIPSE);
        break;
    case emr::ROUNDRECT: {
        const QRectF box = QRectF(QPointF(r.I32(8), r.I32(12)), QPointF(r.I32(16), r.I32(20))).normalized();
        QPainterPath path;
        // The corner ellipse's width and height are halved into radii, each capped at half the
        // box.
        path.addRoundedRect(box, std::min(std::fabs(r.I32(24)) / 2.0, box.width() / 2.0),
                            std::min(std::fabs(r.I32(28)) / 2.0, box.height() / 2.0));
        Shape(path, true);
        break;
    }
    case emr::ARC:
    case emr::CHORD:
    case emr::PIE:
        ArcShape(r.I32(8), r.I32(12), r.I32(16), r.I32(20), r.I32(24), r.I32(28), r.I32(32), r.I32(36),
                 type == emr::ARC ? arc : type == emr::CHORD ? chord : pie);
        break;
    // Path records go straight to the DC, which collects the drawing calls made between begin and
    // end.
    case emr::BEGINPATH: m_dc.BeginPath(); break;
    case emr::ENDPATH: m_dc.EndPath(); break;
    case emr::CLOSEFIGURE: m_dc.CloseFigure(); break;
    case emr::ABORTPATH: m_dc.AbortPath(); break;
    case emr::FILLPATH: Apply(); m_dc.FillPath(); break;
    case emr::STROKEPATH: Apply(); m_dc.StrokePath(); break;
    case emr::STROKEANDFILLPATH: Apply(); m_dc.StrokeAndFillPath(); break;
    case emr::SELECTCLIPPATH: {
        const int32_t mode = r.I32(8);
        if (mode >= RGN_AND && mode <= RGN_COPY)
            m_dc.SelectClipPath(mode);
        break;
    }
    case emr::EXTSELECTCLIPRGN: {
        const uint32_t bytes = r.U32(8);
        const int32_t mode = r.I32(12);
        if (mode < RGN_AND || mode > RGN_COPY)
            break;
        // An empty region with RGN_COPY returns to the clip found at the start, or to none when
        // there was none.
        if (bytes == 0) {
            if (mode == RGN_COPY)
                m_dc.ExtSelectClipRgn(m_initialClip ? &*m_initialClip : nullptr, RGN_COPY);
            break;
        }
        const uint32_t count = r.U32(24);
        // The region data has a 32-byte header, so its rectangles start at 48 after the record's
        // 16 bytes; count is bounded by the data size.
        if (bytes < 32 || count > (bytes - 32) / 16 || !r.Has(16, bytes))
            break;
        QRegion region;
        for (uint32_t i = 0; i < count; ++i) {
            const std::size_t at = 48 + 16 * std::size_t(i);
            // Region rectangles are in reference pixels, so only m_final applies, not the world or
            // page transform; each is clamped to plus or minus 2^20.
            const QRectF rect = m_final.mapRect(QRectF(QPointF(r.I32(at), r.I32(at + 4)),
                                                       QPointF(r.I32(at + 8), r.I32(at + 12))));
            region += rect.toAlignedRect().intersected(QRect(-kMaxDevice, -kMaxDevice, 2 * kMaxDevice, 2 * kMaxDevice));
        }
        // A copied region is kept inside the clip the DC had at the start.
        if (mode == RGN_COPY && m_initialClip)
            region &= *m_initialClip;
        m_dc.ExtSelectClipRgn(&region, mode);
        break;
    }
    case emr::BITBLT:
    case emr::STRETCHBLT: {
        const bool stretch = type == emr::STRETCHBLT;
        const int32_t w = r.I32(32), h = r.I32(36);
        const uint32_t cbBmi = r.U32(88);
        // Without a bitmap the record is a pattern fill using its raster operation.
        if (cbBmi == 0) {
            PatBlt(r.I32(24), r.I32(28), w, h, r.U32(40));
            break;
        }
        const auto dib = JoinDib(r, r.U32(84), cbBmi, r.U32(92), r.U32(96));
        // BITBLT draws at the destination size, so its source size is the destination's.
        Blit(r.I32(24), r.I32(28), w, h, r.I32(44), r.I32(48), stretch ? r.I32(100) : w, stretch ? r.I32(104) : h,
             dib, r.U32(40));
        break;
    }
    case emr::STRETCHDIBITS: {
        const auto dib = JoinDib(r, r.U32(48), r.U32(52), r.U32(56), r.U32(60));
        Blit(r.I32(24), r.I32(28), r.I32(72), r.I32(76), r.I32(32), r.I32(36), r.I32(40), r.I32(44), dib, r.U32(68));
        break;
    }
    case emr::EXTTEXTOUTA:
    case emr::EXTTEXTOUTW: {
        // Bytes are read for the capped count; a count whose bytes do not fit drops the record,
        // while zero characters still reach Text for the opaque fill.
        const uint32_t chars = std::min(r.U32(44), kMaxTextChars);
        const uint32_t offset = r.U32(48), options = r.U32(52);
        const bool wide = type == emr::EXTTEXTOUTW;
        const auto bytes = r.Bytes(offset, std::size_t(chars) * (wide ? 2 : 1));
        if (chars && bytes.empty())
            break;
        // EMF spacing entries are 32-bit, in pairs when ETO_PDY is set.
        const auto spacing = ReadSpacing(r, r.U32(72), chars, true, (options & ETO_PDY) != 0);
        const TextChars text = wide ? WideText(bytes, spacing) : ByteText(m_state.font.charset, bytes, spacing);
        const QRectF rect(QPointF(r.I32(56), r.I32(60)), QPointF(r.I32(64), r.I32(68)));
        Text(r.I32(36), r.I32(40), text, options, (options & (ETO_OPAQUE | ETO_CLIPPED)) ? &rect : nullptr);
        break;
    }
    default: break; // records without drawing effect here, and unknown ones
    }
}

// ---- Windows metafiles ----------------------------------------------------------------
PlayResult Player::PlayWmf(std::span<const uint8_t> bits)
{
    const Record header{bits.data(), bits.size()};
    constexpr std::size_t kHeader = 18;
    if (bits.size() < kHeader)
        return PlayResult::damaged;
    // The header's size word counts 16-bit words; records begin right after it.
    const std::size_t start = std::size_t(header.U16(2)) * 2;
    if (start < kHeader || start > bits.size())
        return PlayResult::damaged;
    // The object table is sized from the header's object count; creations beyond it are dropped by
    // WmfCreate.
    m_wmfObjects.resize(header.U16(10));
    std::size_t at = start;
    while (bits.size() - at >= 6) {
        const Record probe{bits.data() + at, bits.size() - at};
        // Record sizes count 16-bit words; a record needs at least its size and function, 6 bytes.
        const uint64_t size = uint64_t(probe.U32(0)) * 2;
        if (size < 6 || size > bits.size() - at)
            return PlayResult::damaged;
        const uint16_t function = probe.U16(4);
        if (function == wmr::EOF_)
            break;
        WmfRecord(function, Record{bits.data() + at, std::size_t(size)});
        at += std::size_t(size);
    }
    return PlayResult::ok;
}

void Player::WmfRecord(uint16_t function, const Record& r)
{
    // Parameters are 16-bit words from offset 6, often in reverse order.
    auto p = [&](std::size_t i) { return r.I16(6 + 2 * i); };
    switch (function) {
    case wmr::SETBKMODE: m_state.bkMode = p(0) == TRANSPARENT ? TRANSPARENT : OPAQUE; break;
    case wmr::SETMAPMODE: m_state.map.mode = std::clamp<int32_t>(p(0), MM_TEXT, MM_ANISOTROPIC); break;
    case wmr::SETROP2: m_state.rop2 = std::clamp<int32_t>(p(0), R2_BLACK, R2_WHITE); break;
    case wmr::SETPOLYFILLMODE: m_state.fillMode = p(0) == WINDING ? WINDING : ALTERNATE; break;
    // The alignment word is read unsigned; colors are full 32-bit words with the top byte masked
    // off.
    case wmr::SETTEXTALIGN: m_state.textAlign = r.U16(6); break;
    case wmr::SETBKCOLOR: m_state.bkColor = r.U32(6) & 0xFFFFFF; break;
    case wmr::SETTEXTCOLOR: m_state.textColor = r.U32(6) & 0xFFFFFF; break;
    // Coordinate pairs are stored y first, so p(1) is x and p(0) is y.
    case wmr::SETWINDOWORG: SetWindowOrg(p(1), p(0)); break;
    case wmr::SETWINDOWEXT: SetWindowExt(p(1), p(0)); break;
    case wmr::SETVIEWPORTORG: m_state.map.viewportOrg = QPointF(p(1), p(0)); break;
    case wmr::SETVIEWPORTEXT: SetViewportExt(p(1), p(0)); break;
    case wmr::OFFSETWINDOWORG: m_state.map.windowOrg += QPointF(p(1), p(0)); break;
    case wmr::OFFSETVIEWPORTORG: m_state.map.viewportOrg += QPointF(p(1), p(0)); break;
    // p(3)/p(2) scale x and p(1)/p(0) scale y.
    case wmr::SCALEWINDOWEXT: ScaleExt(m_state.map.windowExt, p(3), p(2), p(1), p(0)); break;
    case wmr::SCALEVIEWPORTEXT: ScaleExt(m_state.map.viewportExt, p(3), p(2), p(1), p(0)); break;
    case wmr::SAVEDC: SaveDC(); break;
    case wmr::RESTOREDC: RestoreDC(p(0)); break;
    case wmr::MOVETO: {
        const POINT d = Device(p(1), p(0));
        m_dc.MoveTo(d.x, d.y);
        break;
    }
    case wmr::LINETO: {
        const POINT d = Device(p(1), p(0));
        Apply();
        m_dc.LineTo(d.x, d.y);
        break;
    }
    case wmr::SETPIXEL: {
        // The color takes the first two words, so y and x come after it.
        const POINT d = Device(p(3), p(2));
        m_dc.SetPixel(d.x, d.y, r.U32(6) & 0xFFFFFF);
        break;
    }
    case wmr::RECTANGLE:
    case wmr::ELLIPSE: RectShape(p(3), p(2), p(1), p(0), function == wmr::ELLIPSE); break;
    case wmr::ROUNDRECT: {
        const QRectF box = QRectF(QPointF(p(5), p(4)), QPointF(p(3), p(2))).normalized();
        QPainterPath path;
        path.addRoundedRect(box, std::min(std::fabs(double(p(1))) / 2.0, box.width() / 2.0),
                            std::min(std::fabs(double(p(0))) / 2.0, box.height() / 2.0));
        Shape(path, true);
        break;
    }
    case wmr::ARC:
    case wmr::PIE:
    case wmr::CHORD:
        ArcShape(p(7), p(6), p(5), p(4), p(3), p(2), p(1), p(0),
                 function == wmr::ARC ? arc : function == wmr::CHORD ? chord : pie);
        break;
    case wmr::POLYGON:
    case wmr::POLYLINE:
        // The point count is the first word; 16-bit points follow at 8.
        if (const auto points = ReadPoints(r, 8, uint16_t(p(0)), false))
            PolyPoints(*points, function == wmr::POLYGON ? polygon : polyline);
        break;
    case wmr::POLYPOLYGON: {
        const uint16_t polys = uint16_t(p(0));
        // One count word per polygon, then the points of all polygons; their total comes from the
        // counts themselves.
        if (!r.Has(8, std::size_t(polys) * 2))
            break;
        std::vector<int32_t> counts;
        uint64_t total = 0;
        for (uint16_t i = 0; i < polys; ++i) {
            counts.push_back(r.U16(8 + 2 * std::size_t(i)));
            total += counts.back();
        }
        if (const auto points = ReadPoints(r, 8 + 2 * std::size_t(polys), total, false))
            PolyPoly(*points, counts, true);
        break;
    }
    case wmr::INTERSECTCLIPRECT:
    case wmr::EXCLUDECLIPRECT: ClipRect(p(3), p(2), p(1), p(0), function == wmr::EXCLUDECLIPRECT); break;
    case wmr::TEXTOUT: {
        const uint16_t count = uint16_t(p(0));
        // The string is padded to a whole word, and y then x follow it.
        const std::size_t padded = (std::size_t(count) + 1) & ~std::size_t(1);
        const auto bytes = r.Bytes(8, count);
        if (!r.Has(8 + padded, 4))
            break;
        Text(r.I16(8 + padded + 2), r.I16(8 + padded), ByteText(m_state.font.charset, bytes, {}), 0, nullptr);
        break;
    }
    case wmr::EXTTEXTOUT: {
        // Parameters are y, x, count and options, then a rectangle when opaque or clipped; the
        // text begins after the rectangle or in its place.
        const uint16_t count = uint16_t(p(2)), options = uint16_t(p(3));
        const bool hasRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
        const std::size_t textAt = hasRect ? 22 : 14;
        const auto bytes = r.Bytes(textAt, count);
        if (count && bytes.empty())
            break;
        // The spacing array, when present, follows the text padded to a word.
        const std::size_t padded = (std::size_t(count) + 1) & ~std::size_t(1);
        const auto spacing = ReadSpacing(r, textAt + padded, count, false, false);
        const QRectF rect(QPointF(p(4), p(5)), QPointF(p(6), p(7)));
        Text(p(1), p(0), ByteText(m_state.font.charset, bytes, spacing), options, hasRect ? &rect : nullptr);
        break;
    }
    // The 32-bit raster operation comes first, then height, width, y and x.
    case wmr::PATBLT: PatBlt(p(5), p(4), p(3), p(2), r.U32(6)); break;
    case wmr::DIBBITBLT: {
        // Without a picture the record has one more word and is a pattern fill.
        if (r.size == 24) {
            PatBlt(p(6), p(5), p(4), p(3), r.U32(6));
            break;
        }
        const auto dib = r.Bytes(22, r.size > 22 ? r.size - 22 : 0);
        Blit(p(7), p(6), p(5), p(4), p(3), p(2), p(5), p(4), dib, r.U32(6));
        break;
    }
    case wmr::DIBSTRETCHBLT: {
        // As for DIBBITBLT: 28 bytes means a pattern fill, otherwise the DIB starts at 26.
        if (r.size == 28) {
            PatBlt(p(8), p(7), p(6), p(5), r.U32(6));
            break;
        }
        const auto dib = r.Bytes(26, r.size > 26 ? r.size - 26 : 0);
        Blit(p(9), p(8), p(7), p(6), p(5), p(4), p(3), p(2), dib, r.U32(6));
        break;
    }
    case wmr::STRETCHDIB: {
        // The DIB follows the usage word, starting at 28.
        const auto dib = r.Bytes(28, r.size > 28 ? r.size - 28 : 0);
        Blit(p(10), p(9), p(8), p(7), p(6), p(5), p(4), p(3), dib, r.U32(6));
        break;
    }
    case wmr::SELECTOBJECT: {
        const uint16_t index = uint16_t(p(0));
        if (index < m_wmfObjects.size() && m_wmfObjects[index])
            Select(*m_wmfObjects[index]);
        break;
    }
    case wmr::DELETEOBJECT: {
        const uint16_t index = uint16_t(p(0));
        // Freeing the slot lets WmfCreate reuse it for the next object.
        if (index < m_wmfObjects.size() && m_wmfObjects[index]) {
            m_wmfObjects[index].reset();
            m_wmfFree.insert(index);
        }
        break;
    }
    case wmr::CREATEPENINDIRECT: {
        Object pen = OfKind(Object::Kind::pen);
        // Style, width x, then the color at 12 after the width's y word.
        pen.pen = MakePen(uint16_t(p(0)), p(1), r.U32(12));
        WmfCreate(pen);
        break;
    }
    case wmr::CREATEBRUSHINDIRECT: {
        Object brush = OfKind(Object::Kind::brush);
        // Style, color at 8, hatch word at 12.
        brush.brush = MakeBrush(uint16_t(p(0)), r.U32(8), uint16_t(p(3)));
        WmfCreate(brush);
        break;
    }
    case wmr::DIBCREATEPATTERNBRUSH: {
        Object brush = OfKind(Object::Kind::brush);
        const uint16_t style = uint16_t(p(0));
        // The DIB follows the style and usage words, at 10; other styles give a gray brush.
        brush.brush = (style == BS_DIBPATTERN || style == BS_DIBPATTERNPT || style == BS_PATTERN)
                          ? PatternBrush(r.Bytes(10, r.size > 10 ? r.size - 10 : 0))
                          : GdiBrush::Solid(0x808080);
        WmfCreate(brush);
        break;
    }
    case wmr::CREATEFONTINDIRECT: {
        Object font = OfKind(Object::Kind::font);
        // The face name is in the code page of the font's own character set.
        const uint8_t charset = r.U8(19);
        std::string face;
        for (std::size_t i = 0; i < 32 && r.Has(24 + i, 1) && r.U8(24 + i); ++i)
            face.push_back(char(r.U8(24 + i)));
        font.font = ReadFont(p(0), p(2), p(4), r.U8(16), r.U8(17), r.U8(18), charset,
                             cp932::FromQString(DecodeText(charset, face)));
        WmfCreate(font);
        break;
    }
    case wmr::CREATEPATTERNBRUSH:
    case wmr::CREATEPALETTE:
    case wmr::CREATEREGION: {
        // Objects this player does not draw with still take their slot.
        Object other;
        // A pattern brush becomes a gray placeholder; palettes and regions take Kind::other, so
        // later slot numbers still match the metafile's.
        if (function == wmr::CREATEPATTERNBRUSH) {
            other.kind = Object::Kind::brush;
            other.brush = GdiBrush::Solid(0x808080);
        }
        WmfCreate(other);
        break;
    }
    default: break;
    }
}

} // namespace

PlayResult PlayMetafile(GdiDC& dc, std::span<const uint8_t> bits, MetafileFormat format, const RECT& target,
                        const RECT& wmfBox)
{
    // A fresh Player for each call, so no state or object carries from one playback to the next;
    // wmfBox is used only for WMF.
    Player player(dc, format);
    return player.Play(bits, target, wmfBox);
}
