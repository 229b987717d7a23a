// Pictures of the card drawn on screen from copies made once: a picture
// object, a picture background and a merge frame's picture follow a change
// of their effects, the zoom and an undo, with the pixels of the whole
// picture drawn for paper.
#include "framework/params/DrawParams.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/EventDefine.h"
#include "pictures/ImageItem.h"
#include "pictures/ImageParts.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PackedDib.h"
#include "tests/bitmap/BitmapTestSupport.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/TestSupport.h"
#include "text/FrameParts.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// A card that merges no person: frames show their own content.
struct CardHost : CVxEventDefine {
    // 254 units per inch makes each card unit a tenth of a millimetre, the scale Render's mapping
    // assumes.
    double GetUnitsPerInch() override { return 254.0; }
};

// The photo's size in pixels; Photo's colour ramps divide by these.
constexpr int32_t kWidth = 1600;
constexpr int32_t kHeight = 1200;

// A 24-bit photo whose top-right block (x above 1000, y below 500) is pure white, which Toned
// makes transparent. The rest mixes red and green ramps with a blue checker of 200-pixel squares,
// so a change of effects shows everywhere.
DibBlock Photo()
{
    return bitmap_test::Picture24(kWidth, kHeight, [](int32_t x, int32_t y) -> COLORREF {
        if (x > 1000 && y < 500)
            return RGB(255, 255, 255);
        return RGB(uint8_t(x * 180 / kWidth + 40), uint8_t(y * 180 / kHeight + 40), uint8_t((x / 200 + y / 200) % 2 ? 200 : 60));
    });
}

// The card at the zoom in percent; paper draws the whole picture.
QImage Render(const std::function<void(GdiDC&)>& draw, int32_t zoom, bool paper = false)
{
    // A 1000 x 700 unit card at 96 dpi: at zoom 100 this is 1000*96*100/25400 = 377 by 264 pixels,
    // and at zoom 400 it is 1511 by 1058. The black fill marks any pixel nothing drew.
    QImage image(1000 * 96 * zoom / 25400, 700 * 96 * zoom / 25400, QImage::Format_RGB32);
    image.fill(Qt::black);
    GdiDeviceCaps caps;
    // The printing device is the path compared against: every screen image below must match its
    // paper twin.
    caps.printing = paper;
    caps.rasterOps = true;
    caps.width = image.width();
    caps.height = image.height();
    GdiDC dc(image, caps);
    dc.SetMapMode(MM_ANISOTROPIC);
    // 2540 window units map to 96*zoom/10 pixels, which is 96 pixels per inch at zoom 100 given
    // 254 units per inch.
    dc.SetWindowExt(2540, 2540);
    dc.SetViewportExt(96 * zoom / 10, 96 * zoom / 10);
    draw(dc);
    return image;
}

// The share of image cells that differ; below kBound, 0.2 percent, two images count as alike.
double Differing(const QImage& a, const QImage& b) { return test_support::ShareOfDifferingCells(a, b, 4, 64); }
constexpr double kBound = 0.002;

// Only the brightness differs between calls. The transparent flag with white as the first
// transparent colour blanks the photo's white block.
ImageEffect Toned(int32_t brightness)
{
    ImageEffect e;
    e.brightness = brightness;
    e.tint = 2;
    e.tintColor = RGB(160, 120, 60);
    e.flags = kEffectTransparent;
    e.transparentColors[0] = RGB(255, 255, 255);
    return e;
}

} // namespace

// The screen copy must match paper before and after the effects change, and at four times the
// zoom; the clone stands for the undo state.
TEST(PictureScreen, PictureObjectFollowsItsEffectsTheZoomAndUndo)
{
    CVxImageParts part;
    ASSERT_EQ(part.SetPictureDib(Photo()), 1);
    part.SetRectPoints({100, 100, 900, 700});
    const auto draw = [&](GdiDC& dc) { part.Draw(dc, nullptr); };
    ImageEffect bright = Toned(40);
    part.SetParam(propImageEffect, &bright, 0);
    // Taken after the first effects are set and before the change, so it holds the bright effects.
    const std::unique_ptr<CVxParts> snapshot = part.Clone(1);
    const QImage before = Render(draw, 100);
    EXPECT_LT(Differing(before, Render(draw, 100, true)), kBound);
    EXPECT_LT(Differing(Render(draw, 400), Render(draw, 400, true)), kBound) << "zoom";

    ImageEffect dark = Toned(-40);
    part.SetParam(propImageEffect, &dark, 0);
    const QImage after = Render(draw, 100);
    // The darker effects must visibly change the screen image, not leave the old copy showing.
    EXPECT_GT(Differing(after, before), kBound) << "effect";
    EXPECT_LT(Differing(after, Render(draw, 100, true)), kBound) << "effect";

    // Undo puts the snapshot back: it shows the first effects again.
    const auto undone = [&](GdiDC& dc) { snapshot->Draw(dc, nullptr); };
    EXPECT_LT(Differing(Render(undone, 100), before), kBound) << "undo";
}

