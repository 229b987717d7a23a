/*
 * Tests the GDI-style device context over a QImage, a QPdfWriter or a painter its owner keeps
 * open. The tests cover mapping modes and coordinate conversion with rounding and clamping, which
 * pixels lines and shapes cover, pen styles, raster operations, hatches, clips built from
 * rectangles, paths and regions, saved state levels, and drawing packed DIBs and images. Most
 * tests draw black on a white image and read pixels back through IsBlack, IsWhite or RowPattern.
 * Several end the DC in an inner block before reading the image.
 */
#include "platform/gdi/DeviceCoordinate.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PackedDib.h"
#include "tests/support/TestSupport.h"

#include <QPdfWriter>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cstdlib>
#include <limits>

namespace {

QImage WhiteImage(int w = 64, int h = 48, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, format);
    image.fill(Qt::white);
    return image;
}

// Only the low 24 bits are compared, so the alpha byte that pixel() returns has no effect.
bool IsBlack(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == 0; }
bool IsWhite(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; }

// Black pixels along row y between x0 and x1, as a string of '#' and '.'.
std::string RowPattern(const QImage& image, int y, int x0, int x1)
{
    // The range is half-open, so the string has x1 - x0 characters, one for each column from x0 up
    // to x1 - 1.
    std::string s;
    for (int x = x0; x < x1; ++x)
        s += IsBlack(image, x, y) ? '#' : '.';
    return s;
}

} // namespace

TEST(GdiDC, MappingModesAndConversions)
{
    QImage image = WhiteImage();
    // 11811 dots per metre × 0.0254 m per inch = 300.0 dots per inch.
    image.setDotsPerMeterX(11811); // 300 dpi
    image.setDotsPerMeterY(11811);
    GdiDC dc(image);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_FALSE(dc.IsPrinting());

    // Anisotropic zoom with a window origin shift.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(250, -50);
    dc.SetWindowOrg(10, 20);
    dc.SetViewportOrg(5, 7);
    POINT p{14, 22};
    dc.LPtoDP(&p, 1);
    EXPECT_EQ(p, (POINT{15, 6})); // 4 * 2.5 + 5, 2 * -0.5 + 7
    dc.DPtoLP(&p, 1);
    // Both steps of the forward mapping came out as whole numbers, so the reverse mapping gives
    // back the exact point.
    EXPECT_EQ(p, (POINT{14, 22}));
    // Rounding is half away from zero.
    EXPECT_EQ(dc.LPtoDP(POINT{11, 21}), (POINT{8, 7})); // 7.5 -> 8, 6.5 -> 7
    // Rounding is done after the viewport origin is added: (9 - 10) × 2.5 + 5 = 2.5, which becomes
    // 3. Rounding -2.5 first would give -3 + 5 = 2.
    EXPECT_EQ(dc.LPtoDP(POINT{9, 21}), (POINT{3, 7}));  // 2.5 -> 3

    // Isotropic mode keeps one scale: the larger axis is shrunk.
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(300, 200);
    // The x scale is 300/100 = 3 and the y scale is 200/100 = 2; the smaller scale is used on both
    // axes, so the x extent drops to 200.
    EXPECT_EQ(dc.GetViewportExt(), (SIZE{200, 200}));

    // Fixed metric mode: 0.1 mm units with y upwards.
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    dc.SetMapMode(MM_LOMETRIC);
    // 254 units of 0.1 mm make 25.4 mm, one inch, which is 300 pixels at this resolution; y is
    // negated because metric units point upwards.
    EXPECT_EQ(dc.LPtoDP(POINT{254, 254}), (POINT{300, -300}));
    SIZE s{254, 254};
    dc.LPtoDP(s);
    EXPECT_EQ(s, (SIZE{300, 300})); // magnitudes, whatever the y direction
    // Extents are ignored outside the scalable modes.
    dc.SetWindowExt(1, 1);
    // The window extent stays at the 254 that the metric mode set for this resolution.
    EXPECT_EQ(dc.GetWindowExt(), (SIZE{254, 254}));
}

