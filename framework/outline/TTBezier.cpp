/*
 * Converts a glyph's native outline, a run of contours built from line, quadratic and cubic
 * records in 16.16 fixed point, into a block of closed cubic Bezier contours in doubles, and reads
 * that block back. ParseNative first checks every size and count against the buffer. SegmentCount
 * then sizes each contour so that ConvertNative can allocate the whole block once, and
 * SegmentWriter fills each contour while widening the bounding box kept in the CTTBezier. The free
 * functions and the static ContourTo methods walk the finished block, each returning the address
 * where the next contour begins.
 */
#include "framework/outline/TTBezier.h"

#include "platform/core/LittleEndian.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// A native contour header holds the contour's byte size, header included, as 32 bits at offset 0,
// and its start point as two fixed values at offset 8.
constexpr std::size_t kContourHeader = 16;
// A native record header is a 16-bit type and a 16-bit point count; the points follow at once.
constexpr std::size_t kRecordHeader = 4;
// A native point is two 32-bit fixed values. A converted point is two doubles, and a converted
// contour begins with 8 bytes holding its point count.
constexpr std::size_t kFixedPoint = 8;
constexpr std::size_t kPointBytes = 16;
constexpr std::size_t kCountBytes = 8;


// Reads the two little-endian 16.16 values of a native point, x first, then y.
DPoint FixedPointAt(const uint8_t* p) { return PointFxToDPoint(FIXED(ReadLe32(p)), FIXED(ReadLe32(p + 4))); }

DPoint Mid(const DPoint& a, const DPoint& b) { return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0}; }
// Gives the point at fraction f from a to b; with f = 1/3 and 2/3 it gives the controls that make
// a cubic trace the straight line from a to b.
DPoint Lerp3(const DPoint& a, const DPoint& b, double f) { return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}; }
// (a + 2 b) / 3: the cubic control of a quadratic end a with control b.
DPoint Third(const DPoint& a, const DPoint& b) { return {(a.x + 2.0 * b.x) / 3.0, (a.y + 2.0 * b.y) / 3.0}; }

// One native record: its type, point count and first point.
struct Record {
    uint16_t type;
    uint16_t count;
    const uint8_t* points;
};

// One native contour, checked against the buffer.
struct NativeContour {
    DPoint start;
    std::vector<Record> records;
};

// Splits the buffer into contours and records without converting any point. It returns nullopt as
// soon as a header, size or count would reach past its contour or the buffer, so later code reads
// every point of every record without further checks. An empty buffer yields an empty vector.
std::optional<std::vector<NativeContour>> ParseNative(std::span<const uint8_t> native)
{
    std::vector<NativeContour> contours;
    std::size_t at = 0;
    while (at < native.size()) {
        if (native.size() - at < kContourHeader)
            return std::nullopt;
        const uint8_t* header = native.data() + at;
        const uint32_t size = ReadLe32(header);
        // A size below the header would never advance at and would loop forever; a size beyond the
        // rest of the buffer would read past it.
        if (size < kContourHeader || size > native.size() - at)
            return std::nullopt;
        NativeContour contour;
        contour.start = FixedPointAt(header + 8);
        std::size_t r = kContourHeader;
        while (r < size) {
            if (size - r < kRecordHeader)
                return std::nullopt;
            const Record record{ReadLe16(header + r), ReadLe16(header + r + 2), header + r + kRecordHeader};
            // The count is 16-bit, so this product cannot overflow. Example: 3 points take 4 + 3 ×
            // 8 = 28 bytes.
            const std::size_t bytes = kRecordHeader + std::size_t(record.count) * kFixedPoint;
            if (record.count == 0 || bytes > size - r)
                return std::nullopt;
            // A cubic record carries whole (control, control, end) triples;
            // a quadratic one at least a control and an end.
            if ((record.type == TT_PRIM_CSPLINE && record.count % 3 != 0) ||
                (record.type != TT_PRIM_LINE && record.type != TT_PRIM_CSPLINE && record.count < 2))
                return std::nullopt;
            // The record points into native, so it is usable only while that buffer lives.
            contour.records.push_back(record);
            r += bytes;
        }
        contours.push_back(std::move(contour));
        at += size;
    }
    return contours;
}

// Returns point i of a record; i must be below record.count.
DPoint RecordPoint(const Record& record, int i) { return FixedPointAt(record.points + std::size_t(i) * kFixedPoint); }

// Returns where the contour ends before any closing segment: the last point of its last record, or
// the start when it has no records.
DPoint LastPoint(const NativeContour& contour)
{
    if (contour.records.empty())
        return contour.start;
    const Record& last = contour.records.back();
    return RecordPoint(last, last.count - 1);
}

