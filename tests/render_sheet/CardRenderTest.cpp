// One card at its label: the card modes, outlines and highlights, handles,
// label clips with bleed, disc rings, corner marks and crop marks.
#include "framework/parts/RectParts.h"
#include "tests/render_sheet/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace render_test;

namespace {

const DPoint kA4{2100, 2970};

QString Png(const char* name) { return QString::fromStdString((test_support::OutputFolder() / name).string()); }

class CardRendering : public testing::Test {
protected:
    void SetUp() override
    {
        // Two 900 x 550 labels 20 apart (less than a bleed), a row below.
        UsePaper(doc, GridPaper({150, 1070}, {70, 690}, 900, 550), 0);
        view.currentLabel = -1;
    }
    CVxPartsPage& Card(int32_t index) { return *doc.FrontCards()[index]; }
    // A red background and a rectangle part on a card.
    CVxRectParts* Decorate(int32_t index)
    {
        Card(index).SetBackGround(SolidBackground(DPoint{900, 550}, kRed));
        auto* part = new CVxRectParts(DRect{-200, -100, 200, 100});
        Card(index).AddPart(part);
        return part;
    }
    SheetImage RenderOne(int32_t mode, int32_t highlight = 0)
    {
        const LabelPlace place{150, 70, 900, 550};
        return DrawToImage(kA4, 127, [&](GdiDC& dc) {
            renderer.RenderCard(dc, &Card(0), mode, view.GetHost(), &place, highlight, kFilterAll, 0);
        });
    }

