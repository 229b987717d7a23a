// Draws the program's stock shapes and writes them as the figure-parts file:
// make_stock_shapes OUTPUT. Every shape is built here from simple geometry
// in the file's 256 × 256 space (y downwards), so the file is the same on
// every run.
#include "platform/core/Cp932.h"
#include "framework/parts/Parts.h"
#include "shapes/StockShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>

namespace {

using Points = std::vector<POINT>;
constexpr double kPi = std::numbers::pi;

// Rounds each coordinate to the nearest whole unit, halves away from zero as std::lround does, so
// every stored point, controls included, is an integer: (127.5, 8.4) becomes (128, 8).
POINT P(double x, double y) { return {int32_t(std::lround(x)), int32_t(std::lround(y))}; }

// Direction of degrees, 0 to the right, growing clockwise on the screen.
double Cos(double degrees) { return std::cos(degrees * kPi / 180); }
double Sin(double degrees) { return std::sin(degrees * kPi / 180); }

// Collects the records in the order they are added, which is the order main hands to the writer.
// Polylines and Bézier chains share one record type and differ in its second field.
struct Shapes {
    std::vector<PARTS_SHAPE> records;

    void Poly(const char* name, Points points, bool closed)
    {
        // A closed polyline gets its first point again at the end. A closed curve gets no extra
        // point; the curves built below are drawn back to their start instead.
        if (closed)
            points.push_back(points.front()); // the file repeats the first point
        records.push_back({name, 0, closed ? 1 : 0, std::move(points)});
    }
    void Curve(const char* name, Points points, bool closed)
    {
        // The points form a Bézier chain: a start point, then three points (two controls and an
        // end) for each cubic segment, so a chain of k segments has 1 + 3k points.
        records.push_back({name, PARTS_SHAPE::kBezier, closed ? 1 : 0, std::move(points)});
    }
};

// A regular polygon or star: n outer corners on radius r, with inner corners
// on radius inner when it is not 0.
Points Star(int n, double r, double inner, double cx = 128, double cy = 128, double start = -90)
{
    // Corners go clockwise from start, where -90 is straight up, and each inner corner sits half a
    // step past its outer one. Star(5, 120, 48) gives 10 points, the first at (128, 8) and the
    // second 48 out at -54 degrees.
    Points points;
    for (int i = 0; i < n; ++i) {
        const double a = start + 360.0 * i / n;
        points.push_back(P(cx + r * Cos(a), cy + r * Sin(a)));
        if (inner > 0)
            points.push_back(P(cx + inner * Cos(a + 180.0 / n), cy + inner * Sin(a + 180.0 / n)));
    }
    return points;
}

// An elliptic arc as cubic segments of at most 90 degrees, appended after
// the point already there (or starting the chain when empty).
void Arc(Points& chain, double cx, double cy, double rx, double ry, double from, double to)
{
    // The 1e-9 keeps a sweep that is an exact multiple of 90 from getting an extra segment. A
    // sweep of 360 gives 4 segments, 320 gives 4 of 80 degrees, and a zero sweep still gets 1.
    const int segments = std::max(1, int(std::ceil(std::fabs(to - from) / 90.0 - 1e-9)));
    // step keeps the sign of to - from, so an arc whose to is below its from runs anticlockwise on
    // the screen.
    const double step = (to - from) / segments;
    // k = 4/3 · tan(step / 4) is the control length for a cubic that follows a circular arc. For
    // 90 degrees it is about 0.552, and a negative step makes it negative, turning the controls
    // with the direction.
    const double k = 4.0 / 3.0 * std::tan(step * kPi / 720);
    // When the chain already has points, its last one must be the arc's start, since only controls
    // and ends are added after it.
    if (chain.empty())
        chain.push_back(P(cx + rx * Cos(from), cy + ry * Sin(from)));
    for (int i = 0; i < segments; ++i) {
        const double a = from + i * step, b = a + step;
        // The controls lie along the tangents at a and b, scaled by rx and ry separately, so the
        // same formula serves ellipses.
        chain.push_back(P(cx + rx * (Cos(a) - k * Sin(a)), cy + ry * (Sin(a) + k * Cos(a))));
        chain.push_back(P(cx + rx * (Cos(b) + k * Sin(b)), cy + ry * (Sin(b) - k * Cos(b))));
        chain.push_back(P(cx + rx * Cos(b), cy + ry * Sin(b)));
    }
}

// One cubic segment to (x, y) with the two controls given.
void To(Points& chain, POINT c1, POINT c2, POINT end) { chain.insert(chain.end(), {c1, c2, end}); }
// A straight segment as a cubic one.
void Line(Points& chain, double x, double y)
{
    // Needs a non-empty chain. Controls at one and two thirds of the way give a straight cubic:
    // from (24, 248) to (24, 112) they are (24, 203) and (24, 157).
    const POINT a = chain.back(), b = P(x, y);
    To(chain, P(a.x + (b.x - a.x) / 3.0, a.y + (b.y - a.y) / 3.0), P(a.x + 2 * (b.x - a.x) / 3.0, a.y + 2 * (b.y - a.y) / 3.0), b);
}

// Petals around a centre: each from one notch on radius inner to the next,
// bulging out to radius outer; spread widens the petal.
Points Petals(int n, double inner, double outer, double spread, double start = -90)
{
    Points chain;
    const double step = 360.0 / n;
    // The loop runs n + 1 times: i = 0 only places the first notch, and i = n ends on that notch
    // again a full turn later.
    for (int i = 0; i <= n; ++i) {
        const double notch = start - step / 2 + i * step;
        if (i == 0) {
            chain.push_back(P(128 + inner * Cos(notch), 128 + inner * Sin(notch)));
            continue;
        }
        // Notches lie half a step either side of each petal's centre angle, so the first petal is
        // centred on start. For Petals(5, 30, 126, 26) the step is 72, the chain starts at the
        // notch at -126, and the first petal has its controls 126 out at -116 and -64.
        const double mid = notch - step / 2;
        To(chain, P(128 + outer * Cos(mid - spread), 128 + outer * Sin(mid - spread)),
           P(128 + outer * Cos(mid + spread), 128 + outer * Sin(mid + spread)),
           P(128 + inner * Cos(notch), 128 + inner * Sin(notch)));
    }
    return chain;
}

void Arrows(Shapes& s)
{
    s.Poly("右矢印", {{8, 88}, {148, 88}, {148, 32}, {248, 128}, {148, 224}, {148, 168}, {8, 168}}, true);
    s.Poly("左矢印", {{248, 88}, {108, 88}, {108, 32}, {8, 128}, {108, 224}, {108, 168}, {248, 168}}, true);
    s.Poly("上矢印", {{88, 248}, {88, 108}, {32, 108}, {128, 8}, {224, 108}, {168, 108}, {168, 248}}, true);
    s.Poly("下矢印", {{88, 8}, {88, 148}, {32, 148}, {128, 248}, {224, 148}, {168, 148}, {168, 8}}, true);
    s.Poly("両矢印", {{8, 128}, {72, 48}, {72, 96}, {184, 96}, {184, 48}, {248, 128}, {184, 208}, {184, 160}, {72, 160}, {72, 208}}, true);
    s.Poly("山形矢印", {{8, 40}, {160, 40}, {248, 128}, {160, 216}, {8, 216}, {96, 128}}, true);
    s.Poly("四方矢印", {{128, 8}, {176, 64}, {148, 64}, {148, 108}, {192, 108}, {192, 80}, {248, 128}, {192, 176}, {192, 148}, {148, 148}, {148, 192}, {176, 192}, {128, 248}, {80, 192}, {108, 192}, {108, 148}, {64, 148}, {64, 176}, {8, 128}, {64, 80}, {64, 108}, {108, 108}, {108, 64}, {80, 64}}, true);
    // A curved arrow: an outer and an inner arc with a head at the end.
    Points curved;
    // Outer arc of radius 112 about (128, 176), from 180 to 300 degrees in two 60-degree segments.
    // The lines then trace the head and come in to the inner arc at 295 degrees.
    Arc(curved, 128, 176, 112, 112, 180, 300);
    Line(curved, 212, 62);
    Line(curved, 214, 150);
    Line(curved, 140, 116);
    Line(curved, 128 + 72 * Cos(295), 176 + 72 * Sin(295));
    // Running from 295 back to 180 brings the outline back to the left. The last line closes it at
    // (16, 176), where the outer arc began.
    Arc(curved, 128, 176, 72, 72, 295, 180);
    Line(curved, 16, 176);
    s.Curve("曲がり矢印", curved, true);
    // A U-turn arrow.
    Points uturn{{24, 248}};
    Line(uturn, 24, 112);
    // Outer bend of radius 88 from (24, 112) over the top to (200, 112). After the head, the inner
    // bend of radius 40 runs backwards, 0 to -180, from (152, 112) to (72, 112).
    Arc(uturn, 112, 112, 88, 88, 180, 360);
    Line(uturn, 200, 160);
    Line(uturn, 240, 160);
    Line(uturn, 176, 232);
    Line(uturn, 112, 160);
    Line(uturn, 152, 160);
    Line(uturn, 152, 112);
    Arc(uturn, 112, 112, 40, 40, 0, -180);
    Line(uturn, 72, 248);
    Line(uturn, 24, 248);
    s.Curve("Uターン矢印", uturn, true);
    // An open arrow line with its head.
    s.Poly("矢印線", {{16, 128}, {232, 128}, {184, 80}, {232, 128}, {184, 176}}, false);
    Points swoosh{{16, 200}};
    To(swoosh, {64, 40}, {176, 40}, {232, 120});
    s.Curve("弧線", swoosh, false);
}

void Stars(Shapes& s)
{
    s.Poly("星", Star(5, 120, 48), true);
    s.Poly("六芒星", Star(6, 120, 70), true);
    s.Poly("八角星", Star(8, 120, 72), true);
    // Twelve spikes starting at -75, so spikes come every 30 degrees from there and none points
    // straight up.
    s.Poly("爆発", Star(12, 124, 80, 128, 128, -75), true);
    // A four-pointed sparkle with hollow sides.
    Points sparkle{{128, 4}};
    To(sparkle, {136, 96}, {160, 120}, {252, 128});
    To(sparkle, {160, 136}, {136, 160}, {128, 252});
    To(sparkle, {120, 160}, {96, 136}, {4, 128});
    To(sparkle, {96, 120}, {120, 96}, {128, 4});
    s.Curve("きらめき", sparkle, true);
}

void Hearts(Shapes& s)
{
    Points heart{{128, 236}};
    To(heart, {72, 196}, {8, 150}, {12, 88});
    To(heart, {16, 24}, {104, 8}, {128, 68});
    To(heart, {152, 8}, {240, 24}, {244, 88});
    To(heart, {248, 150}, {184, 196}, {128, 236});
    s.Curve("ハート", heart, true);
    Points open{{128, 236}};
    To(open, {72, 196}, {8, 150}, {12, 88});
    To(open, {16, 24}, {104, 8}, {128, 68});
    To(open, {152, 8}, {240, 24}, {244, 88});
    To(open, {248, 150}, {184, 196}, {128, 236});
    // Dropping the last three points removes the final segment back to the bottom point. What
    // remains is an open line of three segments ending at (244, 88).
    open.pop_back();
    open.pop_back();
    open.pop_back();
    s.Curve("ハートの線", open, false);
}

void Balloons(Shapes& s)
{
    Points round;
    // The arc runs 320 degrees, from 110 to 430, in four 80-degree segments. That leaves a
    // 40-degree gap around the bottom (90 degrees), where the tail goes out to (80, 248) and back
    // to the arc's start.
    Arc(round, 128, 104, 120, 88, 110, 430);
    Line(round, 80, 248);
    Line(round, round.front().x, round.front().y);
    s.Curve("吹き出し(丸)", round, true);
    s.Poly("吹き出し(角)", {{8, 16}, {248, 16}, {248, 176}, {120, 176}, {64, 248}, {76, 176}, {8, 176}}, true);
    // A thought balloon: bumps around an oval.
    Points thought;
    const int bumps = 9;
    for (int i = 0; i <= bumps; ++i) {
        const double a = -90 + 360.0 * i / bumps;
        const POINT p = P(128 + 96 * Cos(a), 100 + 72 * Sin(a));
        if (i == 0) {
            thought.push_back(p);
            continue;
        }
        const double m = a - 180.0 / bumps;
        // The midpoint angle m lies 20 degrees before the point reached. The controls sit on a
        // larger oval 14 degrees either side of m, which makes each bump; i = 9 returns to the
        // start at -90 + 360.
        To(thought, P(128 + 120 * Cos(m - 14), 100 + 92 * Sin(m - 14)), P(128 + 120 * Cos(m + 14), 100 + 92 * Sin(m + 14)), p);
    }
    s.Curve("考え事", thought, true);
}

void Clouds(Shapes& s)
{
    Points cloud{{40, 200}};
    To(cloud, {0, 200}, {0, 136}, {40, 136});
    To(cloud, {32, 88}, {88, 64}, {112, 96});
    To(cloud, {120, 40}, {200, 40}, {200, 100});
    To(cloud, {252, 96}, {256, 196}, {212, 200});
    Line(cloud, 40, 200);
    s.Curve("雲", cloud, true);
    Points moon;
    // From 300 clockwise through the bottom to 540, that is 180 degrees: 240 degrees in three
    // 80-degree segments. The single cubic back to the start forms the inner edge.
    Arc(moon, 128, 128, 116, 116, 300, 420 + 120);
    To(moon, P(120, 200), P(220, 120), moon.front());
    s.Curve("三日月", moon, true);
    Points drop{{128, 8}};
    To(drop, {160, 80}, {216, 120}, {216, 168});
    To(drop, {216, 216}, {176, 248}, {128, 248});
    To(drop, {80, 248}, {40, 216}, {40, 168});
    To(drop, {40, 120}, {96, 80}, {128, 8});
    s.Curve("しずく", drop, true);
}

void Crosses(Shapes& s)
{
    s.Poly("十字", {{96, 8}, {160, 8}, {160, 96}, {248, 96}, {248, 160}, {160, 160}, {160, 248}, {96, 248}, {96, 160}, {8, 160}, {8, 96}, {96, 96}}, true);
    s.Poly("バツ", {{8, 52}, {52, 8}, {128, 84}, {204, 8}, {248, 52}, {172, 128}, {248, 204}, {204, 248}, {128, 172}, {52, 248}, {8, 204}, {84, 128}}, true);
    s.Poly("稲妻", {{152, 4}, {48, 140}, {116, 140}, {80, 252}, {208, 100}, {136, 100}, {184, 4}}, true);
}

void RibbonsTagsBanners(Shapes& s)
{
    s.Poly("リボン", {{128, 96}, {24, 24}, {8, 128}, {24, 232}, {128, 160}, {232, 232}, {248, 128}, {232, 24}}, true);
    Points bow{{128, 128}};
    To(bow, {80, 40}, {8, 40}, {16, 112});
    To(bow, {20, 168}, {80, 176}, {128, 128});
    To(bow, {176, 176}, {236, 168}, {240, 112});
    To(bow, {248, 40}, {176, 40}, {128, 128});
    s.Curve("蝶結び", bow, true);
    s.Poly("荷札", {{8, 64}, {184, 64}, {248, 128}, {184, 192}, {8, 192}}, true);
    s.Poly("値札", {{72, 40}, {248, 40}, {248, 216}, {72, 216}, {8, 128}}, true);
    s.Poly("旗", {{8, 64}, {216, 64}, {176, 128}, {216, 192}, {8, 192}}, true);
    s.Poly("垂れ幕", {{40, 40}, {216, 40}, {248, 24}, {248, 200}, {216, 216}, {40, 216}, {8, 200}, {8, 24}}, true);
    Points wave{{8, 72}};
    To(wave, {72, 24}, {184, 120}, {248, 72});
    Line(wave, 248, 184);
    To(wave, {184, 232}, {72, 136}, {8, 184});
    Line(wave, 8, 72);
    s.Curve("波の旗", wave, true);
}

void Plants(Shapes& s)
{
    Points leaf{{16, 240}};
    To(leaf, {16, 120}, {120, 16}, {240, 16});
    To(leaf, {240, 136}, {136, 240}, {16, 240});
    s.Curve("葉", leaf, true);
    Points vein{{16, 240}};
    To(vein, {80, 176}, {160, 96}, {240, 16});
    s.Curve("葉脈", vein, false);
    s.Curve("花", Petals(5, 30, 126, 26), true);
    s.Curve("八重の花", Petals(8, 50, 126, 14), true);
    s.Curve("梅", Petals(5, 44, 126, 40), true);
    s.Curve("桜", Petals(5, 40, 124, 22, -90), true);
    // A clover of four heart-shaped leaves.
    s.Curve("クローバー", Petals(4, 16, 126, 34, -45), true);
    // A stylised pine: three tiers of needles on a trunk.
    s.Poly("松", {{128, 8}, {192, 72}, {160, 72}, {224, 136}, {176, 136}, {248, 200}, {144, 200}, {144, 248}, {112, 248}, {112, 200}, {8, 200}, {80, 136}, {32, 136}, {96, 72}, {64, 72}}, true);
    // A folding fan: a sector with its ribs.
    Points fan;
    // Arc of radius 140 about (128, 224) over the top, from 210 to 330 degrees. The outline then
    // goes in to radius 14 and back along it from 330 to 210, giving a ring sector.
    Arc(fan, 128, 224, 140, 140, 210, 330);
    Line(fan, 128 + 14 * Cos(330), 224 + 14 * Sin(330));
    Arc(fan, 128, 224, 14, 14, 330, 210);
    Line(fan, fan.front().x, fan.front().y);
    s.Curve("扇", fan, true);
    Points ribs;
    // Seven ribs 20 degrees apart on the fan's outer arc. Each outer point is followed by the hub,
    // so the open line goes out and back for every rib.
    for (int i = 0; i <= 6; ++i) {
        const double a = 210 + 20.0 * i;
        ribs.push_back(P(128 + 140 * Cos(a), 224 + 140 * Sin(a)));
        ribs.push_back(P(128, 224));
    }
    s.Poly("扇の骨", ribs, false);
    // Seigaiha: three nested half circles.
    Points waves;
    // Radii 120, 80 and 40 about (128, 224), alternating direction so that each arc starts where
    // the short line before it ended. The arcs run (8, 224) to (248, 224), then (208, 224) back to
    // (48, 224), then (88, 224) to (168, 224).
    Arc(waves, 128, 224, 120, 120, 180, 360);
    Line(waves, 208, 224);
    Arc(waves, 128, 224, 80, 80, 360, 180);
    Line(waves, 88, 224);
    Arc(waves, 128, 224, 40, 40, 180, 360);
    s.Curve("青海波", waves, false);
}

void Figures(Shapes& s)
{
    // Centred at (128, 150), so the apex comes at y 26 and the base corners at y 212.
    s.Poly("三角形", Star(3, 124, 0, 128, 150), true);
    s.Poly("ひし形", {{128, 8}, {232, 128}, {128, 248}, {24, 128}}, true);
    s.Poly("五角形", Star(5, 120, 0), true);
    // A start of 0 puts corners at left and right, so the hexagon has flat top and bottom edges.
    // The octagon's -22.5 does the same for its eight corners.
    s.Poly("六角形", Star(6, 120, 0, 128, 128, 0), true);
    s.Poly("八角形", Star(8, 120, 0, 128, 128, -22.5), true);
    s.Poly("台形", {{72, 48}, {184, 48}, {248, 208}, {8, 208}}, true);
    s.Poly("平行四辺形", {{72, 48}, {248, 48}, {184, 208}, {8, 208}}, true);
    Points circle;
    // Four 90-degree segments, 13 points, ending on the start point (248, 128).
    Arc(circle, 128, 128, 120, 120, 0, 360);
    s.Curve("円", circle, true);
    // Straight sides joined by quarter arcs of radius 40, each arc starting where the line before
    // it ended. For example, the first goes from (200, 16) to (240, 56) about (200, 56).
    Points rounded{{56, 16}};
    Line(rounded, 200, 16);
    Arc(rounded, 200, 56, 40, 40, 270, 360);
    Line(rounded, 240, 200);
    Arc(rounded, 200, 200, 40, 40, 0, 90);
    Line(rounded, 56, 240);
    Arc(rounded, 56, 200, 40, 40, 90, 180);
    Line(rounded, 16, 56);
    Arc(rounded, 56, 56, 40, 40, 180, 270);
    s.Curve("角丸四角形", rounded, true);
    s.Poly("ジグザグ線", {{8, 160}, {48, 96}, {88, 160}, {128, 96}, {168, 160}, {208, 96}, {248, 160}}, false);
    Points wavy{{8, 128}};
    // Four segments 60 wide take the line from x 8 to x 248, each ending on y 128. The controls
    // alternate between y 56 and y 200, so the line swings up, down, up, down.
    for (int i = 0; i < 4; ++i) {
        const double x = 8 + 60 * i;
        To(wavy, P(x + 20, i % 2 ? 200 : 56), P(x + 40, i % 2 ? 200 : 56), P(x + 60, 128));
    }
    s.Curve("波線", wavy, false);
    // A spiral of half circles whose ends meet.
    Points spiral;
    // Each half circle starts where the last one ended, its radius grows by 16, and its centre
    // flips between 128 and 144. The first runs from (144, 128) below to (112, 128), the next
    // above to (176, 128), then the ends go on to 80, 208, 48 and finally 240.
    double end = 128 + 16;
    for (int i = 0; i < 6; ++i) {
        const double r = 16.0 * (i + 1);
        const bool lower = i % 2 == 0;
        const double centre = lower ? end - r : end + r;
        Arc(spiral, centre, 128, r, r, lower ? 0 : 180, lower ? 180 : 360);
        end = lower ? centre - r : centre + r;
    }
    s.Curve("渦巻き", spiral, false);
}

bool WithinSpace(const PARTS_SHAPE& record)
{
    // Every point, controls included, must lie in the closed range 0 to 256 on both axes. An empty
    // record passes.
    return std::all_of(record.points.begin(), record.points.end(),
                       [](const POINT& p) { return p.x >= 0 && p.x <= 256 && p.y >= 0 && p.y <= 256; });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_stock_shapes OUTPUT\n");
        return 2;
    }
    // The order of these calls is the order of the shapes in the file.
    Shapes shapes;
    Arrows(shapes);
    Stars(shapes);
    Hearts(shapes);
    Balloons(shapes);
    Clouds(shapes);
    Crosses(shapes);
    RibbonsTagsBanners(shapes);
    Plants(shapes);
    Figures(shapes);
    // Every record is checked before the output is opened, so one undrawable shape leaves any
    // existing file untouched and the tool returns 1.
    for (const PARTS_SHAPE& record : shapes.records)
        if (!WithinSpace(record) || !stock_shapes::MakeStockShape(record)) {
            std::fprintf(stderr, "make_stock_shapes: shape %s is not drawable\n", record.name.c_str());
            return 1;
        }
    // The names are stored as the program stores text: CP932.
    std::vector<PARTS_SHAPE> stored = shapes.records;
    // The conversion works on a copy, so shapes.records keeps its UTF-8 names.
    for (PARTS_SHAPE& record : stored)
        record.name = cp932::FromUtf8(record.name);
    const std::vector<uint8_t> bytes = stock_shapes::WritePartsBytes(stored);
    // trunc replaces any earlier file. If the file cannot be opened, the write fails, good() is
    // false and the tool returns 1.
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return out.good() ? 0 : 1;
}