// Counts the cubic segments ConvertNative will write for the contour: one per line point, one per
// cubic triple and count - 1 per quadratic record. Example: lines of 2, a cubic of 6 and a
// quadratic of 4 give 2 + 2 + 3 = 7, plus 1 when the contour does not end on its start.
uint32_t SegmentCount(const NativeContour& contour)
{
    uint32_t s = 0;
    for (const Record& record : contour.records)
        s += record.type == TT_PRIM_LINE ? record.count : record.type == TT_PRIM_CSPLINE ? record.count / 3u : record.count - 1u;
    // This is the same exact comparison ConvertNative uses for the closing segment, so the size
    // and the written points agree.
    return s + (LastPoint(contour) == contour.start ? 0 : 1);
}

// Writes the segments of one contour into the block.
class SegmentWriter {
public:
    // The writer does not own the memory, which must hold 24 + 48 × segments bytes. min and max
    // are the caller's box, widened in place.
    SegmentWriter(uint8_t* contour, DPoint& min, DPoint& max) : m_contour(contour), m_min(min), m_max(max) {}

    // The start point is written but not added to the box; the box grows only through the controls
    // and ends of segments.
    void Start(const DPoint& p) { Put(p); }
    void Segment(const DPoint& c1, const DPoint& c2, const DPoint& end)
    {
        for (const DPoint& p : {c1, c2, end}) {
            Put(p);
            m_min.x = std::min(m_min.x, p.x);
            m_min.y = std::min(m_min.y, p.y);
            m_max.x = std::max(m_max.x, p.x);
            m_max.y = std::max(m_max.y, p.y);
        }
        ++m_segments;
    }
    // Builds the cubic whose controls lie two thirds of the way from each end toward the
    // quadratic's control; it traces the same curve. Example: p (0,0), control (3,3) and end (6,0)
    // give controls (2,2) and (4,2).
    void Quadratic(const DPoint& p, const DPoint& control, const DPoint& end)
    {
        Segment(Third(p, control), Third(end, control), end);
    }
    uint32_t Segments() const { return m_segments; }
    // Stores 3 × segments + 1 little-endian in the first four bytes and returns the contour's byte
    // length, so the caller can step to the next contour. Bytes 4 to 7 stay zero from the
    // zero-filled block. Example: 2 segments give 7 points and 8 + 7 × 16 = 120 bytes.
    std::size_t Finish()
    {
        const uint32_t count = 3 * m_segments + 1;
        for (int i = 0; i < 4; ++i)
            m_contour[i] = uint8_t(count >> (8 * i));
        return kCountBytes + std::size_t(count) * kPointBytes;
    }

private:
    // The doubles are copied in the machine's byte order, not through the little-endian helpers.
    void Put(const DPoint& p)
    {
        uint8_t* at = m_contour + kCountBytes + m_points * kPointBytes;
        std::memcpy(at, &p.x, 8);
        std::memcpy(at + 8, &p.y, 8);
        ++m_points;
    }

    uint8_t* m_contour;
    DPoint& m_min;
    DPoint& m_max;
    std::size_t m_points = 0;
    uint32_t m_segments = 0;
};

} // namespace

// The high word is the signed integer part and the low word an unsigned fraction. Example:
// 0xFFFF8000 reads as -1 + 0.5 = -0.5.
DPoint PointFxToDPoint(FIXED x, FIXED y)
{
    auto value = [](FIXED f) { return double(int16_t(uint32_t(f) >> 16)) + double(uint32_t(f) & 0xFFFF) / 65536.0; };
    return {value(x), value(y)};
}

uint32_t ContourPointCount(const uint8_t* contour) { return ReadLe32(contour); }

DPoint ContourPoint(const uint8_t* contour, uint32_t index)
{
    DPoint p;
    const uint8_t* at = contour + kCountBytes + std::size_t(index) * kPointBytes;
    std::memcpy(&p.x, at, 8);
    std::memcpy(&p.y, at + 8, 8);
    return p;
}

// Nothing here knows where the block ends, so stepping must stop after the contour count that
// ConvertNative returned.
const uint8_t* NextContour(const uint8_t* contour)
{
    return contour + kCountBytes + std::size_t(ContourPointCount(contour)) * kPointBytes;
}

// destination must hold ContourPointCount points. Negating y and adding dy turns the outline's
// y-up frame into a y-down frame anchored at (dx, dy).
const uint8_t* OffsetContourFlipY(const uint8_t* contour, DPoint* destination, double dx, double dy)
{
    const uint32_t n = ContourPointCount(contour);
    for (uint32_t i = 0; i < n; ++i) {
        const DPoint p = ContourPoint(contour, i);
        destination[i] = {dx + p.x, dy - p.y};
    }
    return contour + kCountBytes + std::size_t(n) * kPointBytes;
}

// The previous block is freed first, so on every path that returns 0 *out is null and no block is
// kept. A code that maps to character 0 is not looked up.
int32_t CTTBezier::GetGlyphBezier(const GlyphFont& font, uint32_t code, const uint8_t** out)
{
    FreeOutline();
    *out = nullptr;
    const char32_t character = Cp932CodeToUnicode(code);
    if (character == 0)
        return 0;
    const std::vector<uint8_t> native = GetGlyphOutlineNative(font, character, m_metrics);
    if (native.empty())
        return 0;
    const int32_t contours = ConvertNative(native);
    if (contours > 0)
        *out = m_outline.data();
    return contours;
}