TEST(GdiDC, MappedCoordinatesAreRoundedAndHeldAtTheEndsOfTheIntRange)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr int32_t kHeld = kMaxDeviceCoordinate;
    const struct {
        double mapped;
        int32_t held;
    } coordinates[] = {
        {2.5, 3}, {-2.5, -3}, {kHeld, kHeld}, {kHeld + 0.49, kHeld}, {kHeld + 1.0, kHeld}, {-kHeld - 1.0, -kHeld},
        {2147483647.0, kHeld}, {-2147483648.0, -kHeld}, {1e300, kHeld}, {-1e300, -kHeld}, {kNaN, 0},
    };
    // HeldCoordinate rounds half away from zero and clamps to ±kHeld, so both ends of the range
    // are symmetric, and NaN becomes 0.
    for (const auto& c : coordinates)
        EXPECT_EQ(HeldCoordinate(c.mapped), c.held) << c.mapped;

    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    const struct {
        const char* what;
        SIZE windowExt, viewportExt;
        POINT windowOrg, viewportOrg;
        POINT logical, device;
    } mappings[] = {
        {"identity", {1, 1}, {1, 1}, {0, 0}, {0, 0}, {kMax, kMin}, {kHeld, -kHeld}},
        {"inside the range", {1, 1}, {1, 1}, {0, 0}, {0, 0}, {kHeld - 1, 1 - kHeld}, {kHeld - 1, 1 - kHeld}},
        {"enlarged", {1, 1}, {1000, 1000}, {0, 0}, {0, 0}, {kMax / 999, -kMax / 999}, {kHeld, -kHeld}},
        {"mirrored", {1, 1}, {-1, -1}, {0, 0}, {0, 0}, {kMax, kMin}, {-kHeld, kHeld}},
        {"window origin at the other end", {1, 1}, {1, 1}, {kMin, kMax}, {0, 0}, {kMax, kMin}, {kHeld, -kHeld}},
        {"viewport origin at the end", {1, 1}, {1, 1}, {0, 0}, {kMax, kMin}, {kMax, kMin}, {kHeld, -kHeld}},
        {"reduced", {1000, 1000}, {1, 1}, {0, 0}, {0, 0}, {kMax, kMin}, {2147484, -2147484}},
    };
    QImage image = WhiteImage();
    for (const auto& m : mappings) {
        SCOPED_TRACE(m.what);
        GdiDC dc(image);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(m.windowExt.cx, m.windowExt.cy);
        dc.SetViewportExt(m.viewportExt.cx, m.viewportExt.cy);
        dc.SetWindowOrg(m.windowOrg.x, m.windowOrg.y);
        dc.SetViewportOrg(m.viewportOrg.x, m.viewportOrg.y);
        EXPECT_EQ(dc.LPtoDP(m.logical), m.device);
        // Back to logical units, held the same way.
        const POINT back = dc.DPtoLP(POINT{kMax, kMin});
        EXPECT_LE(std::abs(back.x), kHeld);
        EXPECT_LE(std::abs(back.y), kHeld);
        // A rectangle over the whole range keeps a width and height that fit.
        RECT whole{kMin, kMin, kMax, kMax};
        dc.LPtoDP(whole);
        // The width is taken in 64 bits, since two held ends can lie up to 2 × kHeld apart.
        EXPECT_LE(std::abs(int64_t(whole.right) - whole.left), int64_t(2) * kHeld);
    }
}

TEST(GdiDC, LinesExcludeLastPixelAndShapesCoverHalfOpenBoxes)
{
    QImage image = WhiteImage();
    {
        GdiDC dc(image);
        dc.MoveTo(2, 2);
        dc.LineTo(10, 2);
        EXPECT_EQ(dc.GetCurrentPosition(), (POINT{10, 2}));
        dc.SelectBrush(StockBrush(NULL_BRUSH));
        dc.Rectangle(2, 5, 12, 15);
        dc.SelectBrush(GdiBrush::Solid(0));
        dc.SelectPen(StockPen(NULL_PEN));
        dc.Rectangle(20, 5, 30, 15); // null pen: one pixel less
        dc.FillRect(RECT{40, 5, 50, 15}, GdiBrush::Solid(0));
    }
    // The line from x 2 to x 10 covers x 2 to 9; its last pixel is left out.
    EXPECT_EQ(RowPattern(image, 2, 0, 12), "..########..");
    // With a pen, Rectangle(2, 5, 12, 15) covers x 2 to 11 and y 5 to 14: the right and bottom
    // edges are excluded.
    EXPECT_EQ(RowPattern(image, 5, 0, 14), "..##########..");
    EXPECT_EQ(RowPattern(image, 10, 0, 14), "..#........#..");
    EXPECT_TRUE(IsBlack(image, 2, 14));
    EXPECT_TRUE(IsWhite(image, 2, 15));
    // With the null pen only the interior is filled, one pixel smaller: x 20 to 28 and y 5 to 13.
    EXPECT_EQ(RowPattern(image, 5, 18, 32), "..#########...");
    EXPECT_TRUE(IsWhite(image, 25, 14));
    // FillRect ignores the selected pen and covers the half-open box x 40 to 49 and y 5 to 14.
    EXPECT_EQ(RowPattern(image, 14, 38, 52), "..##########..");
}

