#include "arttext/ArtGlyphSource.h"
#include "arttext/Henkei.h"
#include "platform/core/Cp932.h"
#include "platform/core/LittleEndian.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GlyphOutline.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace test_support;

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;

// The box font's metrics, but every glyph two squares of the same turning
// sense overlapping in the middle third of the cell: filled by the winding
// rule, the overlap stays filled.
class OverlapGlyphSource final : public ArtGlyphSource {
public:
    TEXTMETRICA TextMetrics() const override { return m_boxes.TextMetrics(); }
    SIZE TextExtent(std::string_view text) const override { return m_boxes.TextExtent(text); }
    std::vector<uint8_t> Glyph(uint32_t code, GLYPHMETRICS& metrics) const override
    {
        m_boxes.Glyph(code, metrics);
        std::vector<uint8_t> native;
        for (auto [left, right] : {std::pair{0, 66}, {33, 100}}) {
            const int32_t corners[4][2] = {{right, -20}, {right, 80}, {left, 80}, {left, -20}};
            AppendLe32(native, 16 + 4 + 4 * 8);
            AppendLe32(native, TT_POLYGON_TYPE);
            AppendLe32(native, uint32_t(left) << 16);
            AppendLe32(native, uint32_t(-20) << 16);
            AppendLe16(native, TT_PRIM_LINE);
            AppendLe16(native, 4);
            for (const auto& corner : corners) {
                AppendLe32(native, uint32_t(corner[0]) << 16);
                AppendLe32(native, uint32_t(corner[1]) << 16);
            }
        }
        return native;
    }

private:
    BoxGlyphSource m_boxes{100};
};

ARTTEXT_ATTR DrawAttr(uint16_t row, const std::string& utf8)
{
    ARTTEXT_ATTR attr = DefaultArtTextAttr();
    attr.engine = artEngineEnvelope;
    attr.shape = row;
    attr.style.faceColor = kRed;
    SetArtText(attr, Sjis(utf8));
    CArtShared::MeasureWith(BoxGlyphSource(100), attr);
    return attr;
}

QImage WhiteImage()
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

TEST(HenkeiDraw, SolidFillFollowsTheEnvelope)
{
    // Row 0: the top edge as wide as the text, the bottom a quarter wider on
    // each side. One box glyph 100 x 100: its black box (80 wide, 10 in)
    // takes the first 90 % of the span, 0 to 90 at the top, -25 to 110 at
    // the bottom.
    CHenkei engine;
    engine.SetAttr(DrawAttr(0, "名"), 254.0);
    QImage image = WhiteImage();
    GdiDC dc(image);
    const DPoint centre{50 + 75, 50 + 50};
    engine.Draw(dc, BoxGlyphSource(100), 50, 50, 0, 0, centre);
    const double ox = 50 + 25, oy = 50; // the envelope's origin
    struct Probe {
        double x, y;
        COLORREF colour;
        const char* what;
    } const probes[] = {
        {50, 50, kRed, "middle"},           {0, 95, kRed, "bottom, left of the top edge"},
        {105, 95, kRed, "bottom right"},    {115, 95, kWhite, "right of the bottom"},
        {-3, 3, kWhite, "top left, outside"}, {95, 3, kWhite, "top right, outside"}, {50, 110, kWhite, "below"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(dc.GetPixel(int32_t(ox + p.x), int32_t(oy + p.y)), p.colour) << p.what;
    // The DC's own fill rule comes back.
    EXPECT_EQ(dc.GetPolyFillMode(), ALTERNATE);
}

TEST(HenkeiDraw, OverlappingContoursStayFilledAndOutlinesUseThePen)
{
    ARTTEXT_ATTR attr = DrawAttr(13, "名");
    attr.shape = 15; // a straight top, the bottom bowed: straight sides
    attr.style.outline = 1;
    attr.style.outlineWidth = 2;
    attr.style.outlineColor = kBlue;
    CHenkei engine;
    engine.SetAttr(attr, 72.0);
    QImage image = WhiteImage();
    GdiDC dc(image);
    engine.Draw(dc, OverlapGlyphSource(), 100, 60, 0, 0, {150, 110});
    EXPECT_EQ(dc.GetPixel(100 + 50, 60 + 20), kRed) << "the overlap";
    EXPECT_EQ(dc.GetPixel(100 + 20, 60 + 20), kRed) << "the first square";
    EXPECT_EQ(dc.GetPixel(100 + 80, 60 + 20), kRed) << "the second square";
    EXPECT_EQ(dc.GetPixel(100, 60 + 20), kBlue) << "the outline on the left edge";
}

TEST(HenkeiDraw, MirrorAndRotationTurnAboutTheCentre)
{
    // Row 0's glyph is wider at the bottom; mirrored top-bottom it is wider
    // at the top, and turned half round it is the same.
    CHenkei engine;
    engine.SetAttr(DrawAttr(0, "名"), 254.0);
    const DPoint centre{75 + 75, 50 + 50};
    for (auto [rotation, mirror] : {std::pair{0.0, WORD(2)}, {180.0, WORD(1)}}) {
        QImage image = WhiteImage();
        GdiDC dc(image);
        engine.Draw(dc, BoxGlyphSource(100), 75, 50, rotation, mirror, centre);
        const double ox = 75 + 25, oy = 50;
        EXPECT_EQ(dc.GetPixel(int32_t(ox + 0), int32_t(oy + 5)), kRed) << rotation;
        EXPECT_EQ(dc.GetPixel(int32_t(ox + 100), int32_t(oy + 5)), kRed) << rotation;
        EXPECT_EQ(dc.GetPixel(int32_t(ox + 95), int32_t(oy + 97)), kWhite) << rotation;
        EXPECT_EQ(dc.GetPixel(int32_t(ox + 50), int32_t(oy + 50)), kRed) << rotation;
        EXPECT_EQ(engine.MirrorBits(), mirror);
    }
}

TEST(HenkeiDraw, HatchLiesOnTheFaceColourAndNoFillNoOutlineDrawsNothing)
{
    // Cross hatch in blue on the opaque red face: both colours inside, and
    // only those.
    ARTTEXT_ATTR attr = DrawAttr(15, "名");
    attr.style.fillKind = 2;
    attr.style.hatchKind = 4;
    attr.style.patternColor = kBlue;
    CHenkei engine;
    engine.SetAttr(attr, 254.0);
    QImage image = WhiteImage();
    GdiDC dc(image);
    engine.Draw(dc, BoxGlyphSource(100), 100, 60, 0, 0, {150, 110});
    int red = 0, blue = 0, other = 0;
    for (int32_t y = 60 + 20; y < 60 + 60; ++y)
        for (int32_t x = 100 + 20; x < 100 + 80; ++x) {
            const COLORREF c = dc.GetPixel(x, y);
            (c == kRed ? red : c == kBlue ? blue : other)++;
        }
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, 0);
    EXPECT_EQ(other, 0);

    attr.style.fillKind = 0;
    attr.style.outline = 0;
    engine.SetAttr(attr, 254.0);
    QImage blank = WhiteImage();
    GdiDC blankDc(blank);
    engine.Draw(blankDc, BoxGlyphSource(100), 100, 60, 0, 0, {150, 110});
    EXPECT_EQ(blank, WhiteImage());
}
