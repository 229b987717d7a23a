/*
 * Tests CTypeAlign, which lays the characters of an attribute block along a path chosen by the
 * block's shape kind: arcs, circles, straight lines or cubic curves. CurveAttr first fills the
 * block's advances and extents from a box glyph source; SetAttr then builds the path and places
 * each character, which Chars returns with a position and angle. Other tests cover the
 * DistributeChars and PlaceChar arithmetic, natural sizes and rescaling, and the archive form.
 * That form holds a header of scale, four points, path type and outer flag, the 668-byte block,
 * the path points of its type and 42 more bytes with 3D; damaged input must throw and leave the
 * engine as it was.
 */
#include "arttext/ArtGlyphSource.h"
#include "arttext/ArtShared.h"
#include "arttext/TypeAlign.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "platform/core/LittleEndian.h"
#include "platform/gdi/GdiDC.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <functional>
#include <cstring>
#include <limits>

using namespace test_support;

namespace {

constexpr double kScale = 254.0;
// The font height of the default 20-point block at kScale.
constexpr double kFontHeight = 200 * kScale / 720.0;

// A curve text measured on the box font of the given em (a double-byte
// character advances em).
ARTTEXT_ATTR CurveAttr(uint16_t kind, const std::string& utf8, int32_t em = 100,
                       uint8_t direction = artHorizontal)
{
    ARTTEXT_ATTR attr = DefaultArtTextAttr();
    attr.engine = artEngineCurve;
    attr.shape = kind;
    attr.direction = direction;
    // The text is stored in its Shift JIS form and measured before the block is returned, so the
    // block already holds advances and extents: ten double-byte characters of em 100 give extentCx
    // = 1000.
    SetArtText(attr, Sjis(utf8));
    CArtShared::MeasureWith(BoxGlyphSource(em), attr);
    return attr;
}

void ExpectPoint(const DPoint& p, double x, double y, const char* what, double tolerance = 1e-9)
{
    EXPECT_NEAR(p.x, x, tolerance) << what;
    EXPECT_NEAR(p.y, y, tolerance) << what;
}

// Angle of p seen from centre. In the tests the lowest point of a circle comes out at 1.5 pi, so
// angles grow counterclockwise on screen.
double AngleAbout(const DPoint& centre, const DPoint& p) { return VectorAngle(p.x - centre.x, p.y - centre.y); }

std::vector<uint8_t> Stored(CTypeAlign& engine)
{
    // Each call writes a fresh archive, so two engines with equal state give equal byte vectors.
    return StoreToBytes([&](Archive& ar) { engine.Serialize(ar); });
}

// Scale, four points, path type and outer flag before the block.
constexpr std::size_t kBlockInArchive = 8 + 4 * 16 + 2 + 1;

} // namespace

