// The rendering protocol: a part with transparency or an edge blur drawn
// off screen, masked, blended, and kept in its render cache.
#include "framework/parts/GroupParts.h"
#include "framework/parts/PartsPage.h"
#include "framework/parts/RectParts.h"
#include "framework/render/DrawImage.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PackedDib.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QImage>

namespace {

// A red rectangle part whose drawing counts how often it was asked for.
struct RedPart {
    CVxRectParts part{DRect{20, 20, 120, 80}};
    CDrawImage& cache = part.GetRenderCache();
    int draws = 0;
    OffScreenDrawing drawing;

    explicit RedPart(int32_t transparency, int32_t blur = 0)
    {
        BLOCK_EFFECT_PARAM effect;
        effect.transparency = transparency;
        effect.edgeBlur = blur;
        part.SetBlockEffect(effect);
        drawing.draw = [this](GdiDC& dc) {
            ++draws;
            const DPoint& p = part.GetStoredPoints()[0];
            dc.SelectPen(GdiPen::Null());
            dc.SelectBrush(GdiBrush::Solid(RGB(255, 0, 0)));
            dc.Rectangle(int32_t(p.x), int32_t(p.y), int32_t(p.x) + 101, int32_t(p.y) + 61);
        };
        drawing.records = [this] {
            StockParams records;
            records.push_back(std::make_unique<CStockParamRectParts>(part.GetAngle(), part.GetMirror()));
            return records;
        };
    }
    int32_t Draw(GdiDC& dc) { return DrawOffScreen(dc, part, drawing); }
};

// A DC at twice the size: two pixels per unit.
void Zoom(GdiDC& dc)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(2, 2);
}

QImage White(int w = 200, int h = 120)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(DrawOffScreen, HalfTransparentOverWhiteUsesTheExactBlend)
{
    RedPart red(50);
    QImage image = White();
    GdiDC dc(image);
    ASSERT_EQ(red.Draw(dc), 1);
    EXPECT_EQ(red.draws, 2); // on white and on black, one band
    // Mask 127: (255·127 + 255·129) >> 8 = 255 and (255·129) >> 8 = 128.
    EXPECT_EQ(image.pixel(70, 50), qRgb(255, 128, 128));
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 128, 128));
    EXPECT_EQ(image.pixel(19, 50), qRgb(255, 255, 255)); // extent margin: background kept
    EXPECT_EQ(image.pixel(121, 50), qRgb(255, 255, 255));
    ASSERT_NE(red.cache.GetRendering(), nullptr);
    EXPECT_EQ(red.cache.GetRecordCount(), 2u);

    // Over a black background the same rendering shows (255·127) >> 8.
    QImage dark(200, 120, QImage::Format_RGB32);
    dark.fill(Qt::black);
    GdiDC darkDc(dark);
    ASSERT_EQ(red.Draw(darkDc), 1);
    EXPECT_EQ(red.draws, 2); // nothing changed: the cache
    EXPECT_EQ(dark.pixel(70, 50), qRgb(126, 0, 0));
}

TEST(DrawOffScreen, CacheHitAfterAPureMoveAndMissAfterZoom)
{
    RedPart red(30);
    QImage image = White();
    {
        GdiDC dc(image);
        red.Draw(dc);
    }
    EXPECT_EQ(red.draws, 2);
    red.part.Offset(40, 10);
    image = White();
    {
        GdiDC dc(image);
        red.Draw(dc);
    }
    EXPECT_EQ(red.draws, 2); // reused
    EXPECT_EQ(image.pixel(150, 85), qRgb(255, 77, 77)) << "drawn at the new place";
    EXPECT_EQ(image.pixel(40, 25), qRgb(255, 255, 255));

    image = White(400, 240);
    {
        GdiDC dc(image);
        Zoom(dc);
        red.Draw(dc);
    }
    EXPECT_EQ(red.draws, 4); // the zoom changed the rendering size
    EXPECT_EQ(image.pixel(300, 170), qRgb(255, 77, 77));

    // Changing the transparency misses too.
    BLOCK_EFFECT_PARAM effect = red.part.GetBlockEffect();
    effect.transparency = 31;
    red.part.SetBlockEffect(effect);
    image = White(400, 240);
    {
        GdiDC dc(image);
        Zoom(dc);
        red.Draw(dc);
    }
    EXPECT_EQ(red.draws, 6);
}

