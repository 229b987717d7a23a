// Drawing of both engines with fixed box glyphs: gradients under the text,
// the solid form and its bounds, the curve engine's placing, mirroring and
// turning, and the gradient fitted to the object.
#include "arttext/ArtDraw.h"
#include "arttext/ArtGlyphSource.h"
#include "arttext/Henkei.h"
#include "arttext/TypeAlign.h"
#include "platform/core/Cp932.h"
#include "platform/core/LittleEndian.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GlyphOutline.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

#include <map>

using namespace test_support;

namespace {

// A font height of 100 from the default 20-point size, the box font's cell.
constexpr double kScale = 360.0;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kNavy = 0x800000;

// The box font's metrics, every glyph the given number of contours, each a
// zigzag of the given number of line points inside the cell.
class BusyGlyphSource final : public ArtGlyphSource {
public:
    BusyGlyphSource(int32_t contours, int32_t points) : m_contours(contours), m_points(points) {}
    TEXTMETRICA TextMetrics() const override { return m_boxes.TextMetrics(); }
    SIZE TextExtent(std::string_view text) const override { return m_boxes.TextExtent(text); }
    std::vector<uint8_t> Glyph(uint32_t code, GLYPHMETRICS& metrics) const override
    {
        m_boxes.Glyph(code, metrics);
        std::vector<uint8_t> native;
        for (int32_t c = 0; c < m_contours; ++c) {
            AppendLe32(native, uint32_t(16 + 4 + 8 * m_points));
            AppendLe32(native, TT_POLYGON_TYPE);
            AppendLe32(native, uint32_t(10) << 16);
            AppendLe32(native, uint32_t(-20) << 16);
            AppendLe16(native, TT_PRIM_LINE);
            AppendLe16(native, uint16_t(m_points));
            for (int32_t k = 0; k < m_points; ++k) {
                AppendLe32(native, uint32_t(10 + 80 * k / m_points) << 16);
                AppendLe32(native, uint32_t(k % 2 ? 80 : -20 + c % 50) << 16);
            }
        }
        return native;
    }

private:
    BoxGlyphSource m_boxes{100};
    int32_t m_contours;
    int32_t m_points;
};

ARTTEXT_ATTR BoxAttr(uint8_t engine, uint16_t shape, const std::string& utf8)
{
    ARTTEXT_ATTR attr = DefaultArtTextAttr();
    attr.engine = engine;
    attr.shape = shape;
    attr.style.faceColor = kNavy;
    SetArtText(attr, Sjis(utf8));
    CArtShared::MeasureWith(BoxGlyphSource(100), attr);
    return attr;
}

QImage WhiteImage(int w = 400, int h = 240)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Pixels of each colour in a box of the image.
std::map<COLORREF, int> Colours(GdiDC& dc, int l, int t, int r, int b)
{
    std::map<COLORREF, int> counts;
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x)
            ++counts[dc.GetPixel(x, y)];
    return counts;
}

bool IsShade(COLORREF c, COLORREF side)
{
    const auto shades = CText3D::SideShades(side);
    return std::find(shades.begin(), shades.end(), c) != shades.end();
}

} // namespace