TEST(GdiDC, CosmeticDashStylesRepeatInDevicePixels)
{
    struct Case {
        int32_t style;
        std::string period;
    };
    const Case cases[] = {
        {PS_SOLID, std::string(24, '#')},
        {PS_DASH, std::string(18, '#') + std::string(6, '.')},
        {PS_DOT, "###...###...###...###..."},
        {PS_DASHDOT, std::string(9, '#') + "......###......"},
        {PS_DASHDOTDOT, std::string(9, '#') + "...###...###..."},
    };
    for (const Case& c : cases) {
        QImage image = WhiteImage(80, 8);
        {
            GdiDC dc(image);
            // A zoom must not change a cosmetic pen's pattern.
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(1, 1);
            dc.SetViewportExt(3, 3);
            dc.SelectPen(GdiPen::Create(c.style, 0, 0));
            dc.SetBkMode(TRANSPARENT);
            dc.MoveTo(0, 1);
            // At 3 device pixels per unit, the line runs along device row 3 from x 0 to 78. A
            // width-0 pen is cosmetic, so its dashes are counted in device pixels, and the
            // transparent background leaves the gaps white.
            dc.LineTo(26, 1);
        }
        EXPECT_EQ(RowPattern(image, 3, 0, 24), c.period) << "style " << c.style;
    }
}

TEST(GdiDC, WidePensAreRoundAndDrawDotsForZeroLengthLines)
{
    QImage image = WhiteImage();
    {
        GdiDC dc(image);
        dc.SelectPen(GdiPen::Create(PS_DOT, 7, 0)); // wide pens draw solid
        dc.MoveTo(10, 10);
        dc.LineTo(40, 10);
        dc.MoveTo(20, 30);
        dc.LineTo(20, 30);
    }
    // The round ends reach 3 pixels past each endpoint, half of the width 7, so black runs from x
    // 7 to 42.
    EXPECT_EQ(RowPattern(image, 10, 4, 48), "...####################################.....");
    EXPECT_TRUE(IsBlack(image, 20, 10 + 3));
    EXPECT_TRUE(IsWhite(image, 20, 10 + 5));
    // The dot is round: its centre and its sides are drawn, its corners not.
    EXPECT_TRUE(IsBlack(image, 20, 30));
    EXPECT_TRUE(IsBlack(image, 17, 30));
    EXPECT_TRUE(IsBlack(image, 20, 27));
    EXPECT_TRUE(IsWhite(image, 17, 27));
    // The dot has a radius of about 3: (17,30) and (20,27) lie 3 pixels from the centre and are
    // black. (17,27) lies about 4.2 away and (24,30) lies 4 away, and both stay white.
    EXPECT_TRUE(IsWhite(image, 24, 30));
}

