// Drawing pictures: processed picture, preview, print-time rebuild, cut-out,
// transparent colours, rotation and block effect, on a screen image and in
// a PDF with the same pixels.
#include "pictures/ImageEffectRecord.h"
#include "pictures/ImageParts.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PackedDib.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPdfWriter>

namespace {

// A w x h picture in four quarters: red, green / blue, white.
DibBlock Quarters(int32_t w, int32_t h)
{
    // The block is filled in place through one view taken before the loop, so every write lands in
    // the returned block.
    DibBlock block = MakePackedDib24(w, h);
    const DibView view = *DibView::Of(block);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // The halves split at w / 2, so with an odd width the right half takes the extra
            // column: w = 5 puts x = 2..4 on the right.
            const bool right = x >= w / 2;
            const bool bottom = y >= h / 2;
            const COLORREF c = !bottom ? (right ? RGB(0, 255, 0) : RGB(255, 0, 0)) : (right ? RGB(255, 255, 255) : RGB(0, 0, 255));
            // Rows are stored bottom-up, so picture row y is stored row h - 1 - y; for h = 30 the
            // top row y = 0 is stored row 29.
            uint8_t* p = view.Row(h - 1 - y) + 3 * x;
            // Each pixel is stored as blue, green, red, the reverse of the order RGB packs.
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    return block;
}

// Reads a pixel as a COLORREF and drops the alpha, so it can be compared with colours from the DIB
// side.
COLORREF At(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// Allows up to 3 per channel, the slack used when a rasterised PDF page is compared with the
// screen image.
bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 3 && std::abs(GetGValue(a) - GetGValue(b)) <= 3
        && std::abs(GetBValue(a) - GetBValue(b)) <= 3;
}

// The destructor always sets preview use back to false, not to any earlier value, so a test
// leaving early through ASSERT still turns it off.
struct SmallImageScope {
    explicit SmallImageScope(bool on) { CVxImageParts::SetUseSmallImage(on); }
    ~SmallImageScope() { CVxImageParts::SetUseSmallImage(false); }
};

TEST(ImageDraw, PreviewSizes)
{
    SmallImageScope small(true);
    struct Case {
        int32_t w, h, pw, ph;
    };
    // The longer side becomes 256 and the shorter follows: 300 x 200 gives 256 x 170, and 200 x
    // 300 its mirror. The 200 x 200 picture gets no preview, and the 3000 x 5 strip still gets 2
    // rows.
    for (const Case c : {Case{300, 200, 256, 170}, Case{200, 300, 170, 256}, Case{200, 200, 0, 0}, Case{3000, 5, 256, 2}}) {
        CVxImageParts part;
        // SetPictureDib reports success with 1.
        ASSERT_EQ(part.SetPictureDib(Quarters(c.w, c.h)), 1);
        if (c.pw == 0) {
            EXPECT_EQ(part.GetPreview(), nullptr);
            continue;
        }
        ASSERT_NE(part.GetPreview(), nullptr);
        EXPECT_EQ(part.GetPreview()->Width(), c.pw);
        EXPECT_EQ(part.GetPreview()->Height(), c.ph);
    }
}

TEST(ImageDraw, ProcessedPictureFollowsTheRecord)
{
    CVxImageParts part;
    ASSERT_EQ(part.SetPictureDib(Quarters(40, 30)), 1);
    // With a default record there is nothing to process, so no processed picture exists yet.
    EXPECT_EQ(part.GetProcessed(), nullptr); // no effect
    ImageEffect e;
    e.brightness = 50;
    e.flags = kEffectTransparent;
    e.transparentColors[0] = RGB(100, 100, 100);
    part.SetParam(propImageEffect, &e, 0);
    const CDIB* processed = part.GetProcessed();
    ASSERT_NE(processed, nullptr);
    // GetLastApplied holds the transparent colour moved by the tone, while GetEffect keeps the
    // colour as it was set.
    const COLORREF adjusted = part.GetLastApplied().transparentColors[0];
    EXPECT_NE(adjusted, RGB(100, 100, 100));
    EXPECT_EQ(part.GetEffect().transparentColors[0], RGB(100, 100, 100)); // what the user picked
    // Only a transparent colour changes: the picture and the adjusted colours stay.
    e.transparentColors[0] = RGB(10, 10, 10);
    // Because only a transparent colour changed, the part keeps the same processed picture (the
    // same pointer) and the adjusted colours from the last build.
    part.SetParam(propImageEffect, &e, 0);
    EXPECT_EQ(part.GetProcessed(), processed);
    EXPECT_EQ(part.GetLastApplied().transparentColors[0], adjusted);
    // A tone change makes a new one; no effect drops it.
    e.brightness = 40;
    part.SetParam(propImageEffect, &e, 0);
    // A new brightness rebuilds the picture, so the adjusted colour moves again.
    EXPECT_NE(part.GetLastApplied().transparentColors[0], adjusted);
    const ImageEffect none;
    // A default record is no effect, so the processed picture is dropped.
    part.SetParam(propImageEffect, &none, 0);
    EXPECT_EQ(part.GetProcessed(), nullptr);
}

TEST(ImageDraw, PrintingRebuildsFromTheFullPicture)
{
    SmallImageScope small(true);
    // A 10 x 10 page is enough: only the kind of device matters to GetDrawDib here.
    QImage page(10, 10, QImage::Format_RGB32);
    QPdfWriter writer(QString::fromStdString((test_support::OutputFolder() / "picture-print-rebuild.pdf").string()));
    GdiDC screen(page);
    // A device over a QPdfWriter reports printing, which is what makes GetDrawDib rebuild.
    GdiDC printer(writer);
    ASSERT_TRUE(printer.IsPrinting());

    CVxImageParts tone;
    ASSERT_EQ(tone.SetPictureDib(Quarters(600, 400)), 1);
    ImageEffect e;
    e.brightness = 20;
    tone.SetParam(propImageEffect, &e, 0);
    ImageEffect record;
    std::unique_ptr<CDIB> made;
    EXPECT_EQ(tone.GetDrawDib(screen, record, made), tone.GetProcessed());
    // With small images on, the processed picture is made from the 256-wide preview, not from the
    // 600 x 400 picture.
    EXPECT_EQ(tone.GetProcessed()->Width(), 256);
    // When printing with a tone effect, the picture is rebuilt from the full 600-wide picture into
    // made, which owns it, and the returned pointer is made.get().
    const CDIB* printed = tone.GetDrawDib(printer, record, made);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(printed, made.get());
    EXPECT_EQ(printed->Width(), 600);

    // Only a filter: the preview-size picture is printed.
    CVxImageParts filter;
    ASSERT_EQ(filter.SetPictureDib(Quarters(600, 400)), 1);
    ImageEffect f;
    f.filter = 11;
    filter.SetParam(propImageEffect, &f, 0);
    // Emptied so the next check shows that a filter-only effect leaves it unfilled.
    made.reset();
    EXPECT_EQ(filter.GetDrawDib(printer, record, made), filter.GetProcessed());
    EXPECT_EQ(made, nullptr);
}

TEST(ImageDraw, OneBitFramesTakeTheirFill)
{
    // A 20 x 10 one-bit picture with two palette entries. Entry 1 is set to white, and pixels left
    // at index 0 form the left-half frame.
    DibBlock mono = MakeDib(BITMAPINFOHEADER{}, 20, 10, 1, nullptr, 2);
    DibView::Of(mono)->SetColor(1, RGB(255, 255, 255));
    // Left half black (the frame), right half white.
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 10; x < 20; ++x)
            DibView::SetIndexAt(DibView::Of(mono)->Row(y), x, 1, 1);
    CVxImageParts frame;
    ASSERT_EQ(frame.SetPictureDib(std::move(mono)), 1);
    // Marks the picture as a decoration frame, so RecolourFrame paints its frame pixels with the
    // frame fill.
    frame.SetDecoFrame(1);
    FILL_PARAM fill = CVxImageParts::DefaultFrameFill();
    fill.faceColor = RGB(0, 0, 200);
    frame.SetFrameFill(fill);
    frame.RecolourFrame();
    ASSERT_NE(frame.GetProcessed(), nullptr);
    // The frame pixel at x = 2 takes the face colour, and the white pixel at x = 15 stays white.
    EXPECT_EQ(frame.GetProcessed()->GetPixelColor(2, 5), RGB(0, 0, 200));
    EXPECT_EQ(frame.GetProcessed()->GetPixelColor(15, 5), RGB(255, 255, 255));
    // A gradient: frame pixels from the gradient, the rest the key colour.
    fill.mode = fillGradient;
    fill.stopColors[0] = RGB(255, 0, 0);
    // Both stops are the same red, so the gradient is flat and the frame pixel can be checked
    // exactly.
    fill.stopColors[1] = RGB(255, 0, 0);
    frame.SetFrameFill(fill);
    frame.RecolourFrame();
    // A gradient cannot live in a two-entry palette, so the result is 24-bit.
    EXPECT_EQ(frame.GetProcessed()->Bits(), 24u);
    EXPECT_EQ(frame.GetProcessed()->GetPixelColor(2, 5), RGB(255, 0, 0));
    // In the gradient case the non-frame pixels get the key colour 0xFEFEFE instead of white.
    EXPECT_EQ(frame.GetProcessed()->GetPixelColor(15, 5), RGB(0xFE, 0xFE, 0xFE));
}

