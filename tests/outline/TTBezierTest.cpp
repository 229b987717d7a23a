/*
 * Tests the conversion of native glyph outlines into cubic Bézier contours. NativeBuilder writes
 * the native byte form: contours with a size and type header, then records of type, count and
 * 16.16 points, all little-endian. CTTBezier::ConvertNative turns these bytes into contours that
 * ContourPointCount and ContourPoint read back, and the tests check control points, bounding boxes
 * and the rejection of damaged input. The last tests map CP932 codes, fetch a real kanji outline
 * and fill it through GdiDC into a QImage, whose pixels are then checked.
 */
#include "framework/outline/TTBezier.h"

#include "platform/core/Cp932.h"
#include "platform/gdi/FontFaces.h"
#include "platform/gdi/GdiDC.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QImage>

namespace {

// Builds native outline bytes: contours of records in 16.16 fixed values.
class NativeBuilder {
public:
    // Close must run before m_contour moves, or the previous contour's size field would keep its
    // zero placeholder; the header is a size, the polygon type and the start point, 16 bytes in
    // all.
    NativeBuilder& Contour(double x, double y)
    {
        Close();
        m_contour = m_bytes.size();
        Put32(0);
        Put32(TT_POLYGON_TYPE);
        Point(x, y);
        return *this;
    }
    // Nothing is validated here, so the damaged-input test can build records such as a cubic of
    // two points.
    NativeBuilder& Record(uint16_t type, std::initializer_list<std::pair<double, double>> points)
    {
        Put16(type);
        Put16(uint16_t(points.size()));
        for (auto [x, y] : points)
            Point(x, y);
        return *this;
    }
    // Closing the last contour on demand makes a second call harmless, because Close does nothing
    // once m_contour is SIZE_MAX.
    std::vector<uint8_t> Bytes()
    {
        Close();
        return m_bytes;
    }

private:
    // The size covers the contour's own header. For example, a start point plus a line record of
    // two points is 16 + 4 + 16 = 36 bytes.
    void Close()
    {
        if (m_contour == SIZE_MAX)
            return;
        const uint32_t size = uint32_t(m_bytes.size() - m_contour);
        for (int i = 0; i < 4; ++i)
            m_bytes[m_contour + i] = uint8_t(size >> (8 * i));
        m_contour = SIZE_MAX;
    }
    void Point(double x, double y)
    {
        // Truncating to int32 gives the two's complement 16.16 value, so -0.5 becomes 0xFFFF8000;
        // all the coordinates used here are exact in this form.
        Put32(uint32_t(int32_t(x * 65536.0)));
        Put32(uint32_t(int32_t(y * 65536.0)));
    }
    void Put16(uint16_t v)
    {
        m_bytes.push_back(uint8_t(v));
        m_bytes.push_back(uint8_t(v >> 8));
    }
    void Put32(uint32_t v)
    {
        Put16(uint16_t(v));
        Put16(uint16_t(v >> 16));
    }
    std::vector<uint8_t> m_bytes;
    std::size_t m_contour = SIZE_MAX;
};

// Reads one converted contour as its count followed by its points, starting from a contour
// pointer.
std::vector<DPoint> Points(const uint8_t* contour)
{
    std::vector<DPoint> points;
    for (uint32_t i = 0; i < ContourPointCount(contour); ++i)
        points.push_back(ContourPoint(contour, i));
    return points;
}

void ExpectPoint(const DPoint& actual, double x, double y)
{
    EXPECT_DOUBLE_EQ(actual.x, x);
    EXPECT_DOUBLE_EQ(actual.y, y);
}

TEST(TTBezier, FixedPointValues)
{
    // 0x00018000 is 1 + 0x8000/65536 = 1.5, and 0xFFFF8000 read as signed is -32768/65536 = -0.5.
    ExpectPoint(PointFxToDPoint(FIXED(0x00018000), FIXED(0xFFFF8000)), 1.5, -0.5);
    ExpectPoint(PointFxToDPoint(FIXED(0xFFFE0000), FIXED(0x7FFF0001)), -2.0, 32767.0 + 1.0 / 65536.0);
}

TEST(TTBezier, LineContourGivesThreeSegmentsPerLinePlusTheClosingOne)
{
    // A 30 by 30 square below the x axis, ending away from the start so that a closing line is
    // added.
    const auto native = NativeBuilder().Contour(0, 0).Record(TT_PRIM_LINE, {{30, 0}, {30, -30}, {0, -30}}).Bytes();
    CTTBezier bezier;
    ASSERT_EQ(bezier.ConvertNative(native), 1);
    const auto points = Points(bezier.Outline().data());
    // Three lines plus the closing one make four segments of three points each, after the start
    // point: 13 points.
    ASSERT_EQ(points.size(), 3u * 4 + 1);
    // Every control point sits on the straight line at thirds.
    ExpectPoint(points[1], 10, 0);
    ExpectPoint(points[2], 20, 0);
    ExpectPoint(points[3], 30, 0);
    ExpectPoint(points[4], 30, -10);
    ExpectPoint(points[11], 0, -10);
    ExpectPoint(points[12], 0, 0);
    ExpectPoint(bezier.BoxMin(), 0, -30);
    ExpectPoint(bezier.BoxMax(), 30, 0);
    // The four zero bytes between the count and the points.
    EXPECT_EQ(bezier.Outline().size(), 24u + 48 * 4);
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(bezier.Outline()[i], 0);
}

// Each quadratic becomes a cubic with controls at (P0 + 2C)/3 and (P2 + 2C)/3, and consecutive
// off-curve points imply an on-curve midpoint between them.
TEST(TTBezier, QuadraticRunsWithImpliedMidpoints)
{
    // Three contours with negative coordinates: runs of 2, 3 and 4 points.
    const auto native = NativeBuilder()
                            .Contour(-10, -10)
                            .Record(TT_PRIM_QSPLINE, {{-4, -1}, {-1, -7}})
                            .Contour(-3, -3)
                            .Record(TT_PRIM_QSPLINE, {{-7, -1}, {-2, -9}, {-3, -3}})
                            .Contour(0, 0)
                            .Record(TT_PRIM_QSPLINE, {{-3, -1}, {-6, -4}, {-1, -5}, {0, 0}})
                            .Bytes();
    CTTBezier bezier;
    ASSERT_EQ(bezier.ConvertNative(native), 3);
    const uint8_t* contour = bezier.Outline().data();

    // k = 2: one segment, then the closing line.
    auto p = Points(contour);
    ASSERT_EQ(p.size(), 7u);
    // From the start (-10, -10) with the control (-4, -1), x is (-10 - 8)/3 = -6.
    ExpectPoint(p[1], (-10 + 2 * -4) / 3.0, (-10 + 2 * -1) / 3.0);
    ExpectPoint(p[2], (-1 + 2 * -4) / 3.0, (-7 + 2 * -1) / 3.0);
    ExpectPoint(p[3], -1, -7);
    ExpectPoint(p[6], -10, -10);
    std::vector<DPoint> flipped(p.size());
    // OffsetContourFlipY fills the buffer with shifted points whose y is mirrored, and returns the
    // next contour: (-1, -7) becomes (-1 + 100, 50 + 7) = (99, 57).
    contour = OffsetContourFlipY(contour, flipped.data(), 100, 50);
    ExpectPoint(flipped[3], 99, 57);

    // k = 3: two segments through the midpoint (-4.5, -5); ends at the start.
    p = Points(contour);
    // This run ends on its start (-3, -3), so no closing line is added: 1 + 2·3 = 7 points.
    ASSERT_EQ(p.size(), 7u);
    ExpectPoint(p[1], (-3 + 2 * -7) / 3.0, (-3 + 2 * -1) / 3.0);
    ExpectPoint(p[2], (-4.5 + 2 * -7) / 3.0, (-5 + 2 * -1) / 3.0);
    ExpectPoint(p[3], -4.5, -5);
    ExpectPoint(p[4], (-4.5 + 2 * -2) / 3.0, (-5 + 2 * -9) / 3.0);
    ExpectPoint(p[5], (2 * -2 + -3) / 3.0, (2 * -9 + -3) / 3.0);
    ExpectPoint(p[6], -3, -3);
    // Called only to step to the third contour.
    contour = OffsetContourFlipY(contour, flipped.data(), 0, 0);

    // k = 4: midpoints (-4.5, -2.5) and (-3.5, -4.5), three segments.
    p = Points(contour);
    // Three off-curve points give two midpoints and three segments: 1 + 9 points, with no closing
    // line since (0, 0) is the start.
    ASSERT_EQ(p.size(), 10u);
    ExpectPoint(p[3], -4.5, -2.5);
    ExpectPoint(p[6], -3.5, -4.5);
    ExpectPoint(p[4], (-4.5 + 2 * -6) / 3.0, (-2.5 + 2 * -4) / 3.0);
    ExpectPoint(p[8], (0 + 2 * -1) / 3.0, (0 + 2 * -5) / 3.0);
    ExpectPoint(p[9], 0, 0);
    // The box spans all three contours, so the first contour's start gives the minimum.
    ExpectPoint(bezier.BoxMin(), -10, -10);
}

TEST(TTBezier, CubicRecordsAreTakenAsTheyAre)
{
    const auto native =
        NativeBuilder().Contour(0, 0).Record(TT_PRIM_CSPLINE, {{0, 10}, {10, 20}, {20, 20}, {30, 20}, {40, 10}, {40, 0}}).Bytes();
    CTTBezier bezier;
    ASSERT_EQ(bezier.ConvertNative(native), 1);
    const auto p = Points(bezier.Outline().data());
    // Six points make two whole curves, and the closing line runs from (40, 0) back to (0, 0),
    // giving a first third at 80/3.
    ASSERT_EQ(p.size(), 3u * 3 + 1); // two curves and the closing line
    ExpectPoint(p[1], 0, 10);
    ExpectPoint(p[2], 10, 20);
    ExpectPoint(p[4], 30, 20);
    ExpectPoint(p[6], 40, 0);
    ExpectPoint(p[7], 80 / 3.0, 0);
    ExpectPoint(bezier.BoxMax(), 40, 20);
}

// Every case must return zero contours and leave the outline empty rather than half filled.
TEST(TTBezier, DamagedNativeOutlinesGiveNothing)
{
    auto good = NativeBuilder().Contour(0, 0).Record(TT_PRIM_LINE, {{1, 0}, {0, 1}}).Bytes();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.end() - 3)});
    auto big = good;
    // Byte 1 is the second byte of the size, so 36 becomes 0x1024, far past the 36 bytes stored.
    big[1] = 0x10; // contour size past the end
    cases.push_back({"contour size", big});
    auto count = good;
    // Byte 18 is the low byte of the record's point count, which follows the 16-byte header and
    // the 2-byte type.
    count[18] = 9; // nine points where two are stored
    cases.push_back({"point count", count});
    auto cubic = NativeBuilder().Contour(0, 0).Record(TT_PRIM_CSPLINE, {{1, 0}, {0, 1}}).Bytes();
    cases.push_back({"cubic without whole triples", cubic});
    auto quad = NativeBuilder().Contour(0, 0).Record(TT_PRIM_QSPLINE, {{1, 0}}).Bytes();
    cases.push_back({"quadratic of one point", quad});
    for (const Case& c : cases) {
        CTTBezier bezier;
        EXPECT_EQ(bezier.ConvertNative(c.bytes), 0) << c.name;
        EXPECT_TRUE(bezier.Outline().empty()) << c.name;
    }
}