TEST(GdiDC, XorFeedbackDrawnTwiceRestoresTheImage)
{
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage image(120, 90, format);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) & 0xFF));
        const QImage before = image.copy();
        auto feedback = [](GdiDC& dc) {
            dc.SetROP2(R2_XORPEN);
            dc.SelectPen(GdiPen::Create(PS_DOT, 0, 0xFFFFFF));
            dc.SelectBrush(StockBrush(NULL_BRUSH));
            dc.SetBkMode(TRANSPARENT);
            const POINT line[] = {{5, 5}, {60, 12}, {30, 70}, {100, 40}};
            dc.Polyline(line, 4);
            dc.Polygon(line, 4);
            dc.Rectangle(10, 10, 90, 60);
            dc.Ellipse(20, 15, 110, 85);
            dc.SelectBrush(GdiBrush::Solid(RGB(200, 30, 60)));
            dc.SelectPen(GdiPen::Create(PS_SOLID, 5, RGB(10, 200, 90)));
            dc.Rectangle(40, 40, 48, 48);
            dc.Ellipse(3, 50, 40, 88);
            dc.SetROP2(R2_NOT);
            dc.Rectangle(60, 5, 70, 15);
            dc.DrawFocusRect(RECT{2, 2, 117, 87});
        };
        GdiDC dc(image);
        // Everything below depends on pixel raster operations, which a PDF device reports it
        // lacks.
        ASSERT_TRUE(dc.CanRasterOp());
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(10, 10);
        dc.SetViewportExt(10, 10);
        dc.SetWindowOrg(-3, -2); // a shifted origin as the view uses
        // Every call in feedback either XORs or inverts what it touches, so running the same
        // sequence a second time undoes the first, in both formats.
        feedback(dc);
        EXPECT_NE(image, before);
        dc.SetWindowOrg(-3, -2);
        feedback(dc);
        // Both images are converted to RGB32 so that the premultiplied format's alpha byte does
        // not take part in the comparison.
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), before.convertToFormat(QImage::Format_RGB32))
            << "format " << int(format);
    }
}

TEST(GdiDC, RasterOperationsOnPixels)
{
    QImage image = WhiteImage(16, 4);
    image.setPixel(0, 0, qRgb(0x12, 0x34, 0x56));
    GdiDC dc(image);
    dc.SetROP2(R2_NOTXORPEN);
    dc.SelectPen(GdiPen::Create(PS_SOLID, 0, RGB(0x0F, 0xF0, 0x00)));
    dc.MoveTo(0, 0);
    dc.LineTo(2, 0);
    // not(src xor dst)
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(uint8_t(~(0x12 ^ 0x0F)), uint8_t(~(0x34 ^ 0xF0)), uint8_t(~(0x56 ^ 0x00))));
    dc.SetROP2(R2_NOP);
    dc.MoveTo(0, 2);
    dc.LineTo(5, 2);
    EXPECT_EQ(dc.GetPixel(1, 2), 0xFFFFFFu);
    dc.SetROP2(R2_NOT);
    dc.MoveTo(0, 3);
    dc.LineTo(5, 3);
    // R2_NOP leaves the white pixel as it is, and R2_NOT turns white into black.
    EXPECT_EQ(dc.GetPixel(1, 3), 0u);
}

TEST(GdiDC, HatchCellsStayEightDevicePixelsAtAnyZoom)
{
    for (int zoom : {1, 5}) {
        QImage image = WhiteImage(64, 64);
        {
            GdiDC dc(image);
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(1, 1);
            dc.SetViewportExt(zoom, zoom);
            dc.SelectPen(StockPen(NULL_PEN));
            dc.SelectBrush(GdiBrush::Hatch(HS_VERTICAL, RGB(255, 0, 0)));
            dc.SetBkColor(RGB(0, 0, 255));
            dc.SetBkMode(OPAQUE);
            // 64 / zoom + 1 logical units cover at least 65 device pixels at both zooms, so the
            // null pen's one-pixel shrink still fills the whole image.
            dc.Rectangle(0, 0, 64 / zoom + 1, 64 / zoom + 1);
        }
        std::string row;
        for (int x = 0; x < 24; ++x)
            row += (image.pixel(x, 9) & 0xFFFFFF) == 0xFF0000 ? 'r' : (image.pixel(x, 9) & 0xFFFFFF) == 0x0000FF ? 'b' : '?';
        // At either zoom, every eighth device pixel from x 0 carries a red vertical line, and the
        // opaque background fills the rest in blue.
        EXPECT_EQ(row, "rbbbbbbbrbbbbbbbrbbbbbbb") << "zoom " << zoom;
    }
}

