/*
 * Builds every illustration album as fixed vector drawings. Each album is set up with its names, a
 * backslash-separated folder and a storage kind, and each picture comes from Make, which runs a
 * drawing lambda at once on a fresh Drawing, by default a 100 by 100 logical box rendered at 240
 * by 240 pixels. Within a lambda the order of Fill and Stroke calls is the paint order, so later
 * shapes cover earlier ones; many pictures rely on this to hide the bases of ears, stems and
 * handles. The helpers in the anonymous namespace are shared parts of several pictures, and
 * IllustrationAlbums calls the album builders in a fixed order.
 */
#include "tools/collections/Illustrations.h"

#include <cmath>
#include <functional>
#include <tuple>
#include <utility>

namespace collections {
namespace {

// QColor::fromRgb with a QRgb ignores the alpha byte, so a plain 0xRRGGBB literal gives an opaque
// colour.
QColor C(uint32_t rgb) { return QColor::fromRgb(QRgb(rgb)); }

const QColor kWhite = C(0xFFFFFF);
const QColor kInk = C(0x2B2B2B);
const QColor kNavy = C(0x2E4A7D);
const QColor kLeafGreen = C(0x5BA84C);
const QColor kDarkGreen = C(0x3E7D3A);
const QColor kBrown = C(0x8B5A2B);
const QColor kPink = C(0xF7A8B8);
const QColor kRed = C(0xD9413A);
const QColor kOrange = C(0xF28C28);
const QColor kGold = C(0xF2B705);
const QColor kSky = C(0x5DADE2);

using Draw = std::function<void(Drawing&)>;

// The draw callback runs before Make returns and only its shapes are kept in the returned
// Illustration, so a lambda may safely capture locals of the album builder by reference or value.
Illustration Make(const std::string& stem, const Draw& draw, QSizeF box = QSizeF(100, 100),
                  QSize pixels = QSize(240, 240))
{
    Illustration picture{stem, Drawing(box), pixels};
    draw(picture.drawing);
    return picture;
}

// Shared parts of several pictures.

void Sakura(Drawing& d, qreal cx, qreal cy, qreal radius, const QColor& colour = kPink)
{
    // The flower is filled first and the dark centre and dots go on top of it. The dots sit at 0.3
    // of the radius at -54, 18, 90, 162 and 234 degrees, halfway between the five petals, whose
    // axes point at -90, -18, 54, 126 and 198 degrees.
    d.Fill(SakuraFlower(cx, cy, radius), colour);
    d.Fill(Circle(cx, cy, radius * 0.18), C(0xE05780));
    for (int i = 0; i < 5; ++i) {
        const qreal a = (i * 72 - 54) * M_PI / 180;
        d.Fill(Circle(cx + radius * 0.3 * std::cos(a), cy + radius * 0.3 * std::sin(a), radius * 0.06), C(0xE05780));
    }
}

// The loop makes 14 points at steps of 360/14 degrees from straight up. Even indices are lobe tips
// whose length comes from kLobes[i / 2], and odd indices are notches at 0.38 of r. The short lobes
// fall at i = 6 and 8, about 64 and 116 degrees, either side of straight down where a stem is
// drawn.
QPainterPath MapleLeaf(qreal cx, qreal cy, qreal r)
{
    // Seven lobes from the top clockwise, the two beside the stem short.
    constexpr qreal kLobes[] = {1.0, 0.9, 0.75, 0.45, 0.45, 0.75, 0.9};
    QPolygonF points;
    for (int i = 0; i < 14; ++i) {
        const qreal angle = (-90 + i * 360.0 / 14) * M_PI / 180;
        const qreal length = i % 2 ? 0.38 : kLobes[i / 2];
        points << QPointF(cx + r * length * std::cos(angle), cy + r * length * std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

// Radius 46 about the centre leaves a 4-unit margin inside the 100-unit box.
void Badge(Drawing& d, const QColor& colour) { d.Fill(Circle(50, 50, 46), colour); }

// The eyes sit symmetrically about x = 50. The white highlights, offset up and right by 0.35 of r
// and sized 0.35 of r, are added after the pupils so they lie on top.
void Eyes(Drawing& d, qreal y, qreal apart, qreal r = 3.5)
{
    d.Fill(Circle(50 - apart, y, r), kInk);
    d.Fill(Circle(50 + apart, y, r), kInk);
    d.Fill(Circle(50 - apart + r * 0.35, y - r * 0.35, r * 0.35), kWhite);
    d.Fill(Circle(50 + apart + r * 0.35, y - r * 0.35, r * 0.35), kWhite);
}

void Cheeks(Drawing& d, qreal y, qreal apart)
{
    d.Fill(Ellipse(50 - apart, y, 6, 4), C(0xF4A6A6));
    d.Fill(Ellipse(50 + apart, y, 6, 4), C(0xF4A6A6));
}

// An open path of two quadratics meeting at the centre point. Each half dips 0.4 w below cy at its
// middle, because a quadratic reaches half of its control point's offset, so this must be stroked,
// not filled.
QPainterPath Smile(qreal cx, qreal cy, qreal w)
{
    QPainterPath path(QPointF(cx - w, cy));
    path.quadTo(cx - w / 2, cy + w * 0.8, cx, cy);
    path.quadTo(cx + w / 2, cy + w * 0.8, cx + w, cy);
    return path;
}

QPainterPath Wheel(qreal cx, qreal cy, qreal r) { return Circle(cx, cy, r); }

// The albums.

IllustrationAlbum BusinessIcons()
{
    // The braces give the album's two names, its folder with backslash separators and its storage
    // kind, with the pictures left empty and appended below through p. Every picture in this album
    // starts with the navy Badge.
    IllustrationAlbum album{"ビジネス", "アイコン", "business\\icons", Storage::enhancedMetafile, {}};
    auto& p = album.pictures;
    p.push_back(Make("電話", [](Drawing& d) {
        Badge(d, kNavy);
        QPainterPath handset(QPointF(34, 30));
        handset.cubicTo(24, 44, 44, 72, 70, 66);
        d.Stroke(handset, kWhite, 9);
        // Each rounded box is turned about its own centre, (24 + 9, 24 + 6) here and (60 + 9, 60 +
        // 6) next, so it tilts in place at the ends of the stroked curve.
        d.Fill(Turned(Box(24, 24, 18, 12, 4), 55, QPointF(33, 30)), kWhite);
        d.Fill(Turned(Box(60, 60, 18, 12, 4), 10, QPointF(69, 66)), kWhite);
    }));
    p.push_back(Make("メール", [](Drawing& d) {
        Badge(d, kNavy);
        d.Fill(Box(23, 32, 54, 36, 3), kWhite);
        QPainterPath fold(QPointF(25, 35));
        fold.lineTo(50, 54);
        fold.lineTo(75, 35);
        // The navy V is drawn over the white box, so it reads as a cut line in the envelope.
        d.Stroke(fold, kNavy, 4);
    }));
    p.push_back(Make("家", [](Drawing& d) {
        Badge(d, kNavy);
        d.Fill(Polygon({{50, 22}, {80, 48}, {20, 48}}), kWhite);
        d.Fill(Box(29, 44, 42, 32), kWhite);
        d.Fill(Box(45, 56, 11, 20, 2), kNavy);
        // This box is added after the roof and overlaps its right slope, so its lower part merges
        // with the roof.
        d.Fill(Box(62, 26, 7, 14), kWhite);
    }));
    p.push_back(Make("時計", [](Drawing& d) {
        Badge(d, kNavy);
        d.Fill(Circle(50, 50, 29), kWhite);
        // Twelve dots at 24 units from the centre, 30 degrees apart. When i is 0, 3, 6 or 9, i % 3
        // is zero and the dot is the larger 2.4 size.
        for (int i = 0; i < 12; ++i)
            d.Fill(Turned(Circle(50, 26, i % 3 ? 1.4 : 2.4), i * 30, QPointF(50, 50)), kNavy);
        d.Stroke(Line({50, 50}, {50, 33}), kNavy, 4);
        d.Stroke(Line({50, 50}, {63, 57}), kNavy, 4);
        d.Fill(Circle(50, 50, 3.5), C(0xE76F51));
    }));
    p.push_back(Make("地図ピン", [](Drawing& d) {
        Badge(d, kNavy);
        const QPainterPath pin = Circle(50, 40, 20).united(Polygon({{32, 48}, {68, 48}, {50, 80}}));
        // The hole is cut out of the single white shape instead of being painted, so the navy
        // badge shows through it.
        d.Fill(pin.subtracted(Circle(50, 40, 8)), kWhite);
    }));
    p.push_back(Make("パソコン", [](Drawing& d) {
        Badge(d, kNavy);
        // Subtracting the inner box leaves a 5-unit white frame. The light bars drawn next sit in
        // the opening over the navy badge.
        d.Fill(Box(22, 27, 56, 36, 3).subtracted(Box(27, 32, 46, 26)), kWhite);
        d.Fill(Box(30, 35, 18, 4), C(0x9BC4E2));
        d.Fill(Box(30, 42, 28, 4), C(0x9BC4E2));
        d.Fill(Polygon({{45, 63}, {55, 63}, {59, 72}, {41, 72}}), kWhite);
        d.Fill(Box(34, 72, 32, 4, 2), kWhite);
    }));
    p.push_back(Make("ビル", [](Drawing& d) {
        Badge(d, kNavy);
        QPainterPath building = Box(33, 22, 34, 56);
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 3; ++col)
                building = building.subtracted(Box(38 + col * 9, 27 + row * 10, 6, 6));
        building = building.subtracted(Box(45, 68, 10, 10));
        d.Fill(building, kWhite);
    }));
    p.push_back(Make("カレンダー", [](Drawing& d) {
        Badge(d, kNavy);
        d.Fill(Box(25, 30, 50, 44, 4), kWhite);
        // The rounded header box is united with a square-cornered box over its lower half, y 36 to
        // 42, so only the top corners stay rounded.
        d.Fill(Box(25, 30, 50, 12, 4).united(Box(25, 36, 50, 6)), C(0xE76F51));
        d.Fill(Box(34, 24, 5, 12, 2), kWhite);
        d.Fill(Box(61, 24, 5, 12, 2), kWhite);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                d.Fill(Box(31 + col * 10, 47 + row * 8, 6, 5, 1), row == 1 && col == 2 ? C(0xE76F51) : kNavy);
    }));
    p.push_back(Make("携帯電話", [](Drawing& d) {
        Badge(d, kNavy);
        d.Fill(Box(35, 20, 30, 60, 6).subtracted(Box(39, 28, 22, 40)), kWhite);
        d.Fill(Circle(50, 74, 2.5), kNavy);
        d.Fill(Box(42, 31, 16, 3), C(0x9BC4E2));
        d.Fill(Box(42, 37, 10, 3), C(0x9BC4E2));
    }));
    p.push_back(Make("地球儀", [](Drawing& d) {
        Badge(d, kNavy);
        // Stroking a closed circle or ellipse gives a ring outline, so the globe is built from
        // rings and three crossing bars.
        d.Stroke(Circle(50, 50, 27), kWhite, 4);
        d.Stroke(Ellipse(50, 50, 12, 27), kWhite, 3);
        d.Stroke(Line({23, 50}, {77, 50}), kWhite, 3);
        d.Stroke(Line({27, 37}, {73, 37}), kWhite, 3);
        d.Stroke(Line({27, 63}, {73, 63}), kWhite, 3);
    }));
    p.push_back(Make("虫めがね", [](Drawing& d) {
        Badge(d, kNavy);
        d.Stroke(Circle(45, 45, 15), kWhite, 7);
        d.Stroke(Line({57, 57}, {72, 72}), kWhite, 10);
    }));
    p.push_back(Make("プリンター", [](Drawing& d) {
        Badge(d, kNavy);
        d.Fill(Box(34, 22, 32, 18), kWhite);
        d.Fill(Box(22, 38, 56, 24, 4), kWhite);
        d.Fill(Circle(70, 45, 2.5), C(0x7BD389));
        // The paper sheet has two slots cut from it, so the badge colour shows through as lines of
        // print.
        d.Fill(Box(33, 53, 34, 24).subtracted(Box(37, 60, 26, 3)).subtracted(Box(37, 67, 18, 3)), kWhite);
        // This stroke runs along the top edge of the paper box and is added last, so it lies over
        // the body and paper.
        d.Stroke(Line({30, 53}, {70, 53}), kNavy, 2);
    }));
    return album;
}

IllustrationAlbum BusinessMarks()
{
    // This album is stored as a Windows metafile and its pictures draw their own backgrounds.
    IllustrationAlbum album{"ビジネス", "マーク", "business\\marks", Storage::windowsMetafile, {}};
    auto& p = album.pictures;
    p.push_back(Make("チェック", [](Drawing& d) {
        d.Fill(Circle(50, 50, 44), C(0x2A9D8F));
        QPainterPath tick(QPointF(30, 52));
        tick.lineTo(44, 66);
        tick.lineTo(71, 36);
        // The tick is a three-point open path with round joins from Stroke.
        d.Stroke(tick, kWhite, 10);
    }));
    p.push_back(Make("矢印", [](Drawing& d) {
        d.Fill(Circle(50, 50, 44), kOrange);
        // Seven points make the shaft, y 42 to 58, and a head from x 52 to the point at x 76.
        d.Fill(Polygon({{26, 42}, {52, 42}, {52, 28}, {76, 50}, {52, 72}, {52, 58}, {26, 58}}), kWhite);
    }));
    p.push_back(Make("星のバッジ", [](Drawing& d) {
        // Sixteen points whose inner radius is close to the outer one give a finely serrated edge.
        d.Fill(Star(50, 50, 46, 39, 16), kGold);
        d.Fill(Circle(50, 50, 33), C(0xFFD95A));
        d.Fill(Star(50, 51, 22, 9, 5), kWhite);
    }));
    p.push_back(Make("吹き出し", [](Drawing& d) {
        d.Fill(Box(12, 18, 76, 50, 14).united(Polygon({{28, 64}, {42, 64}, {24, 84}})), kSky);
        for (int i = 0; i < 3; ++i)
            d.Fill(Circle(34 + i * 16, 43, 5), kWhite);
    }));
    p.push_back(Make("ひらめき", [](Drawing& d) {
        for (int i = 0; i < 7; ++i)
            d.Stroke(Turned(Line({50, 14}, {50, 6}), -90 + i * 30, QPointF(50, 42)), kGold, 4);
        d.Fill(Circle(50, 42, 20).united(Box(40, 52, 20, 12, 3)), C(0xFFD95A));
        d.Fill(Box(40, 64, 20, 6, 2), C(0x9A9A9A));
        d.Fill(Box(42, 71, 16, 6, 2), C(0x7A7A7A));
    }));
    p.push_back(Make("歯車", [](Drawing& d) {
        // Eight tooth boxes are ringed about the centre, united with the body and have the centre
        // hole subtracted, giving one outline with a real hole.
        const QPainterPath teeth = Ring(Box(44, 8, 12, 16, 2), 8, QPointF(50, 50));
        d.Fill(teeth.united(Circle(50, 50, 32)).subtracted(Circle(50, 50, 13)), C(0x6C7A89));
    }));
    p.push_back(Make("トロフィー", [](Drawing& d) {
        QPainterPath cup(QPointF(28, 18));
        cup.lineTo(72, 18);
        cup.cubicTo(72, 48, 62, 58, 50, 58);
        cup.cubicTo(38, 58, 28, 48, 28, 18);
        // The handles are added before the cup, so the cup covers their inner halves.
        d.Stroke(Ellipse(28, 32, 10, 10), kGold, 5);
        d.Stroke(Ellipse(72, 32, 10, 10), kGold, 5);
        d.Fill(cup, kGold);
        d.Fill(Box(45, 56, 10, 14), kGold);
        d.Fill(Box(32, 70, 36, 12, 3), kBrown);
        d.Fill(Star(50, 34, 10, 4, 5), kWhite);
    }));
    p.push_back(Make("旗", [](Drawing& d) {
        d.Fill(Box(22, 12, 6, 78, 2), C(0x6C7A89));
        QPainterPath flag(QPointF(28, 16));
        flag.cubicTo(45, 8, 58, 26, 80, 16);
        flag.lineTo(80, 50);
        flag.cubicTo(58, 60, 45, 42, 28, 50);
        flag.closeSubpath();
        d.Fill(flag, kRed);
    }));
    p.push_back(Make("メダル", [](Drawing& d) {
        d.Fill(Polygon({{30, 6}, {46, 6}, {58, 44}, {44, 48}}), C(0x3A6EA5));
        d.Fill(Polygon({{70, 6}, {54, 6}, {42, 44}, {56, 48}}), kRed);
        d.Fill(Circle(50, 64, 24), kGold);
        d.Fill(Circle(50, 64, 18), C(0xFFD95A));
        d.Fill(Star(50, 65, 12, 5, 5), kGold);
    }));
    p.push_back(Make("的", [](Drawing& d) {
        for (int i = 0; i < 4; ++i)
            d.Fill(Circle(50, 50, 44 - i * 11), i % 2 ? kWhite : kRed);
        d.Stroke(Line({50, 50}, {84, 16}), kInk, 4);
        // The fletching polygon sits on the end of the arrow stroke at (84, 16).
        d.Fill(Polygon({{84, 16}, {76, 12}, {88, 4}, {88, 24}, {96, 12}}), C(0x2A9D8F));
    }));
    p.push_back(Make("王冠", [](Drawing& d) {
        d.Fill(Polygon({{14, 70}, {18, 28}, {35, 50}, {50, 22}, {65, 50}, {82, 28}, {86, 70}}), kGold);
        d.Fill(Box(14, 70, 72, 10, 2), C(0xD99A00));
        for (int i = 0; i < 3; ++i)
            d.Fill(Circle(30 + i * 20, 62, 4), i == 1 ? kRed : C(0x3A6EA5));
        // The balls sit on the three raised points of the crown polygon, a little above each tip.
        for (QPointF top : {QPointF(18, 26), QPointF(50, 20), QPointF(82, 26)})
            d.Fill(Circle(top.x(), top.y(), 5), kGold);
    }));
    p.push_back(Make("ロゼット", [](Drawing& d) {
        d.Fill(Polygon({{38, 56}, {50, 60}, {40, 94}, {32, 84}, {24, 88}}), C(0x3A6EA5));
        d.Fill(Polygon({{62, 56}, {50, 60}, {60, 94}, {68, 84}, {76, 88}}), C(0x3A6EA5));
        // Twelve circles of radius 10, centred 24 from the middle, form the scalloped edge. The
        // white and gold discs laid on top cover their inner parts.
        d.Fill(Ring(Circle(50, 20, 10), 12, QPointF(50, 44)), kRed);
        d.Fill(Circle(50, 44, 18), kWhite);
        d.Fill(Circle(50, 44, 14), kGold);
    }));
    return album;
}

IllustrationAlbum Spring()
{
    // The season albums share the name given first and differ by sub-album and folder, all stored
    // as raster.
    IllustrationAlbum album{"季節", "春", "season\\spring", Storage::raster, {}};
    auto& p = album.pictures;
    p.push_back(Make("桜", [](Drawing& d) { Sakura(d, 50, 52, 44); }));
    p.push_back(Make("桜の枝", [](Drawing& d) {
        QPainterPath branch(QPointF(6, 90));
        branch.cubicTo(30, 70, 50, 60, 94, 30);
        // The branch is stroked first, so the flowers drawn later cover it.
        d.Stroke(branch, C(0x6B4226), 5);
        d.Stroke(Line({44, 62}, {40, 36}), C(0x6B4226), 3);
        Sakura(d, 38, 32, 18);
        Sakura(d, 70, 46, 16, C(0xFBC4CF));
        Sakura(d, 84, 22, 12);
        d.Fill(Turned(Ellipse(22, 60, 8, 4), -30, QPointF(22, 60)), kPink);
    }));
    // A lambda capture cannot name a structured binding before C++20, so the colour is copied into
    // an ordinary local and captured by value.
    for (auto [stem, colour] : {std::pair{"赤いチューリップ", kRed}, std::pair{"黄のチューリップ", kGold}}) {
        const QColor petals = colour;
        p.push_back(Make(stem, [petals](Drawing& d) {
            d.Stroke(Line({50, 52}, {50, 94}), kLeafGreen, 5);
            d.Fill(Leaf({50, 92}, {26, 56}, 8), kLeafGreen);
            d.Fill(Leaf({50, 92}, {74, 62}, 7), kDarkGreen);
            // The two back petals use the colour darkened by a factor of 1.15, so the front cup in
            // the plain colour stands out.
            d.Fill(Leaf({50, 58}, {30, 18}, 12), petals.darker(115));
            d.Fill(Leaf({50, 58}, {70, 18}, 12), petals.darker(115));
            // The cup outline runs down one side and up the other, then zigzags along the top
            // through (58, 38), (50, 22) and (42, 38) before closing, giving three points.
            QPainterPath cup(QPointF(34, 30));
            cup.cubicTo(32, 56, 44, 60, 50, 60);
            cup.cubicTo(56, 60, 68, 56, 66, 30);
            cup.lineTo(58, 38);
            cup.lineTo(50, 22);
            cup.lineTo(42, 38);
            cup.closeSubpath();
            d.Fill(cup, petals);
        }));
    }
    p.push_back(Make("ちょう", [](Drawing& d) {
        // Each wing is turned about its own centre, upper wings outward by 30 degrees and lower
        // wings the opposite way.
        d.Fill(Turned(Ellipse(32, 34, 20, 15), -30, QPointF(32, 34)), C(0xF6AE2D));
        d.Fill(Turned(Ellipse(68, 34, 20, 15), 30, QPointF(68, 34)), C(0xF6AE2D));
        d.Fill(Turned(Ellipse(36, 64, 13, 10), 30, QPointF(36, 64)), C(0xF26419));
        d.Fill(Turned(Ellipse(64, 64, 13, 10), -30, QPointF(64, 64)), C(0xF26419));
        d.Fill(Circle(30, 32, 5), kWhite);
        d.Fill(Circle(70, 32, 5), kWhite);
        d.Fill(Ellipse(50, 50, 4, 24), kInk);
        // moveTo starts a second subpath, so both feelers are stroked in one call without a line
        // joining them.
        QPainterPath feelers(QPointF(48, 28));
        feelers.quadTo(44, 16, 38, 12);
        feelers.moveTo(52, 28);
        feelers.quadTo(56, 16, 62, 12);
        d.Stroke(feelers, kInk, 2);
    }));
    p.push_back(Make("こいのぼり", [](Drawing& d) {
        d.Fill(Box(10, 4, 4, 92, 2), kBrown);
        d.Fill(Circle(12, 6, 4), kGold);
        // Each carp is drawn from the same outline shifted by its y. The notch at x 80 forms the
        // tail, and scales, eye and pupil follow in paint order.
        const struct { qreal y; QColor colour; } carps[] = {{26, C(0x2E4A7D)}, {56, kRed}};
        for (const auto& carp : carps) {
            QPainterPath body(QPointF(14, carp.y - 12));
            body.cubicTo(50, carp.y - 18, 70, carp.y - 8, 90, carp.y - 14);
            body.lineTo(80, carp.y);
            body.lineTo(90, carp.y + 14);
            body.cubicTo(70, carp.y + 8, 50, carp.y + 18, 14, carp.y + 12);
            body.closeSubpath();
            d.Fill(body, carp.colour);
            for (int i = 0; i < 3; ++i)
                d.Stroke(Ellipse(42 + i * 12, carp.y, 5, 7), kWhite, 1.6);
            d.Fill(Circle(22, carp.y, 6), kWhite);
            d.Fill(Circle(22, carp.y, 3), kInk);
        }
    }));
    p.push_back(Make("てんとう虫", [](Drawing& d) {
        d.Fill(Ellipse(50, 28, 16, 12), kInk);
        d.Fill(Circle(50, 58, 34), kRed);
        // The line is added after the body, so it splits the shell across the head and body.
        d.Stroke(Line({50, 26}, {50, 92}), kInk, 3);
        for (QPointF spot : {QPointF(34, 48), QPointF(66, 48), QPointF(30, 70), QPointF(70, 70), QPointF(44, 82),
                             QPointF(56, 82)})
            d.Fill(Circle(spot.x(), spot.y(), 6), kInk);
        d.Fill(Circle(44, 24, 3), kWhite);
        d.Fill(Circle(56, 24, 3), kWhite);
    }));
    p.push_back(Make("たんぽぽ", [](Drawing& d) {
        d.Stroke(Line({50, 50}, {50, 96}), kLeafGreen, 4);
        d.Fill(Leaf({50, 96}, {22, 70}, 7), kLeafGreen);
        d.Fill(Leaf({50, 96}, {78, 74}, 6), kLeafGreen);
        // The outer ring has 18 petals 32 units long. The inner ring has 14 shorter ones, starting
        // 10 degrees round so they fall between the outer ones.
        d.Fill(Ring(Leaf({50, 38}, {50, 6}, 5), 18, QPointF(50, 38)), kGold);
        d.Fill(Ring(Leaf({50, 38}, {50, 18}, 4), 14, QPointF(50, 38), 10), C(0xFFD95A));
        d.Fill(Circle(50, 38, 6), C(0xF2A900));
    }));
    return album;
}

IllustrationAlbum Summer()
{
    IllustrationAlbum album{"季節", "夏", "season\\summer", Storage::raster, {}};
    auto& p = album.pictures;
    p.push_back(Make("太陽", [](Drawing& d) {
        // Twelve triangles from the top edge down to y 22 are ringed about the centre. The face
        // disc covers their bases.
        d.Fill(Ring(Polygon({{50, 4}, {44, 22}, {56, 22}}), 12, QPointF(50, 50)), kOrange);
        d.Fill(Circle(50, 50, 26), kGold);
        Eyes(d, 46, 9, 3);
        d.Stroke(Smile(50, 56, 8), kInk, 2.5);
        Cheeks(d, 57, 15);
    }));
    p.push_back(Make("うちわ", [](Drawing& d) {
        d.Fill(Box(46, 60, 8, 36, 3), C(0xC8A165));
        d.Fill(Ellipse(50, 40, 34, 32), C(0xEAF6FB));
        d.Stroke(Ellipse(50, 40, 34, 32), C(0x1F78B4), 3);
        for (int i = 0; i < 2; ++i) {
            QPainterPath wave(QPointF(20, 44 + i * 10));
            wave.cubicTo(32, 36 + i * 10, 40, 52 + i * 10, 52, 44 + i * 10);
            wave.cubicTo(64, 36 + i * 10, 72, 52 + i * 10, 82, 44 + i * 10);
            d.Stroke(wave, C(0x1F78B4), 3);
        }
        d.Fill(Ellipse(40, 26, 9, 5), kRed);
        d.Fill(Polygon({{48, 26}, {56, 20}, {54, 26}, {56, 32}}), kRed);
    }));
    p.push_back(Make("すいか", [](Drawing& d) {
        QPainterPath rind;
        rind.moveTo(6, 36);
        // arcTo angles run counter-clockwise on screen with the y axis down, so from 180 degrees a
        // +180 sweep traces the lower half of the circle centred (50, 36). Closing the path gives
        // a slice with a flat top.
        rind.arcTo(QRectF(6, -8, 88, 88), 180, 180);
        rind.closeSubpath();
        d.Fill(rind, C(0x2E8B3E));
        QPainterPath flesh;
        flesh.moveTo(12, 36);
        flesh.arcTo(QRectF(12, -2, 76, 76), 180, 180);
        flesh.closeSubpath();
        d.Fill(Box(6, 36, 88, 4).united(rind.subtracted(flesh)), C(0x2E8B3E));
        d.Fill(flesh, C(0xF25C54));
        for (QPointF seed : {QPointF(30, 46), QPointF(44, 56), QPointF(56, 56), QPointF(70, 46), QPointF(50, 44)})
            d.Fill(Ellipse(seed.x(), seed.y(), 2, 3.2), kInk);
    }));
    p.push_back(Make("風鈴", [](Drawing& d) {
        d.Stroke(Circle(50, 7, 3), kInk, 1.5);
        d.Stroke(Line({50, 10}, {50, 14}), kInk, 1.5);
        QPainterPath bell;
        bell.moveTo(29, 52);
        // The rectangle gives an ellipse centred (50, 52) with radii 21 and 40. A -180 sweep from
        // the left goes over the top, giving a dome, and closing it draws the flat bottom.
        bell.arcTo(QRectF(29, 12, 42, 80), 180, -180);
        bell.closeSubpath();
        d.Fill(bell, C(0xD6F0FA));
        d.Stroke(bell, C(0x5DADE2), 1.5);
        d.Fill(Box(28, 50, 44, 4, 2), C(0x5DADE2));
        d.Fill(Ellipse(42, 34, 6, 4), kRed);
        d.Fill(Polygon({{48, 34}, {53, 30}, {52, 34}, {53, 38}}), kRed);
        d.Fill(Circle(58, 24, 2), C(0x8ECAE6));
        d.Fill(Circle(50, 57, 3), C(0x3D405B));
        d.Stroke(Line({50, 57}, {50, 64}), kInk, 1.2);
        d.Fill(Box(41, 64, 18, 32, 2), kRed);
        QPainterPath wave(QPointF(44, 80));
        wave.quadTo(47, 76, 50, 80);
        wave.quadTo(53, 84, 56, 80);
        d.Stroke(wave, kWhite, 2);
    }));
    p.push_back(Make("あさがお", [](Drawing& d) {
        d.Fill(Leaf({20, 86}, {6, 56}, 14), kLeafGreen);
        d.Fill(Leaf({80, 90}, {96, 62}, 12), kDarkGreen);
        d.Fill(Circle(50, 46, 40), C(0x6A4C93));
        d.Fill(Ring(Leaf({50, 46}, {50, 8}, 6), 5, QPointF(50, 46)), C(0x9D7CC4));
        d.Fill(Circle(50, 46, 12), kWhite);
        d.Fill(Circle(50, 46, 4), C(0xF6E27F));
    }));
    p.push_back(Make("花火", [](Drawing& d) {
        const QColor colours[] = {kRed, kGold, C(0x3A86FF), C(0x8AC926)};
        for (int i = 0; i < 24; ++i) {
            const QPainterPath ray = Line({50, 30}, {50, 8});
            // Twenty-four rays 15 degrees apart, each from 20 to 42 units out. The dot at 45 units
            // uses the next colour in the list, so it never matches its own ray.
            d.Stroke(Turned(ray, i * 15, QPointF(50, 50)), colours[i % 4], 3);
            d.Fill(Turned(Circle(50, 5, 2.5), i * 15, QPointF(50, 50)), colours[(i + 1) % 4]);
        }
        d.Fill(Circle(50, 50, 5), kGold);
    }));
    p.push_back(Make("金魚", [](Drawing& d) {
        QPainterPath tail(QPointF(64, 50));
        tail.cubicTo(80, 30, 92, 30, 96, 34);
        tail.cubicTo(86, 46, 86, 54, 96, 66);
        tail.cubicTo(92, 70, 80, 70, 64, 50);
        d.Fill(tail, C(0xFF9F68));
        d.Fill(Ellipse(42, 50, 28, 20), C(0xF25C28));
        d.Fill(Leaf({40, 32}, {56, 22}, 5), C(0xF25C28));
        d.Fill(Leaf({44, 64}, {54, 78}, 4), C(0xFF9F68));
        d.Fill(Circle(26, 46, 5), kWhite);
        d.Fill(Circle(25, 46, 2.8), kInk);
        d.Fill(Circle(10, 30, 3), C(0xBFE6F5));
        d.Fill(Circle(14, 18, 2), C(0xBFE6F5));
    }));
    p.push_back(Make("かき氷", [](Drawing& d) {
        d.Fill(Polygon({{22, 60}, {78, 60}, {64, 86}, {36, 86}}), C(0xBFE6F5));
        d.Fill(Box(34, 86, 32, 6, 2), C(0x8ECAE6));
        QPainterPath ice;
        ice.moveTo(18, 62);
        // Centred (50, 62) with radii 32 and 46, the dome runs from (18, 62) over (50, 16) to (82,
        // 62).
        ice.arcTo(QRectF(18, 16, 64, 92), 180, -180);
        ice.closeSubpath();
        d.Fill(ice, kWhite);
        d.Stroke(ice, C(0xD0D8E0), 1.5);
        QPainterPath syrup;
        syrup.moveTo(26, 40);
        // arcTo first joins the current point to the arc start at 150 degrees with a straight
        // line. The arc then runs clockwise to 30 degrees, and the two cubics come back as a wavy
        // lower edge.
        syrup.arcTo(QRectF(18, 16, 64, 92), 150, -120);
        syrup.cubicTo(70, 46, 62, 36, 56, 44);
        syrup.cubicTo(48, 34, 38, 48, 26, 40);
        d.Fill(syrup, C(0xE63946));
        d.Fill(Box(44, 4, 5, 24, 2), C(0xF4A261));
    }));
    return album;
}

IllustrationAlbum Autumn()
{
    IllustrationAlbum album{"季節", "秋", "season\\autumn", Storage::raster, {}};
    auto& p = album.pictures;
    // Three maple pictures share one drawing and differ only in colour; the stem and veins are
    // darker shades of the same colour.
    for (auto [stem, colour] :
         {std::pair{"赤いもみじ", C(0xD62828)}, std::pair{"橙のもみじ", C(0xF77F00)}, std::pair{"黄色いもみじ", C(0xF2C14E)}}) {
        const QColor leaf = colour;
        p.push_back(Make(stem, [leaf](Drawing& d) {
            d.Stroke(Line({50, 54}, {50, 96}), leaf.darker(140), 4);
            d.Fill(MapleLeaf(50, 50, 44), leaf);
            // Each vein is turned by i times 360/14 degrees, pointing at MapleLeaf vertex i.
            // Indices 0, 2, 4, 10 and 12 are the five long lobe tips, which leaves out the two
            // short lobes by the stem.
            for (int i : {0, 2, 4, 10, 12})
                d.Stroke(Turned(Line({50, 52}, {50, 20}), i * 360.0 / 14, QPointF(50, 52)), leaf.darker(125), 1.5);
        }));
    }
    p.push_back(Make("いちょう", [](Drawing& d) {
        d.Stroke(Line({50, 74}, {52, 96}), C(0xB8860B), 3);
        QPainterPath fan;
        fan.moveTo(50, 76);
        // The ellipse is centred (50, 76) with radii 46 and 66. Starting at the centre, a
        // 90-degree sweep from 45 to 135 degrees makes a wedge over the top, and a triangle is
        // then cut from its top middle.
        fan.arcTo(QRectF(4, 10, 92, 132), 45, 90);
        fan.closeSubpath();
        d.Fill(fan.subtracted(Polygon({{50, 40}, {44, 8}, {56, 8}})), C(0xF4C430));
        for (int i = -2; i <= 2; ++i)
            d.Stroke(Line({50, 72}, {50 + i * 11.0, 22}), C(0xE0A800), 1.2);
    }));
    p.push_back(Make("柿", [](Drawing& d) {
        d.Fill(Ellipse(50, 56, 38, 32), C(0xF28C28));
        d.Fill(Ellipse(38, 46, 10, 6), C(0xF8B26A));
        // Four leaves start at 45 degrees, so the calyx forms an X about the stalk.
        d.Fill(Ring(Leaf({50, 28}, {50, 10}, 7), 4, QPointF(50, 28), 45), C(0x4F772D));
        d.Fill(Box(47, 14, 6, 12, 2), C(0x6B4226));
    }));
    p.push_back(Make("月とすすき", [](Drawing& d) {
        d.Fill(Circle(62, 34, 27), C(0xFFF1C1));
        d.Fill(Circle(62, 34, 23), C(0xFCE38A));
        d.Fill(Circle(54, 28, 4.5), C(0xF3D26B));
        d.Fill(Circle(70, 42, 3), C(0xF3D26B));
        d.Fill(Leaf({34, 98}, {8, 64}, 4), C(0x7A8B4A));
        d.Fill(Leaf({40, 98}, {70, 74}, 4), C(0x7A8B4A));
        const QPointF tips[] = {{14, 42}, {28, 30}, {42, 40}, {56, 52}, {72, 62}};
        for (int i = 0; i < 5; ++i) {
            const QPointF base(30 + i * 4, 98), bend(28 + i * 6, 62 + i * 3), tip = tips[i];
            QPainterPath stem(base);
            stem.quadTo(bend, tip);
            d.Stroke(stem, C(0x8A9A5B), 2.2);
            // A quadratic ends heading along tip minus its control point, so the plume continues
            // the stem's direction for 22 more units. It starts a tenth of that vector back so it
            // overlaps the stem end.
            const QPointF along = tip - bend;
            const QPointF plumeTip = tip + along / std::hypot(along.x(), along.y()) * 22;
            d.Fill(Leaf(tip - along * 0.1, plumeTip, 6), C(0xCFAE6E));
        }
    }));
    p.push_back(Make("とんぼ", [](Drawing& d) {
        for (qreal a : {-25.0, 25.0})
            for (int side : {-1, 1}) {
                // The front pair, a = -25, hinges at y 36 and the rear pair at y 44. Each wing is
                // turned by side times a, so each pair tilts mirror-wise and the front and rear
                // pairs lean opposite ways.
                const QPointF base(50, a < 0 ? 36 : 44);
                d.Fill(Turned(Ellipse(50 + side * 24, base.y(), 22, 7), side * a, base), C(0xAED9E0));
            }
        d.Fill(Ellipse(50, 58, 3.5, 34), C(0xE4572E));
        d.Fill(Circle(50, 26, 7), C(0xE4572E));
        d.Fill(Circle(46, 24, 3), kInk);
        d.Fill(Circle(54, 24, 3), kInk);
    }));
    p.push_back(Make("栗", [](Drawing& d) {
        QPainterPath nut(QPointF(50, 12));
        nut.cubicTo(66, 24, 86, 44, 84, 66);
        nut.cubicTo(82, 86, 18, 86, 16, 66);
        nut.cubicTo(14, 44, 34, 24, 50, 12);
        d.Fill(nut, C(0x7B3F00));
        // Intersecting with the nut outline keeps the pale band from spilling past its sides.
        d.Fill(Ellipse(50, 72, 32, 14).intersected(nut), C(0xD9B382));
        d.Fill(Ellipse(38, 40, 6, 10), C(0xA0522D));
        d.Fill(Polygon({{46, 14}, {50, 4}, {54, 14}}), C(0x7B3F00));
    }));
    return album;
}

IllustrationAlbum Winter()
{
    IllustrationAlbum album{"季節", "冬", "season\\winter", Storage::raster, {}};
    auto& p = album.pictures;
    // The third tuple element sets the side-branch pairs per arm: branches + 1 pairs, so 2 pairs
    // at y 20 and 32 for the first flake and 3 pairs, adding y 44, for the second.
    for (auto [stem, colour, side] : {std::tuple{"青い雪の結晶", C(0x3A86FF), 1}, std::tuple{"水色の雪の結晶", C(0x8ECAE6), 2}}) {
        const QColor ice = colour;
        const int branches = side;
        p.push_back(Make(stem, [ice, branches](Drawing& d) {
            QPainterPath arm = Line({50, 50}, {50, 6});
            for (int b = 0; b < branches + 1; ++b) {
                const qreal y = 20 + b * 12;
                arm.moveTo(50, y);
                arm.lineTo(40, y - 9);
                arm.moveTo(50, y);
                arm.lineTo(60, y - 9);
            }
            // Each arm holds its spoke and branches as separate subpaths. Ringing it six times, 60
            // degrees apart, and stroking once gives the whole flake, and the star covers the hub.
            d.Stroke(Ring(arm, 6, QPointF(50, 50)), ice, 5);
            d.Fill(Star(50, 50, 12, 7, 6), ice);
        }));
    }
    p.push_back(Make("雪だるま", [](Drawing& d) {
        d.Fill(Circle(50, 68, 26), C(0xF4F8FB));
        // Each ball is filled and then outlined, so the outline lies over its own fill.
        d.Stroke(Circle(50, 68, 26), C(0xB8C7D6), 2);
        d.Fill(Circle(50, 32, 18), C(0xF4F8FB));
        d.Stroke(Circle(50, 32, 18), C(0xB8C7D6), 2);
        d.Fill(Box(34, 46, 32, 7, 3), kRed);
        d.Fill(Box(54, 48, 7, 18, 3), kRed);
        d.Fill(Box(36, 10, 28, 8, 2), C(0x3D405B));
        d.Fill(Box(40, 0, 20, 12, 1), C(0x3D405B));
        Eyes(d, 30, 6, 2.5);
        d.Fill(Polygon({{50, 35}, {62, 38}, {50, 40}}), kOrange);
        for (int i = 0; i < 3; ++i)
            d.Fill(Circle(50, 62 + i * 9, 2.5), C(0x3D405B));
    }));
    p.push_back(Make("椿", [](Drawing& d) {
        d.Fill(Leaf({30, 70}, {4, 92}, 10), kDarkGreen);
        d.Fill(Leaf({70, 70}, {96, 90}, 10), kLeafGreen);
        // Both rings have five circles, and the inner one starts 36 degrees round, half the
        // 72-degree spacing, so its circles sit between the outer ones.
        d.Fill(Ring(Circle(50, 26, 18), 5, QPointF(50, 48)), C(0xC1121F));
        d.Fill(Ring(Circle(50, 36, 12), 5, QPointF(50, 48), 36), C(0xE5383B));
        d.Fill(Circle(50, 48, 10), C(0xFFD166));
        for (int i = 0; i < 8; ++i)
            d.Fill(Turned(Circle(50, 41, 2), i * 45, QPointF(50, 48)), C(0xF4A300));
    }));
    p.push_back(Make("梅", [](Drawing& d) {
        d.Fill(Ring(Circle(50, 27, 16), 5, QPointF(50, 50)), C(0xE56B9A));
        d.Fill(Circle(50, 50, 12), C(0xF9D5E5));
        for (int i = 0; i < 10; ++i) {
            // pointAtPercent(1) is the end of the turned line, the stamen tip 16 units out at i
            // times 36 degrees.
            const QPointF tip = Turned(Line({50, 50}, {50, 34}), i * 36, QPointF(50, 50)).pointAtPercent(1);
            d.Stroke(Line({50, 50}, tip), C(0xB23A48), 1.5);
            d.Fill(Circle(tip.x(), tip.y(), 2), C(0xF4C430));
        }
    }));
    p.push_back(Make("みかん", [](Drawing& d) {
        d.Fill(Ellipse(50, 58, 38, 32), C(0xF79D1E));
        d.Fill(Ellipse(36, 48, 9, 6), C(0xFBC26B));
        d.Fill(Circle(50, 28, 4), C(0x4F772D));
        d.Fill(Leaf({52, 28}, {80, 14}, 8), kLeafGreen);
    }));
    p.push_back(Make("門松", [](Drawing& d) {
        d.Fill(Leaf({20, 60}, {4, 40}, 10), kDarkGreen);
        d.Fill(Leaf({80, 60}, {96, 40}, 10), kDarkGreen);
        const qreal tops[] = {14, 4, 24};
        for (int i = 0; i < 3; ++i) {
            const qreal x = 30 + i * 14;
            // Each stalk goes from (x, 70) up to tops[i] + 10 on its left and tops[i] on its
            // right, giving a slanted cut. The three stalks are 14 apart with heights set by tops.
            d.Fill(Polygon({{x, 70}, {x, tops[i] + 10}, {x + 12, tops[i]}, {x + 12, 70}}), C(0x6A994E));
            d.Fill(Box(x + 1, 44, 10, 2), C(0x386641));
        }
        // The base is added after the stalks and covers their lower ends.
        d.Fill(Box(24, 66, 52, 28, 3), C(0xC8A165));
        for (int i = 0; i < 4; ++i)
            d.Fill(Box(24, 70 + i * 6, 52, 2), C(0xA47E4C));
        d.Fill(Circle(30, 64, 5), kRed);
        d.Fill(Circle(70, 64, 5), kRed);
    }));
    p.push_back(Make("手袋", [](Drawing& d) {
        QPainterPath mitten(QPointF(30, 70));
        mitten.lineTo(28, 36);
        mitten.cubicTo(28, 12, 70, 10, 72, 36);
        mitten.lineTo(72, 48);
        mitten.cubicTo(86, 40, 92, 52, 80, 60);
        mitten.lineTo(72, 70);
        mitten.closeSubpath();
        // The mitten is filled before the cuff, so the cuff covers its lower edge.
        d.Fill(mitten, C(0xD62828));
        d.Fill(Box(26, 68, 48, 20, 4), kWhite);
        d.Stroke(Box(26, 68, 48, 20, 4), C(0xD0D8E0), 1.5);
        for (int i = 0; i < 3; ++i)
            d.Fill(Star(40 + i * 10, 40, 5, 2, 6), kWhite);
    }));
    return album;
}

// The ears go in first and the head last, so the head covers the ear bases and only their outer
// parts show.
void AnimalFace(Drawing& d, const QColor& fur, const QColor& inner, const QPainterPath& ears, const QPainterPath& innerEars)
{
    d.Fill(ears, fur);
    d.Fill(innerEars, inner);
    d.Fill(Ellipse(50, 56, 36, 32), fur);
}

IllustrationAlbum Animals()
{
    IllustrationAlbum album{"動物", "", "animals", Storage::raster, {}};
    auto& p = album.pictures;
    p.push_back(Make("ねこ", [](Drawing& d) {
        AnimalFace(d, C(0xF4A259), C(0xF7C8A0), Polygon({{16, 44}, {22, 10}, {44, 28}}).united(Polygon({{84, 44}, {78, 10}, {56, 28}})),
                   Polygon({{22, 36}, {25, 18}, {36, 28}}).united(Polygon({{78, 36}, {75, 18}, {64, 28}})));
        d.Fill(Polygon({{44, 30}, {50, 26}, {56, 30}, {50, 42}}), C(0xD9822B));
        Eyes(d, 54, 14, 4);
        d.Fill(Polygon({{46, 62}, {54, 62}, {50, 66}}), C(0xE07A5F));
        d.Stroke(Smile(50, 67, 6), kInk, 2);
        // For each side three whiskers start 18 from the centre and fan out, with their ends
        // spread 7 apart against 4 at their roots.
        for (int side : {-1, 1})
            for (int i = -1; i <= 1; ++i)
                d.Stroke(Line({50 + side * 18.0, 64.0 + i * 4}, {50 + side * 36.0, 62.0 + i * 7}), kInk, 1.5);
    }));
    p.push_back(Make("いぬ", [](Drawing& d) {
        // The head is filled before the ears here, unlike AnimalFace, so the ears hang over the
        // sides of the head.
        d.Fill(Ellipse(50, 56, 34, 32), C(0xE9C46A));
        d.Fill(Turned(Ellipse(18, 46, 10, 22), 20, QPointF(18, 46)), C(0xA0693D));
        d.Fill(Turned(Ellipse(82, 46, 10, 22), -20, QPointF(82, 46)), C(0xA0693D));
        d.Fill(Ellipse(50, 70, 16, 12), C(0xFFF1D6));
        Eyes(d, 52, 13, 4);
        d.Fill(Ellipse(50, 64, 6, 4.5), kInk);
        d.Stroke(Smile(50, 70, 6), kInk, 2);
        d.Fill(Ellipse(50, 80, 4, 5), C(0xE76F51));
    }));
    p.push_back(Make("うさぎ", [](Drawing& d) {
        AnimalFace(d, C(0xF8F8F8), C(0xF6B8C8), Ellipse(36, 22, 9, 22).united(Ellipse(64, 22, 9, 22)),
                   Ellipse(36, 24, 4.5, 15).united(Ellipse(64, 24, 4.5, 15)));
        d.Stroke(Ellipse(50, 62, 34, 28), C(0xDADADA), 1.5);
        Eyes(d, 58, 13, 4);
        Cheeks(d, 68, 22);
        d.Fill(Ellipse(50, 66, 3.5, 2.5), C(0xE07A9F));
        d.Stroke(Smile(50, 70, 5), kInk, 1.8);
    }));
    p.push_back(Make("くま", [](Drawing& d) {
        AnimalFace(d, C(0x9C6644), C(0xD4A373), Circle(22, 26, 14).united(Circle(78, 26, 14)),
                   Circle(22, 26, 7).united(Circle(78, 26, 7)));
        d.Fill(Ellipse(50, 68, 16, 12), C(0xD4A373));
        Eyes(d, 52, 14, 4);
        d.Fill(Ellipse(50, 63, 5, 3.5), kInk);
        d.Stroke(Smile(50, 69, 5), kInk, 2);
    }));
    p.push_back(Make("パンダ", [](Drawing& d) {
        // The same circles are given as ears and inner ears, so the ears end up solid ink.
        AnimalFace(d, kWhite, kInk, Circle(22, 26, 13).united(Circle(78, 26, 13)), Circle(22, 26, 13).united(Circle(78, 26, 13)));
        d.Stroke(Ellipse(50, 56, 36, 32), C(0xCFCFCF), 1.5);
        // Each eye patch is turned about its own centre, the two leaning opposite ways.
        d.Fill(Turned(Ellipse(36, 52, 8, 11), 30, QPointF(36, 52)), kInk);
        d.Fill(Turned(Ellipse(64, 52, 8, 11), -30, QPointF(64, 52)), kInk);
        d.Fill(Circle(37, 51, 3), kWhite);
        d.Fill(Circle(63, 51, 3), kWhite);
        d.Fill(Ellipse(50, 64, 5, 3.5), kInk);
        d.Stroke(Smile(50, 70, 5), kInk, 2);
    }));
    p.push_back(Make("ペンギン", [](Drawing& d) {
        d.Fill(Ellipse(50, 54, 32, 42), C(0x2B3A55));
        d.Fill(Ellipse(50, 62, 22, 32), kWhite);
        d.Fill(Ellipse(50, 32, 20, 16), kWhite);
        d.Fill(Turned(Ellipse(18, 58, 6, 18), 20, QPointF(18, 58)), C(0x2B3A55));
        d.Fill(Turned(Ellipse(82, 58, 6, 18), -20, QPointF(82, 58)), C(0x2B3A55));
        Eyes(d, 30, 8, 3);
        d.Fill(Polygon({{44, 38}, {56, 38}, {50, 46}}), kOrange);
        d.Fill(Ellipse(38, 94, 9, 4), kOrange);
        d.Fill(Ellipse(62, 94, 9, 4), kOrange);
    }));
    p.push_back(Make("ひよこ", [](Drawing& d) {
        d.Fill(Ellipse(50, 58, 36, 34), C(0xFFD23F));
        d.Fill(Polygon({{44, 26}, {48, 12}, {52, 24}, {58, 14}, {56, 28}}), C(0xFFD23F));
        d.Fill(Turned(Ellipse(20, 62, 8, 14), 40, QPointF(20, 62)), C(0xF4B400));
        Eyes(d, 50, 12, 4);
        d.Fill(Polygon({{44, 58}, {56, 58}, {50, 66}}), kOrange);
        Cheeks(d, 62, 22);
    }));
    p.push_back(Make("ふくろう", [](Drawing& d) {
        d.Fill(Polygon({{18, 30}, {22, 8}, {40, 24}}).united(Polygon({{82, 30}, {78, 8}, {60, 24}})), C(0x8D6E63));
        d.Fill(Ellipse(50, 56, 34, 40), C(0x8D6E63));
        d.Fill(Ellipse(50, 70, 22, 24), C(0xD7CCC8));
        d.Fill(Circle(36, 40, 12), kWhite);
        d.Fill(Circle(64, 40, 12), kWhite);
        d.Fill(Circle(36, 40, 6), kInk);
        d.Fill(Circle(64, 40, 6), kInk);
        d.Fill(Polygon({{46, 48}, {54, 48}, {50, 58}}), kGold);
        // Three stroked Smile curves, 7 units apart, are stacked on the pale front.
        for (int i = 0; i < 3; ++i)
            d.Stroke(Smile(50, 66 + i * 7, 6), C(0xA1887F), 1.5);
    }));
    p.push_back(Make("魚", [](Drawing& d) {
        d.Fill(Polygon({{66, 50}, {96, 28}, {92, 50}, {96, 72}}), C(0x1D3557));
        d.Fill(Ellipse(44, 50, 34, 24), C(0x457B9D));
        // The belly ellipse is clipped to the body, so it follows the body's lower edge.
        d.Fill(Ellipse(44, 58, 28, 12).intersected(Ellipse(44, 50, 34, 24)), C(0xA8DADC));
        d.Fill(Circle(24, 44, 5), kWhite);
        d.Fill(Circle(23, 44, 2.8), kInk);
        d.Stroke(Smile(12, 54, 3), kInk, 1.5);
    }));
    p.push_back(Make("かえる", [](Drawing& d) {
        d.Fill(Circle(32, 30, 14).united(Circle(68, 30, 14)), C(0x6BBF59));
        d.Fill(Ellipse(50, 58, 40, 28), C(0x6BBF59));
        d.Fill(Circle(32, 30, 9), kWhite);
        d.Fill(Circle(68, 30, 9), kWhite);
        d.Fill(Circle(33, 31, 5), kInk);
        d.Fill(Circle(67, 31, 5), kInk);
        d.Stroke(Smile(50, 60, 18), C(0x2D6A4F), 2.5);
        Cheeks(d, 60, 28);
    }));
    p.push_back(Make("ねずみ", [](Drawing& d) {
        AnimalFace(d, C(0xB0B7C3), C(0xF6C1CC), Circle(20, 30, 18).united(Circle(80, 30, 18)),
                   Circle(20, 30, 11).united(Circle(80, 30, 11)));
        Eyes(d, 54, 13, 4);
        d.Fill(Circle(50, 66, 4), C(0xE07A9F));
        // i takes only -1 and 1, so each side gets two whiskers whose ends sit 6 above and below y
        // 66.
        for (int side : {-1, 1})
            for (int i = -1; i <= 1; i += 2)
                d.Stroke(Line({50 + side * 10.0, 68.0}, {50 + side * 34.0, 66.0 + i * 6}), C(0x5C677D), 1.4);
    }));
    p.push_back(Make("小鳥", [](Drawing& d) {
        QPainterPath tail(QPointF(20, 56));
        tail.lineTo(4, 44);
        tail.lineTo(8, 66);
        tail.closeSubpath();
        d.Fill(tail, C(0x3A86FF));
        d.Fill(Ellipse(48, 56, 32, 26), C(0x3A86FF));
        d.Fill(Ellipse(54, 66, 20, 14), C(0xBDE0FE));
        d.Fill(Circle(70, 40, 16), C(0x3A86FF));
        d.Fill(Leaf({30, 52}, {60, 58}, 9), C(0x1F5FBF));
        d.Fill(Circle(74, 37, 3.5), kInk);
        d.Fill(Polygon({{84, 40}, {96, 44}, {84, 48}}), kGold);
        d.Stroke(Line({44, 82}, {42, 94}), kOrange, 2.5);
        d.Stroke(Line({56, 82}, {58, 94}), kOrange, 2.5);
    }));
    return album;
}

IllustrationAlbum Plants()
{
    IllustrationAlbum album{"植物", "", "plants", Storage::raster, {}};
    auto& p = album.pictures;
    p.push_back(Make("クローバー", [](Drawing& d) {
        d.Stroke(Line({50, 50}, {58, 94}), kDarkGreen, 4);
        // Heart(50, 30, 36) has half-size 18, so its tip is at (50, 48), just above the ring
        // centre. The three copies, 120 degrees apart, all point inward.
        d.Fill(Ring(Heart(50, 30, 36), 3, QPointF(50, 50)), kLeafGreen);
    }));
    p.push_back(Make("四つ葉", [](Drawing& d) {
        d.Stroke(Line({50, 50}, {62, 94}), kDarkGreen, 4);
        // A 45-degree start turns the four leaves onto the diagonals. The vein lines below use the
        // same start so each lies along a leaf.
        d.Fill(Ring(Heart(50, 30, 36), 4, QPointF(50, 50), 45), C(0x2DA44E));
        d.Stroke(Ring(Line({50, 50}, {50, 30}), 4, QPointF(50, 50), 45), C(0x7BD389), 1.5);
    }));
    p.push_back(Make("ひまわり", [](Drawing& d) {
        d.Fill(Ring(Leaf({50, 50}, {50, 4}, 9), 16, QPointF(50, 50)), C(0xFFC300));
        d.Fill(Circle(50, 50, 20), C(0x7F4F24));
        // Twelve seed dots, 30 degrees apart, at 12 units from the centre.
        for (int i = 0; i < 12; ++i)
            d.Fill(Turned(Circle(50, 38, 2), i * 30, QPointF(50, 50)), C(0x582F0E));
        d.Fill(Circle(50, 50, 8), C(0x582F0E));
    }));
    p.push_back(Make("デイジー", [](Drawing& d) {
        d.Fill(Ring(Ellipse(50, 24, 7, 20), 14, QPointF(50, 50)), kWhite);
        // The same ring of petals is filled and then stroked, giving each petal a thin grey edge.
        d.Stroke(Ring(Ellipse(50, 24, 7, 20), 14, QPointF(50, 50)), C(0xDADADA), 1);
        d.Fill(Circle(50, 50, 14), kGold);
    }));
    p.push_back(Make("バラ", [](Drawing& d) {
        d.Fill(Leaf({50, 70}, {14, 86}, 10), kLeafGreen);
        d.Fill(Leaf({50, 70}, {86, 88}, 10), kDarkGreen);
        d.Fill(Circle(50, 46, 34), C(0xD1495B));
        QPainterPath swirl(QPointF(50, 46));
        // Each step turns 0.3 radians and moves 0.5 units out, so the 59 points reach a radius of
        // 29.5 after about 17.7 radians, close to three turns.
        for (int i = 1; i < 60; ++i) {
            const qreal a = i * 0.3, r = i * 0.5;
            swirl.lineTo(50 + r * std::cos(a), 46 + r * std::sin(a));
        }
        d.Stroke(swirl, C(0x9E2A3B), 3);
    }));
    p.push_back(Make("木", [](Drawing& d) {
        d.Fill(Box(44, 56, 12, 38, 2), kBrown);
        d.Fill(Circle(50, 36, 26).united(Circle(28, 50, 18)).united(Circle(72, 50, 18)), kLeafGreen);
        d.Fill(Circle(40, 30, 8), C(0x7FC46E));
        for (QPointF apple : {QPointF(34, 52), QPointF(60, 30), QPointF(70, 56)})
            d.Fill(Circle(apple.x(), apple.y(), 4), kRed);
    }));
    p.push_back(Make("松", [](Drawing& d) {
        d.Fill(Box(45, 80, 10, 16), kBrown);
        // Three triangles, 20 apart in height, each wider than the one above. The first spans x 20
        // to 80 at y 44, the last 12 to 88 at y 80, alternating dark and light.
        for (int i = 0; i < 3; ++i)
            d.Fill(Polygon({{50, 4.0 + i * 20}, {20.0 - i * 4, 44.0 + i * 18}, {80.0 + i * 4, 44.0 + i * 18}}),
                   i % 2 ? kLeafGreen : kDarkGreen);
    }));
    p.push_back(Make("サボテン", [](Drawing& d) {
        d.Fill(Polygon({{28, 74}, {72, 74}, {66, 96}, {34, 96}}), C(0xE76F51));
        d.Fill(Box(40, 12, 20, 64, 10), C(0x52B788));
        // Each arm is an upright rounded box united with a flat elbow box that reaches into the
        // trunk.
        d.Fill(Box(20, 36, 12, 26, 6).united(Box(20, 54, 24, 8, 4)), C(0x52B788));
        d.Fill(Box(68, 28, 12, 24, 6).united(Box(56, 44, 24, 8, 4)), C(0x52B788));
        d.Fill(Circle(50, 12, 6), C(0xF28482));
    }));
    p.push_back(Make("鉢植え", [](Drawing& d) {
        d.Fill(Leaf({50, 62}, {20, 22}, 12), kLeafGreen);
        d.Fill(Leaf({50, 62}, {80, 20}, 12), kDarkGreen);
        d.Fill(Leaf({50, 62}, {50, 8}, 10), C(0x7FC46E));
        d.Fill(Polygon({{28, 60}, {72, 60}, {64, 96}, {36, 96}}), C(0xD9A066));
        d.Fill(Box(26, 58, 48, 8, 2), C(0xB5834A));
    }));
    p.push_back(Make("竹", [](Drawing& d) {
        for (int i = 0; i < 2; ++i) {
            const qreal x = 34 + i * 22;
            d.Fill(Box(x, 4, 12, 92, 3), i ? C(0x6A994E) : C(0x4F772D));
            // Three node bands, 23 apart, each a unit wider than the stalk on both sides.
            for (int j = 1; j < 4; ++j)
                d.Fill(Box(x - 1, 4 + j * 23, 14, 3, 1), C(0x386641));
        }
        d.Fill(Leaf({58, 30}, {92, 18}, 6), kLeafGreen);
        d.Fill(Leaf({58, 30}, {88, 38}, 5), kDarkGreen);
        d.Fill(Leaf({36, 54}, {6, 44}, 6), kLeafGreen);
    }));
    p.push_back(Make("葉っぱ", [](Drawing& d) {
        d.Fill(Leaf({14, 86}, {86, 14}, 26), kLeafGreen);
        d.Stroke(Line({8, 92}, {80, 20}), kDarkGreen, 2.5);
        for (int i = 1; i < 5; ++i) {
            const qreal t = 14 + i * 13;
            // The midrib runs along x + y = 100, so (t, 100 - t) lies on it for t = 27, 40, 53 and
            // 66, and two veins branch from each point.
            d.Stroke(Line({t, 100 - t}, {t - 6, 100 - t - 14}), kDarkGreen, 1.5);
            d.Stroke(Line({t, 100 - t}, {t + 14, 100 - t + 6}), kDarkGreen, 1.5);
        }
    }));
    p.push_back(Make("あじさい", [](Drawing& d) {
        d.Fill(Leaf({50, 70}, {16, 94}, 10), kLeafGreen);
        d.Fill(Leaf({50, 70}, {84, 94}, 10), kDarkGreen);
        const QColor colours[] = {C(0x7B9ACC), C(0xA77DC2), C(0x8FB8DE)};
        int n = 0;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4 - (row == 0 || row == 3); ++col) {
                const qreal cx = 26 + col * 16 + (row % 2 ? 8 : (row == 0 ? 8 : 0)) + (row == 3 ? 8 : 0);
                const qreal cy = 18 + row * 14;
                // Four circles turned 45 degrees give a floret of four diagonal petals, and n
                // cycles the three colours over all 14 florets.
                d.Fill(Ring(Circle(cx, cy - 5, 5), 4, QPointF(cx, cy), 45), colours[n++ % 3]);
                d.Fill(Circle(cx, cy, 1.6), kWhite);
            }
    }));
    return album;
}

IllustrationAlbum Food()
{
    IllustrationAlbum album{"食べ物", "", "food", Storage::raster, {}};
    auto& p = album.pictures;
    p.push_back(Make("りんご", [](Drawing& d) {
        // Two overlapping circles and a lower ellipse unite into one outline with a dip at the
        // top.
        d.Fill(Circle(36, 56, 30).united(Circle(64, 56, 30)).united(Ellipse(50, 70, 30, 24)), C(0xD62828));
        d.Fill(Ellipse(32, 44, 7, 10), C(0xF08080));
        d.Stroke(Line({50, 30}, {54, 10}), kBrown, 4);
        d.Fill(Leaf({54, 20}, {78, 10}, 7), kLeafGreen);
    }));
    p.push_back(Make("さくらんぼ", [](Drawing& d) {
        // Two quadratic stems from the cherries meet at (62, 10), the second started with moveTo
        // so the stroke has no joining line.
        QPainterPath stems(QPointF(30, 70));
        stems.quadTo(40, 30, 62, 10);
        stems.moveTo(70, 70);
        stems.quadTo(66, 36, 62, 10);
        d.Stroke(stems, C(0x4F772D), 3);
        d.Fill(Leaf({62, 10}, {86, 18}, 6), kLeafGreen);
        for (qreal x : {30.0, 70.0}) {
            d.Fill(Circle(x, 74, 18), C(0xC1121F));
            d.Fill(Circle(x - 6, 68, 5), C(0xF08080));
        }
    }));
    p.push_back(Make("おにぎり", [](Drawing& d) {
        QPainterPath rice(QPointF(50, 10));
        rice.cubicTo(62, 10, 92, 70, 88, 80);
        rice.cubicTo(84, 92, 16, 92, 12, 80);
        rice.cubicTo(8, 70, 38, 10, 50, 10);
        d.Fill(rice, kWhite);
        d.Stroke(rice, C(0xD0D0D0), 2);
        // The seaweed box is clipped to the rice outline, so its lower corners follow the rice's
        // curved bottom.
        d.Fill(Box(30, 60, 40, 32, 3).intersected(rice), C(0x1B4332));
        d.Fill(Circle(66, 40, 2), C(0xDADADA));
    }));
    p.push_back(Make("お茶", [](Drawing& d) {
        for (int i = 0; i < 2; ++i) {
            QPainterPath steam(QPointF(40 + i * 18, 30));
            steam.cubicTo(34 + i * 18, 22, 46 + i * 18, 16, 40 + i * 18, 6);
            d.Stroke(steam, C(0xBFC7CF), 3);
        }
        d.Fill(Box(22, 36, 56, 52, 10), C(0x5B8E7D));
        d.Fill(Box(22, 36, 56, 10, 4), C(0x84B59F));
        d.Fill(Ellipse(50, 38, 26, 4), C(0xA3B18A));
        d.Fill(Circle(50, 66, 10), C(0x84B59F));
        d.Fill(Star(50, 66, 6, 3, 5), C(0x5B8E7D));
    }));
    p.push_back(Make("コーヒー", [](Drawing& d) {
        d.Fill(Ellipse(50, 86, 40, 8), C(0xE9E4DA));
        // The handle is stroked white and then with a thin grey line, and is drawn before the cup
        // so the cup covers its inner half.
        d.Stroke(Ellipse(76, 56, 10, 12), kWhite, 6);
        d.Stroke(Ellipse(76, 56, 10, 12), C(0xC9C2B6), 1);
        d.Fill(Box(22, 34, 48, 50, 12), kWhite);
        d.Stroke(Box(22, 34, 48, 50, 12), C(0xC9C2B6), 1.5);
        d.Fill(Ellipse(46, 36, 22, 5), C(0x6F4518));
        d.Fill(Heart(46, 60, 16), C(0xB08968));
        for (int i = 0; i < 2; ++i) {
            QPainterPath steam(QPointF(38 + i * 16, 26));
            steam.cubicTo(32 + i * 16, 18, 44 + i * 16, 12, 38 + i * 16, 4);
            d.Stroke(steam, C(0xBFC7CF), 3);
        }
    }));
    p.push_back(Make("ショートケーキ", [](Drawing& d) {
        d.Fill(Polygon({{10, 50}, {90, 34}, {90, 80}, {10, 90}}), C(0xF9E1B5));
        d.Fill(Polygon({{10, 66}, {90, 56}, {90, 60}, {10, 70}}), kWhite);
        d.Fill(Polygon({{10, 66}, {90, 56}, {90, 58}, {10, 68}}), C(0xF28482));
        d.Fill(Polygon({{10, 40}, {90, 24}, {90, 36}, {10, 52}}), kWhite);
        d.Fill(Polygon({{10, 40}, {58, 12}, {90, 24}}), kWhite);
        // The outline runs round the whole slice, top and side, and is stroked after all the
        // layers so it lies over them.
        d.Stroke(Polygon({{10, 40}, {58, 12}, {90, 24}, {90, 80}, {10, 90}}), C(0xE0D4C0), 1.5);
        QPainterPath berry(QPointF(58, 4));
        berry.cubicTo(70, 4, 68, 20, 58, 26);
        berry.cubicTo(48, 20, 46, 4, 58, 4);
        d.Fill(berry, C(0xE63946));
        d.Fill(Star(58, 5, 7, 3, 5), kLeafGreen);
    }));
    p.push_back(Make("だんご", [](Drawing& d) {
        d.Stroke(Line({20, 92}, {82, 8}), C(0xC8A165), 4);
        const QColor balls[] = {C(0x90BE6D), kWhite, C(0xF4A6C6)};
        for (int i = 0; i < 3; ++i) {
            // Centres step 16 across and 22 up, close to the skewer's 62 across by 84 up, so the
            // three balls sit along it.
            const QPointF c(36 + i * 16, 70 - i * 22);
            d.Fill(Circle(c.x(), c.y(), 14), balls[i]);
            d.Stroke(Circle(c.x(), c.y(), 14), balls[i].darker(115), 1.5);
        }
    }));
    p.push_back(Make("いちご", [](Drawing& d) {
        QPainterPath berry(QPointF(50, 92));
        berry.cubicTo(20, 70, 10, 40, 24, 28);
        berry.cubicTo(36, 18, 64, 18, 76, 28);
        berry.cubicTo(90, 40, 80, 70, 50, 92);
        d.Fill(berry, C(0xE63946));
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4 - row / 2; ++col)
                d.Fill(Ellipse(32 + col * 12 + row * 3, 40 + row * 12, 1.5, 2.5), C(0xFFE8A3));
        d.Fill(Ring(Leaf({50, 24}, {50, 8}, 5), 6, QPointF(50, 24)), kLeafGreen);
    }));
    p.push_back(Make("ぶどう", [](Drawing& d) {
        d.Stroke(Line({50, 18}, {54, 4}), kBrown, 3);
        d.Fill(Leaf({52, 14}, {80, 8}, 9), kLeafGreen);
        const int rows[] = {4, 3, 3, 2, 1};
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < rows[r]; ++c) {
                // Each row is centred on x = 50: for a row of four, c - 1.5 gives -1.5 to 1.5, so
                // x runs 27.5, 42.5, 57.5 and 72.5.
                const qreal x = 50 + (c - (rows[r] - 1) / 2.0) * 15, y = 26 + r * 14;
                d.Fill(Circle(x, y, 8), C(0x6A4C93));
                d.Fill(Circle(x - 3, y - 3, 2), C(0xB8A2D6));
            }
    }));
    p.push_back(Make("パン", [](Drawing& d) {
        d.Fill(Circle(32, 36, 22).united(Circle(68, 36, 22)).united(Box(14, 36, 72, 54, 6)), C(0xC68B59));
        d.Fill(Circle(32, 38, 17).united(Circle(68, 38, 17)).united(Box(19, 38, 62, 46, 4)), C(0xFFF3DC));
    }));
    p.push_back(Make("レモン", [](Drawing& d) {
        d.Fill(Circle(50, 50, 42), C(0xF4D03F));
        d.Fill(Circle(50, 50, 36), C(0xFCF3CF));
        d.Fill(Ring(Leaf({50, 50}, {50, 18}, 8), 8, QPointF(50, 50)), C(0xF7DC6F));
        d.Fill(Circle(50, 50, 3), C(0xFCF3CF));
    }));
    p.push_back(Make("ドーナツ", [](Drawing& d) {
        d.Fill(Circle(50, 54, 40).subtracted(Circle(50, 54, 13)), C(0xD4A373));
        // The icing sits 2 units higher than the dough and has a larger hole, so a rim of dough
        // shows round both edges.
        d.Fill(Circle(50, 52, 37).subtracted(Circle(50, 54, 15)), C(0xF48FB1));
        const QColor sprinkles[] = {kWhite, kGold, C(0x64B5F6), C(0x81C784)};
        for (int i = 0; i < 16; ++i)
            d.Fill(Turned(Box(48, 24, 3, 8, 1.5), i * 22.5 + (i % 3) * 7, QPointF(50, 52)), sprinkles[i % 4]);
    }));
    return album;
}

void Car(Drawing& d, const QColor& body)
{
    // The lower body and the cabin unite into one outline. The body's bottom is at y 74, so the
    // wheels drawn later are centred on that edge.
    d.Fill(Box(8, 48, 84, 26, 8).united(Box(24, 28, 48, 26, 10)), body);
    d.Fill(Box(30, 33, 17, 14, 3), C(0xCDE7F7));
    d.Fill(Box(51, 33, 16, 14, 3), C(0xCDE7F7));
    d.Fill(Box(84, 54, 8, 6, 2), C(0xFFE066));
    for (qreal x : {28.0, 72.0}) {
        d.Fill(Wheel(x, 74, 11), kInk);
        d.Fill(Wheel(x, 74, 5), C(0xCCCCCC));
    }
}

IllustrationAlbum Vehicles()
{
    IllustrationAlbum album{"乗り物", "", "vehicles", Storage::raster, {}};
    auto& p = album.pictures;
    p.push_back(Make("赤い車", [](Drawing& d) { Car(d, C(0xE63946)); }));
    p.push_back(Make("青い車", [](Drawing& d) { Car(d, C(0x3A86FF)); }));
    p.push_back(Make("タクシー", [](Drawing& d) {
        Car(d, C(0xFFC300));
        d.Fill(Box(40, 18, 20, 10, 2), C(0x3D405B));
        // The stripe spans the body's width across the car.
        d.Fill(Box(8, 58, 84, 4), C(0x3D405B));
    }));
    p.push_back(Make("バス", [](Drawing& d) {
        d.Fill(Box(6, 22, 88, 54, 8), C(0x2A9D8F));
        for (int i = 0; i < 4; ++i)
            d.Fill(Box(12 + i * 18, 30, 14, 16, 2), C(0xCDE7F7));
        d.Fill(Box(84, 30, 6, 30, 2), C(0xCDE7F7));
        d.Fill(Box(6, 56, 88, 5), kWhite);
        for (qreal x : {26.0, 74.0}) {
            d.Fill(Wheel(x, 76, 10), kInk);
            d.Fill(Wheel(x, 76, 4), C(0xCCCCCC));
        }
    }));
    p.push_back(Make("電車", [](Drawing& d) {
        d.Fill(Box(4, 24, 92, 52, 10), C(0x43AA8B));
        d.Fill(Box(4, 56, 92, 6), C(0xF9C74F));
        for (int i = 0; i < 4; ++i)
            d.Fill(Box(10 + i * 22, 32, 16, 16, 3), C(0xCDE7F7));
        d.Fill(Box(0, 76, 100, 4), C(0x6C757D));
        // Wheel centres at y 78 fall within the rail bar, y 76 to 80.
        for (qreal x : {18.0, 36.0, 64.0, 82.0})
            d.Fill(Wheel(x, 78, 6), kInk);
    }));
    p.push_back(Make("新幹線", [](Drawing& d) {
        QPainterPath body(QPointF(10, 70));
        body.lineTo(10, 38);
        body.lineTo(52, 38);
        body.cubicTo(76, 38, 90, 56, 96, 70);
        body.closeSubpath();
        d.Fill(body, C(0xF8F9FA));
        d.Stroke(body, C(0xADB5BD), 1.5);
        // The stripe box is clipped to the body, so it follows the curve of the nose.
        d.Fill(Box(10, 58, 84, 5).intersected(body), C(0x1D4E89));
        QPainterPath window(QPointF(60, 42));
        window.cubicTo(72, 42, 80, 48, 84, 54);
        window.lineTo(60, 54);
        window.closeSubpath();
        d.Fill(window, C(0x1D4E89));
        for (int i = 0; i < 4; ++i)
            d.Fill(Box(16 + i * 10, 44, 6, 7, 1), C(0x9BC4E2));
        d.Fill(Box(0, 74, 100, 4), C(0x6C757D));
    }));
    p.push_back(Make("自転車", [](Drawing& d) {
        d.Stroke(Circle(24, 66, 18), kInk, 4);
        d.Stroke(Circle(76, 66, 18), kInk, 4);
        // moveTo starts each frame tube as a separate subpath, so one stroke draws the whole frame
        // without extra joining lines.
        QPainterPath frame(QPointF(24, 66));
        frame.lineTo(44, 40);
        frame.lineTo(70, 40);
        frame.lineTo(76, 66);
        frame.moveTo(24, 66);
        frame.lineTo(50, 66);
        frame.lineTo(70, 40);
        frame.moveTo(44, 40);
        frame.lineTo(50, 66);
        frame.moveTo(44, 40);
        frame.lineTo(40, 30);
        frame.moveTo(70, 40);
        frame.lineTo(66, 26);
        frame.lineTo(76, 24);
        d.Stroke(frame, C(0xE63946), 4);
        d.Fill(Box(32, 26, 16, 5, 2.5), kInk);
    }));
    p.push_back(Make("飛行機", [](Drawing& d) {
        // Every part is turned -30 degrees about (50, 50) with the same centre, so the plane tilts
        // as one piece.
        d.Fill(Turned(Ellipse(50, 50, 44, 8), -30, QPointF(50, 50)), C(0xE9ECEF));
        d.Fill(Turned(Polygon({{44, 50}, {56, 50}, {64, 86}, {54, 86}}), -30, QPointF(50, 50)), C(0x4361EE));
        d.Fill(Turned(Polygon({{44, 50}, {56, 50}, {64, 14}, {54, 14}}), -30, QPointF(50, 50)), C(0x4361EE));
        d.Fill(Turned(Polygon({{8, 50}, {18, 50}, {12, 34}, {6, 34}}), -30, QPointF(50, 50)), C(0x4361EE));
        d.Stroke(Turned(Ellipse(50, 50, 44, 8), -30, QPointF(50, 50)), C(0xADB5BD), 1.5);
        for (int i = 0; i < 4; ++i)
            d.Fill(Turned(Circle(60 + i * 7, 48, 1.8), -30, QPointF(50, 50)), C(0x4361EE));
    }));
    p.push_back(Make("船", [](Drawing& d) {
        d.Fill(Polygon({{6, 56}, {94, 56}, {80, 80}, {18, 80}}), C(0x1D3557));
        d.Fill(Box(24, 40, 50, 16, 2), kWhite);
        d.Fill(Box(32, 26, 30, 14, 2), kWhite);
        d.Fill(Box(48, 12, 10, 14), kRed);
        for (int i = 0; i < 4; ++i)
            d.Fill(Circle(32 + i * 12, 48, 3), C(0x5DADE2));
        QPainterPath wave(QPointF(0, 88));
        // Each quadratic spans 20 units and peaks toward y 80, so five of them run from x 0 to
        // 100.
        for (int i = 0; i < 5; ++i)
            wave.quadTo(10 + i * 20, 80, 20 + i * 20, 88);
        d.Stroke(wave, C(0x5DADE2), 3);
    }));
    p.push_back(Make("トラック", [](Drawing& d) {
        d.Fill(Box(4, 26, 58, 46, 3), C(0xF8F9FA));
        d.Stroke(Box(4, 26, 58, 46, 3), C(0xADB5BD), 1.5);
        d.Fill(Box(64, 40, 30, 32, 6), C(0xF77F00));
        d.Fill(Box(70, 45, 16, 12, 2), C(0xCDE7F7));
        d.Fill(Box(14, 38, 36, 8, 2), C(0xF77F00));
        for (qreal x : {20.0, 46.0, 80.0}) {
            d.Fill(Wheel(x, 74, 9), kInk);
            d.Fill(Wheel(x, 74, 4), C(0xCCCCCC));
        }
    }));
    p.push_back(Make("気球", [](Drawing& d) {
        QPainterPath envelope(QPointF(38, 66));
        envelope.cubicTo(10, 46, 14, 6, 50, 6);
        envelope.cubicTo(86, 6, 90, 46, 62, 66);
        envelope.closeSubpath();
        d.Fill(envelope, C(0xF94144));
        // The stripe is clipped to the envelope, so it follows its narrowing bottom.
        d.Fill(Ellipse(50, 36, 12, 30).intersected(envelope), C(0xF9C74F));
        d.Stroke(Line({40, 66}, {42, 80}), kBrown, 1.5);
        d.Stroke(Line({60, 66}, {58, 80}), kBrown, 1.5);
        d.Fill(Box(40, 80, 20, 14, 2), C(0xA47E4C));
    }));
    p.push_back(Make("ロケット", [](Drawing& d) {
        // The flame and fins are filled before the body, which then covers their inner parts.
        d.Fill(Polygon({{38, 84}, {50, 98}, {62, 84}}), C(0xF9C74F));
        d.Fill(Polygon({{32, 66}, {20, 86}, {38, 80}}).united(Polygon({{68, 66}, {80, 86}, {62, 80}})), kRed);
        QPainterPath body(QPointF(50, 4));
        body.cubicTo(72, 20, 68, 60, 64, 84);
        body.lineTo(36, 84);
        body.cubicTo(32, 60, 28, 20, 50, 4);
        d.Fill(body, C(0xF1F3F5));
        d.Stroke(body, C(0xADB5BD), 1.5);
        d.Fill(Circle(50, 40, 9), C(0x4895EF));
        d.Stroke(Circle(50, 40, 9), C(0xADB5BD), 2);
    }));
    return album;
}

// Pictures much wider than tall: rules between lines of text.
IllustrationAlbum Rules()
{
    IllustrationAlbum album{"罫線", "", "rules", Storage::raster, {}};
    auto& p = album.pictures;
    // 500 by 100 units drawn at 480 by 96 pixels is a scale of 0.96 in both directions, so Paint
    // does not stretch these rules.
    const QSizeF box(500, 100);
    const QSize pixels(480, 96);
    // rule captures p, box and pixels by reference, which stay alive for every call below.
    auto rule = [&](const char* stem, const Draw& draw) { p.push_back(Make(stem, draw, box, pixels)); };
    rule("二重線", [](Drawing& d) {
        d.Fill(Box(10, 40, 480, 6), kNavy);
        d.Fill(Box(10, 54, 480, 3), kNavy);
    });
    rule("点線", [](Drawing& d) {
        // Twenty-five dots 20 apart run from x 10 to 490, alternating large and small.
        for (int i = 0; i < 25; ++i)
            d.Fill(Circle(10 + i * 20, 50, i % 2 ? 5 : 8), i % 2 ? C(0xF28482) : C(0x84A59D));
    });
    rule("波線", [](Drawing& d) {
        QPainterPath wave(QPointF(10, 50));
        for (int i = 0; i < 12; ++i)
            wave.cubicTo(30 + i * 40, 20, 30 + i * 40, 80, 50 + i * 40, 50);
        d.Stroke(wave, C(0x3A86FF), 6);
    });
    rule("ジグザグ", [](Drawing& d) {
        QPainterPath zig(QPointF(10, 62));
        for (int i = 0; i < 24; ++i)
            zig.lineTo(20 + i * 20, i % 2 ? 62 : 38);
        // Twenty-four segments 20 wide end at x 490. Flat caps keep the ends from reaching past
        // the first and last points.
        d.Stroke(zig, C(0xF77F00), 5, Qt::FlatCap);
    });
    rule("ひし形", [](Drawing& d) {
        d.Fill(Box(10, 48, 480, 4), C(0xB08968));
        for (int i = 0; i < 12; ++i) {
            const qreal x = 30 + i * 40;
            d.Fill(Polygon({{x, 34}, {x + 14, 50}, {x, 66}, {x - 14, 50}}), i % 2 ? C(0xB08968) : C(0x7F5539));
        }
    });
    rule("つる草", [](Drawing& d) {
        QPainterPath vine(QPointF(10, 50));
        for (int i = 0; i < 8; ++i)
            vine.cubicTo(30 + i * 60, 30, 50 + i * 60, 70, 70 + i * 60, 50);
        d.Stroke(vine, kDarkGreen, 4);
        for (int i = 0; i < 16; ++i) {
            const qreal x = 30 + i * 30;
            d.Fill(Leaf({x, 50}, {x + 14, i % 2 ? 76.0 : 24.0}, 6), i % 3 ? kLeafGreen : kDarkGreen);
        }
    });
    rule("星", [](Drawing& d) {
        for (int i = 0; i < 12; ++i)
            d.Fill(Star(30 + i * 40, 50, i % 2 ? 12 : 18, i % 2 ? 5 : 7, 5), i % 2 ? C(0xFFD166) : kGold);
    });
    rule("ハート", [](Drawing& d) {
        for (int i = 0; i < 12; ++i)
            d.Fill(Heart(30 + i * 40, 50, i % 2 ? 20 : 28), i % 2 ? C(0xF4A6C6) : C(0xE5383B));
    });
    rule("桜", [](Drawing& d) {
        d.Stroke(Line({10, 50}, {490, 50}), C(0xF4A6C6), 2);
        for (int i = 0; i < 8; ++i)
            Sakura(d, 40 + i * 60, 50, 24);
    });
    rule("破線", [](Drawing& d) {
        for (int i = 0; i < 20; ++i)
            d.Fill(Box(10 + i * 24.5, 46, 16, 8, 4), C(0x6C757D));
    });
    rule("弧線", [](Drawing& d) {
        for (int layer = 0; layer < 3; ++layer)
            for (int i = 0; i < 12; ++i) {
                QPainterPath arc;
                arc.arcMoveTo(QRectF(12 + i * 40 - layer * 6 + layer * 6, 34 + layer * 6, 36 - layer * 12, 36 - layer * 12), 0);
                // arcMoveTo sets the current point without drawing, and a 180-degree sweep from 0
                // traces the upper half. Each layer is 6 units inset and 12 smaller, nesting three
                // arcs at each of the twelve places.
                arc.arcTo(QRectF(12 + i * 40 + layer * 6, 34 + layer * 6, 36 - layer * 12, 36 - layer * 12), 0, 180);
                d.Stroke(arc, C(0x1F78B4), 3);
            }
    });
    rule("波形", [](Drawing& d) {
        QPainterPath edge(QPointF(10, 40));
        for (int i = 0; i < 16; ++i)
            edge.arcTo(QRectF(10 + i * 30, 25, 30, 30), 180, 180);
        edge.lineTo(490, 60);
        edge.lineTo(10, 60);
        edge.closeSubpath();
        d.Fill(edge, C(0xE9C46A));
    });
    return album;
}

// An L along the top and left edges, 8 units in. Flat caps stop the ends at y 92 and x 92 exactly.
void CornerLine(Drawing& d, const QColor& colour)
{
    QPainterPath l(QPointF(8, 92));
    l.lineTo(8, 8);
    l.lineTo(92, 8);
    d.Stroke(l, colour, 5, Qt::FlatCap);
}

// Pictures for the upper left corner of a card.
IllustrationAlbum Corners()
{
    IllustrationAlbum album{"コーナー", "", "corners", Storage::raster, {}};
    auto& p = album.pictures;
    p.push_back(Make("二重線の角", [](Drawing& d) {
        for (int i = 0; i < 2; ++i) {
            QPainterPath l(QPointF(8 + i * 10, 92));
            l.lineTo(8 + i * 10, 8 + i * 10);
            l.lineTo(92, 8 + i * 10);
            // The second L is 10 units further in and half as thick.
            d.Stroke(l, kNavy, i ? 2.5 : 5, Qt::FlatCap);
        }
    }));
    p.push_back(Make("玉の角", [](Drawing& d) {
        CornerLine(d, kGold);
        // The large ball covers the corner where the two lines meet; the small balls cap the two
        // ends.
        d.Fill(Circle(8, 8, 12), kGold);
        d.Fill(Circle(92, 8, 5), kGold);
        d.Fill(Circle(8, 92, 5), kGold);
    }));
    p.push_back(Make("渦巻の角", [](Drawing& d) {
        QPainterPath curl(QPointF(92, 10));
        curl.lineTo(40, 10);
        curl.cubicTo(14, 10, 10, 40, 30, 40);
        curl.cubicTo(44, 40, 40, 22, 30, 26);
        // moveTo starts the vertical line as its own subpath, so it is stroked without joining the
        // curl.
        curl.moveTo(10, 92);
        curl.lineTo(10, 40);
        d.Stroke(curl, C(0x7F5539), 4);
    }));
    p.push_back(Make("桜の角", [](Drawing& d) {
        CornerLine(d, C(0xF4A6C6));
        Sakura(d, 18, 18, 22);
        Sakura(d, 48, 14, 12, C(0xFBC4CF));
        Sakura(d, 14, 48, 12, C(0xFBC4CF));
    }));
    p.push_back(Make("葉の角", [](Drawing& d) {
        QPainterPath stem(QPointF(90, 10));
        stem.quadTo(12, 12, 10, 90);
        d.Stroke(stem, kDarkGreen, 3);
        for (int i = 0; i < 6; ++i) {
            // Six points from 10 to 90 percent along the stem, 16 percent apart, each with a leaf
            // to the lower right and a smaller one to the upper left.
            const QPointF at = stem.pointAtPercent(0.1 + i * 0.16);
            d.Fill(Leaf(at, at + QPointF(12, 12), 5), i % 2 ? kLeafGreen : kDarkGreen);
            d.Fill(Leaf(at, at - QPointF(8, 10), 4), kLeafGreen);
        }
    }));
    p.push_back(Make("三角の角", [](Drawing& d) {
        // The triangles start at the box corner, so they fill the very corner of the picture.
        d.Fill(Polygon({{0, 0}, {70, 0}, {0, 70}}), C(0x2A9D8F));
        d.Fill(Polygon({{0, 0}, {44, 0}, {0, 44}}), C(0xE9C46A));
        d.Stroke(Line({82, 0}, {0, 82}), C(0x2A9D8F), 3);
    }));
    p.push_back(Make("点の角", [](Drawing& d) {
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 6 - row; ++col)
                d.Fill(Circle(10 + col * 16, 10 + row * 16, 6 - (row + col) * 0.7), C(0xE76F51));
    }));
    p.push_back(Make("リボンの角", [](Drawing& d) {
        d.Fill(Polygon({{30, 0}, {54, 0}, {0, 54}, {0, 30}}), kRed);
        d.Fill(Polygon({{66, 0}, {74, 0}, {0, 74}, {0, 66}}), kRed);
    }));
    p.push_back(Make("段の角", [](Drawing& d) {
        QPainterPath steps(QPointF(92, 6));
        steps.lineTo(30, 6);
        steps.lineTo(30, 18);
        steps.lineTo(18, 18);
        steps.lineTo(18, 30);
        steps.lineTo(6, 30);
        steps.lineTo(6, 92);
        // Square caps extend each end by half the 4-unit width.
        d.Stroke(steps, C(0xB08968), 4, Qt::SquareCap);
        d.Fill(Polygon({{30, 30}, {40, 40}, {30, 50}, {20, 40}}), C(0xB08968));
    }));
    p.push_back(Make("ハートの角", [](Drawing& d) {
        CornerLine(d, C(0xE5383B));
        // The heart is turned about its own centre, so it tilts toward the diagonal without moving
        // off the corner.
        d.Fill(Turned(Heart(18, 18, 26), -45, QPointF(18, 18)), C(0xE5383B));
        d.Fill(Heart(50, 8, 10), C(0xF4A6C6));
        d.Fill(Heart(8, 50, 10), C(0xF4A6C6));
    }));
    p.push_back(Make("星の角", [](Drawing& d) {
        CornerLine(d, C(0x3A86FF));
        d.Fill(Star(16, 16, 18, 7, 5), kGold);
        d.Fill(Star(46, 8, 8, 3, 5), kGold);
        d.Fill(Star(8, 46, 8, 3, 5), kGold);
    }));
    p.push_back(Make("波の角", [](Drawing& d) {
        for (int i = 0; i < 3; ++i) {
            QPainterPath arc;
            arc.arcMoveTo(QRectF(-40 + i * 10, -40 + i * 10, 80 + 40 - i * 20, 80 + 40 - i * 20), 270);
            // Each rectangle is centred at (20, 20), with radii 60, 50 and 40 as i rises. The
            // 90-degree sweep from 270 degrees draws the quarter from the bottom point to the
            // right point, so the arcs are concentric, the middle one lighter.
            arc.arcTo(QRectF(-40 + i * 10, -40 + i * 10, 80 + 40 - i * 20, 80 + 40 - i * 20), 270, 90);
            d.Stroke(arc, i == 1 ? C(0x8ECAE6) : C(0x1F78B4), 5, Qt::FlatCap);
        }
    }));
    return album;
}

