// A card with a figure of each kind, a closed polyline and a line, filled
// yellow and outlined 1 mm blue, printed to PDF through the document's print
// path: a 254-dpi raster (one pixel a tenth of a millimetre) shows each
// filled kind's fill and outline in its place, and no fill for the arc and
// the line.
#include "app/render/SheetLabels.h"
#include "shapes/FigParts.h"
#include "shapes/LineParts.h"
#include "shapes/PolyParts.h"
#include "tests/print_job/DefaultPaperCard.h"
#include "tests/support/PdfFiles.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

constexpr LINE_PARAM kOutline{lineSolid, 10.0, 0xFF0000}; // blue, 1 mm
constexpr COLORREF kFillColour = 0x00FFFF;                // yellow

FILL_PARAM YellowFill()
{
    FILL_PARAM fill;
    fill.mode = fillSolid;
    fill.faceColor = kFillColour;
    return fill;
}

struct Cell {
    const char* name;
    DRect box; // card units, the card's centre at the origin
    bool filled;
    bool centreFilled; // the box's centre lies in the fill
};

bool IsYellow(QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 90; }
bool IsBlue(QRgb p) { return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) > 200; }

TEST(FigureCardPdf, EachKindIsFilledAndOutlinedInItsPlace)
{
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed (poppler-utils: scripts/install-deps.sh)";
    DefaultPaperCard sheet;
    CKadri7Doc& doc = sheet.doc;
    CKadri7View& view = *sheet.view;
    CVxPartsPage* card = sheet.Card();
    ASSERT_NE(card, nullptr);

    // Three rows of three cells of 240 x 130 on the card.
    std::vector<Cell> cells;
    const auto boxAt = [](int i) {
        const double left = -390 + (i % 3) * 270, top = -230 + (i / 3) * 160;
        return DRect{left, top, left + 240, top + 130};
    };
    const char* const kNames[7] = {"rectangle", "rounded rectangle", "polygon", "ellipse", "pie", "chord", "arc"};
    for (int kind = 0; kind < 7; ++kind) {
        auto* figure = new CVxFigParts;
        figure->SetKind(kind);
        figure->SetRectPoints(boxAt(kind));
        FIGSHAPE_PARAM shape = DefaultFigShape();
        shape.point1 = {30, 30};
        if (kind >= figPie) { // a half of the ellipse
            shape.point2 = {1000, 0};
            shape.point3 = {-1000, 0};
        }
        figure->SetBlocks(kOutline, ARROW_PARAM{}, YellowFill(), shape);
        card->AddPart(figure);
        const bool fan = kind >= figPie;
        cells.push_back({kNames[kind], boxAt(kind), kind != figArc, !fan});
    }
    auto* polyline = new CVxPolyParts;
    const DRect triangle = boxAt(7);
    polyline->AddPoint(triangle.left, triangle.bottom);
    polyline->AddPoint((triangle.left + triangle.right) / 2, triangle.top);
    polyline->AddPoint(triangle.right, triangle.bottom);
    polyline->SetClosed(1);
    polyline->SetBlocks(kOutline, ARROW_PARAM{}, YellowFill());
    card->AddPart(polyline);
    cells.push_back({"closed polyline", triangle, true, true});
    auto* line = new CVxLineParts;
    const DRect stroke = boxAt(8);
    line->SetRectPoints(stroke);
    line->SetBlocks(kOutline, ARROW_PARAM{});
    card->AddPart(line);
    cells.push_back({"line", stroke, false, false});

    const std::filesystem::path folder = test_support::FreshFolder("figure_card_pdf");
    const std::filesystem::path pdf = folder / "figures.pdf";
    ASSERT_GE(test_support::PrintToPdf(doc, view, pdf), 1);
    const QImage page = test_support::RasterisePdfPage(pdf, 254);
    ASSERT_FALSE(page.isNull());

    const std::vector<SheetLabel> labels = CollectSheetLabels(doc.Paper(), 1);
    ASSERT_FALSE(labels.empty());
    const LabelPlace& place = labels[0].place;
    const auto pixelOf = [&](double x, double y) {
        return QPoint(int(place.x + place.w / 2 + x), int(place.y + place.h / 2 + y));
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.name);
        int yellow = 0, blue = 0;
        const QPoint topLeft = pixelOf(cell.box.left - 10, cell.box.top - 10);
        const QPoint bottomRight = pixelOf(cell.box.right + 10, cell.box.bottom + 10);
        for (int y = topLeft.y(); y <= bottomRight.y(); ++y)
            for (int x = topLeft.x(); x <= bottomRight.x(); ++x) {
                const QRgb p = page.pixel(x, y);
                yellow += IsYellow(p);
                blue += IsBlue(p);
            }
        EXPECT_GT(blue, 1000) << "the 1 mm outline";
        if (cell.filled)
            EXPECT_GT(yellow, 2000);
        else
            EXPECT_EQ(yellow, 0);
        if (cell.centreFilled) {
            const QPoint centre = pixelOf((cell.box.left + cell.box.right) / 2, (cell.box.top + cell.box.bottom) / 2 + 20);
            EXPECT_TRUE(IsYellow(page.pixel(centre))) << std::hex << page.pixel(centre);
        }
    }
    // The rectangle's left edge is blue half way down, its fill just inside.
    const DRect rect = cells[0].box;
    EXPECT_TRUE(IsBlue(page.pixel(pixelOf(rect.left, (rect.top + rect.bottom) / 2))));
    EXPECT_TRUE(IsYellow(page.pixel(pixelOf(rect.left + 15, (rect.top + rect.bottom) / 2))));
}

} // namespace