TEST(GdiDC, ClipRectanglesPathsAndSaveRestore)
{
    QImage image = WhiteImage();
    GdiDC dc(image);
    dc.SaveDC();
    dc.IntersectClipRect(10, 10, 20, 20);
    EXPECT_EQ(dc.GetClipBox(), (RECT{10, 10, 20, 20}));
    dc.FillRect(RECT{0, 0, 64, 48}, GdiBrush::Solid(0));
    EXPECT_TRUE(IsBlack(image, 10, 10));
    EXPECT_TRUE(IsBlack(image, 19, 19));
    EXPECT_TRUE(IsWhite(image, 20, 19));
    EXPECT_TRUE(IsWhite(image, 9, 10));
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_FALSE(dc.HasClip());
    // With no saved level left, restoring fails.
    EXPECT_FALSE(dc.RestoreDC(-1));

    // A triangle path as clip, intersected with the (empty) clip.
    dc.BeginPath();
    const POINT triangle[] = {{30, 0}, {60, 0}, {60, 30}};
    dc.Polygon(triangle, 3);
    dc.CloseFigure();
    dc.EndPath();
    EXPECT_TRUE(dc.SelectClipPath(RGN_AND));
    EXPECT_FALSE(dc.SelectClipPath(RGN_AND)); // the path is used up
    dc.FillRect(RECT{0, 0, 64, 48}, GdiBrush::Solid(RGB(0, 0, 255)));
    EXPECT_EQ(image.pixel(58, 2) & 0xFFFFFF, 0x0000FFu);
    EXPECT_TRUE(IsWhite(image, 32, 28));
    EXPECT_TRUE(dc.PtVisible(58, 2));
    // (58,2) lies inside the triangle and (32,28) lies below its diagonal edge from (30,0) to
    // (60,30).
    EXPECT_FALSE(dc.PtVisible(32, 28));
}

TEST(GdiDC, RectanglesWiderThanAnIntFillTheDevice)
{
    // Twice the logical range on the device: the corners end up more than
    // 2^31 device pixels apart.
    QImage image = WhiteImage();
    GdiDC dc(image);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(2, 2);
    dc.SetViewportOrg(32, 24);
    // With a scale of 2, the logical width of 3e9 becomes 6e9 device pixels around the centre
    // (32,24), yet the whole image is still filled.
    dc.FillRect(RECT{-1500000000, -1500000000, 1500000000, 1500000000}, GdiBrush::Solid(0));
    EXPECT_TRUE(IsBlack(image, 0, 0));
    EXPECT_TRUE(IsBlack(image, 63, 47));
    image.fill(Qt::white);
    dc.SelectBrush(GdiBrush::Solid(0));
    dc.Rectangle(-1500000000, -1500000000, 1500000000, 1500000000);
    EXPECT_TRUE(IsBlack(image, 32, 24));
}

TEST(GdiDC, WindingAndAlternateFill)
{
    // A pentagram: the centre is outside with alternate fill, inside with winding.
    const POINT star[] = {{32, 2}, {50, 46}, {4, 18}, {60, 18}, {14, 46}};
    for (int32_t mode : {ALTERNATE, WINDING}) {
        QImage image = WhiteImage();
        {
            GdiDC dc(image);
            dc.SetPolyFillMode(mode);
            dc.SelectPen(StockPen(NULL_PEN));
            dc.SelectBrush(GdiBrush::Solid(0));
            dc.Polygon(star, 5);
        }
        // The centre is wrapped twice by the star's edges, so the alternate rule leaves it empty
        // and the winding rule fills it; a point in one arm is filled under both.
        EXPECT_EQ(IsBlack(image, 32, 26), mode == WINDING);
        EXPECT_TRUE(IsBlack(image, 32, 10));
    }
}

TEST(GdiDC, StretchDIBitsOfPackedBitmaps)
{
    // A 2 x 2 24-bit picture stored bottom-up: bottom row red, green; top row blue, white.
    std::vector<uint8_t> dib = MakePackedDib24(2, 2);
    const uint8_t rows[2][6] = {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 255, 255, 255}};
    // Each row of 6 bytes is padded to 8 bytes, a multiple of 4, after the 40-byte header. Pixels
    // are stored blue, green, red, so {0, 0, 255} is red.
    std::copy(rows[0], rows[0] + 6, dib.begin() + 40);
    std::copy(rows[1], rows[1] + 6, dib.begin() + 40 + 8);
    QImage image = WhiteImage(20, 20);
    GdiDC dc(image);
    EXPECT_EQ(dc.StretchDIBits(0, 0, 10, 10, 0, 0, 2, 2, dib, SRCCOPY), 2);
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 0, 255));
    // Each source pixel becomes a 5 × 5 block, and the first stored row ends up at the bottom.
    EXPECT_EQ(dc.GetPixel(7, 7), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(2, 7), RGB(255, 0, 0));
    // Negative width mirrors; XOR twice restores.
    dc.StretchDIBits(19, 10, -10, 10, 0, 0, 2, 2, dib, SRCCOPY);
    // The destination runs leftwards from x 19. Device x 17 maps to source column 0 of the top
    // row, which is blue.
    EXPECT_EQ(dc.GetPixel(17, 12), RGB(0, 0, 255));
    const QImage before = image.copy();
    dc.StretchDIBits(0, 0, 20, 20, 0, 0, 2, 2, dib, SRCINVERT);
    // The blue source XOR the blue destination gives 0.
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(0, 0, 255) ^ RGB(0, 0, 255));
    dc.StretchDIBits(0, 0, 20, 20, 0, 0, 2, 2, dib, SRCINVERT);
    EXPECT_EQ(image, before);
    // Damaged blocks draw nothing.
    std::vector<uint8_t> shortBlock(dib.begin(), dib.end() - 4);
    // Four bytes short of the last row's data is enough for the block to be refused.
    EXPECT_EQ(dc.StretchDIBits(0, 0, 20, 20, 0, 0, 2, 2, shortBlock, SRCCOPY), 0);
    EXPECT_EQ(dc.StretchDIBits(0, 0, 20, 20, 0, 0, 2, 2, {}, SRCCOPY), 0);
}