TEST(TTBezier, CodesMapThroughCp932)
{
    EXPECT_EQ(Cp932CodeToUnicode(0x41), U'A');
    EXPECT_EQ(Cp932CodeToUnicode(0x91E9), U'鷹');
    EXPECT_EQ(Cp932CodeToUnicode(0x8160), U'～'); // the CP932 wave dash, not U+301C
    EXPECT_EQ(Cp932CodeToUnicode(0x5C), U'\\');
    // A lead byte alone, or a two-byte code whose first byte is no lead byte, maps to 0.
    EXPECT_EQ(Cp932CodeToUnicode(0x91), 0u);   // a lone lead byte
    EXPECT_EQ(Cp932CodeToUnicode(0x4141), 0u); // no lead byte
    EXPECT_EQ(Cp932CodeToUnicode(0), 0u);
}

TEST(TTBezier, SpaceHasNoOutline)
{
    CTTBezier bezier;
    // A non-null value shows that the call itself sets the pointer to null.
    const uint8_t* out = reinterpret_cast<const uint8_t*>(1);
    const GlyphFont font{"IPAMincho", 100};
    EXPECT_EQ(bezier.GetGlyphBezier(font, 0x20, &out), 0);
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(bezier.Outline().empty());
    EXPECT_EQ(bezier.GetGlyphBezier(font, 0x8140, &out), 0); // the ideographic space
    EXPECT_TRUE(bezier.Outline().empty());
    // A height of zero also gives no contours.
    EXPECT_EQ(bezier.GetGlyphBezier(GlyphFont{"IPAMincho", 0}, 0x41, &out), 0);
}