// The scene: a turned, toned, posterized picture cut out as an ellipse with
// its white quarter transparent; beside it a half-transparent picture.
std::vector<std::unique_ptr<CVxImageParts>> Scene()
{
    // Each call builds fresh parts, so the screen and PDF drawings start from identical parts.
    std::vector<std::unique_ptr<CVxImageParts>> parts;
    auto turned = std::make_unique<CVxImageParts>();
    EXPECT_EQ(turned->SetPictureDib(Quarters(80, 60)), 1);
    // The 160 x 120 rectangle is centred on (100, 100), since (20 + 180) / 2 = 100 and (40 + 160)
    // / 2 = 100. Turned, it covers x 40..160 and y 20..180.
    turned->SetRectPoints({20, 40, 180, 160});
    turned->SetAngle(90);
    ImageEffect e;
    e.brightness = 20;
    // Filter 12 is posterize, with filterSize 4 as its level.
    e.filter = 12;
    e.filterSize = 4;
    // Cut-out shape 1 is the ellipse the checks below expect.
    e.CutoutShape = 1;
    e.flags = kEffectTransparent;
    e.transparentColors[0] = RGB(255, 255, 255);
    // A 2-wide black outline around the cut-out, checked at (100, 20).
    e.outline = 1;
    e.outlineColor = RGB(0, 0, 0);
    e.outlineWidth = 2;
    turned->SetParam(propImageEffect, &e, 0);
    parts.push_back(std::move(turned));

    auto faint = std::make_unique<CVxImageParts>();
    EXPECT_EQ(faint->SetPictureDib(Quarters(40, 30)), 1);
    faint->SetRectPoints({220, 40, 300, 100});
    // 50 makes the second part half transparent, as the blend check below expects.
    BLOCK_EFFECT_PARAM half{50, 0, 0};
    faint->SetParam(propBlockEffect, &half, 0);
    parts.push_back(std::move(faint));
    return parts;
}