TEST(GdiDC, PackedDibReaderHandlesPalettesAndRefusesDamage)
{
    // 1 bit, 3 x 1, palette black/white, top-down.
    std::vector<uint8_t> dib(40 + 8 + 4, 0);
    BITMAPINFOHEADER h;
    h.biWidth = 3;
    h.biHeight = -1;
    h.biBitCount = 1;
    WriteDibHeader(h, dib);
    dib[44] = dib[45] = dib[46] = 255; // colour 1 white
    dib[48] = 0b10100000;
    QImage image = PackedDibToImage(dib);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    // The bits 1, 0, 1 pick palette entries white, black, white.
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(DibColorCount(h), 2);
    h.biClrUsed = 300;
    WriteDibHeader(h, dib);
    // A 1-bit picture has at most 2 colours, so 300 is refused.
    EXPECT_TRUE(PackedDibToImage(dib).isNull());
    h.biClrUsed = 0;
    h.biWidth = 1 << 20;
    h.biHeight = 1 << 20;
    WriteDibHeader(h, dib);
    // A picture of 2^20 × 2^20 needs far more pixel data than the block holds, so the read gives a
    // null image.
    EXPECT_TRUE(PackedDibToImage(dib).isNull());
}

TEST(GdiDC, PdfDeviceReportsPrintingAndDrawsWithoutRasterOps)
{
    const auto path = test_support::OutputFolder() / "gdi-pdf-device.pdf";
    {
        QPdfWriter writer(QString::fromStdString(path.string()));
        writer.setResolution(600);
        GdiDC dc(writer);
        EXPECT_TRUE(dc.IsPrinting());
        EXPECT_FALSE(dc.CanRasterOp());
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
        EXPECT_GT(dc.GetDeviceCaps(HORZRES), 4000);
        dc.SetMapMode(MM_LOMETRIC);
        dc.SelectBrush(GdiBrush::Hatch(HS_CROSS, RGB(255, 0, 0)));
        // The y values are negative because metric units point upwards; the box lies below the
        // page's top edge.
        dc.Rectangle(100, -100, 600, -400);
        dc.SetROP2(R2_XORPEN);
        dc.Ellipse(100, -100, 600, -400);
        // The XOR ellipse still draws without a raster operation, and reading a pixel back from
        // PDF gives kNoColor.
        EXPECT_EQ(dc.GetPixel(200, -200), kNoColor);
    }
    EXPECT_TRUE(test_support::RunTool("pdfinfo", {QString::fromStdString(path.string())})
                    .contains(QRegularExpression("Pages:\\s+1\\n")));
}