TEST(TypeAlign, ArchOnTopSpansTwoRadiansAndSetsCharactersWithoutGaps)
{
    const std::string ten = "カドリ名刺カドリ名刺";
    CTypeAlign engine;
    engine.SetAttr(CurveAttr(0, ten), kScale);
    const ARTTEXT_ATTR& attr = engine.Attr();
    ASSERT_EQ(attr.extentCx, 1000);
    const double h = attr.extentCy;
    EXPECT_EQ(engine.PathKind(), CTypeAlign::pathArc);
    EXPECT_TRUE(engine.Outer());
    const DRect& box = engine.EllipseBox();
    EXPECT_EQ(box.Width(), 1000.0);
    EXPECT_EQ(box.Height(), 1000.0);
    EXPECT_EQ(box.top, h);
    const DPoint centre = box.CenterPoint();
    // The arc runs from pi/2 - 1 to pi/2 + 1, two radians on a circle of radius 500, which gives
    // the path length of 2 * 500 = 1000.
    EXPECT_NEAR(AngleAbout(centre, engine.StartPoint()), 0.5707963, 1e-6);
    EXPECT_NEAR(AngleAbout(centre, engine.EndPoint()), 2.5707963, 1e-6);
    EXPECT_NEAR(engine.PathLength(), 1000.0, 1e-9);

    // Advances of 100 adding up to the length: centres 100 apart from 50.
    const double advances[10] = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
    // When the advances add up to exactly the length, each centre lies at half its advance past
    // the end of the previous character: 50, 150, ... 950.
    const std::vector<double> centres = engine.DistributeChars(advances, 10, engine.PathLength());
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(centres[i], 50.0 + 100.0 * i, 1e-9) << i;

    // Walked from the left end over the top: the first character on the
    // left, each 0.2 rad further clockwise, standing on the circle.
    const std::vector<PlacedChar>& chars = engine.Chars();
    ASSERT_EQ(chars.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        // The walk starts at pi/2 + 1 and moves clockwise by centre distance / radius 500; each
        // character turns to the tangent, a quarter turn less than its angle.
        const double theta = 2.5707963267948966 - (50.0 + 100.0 * i) / 500.0;
        EXPECT_NEAR(AngleAbout(centre, chars[i].position), theta, 1e-9) << i;
        EXPECT_NEAR(chars[i].angle, theta - kPi / 2, 1e-9) << i;
    }
    // Characters 4 and 5 sit 50 on either side of the top, so their turns are equal and opposite.
    EXPECT_NEAR(chars[4].angle, -chars[5].angle, 1e-9);

    // The arch below the text is walked forwards, also from the left.
    CTypeAlign below;
    below.SetAttr(CurveAttr(1, ten), kScale);
    EXPECT_FALSE(below.Outer());
    EXPECT_NEAR(below.PathLength(), 1000.0, 1e-9);
    EXPECT_LT(below.Chars()[0].position.x, below.Chars()[9].position.x);
    EXPECT_GT(below.Chars()[0].position.y, below.Chars()[9].position.y - 1e-9);
    // Comparing sine and cosine checks mirror-image turns even when the two angles differ by a
    // full turn.
    EXPECT_NEAR(std::sin(below.Chars()[4].angle), -std::sin(below.Chars()[5].angle), 1e-9);
    EXPECT_NEAR(std::cos(below.Chars()[4].angle), std::cos(below.Chars()[5].angle), 1e-9);
}

TEST(TypeAlign, CircleOutsideStartsAtItsLowestPoint)
{
    // Four characters of 157 units: the text is 628 wide, the circle's
    // circumference.
    CTypeAlign engine;
    engine.SetAttr(CurveAttr(2, "カドリ名", 157), kScale);
    // r = 628 / (2 pi), about 99.95, so the circle's centre lies at (w / 2, h + r) and its lowest
    // point at h + 2r.
    const double w = 628.0, h = engine.Attr().extentCy, r = w / (2 * kPi);
    EXPECT_EQ(engine.PathKind(), CTypeAlign::pathEllipse);
    ExpectPoint(engine.StartPoint(), w / 2, h + 2 * r, "lowest point");
    EXPECT_EQ(engine.StartPoint(), engine.EndPoint());
    EXPECT_NEAR(engine.PathLength(), w, 1e-9);

    const double advances[4] = {157, 157, 157, 157};
    const std::vector<double> centres = engine.DistributeChars(advances, 4, w);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(centres[i], 78.5 + 157.0 * i, 1e-9) << i;

    const DPoint centre{w / 2, h + r};
    ExpectPoint(engine.PlaceChar(0, w).position, w / 2, h + 2 * r, "start");
    // 157 along the path is a quarter of the circumference, so from the lowest point the walk
    // reaches the leftmost point; 314 reaches the top and 628 comes back to the start.
    ExpectPoint(engine.PlaceChar(157, w).position, w / 2 - r, h + r, "a quarter on: left");
    const PlacedChar top = engine.PlaceChar(314, w);
    ExpectPoint(top.position, w / 2, h, "half way: top");
    EXPECT_NEAR(engine.CharAngle(top.direction), 0.0, 1e-9);
    ExpectPoint(engine.PlaceChar(628, w).position, w / 2, h + 2 * r, "all round");
    // The first centre lies 78.5 along, which is 78.5 / r radians on from the lowest point.
    EXPECT_NEAR(AngleAbout(centre, engine.Chars()[0].position), 1.5 * kPi - 78.5 / r, 1e-9);

    // The inner circle's radius is (W + H) / pi.
    CTypeAlign inside;
    inside.SetAttr(CurveAttr(3, "カドリ名", 157), kScale);
    // The box is twice the radius (w + h) / pi wide and ends at h, so the circle lies above the
    // text line.
    EXPECT_NEAR(inside.EllipseBox().Width(), 2 * (w + h) / kPi, 1e-9);
    EXPECT_EQ(inside.EllipseBox().bottom, h);
    EXPECT_FALSE(inside.Outer());
}