TEST(DrawOffScreen, RenderingsDuringAPrintJobAreCachedOnlyForThePrinter)
{
    RedPart red(50);
    SetPrintJobRunning(true);
    QImage image = White();
    {
        GdiDC dc(image);
        red.Draw(dc);
    }
    SetPrintJobRunning(false);
    EXPECT_EQ(red.cache.GetRendering(), nullptr);
}

TEST(DrawOffScreen, OnlyTheVisiblePartIsBlended)
{
    RedPart red(50);
    QImage image = White();
    GdiDC dc(image);
    dc.IntersectClipRect(0, 0, 70, 120);
    ASSERT_EQ(red.Draw(dc), 1);
    EXPECT_EQ(image.pixel(60, 50), qRgb(255, 128, 128));
    EXPECT_EQ(image.pixel(80, 50), qRgb(255, 255, 255));
}

TEST(DrawOffScreen, ReducedRenderingsAreEnlarged)
{
    EXPECT_EQ(ReduceRenderSize(1280, 960, false).factor, 1);
    const RenderSize screen = ReduceRenderSize(2000, 1000, false);
    EXPECT_EQ(screen.width, 1000);
    EXPECT_EQ(screen.height, 500);
    EXPECT_EQ(screen.factor, 2);
    EXPECT_EQ(ReduceRenderSize(2000, 1000, true).factor, 1);
    const RenderSize print = ReduceRenderSize(4000, 3000, true);
    EXPECT_EQ(print.factor, 2);
    EXPECT_EQ(print.width, 2000);

    // A part of 1600 x 1000 device pixels on screen is rendered at half size.
    RedPart red(50);
    QImage image = White(1700, 1100);
    GdiDC dc(image);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(16, 16);
    ASSERT_EQ(red.Draw(dc), 1);
    image.save(QString::fromStdString((test_support::OutputFolder() / "render_reduced.png").string()));
    BITMAPINFOHEADER header;
    ASSERT_TRUE(ReadDibHeader({red.cache.GetRendering()->GetColor()->GetData(), 40}, header));
    EXPECT_EQ(header.biWidth, (1600 + 160) / 2);
    EXPECT_EQ(image.pixel(800, 800), qRgb(255, 128, 128));
    EXPECT_EQ(image.pixel(321, 321), qRgb(255, 128, 128));
    EXPECT_EQ(image.pixel(1699, 1099), qRgb(255, 128, 128));
    EXPECT_EQ(image.pixel(318, 800), qRgb(255, 255, 255));
}

TEST(DrawOffScreen, SoftenedEdgeAndPrinterComposition)
{
    RedPart blurred(0, 40);
    blurred.drawing.softenPasses = 3;
    QImage image = White();
    {
        GdiDC dc(image);
        ASSERT_EQ(blurred.Draw(dc), 1);
    }
    image.save(QString::fromStdString((test_support::OutputFolder() / "render_soft_edge.png").string()));
    // Opaque inside, fading towards the edge.
    EXPECT_EQ(image.pixel(70, 50), qRgb(255, 0, 0));
    EXPECT_GT(qGreen(image.pixel(21, 50)), qGreen(image.pixel(40, 50)));
    EXPECT_GT(qGreen(image.pixel(21, 50)), 0);

    // A printer has no read-back: the picture goes out with its mask as alpha.
    RedPart half(50);
    QImage page = White();
    {
        GdiDeviceCaps caps;
        caps.printing = true;
        caps.width = 200;
        caps.height = 120;
        GdiDC printer(page, caps);
        ASSERT_FALSE(printer.CanRasterOp());
        ASSERT_EQ(half.Draw(printer), 1);
    }
    const QRgb p = page.pixel(70, 50);
    EXPECT_EQ(qRed(p), 255);
    EXPECT_NEAR(qGreen(p), 128, 1);
    EXPECT_EQ(page.pixel(10, 10), qRgb(255, 255, 255));
}