TEST(GdiDC, RegionsCombineIntoTheClip)
{
    QImage image = WhiteImage(40, 20);
    GdiDC dc(image);
    // left covers x 0 to 19 and middle covers x 10 to 29. Each case combines them through the
    // clip, and the row shows which columns remain.
    const QRegion left = GdiDC::CreateRectRgn(RECT{0, 0, 20, 20});
    const QRegion middle = GdiDC::CreateRectRgn(RECT{10, 0, 30, 20});
    struct Case {
        int32_t mode;
        std::string row; // after filling everything black through the clip
    };
    const Case cases[] = {
        {RGN_AND, std::string(10, '.') + std::string(10, '#') + std::string(20, '.')},
        {RGN_OR, std::string(30, '#') + std::string(10, '.')},
        {RGN_XOR, std::string(10, '#') + std::string(10, '.') + std::string(10, '#') + std::string(10, '.')},
        {RGN_DIFF, std::string(10, '#') + std::string(30, '.')},
        {RGN_COPY, std::string(10, '.') + std::string(20, '#') + std::string(10, '.')},
    };
    for (const Case& c : cases) {
        image.fill(Qt::white);
        dc.SelectClipRgn(&left);
        dc.ExtSelectClipRgn(&middle, c.mode);
        dc.FillRect(RECT{0, 0, 40, 20}, GdiBrush::Solid(0));
        EXPECT_EQ(RowPattern(image, 5, 0, 40), c.row) << "mode " << c.mode;
    }
    dc.SelectClipRgn(nullptr);
    EXPECT_FALSE(dc.HasClip());

    // Regions drawn directly: filled, inverted; a polygon region by its fill mode.
    image.fill(Qt::white);
    dc.FillRgn(left, GdiBrush::Solid(0));
    dc.InvertRgn(middle);
    // Filling left blackens x 0 to 19. Inverting middle turns 10 to 19 white again and 20 to 29
    // black.
    EXPECT_EQ(RowPattern(image, 5, 0, 40), std::string(10, '#') + std::string(10, '.') + std::string(10, '#') + std::string(10, '.'));
    const POINT triangle[] = {{0, 0}, {20, 0}, {0, 20}};
    const QRegion region = dc.PolygonRgnFromLogical(triangle, 3, ALTERNATE);
    EXPECT_TRUE(region.contains(QPoint(2, 2)));
    // (15,15) lies beyond the edge from (20,0) to (0,20).
    EXPECT_FALSE(region.contains(QPoint(15, 15)));
    // A plain triangle never overlaps itself, so the winding rule gives the same region. The
    // identity mapping makes logical and device points equal.
    EXPECT_EQ(GdiDC::CreatePolygonRgn(triangle, 3, WINDING), region);
}

TEST(GdiDC, PathsBeziersAndStateLevels)
{
    QImage image = WhiteImage(64, 48);
    GdiDC dc(image);
    // A path is recorded, not drawn, until it is stroked or filled.
    dc.BeginPath();
    dc.MoveTo(5, 5);
    dc.LineTo(50, 5);
    dc.LineTo(50, 40);
    dc.CloseFigure();
    dc.EndPath();
    EXPECT_TRUE(IsWhite(image, 20, 5));
    EXPECT_TRUE(dc.HasPath());
    dc.StrokeAndFillPath();
    EXPECT_FALSE(dc.HasPath());
    EXPECT_TRUE(IsBlack(image, 20, 5));   // outline
    EXPECT_TRUE(IsWhite(image, 40, 10));  // white brush inside
    // (27,22) lies on the closing edge from (50,40) back to (5,5).
    EXPECT_TRUE(IsBlack(image, 27, 22));  // the closing edge

    // A Bezier chain passes through its anchors and bends towards its controls.
    image.fill(Qt::white);
    const POINT chain[] = {{5, 40}, {5, 5}, {60, 5}, {60, 40}};
    dc.PolyBezier(chain, 4);
    EXPECT_TRUE(IsBlack(image, 5, 37));
    EXPECT_FALSE(IsWhite(image, 32, 14) && IsWhite(image, 32, 13) && IsWhite(image, 32, 15));
    EXPECT_TRUE(IsWhite(image, 5, 6));
    dc.PolyBezier(chain, 3); // not 3n + 1 points: nothing
    // Neither call uses or moves the current position, which stays where the path's last LineTo
    // left it.
    EXPECT_EQ(dc.GetCurrentPosition(), (POINT{50, 40}));

    // Levels: absolute and relative restores.
    dc.SetMapMode(MM_ANISOTROPIC);
    EXPECT_EQ(dc.SaveDC(), 1);
    dc.OffsetWindowOrg(3, 4);
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SetROP2(R2_XORPEN);
    dc.OffsetViewportOrg(10, 10);
    EXPECT_EQ(dc.SaveDC(), 3);
    EXPECT_TRUE(dc.RestoreDC(2));
    // Restoring to level 2 brings back the state saved by the second SaveDC: the window origin
    // offset is kept, while the later ROP and viewport changes are undone. Levels 2 and 3 are gone
    // afterwards.
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetWindowOrg(), (POINT{3, 4}));
    EXPECT_EQ(dc.GetViewportOrg(), (POINT{0, 0}));
    EXPECT_FALSE(dc.RestoreDC(2));
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetWindowOrg(), (POINT{0, 0}));
    // Level 1 was saved after the mapping mode was set, so the mode survives while the window
    // origin goes back to 0.
    EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
}