void DrawScene(GdiDC& dc)
{
    // A range-for keeps the vector from Scene() alive for the whole loop, so each part is drawn
    // before the vector is destroyed.
    for (auto& part : Scene())
        part->Draw(dc, nullptr);
}

TEST(ImageDraw, SamePixelsOnScreenAndInPdf)
{
    const int w = 320, h = 200;
    QImage image(w, h, QImage::Format_RGB32);
    // The same ground colour as ground below, so the transparent and cut-away places read back as
    // it.
    image.fill(qRgb(230, 230, 160));
    {
        // The device is closed at the end of this block, before the image is saved and read.
        GdiDC dc(image);
        DrawScene(dc);
    }
    const auto folder = test_support::OutputFolder();
    ASSERT_TRUE(image.save(QString::fromStdString((folder / "picture-scene.png").string())));

    const COLORREF ground = RGB(230, 230, 160);
    // What the picture shows: the quarters after tone and posterize.
    CDIB source;
    // On a 4 x 4 copy, the pixels (0,0), (3,0) and (0,3) fall in the red, green and blue quarters.
    ASSERT_EQ(source.Attach(Quarters(4, 4)), PictureIoResult::ok);
    // The effect is copied out before the temporary scene is destroyed. The copy is not const
    // because ApplyImageEffect may rewrite its transparent colours.
    ImageEffect e = Scene()[0]->GetEffect();
    const auto processed = ApplyImageEffect(source, e);
    const COLORREF red = processed->GetPixelColor(0, 0);
    const COLORREF green = processed->GetPixelColor(3, 0);
    const COLORREF blue = processed->GetPixelColor(0, 3);
    // Turned a quarter counter-clockwise about (100, 100): the top row of
    // the picture runs up the left side.
    EXPECT_EQ(At(image, 75, 125), red);
    // The picture's top row runs up the left side, so its top-right green quarter sits at the
    // upper left, at (75, 75).
    EXPECT_EQ(At(image, 75, 75), green);
    EXPECT_EQ(At(image, 125, 125), blue);
    EXPECT_EQ(At(image, 125, 75), ground);  // the white quarter is transparent
    // The ellipse has semi-axes 60 and 80 about (100, 100): (52/60)² + (72/80)² ≈ 0.75 + 0.81 =
    // 1.56 > 1, so the point lies outside.
    EXPECT_EQ(At(image, 48, 28), ground);   // outside the ellipse
    // (100, 20) is the top of the ellipse, since (80/80)² = 1, where the outline runs.
    EXPECT_EQ(At(image, 100, 20), RGB(0, 0, 0)); // its outline
    // Half transparent over the ground: the exact blend.
    const COLORREF faintRed = At(image, 240, 55);
    EXPECT_NEAR(GetRValue(faintRed), (255 + 230) / 2, 2);
    EXPECT_NEAR(GetGValue(faintRed), 230 / 2, 2);

    const auto pdfPath = folder / "picture-scene.pdf";
    {
        QPdfWriter writer(QString::fromStdString(pdfPath.string()));
        writer.setResolution(300);
        // At 300 dpi a page of w × 25.4 / 300 mm is exactly w dots wide, so the page rasterised at
        // 300 has the screen image's 320 x 200 grid.
        writer.setPageSize(QPageSize(QSizeF(w * 25.4 / 300, h * 25.4 / 300), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        GdiDC dc(writer);
        // The PDF page has no filled ground of its own, so it is painted first as on the image.
        dc.FillSolidRect({0, 0, w, h}, ground);
        DrawScene(dc);
    }
    const QImage fromPdf = test_support::RasterisePdfPage(pdfPath, 300);
    ASSERT_FALSE(fromPdf.isNull());
    // Besides the points above, (280, 85) lies in the faint part's white quarter and (260, 150) on
    // bare ground. Near allows the PDF renderer 3 per channel.
    for (const QPoint p : {QPoint(75, 125), QPoint(75, 75), QPoint(125, 125), QPoint(125, 75), QPoint(48, 28),
                           QPoint(100, 20), QPoint(240, 55), QPoint(280, 85), QPoint(260, 150)})
        EXPECT_PRED2(Near, At(fromPdf, p.x(), p.y()), At(image, p.x(), p.y())) << "at " << p.x() << "," << p.y();
}

} // namespace