// A blurred red band from x0 to x1 (units) across the part's height.
struct RedBand {
    CVxRectParts part;
    OffScreenDrawing drawing;

    RedBand(double x0, double x1) : part(DRect{x0, 20, x1, 80})
    {
        part.SetBlockEffect(BLOCK_EFFECT_PARAM{0, 40, edgeAll});
        drawing.softenPasses = 3;
        drawing.draw = [x0, x1](GdiDC& dc) {
            dc.SelectPen(GdiPen::Null());
            dc.SelectBrush(GdiBrush::Solid(RGB(255, 0, 0)));
            dc.Rectangle(int32_t(x0), 20, int32_t(x1) + 1, 81);
        };
    }
    int32_t Draw(GdiDC& dc) { return DrawOffScreen(dc, part, drawing); }
};

TEST(DrawOffScreen, AreasFarPastTheDeviceAreRenderedOnlyWhereTheyCouldShow)
{
    // A part within reach of the device is rendered whole, as on a larger one.
    QImage small = White(), large = White(2000, 1200);
    {
        GdiDC smallDc(small), largeDc(large);
        RedBand first(20, 120), second(20, 120);
        ASSERT_EQ(first.Draw(smallDc), 1);
        ASSERT_EQ(second.Draw(largeDc), 1);
    }
    EXPECT_EQ(small, large.copy(0, 0, 200, 120));

    // A band tens of millions of pixels long is rendered within three device
    // widths, on the screen and on a printer.
    for (const bool printing : {false, true}) {
        QImage image = White();
        GdiDeviceCaps caps;
        caps.printing = printing;
        caps.rasterOps = !printing;
        caps.width = 200;
        caps.height = 120;
        GdiDC dc(image, caps);
        RedBand band(-3e7, 3e7);
        ASSERT_EQ(band.Draw(dc), 1);
        const CScreen* rendering = band.part.GetRenderCache().GetRendering();
        ASSERT_NE(rendering, nullptr);
        BITMAPINFOHEADER header;
        ASSERT_TRUE(ReadDibHeader({rendering->GetColor()->GetData(), 40}, header));
        EXPECT_LE(header.biWidth, 3 * 200);
        const QRgb middle = image.pixel(100, 50);
        EXPECT_EQ(qRed(middle), 255) << printing;
        EXPECT_LT(qGreen(middle), 16) << printing;
    }
}

TEST(DrawOffScreen, PagesFlushTheCachesOfAllTheirParts)
{
    CVxPartsPage page;
    auto* red = new RedPart(50);
    std::unique_ptr<RedPart> owner(red);
    QImage image = White();
    GdiDC dc(image);
    red->Draw(dc);
    ASSERT_NE(red->cache.GetRendering(), nullptr);
    // A copy of the part, grouped on the page.
    std::unique_ptr<CVxParts> inner = red->part.Clone(0);
    EXPECT_EQ(inner->GetRenderCache().GetRendering(), nullptr); // clones start without one
    OffScreenDrawing drawing = red->drawing;
    CVxParts* innerPart = inner.release();
    page.AddPart(innerPart);
    page.Select(innerPart, 0);
    auto* group = new CVxGroupParts;
    group->GroupSelection(&page);
    page.AddPart(group);
    ASSERT_EQ(group->GetChildren().size(), 1u);
    DrawOffScreen(dc, *innerPart, drawing);
    ASSERT_NE(innerPart->GetRenderCache().GetRendering(), nullptr);
    page.FlushRenderCaches();
    EXPECT_EQ(innerPart->GetRenderCache().GetRendering(), nullptr);
    EXPECT_EQ(innerPart->GetRenderCache().GetRecordCount(), 0u);
}

} // namespace
