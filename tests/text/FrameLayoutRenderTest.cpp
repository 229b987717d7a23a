// The general road of a frame's text layout, drawn: a horizontal name, a
// vertical address in an "@" face, texts fitted by width, by height and
// both, and the same frame to an image and to PDF. The pictures are written
// to the test output folder.
#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "tests/support/PdfFiles.h"
#include "text/FrameParts.h"

#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

constexpr int kDpi = 300;

std::filesystem::path OutputFolder()
{
    const std::filesystem::path folder = std::filesystem::path(KADRI_TEST_OUTPUT_DIR) / "frame_layout";
    std::filesystem::create_directories(folder);
    return folder;
}

std::unique_ptr<CVxFrameParts> NewFrame(const DRect& box, const char* utf8Text)
{
    auto frame = std::make_unique<CVxFrameParts>();
    frame->SetRectPoints(box);
    frame->RecalcPoints();
    frame->SetFreeText(Sjis(utf8Text));
    FRAME_TEXT_STYLE& style = frame->Style();
    style.fontJapanese.face = Sjis("ＭＳ 明朝");
    style.fontAlpha.face = Sjis("ＭＳ 明朝");
    style.charSpacing = 0;
    style.lineSpacing = 10;
    return frame;
}

// Document units (0.1 mm) mapped to the device at its resolution.
void MapDocument(GdiDC& dc, int dpi)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(254, 254);
    dc.SetViewportExt(dpi, dpi);
}

// Draws the laid-out cells: each character's glyphs from the top of its
// cell along the font's escapement, as the text rendering does.
void DrawCells(GdiDC& dc, CVxFrameParts& frame)
{
    const std::vector<DRect>& cells = frame.GetLayoutCache(dc);
    const FrameLayoutValues& values = frame.LayoutValues();
    std::optional<GdiFont> japanese;
    std::optional<GdiFont> alpha;
    frame.CreateStyleFont(japanese, frame.Style().fontJapanese, values.charSize, values.widthRatio, 0, 0);
    frame.CreateStyleFont(alpha, frame.Style().fontAlpha, values.charSize, values.widthRatio, 0, 0);
    const DPoint origin = frame.GetStoredPoints().front();
    std::vector<uint32_t> codes;
    std::vector<std::string> lines;
    frame.SplitLines(frame.GetFreeText(), lines, 0, 0, nullptr, nullptr);
    for (const std::string& line : lines)
        for (uint32_t code : Cp932Codes(line))
            codes.push_back(code);
    ASSERT_EQ(codes.size(), cells.size());
    QPainterPath path;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        std::string character = codes[i] > 0xFF ? std::string{char(codes[i] >> 8), char(codes[i] & 0xFF)}
                                                 : std::string(1, char(codes[i]));
        const GdiFont& font = codes[i] > 0xFF ? *japanese : *alpha;
        path.addPath(font.TextPath(origin.x + cells[i].left, origin.y + cells[i].top, character));
    }
    QTransform toDevice;
    const QPointF zero = dc.MapToDevice(0, 0);
    toDevice.translate(zero.x(), zero.y());
    toDevice.scale(dc.ScaleX(), dc.ScaleY());
    dc.PreparePainter();
    dc.Painter().save();
    dc.Painter().setRenderHint(QPainter::Antialiasing, true);
    dc.Painter().fillPath(toDevice.map(path), Qt::black);
    dc.Painter().restore();
}

// Frame outline in grey, then the text; returns the cells.
std::vector<DRect> Render(GdiDC& dc, CVxFrameParts& frame)
{
    MapDocument(dc, dc.GetDeviceCaps(LOGPIXELSX));
    const DRect box = BoundingBox(frame.GetPoints(), int32_t(frame.GetPointCount()));
    dc.SelectPen(GdiPen::Create(PS_SOLID, 0, 0xC0C0C0));
    dc.SelectBrush(GdiBrush::Null());
    dc.Rectangle(TruncToInt(box.left), TruncToInt(box.top), TruncToInt(box.right), TruncToInt(box.bottom));
    EXPECT_EQ(frame.LayoutGlyphs(dc, frame.GetFreeText()), 1);
    DrawCells(dc, frame);
    return frame.GetLayoutCache(dc);
}

