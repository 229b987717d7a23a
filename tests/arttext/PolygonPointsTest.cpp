/*
 * Checks the two steps that simplify outlines. PointsKeepingShape chooses the points that keep
 * each polygon's shape within a tolerance, and KeptPointsRounded turns that choice into integer
 * points with one count per polygon. Each check passes the same points and counts to both calls,
 * the second taking the first's result. The closing check shows a polygon whose kept points
 * enclose no area.
 */
#include "arttext/PolygonPoints.h"

#include <gtest/gtest.h>

TEST(PolygonPoints, KeptPointsHoldTheShapeWithinTheToleranceAndRoundApart)
{
    struct Case {
        std::vector<DPoint> points;
        double tolerance;
        std::vector<POINT> kept;
        const char* what;
    } const cases[] = {
        {{{0, 0}, {10, 0.2}, {20, 0}, {20, 20}}, 0.5, {{0, 0}, {20, 0}, {20, 20}}, "a point near the line goes"},
        {{{0, 0}, {10, 2}, {20, 0}, {20, 20}}, 0.5, {{0, 0}, {10, 2}, {20, 0}, {20, 20}}, "a point off it stays"},
        {{{0, 0}, {10, 2}, {20, 0}, {20, 20}}, 3, {{0, 0}, {20, 0}, {20, 20}}, "a wider tolerance"},
        {{{0, 0}, {0.2, 0.1}, {10, 0}, {10.4, 9.6}, {10, 10}}, 0.01, {{0, 0}, {10, 0}, {10, 10}},
         "points rounding onto their neighbours go"},
    };
    // In the last case (0.2, 0.1) and (10.4, 9.6) lie more than 0.01 off the lines between their
    // neighbours, yet they round onto (0, 0) and (10, 10), and the expected result leaves them
    // out.
    for (const Case& c : cases) {
        const std::vector<int32_t> counts{int32_t(c.points.size())};
        const RoundedPolygons simplified =
            KeptPointsRounded(c.points, counts, PointsKeepingShape(c.points, counts, c.tolerance));
        ASSERT_EQ(simplified.counts, std::vector<int32_t>{int32_t(c.kept.size())}) << c.what;
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_EQ(simplified.points[i].x, c.kept[i].x) << c.what << " " << i;
            EXPECT_EQ(simplified.points[i].y, c.kept[i].y) << c.what << " " << i;
        }
    }
    // A polygon left without an area counts 0 and the next keeps its place.
    const std::vector<DPoint> points{{0, 0}, {5, 0.1}, {10, 0}, {0, 0}, {10, 0}, {10, 10}};
    // (5, 0.1) is within 0.5 of the line from (0, 0) to (10, 0), so the first polygon is left flat
    // and counts 0, while the triangle after it keeps its 3 points.
    const RoundedPolygons two = KeptPointsRounded(points, {3, 3}, PointsKeepingShape(points, {3, 3}, 0.5));
    EXPECT_EQ(two.counts, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(two.points.size(), 3u);
}
