/*
 * Checks CFDC's gradient, hatch and picture fills by drawing onto QImages through GdiDC. The
 * gradient tests call MakeGradientDib directly through MakeTile, which checks the packed 24-bit
 * DIB's header and size and turns it into an image. BlackWhite gives each test a black-to-white
 * two-stop gradient on a 4 x 4 scratch image, and the tests then change its fields. The fill tests
 * draw whole shapes and either compare every pixel with a predicate or compare against an
 * untouched copy of a patterned background. The last test draws every figure twice in XOR and
 * expects the original image back.
 */
#include "framework/dc/VxFDC.h"
#include "platform/gdi/PackedDib.h"
#include "tests/dc/DcTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

using namespace dc_test;

namespace {

// side is the DIB's width, which MakeTile checks is equal to its height.
struct Tile {
    int side = 0;
    QImage image; // row 0 at the top
};

// The gradient tile of the DC's current state over a 100 x 100 box.
Tile MakeTile(CFDC& fdc, double angle = 0, uint32_t flags = 0)
{
    // Flags replace only the low 16 bits of detailWord1, so the scale that other tests put in the
    // high half survives.
    fdc.detailWord1 = (fdc.detailWord1 & 0xFFFF0000u) | flags;
    const std::vector<uint8_t> dib = fdc.MakeGradientDib(0, 0, 100, 100, 0, 0, 100, 100, angle, 50, 50);
    BITMAPINFOHEADER header;
    EXPECT_TRUE(ReadDibHeader(dib, header));
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biWidth, header.biHeight);
    // No palette at 24 bits, so the size is the 40-byte header plus padded rows; for side 64 that
    // is 40 + 192 · 64 = 12328 bytes.
    EXPECT_EQ(dib.size(), size_t(40 + DibRowBytes(header.biWidth, 24) * header.biHeight));
    return {header.biWidth, PackedDibToImage(dib)};
}

// The members are initialised in declaration order: image before dc, which draws on it, and dc
// before fdc, so reordering them would bind to an unbuilt object.
struct BlackWhite {
    QImage image = WhiteImage(4, 4);
    GdiDC dc{image};
    CFDC fdc{dc};
    BlackWhite()
    {
        fdc.fillMode = fillGradient;
        fdc.tileSide = 64;
        fdc.stopColors[0] = 0;
        fdc.stopColors[1] = 0xFFFFFF;
    }
};

// The red channel stands for the grey level, because every colour between the black and white
// stops has equal channels.
uint8_t Grey(const QImage& image, int x, int y) { return uint8_t(qRed(image.pixel(x, y))); }

} // namespace

TEST(Gradient, TileSideIsLimitedTo16To512)
{
    BlackWhite g;
    // Below 16 and negative values go up to 16, 1000 comes down to 512, and 100 stays as it is.
    for (auto [asked, side] : {std::pair{8, 16}, {1000, 512}, {-5, 16}, {100, 100}}) {
        g.fdc.tileSide = asked;
        EXPECT_EQ(MakeTile(g.fdc).side, side) << asked;
    }
}

TEST(Gradient, LinearAxisTable)
{
    struct Case {
        double angle;
        DPoint start, end;
    };
    // Box 0,0 - 10,20: middle (5, 10).
    const Case cases[] = {
        {0, {0, 10}, {10, 10}},   {30, {0, 20}, {10, 0}},  {90, {5, 20}, {5, 0}},    {135, {10, 20}, {0, 0}},
        {180, {10, 10}, {0, 10}}, {200, {10, 0}, {0, 20}}, {270, {5, 0}, {5, 20}},   {300, {0, 0}, {10, 20}},
    };
    for (const Case& c : cases) {
        DPoint start, end;
        LinearGradientAxis(0, 0, 10, 20, c.angle, start, end);
        EXPECT_EQ(start, c.start) << c.angle;
        EXPECT_EQ(end, c.end) << c.angle;
    }
    // The second argument is added scaled by t, then clamped to 0..255 and truncated: 250 + 50 =
    // 300 gives 255, 10 - 50 = -40 gives 0, and 10 + 49.5 gives 59.
    EXPECT_EQ(LerpChannel(250, 100, 0.5), 255);
    EXPECT_EQ(LerpChannel(10, -100, 0.5), 0);
    EXPECT_EQ(LerpChannel(10, 99, 0.5), 59); // truncated
}

