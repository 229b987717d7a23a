// Cut-out shapes: polygons, regions, masks, the Bezier tables and a contact
// sheet of every shape.
#include "framework/bitmap/CutShapes.h"
#include "framework/bitmap/Dib.h"
#include "platform/gdi/GdiDC.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <filesystem>

namespace {

ImageEffect Cutout(int16_t kind, int32_t width = 100, int32_t height = 100, int32_t offsetX = 0, int32_t offsetY = 0)
{
    ImageEffect e;
    e.CutoutShape = kind;
    e.cutoutWidth = width;
    e.cutoutHeight = height;
    e.cutoutOffsetX = offsetX;
    e.cutoutOffsetY = offsetY;
    return e;
}

std::vector<POINT> Corners(int32_t l, int32_t t, int32_t r, int32_t b)
{
    return {{l, t}, {r, t}, {r, b}, {l, b}};
}

// The mean of the points, for following where a shape went.
std::pair<double, double> Centre(const std::vector<POINT>& points)
{
    double x = 0, y = 0;
    for (const POINT& p : points) {
        x += p.x;
        y += p.y;
    }
    return {x / double(points.size()), y / double(points.size())};
}

constexpr RECT kWide{0, 0, 200, 100};

} // namespace

TEST(CutoutPolygon, EllipseHasNinetyPointsFromTheTopCentreClockwise)
{
    const auto points = CDIB::BuildCutoutPolygon(kWide, Cutout(1), 0, 0);
    ASSERT_EQ(points.size(), 90u);
    EXPECT_EQ(points[0], (POINT{100, 0}));
    EXPECT_EQ(points[45], (POINT{100, 100}));
    EXPECT_GT(points[1].x, points[0].x); // clockwise on the page: first step to the right
    for (const POINT& p : points) {
        const double dx = (p.x - 100) / 100.0, dy = (p.y - 50) / 50.0;
        EXPECT_NEAR(dx * dx + dy * dy, 1.0, 0.05) << p.x << "," << p.y;
    }
}