// The same checks for a background, whose effects arrive as a packed block rather than through
// SetParam.
TEST(PictureScreen, BackgroundFollowsItsEffectsAndTheZoom)
{
    CVxBackGround background;
    auto item = std::make_unique<CVxImageItem>();
    ASSERT_EQ(item->AttachPackedDib(Photo()), 1);
    background.SetImageItem(std::move(item));
    background.SetRect({0, 0, 1000, 700});
    const auto draw = [&](GdiDC& dc) { background.Render(dc, nullptr, 0); };
    background.SetPictureBlock(Toned(40).Pack());
    const QImage before = Render(draw, 100);
    EXPECT_LT(Differing(before, Render(draw, 100, true)), kBound);
    EXPECT_LT(Differing(Render(draw, 400), Render(draw, 400, true)), kBound) << "zoom";
    background.SetPictureBlock(Toned(-40).Pack());
    const QImage after = Render(draw, 100);
    EXPECT_GT(Differing(after, before), kBound) << "effect";
    EXPECT_LT(Differing(after, Render(draw, 100, true)), kBound) << "effect";
    // The picture itself changed in place: drawn anew.
    ASSERT_TRUE(background.GetImageItem()->GetDib()->Negative());
    EXPECT_LT(Differing(Render(draw, 100), Render(draw, 100, true)), kBound) << "picture";
}

// The frame loads its picture from a file with a Japanese name, passed in as CP932. While quick
// processing is on, the screen shows a coarser preview; once it ends, the screen must match paper
// closely again.
TEST(PictureScreen, MergeFramePictureShowsTheQuickPreviewWhileDraggedAndTheWholePictureAfter)
{
    const std::filesystem::path file = test_support::FreshFolder("picture-screen") / "写真.png";
    ASSERT_TRUE(PackedDibToImage(Photo()).save(QString::fromStdString(file.string()), "PNG"));
    CVxFrameParts frame;
    frame.SetRectPoints({100, 100, 900, 700});
    frame.RecalcPoints();
    frame.SetItemGroup(frameNameJapanese);
    frame.SetItemIndex(3); // the person's first picture
    frame.SetContent(contentPicture, cp932::FromUtf8(file.string()), 0, 0);
    // Setting the content must already have built the screen copy.
    ASSERT_NE(frame.GetScreenPicture(), nullptr);
    CardHost host;
    const auto draw = [&](GdiDC& dc) { frame.Draw(dc, &host); };
    frame.SetQuickProcessing(true);
    for (const int32_t brightness : {10, 20, 30}) {
        ImageEffect step = Toned(brightness);
        frame.SetParam(propImageEffect, &step, 0);
        // The preview shows the picture with the effects, coarser.
        const QImage preview = Render(draw, 100);
        // Pixel (80, 80) is about 212 card units in on each axis (80 * 2540 / 960), inside the
        // frame. Not black means the preview drew there, and it must carry the effects, matching
        // paper at that point.
        EXPECT_NE(preview.pixel(80, 80), qRgb(0, 0, 0));
        EXPECT_EQ(preview.pixel(80, 80), Render(draw, 100, true).pixel(80, 80));
        // A looser comparison for the preview: coarser cells, and up to 5 percent may differ.
        EXPECT_LT(test_support::ShareOfDifferingCells(Render(draw, 100), Render(draw, 100, true), 16, 64), 0.05);
    }
    // Ending quick processing must replace the preview with a full screen copy at both zooms.
    frame.SetQuickProcessing(false);
    for (const int32_t zoom : {100, 400})
        EXPECT_LT(Differing(Render(draw, zoom), Render(draw, zoom, true)), kBound) << zoom;
}
