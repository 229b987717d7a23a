// The sheet preview drawn through the device context: mapping, shapes,
// the selected label, hatched labels and single outlines, by pixels.
#include "paper/FormData.h"
#include "platform/gdi/GdiDC.h"
#include "tests/paper_choice/PaperChoiceSupport.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {
using namespace paper_choice_test;
constexpr QRgb kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kRed = 0xFFFF0000;

QImage White(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Pixels of a colour inside and outside a device rectangle.
struct Count {
    int inside = 0;
    int outside = 0;
};
Count CountColour(const QImage& image, QRgb colour, const QRect& area)
{
    Count count;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                ++(area.contains(x, y) ? count.inside : count.outside);
    return count;
}

// A 2 x 2 grid of 80 x 50 labels on a 200 x 140 sheet, in 0.1 mm.
FORMDATA TwoByTwo()
{
    auto record = Grid("名刺", "M", "2x2", {{2, 2}}, 80.0, 50.0);
    record->UnitCode = kFormUnitTenthMm;
    record->Width = 200.0;
    record->Height = 140.0;
    return *record;
}

// The device rectangle of a label of the sheet mapped 1:1 at offset 10.
QRect LabelPixels(const FORMDATA& form, int32_t index)
{
    DRect box;
    form.GetLabelRect(index, box);
    return QRect(QPoint(int(box.left) + 10, int(box.top) + 10), QPoint(int(box.right) + 10, int(box.bottom) + 10));
}

// The sheet drawn 1:1 into a 220 x 160 image (sheet corner at 10, 10).
QImage Preview(const FORMDATA& form, BOOL upright, const int32_t* selected, std::span<const int32_t> highlight)
{
    QImage image = White(220, 160);
    {
        GdiDC dc(image);
        const RECT target{10, 10, 210, 150};
        form.SetupPreviewDC(dc, target, nullptr, upright);
        form.DrawPreview(dc, target, upright, 0, selected, 1, highlight, 0);
    }
    return image;
}

TEST(SheetPreview, MappingPutsTheSheetCentreOnTheTargetCentre)
{
    auto a4 = Grid("定型", "", "A4", {});
    a4->Width = 2100.0;
    a4->Height = 2970.0;
    QImage image = White(200, 300);
    GdiDC dc(image);
    a4->SetupPreviewDC(dc, RECT{0, 0, 200, 300}, nullptr, 1);
    EXPECT_EQ(dc.LPtoDP(POINT{0, 0}), (POINT{100, 150}));
    a4->SetOriginToSheetCorner(dc);
    // 2970 high scaled by 200 / 2100: the top edge near 150 - 141.4.
    const POINT corner = dc.LPtoDP(POINT{0, 0}), far = dc.LPtoDP(POINT{2100, 2970});
    EXPECT_EQ(corner.x, 0);
    EXPECT_NEAR(corner.y, 9, 1);
    EXPECT_EQ(far.x, 200);
    EXPECT_NEAR(far.y, 291, 1);
    // An offset moves the sheet; turned, width and height change places.
    const DPoint offset{210.0, 0.0};
    a4->SetupPreviewDC(dc, RECT{0, 0, 200, 300}, &offset, 0);
    EXPECT_EQ(dc.GetWindowExt(), (SIZE{2970, 2100}));
    EXPECT_EQ(dc.GetWindowOrg(), (POINT{-210, 0}));
    // A record in inches is previewed in 0.1 mm, its labels with it.
    auto letter = Grid("定型", "", "Letter", {{1, 1}}, 2.0, 1.0);
    letter->UnitCode = kFormUnitInch;
    letter->Width = 8.5;
    letter->Height = 11.0;
    letter->SetupPreviewDC(dc, RECT{0, 0, 200, 300}, nullptr, 1);
    EXPECT_EQ(dc.GetWindowExt(), (SIZE{2159, 2794}));
}

TEST(SheetPreview, CutCircleFillsTheBoxWithinTheCircleOfItsLongerSide)
{
    QImage image = White(600, 400);
    {
        GdiDC dc(image);
        const GdiBrush red = GdiBrush::Solid(0x0000FF);
        FORMDATA::DrawLabelShape(dc, 100.0, 100.0, 500.0, 300.0, kFormShapeCutCircle, &red);
    }
    // The circle of diameter 400 around (300, 200), cut to the box.
    EXPECT_EQ(image.pixel(300, 150), kRed);
    EXPECT_EQ(image.pixel(300, 100), kBlack); // the box's edge inside the circle
    EXPECT_EQ(image.pixel(105, 105), kWhite); // the box's corner outside the circle
    EXPECT_EQ(image.pixel(105, 100), kWhite);
    EXPECT_EQ(image.pixel(300, 50), kWhite);  // the circle outside the box
    EXPECT_EQ(CountColour(image, kRed, QRect(100, 100, 400, 200)).outside, 0);
    // Other codes draw nothing.
    QImage none = White(50, 50);
    {
        GdiDC dc(none);
        for (int32_t shape : {-1, 5, 99})
            FORMDATA::DrawLabelShape(dc, 5.0, 5.0, 45.0, 45.0, shape, nullptr);
    }
    EXPECT_EQ(CountColour(none, kBlack, none.rect()).inside, 0);
}

TEST(SheetPreview, SelectedLabelInRedAndHighlightedLabelsHatched)
{
    const FORMDATA form = TwoByTwo();
    const int32_t selected = 3;
    const QImage marked = Preview(form, 1, &selected, {});
    const Count red = CountColour(marked, kRed, LabelPixels(form, 3).adjusted(-2, -2, 2, 2));
    EXPECT_GT(red.inside, 200);
    EXPECT_EQ(red.outside, 0);
    // The other labels and the sheet are outlined in black.
    EXPECT_EQ(marked.pixel(LabelPixels(form, 0).topLeft() + QPoint(20, 0)), kBlack);
    EXPECT_EQ(marked.pixel(10, 80), kBlack);

    const int32_t highlight[] = {0, 1, 0, 0};
    const QImage hatched = Preview(form, 1, nullptr, highlight);
    const QRect inner1 = LabelPixels(form, 1).adjusted(2, 2, -2, -2);
    const QRect inner0 = LabelPixels(form, 0).adjusted(2, 2, -2, -2);
    EXPECT_GT(CountColour(hatched, kBlack, inner1).inside, 100);
    EXPECT_EQ(CountColour(hatched, kBlack, inner0).inside, 0);
    // Flags for fewer labels than the side has: the labels past them are not hatched.
    const QImage shortFlags = Preview(form, 1, nullptr, std::span<const int32_t>(highlight, 2));
    EXPECT_GT(CountColour(shortFlags, kBlack, inner1).inside, 100);
    EXPECT_EQ(CountColour(shortFlags, kBlack, LabelPixels(form, 3).adjusted(2, 2, -2, -2)).inside, 0);
    // Turned, the highlight array is not used.
    const QImage turned = Preview(form, 0, nullptr, highlight);
    EXPECT_EQ(CountColour(turned, kBlack, QRect(20, 20, 180, 120)).inside,
              CountColour(Preview(form, 0, nullptr, {}), kBlack, QRect(20, 20, 180, 120)).inside);
}

TEST(SheetPreview, SingleOutlineDrawsOneLabel)
{
    const FORMDATA form = TwoByTwo();
    QImage image = White(220, 160);
    {
        GdiDC dc(image);
        const RECT target{10, 10, 210, 150};
        form.SetupPreviewDC(dc, target, nullptr, 1);
        form.DrawLabelOutline(dc, target, 1, 0, 0);
    }
    const Count black = CountColour(image, kBlack, LabelPixels(form, 0).adjusted(-1, -1, 1, 1));
    EXPECT_GT(black.inside, 200);
    EXPECT_EQ(black.outside, 0);
}

TEST(SheetPreview, DiscHoleAndGuideLines)
{
    FORMDATA form = TwoByTwo();
    form.Front.blocks[0].shape = kFormShapeDisc;
    form.Front.blocks[0].innerDiameter = 20.0;
    form.Front.blocks[0].guides.push_back({kFormShapeLine, 0.0, 25.0, 80.0, 25.0});
    const QImage image = Preview(form, 1, nullptr, {});
    const QRect label = LabelPixels(form, 0);
    // The hole's edge 10 left of the centre; the dotted guide across the middle.
    EXPECT_EQ(image.pixel(label.center().x() - 10, label.center().y()), kBlack);
    int dots = 0;
    for (int x = label.left() + 15; x < label.right() - 15; ++x)
        dots += image.pixel(x, label.top() + 25) == kBlack;
    EXPECT_GT(dots, 10);
    EXPECT_LT(dots, 40); // dotted, not solid
}

} // namespace
