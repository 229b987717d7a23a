// Pictures drawn on screens from their screen copy: the same pixels as the
// picture drawn straight into the DC, and a copy that is kept for repaints
// and moves and made again when the picture, the drawing or the zoom change.
#include "framework/bitmap/Dib.h"
#include "platform/gdi/GdiDC.h"
#include "tests/bitmap/BitmapTestSupport.h"
#include "tests/dibdraw/DibDrawTestSupport.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

using bitmap_test::Picture24;
using dibdraw_test::At;

namespace {

constexpr int32_t kWidth = 2000;
constexpr int32_t kHeight = 1500;
constexpr COLORREF kGround = RGB(90, 140, 60);
const RECT kRect{100, 120, 900, 720};

// A smooth photo with a white disc and a dark band.
DibBlock Photo()
{
    return Picture24(kWidth, kHeight, [](int32_t x, int32_t y) -> COLORREF {
        const int32_t dx = x - 1300, dy = y - 500;
        if (dx * dx + dy * dy < 300 * 300)
            return RGB(255, 255, 255);
        if (y > 1100 && y < 1200)
            return RGB(20, 20, 30);
        return RGB(uint8_t(x * 200 / kWidth + 20), uint8_t(y * 200 / kHeight + 20), uint8_t((x + y) * 100 / 3500 + 60));
    });
}

// The card at the zoom in percent, 0.1 mm a unit (96 dots an inch at 100 %).
QImage Card(int32_t zoom)
{
    QImage image(1000 * 96 * zoom / 25400, 800 * 96 * zoom / 25400, QImage::Format_RGB32);
    image.fill(QColor(GetRValue(kGround), GetGValue(kGround), GetBValue(kGround)));
    return image;
}

void Map(GdiDC& dc, int32_t zoom)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(2540, 2540);
    dc.SetViewportExt(96 * zoom / 10, 96 * zoom / 10);
}

struct Drawing {
    ImageEffect effect;
    int32_t angle = 0;
    uint32_t mirror = 0;
};

// On the screen: through the screen copy.
QImage OnScreen(CDIB& photo, const Drawing& d, int32_t zoom, const RECT& rect = kRect)
{
    QImage card = Card(zoom);
    GdiDC dc(card);
    Map(dc, zoom);
    photo.DrawPicture(dc, rect, &d.effect, d.mirror, d.angle, 0, 0, nullptr, 0, 0);
    return card;
}

// Straight into the image: a DC that prints draws the whole picture itself.
QImage Direct(CDIB& photo, const Drawing& d, int32_t zoom)
{
    QImage card = Card(zoom);
    GdiDeviceCaps caps;
    caps.printing = true;
    caps.rasterOps = true;
    caps.width = card.width();
    caps.height = card.height();
    GdiDC dc(card, caps);
    Map(dc, zoom);
    photo.DrawPicture(dc, kRect, &d.effect, d.mirror, d.angle, 0, -1, nullptr, 0, 0);
    return card;
}

// As screens and printed pages are compared: single pixels may move at
// edges, areas may not change.
double Differing(const QImage& a, const QImage& b) { return test_support::ShareOfDifferingCells(a, b, 4, 64); }
constexpr double kBound = 0.002;

Drawing WithWhiteLeftOut()
{
    Drawing d;
    d.effect.flags = kEffectTransparent;
    d.effect.transparentColors[0] = RGB(255, 255, 255);
    d.effect.tolerance = 8;
    return d;
}

} // namespace

TEST(ScreenCopy, DrawsWhatTheWholePictureDrawsAtEveryZoom)
{
    CDIB photo;
    ASSERT_EQ(photo.Attach(Photo()), PictureIoResult::ok);
    Drawing oval = WithWhiteLeftOut();
    oval.effect.CutoutShape = 2;
    oval.effect.cutoutWidth = oval.effect.cutoutHeight = 90;
    Drawing turned = WithWhiteLeftOut();
    turned.angle = 30;
    Drawing quarter;
    quarter.angle = 90;
    quarter.mirror = 1;
    const std::pair<const char*, Drawing> cases[] = {
        {"plain", Drawing{}}, {"white left out", WithWhiteLeftOut()}, {"oval cut-out", oval},
        {"turned 30", turned}, {"quarter turn mirrored", quarter}};
    for (const int32_t zoom : {100, 400})
        for (const auto& [name, drawing] : cases) {
            const QImage screen = OnScreen(photo, drawing, zoom);
            EXPECT_LT(Differing(screen, Direct(photo, drawing, zoom)), kBound) << name << " at " << zoom << " %";
            EXPECT_FALSE(photo.GetScreenCopy().image.isNull()) << name;
            // The copy is at the screen's size, not the picture's.
            EXPECT_LT(photo.GetScreenCopy().image.width(), kWidth) << name;
        }
    // The comparison sees a picture that lost its transparent colour.
    EXPECT_GT(Differing(OnScreen(photo, Drawing{}, 100), Direct(photo, WithWhiteLeftOut(), 100)), kBound);
}