    CKadri7Doc doc;
    FakeView view{doc};
    DocumentRenderer renderer{doc, &view};
};

TEST_F(CardRendering, ModesDrawOutlineContentOrTheCurrentCard)
{
    CVxRectParts* part = Decorate(0);
    const DRect inside{300, 100, 400, 200}; // inside label 0, outside the part
    const SheetImage outline = RenderOne(kCardOutlineOnly);
    EXPECT_EQ(CountColour(outline, inside, kRed), 0);
    EXPECT_EQ(outline.At(150, 300), kBlack); // left edge of the label
    EXPECT_EQ(outline.At(600, 245), kWhite); // where the part's top edge would be

    const SheetImage content = RenderOne(kCardContent);
    content.image.save(Png("card_mode2.png"));
    EXPECT_GT(CountColour(content, inside, kRed), 0);
    EXPECT_EQ(content.At(150, 300), kBlack);
    EXPECT_EQ(content.At(600, 400), kWhite); // the part's white fill
    EXPECT_EQ(content.At(700, 246), kBlack); // its top edge

    // Card view on screen: the view draws the background itself.
    const SheetImage current = RenderOne(kCardCurrent);
    EXPECT_EQ(CountColour(current, inside, kRed), 0);
    EXPECT_EQ(current.At(700, 246), kBlack);
    view.host.m_printImage = 1;
    EXPECT_GT(CountColour(RenderOne(kCardCurrent), inside, kRed), 0);
    view.host.m_printImage = 0;

    // Handles only on screen, with a host in neither image mode.
    Card(0).Select(part, 0);
    // Handle 6 (blue) sits at the part's bottom-left corner.
    const DRect handle{380, 425, 420, 465};
    constexpr COLORREF kBlue = 0xFF0000;
    EXPECT_GT(CountColour(RenderOne(kCardContent), handle, kBlue), 0);
    view.host.m_plainImage = 1;
    EXPECT_EQ(CountColour(RenderOne(kCardContent), handle, kBlue), 0);
    view.host.m_plainImage = 0;
    view.host.m_printImage = 1;
    EXPECT_EQ(CountColour(RenderOne(kCardContent), handle, kBlue), 0);
}

TEST_F(CardRendering, HighlightIsThreePixelsUnlessDotted)
{
    const auto edgeWidth = [](const SheetImage& image) {
        int32_t dark = 0;
        const int y = int(300 * image.dpi / 254.0);
        for (int x = int(140 * image.dpi / 254.0); x < int(170 * image.dpi / 254.0); ++x)
            dark += qGray(image.image.pixel(x, y)) < 128;
        return dark;
    };
    EXPECT_EQ(edgeWidth(RenderOne(kCardOutlineOnly, 0)), 1);
    EXPECT_EQ(edgeWidth(RenderOne(kCardOutlineOnly, 3)), 3);
    // A negative highlight draws the old outline in white, then the thin one.
    const SheetImage cleared = RenderOne(kCardOutlineOnly, -3);
    EXPECT_EQ(edgeWidth(cleared), 1);
    // Printed frame lines are the view's kind; dotted ignores the width.
    view.host.m_printImage = 1;
    view.frame.frameLineKind = kFrameDotted;
    EXPECT_LE(edgeWidth(RenderOne(kCardOutlineOnly, 3)), 1);
    view.frame.frameLineKind = kFrameNone;
    EXPECT_EQ(edgeWidth(RenderOne(kCardOutlineOnly, 3)), 0);
}

TEST_F(CardRendering, BleedNeverSpillsIntoTheNeighbouringLabel)
{
    Decorate(0);
    view.host.m_printImage = 1;
    view.frame = FramePrintSettings{kFrameNone, 0, 1, 0};
    const SheetImage sheet = DrawToImage(kA4, 254, [&](GdiDC& dc) { renderer.DrawSheet(dc); });
    sheet.image.save(Png("bleed_clip.png"));
    // The bleed reaches 3 mm beyond the label on the free sides ...
    EXPECT_EQ(sheet.At(125, 300), kRed);
    EXPECT_EQ(sheet.At(115, 300), kWhite);
    EXPECT_EQ(sheet.At(600, 45), kRed);
    // ... fills the 2 mm gap, and stops at the neighbour's edge.
    EXPECT_EQ(sheet.At(1060, 300), kRed);
    EXPECT_EQ(CountColour(sheet, DRect{1070, 70, 1970, 620}, kRed), 0);
    EXPECT_EQ(CountColour(sheet, DRect{150, 690, 1050, 1240}, kRed), 0);
    // Without the bleed flag the content stays inside its label.
    view.frame.bleed = 0;
    const SheetImage plain = DrawToImage(kA4, 254, [&](GdiDC& dc) { renderer.DrawSheet(dc); });
    EXPECT_EQ(plain.At(1060, 300), kWhite);
    EXPECT_EQ(plain.At(1045, 300), kRed);
}

TEST_F(CardRendering, DiscLabelsClipToARingAndCutCirclesToTheirBox)
{
    UsePaper(doc, GridPaper({470}, {400}, 1160, 1160, kFormShapeDisc, 150));
    Card(0).SetBackGround(SolidBackground(DPoint{1160, 1160}, kRed));
    const SheetImage disc = DrawToImage(kA4, 127, [&](GdiDC& dc) { renderer.DrawSheet(dc); });
    disc.image.save(Png("disc_ring.png"));
    const DPoint c{470 + 580, 400 + 580};
    EXPECT_EQ(disc.At(c.x, c.y), kWhite);        // the hole
    EXPECT_EQ(disc.At(c.x + 50, c.y), kWhite);
    EXPECT_EQ(disc.At(c.x + 120, c.y), kRed);    // the ring
    EXPECT_EQ(disc.At(c.x + 500, c.y), kRed);
    EXPECT_EQ(disc.At(c.x - 540, c.y - 540), kWhite); // the box corner outside the disc

    UsePaper(doc, GridPaper({750}, {1000}, 600, 400, kFormShapeCutCircle));
    Card(0).SetBackGround(SolidBackground(DPoint{600, 400}, kRed));
    const SheetImage cut = DrawToImage(kA4, 127, [&](GdiDC& dc) { renderer.DrawSheet(dc); });
    cut.image.save(Png("cut_circle.png"));
    const DPoint m{750 + 300, 1000 + 200};
    EXPECT_EQ(cut.At(m.x, m.y), kRed);
    EXPECT_EQ(cut.At(m.x + 280, m.y), kRed);          // the circle reaches the box's sides
    EXPECT_EQ(cut.At(m.x, m.y + 190), kRed);          // the box cuts the circle
    EXPECT_EQ(cut.At(m.x + 290, m.y + 190), kWhite);  // corners lie outside the circle
    EXPECT_EQ(cut.At(m.x, m.y + 230), kWhite);
}

TEST(CropMarkLengths, ShortenedOnInnerSidesOfNarrowGaps)
{
    struct Case {
        int32_t c, n, r, m;
        double gapX, gapY;
        std::array<int32_t, 4> lengths; // left, top, right, bottom
    };
    const Case cases[] = {
        {0, 2, 0, 1, 30, 0, {30, 30, 13, 30}},  // left column: right side inner
        {1, 2, 0, 1, 30, 0, {13, 30, 30, 30}},  // right column
        {1, 3, 1, 3, 30, 30, {13, 13, 13, 13}}, // a middle label
        {0, 2, 0, 2, 70, 70, {30, 30, 30, 30}}, // half the gap 35 >= 32
        {0, 2, 0, 2, 64, 63, {30, 30, 30, 29}}, // 32 stays, 31 shortens
        {0, 1, 0, 1, 30, 30, {30, 30, 30, 30}}, // a single label
        {0, 2, 0, 1, 0, 0, {30, 30, 30, 30}},   // no gap
    };
    for (const Case& c : cases)
        EXPECT_EQ(DocumentRenderer::GetCropMarkLengths(c.c, c.n, c.r, c.m, c.gapX, c.gapY), c.lengths)
            << c.c << "/" << c.n << " " << c.r << "/" << c.m << " gaps " << c.gapX << " " << c.gapY;
}

TEST_F(CardRendering, CropMarksOutsideLabelsOnly)
{
    // Columns 30 apart, rows 70 apart.
    UsePaper(doc, GridPaper({150, 1080}, {70, 690}, 900, 550), 0);
    view.host.m_printImage = 1;
    view.frame = FramePrintSettings{kFrameNone, 0, 0, 1};
    const SheetImage sheet = DrawToImage(kA4, 254, [&](GdiDC& dc) { renderer.DrawSheet(dc); });
    sheet.image.save(Png("crop_marks.png"));
    // Label 0's top-right corner (1050, 70) enlarged by 1: the stroke to the
    // right is 13 long, the one upwards 30.
    EXPECT_EQ(sheet.At(1051, 69), kBlack);
    EXPECT_EQ(sheet.At(1063, 69), kBlack);
    EXPECT_EQ(sheet.At(1065, 69), kWhite);
    EXPECT_EQ(sheet.At(1051, 45), kBlack);
    EXPECT_EQ(sheet.At(1051, 38), kWhite);
    // Its outer left side and the 70 gap below: 30.
    EXPECT_EQ(sheet.At(125, 69), kBlack);
    EXPECT_EQ(sheet.At(149, 645), kBlack);
    EXPECT_EQ(sheet.At(149, 655), kWhite);
    // Nothing inside a label.
    for (const SheetLabel& label : CollectSheetLabels(doc.Paper(), 1))
        EXPECT_EQ(CountColour(sheet, DRect{label.place.x, label.place.y, label.place.x + label.place.w,
                                           label.place.y + label.place.h},
                              kBlack),
                  0);
    // Free labels 10 apart: 30-unit marks would reach into the neighbour.
    FORMDATA free;
    free.LayoutKind = kFormLayoutFree;
    for (const double x : {100.0, 1010.0}) {
        FORMDATA_FREE label;
        label.x = x;
        label.y = 100;
        label.width = 900;
        label.height = 550;
        free.Front.labels.push_back(label);
    }
    free.Back.labels = free.Front.labels;
    UsePaper(doc, free);
    const SheetImage freeSheet = DrawToImage(kA4, 254, [&](GdiDC& dc) { renderer.DrawSheet(dc); });
    EXPECT_EQ(freeSheet.At(1005, 99), kBlack);
    EXPECT_EQ(CountColour(freeSheet, DRect{1010, 100, 1910, 650}, kBlack), 0);
    // On screen there are no crop marks.
    view.host.m_printImage = 0;
    const SheetImage screen = DrawToImage(kA4, 254, [&](GdiDC& dc) { renderer.DrawSheet(dc); });
    EXPECT_EQ(screen.At(1005, 99), kWhite);
}

TEST(CornerMarks, StrokesOfAThirdOfTheSideAtMost20)
{
    struct Case {
        int32_t w, h, horizontal, vertical;
    };
    for (const Case& c : {Case{910, 550, 20, 20}, Case{45, 30, 15, 10}}) {
        const int32_t l = -(c.w / 2), t = -(c.h / 2);
        const SheetImage image = DrawToImage(kA4, 254, [&](GdiDC& dc) {
            dc.SelectPen(GdiPen::Create(PS_SOLID, 0, 0));
            DocumentRenderer::DrawShapeOutline(dc, l, t, l + c.w, t + c.h, kFormShapeRect, kFrameCorners, nullptr);
        });
        const double x0 = 1050 + l, y0 = 1485 + t;
        SCOPED_TRACE(c.w);
        EXPECT_EQ(image.At(x0 + c.horizontal - 1, y0), kBlack);
        EXPECT_EQ(image.At(x0 + c.horizontal + 1, y0), kWhite);
        EXPECT_EQ(image.At(x0, y0 + c.vertical - 1), kBlack);
        EXPECT_EQ(image.At(x0, y0 + c.vertical + 1), kWhite);
        // The other corners point inwards too; the middle of the edges is empty.
        EXPECT_EQ(image.At(x0 + c.w - c.horizontal + 1, y0 + c.h), kBlack);
        EXPECT_EQ(image.At(x0 + c.w, y0 + c.h - c.vertical + 1), kBlack);
        if (c.w > 3 * c.horizontal) {
            EXPECT_EQ(image.At(x0 + c.w / 2, y0), kWhite);
        }
    }
}

} // namespace