TEST(ArtDraw, GradientLiesUnderTheTextAndTheOutlineOverIt)
{
    // One box glyph on row 15 (straight top, 100 x 100): the glyph fills
    // the first 90 % of it, the gradient from red to blue inside only, the
    // green outline on its edge, the face colour nowhere.
    ARTTEXT_ATTR attr = BoxAttr(artEngineEnvelope, 15, "名");
    attr.style.fillKind = 3;
    attr.style.gradient.kind = 0;
    attr.style.gradient.stopColors[0] = kRed;
    attr.style.gradient.stopColors[1] = kBlue;
    attr.style.outline = 1;
    attr.style.outlineWidth = 1; // 5 pixels at this scale
    attr.style.outlineColor = kGreen;
    CHenkei engine;
    engine.SetAttr(attr, kScale);
    QImage image = WhiteImage();
    GdiDC dc(image);
    EXPECT_TRUE(engine.Draw(dc, BoxGlyphSource(100), 100, 60, 0, 0, {150, 110}));
    const auto inside = Colours(dc, 100 + 20, 60 + 5, 100 + 80, 60 + 40);
    int reddish = 0, bluish = 0;
    for (auto [c, n] : inside) {
        EXPECT_NE(c, 0xFFFFFFu);
        EXPECT_NE(c, kNavy);
        reddish += (c & 0xFF) > (c >> 16) ? n : 0;
        bluish += (c >> 16) > (c & 0xFF) ? n : 0;
    }
    EXPECT_GT(reddish, 100);
    EXPECT_GT(bluish, 100);
    EXPECT_EQ(dc.GetPixel(100, 60 + 20), kGreen);
    EXPECT_EQ(dc.GetPixel(100 - 6, 60 + 20), 0xFFFFFFu) << "left of the glyph";
    EXPECT_EQ(dc.GetPixel(100 + 96, 60 + 20), 0xFFFFFFu) << "right of the glyph";
}

TEST(ArtDraw, GradientFollowsTheObject)
{
    struct Case {
        int32_t kind;
        double angle, cx, cy;
        double rotation;
        WORD mirror;
        double angleOut, cxOut, cyOut;
    } const cases[] = {
        {0, 30, 20, 30, 0, 2, 330, 20, 30},   // linear, top-bottom: angle mirrored about the horizontal
        {0, 30, 20, 30, 0, 1, 150, 20, 30},   // linear, left-right
        {0, 30, 20, 30, 90, 0, -240, 20, 30}, // linear turned with the object
        {1, 30, 20, 30, 0, 1, 30, 80, 30},    // centred kinds move the centre
        {2, 30, 20, 30, 0, 3, 30, 80, 70},
        {3, 30, 20, 30, 0, 3, 210, 80, 70},   // both
        {4, 30, 20, 30, 0, 3, 30, 20, 30},    // other kinds unchanged
        // A quarter turn of the square box about its centre: the point at
        // (20 %, 30 %) goes to (30 %, 80 %).
        {1, 0, 20, 30, 90, 0, -270, 30, 80},
    };
    const DRect box{0, 0, 100, 100};
    for (const Case& c : cases) {
        FILL_PARAM fill;
        fill.gradientKind = c.kind;
        fill.gradientAngle = c.angle;
        fill.gradientCenter = {c.cx, c.cy};
        AdjustGradation(fill, box, box, {{50, 50}, c.rotation, c.mirror, 0});
        EXPECT_NEAR(fill.gradientAngle, c.angleOut, 1e-9) << c.kind << " " << c.mirror << " " << c.rotation;
        EXPECT_NEAR(fill.gradientCenter.x, c.cxOut, 1e-9) << c.kind << " " << c.mirror << " " << c.rotation;
        EXPECT_NEAR(fill.gradientCenter.y, c.cyOut, 1e-9) << c.kind << " " << c.mirror << " " << c.rotation;
    }
}