QImage NewImage(int widthUnits, int heightUnits)
{
    QImage image(widthUnits * kDpi / 254, heightUnits * kDpi / 254, QImage::Format_RGB32);
    image.setDotsPerMeterX(RoundHalfAway(kDpi / 0.0254));
    image.setDotsPerMeterY(RoundHalfAway(kDpi / 0.0254));
    image.fill(Qt::white);
    return image;
}

// The ink (dark pixels) inside a device rectangle.
QRect InkBox(const QImage& image, const QRect& area)
{
    QRect ink;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QRect DeviceRect(const DRect& cell, const DPoint& origin)
{
    const double scale = kDpi / 254.0;
    return QRectF(QPointF((origin.x + cell.left) * scale, (origin.y + cell.top) * scale),
                  QPointF((origin.x + cell.right) * scale, (origin.y + cell.bottom) * scale))
        .normalized()
        .toAlignedRect();
}

QImage RenderToImage(CVxFrameParts& frame, int widthUnits, int heightUnits, const char* name,
                     std::vector<DRect>& cells)
{
    QImage image = NewImage(widthUnits, heightUnits);
    {
        GdiDC dc(image);
        cells = Render(dc, frame);
    }
    image.save(QString::fromStdString((OutputFolder() / name).string()));
    return image;
}

TEST(FrameLayoutRender, HorizontalName)
{
    auto frame = NewFrame({50, 50, 950, 200}, "山田 太郎");
    frame->Style().alignment = 1;
    std::vector<DRect> cells;
    const QImage image = RenderToImage(*frame, 1000, 250, "name_horizontal.png", cells);
    // The automatic size fills the 150 units across; centred along.
    EXPECT_EQ(frame->Style().size, TruncToInt(150 * 720 / 254.0));
    const QRect ink = InkBox(image, image.rect().adjusted(2, 2, -2, -2));
    const double scale = kDpi / 254.0;
    EXPECT_GT(ink.height(), 110 * scale);
    EXPECT_LE(ink.bottom(), 200 * scale);
    EXPECT_NEAR((ink.left() + ink.right()) / 2.0, 500 * scale, 6 * scale);
    // Five cells on one row, each after the other.
    ASSERT_EQ(cells.size(), 5u);
    for (std::size_t i = 1; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].top, cells[0].top);
        EXPECT_DOUBLE_EQ(cells[i].left, cells[i - 1].right);
    }
}

TEST(FrameLayoutRender, VerticalAddressInAtFace)
{
    // Kanji stand upright, the long vowel mark takes its vertical form and
    // the Latin run lies on its side.
    auto frame = NewFrame({50, 50, 200, 750}, "東京都ー一ABC");
    frame->Style().direction = 0;
    frame->Style().linePosition = 2;
    std::vector<DRect> cells;
    const QImage image = RenderToImage(*frame, 250, 800, "address_vertical.png", cells);
    ASSERT_EQ(cells.size(), 8u);
    const DPoint origin = frame->GetStoredPoints().front();
    // Cells run down the column from the top right corner.
    for (std::size_t i = 1; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].left, cells[0].left);
        EXPECT_DOUBLE_EQ(cells[i].top, cells[i - 1].top + cells[i - 1].Width());
    }
    // The glyph of a cell lies to the left of its reference edge, one cell
    // height wide, a cell width long.
    auto ink = [&](std::size_t i) {
        const DRect& c = cells[i];
        return InkBox(image, DeviceRect({c.left - c.Height(), c.top, c.left, c.top + c.Width()}, origin));
    };
    const QRect dash = ink(3), one = ink(4), a = ink(5);
    ASSERT_FALSE(dash.isEmpty());
    ASSERT_FALSE(one.isEmpty());
    ASSERT_FALSE(a.isEmpty());
    EXPECT_GT(dash.height(), 2 * dash.width()) << "ー should be vertical in a column";
    EXPECT_GT(one.width(), 2 * one.height()) << "一 should stay upright";
    // "A" on its side: its apex points to the right of the column, so its
    // ink is wider at the left than at the right.
    const int leftColumn = InkBox(image, QRect(a.left() + a.width() / 5, a.top(), 1, a.height())).height();
    const int rightColumn = InkBox(image, QRect(a.right() - a.width() / 5, a.top(), 1, a.height())).height();
    EXPECT_GT(leftColumn, rightColumn);
}