TEST(ScreenCopy, IsKeptForRepaintsAndMovesAndMadeAgainWhenWhatItShowsChanges)
{
    CDIB photo;
    ASSERT_EQ(photo.Attach(Photo()), PictureIoResult::ok);
    Drawing drawing = WithWhiteLeftOut();
    OnScreen(photo, drawing, 100);
    const qint64 first = photo.GetScreenCopy().image.cacheKey();
    OnScreen(photo, drawing, 100);
    EXPECT_EQ(photo.GetScreenCopy().image.cacheKey(), first) << "repaint";

    // A move by whole pixels (254 units are 96 pixels) draws the kept copy at the new place.
    const RECT moved{kRect.left + 254, kRect.top + 127, kRect.right + 254, kRect.bottom + 127};
    const QImage there = OnScreen(photo, drawing, 100, moved);
    EXPECT_EQ(photo.GetScreenCopy().image.cacheKey(), first) << "move";
    const POINT probe = {(moved.left + 40) * 96 / 254, (moved.top + 40) * 96 / 254};
    EXPECT_NE(At(there, probe.x, probe.y), kGround);
    EXPECT_EQ(At(there, (kRect.left + 10) * 96 / 254, (kRect.top + 10) * 96 / 254), kGround);

    // Another transparent colour, another zoom, a changed picture: made again.
    drawing.effect.transparentColors[0] = RGB(20, 20, 30);
    EXPECT_LT(Differing(OnScreen(photo, drawing, 100), Direct(photo, drawing, 100)), kBound) << "effect";
    EXPECT_NE(photo.GetScreenCopy().image.cacheKey(), first);
    const QSize at100 = photo.GetScreenCopy().image.size();
    const qint64 copyAt100 = photo.GetScreenCopy().image.cacheKey();
    EXPECT_LT(Differing(OnScreen(photo, drawing, 400), Direct(photo, drawing, 400)), kBound) << "zoom";
    EXPECT_GT(photo.GetScreenCopy().image.width(), 3 * at100.width());
    // Two views at two scales (the card and its miniature) keep a copy each.
    const qint64 copyAt400 = photo.GetScreenCopy().image.cacheKey();
    OnScreen(photo, drawing, 100);
    EXPECT_EQ(photo.GetScreenCopy().image.cacheKey(), copyAt100);
    OnScreen(photo, drawing, 400);
    EXPECT_EQ(photo.GetScreenCopy().image.cacheKey(), copyAt400);
    ASSERT_TRUE(photo.Negative());
    EXPECT_LT(Differing(OnScreen(photo, drawing, 400), Direct(photo, drawing, 400)), kBound) << "picture";
}

TEST(ScreenCopy, PrintersAndHugeZoomsDrawTheWholePicture)
{
    CDIB photo;
    ASSERT_EQ(photo.Attach(Photo()), PictureIoResult::ok);
    Direct(photo, WithWhiteLeftOut(), 100);
    EXPECT_TRUE(photo.GetScreenCopy().image.isNull());
    // Beyond the largest copy the screen is drawn straight, and still right.
    QImage card(800, 600, QImage::Format_RGB32);
    card.fill(Qt::black);
    GdiDC dc(card);
    Map(dc, 3200);
    dc.SetViewportOrg(-3000, -3000);
    const Drawing drawing;
    photo.DrawPicture(dc, kRect, &drawing.effect, 0, 0, 0, 0, nullptr, 0, 0);
    EXPECT_TRUE(photo.GetScreenCopy().image.isNull());
    EXPECT_NE(At(card, 400, 300), RGB(0, 0, 0));
}