TEST(TypeAlign, StraightLinesPlaceByAdvanceInBothWritings)
{
    // One character lies at half its advance from (0, H).
    CTypeAlign one;
    one.SetAttr(CurveAttr(4, "名"), kScale);
    ASSERT_EQ(one.Chars().size(), 1u);
    // With advance 100 the centre lies at 50 on the line y = H.
    ExpectPoint(one.Chars()[0].position, 50, one.Attr().extentCy, "single");
    EXPECT_EQ(one.Chars()[0].angle, 0.0);
    // Its cell: the advance wide, 1.2 font heights high from the ascent.
    EXPECT_NEAR(one.TextSize().x, 100.0, 1e-9);
    EXPECT_NEAR(one.TextSize().y, 1.2 * kFontHeight, 1e-9);

    // Vertical writing runs down (0, 0)-(0, H), H the font heights
    // together, one cell after the other, both upright.
    CTypeAlign column;
    column.SetAttr(CurveAttr(4, "名刺", 100, artVertical), kScale);
    // Each character is given a cell one font height tall, so the centres lie at half a height and
    // at H minus half a height.
    const double h = 2 * kFontHeight;
    ASSERT_EQ(column.Chars().size(), 2u);
    ExpectPoint(column.Chars()[0].position, 0, kFontHeight / 2, "first");
    ExpectPoint(column.Chars()[1].position, 0, h - kFontHeight / 2, "second");
    EXPECT_NEAR(column.Chars()[0].angle, 0.0, 1e-9);
    EXPECT_NEAR(column.Chars()[1].angle, 0.0, 1e-9);

    // A rising line turns the characters up by its slope.
    CTypeAlign rising;
    rising.SetAttr(CurveAttr(8, "名刺"), kScale);
    const ARTTEXT_ATTR& attr = rising.Attr();
    // The line rises across the box from corner to corner, so its slope angle is atan2(extentCy,
    // extentCx).
    EXPECT_NEAR(rising.Chars()[0].angle, std::atan2(attr.extentCy, attr.extentCx), 1e-9);
}

TEST(TypeAlign, UprightCharactersNeverTurn)
{
    // Every kind is tried in both directions with the upright orientation, which must leave every
    // angle at 0 while still giving a size.
    for (uint16_t kind = 0; kind < CTypeAlign::kKinds; ++kind)
        for (uint8_t direction : {artHorizontal, artVertical}) {
            ARTTEXT_ATTR attr = CurveAttr(kind, "カドリ名刺", 100, direction);
            attr.orientation = artUpright;
            CTypeAlign engine;
            engine.SetAttr(attr, kScale);
            ASSERT_EQ(engine.Chars().size(), 5u) << kind;
            for (const PlacedChar& c : engine.Chars())
                EXPECT_EQ(c.angle, 0.0) << "kind " << kind << " direction " << int(direction);
            EXPECT_GT(engine.OverallSize().x, 0.0) << kind;
        }
    // A kind outside the ten places nothing.
    CTypeAlign none;
    // Kind 10 lies outside the range the loop above covers; the engine then places no characters
    // and reports a zero size.
    none.SetAttr(CurveAttr(10, "名刺"), kScale);
    EXPECT_TRUE(none.Chars().empty());
    EXPECT_EQ(none.OverallSize(), DPoint{});
}

