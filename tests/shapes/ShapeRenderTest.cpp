// The shape objects and the card background drawn into pictures, probed at
// known places and saved for people to look at (test-output/shapes-*.png).
#include "tests/render_sheet/RenderTestSupport.h"
#include "tests/shapes/ShapeSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace shape_test;

namespace {

// COLORREF holds blue, green, red from the high byte down, so 0x0000FF is red and 0xFF0000 blue.
constexpr COLORREF kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00A000, kWhite = 0xFFFFFF;

// A white picture drawn in logical units of one pixel.
struct Canvas {
    QImage image;
    // The picture starts white, so any pixel a drawing leaves untouched compares equal to kWhite.
    explicit Canvas(int w, int h) : image(w, h, QImage::Format_RGB32) { image.fill(Qt::white); }
    void Draw(CVxParts& part)
    {
        // Each call wraps the same image in a new GdiDC, so drawings pile up in call order.
        GdiDC dc(image);
        part.Draw(dc, nullptr);
    }
    void Render(CVxBackGround& background, int32_t bleed = 0)
    {
        GdiDC dc(image);
        background.Render(dc, nullptr, bleed);
    }
    COLORREF At(int x, int y) const
    {
        // Qt's pixel is turned back into a COLORREF with the RGB macro so it compares directly
        // with the constants above.
        const QRgb rgb = image.pixel(x, y);
        return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
    }
    void Save(const char* name) const
    {
        // The file is for people to look at; nothing reads it back.
        image.save(QString::fromStdString((test_support::OutputFolder() / name).string()));
    }
};

TEST(ShapeRendering, EveryFigureKindWithFillsGradientsAndLineStyles)
{
    // Figures 150 wide starting at 20 + kind × 175 leave 25 of white between neighbours; fills and
    // pens are indexed by kind.
    Canvas canvas(1260, 200);
    const FILL_PARAM fills[7] = {Solid(kRed),
                                 [] {
                                     FILL_PARAM f = Solid(0xFFFF00);
                                     f.mode = fillHatch;
                                     f.hatchKind = 3;
                                     f.patternColor = kBlue;
                                     return f;
                                 }(),
                                 Gradient(0, kRed, kBlue, 0),
                                 Gradient(1, kWhite, kGreen),
                                 Solid(kBlue),
                                 Gradient(2, 0x00FFFF, 0x800080),
                                 Solid(kRed)};
    const LINE_PARAM pens[7] = {Pen(lineSolid, 6, 0), Pen(lineDash, 3, 0), Pen(lineDot, 2, 0),
                                Pen(lineDashDot, 4, kBlue), Pen(lineSolid, 2, 0), Pen(lineDashDotDot, 3, 0),
                                Pen(lineSolid, 4, kGreen)};
    std::vector<std::unique_ptr<CVxFigParts>> figures;
    for (int32_t kind = figRect; kind <= figArc; ++kind) {
        const double left = 20 + kind * 175;
        figures.emplace_back(NewFigure(kind, DRect{left, 30, left + 150, 170}, fills[kind], pens[kind]));
        if (kind == figRoundRect) {
            FIGSHAPE_PARAM shape = DefaultFigShape();
            // The rounding (40, 40) leaves the top left corner outside the figure, which (197, 32)
            // checks.
            shape.point1 = {40, 40};
            figures.back()->SetParam(propFigShape, &shape, 0);
        }
        if (kind == figPolygon) {
            FIGSHAPE_PARAM shape = DefaultFigShape();
            // value1 of 6 gives the polygon six corners.
            shape.value1 = 6;
            figures.back()->SetParam(propFigShape, &shape, 0);
        }
        if (kind >= figPie)
            SetQuarterCut(*figures.back());
        if (kind == figArc) {
            ARROW_PARAM arrow;
            arrow.ends = arrowBoth;
            arrow.kind = arrowTriangle;
            figures.back()->SetParam(propArrow, &arrow, 0);
        }
        canvas.Draw(*figures.back());
    }
    canvas.Save("shapes-figures.png");

    EXPECT_EQ(canvas.At(95, 100), kRed) << "rectangle filled";
    EXPECT_EQ(canvas.At(22, 100), 0u) << "its 6-unit outline";
    EXPECT_EQ(canvas.At(197, 32), kWhite) << "rounded corner left out";
    const COLORREF left = canvas.At(375, 100), right = canvas.At(485, 100);
    // Red falls from left to right across the linear gradient, and the middle differs from the
    // left.
    EXPECT_GT(GetRValue(left), GetRValue(right)) << "linear gradient from red to blue";
    EXPECT_NE(canvas.At(445, 100), left);
    EXPECT_EQ(canvas.At(355, 35), kWhite) << "hexagon corner outside";
    EXPECT_NE(canvas.At(620, 100), canvas.At(560, 100)) << "circular gradient";
    // Pie and chord: one quarter of the ellipse differs from the opposite one.
    EXPECT_EQ(canvas.At(840, 130), kBlue) << "the pie from the right to the bottom";
    // The opposite quarter is cut away and stays white.
    EXPECT_EQ(canvas.At(760, 70), kWhite);
    EXPECT_EQ(canvas.At(1205, 100), kWhite) << "an arc is not filled";
}

TEST(ShapeRendering, StarsOfFiveAndTwelvePoints)
{
    // Each star's box is 200 square, so the probes at 75 from the centre reach into the tips.
    Canvas canvas(460, 230);
    std::unique_ptr<CVxFigParts> five(NewStar(DRect{10, 10, 210, 210}, 5, Solid(kRed)));
    std::unique_ptr<CVxFigParts> twelve(NewStar(DRect{240, 10, 440, 210}, 12, Solid(kBlue)));
    canvas.Draw(*five);
    canvas.Draw(*twelve);
    canvas.Save("shapes-stars.png");
    for (const auto& [star, colour, points] :
         {std::tuple{five.get(), kRed, 5}, std::tuple{twelve.get(), kBlue, 12}}) {
        // The box comes from the two stored points, and GetStarPoints must give two vertices per
        // tip.
        const std::vector<DPoint> v = star->GetStarPoints(BoundingBox(star->GetStoredPoints().data(), 2), 0, {});
        ASSERT_EQ(v.size(), std::size_t(points * 2));
        const DPoint c = BoundingBox(star->GetStoredPoints().data(), 2).CenterPoint();
        EXPECT_EQ(canvas.At(int(c.x), int(c.y)), colour);
        int tips = 0, gaps = 0;
        for (int i = 0; i < points; ++i) {
            // Just inside each tip, and at the same distance between two tips.
            const double a = 2 * kPi * i / points, b = a + kPi / points;
            tips += canvas.At(int(c.x + 75 * std::sin(a)), int(c.y - 75 * std::cos(a))) == colour;
            gaps += canvas.At(int(c.x + 75 * std::sin(b)), int(c.y - 75 * std::cos(b))) == kWhite;
        }
        // Every tip probe must hit the star's colour and every gap probe must stay white.
        EXPECT_EQ(tips, points);
        EXPECT_EQ(gaps, points);
    }
}

TEST(ShapeRendering, FreeCurvesAndACrossingPolygonFilledAlternately)
{
    Canvas canvas(700, 240);
    std::unique_ptr<CVxBezierParts> blob(NewBlob(DRect{20, 20, 220, 220}, Gradient(1, 0x80FFFF, 0x800080)));
    auto open = std::make_unique<CVxBezierParts>();
    // The four anchors zigzag between y = 200 and y = 40; left open, the curve gets no fill.
    for (const DPoint& p : {DPoint{250, 200}, DPoint{300, 40}, DPoint{380, 200}, DPoint{430, 40}})
        open->AddPoint(p.x, p.y);
    const LINE_PARAM pen = Pen(lineSolid, 5, kBlue);
    ARROW_PARAM arrow;
    arrow.ends = arrowEnd;
    open->SetParam(propLine, &pen, 0);
    open->SetParam(propArrow, &arrow, 0);
    std::unique_ptr<CVxPolyParts> star(NewPentagram(DRect{470, 20, 670, 220}, Solid(kGreen)));
    canvas.Draw(*blob);
    canvas.Draw(*open);
    canvas.Draw(*star);
    canvas.Save("shapes-curves.png");

    EXPECT_NE(canvas.At(120, 120), kWhite) << "closed curve filled";
    EXPECT_EQ(canvas.At(40, 40), kWhite) << "its corner region rounded off";
    EXPECT_NE(canvas.At(120, 120), canvas.At(120, 30)) << "circular gradient";
    EXPECT_EQ(canvas.At(290, 120), kWhite) << "an open curve is not filled";
    int curveInk = 0;
    // Counts blue pixels in the column x = 300, the second anchor's.
    for (int y = 20; y < 220; ++y)
        curveInk += canvas.At(300, y) == kBlue;
    EXPECT_GT(curveInk, 3) << "the stroke passes near its second anchor";
    // Filled alternately, the middle of the pentagram lies inside two crossings of its sides and
    // stays white.
    EXPECT_EQ(canvas.At(570, 125), kWhite) << "the pentagon where the sides cross twice stays empty";
    EXPECT_EQ(canvas.At(570, 40), kGreen) << "the top arm is filled";
}

TEST(ShapeRendering, TransparentAndBlurredShapesBlendOverWhatLiesBelow)
{
    Canvas canvas(300, 160);
    // A black bar without a pen runs across the middle, under the glass.
    std::unique_ptr<CVxFigParts> bar(NewFigure(figRect, DRect{0, 60, 300, 100}, Solid(0), Pen(lineNone, 0, 0)));
    std::unique_ptr<CVxFigParts> glass(NewFigure(figEllipse, DRect{40, 20, 260, 140}, Solid(kRed), Pen(lineNone, 0, 0)));
    const BLOCK_EFFECT_PARAM effect{50, 8, edgeAll};
    glass->SetParam(propBlockEffect, &effect, 0);
    auto line = std::make_unique<CVxLineParts>();
    line->AddPoint(10, 150);
    line->MoveHandle(nullptr, 1, 280, -140);
    const LINE_PARAM pen = Pen(lineSolid, 8, kBlue);
    const BLOCK_EFFECT_PARAM halfLine{50, 0, 0};
    line->SetParam(propLine, &pen, 0);
    line->SetParam(propBlockEffect, &halfLine, 0);
    canvas.Draw(*bar);
    canvas.Draw(*glass);
    canvas.Draw(*line);
    canvas.Save("shapes-transparent.png");
    // (100, 75) lies on the bar under the glass, (150, 40) on white under the glass.
    const COLORREF overBar = canvas.At(100, 75), overWhite = canvas.At(150, 40);
    // Half red over black gives a red value near 128, checked loosely between 60 and 200.
    EXPECT_GT(GetRValue(overBar), 60) << "red shows over the black bar";
    EXPECT_LT(GetRValue(overBar), 200);
    // Over white, red stays full while half of the white's green shows through.
    EXPECT_EQ(GetRValue(overWhite), 255);
    EXPECT_GT(GetGValue(overWhite), 60) << "half of the white shows through";
    // The half-transparent line is cached as three records.
    EXPECT_EQ(line->GetRenderCache().GetRecordCount(), 3u) << "effect, box and line records";

    // A damaged document's transparency beyond 100 % and blur beyond any
    // the page offers: the figure vanishes, nothing faults.
    const BLOCK_EFFECT_PARAM beyond{2000000000, 5000, edgeAll};
    // Values far out of range must be taken without a fault, and the figure then draws nothing.
    glass->SetParam(propBlockEffect, &beyond, 0);
    Canvas clear(300, 160);
    clear.Draw(*glass);
    EXPECT_EQ(clear.At(150, 80), kWhite);
    // The bar carries no effect, so it keeps no cached rendering.
    EXPECT_EQ(bar->GetRenderCache().GetRendering(), nullptr) << "an opaque figure is drawn directly";
}

// A blurred figure's edge spreads past its outline, beyond its box too, in
// the figure's own colour.
TEST(ShapeRendering, BlurredFigureSpreadsPastItsOutline)
{
    const DRect box{60, 40, 240, 120};
    std::unique_ptr<CVxFigParts> sharp(NewFigure(figEllipse, box, Solid(kRed), Pen(lineNone, 0, 0)));
    std::unique_ptr<CVxFigParts> soft(NewFigure(figEllipse, box, Solid(kRed), Pen(lineNone, 0, 0)));
    const BLOCK_EFFECT_PARAM blur{0, 10, edgeAll};
    soft->SetParam(propBlockEffect, &blur, 0);
    Canvas sharpCanvas(300, 160), softCanvas(300, 160);
    sharpCanvas.Draw(*sharp);
    softCanvas.Draw(*soft);
    softCanvas.Save("shapes-blurred-ellipse.png");
    // Each probe lies 2 outside one side of the box 60..240 × 40..120: left, right, top, bottom.
    for (const auto& [x, y] : {std::pair{58, 80}, std::pair{242, 80}, std::pair{150, 38}, std::pair{150, 122}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_EQ(sharpCanvas.At(x, y), kWhite);
        const COLORREF spread = softCanvas.At(x, y);
        // Red blended over white keeps red full and green equal to blue.
        EXPECT_EQ(GetRValue(spread), 255);
        EXPECT_LT(GetGValue(spread), 235) << "reddened past the outline";
        EXPECT_EQ(GetGValue(spread), GetBValue(spread));
    }
    // The centre stays almost pure red and the far corner untouched.
    EXPECT_LT(GetGValue(softCanvas.At(150, 80)), 40) << "the middle stays red";
    EXPECT_EQ(softCanvas.At(5, 5), kWhite);
}

TEST(ShapeRendering, BackgroundPictureByFitMode)
{
    CVxBackGround background;
    background.SetRect(DRect{0, 0, 910, 550});
    // Sets a fit mode and returns width, height, centre x and rotation of where a 200 × 100
    // picture is drawn on the 910 × 550 card.
    auto size = [&](int32_t mode) {
        background.SetFitMode(mode);
        DRect out;
        int32_t rotation = -1;
        background.PictureDestination(DRect{0, 0, 910, 550}, 200, 100, out, rotation);
        return std::tuple{out.Width(), out.Height(), out.CenterPoint().x, rotation};
    };
    // Cover takes the larger scale, 550 / 100 = 5.5 against 910 / 200 = 4.55, giving 1100 × 550
    // centred on x = 455.
    EXPECT_EQ(size(CVxBackGround::fitCover), std::tuple(1100.0, 550.0, 455.0, 0));
    EXPECT_EQ(size(CVxBackGround::fitHeight), std::tuple(1100.0, 550.0, 455.0, 0));
    // Fitting the width takes 4.55: 910 × 455.
    EXPECT_EQ(size(CVxBackGround::fitWidth), std::tuple(910.0, 455.0, 455.0, 0));
    EXPECT_EQ(size(CVxBackGround::fitStretch), std::tuple(910.0, 550.0, 455.0, 0));
    EXPECT_EQ(size(99), std::tuple(1100.0, 550.0, 455.0, 0)) << "unknown modes cover";

    CVxBackGround::PictureBlock block = CVxBackGround::InitialPictureBlock();
    const double turn = 370.0;
    // 370 degrees at byte 64 reads back as a rotation of 10.
    std::memcpy(block.data() + 64, &turn, 8);
    background.SetPictureBlock(block);
    const auto [w, h, cx, rotation] = size(CVxBackGround::fitTrimming);
    EXPECT_EQ(w, 1100);
    EXPECT_EQ(h, 550);
    EXPECT_EQ(rotation, 10);
    EXPECT_EQ(std::get<3>(size(CVxBackGround::fitCover)), 0) << "the rotation counts in trimming only";
    block[40] = 50; // trimming to half the picture each way: drawn twice as large
    block[44] = 50;
    block[48] = 10; // 10 % to the right: the picture moves left by 10 % of its width
    background.SetPictureBlock(block);
    DRect out;
    int32_t unused = 0;
    background.SetFitMode(CVxBackGround::fitTrimming);
    background.PictureDestination(DRect{0, 0, 910, 550}, 200, 100, out, unused);
    // Half the picture each way doubles the cover size, 1100 to 2200.
    EXPECT_EQ(out.Width(), 2200);
    // Centred, the left edge is (910 − 2200) / 2 = −645, and the shift of 10 % of 2200 moves it
    // 220 further left, to −865.
    EXPECT_EQ(out.left, (910 - 2200) / 2 - 220);

    // Percentages of 0 or below, as a damaged document may hold, draw the
    // whole picture like 100 %.
    for (const int32_t bad : {0, -5}) {
        SCOPED_TRACE(bad);
        // The four-byte values at 40 and 44 are overwritten whole and the shift cleared, so only
        // the bad percentages differ from the start.
        std::memcpy(block.data() + 40, &bad, 4);
        std::memcpy(block.data() + 44, &bad, 4);
        block[48] = 0;
        background.SetPictureBlock(block);
        background.PictureDestination(DRect{0, 0, 910, 550}, 200, 100, out, unused);
        EXPECT_EQ(out.Width(), 1100);
        EXPECT_EQ(out.Height(), 550);
    }
}

TEST(ShapeRendering, SolidAndGradientBackgroundsWithBleed)
{
    Canvas canvas(200, 120);
    CVxBackGround background;
    // The background covers x 40..160 and y 30..90 with the right and bottom edges left out, so
    // (159, 89) is blue and (160, 60) white.
    background.SetRect(DRect{40, 30, 160, 90});
    background.SetFill(Solid(kBlue));
    canvas.Render(background);
    EXPECT_EQ(canvas.At(40, 30), kBlue);
    EXPECT_EQ(canvas.At(159, 89), kBlue);
    EXPECT_EQ(canvas.At(39, 30), kWhite);
    EXPECT_EQ(canvas.At(160, 60), kWhite);
    // A bleed of 30 widens it to x 10..190 and y 0..120.
    canvas.Render(background, 30);
    EXPECT_EQ(canvas.At(10, 0), kBlue) << "a bleed of 30 grows every side";
    EXPECT_EQ(canvas.At(9, 60), kWhite);

    background.SetFill(Gradient(0, kRed, kBlue, 30));
    Canvas gradient(200, 120);
    gradient.Render(background);
    EXPECT_DOUBLE_EQ(background.GetFill().gradientAngle, 30) << "the stored angle is kept";
    // The two ends of the gradient differ.
    EXPECT_NE(gradient.At(45, 60), gradient.At(155, 60));
    CVxBackGround empty;
    empty.SetRect(DRect{0, 0, 200, 120});
    Canvas none(200, 120);
    // A new background has no fill, so nothing is drawn.
    none.Render(empty);
    EXPECT_EQ(none.At(100, 60), kWhite) << "a new background draws nothing";
}

TEST(ShapeRendering, QuarterTurnedBackgroundCoversTheTurnedCardExactly)
{
    // The card 120 x 60 about (100, 60), turned: 60 x 120 from (70, 0).
    Canvas canvas(200, 140);
    CVxBackGround background;
    // The angle is set first; the rect is the card's unturned size about (100, 60).
    background.SetAngle(90);
    background.SetRect(DRect{40, 30, 160, 90}); // as the page fits it to the card
    background.SetFill(Solid(kBlue));
    canvas.Render(background);
    // Turned 90 degrees the 120 × 60 background stands 60 × 120 over x 70..130 and y 0..120; the
    // probes sit just inside and just outside those edges.
    EXPECT_EQ(canvas.At(70, 0), kBlue);
    EXPECT_EQ(canvas.At(129, 119), kBlue);
    EXPECT_EQ(canvas.At(69, 60), kWhite);
    EXPECT_EQ(canvas.At(130, 60), kWhite);
    EXPECT_EQ(canvas.At(100, 120), kWhite);
}

TEST(ShapeRendering, SoftEdgedTransparentPictureBackgroundUnderText)
{
    using namespace render_test;
    CKadri7Doc doc;
    render_test::FakeView view{doc};
    DocumentRenderer renderer{doc, &view};
    UsePaper(doc, GridPaper({150}, {70}, 900, 550), 0); // on an A4 sheet
    CVxPartsPage& card = *doc.FrontCards()[0];
    auto* background = new CVxBackGround;
    // The 64 × 32 picture is fitted to the card with 40 % transparency and a blur of 20 on every
    // edge.
    ASSERT_EQ(background->LoadPicture(WritePicture(test_support::FreshFolder("shape-render"), "card.png", 64, 32), 0), 1);
    background->SetBlockEffect({40, 20, edgeAll});
    card.SetBackGround(background);
    card.FitBackGround(DRect{-450, -275, 450, 275});
    const LabelPlace place{150, 70, 900, 550};
    // The probes below read this sheet; the text is drawn on a copy of it, so the probed pixels
    // stay as rendered.
    const SheetImage sheet = DrawToImage(DPoint{2100, 2970}, 100, [&](GdiDC& dc) {
        renderer.RenderCard(dc, &card, kCardContent, view.GetHost(), &place, 0, kFilterAll, 1);
    });
    // Text over the background, as a card's text lies on it.
    QImage shown = sheet.image.copy(40, 10, 420, 260);
    {
        QPainter painter(&shown);
        QFont font("IPAGothic");
        font.setPixelSize(36);
        painter.setFont(font);
        painter.drawText(shown.rect(), Qt::AlignCenter, QString::fromUtf8("山田 太郎"));
    }
    shown.save(QString::fromStdString((test_support::OutputFolder() / "shapes-soft-background.png").string()));

    // Left half of the card red, right half blue, 40 % lighter; the edge fades to white.
    const COLORREF middleLeft = sheet.At(400, 345), middleRight = sheet.At(900, 345);
    EXPECT_GT(GetRValue(middleLeft), 200);
    EXPECT_GT(GetGValue(middleLeft), 80) << "transparent: white shows through";
    EXPECT_LT(GetGValue(middleLeft), 200);
    EXPECT_GT(GetBValue(middleRight), 200);
    EXPECT_LT(GetRValue(middleRight), 200);
    const COLORREF edge = sheet.At(170, 345);
    // Nearer the edge more white shows, so green rises above the middle's.
    EXPECT_GT(GetGValue(edge), GetGValue(middleLeft)) << "softer at the edge";
    EXPECT_EQ(sheet.At(100, 345), kWhite) << "nothing outside the card";
}

} // namespace
