// The mapping of the editing view and its zoom rules, without widgets.
#include "platform/gdi/DeviceCoordinate.h"
#include "platform/gdi/GdiDC.h"
#include "view/ViewMapping.h"
#include "view/ZoomRules.h"

#include <QImage>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace zoom_rules;

namespace {

// Both scroll bars get the same size and both axes the same dpi. The defaults are 17 px and 96
// dpi.
FitInput Fit(DPoint size, int32_t w, int32_t h, int32_t bar = 17, int32_t dpi = 96)
{
    FitInput in;
    in.size = size;
    in.clientWidth = w;
    in.clientHeight = h;
    in.vScrollWidth = bar;
    in.hScrollHeight = bar;
    in.dpiX = in.dpiY = dpi;
    return in;
}

} // namespace

TEST(ZoomRules, FitZoomPerModeAndClientSize)
{
    const DPoint card{900, 550};
    // Each mode is held to 25..400, and kZoomFixed returns the zoom passed in, 150. For 434 x 334,
    // the bars leave 434 - 17 = 417 by 334 - 17 = 317. Fit-whole takes the smaller of the two
    // fits, 122.59, and 122.59 x 0.95 gives about 116.46.
    struct Case {
        int32_t mode;
        int32_t w, h;
        double expected;
    } cases[] = {
        // 16 px left of a client smaller than its bars: the smallest zoom.
        {kZoomFitWhole, 5, 5, 25.0},
        {kZoomFitWidth, 0, 800, 25.0},
        // A huge client: the largest zoom.
        {kZoomFitWhole, 20000, 20000, 400.0},
        // 417 x 317 available: width 417*254/96*100/900 = 122.59, height
        // 317*254/96*100/550 = 152.50; x 0.95.
        {kZoomFitWhole, 434, 334, 417 * 254.0 / 96 * 100 / 900 * 0.95},
        {kZoomFitWidth, 434, 334, 417 * 254.0 / 96 * 100 / 900 * 0.95},
        {kZoomFitHeight, 434, 334, 317 * 254.0 / 96 * 100 / 550 * 0.95},
        {kZoomFixed, 5, 5, 150.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " client " << c.w << "x" << c.h);
        // A tolerance of 1e-9 asks for the same arithmetic, not just a close value.
        EXPECT_NEAR(FitZoom(c.mode, 150.0, Fit(card, c.w, c.h)), c.expected, 1e-9);
    }
    // An empty card never divides by zero.
    EXPECT_EQ(FitZoom(kZoomFitWhole, 100.0, Fit(DPoint{0, 0}, 500, 500)), 400.0);
    // A fixed zoom of 1000 is cut to the 400 limit.
    EXPECT_EQ(FitZoom(kZoomFixed, 1000.0, Fit(card, 500, 500)), 400.0);
}

TEST(ZoomRules, StepsBetweenPresetsAndLimits)
{
    // A zoom between presets steps to the preset on either side (110 goes to 150 or 100); a zoom
    // on a preset steps to its neighbour.
    EXPECT_EQ(NextZoomIn(110.0), 150.0);
    EXPECT_EQ(NextZoomOut(110.0), 100.0);
    EXPECT_EQ(NextZoomOut(100.0), 75.0);
    EXPECT_EQ(NextZoomIn(100.0), 150.0);
    EXPECT_EQ(NextZoomIn(399.5), 400.0);
    EXPECT_EQ(NextZoomOut(25.5), 25.0);
    // At 400 going in and at 25 going out there is no step, so the result tests false.
    EXPECT_FALSE(NextZoomIn(400.0));
    EXPECT_FALSE(NextZoomOut(25.0));
    // Any index outside 0..7 gives 32925, and a command outside the run gives index 8, one past
    // the last row.
    EXPECT_EQ(ZoomCommandForIndex(-1), 32925);
    EXPECT_EQ(ZoomCommandForIndex(8), 32925);
    EXPECT_EQ(ZoomCommandForIndex(7), 32932);
    EXPECT_EQ(ZoomIndexForCommand(33000), 8);
    EXPECT_EQ(ZoomIndexForCommand(32924), 8);
    EXPECT_EQ(ZoomIndexForCommand(32928), 3);
}

TEST(ZoomRules, GridThinnedToTenPixelsAtMostTenTimes)
{
    ViewMapping mapping(96, 96);
    mapping.SetZoom(25);
    // 1 mm at 25 %: 10 mm is still below 10 px (9 px), the multiplier stops at 10.
    EXPECT_EQ(GridPitch(10, true, mapping), 100);
    EXPECT_EQ(GridPitch(10, false, mapping), 10);
    // 5 mm at 25 %: 5 px, 10 mm 9 px, 15 mm 14 px.
    EXPECT_EQ(GridPitch(50, true, mapping), 150);
    mapping.SetZoom(100);
    // At 100 % and 96 dpi, 1 mm is about 3.8 px, so 2 mm gives 7 px and 3 mm gives 11 px, the
    // first at 10 px or more.
    EXPECT_EQ(GridPitch(10, true, mapping), 30); // 3 mm: 11 px
    EXPECT_EQ(GridPitch(100, true, mapping), 100);
}