TEST(TypeAlign, UpdateKeepsAResizedCurveUnlessTheKindChanges)
{
    CTypeAlign engine;
    engine.SetAttr(CurveAttr(6, "カドリ名刺"), kScale);
    const std::array<DPoint, 4> built = engine.CurvePoints();
    const DPoint before = engine.TextSize();
    // Doubles the width only, so each curve point's x doubles while its y stays as built.
    engine.ScaleBy(2.0, 1.0, 0, 0, false, true);
    for (int i = 0; i < 4; ++i)
        ExpectPoint(engine.CurvePoints()[i], 2 * built[i].x, built[i].y, "scaled");
    EXPECT_GT(engine.TextSize().x, before.x + 400.0);

    ARTTEXT_ATTR same = engine.Attr();
    same.style.faceColor = 0xFF;
    // Changing only the face colour keeps the rescaled curve and still takes on the new colour.
    engine.UpdateAttr(same);
    EXPECT_EQ(engine.CurvePoints()[3].x, 2 * built[3].x);
    EXPECT_EQ(engine.Attr().style.faceColor, 0xFFu);

    ARTTEXT_ATTR other = same;
    other.shape = 7;
    // A new kind rebuilds the curve at the block's own size: point 3 returns to x = 500.
    engine.UpdateAttr(other);
    EXPECT_EQ(engine.CurvePoints()[3].x, 500.0);
    EXPECT_EQ(engine.CurvePoints()[1].y, same.extentCy + 0.192 * 500);

    // The second pass stretches the curve towards the target width (the
    // cells keep their font size).
    engine.ScaleBy(1.0, 1.0, 900, 300, false, false);
    // The width is expected within 45 of 900, that is 5 %.
    EXPECT_NEAR(engine.OverallSize().x, 900.0, 45.0);
}

TEST(TypeAlign, ACircleBecomesAnEllipseOnlyBeyondOnePerCent)
{
    CTypeAlign nearly;
    nearly.SetAttr(CurveAttr(3, "カドリ名刺"), kScale);
    // A 0.9 % stretch keeps a circle, so the length stays 2 pi times the half width.
    nearly.ScaleBy(1.009, 1.0, 0, 0, false, true);
    const double rx = nearly.EllipseBox().Width() / 2, ry = nearly.EllipseBox().Height() / 2;
    EXPECT_NEAR(nearly.PathLength(), 2 * kPi * rx, 1e-9);

    CTypeAlign oval;
    oval.SetAttr(CurveAttr(3, "カドリ名刺"), kScale);
    oval.ScaleBy(1.5, 1.0, 0, 0, false, true);
    const double a = oval.EllipseBox().Width() / 2, b = oval.EllipseBox().Height() / 2;
    EXPECT_NEAR(b, ry, 1e-9);
    // This is the h of Ramanujan's second approximation for the perimeter of an ellipse; with a =
    // 1.5b it is (0.5b)^2 / (2.5b)^2 = 0.04, and the path length must agree within one part in ten
    // thousand.
    const double hh = (a - b) * (a - b) / ((a + b) * (a + b));
    const double perimeter = kPi * (a + b) * (1 + 3 * hh / (10 + std::sqrt(4 - 3 * hh)));
    EXPECT_NEAR(oval.PathLength(), perimeter, perimeter * 1e-4);
    // Walked from the top towards the left: a quarter round is the leftmost
    // point, where the tangent points straight down.
    const DPoint centre = oval.EllipseBox().CenterPoint();
    const PlacedChar quarter = oval.PlaceChar(oval.PathLength() / 4, oval.PathLength());
    ExpectPoint(quarter.position, centre.x - a, centre.y, "leftmost", 0.5);
    EXPECT_NEAR(quarter.direction.x, 0.0, 0.01);
    EXPECT_GT(quarter.direction.y, 0.0);
    // A negative distance walks the other way round, to the rightmost point.
    const PlacedChar back = oval.PlaceChar(-oval.PathLength() / 4, oval.PathLength());
    ExpectPoint(back.position, centre.x + a, centre.y, "rightmost", 0.5);
}