TEST(ArtDraw, SolidFormShowsShadedSidesUnderTheFrontFace)
{
    for (uint8_t engineKind : {artEngineEnvelope, artEngineCurve}) {
        ARTTEXT_ATTR attr = BoxAttr(engineKind, engineKind == artEngineEnvelope ? 15 : 4, "名刺");
        attr.threeD = 1;
        attr.depth = 40;
        attr.angleX = 20;
        attr.angleY = -25;
        attr.sideColor = kRed;
        QImage image = WhiteImage();
        GdiDC dc(image);
        DPoint size;
        bool drawn = false;
        if (engineKind == artEngineEnvelope) {
            CHenkei engine;
            engine.SetAttr(attr, kScale);
            size = engine.OverallSize();
            drawn = engine.Draw(dc, BoxGlyphSource(100), 50, 20, 0, 0, {50 + size.x / 2, 20 + size.y / 2});
        } else {
            CTypeAlign engine;
            engine.SetAttr(attr, kScale);
            size = engine.OverallSize();
            drawn = engine.Draw(dc, BoxGlyphSource(100), 50, 20, 0, 0, {50 + size.x / 2, 20 + size.y / 2});
        }
        EXPECT_TRUE(drawn) << int(engineKind);
        const auto colours = Colours(dc, 0, 0, image.width(), image.height());
        int shades = 0, face = 0, outside = 0;
        for (auto [c, n] : colours) {
            shades += IsShade(c, kRed) ? n : 0;
            face += c == kNavy ? n : 0;
        }
        // Everything inside the extruded box.
        for (auto [c, n] : Colours(dc, 0, 0, 48, image.height()))
            outside += c != 0xFFFFFF ? n : 0;
        EXPECT_GT(shades, 500) << int(engineKind);
        EXPECT_GT(face, 5000) << int(engineKind) << " the front faces lie over the sides";
        EXPECT_EQ(outside, 0) << int(engineKind);
    }
}

TEST(ArtDraw, OutlinesBeyondTheSolidBoundsAreDrawnFlat)
{
    const std::string sixtyFour(64, 'a');
    struct Case {
        int32_t contours, points;
        bool solid;
        const char* what;
    } const cases[] = {
        {2, 300, true, "within both bounds"},
        {17, 4, false, "more contours than the limit"},
        {1, 1600, false, "more points than the bound"},
    };
    for (const Case& c : cases) {
        ARTTEXT_ATTR attr = BoxAttr(artEngineEnvelope, 15, sixtyFour);
        attr.threeD = 1;
        attr.sideColor = kRed;
        CHenkei engine;
        engine.SetAttr(attr, kScale);
        QImage image = WhiteImage(engine.OverallSize().x + 40, 200);
        GdiDC dc(image);
        EXPECT_EQ(engine.Draw(dc, BusyGlyphSource(c.contours, c.points), 20, 20, 0, 0, {}), c.solid) << c.what;
        int shades = 0, face = 0;
        for (auto [colour, n] : Colours(dc, 0, 0, image.width(), image.height())) {
            shades += IsShade(colour, kRed) ? n : 0;
            face += colour == kNavy ? n : 0;
        }
        EXPECT_EQ(shades > 0, c.solid) << c.what;
        EXPECT_GT(face, 0) << c.what;
    }
}

TEST(ArtDraw, CurveEngineStandsCharactersOnTheLineTurnsAndMirrorsThem)
{
    // Kind 4, two box characters: the line runs along the bottom of the
    // cells, the glyphs standing on it, 10 .. 90 of each cell across.
    CTypeAlign engine;
    engine.SetAttr(BoxAttr(artEngineCurve, 4, "名刺"), kScale);
    const DPoint size = engine.OverallSize();
    ASSERT_NEAR(size.x, 200, 1e-9);
    struct Case {
        double rotation;
        WORD mirror;
    } const cases[] = {{0, 0}, {0, 1}, {180, 0}};
    for (const Case& c : cases) {
        QImage image = WhiteImage();
        GdiDC dc(image);
        const double x = 100, y = 50;
        const DPoint centre{x + size.x / 2, y + size.y / 2};
        EXPECT_TRUE(engine.Draw(dc, BoxGlyphSource(100), x, y, c.rotation, c.mirror, centre));
        // The cell's top edge lies at the top of the text; both glyphs are
        // boxes, so a mirror or a half turn lands them on the same columns.
        const double top = c.rotation == 180 ? centre.y + (centre.y - y) - 100 : y;
        for (double across : {15.0, 85.0, 115.0, 185.0})
            EXPECT_EQ(dc.GetPixel(int32_t(x + across), int32_t(top + 50)), kNavy) << across << " " << c.rotation;
        for (double across : {5.0, 100.0, 195.0})
            EXPECT_EQ(dc.GetPixel(int32_t(x + across), int32_t(top + 50)), 0xFFFFFFu) << across << " " << c.rotation;
    }
}