TEST(CutoutPolygon, SizeInsetsAndOffsetMoves)
{
    struct Case {
        const char* name;
        ImageEffect effect;
        int32_t angle;
        uint32_t mirror;
        std::vector<POINT> expected;
    };
    const Case cases[] = {
        {"size 50 insets a quarter each side", Cutout(5, 50, 50), 0, 0, Corners(50, 25, 150, 75)},
        {"offset 10/0 moves a tenth of the width right", Cutout(5, 100, 100, 10, 0), 0, 0, Corners(20, 0, 220, 100)},
        {"offset 0/20 moves down", Cutout(5, 50, 50, 0, 20), 0, 0, Corners(50, 45, 150, 95)},
        {"kind 5", Cutout(5, 80, 60), 0, 0, Corners(20, 20, 180, 80)},
        {"kind 55", Cutout(55, 80, 60), 0, 0, Corners(20, 20, 180, 80)},
        {"kind 77", Cutout(77, 80, 60), 0, 0, Corners(20, 20, 180, 80)},
        {"kind 100", Cutout(100, 80, 60), 0, 0, Corners(20, 20, 180, 80)},
        {"kind 0 is the outer rectangle", Cutout(0, 50, 50, 10, 10), 0, 0, Corners(0, 0, 200, 100)},
        {"triangle", Cutout(4), 0, 0, {{100, 0}, {200, 100}, {0, 100}}},
        {"triangle mirrored top-bottom", Cutout(4), 0, 2, {{100, 100}, {200, 0}, {0, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDIB::BuildCutoutPolygon(kWide, c.effect, c.mirror, c.angle), c.expected) << c.name;
}

TEST(CutoutPolygon, OffsetTurnsWithTheShape)
{
    // A positive angle turns counter-clockwise on the page: a shift to the
    // right becomes a shift up at 90 degrees and left at 180.
    struct Case {
        int32_t angle;
        double x, y;
    };
    for (const Case& c : {Case{0, 120, 50}, Case{90, 100, 30}, Case{180, 80, 50}, Case{270, 100, 70}}) {
        for (const int16_t kind : {int16_t(1), int16_t(5), int16_t(8)}) {
            const auto points = CDIB::BuildCutoutPolygon(kWide, Cutout(kind, 40, 40, 10, 0), 0, c.angle);
            ASSERT_FALSE(points.empty());
            const auto [x, y] = Centre(points);
            const double tolerance = kind == 8 ? 12.0 : 1.0; // the heart's points are not balanced
            EXPECT_NEAR(x, c.x, tolerance) << "kind " << kind << " angle " << c.angle;
            if (kind != 8) {
                EXPECT_NEAR(y, c.y, tolerance) << "kind " << kind << " angle " << c.angle;
            }
        }
    }
    // The first point of a generated shape follows the turn.
    EXPECT_EQ(CDIB::BuildCutoutPolygon(RECT{0, 0, 100, 100}, Cutout(2), 0, 90)[0], (POINT{0, 50}));
}

TEST(CutoutPolygon, BothMirrorBitsKeepTheAngleAndReflectAboutBothAxes)
{
    const auto plain = CDIB::BuildCutoutPolygon(kWide, Cutout(4, 60, 60), 0, 30);
    const auto mirrored = CDIB::BuildCutoutPolygon(kWide, Cutout(4, 60, 60), 3, 30);
    ASSERT_EQ(plain.size(), mirrored.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_NEAR(mirrored[i].x, 200 - plain[i].x, 1);
        EXPECT_NEAR(mirrored[i].y, 100 - plain[i].y, 1);
    }
    // One mirror bit turns the other way before reflecting.
    const auto leftRight = CDIB::BuildCutoutPolygon(kWide, Cutout(4, 60, 60), 1, 30);
    const auto turnedBack = CDIB::BuildCutoutPolygon(kWide, Cutout(4, 60, 60), 0, 330);
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_NEAR(leftRight[i].x, 200 - turnedBack[i].x, 1);
}

TEST(CutoutPolygon, FarOffRectanglesAreHeldWithinReach)
{
    // Far-off rectangles of damaged records, saturated where they were
    // rounded, with sizes and offsets of any stored value, give shapes in a
    // rectangle held far outside any device (and no overflow).
    const RECT far{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    constexpr int64_t kReach = int64_t(1) << 26;
    for (const int16_t kind : {int16_t(1), int16_t(2), int16_t(4), int16_t(6)}) {
        for (const int32_t size : {1, 100, INT32_MAX})
            CDIB::BuildCutoutPolygon(far, Cutout(kind, size, size, INT32_MIN, INT32_MAX), 1, 45);
        const auto points = CDIB::BuildCutoutPolygon(far, Cutout(kind), 0, 0);
        ASSERT_FALSE(points.empty()) << kind;
        for (const POINT& p : points)
            ASSERT_TRUE(std::abs(int64_t(p.x)) <= kReach + 1 && std::abs(int64_t(p.y)) <= kReach + 1) << kind;
    }
}

TEST(CutoutTables, EveryBezierTableIsClosedWithItsSegmentCount)
{
    const std::pair<int32_t, int32_t> counts[] = {
        {8, 6}, {9, 6}, {10, 8}, {12, 13}, {13, 7}, {14, 20}, {15, 7}, {16, 6}, {17, 11}, {18, 6},
        {20, 16}, {21, 16}, {22, 20}, {23, 10}, {24, 12}, {25, 5}, {26, 6}, {27, 8}, {28, 12}, {29, 12},
        {30, 8}, {31, 3}, {32, 8}, {33, 12}, {34, 4}, {35, 7}, {36, 6}, {37, 5}, {38, 8}, {39, 3},
        {40, 16}, {41, 12}, {42, 11}, {43, 6}, {44, 10}, {45, 6}, {46, 16}, {47, 6}, {48, 16}, {49, 14},
        {50, 13}, {51, 18}, {52, 16}, {53, 15}, {54, 15},
    };
    for (const auto& [kind, segments] : counts) {
        const auto table = CutShapeTable(kind);
        ASSERT_EQ(table.size(), std::size_t(3 * segments + 1)) << "kind " << kind;
        EXPECT_EQ(table.front().x, table.back().x) << "kind " << kind;
        EXPECT_EQ(table.front().y, table.back().y) << "kind " << kind;
        for (const CutShapePoint& p : table) {
            EXPECT_TRUE(p.x >= 0 && p.x <= 256 && p.y >= 0 && p.y <= 256) << "kind " << kind;
        }
    }
    for (const int32_t kind : {0, 1, 5, 7, 11, 19, 55, 101})
        EXPECT_TRUE(CutShapeTable(kind).empty()) << kind;
    // The two tables that are given point by point.
    EXPECT_EQ(CutShapeTable(8)[3].x, 128);
    EXPECT_EQ(CutShapeTable(8)[12].y, 255);
    EXPECT_EQ(CutShapeTable(10)[4].x, 118);
}

TEST(CutoutTables, FlatteningFollowsTheCurveAndGrowsItsStepWhenFull)
{
    // A straight segment flattens onto its line; the ends are exact.
    const std::vector<POINT> line{{0, 0}, {100, 0}, {200, 0}, {300, 0}};
    const FlattenResult flat = FlattenCutoutBezier(6, line, 1);
    EXPECT_EQ(flat.segments, 1);
    EXPECT_EQ(flat.points.front(), (POINT{0, 0}));
    EXPECT_EQ(flat.points.back(), (POINT{300, 0}));
    for (std::size_t i = 1; i < flat.points.size(); ++i) {
        EXPECT_EQ(flat.points[i].y, 0);
        EXPECT_GT(flat.points[i].x, flat.points[i - 1].x);
    }
    // Four equal points still make two steps.
    EXPECT_EQ(FlattenCutoutBezier(0, std::vector<POINT>(4, POINT{5, 5}), 1).points.size(), 3u);
    // Long segments take at most 2048 points each: of five, three fit.
    std::vector<POINT> longOnes{{0, 0}};
    for (int i = 0; i < 5; ++i)
        longOnes.insert(longOnes.end(), {{0, 400000}, {400000, 400000}, {i % 2 ? 0 : 400000, 0}});
    const FlattenResult partial = FlattenCutoutBezier(6, longOnes, 5);
    EXPECT_EQ(partial.segments, 3);
    EXPECT_EQ(partial.points.size(), 1u + 3 * 2048);
    // A heart on a large rectangle gets its polygon with a coarser step ...
    const auto big = CDIB::BuildCutoutPolygon(RECT{0, 0, 20000, 20000}, Cutout(8), 0, 0);
    ASSERT_FALSE(big.empty());
    EXPECT_LE(big.size(), std::size_t(kCutoutFlattenCapacity));
    EXPECT_EQ(big.front(), big.back());
    // ... and none when even the coarsest step does not fit; then no region.
    const RECT huge{0, 0, 4000000, 4000000};
    EXPECT_TRUE(CDIB::BuildCutoutPolygon(huge, Cutout(8), 0, 0).empty());
    QRegion region;
    EXPECT_EQ(CDIB::MakeCutoutRegion(region, huge, Cutout(8), 0, 0), 0);
}

TEST(CutoutRegion, MasksAndFreeFormPolygons)
{
    // Kind 5 at full size covers everything.
    {
        const DibBlock mask = CDIB::MakeCutoutMask(Cutout(5), 13, 7);
        const auto view = ConstDibView::Of(mask);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->Bits(), 1u);
        for (int32_t row = 0; row < 7; ++row)
            for (int32_t x = 0; x < 13; ++x)
                EXPECT_EQ(view->PixelColor(x, row), 0u);
    }
    // An ellipse: black in the middle, white in the corners.
    {
        const DibBlock mask = CDIB::MakeCutoutMask(Cutout(1), 40, 20);
        const auto view = ConstDibView::Of(mask);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->PixelColor(20, 10), 0u);
        EXPECT_EQ(view->PixelColor(0, 0), 0xFFFFFFu);
        EXPECT_EQ(view->PixelColor(39, 19), 0xFFFFFFu);
    }
    // Free form: without polygons no region; two squares in a 10 x 10
    // reference frame become the union of their scaled copies.
    QRegion region;
    ImageEffect freeForm = Cutout(kCutoutFreeForm);
    EXPECT_EQ(CDIB::MakeCutoutRegion(region, kWide, freeForm, 0, 0, nullptr), 0);
    const CutoutPolygonList squares{{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{6, 6}, {10, 6}, {10, 10}, {6, 10}}};
    ASSERT_EQ(CDIB::MakeCutoutRegion(region, kWide, freeForm, 0, 0, &squares), 1);
    EXPECT_TRUE(region.contains(QPoint(10, 10)));
    EXPECT_TRUE(region.contains(QPoint(190, 90)));
    EXPECT_FALSE(region.contains(QPoint(100, 50)));
    EXPECT_FALSE(region.contains(QPoint(190, 10)));
    // A list without extent (one point) scales from nothing: no region.
    const CutoutPolygonList dot{{{3, 3}, {3, 3}, {3, 3}}};
    EXPECT_EQ(CDIB::MakeCutoutRegion(region, kWide, freeForm, 0, 0, &dot), 0);
    // The mask of a free-form cut-out without polygons shows the whole picture.
    const DibBlock all = CDIB::MakeCutoutMask(freeForm, 4, 4);
    EXPECT_EQ(ConstDibView::Of(all)->PixelColor(0, 0), 0u);
}

TEST(CutoutShapes, ContactSheetOfAllShapes)
{
    constexpr int kCell = 150, kColumns = 9, kShape = 120;
    const int rows = (54 + kColumns - 1) / kColumns;
    QImage sheet(kColumns * kCell, rows * kCell, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        GdiDC dc(sheet);
        dc.SelectBrush(GdiBrush::Solid(RGB(70, 120, 190)));
        dc.SelectPen(GdiPen::Create(PS_SOLID, 0, RGB(20, 50, 110)));
        for (int16_t kind = 1; kind <= 54; ++kind) {
            const int column = (kind - 1) % kColumns, row = (kind - 1) / kColumns;
            const RECT cell{column * kCell + 15, row * kCell + 20, column * kCell + 15 + kShape, row * kCell + 20 + kShape};
            const auto points = CDIB::BuildCutoutPolygon(cell, Cutout(kind), 0, 0);
            ASSERT_GE(points.size(), 3u) << kind;
            // Every shape stays in its rectangle and fills a fair part of it.
            const QRegion region = GdiDC::CreatePolygonRgn(points.data(), int32_t(points.size()), ALTERNATE);
            EXPECT_TRUE(QRegion(cell.left, cell.top, kShape + 1, kShape + 1).contains(region.boundingRect())) << kind;
            int64_t area = 0;
            for (const QRect& r : region)
                area += int64_t(r.width()) * r.height();
            EXPECT_GT(area, kShape * kShape / 5) << kind;
            dc.Polygon(points.data(), int32_t(points.size()));
        }
    }
    QPainter painter(&sheet);
    painter.setFont(QFont("IPAGothic", 11));
    for (int kind = 1; kind <= 54; ++kind) {
        const int column = (kind - 1) % kColumns, row = (kind - 1) / kColumns;
        painter.drawText(QRect(column * kCell, row * kCell, kCell, 18), Qt::AlignCenter, QString::number(kind));
    }
    painter.end();
    const auto path = test_support::OutputFolder() / "cutout-shapes.png";
    ASSERT_TRUE(sheet.save(QString::fromStdString(path.string())));
}