TEST(FrameLayoutRender, FittedByWidthHeightAndBoth)
{
    // By width only: fit to the frame stretches the short line along.
    auto byWidth = NewFrame({20, 20, 620, 120}, "ABC");
    byWidth->Style().sizeMode = 1;
    std::vector<DRect> cells;
    const QImage wide = RenderToImage(*byWidth, 640, 140, "fit_width.png", cells);
    EXPECT_GT(byWidth->Style().widthRatio, 150.0);
    const QRect wideInk = InkBox(wide, wide.rect().adjusted(2, 2, -2, -2));
    EXPECT_GT(wideInk.width(), 560 * kDpi / 254.0);

    // By height only: automatic, a short line takes the size across.
    auto byHeight = NewFrame({20, 20, 620, 120}, "ABC");
    const QImage high = RenderToImage(*byHeight, 640, 140, "fit_height.png", cells);
    EXPECT_EQ(byHeight->Style().size, TruncToInt(100 * 720 / 254.0));
    EXPECT_DOUBLE_EQ(byHeight->Style().widthRatio, 100.0);

    // Both: a long line in fit-to-frame mode is squeezed along and fills
    // across.
    auto both = NewFrame({20, 20, 620, 120}, "株式会社サンプル商事 営業本部 第一営業部");
    both->Style().sizeMode = 1;
    const QImage squeezed = RenderToImage(*both, 640, 140, "fit_both.png", cells);
    EXPECT_LT(both->Style().widthRatio, 60.0);
    EXPECT_EQ(both->Style().size, TruncToInt(100 * 720 / 254.0));
    const QRect bothInk = InkBox(squeezed, squeezed.rect().adjusted(2, 2, -2, -2));
    EXPECT_LE(bothInk.right(), 622 * kDpi / 254.0);
    EXPECT_GT(bothInk.width(), 540 * kDpi / 254.0);
}

TEST(FrameLayoutRender, ScreenAndPdfPlaceGlyphsAlike)
{
    const int widthUnits = 700, heightUnits = 300;
    auto frame = NewFrame({50, 50, 650, 250}, "山田 太郎\r\nTEL 03-1234-5678");
    frame->Style().alignment = 1;
    std::vector<DRect> screenCells;
    const QImage screen = RenderToImage(*frame, widthUnits, heightUnits, "same_screen.png", screenCells);

    const std::filesystem::path pdf = OutputFolder() / "same_pdf.pdf";
    std::vector<DRect> printCells;
    {
        QPdfWriter writer(QString::fromStdString(pdf.string()));
        writer.setResolution(kDpi);
        writer.setPageSize(QPageSize(QSizeF(widthUnits / 10.0, heightUnits / 10.0), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        GdiDeviceCaps caps;
        caps.printing = true;
        caps.dpiX = caps.dpiY = kDpi;
        caps.width = screen.width();
        caps.height = screen.height();
        GdiDC dc(writer, caps);
        printCells = Render(dc, *frame);
    }
    // Measured at one virtual resolution: the same cells on both.
    ASSERT_EQ(printCells.size(), screenCells.size());
    for (std::size_t i = 0; i < printCells.size(); ++i) {
        EXPECT_EQ(printCells[i].left, screenCells[i].left);
        EXPECT_EQ(printCells[i].top, screenCells[i].top);
        EXPECT_EQ(printCells[i].right, screenCells[i].right);
    }
    QImage printed = test_support::RasterisePdfPage(pdf, kDpi);
    ASSERT_FALSE(printed.isNull());
    printed = printed.convertToFormat(QImage::Format_RGB32);
    const DPoint origin = frame->GetStoredPoints().front();
    int compared = 0;
    for (const DRect& cell : screenCells) {
        const QRect area = DeviceRect(cell, origin).adjusted(-2, -2, 2, 2);
        const QRect a = InkBox(screen, area), b = InkBox(printed, area);
        if (a.isEmpty() && b.isEmpty())
            continue; // a space
        ++compared;
        EXPECT_LE(std::abs(a.left() - b.left()), 1) << compared;
        EXPECT_LE(std::abs(a.top() - b.top()), 1) << compared;
        EXPECT_LE(std::abs(a.right() - b.right()), 1) << compared;
        EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1) << compared;
    }
    EXPECT_GT(compared, 15);
}

} // namespace