TEST(TypeAlign, NaturalSizeFollowsTheKind)
{
    const double b = kFontHeight;
    struct Case {
        uint16_t kind;
        double w, h;
    } const cases[] = {{2, 2 * b, 2 * b}, {3, 2 * b, 2 * b}, {4, 150, b},
                       {8, 150, 1.5 * b}, {9, 150, 1.5 * b}, {0, 1.5 * b, 1.5 * b}, {6, 1.5 * b, 1.5 * b}};
    CTypeAlign engine;
    // The engine is set up once; each case's size comes from the block passed to MeasureNatural.
    engine.SetAttr(CurveAttr(0, "名"), kScale);
    for (const Case& c : cases) {
        ARTTEXT_ATTR attr = CurveAttr(c.kind, "カ名");
        ExpectPoint(engine.MeasureNatural(attr, false), c.w, c.h, "natural");
        attr.threeD = 1;
        const DPoint extruded = engine.MeasureNatural(attr, false);
        // The 3D size must differ from the flat one and keep more than half of its area.
        EXPECT_GT(extruded.x * extruded.y, 0.5 * c.w * c.h) << c.kind;
        EXPECT_NE(extruded, (DPoint{c.w, c.h})) << c.kind;
    }
}

TEST(TypeAlign, ArchiveFormRoundTripsForEveryPathType)
{
    struct Case {
        uint16_t kind;
        WORD pathType;
        std::size_t pathBytes;
    } const cases[] = {{0, CTypeAlign::pathArc, 64}, {2, CTypeAlign::pathEllipse, 64},
                       {4, CTypeAlign::pathLine, 32}, {5, CTypeAlign::pathCubic, 64}};
    for (const Case& c : cases)
        for (int32_t threeD : {0, 1}) {
            ARTTEXT_ATTR attr = CurveAttr(c.kind, "カドリ名刺");
            attr.threeD = threeD;
            CTypeAlign engine;
            engine.SetAttr(attr, kScale);
            engine.SetMirrorBits(1);
            engine.SetRotation(12.5);
            engine.ScaleBy(1.25, 0.8, 0, 0, false, true);
            const std::vector<uint8_t> bytes = Stored(engine);
            // 75 header bytes, the 668-byte block, then four points (64 bytes) or the two line
            // points (32), plus 42 bytes when 3D is on.
            ASSERT_EQ(bytes.size(), kBlockInArchive + 668 + c.pathBytes + (threeD ? 42 : 0)) << c.kind;
            // The path type follows the 8-byte scale and the 64 bytes of points, at byte 72.
            EXPECT_EQ(ReadLe16(bytes.data() + 72), c.pathType);
            // The block is stored exactly as the 668 bytes of the engine's attribute block in
            // memory.
            EXPECT_EQ(std::memcmp(bytes.data() + kBlockInArchive, &engine.Attr(), 668), 0);

            CTypeAlign read;
            LoadFromBytes(bytes, [&](Archive& ar) { read.Serialize(ar); });
            EXPECT_EQ(Stored(read), bytes) << c.kind << " " << threeD;
            EXPECT_EQ(read.OverallSize(), engine.OverallSize());
            // Mirror bits come back only with 3D on; without it the read engine has 0.
            EXPECT_EQ(read.MirrorBits(), threeD ? 1 : 0);
            // The read engine places characters only when Layout is called, so Chars is checked
            // after it.
            read.Layout();
            ASSERT_EQ(read.Chars().size(), 5u);
            EXPECT_EQ(read.Chars()[4].position, engine.Chars()[4].position) << c.kind;
        }

    // Another path type stores no path.
    CTypeAlign engine;
    engine.SetAttr(CurveAttr(4, "名刺"), kScale);
    std::vector<uint8_t> bytes = Stored(engine);
    WriteLe16(bytes.data() + 72, 7);
    // Type 7 has no path, so the 32 bytes of line points are cut off; the reader must accept this
    // and write the same bytes back.
    bytes.erase(bytes.end() - 32, bytes.end());
    CTypeAlign read;
    LoadFromBytes(bytes, [&](Archive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.PathKind(), 7);
    EXPECT_EQ(Stored(read), bytes);
}

TEST(TypeAlign, OldDocumentsHoldTheShortBlock)
{
    ARTTEXT_ATTR attr = CurveAttr(5, "名刺");
    attr.style.gradient.detail1 = 7;
    CTypeAlign engine;
    engine.SetAttr(attr, kScale);
    const std::vector<uint8_t> now = Stored(engine);
    std::vector<uint8_t> old = now;
    // Cuts 8 bytes at offset 194 of the block to make the shorter block that version 0x400 reads.
    // detail1, set to 7, comes back 0, while the fields after the gap still line up.
    old.erase(old.begin() + kBlockInArchive + 194, old.begin() + kBlockInArchive + 202);

    CTypeAlign read;
    LoadFromBytes(old, [&](Archive& ar) { read.Serialize(ar); }, 0x400);
    EXPECT_EQ(read.Attr().style.gradient.detail1, 0);
    EXPECT_EQ(read.Attr().charCount, 2);
    EXPECT_EQ(read.Attr().advances[1], 100);
    EXPECT_EQ(read.CurvePoints(), engine.CurvePoints());
}

TEST(TypeAlign, DamagedArchivesAreRefusedAndChangeNothing)
{
    CTypeAlign engine;
    engine.SetAttr(CurveAttr(4, "名刺"), kScale);
    const std::vector<uint8_t> good = Stored(engine);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::pair<const char*, std::vector<uint8_t>>> cases;
    // The byte count at offset 216 of the block and the character count at 218 are each set to 65.
    for (auto [what, offset, value] : {std::tuple{"65 bytes", 216, 65}, {"65 characters", 218, 65}}) {
        std::vector<uint8_t> bad = good;
        WriteLe16(bad.data() + kBlockInArchive + offset, uint16_t(value));
        cases.emplace_back(what, bad);
    }
    // A NaN as the scale, at byte 0, and as the first line point's second double, 8 bytes into the
    // path.
    for (auto [what, offset] : {std::pair{"scale", std::size_t(0)}, {"line point", kBlockInArchive + 668 + 8}}) {
        std::vector<uint8_t> bad = good;
        std::memcpy(bad.data() + offset, &nan, 8);
        cases.emplace_back(what, bad);
    }
    cases.emplace_back("short", std::vector<uint8_t>(good.begin(), good.end() - 1));
    for (const auto& [what, bad] : cases) {
        CTypeAlign target;
        target.SetAttr(CurveAttr(1, "カ"), 100.0);
        // Each damaged archive throws, and the target keeps the shape 1 and scale 100 it had
        // before, so a failed read changes nothing.
        EXPECT_THROW(LoadFromBytes(bad, [&](Archive& ar) { target.Serialize(ar); }), ArchiveException) << what;
        EXPECT_EQ(target.Attr().shape, 1) << what;
        EXPECT_EQ(target.DrawScale(), 100.0) << what;
    }
}

// Whatever a part asks of the engine (a turn or a place far beyond any card,
// as a damaged part may hold, a resize or scale out of reach), the engine
// stores only what its reader takes back, keeping the last such value.
TEST(TypeAlign, DrawingResizingAndSettingKeepWhatTheReaderTakes)
{
    constexpr double kFar = 3.29e11;
    struct Case {
        const char* what;
        std::function<void(CTypeAlign&, GdiDC&)> change;
    } const cases[] = {
        {"turned far", [](CTypeAlign& e, GdiDC& dc) { e.Draw(dc, BoxGlyphSource(100), 10, 10, kFar, 0, {}); }},
        {"drawn far", [](CTypeAlign& e, GdiDC& dc) { e.Draw(dc, BoxGlyphSource(100), kFar, -kFar, 12.5, 0, {}); }},
        {"resized far", [](CTypeAlign& e, GdiDC&) { e.ScaleBy(kFar, kFar, kFar, kFar, false, false); }},
        {"no scale", [](CTypeAlign& e, GdiDC&) { e.SetAttr(e.Attr(), 0.0); }},
        {"huge scale", [](CTypeAlign& e, GdiDC&) { e.SetAttr(e.Attr(), 1e7); }},
    };
    for (const Case& c : cases) {
        ARTTEXT_ATTR attr = CurveAttr(0, "カドリ名刺");
        attr.threeD = 1;
        CTypeAlign engine;
        engine.SetAttr(attr, kScale);
        QImage image(200, 200, QImage::Format_RGB32);
        GdiDC dc(image);
        // The first Draw stores rotation 12.5; every change after it is checked against that
        // rotation.
        engine.Draw(dc, BoxGlyphSource(100), 20, 30, 12.5, 0, {});
        const std::vector<uint8_t> before = Stored(engine);
        c.change(engine, dc);
        EXPECT_TRUE(engine.Storable()) << c.what;
        const std::vector<uint8_t> bytes = Stored(engine);
        CTypeAlign read;
        ASSERT_NO_THROW(LoadFromBytes(bytes, [&](Archive& ar) { read.Serialize(ar); })) << c.what;
        // What was stored must read back without error and write out byte for byte the same, with
        // the rotation and scale unchanged.
        EXPECT_EQ(Stored(read), bytes) << c.what;
        EXPECT_EQ(read.Rotation(), 12.5) << c.what;
        EXPECT_EQ(read.DrawScale(), kScale) << c.what;
        if (c.what != std::string("turned far")) {
            // Except for the far turn, the bytes must equal those from before the change.
            EXPECT_EQ(bytes, before) << c.what << ": the last storable values are kept";
        }
    }
}

TEST(TypeAlign, CopyTakesThePathOfItsTypeAndTheExtrusionOnlyWith3D)
{
    for (int32_t threeD : {0, 1}) {
        ARTTEXT_ATTR attr = CurveAttr(5, "カドリ");
        attr.threeD = threeD;
        CTypeAlign source;
        source.SetAttr(attr, kScale);
        source.SetRotation(30.0);
        source.SetMirrorBits(3);

        CTypeAlign target;
        target.SetAttr(CurveAttr(4, "名"), 100.0);
        const std::array<DPoint, 2> line = target.LinePoints();
        const DPoint ownExtruded = target.ExtrudedSize();
        // A cubic source copied onto a line target takes over the path kind, the curve points,
        // draw scale and overall size, but not the block.
        ASSERT_TRUE(target.CopyFrom(source));
        EXPECT_EQ(target.PathKind(), CTypeAlign::pathCubic);
        EXPECT_EQ(target.CurvePoints(), source.CurvePoints());
        EXPECT_EQ(target.LinePoints(), line) << "other path types untouched";
        EXPECT_EQ(target.DrawScale(), kScale);
        EXPECT_EQ(target.OverallSize(), source.OverallSize());
        EXPECT_EQ(target.Attr().shape, 4) << "the block is not copied";
        // Rotation, mirror bits and extruded size come from the source only when it has 3D;
        // otherwise the target keeps 0, 0 and its own extruded size.
        EXPECT_EQ(target.Rotation(), threeD ? 30.0 : 0.0);
        EXPECT_EQ(target.MirrorBits(), threeD ? 3 : 0);
        EXPECT_EQ(target.ExtrudedSize(), threeD ? source.ExtrudedSize() : ownExtruded);
    }
}