IllustrationAlbum Symbols()
{
    IllustrationAlbum album{"記号", "", "symbols", Storage::raster, {}};
    auto& p = album.pictures;
    p.push_back(Make("赤いハート", [](Drawing& d) {
        // Size 84 gives a half-size of 42, so the tip is at y 94 and the dip between the lobes at
        // 52 - 0.45 × 42, about y 33.
        d.Fill(Heart(50, 52, 84), C(0xE5383B));
        d.Fill(Turned(Ellipse(32, 36, 7, 11), 40, QPointF(32, 36)), C(0xF7A1A1));
    }));
    p.push_back(Make("桃色のハート", [](Drawing& d) {
        d.Fill(Heart(50, 52, 84), C(0xF4A6C6));
        // A smaller heart with the same centre is stroked inside, giving a white line parallel to
        // the edge.
        d.Stroke(Heart(50, 52, 66), kWhite, 3);
    }));
    p.push_back(Make("金の星", [](Drawing& d) { d.Fill(Star(50, 54, 46, 19, 5), kGold); }));
    p.push_back(Make("青い星", [](Drawing& d) {
        d.Fill(Star(50, 54, 46, 19, 5), C(0x3A86FF));
        d.Fill(Star(50, 54, 24, 10, 5), C(0xBDE0FE));
    }));
    p.push_back(Make("きらきら", [](Drawing& d) {
        // Four points with a thin inner radius make each sparkle a slender cross shape.
        d.Fill(Star(40, 56, 38, 8, 4), kGold);
        d.Fill(Star(78, 22, 16, 4, 4), C(0xFFD166));
        d.Fill(Star(80, 76, 10, 3, 4), C(0xFFD166));
    }));
    p.push_back(Make("音符", [](Drawing& d) {
        d.Fill(Turned(Ellipse(30, 76, 14, 10), -20, QPointF(30, 76)), kNavy);
        d.Fill(Turned(Ellipse(74, 66, 14, 10), -20, QPointF(74, 66)), kNavy);
        d.Fill(Box(40, 16, 5, 60), kNavy);
        d.Fill(Box(84, 6, 5, 60), kNavy);
        // The beam joins the tops of both stems, which are 5 units wide at x 40 and 84.
        d.Fill(Polygon({{40, 16}, {89, 6}, {89, 18}, {40, 28}}), kNavy);
    }));
    p.push_back(Make("上向き矢印", [](Drawing& d) {
        d.Fill(Polygon({{50, 6}, {90, 50}, {66, 50}, {66, 94}, {34, 94}, {34, 50}, {10, 50}}), C(0x2A9D8F));
    }));
    p.push_back(Make("曲がり矢印", [](Drawing& d) {
        QPainterPath curve(QPointF(14, 80));
        curve.cubicTo(14, 30, 40, 24, 70, 30);
        // The shaft has a flat cap and ends under the head polygon added next, so no rounded end
        // shows past it.
        d.Stroke(curve, kOrange, 10, Qt::FlatCap);
        d.Fill(Polygon({{64, 12}, {94, 34}, {62, 50}}), kOrange);
    }));
    p.push_back(Make("二重丸", [](Drawing& d) {
        d.Stroke(Circle(50, 50, 40), kRed, 8);
        d.Stroke(Circle(50, 50, 20), kRed, 8);
    }));
    p.push_back(Make("しずく", [](Drawing& d) {
        QPainterPath drop(QPointF(50, 6));
        drop.cubicTo(60, 30, 84, 50, 84, 66);
        drop.cubicTo(84, 86, 68, 96, 50, 96);
        drop.cubicTo(32, 96, 16, 86, 16, 66);
        drop.cubicTo(16, 50, 40, 30, 50, 6);
        d.Fill(drop, C(0x4CC9F0));
        d.Fill(Turned(Ellipse(36, 66, 5, 10), 20, QPointF(36, 66)), kWhite);
    }));
    p.push_back(Make("雲", [](Drawing& d) {
        // Three circles and a rounded base unite into one cloud outline, with a white highlight
        // added on top.
        d.Fill(Circle(34, 56, 20).united(Circle(56, 42, 24)).united(Circle(74, 60, 16)).united(Box(14, 56, 76, 20, 10)),
               C(0xD6E6F2));
        d.Fill(Circle(52, 40, 14), kWhite);
    }));
    p.push_back(Make("いなずま", [](Drawing& d) {
        d.Fill(Polygon({{58, 4}, {20, 56}, {46, 56}, {36, 96}, {80, 38}, {54, 38}, {66, 4}}), kGold);
    }));
    return album;
}

