// One business card with every shape kind, fill mode and arrowhead, drawn by
// the same code into an image and into a PDF.
#include "framework/dc/VxFDC.h"
#include "platform/gdi/PackedDib.h"
#include "tests/dc/DcTestSupport.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"

#include <QPageSize>
#include <memory>
#include <QPdfWriter>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace dc_test;

namespace {

constexpr double kCardWidth = 910;  // 0.1 mm
constexpr double kCardHeight = 550;

class Picture : public CVxDibSource {
public:
    Picture() : m_dib(MakePackedDib24(8, 8))
    {
        // A small checker of orange and teal, bottom-up rows.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                uint8_t* p = m_dib.data() + 40 + 24 * y + 3 * x;
                const bool on = (x / 2 + y / 2) % 2 == 0;
                p[0] = on ? 0x20 : 0x90;
                p[1] = on ? 0x90 : 0x80;
                p[2] = on ? 0xF0 : 0x10;
            }
    }
    const std::vector<uint8_t>* GetDibHandle() const override { return &m_dib; }

private:
    std::vector<uint8_t> m_dib;
};

FILL_PARAM Solid(COLORREF color)
{
    FILL_PARAM fill;
    fill.mode = fillSolid;
    fill.faceColor = color;
    return fill;
}

FILL_PARAM Hatch(int32_t kind)
{
    FILL_PARAM fill;
    fill.mode = fillHatch;
    fill.hatchKind = kind;
    fill.faceColor = RGB(255, 250, 220);
    fill.patternColor = RGB(40, 90, 170);
    return fill;
}

FILL_PARAM Gradient(int32_t kind, double angle = 0)
{
    FILL_PARAM fill;
    fill.mode = fillGradient;
    fill.gradientKind = kind;
    fill.gradientAngle = angle;
    fill.gradientCenter = {50, 50};
    fill.tileSide = 128;
    fill.stopCount = 3;
    const int32_t positions[] = {0, 50, 100};
    const COLORREF colors[] = {RGB(20, 40, 150), RGB(250, 250, 250), RGB(230, 120, 20)};
    std::copy(positions, positions + 3, fill.stopPositions);
    std::copy(colors, colors + 3, fill.stopColors);
    fill.detailWord1 = (kind == 4 ? 0 : 100) << 16;
    fill.detailWord2 = 30;
    return fill;
}

LINE_PARAM Line(int32_t style, double width, COLORREF color = 0)
{
    LINE_PARAM line;
    line.style = style;
    line.width = width;
    line.color = color;
    return line;
}

// Draws the card with its top-left at (0, 0) in 0.1 mm units.
void DrawSampleCard(GdiDC& dc)
{
    const Picture picture;
    // Each object draws through a DC of its own, as drawing objects do.
    std::unique_ptr<CVxFDC> current;
    const LINE_PARAM outline = Line(lineSolid, 4);
    auto params = [&](const LINE_PARAM& line, const FILL_PARAM& fill, const ARROW_PARAM* arrow = nullptr) {
        current = std::make_unique<CVxFDC>(dc);
        current->SetDrawParams(&line, arrow, &fill, &picture);
    };

    // The card's edge.
    params(Line(lineSolid, 0, RGB(160, 160, 160)), Solid(0xFFFFFF));
    current->DrawRect(0, 0, kCardWidth, kCardHeight, 0, 0, 0);

    // Row 1: every closed shape, turned, with the four fill modes.
    params(outline, Solid(RGB(250, 200, 200)));
    current->DrawRect(20, 25, 120, 105, 15, 70, 65);
    params(outline, Hatch(4));
    current->DrawRoundRect(135, 20, 235, 110, 40, 30, 0, 185, 65);
    params(outline, Gradient(1));
    current->DrawEllipse(250, 20, 360, 110, 20, 305, 65);
    params(outline, Gradient(3));
    current->DrawPie(375, 20, 465, 110, {465, 65}, {420, 110}, 0, 420, 65);
    FILL_PARAM texture;
    texture.mode = fillPicture;
    params(outline, texture);
    current->DrawChord(480, 20, 580, 110, {580, 40}, {500, 110}, 0, 530, 65);
    params(Line(lineDash, 3), Gradient(0, 45));
    const DPoint star[] = {{645, 15}, {670, 110}, {595, 50}, {695, 50}, {620, 110}};
    dc.SetPolyFillMode(WINDING);
    current->DrawPolygon(star, 5, 0);
    dc.SetPolyFillMode(ALTERNATE);
    params(outline, Hatch(5));
    const DPoint blob[] = {{710, 65}, {710, 0}, {800, 20}, {790, 65}, {780, 110}, {710, 130}, {710, 65}};
    current->DrawClosedBezier(blob, 7, 0);
    params(Line(lineSolid, 2, RGB(0, 90, 0)), Gradient(2, 30));
    const DPoint frame[] = {{810, 20}, {895, 20}, {895, 110}, {810, 110}, {830, 40}, {875, 40}, {875, 90}, {830, 90}};
    const int32_t counts[] = {4, 4};
    current->DrawPolyPolygon(frame, counts, 2, 0);

    // Row 2: the six hatch kinds.
    for (int32_t kind = 0; kind < 6; ++kind) {
        params(Line(lineSolid, 0), Hatch(kind));
        current->DrawRect(20 + kind * 70, 130, 80 + kind * 70, 180, 0, 0, 0);
    }
    // A thick outline over its fill and a colour-less fill beside them.
    FILL_PARAM none = Solid(kNoColor);
    params(Line(lineDashDotDot, 8, RGB(200, 0, 0)), none);
    current->DrawEllipse(450, 130, 600, 180, 0, 0, 0);

    // Row 3: the fourteen gradient kinds.
    for (int32_t kind = 0; kind < 14; ++kind) {
        params(Line(lineNone, 0), Gradient(kind, kind == 0 ? 30 : 0));
        current->DrawRect(20 + kind * 62, 200, 75 + kind * 62, 255, 0, 0, 0);
    }

    // Row 4: the five dash styles, thin and thick.
    for (int32_t style = 1; style <= 5; ++style) {
        params(Line(style, 0), FILL_PARAM{});
        current->DrawLine(20, 265 + style * 12, 420, 265 + style * 12);
        params(Line(style, 6, RGB(30, 60, 160)), FILL_PARAM{});
        current->DrawLine(460, 265 + style * 12, 890, 265 + style * 12);
    }

    // Row 5: arrowheads of every kind and length mode on lines, a polyline,
    // an open Bezier and an arc.
    ARROW_PARAM arrow;
    arrow.ends = arrowBoth;
    for (int32_t kind = 0; kind < 4; ++kind) {
        arrow.kind = kind;
        arrow.lengthMode = kind;
        arrow.customLength = 25;
        arrow.anglePreset = kind;
        params(Line(lineSolid, 4, RGB(120, 0, 120)), FILL_PARAM{}, &arrow);
        current->DrawLine(30 + kind * 110, 360, 120 + kind * 110, 400);
    }
    arrow.kind = arrowTriangle;
    arrow.lengthMode = 1;
    params(Line(lineDash, 3, RGB(0, 110, 110)), FILL_PARAM{}, &arrow);
    const DPoint zigzag[] = {{480, 400}, {530, 350}, {580, 400}, {630, 350}};
    current->DrawPolyline(zigzag, 4);
    arrow.kind = arrowFourPoint;
    params(Line(lineSolid, 2, RGB(160, 80, 0)), FILL_PARAM{}, &arrow);
    const DPoint wave[] = {{660, 400}, {690, 330}, {740, 470}, {770, 360}};
    current->DrawBezier(wave, 4);
    arrow.kind = arrowCircle;
    params(Line(lineSolid, 3, RGB(0, 0, 160)), FILL_PARAM{}, &arrow);
    current->DrawArc(790, 340, 890, 440, {890, 390}, {790, 390}, 0, 840, 390);
    arrow.kind = arrowOpenV;
    params(Line(lineDot, 0, RGB(0, 0, 0)), FILL_PARAM{}, &arrow);
    current->DrawArc(60, 420, 400, 540, {400, 480}, {60, 480}, 10, 230, 480);
    params(Line(lineSolid, 0, RGB(200, 0, 0)), Solid(RGB(255, 230, 230)));
    current->DrawRoundRect(460, 440, 880, 530, 60, 60, -5, 670, 485);
}