// shrink_to_fit releases the memory, not just the size. Any pointer GetGlyphBezier handed out is
// invalid afterwards.
void CTTBezier::FreeOutline()
{
    m_outline.clear();
    m_outline.shrink_to_fit();
}

int32_t CTTBezier::ConvertNative(std::span<const uint8_t> native)
{
    FreeOutline();
    const auto contours = ParseNative(native);
    if (!contours || contours->empty())
        return 0;
    std::size_t total = 0;
    for (const NativeContour& contour : *contours)
        total += 24 + 48 * std::size_t(SegmentCount(contour));
    // The block is zero-filled, so bytes 4 to 7 of each contour header stay zero.
    std::vector<uint8_t> block(total, 0);
    // The box is seeded with the first start point, so it holds real coordinates before any
    // segment widens it.
    m_min = m_max = contours->front().start;
    std::size_t at = 0;
    for (const NativeContour& contour : *contours) {
        SegmentWriter writer(block.data() + at, m_min, m_max);
        // p is the pen: the end of the last segment written, which is where the next segment
        // starts.
        DPoint p = contour.start;
        writer.Start(p);
        for (const Record& record : contour.records) {
            const int k = record.count;
            if (record.type == TT_PRIM_LINE) {
                for (int i = 0; i < k; ++i) {
                    const DPoint q = RecordPoint(record, i);
                    writer.Segment(Lerp3(p, q, 1.0 / 3.0), Lerp3(p, q, 2.0 / 3.0), q);
                    p = q;
                }
            } else if (record.type == TT_PRIM_CSPLINE) {
                // Each cubic triple is written as stored, control, control, end; only the pen
                // moves.
                for (int i = 0; i < k; i += 3) {
                    const DPoint end = RecordPoint(record, i + 2);
                    writer.Segment(RecordPoint(record, i), RecordPoint(record, i + 1), end);
                    p = end;
                }
            } else if (k == 2) {
                const DPoint q2 = RecordPoint(record, 1);
                writer.Quadratic(p, RecordPoint(record, 0), q2);
                p = q2;
            } else if (k == 3) {
                const DPoint q1 = RecordPoint(record, 0), q2 = RecordPoint(record, 1), q3 = RecordPoint(record, 2);
                const DPoint m = Mid(q1, q2);
                writer.Segment(Third(p, q1), Third(m, q1), m);
                writer.Segment(Third(m, q2), Third(q3, q2), q3);
                p = q3;
            } else {
                // Each control but the last runs to its midpoint with the next control, and the
                // last control runs to the final point: k - 1 segments in all, as SegmentCount
                // counts them. Example: k = 4 ends at mid(q0,q1), mid(q1,q2) and q3.
                for (int i = 0; i < k - 2; ++i) {
                    const DPoint qi = RecordPoint(record, i);
                    const DPoint m = Mid(qi, RecordPoint(record, i + 1));
                    writer.Quadratic(p, qi, m);
                    p = m;
                }
                const DPoint end = RecordPoint(record, k - 1);
                writer.Quadratic(p, RecordPoint(record, k - 2), end);
                p = end;
            }
        }
        // A straight cubic closes the contour only when the pen did not come back exactly to the
        // start, so every contour ends on its first point.
        if (!(p == contour.start))
            writer.Segment(Lerp3(p, contour.start, 1.0 / 3.0), Lerp3(p, contour.start, 2.0 / 3.0), contour.start);
        at += writer.Finish();
    }
    m_outline = std::move(block);
    return int32_t(contours->size());
}

namespace {

// Rounds each point, turns y downwards, maps device to logical and adds the
// origin; returns the next contour.
template <typename Point, typename Coordinate>
const uint8_t* ContourToLogical(const GdiDC& dc, const uint8_t* contour, Point* destination, Coordinate ox,
                                Coordinate oy)
{
    // Points are rounded before y is negated and before the DC maps them, and the origin is added
    // afterwards in logical units. destination must hold n points.
    const uint32_t n = ContourPointCount(contour);
    for (uint32_t i = 0; i < n; ++i) {
        const DPoint p = ContourPoint(contour, i);
        POINT q{RoundHalfAway(p.x), -RoundHalfAway(p.y)};
        dc.DPtoLP(&q, 1);
        destination[i] = {q.x + ox, q.y + oy};
    }
    return contour + kCountBytes + std::size_t(n) * kPointBytes;
}

} // namespace

const uint8_t* CTTBezier::ContourToPoints(const GdiDC& dc, const uint8_t* contour, POINT* destination, int32_t ox,
                                          int32_t oy)
{
    return ContourToLogical(dc, contour, destination, ox, oy);
}

const uint8_t* CTTBezier::ContourToDPoints(const GdiDC& dc, const uint8_t* contour, DPoint* destination, double ox,
                                           double oy)
{
    return ContourToLogical(dc, contour, destination, ox, oy);
}