TEST(ViewMapping, ExtentsScrollSizesAndCentring)
{
    ViewMapping mapping(96, 96);
    mapping.SetZoom(100);
    // The extent is dpi x zoom / 100: 96 at 100 %, 72 at 75 %, and 120 x 1.5 = 180.
    EXPECT_EQ(mapping.ViewportExt(), (SIZE{96, 96}));
    // The canvas is 8000 units across (-4000..4000), and 8000 x 96 / 254 = 3023.6, cut to 3023.
    EXPECT_EQ(mapping.TotalSize(), (SIZE{3023, 3023}));
    // The canvas centre in the middle of an 800 x 600 client.
    EXPECT_EQ(mapping.CentredScroll(nullptr, SIZE{800, 600}), (POINT{1111, 1211}));
    const DPoint corner{-4000, -4000};
    // Centring on the canvas corner would need a negative scroll, and it comes out as 0, 0.
    EXPECT_EQ(mapping.CentredScroll(&corner, SIZE{800, 600}), (POINT{0, 0}));
    mapping.SetZoom(75);
    EXPECT_EQ(mapping.ViewportExt(), (SIZE{72, 72}));
    mapping.SetZoom(150);
    mapping.SetResolution(120, 120);
    EXPECT_EQ(mapping.ViewportExt(), (SIZE{180, 180}));
}

TEST(ViewMapping, SameAsAPreparedDcAndRoundTripsWithinOnePixelAtEveryPreset)
{
    // Some points have fractions, which ToPoint cuts to whole units.
    const DPoint points[] = {{0, 0}, {-450.4, -275.6}, {449.9, 274.2}, {-3999, 3999}, {123.45, -67.8}};
    for (const int32_t dpi : {96, 120, 144}) {
        for (const int32_t preset : kPresets) {
            ViewMapping mapping(dpi, dpi);
            mapping.SetZoom(preset);
            mapping.SetScroll(mapping.CentredScroll(nullptr, SIZE{640, 480}));
            QImage image(640, 480, QImage::Format_RGB32);
            GdiDC dc(image);
            // Prepare sets up the DC's own mapping, so the DC's conversions must give the same
            // answers as the mapping's.
            mapping.Prepare(dc);
            for (const DPoint& p : points) {
                SCOPED_TRACE(testing::Message() << "dpi " << dpi << " zoom " << preset << " point " << p.x << "," << p.y);
                const POINT logical = p.ToPoint();
                const POINT device = mapping.LogicalToDevice(logical);
                EXPECT_EQ(device, dc.LPtoDP(logical));
                const POINT back = mapping.DeviceToLogical(device);
                EXPECT_EQ(back, dc.DPtoLP(device));
                // Back in document units, the point is where it was, within a pixel.
                const double pixelsPerUnit = double(mapping.ViewportExt().cx) / 254.0;
                EXPECT_LE(std::abs(back.x - logical.x) * pixelsPerUnit, 1.0);
                EXPECT_LE(std::abs(back.y - logical.y) * pixelsPerUnit, 1.0);
                // And the pixel is that of the exact point, within one pixel
                // and the unit the point was cut to.
                const double exactX = (p.x + 4000) * pixelsPerUnit - mapping.Scroll().x;
                // The allowance is one pixel plus the pixels of the one unit the point lost when
                // it was cut.
                EXPECT_LE(std::abs(device.x - exactX), 1.0 + pixelsPerUnit);
            }
        }
    }
}

TEST(ViewMapping, PointsAtTheEndsOfTheIntRangeAreHeldAsADcHoldsThem)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    // Device results are held to plus or minus kHeld, so huge points and scrolls give no overflow.
    constexpr int32_t kHeld = kMaxDeviceCoordinate;
    const struct {
        double zoom;
        POINT scroll, logical, device;
    } cases[] = {
        {100, {0, 0}, {kMax, kMin}, {kHeld, -kHeld}},
        {400, {kMin, kMax}, {kMax, kMin}, {kHeld, -kHeld}},
        {25, {kMax, kMin}, {0, 0}, {-kHeld, kHeld}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " scroll " << c.scroll.x << "," << c.scroll.y);
        ViewMapping mapping(96, 96);
        mapping.SetZoom(c.zoom);
        mapping.SetScroll(c.scroll);
        EXPECT_EQ(mapping.LogicalToDevice(c.logical), c.device);
        // Going back from the extreme device point also stays within plus or minus kHeld.
        const POINT back = mapping.DeviceToLogical(POINT{kMax, kMin});
        EXPECT_LE(std::abs(back.x), kHeld);
        EXPECT_LE(std::abs(back.y), kHeld);
    }
}