TEST(Gradient, LinearKindRunsAlongTheAngle)
{
    BlackWhite g;
    const Tile right = MakeTile(g.fdc);
    EXPECT_EQ(Grey(right.image, 0, 30), 0);
    EXPECT_EQ(Grey(right.image, 32, 30), 127); // 32 / 64 of the way: trunc(255 · 0.5)
    // 255 · 63 / 64 = 251.02, which truncates to 251.
    EXPECT_EQ(Grey(right.image, 63, 5), 251);
    // 90 degrees runs upwards: black at the bottom, row 0 is the top.
    g.fdc.gradientAngle = 90;
    const Tile up = MakeTile(g.fdc);
    // Row 63 lies one pixel from the bottom: 255 · 1 / 64 = 3.98, which truncates to 3.
    EXPECT_EQ(Grey(up.image, 10, 63), 3);
    EXPECT_GT(Grey(up.image, 10, 0), 250);
    // Flag 0x0100 turns it upside down (with 360 minus the object's angle).
    const Tile down = MakeTile(g.fdc, 0, 0x0100);
    EXPECT_LT(Grey(down.image, 10, 0), 5);
    EXPECT_GT(Grey(down.image, 10, 63), 250);
    // Flag 0x0200 mirrors left to right.
    g.fdc.gradientAngle = 0;
    const Tile left = MakeTile(g.fdc, 0, 0x0200);
    EXPECT_GT(Grey(left.image, 0, 30), 250);
    EXPECT_LT(Grey(left.image, 63, 30), 5);
    // The object's angle turns the gradient with the object.
    const Tile turned = MakeTile(g.fdc, 90);
    EXPECT_LT(Grey(turned.image, 30, 63), 5);
    EXPECT_GT(Grey(turned.image, 30, 0), 250);
}

TEST(Gradient, CircleIsBlackInTheCentreAndWhiteFromHalfTheSide)
{
    BlackWhite g;
    g.fdc.gradientKind = 1;
    g.fdc.gradientCenterX = g.fdc.gradientCenterY = 50;
    const Tile tile = MakeTile(g.fdc);
    const int n = tile.side;
    EXPECT_EQ(Grey(tile.image, n / 2, n / 2), 0);
    // For side 64, x = 48 lies 16 of the 32 pixels towards the edge, so trunc(255 · 0.5) = 127;
    // beyond half the side, corners included, the value stays white.
    EXPECT_EQ(Grey(tile.image, n / 2 + n / 4, n / 2), 127);
    EXPECT_EQ(Grey(tile.image, 0, n / 2), 255);
    EXPECT_EQ(Grey(tile.image, n / 2, 0), 255);
    EXPECT_EQ(Grey(tile.image, 3, 3), 255);
}

TEST(Gradient, EqualStopPositionsGiveAHardEdge)
{
    BlackWhite g;
    // With a side of 100, pixel columns match stop positions one to one.
    g.fdc.tileSide = 100;
    g.fdc.stopPositions[0] = g.fdc.stopPositions[1] = 50;
    Tile tile = MakeTile(g.fdc);
    EXPECT_EQ(Grey(tile.image, 49, 10), 0);
    EXPECT_EQ(Grey(tile.image, 50, 10), 255);
    // Four stops 0, 50, 50, 100: two ramps meeting at a jump.
    g.fdc.stopCount = 4;
    const int32_t positions[] = {0, 50, 50, 100};
    const COLORREF colors[] = {0, RGB(100, 100, 100), RGB(200, 200, 200), 0xFFFFFF};
    std::copy(positions, positions + 4, g.fdc.stopPositions);
    std::copy(colors, colors + 4, g.fdc.stopColors);
    tile = MakeTile(g.fdc);
    // Column 25 is halfway from 0 to 100, so 50; column 49 gives 98; column 50 starts the second
    // ramp at 200; column 75 is halfway from 200 to 255, so 227.
    EXPECT_EQ(Grey(tile.image, 25, 10), 50);
    EXPECT_EQ(Grey(tile.image, 49, 10), 98);
    EXPECT_EQ(Grey(tile.image, 50, 10), 200);
    EXPECT_EQ(Grey(tile.image, 75, 10), 227);
}