// Maps 0.1 mm to the device at its resolution, the card's corner at
// device (offset, offset).
void MapCard(GdiDC& dc, int32_t offset)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(254, 254);
    dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    dc.SetViewportOrg(offset, offset);
}

} // namespace

TEST(SampleCard, RendersToPngAndPdfThroughTheSameDC)
{
    const auto folder = test_support::OutputFolder();
    QImage image(1100, 670, QImage::Format_RGB32);
    image.setDotsPerMeterX(11811); // 300 dpi
    image.setDotsPerMeterY(11811);
    image.fill(QColor(200, 200, 200));
    {
        GdiDC dc(image);
        MapCard(dc, 12);
        DrawSampleCard(dc);
    }
    ASSERT_TRUE(image.save(QString::fromStdString((folder / "sample-card.png").string())));
    // Spot checks in device pixels (300 dpi: 1 unit = 300 / 254 px).
    auto px = [](double units) { return 12 + int(units * 300 / 254); };
    const COLORREF centre = At(image, px(305), px(65)); // the circle gradient's first stop
    EXPECT_LT(GetRValue(centre), 40);
    EXPECT_GT(GetBValue(centre), 140);
    EXPECT_EQ(At(image, px(70), px(65)), RGB(250, 200, 200));  // solid rectangle
    EXPECT_EQ(At(image, px(525), px(190) - 20), RGB(255, 255, 255)); // colour-less fill
    EXPECT_EQ(At(image, px(852), px(65)), RGB(255, 255, 255)); // hole of the frame

    const auto pdfPath = folder / "sample-card.pdf";
    {
        QPdfWriter writer(QString::fromStdString(pdfPath.string()));
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QSizeF(95, 59), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        GdiDC dc(writer);
        ASSERT_TRUE(dc.IsPrinting());
        MapCard(dc, 47);
        DrawSampleCard(dc);
    }
    const QString info = test_support::RunTool("pdfinfo", {QString::fromStdString(pdfPath.string())});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+269(\\.\\d+)? x 167(\\.\\d+)? pts"))) << info.toStdString();

    // The PDF seen as pixels shows the same card.
    QImage fromPdf = test_support::RasterisePdfPage(pdfPath, 300);
    ASSERT_FALSE(fromPdf.isNull());
    // 47 px at 600 dpi are 23.5 px at 300 dpi.
    auto pdfPx = [](double units) { return int(23.5 + units * 300 / 254); };
    EXPECT_EQ(At(fromPdf, pdfPx(70), pdfPx(65)), RGB(250, 200, 200));
    EXPECT_EQ(At(fromPdf, pdfPx(852), pdfPx(65)), RGB(255, 255, 255));
}