TEST(GdiDC, ClipBoxInMappedUnits)
{
    QImage image = WhiteImage(100, 80);
    GdiDC dc(image);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, -1);
    dc.SetViewportExt(2, 2); // 2 px per unit, y upwards
    dc.SetViewportOrg(0, 80);
    // At 2 pixels per unit, the 100 × 80 image covers 50 × 40 units. The viewport origin at y 80
    // makes the bottom edge y 0.
    EXPECT_EQ(dc.GetClipBox(), (RECT{0, 0, 50, 40}));
    dc.IntersectClipRect(10, 30, 20, 10);
    // A rectangle given with top above bottom is stored in order.
    EXPECT_EQ(dc.GetClipBox(), (RECT{10, 10, 20, 30}));
    dc.ExcludeClipRect(10, 30, 15, 10);
    // Excluding x 10 to 14 leaves x 15 to 19, whose bounding box is what GetClipBox returns.
    EXPECT_EQ(dc.GetClipBox(), (RECT{15, 10, 20, 30}));
    EXPECT_FALSE(dc.PtVisible(12, 20));
    EXPECT_TRUE(dc.PtVisible(17, 20));
}

TEST(GdiDC, DevicesAndTheirCapabilities)
{
    QImage rgb = WhiteImage(10, 10);
    QImage packed = WhiteImage(10, 10, QImage::Format_RGB888);
    EXPECT_TRUE(GdiDC(static_cast<QPaintDevice&>(rgb)).CanRasterOp());
    // A 24-bit packed image does not support raster operations.
    EXPECT_FALSE(GdiDC(packed).CanRasterOp());
    GdiDeviceCaps caps;
    caps.dpiX = caps.dpiY = 600;
    caps.width = 10;
    caps.height = 10;
    caps.printing = true;
    caps.physicalWidth = 14;
    caps.physicalOffsetX = 2;
    caps.rasterOps = true;
    {
        GdiDC dc(rgb, caps);
        EXPECT_TRUE(dc.CanRasterOp());
        EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 14);
        EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 2);
        // Supplied caps replace what the device would report, and a printing device reports itself
        // as a raster printer.
        EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    }
    // On a painter kept open by its owner, the painter's state comes back.
    QPainter painter(&rgb);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    {
        GdiDC dc(painter, caps);
        dc.SetROP2(R2_NOT);
        dc.MoveTo(0, 0);
        dc.LineTo(5, 0);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    }
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_Multiply);
    painter.end();
    // R2_NOT on white left black, even though the painter's own mode was Multiply at the time.
    EXPECT_TRUE(IsBlack(rgb, 2, 0));
}

TEST(GdiDC, StretchImageDrawsOnlyTheSourceInsideThePicture)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::black);
    struct Case { const char* what; QRect source; int black; };
    const Case cases[] = {
        // Source twice the picture to the right and below: the picture fills
        // the top-left quarter of the destination.
        {"beyond", QRect(0, 0, 4, 4), 100},
        // A huge source rectangle must not allocate its size.
        {"huge", QRect(0, 0, 2000000000, 2000000000), 0},
        {"outside", QRect(10, 10, 2, 2), 0},
        {"mirrored beyond", QRect(4, 0, -4, 4), 100},
    };
    for (const auto& c : cases) {
        QImage image = WhiteImage(20, 20);
        GdiDC dc(image);
        dc.StretchImage(0, 0, 20, 20, picture, c.source, SRCCOPY);
        int black = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                black += IsBlack(image, x, y);
        // "beyond" draws the 2 × 2 picture as a 10 × 10 block in the top-left quarter, 100 pixels.
        // In "huge", each picture pixel is far smaller than a device pixel, so nothing is drawn.
        // "mirrored beyond" still gives 100 black pixels, placed on the other side.
        EXPECT_EQ(black, c.black) << c.what;
    }
}