TEST(Gradient, ColourLookupIsSafeForZeroLengths)
{
    BlackWhite g;
    g.fdc.stopColors[0] = 0xFF000010; // the high byte is ignored
    // GradientColorAt reads a table that only MakeGradientDib fills, so this call must come first.
    g.fdc.MakeGradientDib(0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0); // builds the stop table
    EXPECT_EQ(g.fdc.GradientColorAt(0, 0), 0x000010u);
    EXPECT_EQ(g.fdc.GradientColorAt(0, 5), 0xFFFFFFu);
    // A NaN argument gives the first stop's colour instead of an undefined lookup.
    EXPECT_EQ(g.fdc.GradientColorAt(100, std::nan("")), 0x000010u);
    // Kind 4 with a shape value above 100 and any scale draws grain without
    // failing.
    g.fdc.gradientKind = 4;
    for (uint32_t shape : {0u, 100u, 101u, 300u, 65535u})
        for (uint32_t scale : {0u, 100u, 65535u}) {
            // The shape goes in detailWord2 and the scale in the high 16 bits of detailWord1.
            g.fdc.detailWord2 = shape;
            g.fdc.detailWord1 = scale << 16;
            EXPECT_FALSE(MakeTile(g.fdc).image.isNull());
        }
}

TEST(Gradient, EveryKindDrawsAndUnknownKindsAreLinear)
{
    BlackWhite g;
    g.fdc.tileSide = 128;
    g.fdc.gradientCenterX = g.fdc.gradientCenterY = 50;
    g.fdc.detailWord1 = 100u << 16; // scale 100
    g.fdc.detailWord2 = 30;         // shape 30
    g.fdc.stopColors[0] = RGB(20, 40, 160);
    g.fdc.stopColors[1] = RGB(250, 220, 60);
    // A contact sheet of the fourteen kinds, plain and with sharp waves.
    QImage sheet(14 * 132, 2 * 132, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int32_t kind = 0; kind < 14; ++kind) {
        g.fdc.gradientKind = kind;
        // The grain of kind 4 saturates at scale 100; 0 gives its full range.
        g.fdc.detailWord1 = kind == 4 ? 0 : 100u << 16;
        for (uint32_t sharp : {0u, 1u}) {
            // Flag 1 in the low word selects the sharp waves.
            const Tile tile = MakeTile(g.fdc, 0, sharp);
            std::set<QRgb> colours;
            // Every third pixel is sampled; more than 8 distinct colours shows that the kind drew
            // a varied tile and not a flat one.
            for (int y = 0; y < tile.side; y += 3)
                for (int x = 0; x < tile.side; x += 3)
                    colours.insert(tile.image.pixel(x, y));
            EXPECT_GT(colours.size(), 8u) << "kind " << kind;
            painter.drawImage(kind * 132 + 2, int(sharp) * 132 + 2, tile.image);
        }
    }
    painter.end();
    // The contact sheet is only saved for viewing; no assertion reads it.
    sheet.save(QString::fromStdString((test_support::OutputFolder() / "gradient-kinds.png").string()));

    // Kind 2 is a square around the centre, kind 3 a cone symmetric about its axis.
    g.fdc.detailWord1 = 0;
    g.fdc.gradientKind = 2;
    Tile tile = MakeTile(g.fdc);
    // Both pixels are 30 to the right of the centre, and that offset outweighs the vertical
    // offsets of 30 and 10, so a square ring gives them one colour.
    EXPECT_EQ(tile.image.pixel(64 + 30, 64 - 30), tile.image.pixel(64 + 30, 64 + 10));
    g.fdc.gradientKind = 3;
    tile = MakeTile(g.fdc);
    // These two pixels mirror each other across the horizontal axis through the centre, while the
    // pixel on the left side is compared to show the cone is not round.
    EXPECT_EQ(tile.image.pixel(64 + 20, 64 - 20), tile.image.pixel(64 + 20, 64 + 20));
    EXPECT_NE(tile.image.pixel(64 + 20, 64 - 20), tile.image.pixel(64 - 20, 64 - 20));

    g.fdc.gradientKind = 0;
    const QImage linear = MakeTile(g.fdc, 20).image;
    // Kinds outside 0..13, above and below, must give exactly the kind-0 tile.
    for (int32_t kind : {14, 99, -1}) {
        g.fdc.gradientKind = kind;
        EXPECT_EQ(MakeTile(g.fdc, 20).image, linear) << kind;
    }
}

