/*
 * Defines the shared render-test helpers out of line. FakeHost turns the view's draw counters into
 * a person index and returns that person's text, which MergeProbePart maps to a fill colour.
 * GridPaper and UsePaper put a fixed label grid on a document and rebuild its cards. DrawToImage
 * draws into a white image mapped in 0.1 mm, and At and CountColour read pixels back from it with
 * the same conversion.
 */
#include "tests/render_sheet/RenderTestSupport.h"

#include "platform/core/WinMath.h"

#include <algorithm>
#include <stdexcept>

namespace render_test {

// The person is sheet index times label count plus the block's label index: with 10 print flags,
// sheet 1 and label 3 give person 13. An empty flag list counts as 1 label; a person outside
// persons returns 0 and leaves out unchanged.
int32_t FakeHost::GetMergeText(std::string& out, const MergeTextRequest& request, int32_t& kind, int32_t, int32_t)
{
    SheetDrawCounters& counters = m_view.DrawCounters();
    const int32_t labels = std::max<int32_t>(1, int32_t(m_view.Document().PrintFlags().size()));
    const int32_t person = counters.SheetIndex(m_printImage != 0, request.printing != 0, m_view.Document().Print().printSide) * labels +
                           counters.Block(request.printing != 0)[1];
    if (person < 0 || std::size_t(person) >= persons.size())
        return 0;
    out = persons[person];
    kind = 0;
    return 1;
}

COLORREF MergeProbePart::ColourOf(const std::string& field)
{
    if (field == "A")
        return 0xC04000;
    if (field == "B")
        return 0x00A000;
    if (field == "C")
        return 0x00C0E0;
    // Any other field, including the empty one left when no host answers, is grey.
    return 0x808080;
}

void MergeProbePart::Draw(GdiDC& dc, CVxEventDefine* event)
{
    std::string field;
    int32_t kind = 0;
    MergeTextRequest request;
    request.item = 1;
    request.printing = dc.IsPrinting() ? 1 : 0;
    if (event)
        event->GetMergeText(field, request, kind, 1, 0);
    Corners c;
    GetBoundCorners(c, 0);
    const DRect box = BoundingBox(c.data(), 4);
    // The fill covers the upright bounding box of the part's corners, so a turned part fills a
    // larger box.
    dc.FillSolidRect(box.ToRect(), ColourOf(field));
}

void ThrowingPart::Draw(GdiDC&, CVxEventDefine*) { throw std::runtime_error("cannot draw"); }

FORMDATA GridPaper(std::vector<double> columns, std::vector<double> rows, double w, double h, int32_t shape,
                   double hole)
{
    FORMDATA paper;
    paper.UnitCode = kFormUnitTenthMm;
    paper.LayoutKind = kFormLayoutFixed;
    FORMDATA_FIXED block;
    block.columns = std::move(columns);
    block.rows = std::move(rows);
    block.width = w;
    block.height = h;
    block.shape = shape;
    block.innerDiameter = hole;
    paper.Front.blocks = {block};
    paper.Back.blocks = {block};
    return paper;
}

void UsePaper(CKadri7Doc& doc, const FORMDATA& paper, int32_t oneCardPerBlock)
{
    doc.Paper() = paper;
    doc.SetOneCardPerBlock(oneCardPerBlock);
    doc.ResetCards(0);
}

CVxBackGround* SolidBackground(const DPoint& size, COLORREF colour)
{
    auto* background = new CVxBackGround;
    // The box is centred on the origin: 900 x 550 gives -450, -275, 450, 275.
    background->SetRect(DRect{-size.x / 2, -size.y / 2, size.x / 2, size.y / 2});
    FILL_PARAM fill;
    fill.mode = fillSolid;
    fill.faceColor = colour;
    background->SetFill(fill);
    return background;
}

COLORREF SheetImage::At(double x, double y) const
{
    // Sheet units are 0.1 mm and an inch is 254 of them; at 127 dpi (600, 345) is pixel (300,
    // 172), truncated. Off-image points give kNoColor, which matches no drawn colour.
    const int px = int(x * dpi / 254.0), py = int(y * dpi / 254.0);
    if (!image.valid(px, py))
        return kNoColor;
    const QRgb rgb = image.pixel(px, py);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

SheetImage DrawToImage(const DPoint& sheet, int32_t dpi, const std::function<void(GdiDC&)>& draw)
{
    SheetImage result;
    result.dpi = dpi;
    result.sheet = sheet;
    result.image = QImage(MulDiv(TruncToInt(sheet.x), dpi, 254), MulDiv(TruncToInt(sheet.y), dpi, 254),
                          QImage::Format_RGB32);
    // 127 dpi is 5000 dots per metre.
    result.image.setDotsPerMeterX(RoundHalfAway(dpi / 0.0254));
    result.image.setDotsPerMeterY(RoundHalfAway(dpi / 0.0254));
    // The white fill makes every pixel not drawn read back as kWhite.
    result.image.fill(Qt::white);
    GdiDC dc(result.image);
    SetSheetMapping(dc, sheet.x, sheet.y);
    draw(dc);
    return result;
}

int32_t CountColour(const SheetImage& sheet, const DRect& area, COLORREF colour)
{
    int32_t count = 0;
    const int x0 = int(area.left * sheet.dpi / 254.0), x1 = int(area.right * sheet.dpi / 254.0);
    const int y0 = int(area.top * sheet.dpi / 254.0), y1 = int(area.bottom * sheet.dpi / 254.0);
    // Pixel ranges are half-open, and pixels outside the image are skipped rather than counted.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (sheet.image.valid(x, y)) {
                const QRgb rgb = sheet.image.pixel(x, y);
                count += RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)) == colour;
            }
    return count;
}

} // namespace render_test
