// The editing tools making each shape kind from its tool template: the line,
// figures dragged out (the pie with its second press), the polyline built
// click by click and the pen stroke; their previews leave nothing behind.
#include "ToolBench.h"

#include "shapes/FigParts.h"
#include "shapes/LineParts.h"
#include "shapes/PolyParts.h"
#include "shapes/ShapeTools.h"

#include <gtest/gtest.h>

namespace {

// Each template is built from the default figure shape, so the tests differ only in their tool
// kind.
FigureDefaults Defaults()
{
    FigureDefaults defaults;
    defaults.shape = DefaultFigShape();
    return defaults;
}

// Each tool is set up in the rect mode from its template. The stored points are the press and
// release points only; the intermediate moves add nothing.
TEST(ShapeToolCreation, LineAndFiguresAreDraggedOut)
{
    struct Case {
        int32_t tool;
        int32_t kind; // figure kind, -1 for the line
    };
    for (const Case& c : {Case{toolLine, -1}, Case{toolRoundRect, figRoundRect}, Case{toolEllipse, figEllipse},
                          Case{toolPolygon, figPolygon}}) {
        ToolBench bench;
        bench.tools.SetMode(CVxToolSet::rectMode, &bench.page, MakeShapeTemplate(c.tool, Defaults(), 0));
        bench.Press(100, 100);
        bench.Move(200, 130);
        bench.Move(300, 150);
        bench.Release(300, 150);
        ASSERT_EQ(bench.page.GetPartCount(), 1) << c.tool;
        CVxParts* part = bench.page.GetPartAt(0);
        EXPECT_EQ(part->GetStoredPoints(), (std::vector<DPoint>{{100, 100}, {300, 150}})) << c.tool;
        if (c.kind < 0)
            EXPECT_NE(dynamic_cast<CVxLineParts*>(part), nullptr);
        else
            EXPECT_EQ(dynamic_cast<CVxFigParts&>(*part).GetKind(), c.kind);
        // A newly created part becomes the sole selection, and its preview leaves the surface as
        // it was.
        EXPECT_EQ(bench.page.GetSelection(), (std::vector<CVxParts*>{part}));
        EXPECT_TRUE(bench.SurfaceUnchanged()) << c.tool;
    }
}

// The first drag gives the box (100, 100)-(300, 300) with centre (200, 200). The part is only
// added after the second press and release give the start and end directions.
TEST(ShapeToolCreation, PieTakesItsBoxThenTwoDirections)
{
    ToolBench bench;
    bench.tools.SetMode(CVxToolSet::rectMode, &bench.page, MakeShapeTemplate(toolPie, Defaults(), 0));
    bench.Press(100, 100);
    bench.Move(300, 300);
    bench.Release(300, 300);
    EXPECT_EQ(bench.page.GetPartCount(), 0) << "the creation goes on";
    bench.Move(350, 200);
    bench.Press(350, 200); // start: to the right of the centre
    bench.Move(200, 320);
    // The end direction comes from the release point, not from the last move.
    bench.Release(200, 350); // end: below it
    ASSERT_EQ(bench.page.GetPartCount(), 1);
    const auto& pie = dynamic_cast<CVxFigParts&>(*bench.page.GetPartAt(0));
    EXPECT_EQ(pie.GetStoredPoints(), (std::vector<DPoint>{{100, 100}, {300, 300}}));
    // Both directions lie 150 from the centre and come out as length-1000 vectors along the same
    // axes: (150, 0) becomes (1000, 0) and (0, 150) becomes (0, 1000).
    EXPECT_EQ(pie.GetShape().point2, (DPoint{1000, 0}));
    EXPECT_EQ(pie.GetShape().point3, (DPoint{0, 1000}));
    EXPECT_EQ(pie.GetClickCount(), 0);
    EXPECT_TRUE(bench.SurfaceUnchanged());
    // Creating the pie resets the tool's template, so the next pie does not inherit the previous
    // directions.
    const auto* templ = dynamic_cast<CVxFigParts*>(bench.tools.RectTool().GetTemplate());
    EXPECT_EQ(templ->GetShape().point2, (DPoint{})) << "the next pie starts afresh";
}

TEST(ShapeToolCreation, PolylineClickByClickAndPenStrokes)
{
    ToolBench bench;
    bench.tools.SetMode(CVxToolSet::pointMode, &bench.page, MakeShapeTemplate(toolPolyline, Defaults(), 0));
    // The pointer hovers off each point before pressing on it. Only the pressed points are
    // recorded.
    for (const DPoint& p : {DPoint{100, 100}, DPoint{200, 120}, DPoint{180, 220}}) {
        bench.Move(p.x - 10, p.y + 10);
        bench.Press(p.x, p.y);
        bench.Release(p.x, p.y);
    }
    // The double-click on the last point ends the polyline without adding that point a second
    // time.
    bench.DoubleClick(180, 220);
    bench.Release(180, 220);
    ASSERT_EQ(bench.page.GetPartCount(), 1);
    EXPECT_EQ(bench.page.GetPartAt(0)->GetStoredPoints(),
              (std::vector<DPoint>{{100, 100}, {200, 120}, {180, 220}}));
    EXPECT_NE(dynamic_cast<CVxPolyParts*>(bench.page.GetPartAt(0)), nullptr);
    EXPECT_TRUE(bench.SurfaceUnchanged());

    ToolBench pen;
    pen.tools.SetMode(CVxToolSet::rectMode, &pen.page,
                      MakeShapeTemplate(toolPenStroke, Defaults(), ChooseStrokeId(pen.page)));
    pen.Press(10, 10);
    // The press and five moves give the six points. The release at (110, 35) is the fifth move's
    // position again and adds none.
    for (int i = 1; i <= 5; ++i)
        pen.Move(10 + 20 * i, 10 + 5 * i);
    pen.Release(110, 35);
    ASSERT_EQ(pen.page.GetPartCount(), 1);
    const auto& stroke = dynamic_cast<CVxPolyParts&>(*pen.page.GetPartAt(0));
    EXPECT_EQ(stroke.GetPointCount(), 6u);
    // On a page with no strokes the chosen stroke id is 1, and the stroke is left unselected.
    EXPECT_EQ(stroke.GetStrokeId(), 1u);
    EXPECT_TRUE(pen.page.GetSelection().empty()) << "strokes follow one another unselected";
}

} // namespace