TEST(Gradient, ScaleZeroCollapsesThePatternKinds)
{
    BlackWhite g;
    g.fdc.detailWord1 = 0;
    g.fdc.detailWord2 = 40;
    // Kind 11 scales its centre offset by the window too, so its arms stay.
    for (int32_t kind : {5, 6, 7, 8, 9, 10, 12, 13}) {
        g.fdc.gradientKind = kind;
        const Tile tile = MakeTile(g.fdc);
        std::set<QRgb> colours;
        for (int y = 0; y < tile.side; ++y)
            for (int x = 0; x < tile.side; ++x)
                colours.insert(tile.image.pixel(x, y));
        // With scale 0 each of these kinds must collapse to at most two colours.
        EXPECT_LE(colours.size(), 2u) << "kind " << kind;
    }
}

TEST(Fills, HatchCellsStayEightPixelsAndKindsTwoAndThreeAreCrossed)
{
    // Pattern colour on the face colour; the predicate tells where the hatch
    // line passes in device pixels.
    const struct {
        int32_t kind;
        bool (*line)(int x, int y);
    } cases[] = {
        {0, [](int, int y) { return y % 8 == 0; }},
        {1, [](int x, int) { return x % 8 == 0; }},
        {2, [](int x, int y) { return (x + y) % 8 == 7; }}, // rising /
        {3, [](int x, int y) { return (x - y + 64) % 8 == 0; }}, // falling \ .
        {4, [](int x, int y) { return x % 8 == 0 || y % 8 == 0; }},
        {5, [](int x, int y) { return (x + y) % 8 == 7 || (x - y + 64) % 8 == 0; }},
        {9, [](int, int y) { return y % 8 == 0; }},
    };
    // The rectangle runs one unit past 64 / zoom so that it covers all 64 device pixels, and the
    // predicates are in device pixels, so the cells stay 8 pixels at zoom 3.
    for (const auto& c : cases)
        for (int zoom : {1, 3}) {
            const QImage image = DrawnImage(64, 64, [&](CFDC& fdc) {
                fdc.penStyle = lineNone;
                fdc.fillMode = fillHatch;
                fdc.hatchKind = c.kind;
                fdc.faceColor = RGB(0, 0, 200);
                fdc.patternColor = RGB(200, 0, 0);
                fdc.DrawRect(0, 0, 64.0 / zoom + 1, 64.0 / zoom + 1, 0, 0, 0);
            }, zoom);
            int wrong = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    wrong += At(image, x, y) != (c.line(x, y) ? RGB(200, 0, 0) : RGB(0, 0, 200));
            EXPECT_EQ(wrong, 0) << "kind " << c.kind << " zoom " << zoom;
        }
}

