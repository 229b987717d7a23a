/*
 * Checks SweptOutline, which joins a polygon and its moved copy into the outline of everything the
 * polygon covers on the way, by comparing half the absolute doubled area of the result with the
 * expected area.
 */
#include "arttext/SweptOutline.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SweptOutline, ASquareCoversItsStartItsEndAndTheWayBetween)
{
    const std::vector<DPoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<DPoint> hole{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const std::vector<DPoint> ell{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};
    // The sign follows the square's own turn; the hole, listed the other way round, is given the
    // same sign and so is swept as an opening.
    const double fill = DoubleArea(square) > 0 ? 1.0 : -1.0; // inside the square
    struct Case {
        const std::vector<DPoint>& polygon;
        DPoint by;
        double area;
        const char* what;
    } const cases[] = {
        {square, {3, 2}, 150, "moved aslant: both squares and the two strips between"},
        {square, {3, 0}, 130, "moved along two edges"},
        {square, {0.2, 0}, 102, "a narrow move still covers its strip"},
        {hole, {3, 2}, 56, "a hole keeps only what stays open all the way"},
        {ell, {2, 2}, 104, "the inner corner of an L turns where the edges cross"},
    };
    for (const Case& c : cases) {
        std::vector<DPoint> moved;
        for (const DPoint& p : c.polygon)
            moved.push_back({p.x + c.by.x, p.y + c.by.y});
        // A convex polygon sweeps its own area plus the move times its width across the move: the
        // square moved by (3, 2) gives 100 + 10 * 3 + 10 * 2 = 150, while the hole keeps the 7 * 8
        // = 56 that both squares share.
        const std::vector<DPoint> outline = SweptOutline(c.polygon, moved, fill, 0.1);
        EXPECT_NEAR(std::abs(DoubleArea(outline)) / 2, c.area, 1e-9) << c.what;
    }
}