// Crests in one colour each.
IllustrationAlbum Crests()
{
    IllustrationAlbum album{"和の紋", "", "crests", Storage::raster, {}};
    auto& p = album.pictures;
    // Each lambda captures only the colour it uses, by value.
    const QColor indigo = C(0x264478), vermilion = C(0xD2452B), plum = C(0x8E3B5E), moss = C(0x55702E);
    p.push_back(Make("青海波", [indigo](Drawing& d) {
        d.Fill(Circle(50, 50, 46).intersected(Circle(50, 64, 42)), indigo);
        for (int r = 0; r < 4; ++r)
            d.Stroke(Circle(50, 64, 8 + r * 10).intersected(Circle(50, 50, 46)), kWhite, 3);
    }));
    p.push_back(Make("麻の葉", [vermilion](Drawing& d) {
        QPainterPath star;
        for (int i = 0; i < 6; ++i) {
            // Per sixth of the circle: a spoke from the centre to (50, 8), and two lines from the
            // spoke's end and from the centre to (32, 29), forming the leaf pattern.
            star.addPath(Turned(Line({50, 50}, {50, 8}), i * 60, QPointF(50, 50)));
            star.addPath(Turned(Line({50, 8}, {32, 29}), i * 60, QPointF(50, 50)));
            star.addPath(Turned(Line({50, 50}, {32, 29}), i * 60, QPointF(50, 50)));
        }
        d.Stroke(star, vermilion, 3.5);
        // With equal radii and three points, Star gives six corners 42 from the centre, one at the
        // top, where the spokes end.
        d.Stroke(Star(50, 50, 42, 42, 3, 0).united(Star(50, 50, 42, 42, 3, 60)), vermilion, 3.5);
    }));
    p.push_back(Make("亀甲", [moss](Drawing& d) {
        // The inner radius is r × cos 30 degrees, the distance from the centre to a hexagon edge,
        // so the in-between points lie on the edges and each Star is a plain hexagon with corners
        // at left and right. Subtracting the smaller one leaves a frame.
        d.Fill(Star(50, 50, 46, 46 * std::cos(M_PI / 6), 6, 30).subtracted(Star(50, 50, 38, 38 * std::cos(M_PI / 6), 6, 30)),
               moss);
        d.Fill(Star(50, 50, 30, 30 * std::cos(M_PI / 6), 6, 30), moss);
        d.Fill(SakuraFlower(50, 50, 18), kWhite);
    }));
    p.push_back(Make("桜紋", [plum](Drawing& d) {
        d.Fill(Circle(50, 50, 46).subtracted(Circle(50, 50, 40)), plum);
        d.Fill(SakuraFlower(50, 52, 36), plum);
        // The small star is turned 36 degrees, inverting it so its points sit between the petals.
        d.Fill(Star(50, 52, 6, 3, 5, 36), kWhite);
    }));
    p.push_back(Make("梅紋", [vermilion](Drawing& d) {
        d.Fill(Ring(Circle(50, 26, 16), 5, QPointF(50, 50)), vermilion);
        d.Fill(Circle(50, 50, 9), kWhite);
        d.Fill(Circle(50, 50, 5), vermilion);
    }));
    p.push_back(Make("菱", [indigo](Drawing& d) {
        for (QPointF c : {QPointF(50, 22), QPointF(28, 50), QPointF(72, 50), QPointF(50, 78)})
            d.Fill(Polygon({{c.x(), c.y() - 20}, {c.x() + 20, c.y()}, {c.x(), c.y() + 20}, {c.x() - 20, c.y()}}), indigo);
    }));
    p.push_back(Make("扇", [moss](Drawing& d) {
        QPainterPath fan;
        fan.moveTo(50, 84);
        // The ellipse centred (50, 84) with radii 44 and 68 swept from 30 to 150 degrees gives the
        // fan's upper sector. The inner sector uses the same angles on a smaller ellipse and is
        // subtracted, leaving a band.
        fan.arcTo(QRectF(6, 16, 88, 136), 30, 120);
        fan.closeSubpath();
        QPainterPath inner;
        inner.moveTo(50, 84);
        inner.arcTo(QRectF(32, 56, 36, 56), 30, 120);
        inner.closeSubpath();
        d.Fill(fan.subtracted(inner), moss);
        for (int i = 0; i <= 6; ++i)
            d.Stroke(Turned(Line({50, 58}, {50, 20}), -60 + i * 20, QPointF(50, 84)), kWhite, 1.5);
        d.Fill(Circle(50, 84, 4), moss);
    }));
    p.push_back(Make("鱗", [vermilion](Drawing& d) {
        d.Fill(Polygon({{50, 8}, {72, 46}, {28, 46}}), vermilion);
        d.Fill(Polygon({{28, 52}, {50, 90}, {6, 90}}), vermilion);
        d.Fill(Polygon({{72, 52}, {94, 90}, {50, 90}}), vermilion);
    }));
    p.push_back(Make("輪違い", [plum](Drawing& d) {
        d.Stroke(Circle(36, 50, 26), plum, 7);
        d.Stroke(Circle(64, 50, 26), plum, 7);
    }));
    p.push_back(Make("七宝", [indigo](Drawing& d) {
        d.Stroke(Circle(50, 50, 44), indigo, 5);
        for (QPointF c : {QPointF(50, 28), QPointF(28, 50), QPointF(72, 50), QPointF(50, 72)})
            d.Stroke(Circle(c.x(), c.y(), 22).intersected(Circle(50, 50, 44)), indigo, 5);
    }));
    p.push_back(Make("市松", [moss](Drawing& d) {
        QPainterPath checks;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                if ((row + col) % 2 == 0)
                    checks.addRect(QRectF(10 + col * 20, 10 + row * 20, 20, 20));
        // Eight of the sixteen 20-unit cells are filled. The grid spans 10 to 90, and clipping to
        // a circle of radius 40 crops it to the circle inscribed in that square.
        d.Fill(checks.intersected(Circle(50, 50, 40)), moss);
        d.Stroke(Circle(50, 50, 44), moss, 5);
    }));
    p.push_back(Make("蛇の目", [vermilion](Drawing& d) {
        d.Fill(Circle(50, 50, 44).subtracted(Circle(50, 50, 20)), vermilion);
        // A white ring between radii 26 and 34 is painted over the vermilion ring of 20 to 44,
        // splitting it in two.
        d.Fill(Circle(50, 50, 34).subtracted(Circle(50, 50, 26)), kWhite);
    }));
    return album;
}

} // namespace

// Each call builds its album afresh, and the returned albums keep the order of this list.
std::vector<IllustrationAlbum> IllustrationAlbums()
{
    std::vector<IllustrationAlbum> albums;
    for (auto make : {BusinessIcons, BusinessMarks, Spring, Summer, Autumn, Winter, Animals, Plants, Food, Vehicles, Rules,
                      Corners, Symbols, Crests})
        albums.push_back(make());
    return albums;
}

} // namespace collections