TEST(Fills, GradientAndPictureStayInsideTheShapeWithEitherClipTechnique)
{
    // A 2 x 2 picture: red, green / blue, yellow.
    std::vector<uint8_t> picture = MakePackedDib24(2, 2);
    // DIB rows run bottom-up in BGR order: the bottom row holds blue and yellow, the top row red
    // and green, and a 6-byte row is padded to 8, so the top row starts at 48.
    const uint8_t bottom[] = {255, 0, 0, 0, 255, 255}, top[] = {0, 0, 255, 0, 255, 0};
    std::copy(bottom, bottom + 6, picture.begin() + 40);
    std::copy(top, top + 6, picture.begin() + 48);

    for (int32_t mode : {fillPicture, fillGradient}) {
        QImage results[2];
        for (int clip = 0; clip < 2; ++clip) {
            // A patterned background exposes any pixel written outside the ellipse.
            QImage image = PatternImage(120, 100);
            const QImage background = image.copy();
            {
                GdiDC dc(image);
                CFDC fdc(dc);
                fdc.SetClipContext(clip);
                fdc.penStyle = lineNone;
                fdc.fillMode = mode;
                fdc.patternPicture = &picture;
                fdc.faceColor = 0x808080;
                // Both stops are the same blue, so the gradient is uniform and its centre pixel
                // can be checked exactly.
                fdc.stopColors[0] = RGB(0, 0, 255);
                fdc.stopColors[1] = RGB(0, 0, 255);
                fdc.DrawEllipse(10, 10, 110, 90, 0, 60, 50);
            }
            // Outside the ellipse (corners of its box) nothing changed.
            for (auto [x, y] : {std::pair{12, 12}, {107, 12}, {12, 87}, {107, 87}, {5, 50}})
                EXPECT_EQ(image.pixel(x, y), background.pixel(x, y)) << "mode " << mode << " clip " << clip;
            if (mode == fillPicture) {
                // The picture is stretched over the ellipse's box, so each quadrant shows one
                // source pixel.
                EXPECT_EQ(At(image, 40, 30), RGB(255, 0, 0));
                EXPECT_EQ(At(image, 80, 30), RGB(0, 255, 0));
                EXPECT_EQ(At(image, 40, 70), RGB(0, 0, 255));
            } else {
                EXPECT_EQ(At(image, 60, 50), RGB(0, 0, 255));
            }
            results[clip] = image;
        }
        // Both clip techniques must give identical images.
        EXPECT_EQ(results[0], results[1]) << "mode " << mode;
    }

    // Zero-size bounds get no gradient and no picture; no picture, no fill.
    QImage image = WhiteImage(50, 50);
    GdiDC dc(image);
    CFDC fdc(dc);
    fdc.penStyle = lineNone;
    fdc.fillMode = fillPicture;
    // fillPicture with no patternPicture set and no pen draws nothing.
    fdc.DrawRect(5, 5, 45, 45, 0, 0, 0);
    fdc.patternPicture = &picture;
    // A box of zero width, and on the next call one of zero height, must leave the image white.
    fdc.FillTexture(DRect{5, 5, 5, 45}, 0, 0, 0);
    fdc.fillMode = fillGradient;
    fdc.FillGradient(DRect{5, 5, 45, 5}, DRect{5, 5, 45, 5}, 0, 0, 0);
    EXPECT_EQ(CountNotWhite(image), 0);
}

TEST(Fills, XorFeedbackOfEveryFigureDrawnTwiceRestoresTheImage)
{
    QImage image = PatternImage(200, 160);
    const QImage before = image.copy();
    auto feedback = [](GdiDC& dc) {
        CVxFDC fdc(dc);
        // The parameters are reset before the XOR mode is set, so both passes draw with the same
        // state.
        fdc.ResetDrawParams();
        dc.SetROP2(R2_XORPEN);
        fdc.DrawRect(10, 10, 120, 80, 30, 65, 45);
        fdc.DrawEllipse(20, 20, 180, 150, 10, 100, 85);
        fdc.DrawRoundRect(30, 30, 150, 120, 40, 30, 0, 0, 0);
        fdc.DrawArc(40, 40, 160, 140, {160, 90}, {100, 40}, 0, 0, 0);
        const DPoint chain[] = {{10, 150}, {60, 10}, {140, 150}, {190, 20}};
        fdc.DrawBezier(chain, 4);
        // A thick dashed outline overlaps its own round ends.
        fdc.penWidth = 6;
        fdc.penStyle = lineDashDot;
        const DPoint star[] = {{100, 5}, {130, 150}, {10, 60}, {190, 60}, {70, 150}};
        fdc.DrawPolygon(star, 5, 0);
    };
    GdiDC dc(image);
    Zoom(dc, 1);
    feedback(dc);
    // The first pass has to change something, or the restore check would prove nothing.
    EXPECT_NE(image, before);
    feedback(dc);
    EXPECT_EQ(image, before);
}