TEST(TTBezier, KanjiOutlineThroughTheSubstitutionTableDrawnAsAFilledPath)
{
    // The stored Windows face resolves to IPAMincho through the table
    // (named as the locale names it).
    const GlyphFont font{Sjis("ＭＳ 明朝"), 400};
    // Both sides go through the same lookups, so the test does not depend on how the installed
    // family is spelt.
    ASSERT_EQ(ResolveFaceName(font.face), InstalledFamilyName("IPAMincho"));
    CTTBezier bezier;
    const uint8_t* contour = nullptr;
    const int32_t contours = bezier.GetGlyphBezier(font, 0x91E9, &contour);
    ASSERT_GT(contours, 10);
    // The returned pointer is the start of the object's own outline buffer.
    ASSERT_EQ(contour, bezier.Outline().data());
    // The glyph lies within the em box, above the descent.
    EXPECT_GT(bezier.BoxMin().x, 0.0);
    EXPECT_LT(bezier.BoxMax().x, 400.0);
    EXPECT_GT(bezier.BoxMin().y, -80.0);
    EXPECT_LT(bezier.BoxMax().y, 360.0);
    EXPECT_GT(bezier.Metrics().gmCellIncX, 390);

    QImage image(480, 480, QImage::Format_RGB32);
    image.fill(Qt::white);
    GdiDC dc(image);
    dc.SetPolyFillMode(WINDING);
    dc.SelectPen(GdiPen::Null());
    dc.SelectBrush(GdiBrush::Solid(RGB(0, 0, 0)));
    dc.BeginPath();
    for (int32_t c = 0; c < contours; ++c) {
        std::vector<POINT> points(ContourPointCount(contour));
        // ContourToPoints writes the contour as POINTs, placed with 40 and 400, and returns the
        // next contour. Its 1 + 3n points are the form PolyBezier takes.
        contour = CTTBezier::ContourToPoints(dc, contour, points.data(), 40, 400);
        dc.PolyBezier(points.data(), int32_t(points.size()));
        // Closing each figure separately keeps a contour from joining the next one through a
        // connecting edge.
        dc.CloseFigure();
    }
    dc.EndPath();
    dc.FillPath();
    image.save(QString::fromStdString((test_support::OutputFolder() / "glyph_taka.png").string()));

    int black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            black += qRed(image.pixel(x, y)) == 0;
    // A dense kanji covers a good share of its box, but far from all of it.
    EXPECT_GT(black, 480 * 480 / 8);
    EXPECT_LT(black, 480 * 480 / 2);
    // Strokes are filled and the gaps between them stay open: each contour
    // is a figure of its own, none joined to the one before.
    for (auto [x, y] : {std::pair{180, 280}, {260, 330}, {200, 330}})
        EXPECT_EQ(image.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
    for (auto [x, y] : {std::pair{200, 300}, {230, 320}, {150, 200}, {170, 300}})
        EXPECT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    // Outside the glyph box the image stays white.
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(470, 470), qRgb(255, 255, 255));
}

} // namespace
