// The address and name roads drawn: addresses split at their number onto
// two lines (horizontal, vertical with kanji numerals, vertical with lot
// numbers across the column) and evenly spaced names with and without an
// outline. The pictures go to test-output/roads; the probes check the ink
// against the cells and the table's gaps.
#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"
#include "persons/ProfileStore.h"
#include "platform/gdi/GdiDC.h"
#include "tests/support/TestSupport.h"
#include "text/FrameParts.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr int kDpi = 300;
constexpr double kScale = kDpi / 254.0;

std::unique_ptr<CVxFrameParts> NewFrame(const DRect& box, int32_t direction)
{
    auto frame = std::make_unique<CVxFrameParts>();
    frame->SetRectPoints(box);
    frame->RecalcPoints();
    FRAME_TEXT_STYLE& style = frame->Style();
    style.fontJapanese.face = Sjis("ＭＳ 明朝");
    style.fontAlpha.face = Sjis("ＭＳ 明朝");
    style.direction = direction;
    style.charSpacing = 0;
    style.lineSpacing = 20;
    style.linePosition = 2;
    style.sizeMode = 2;
    style.size = 100;
    return frame;
}

struct Canvas {
    QImage image;
    explicit Canvas(int widthUnits, int heightUnits)
        : image(int(widthUnits * kScale), int(heightUnits * kScale), QImage::Format_RGB32)
    {
        image.fill(Qt::white);
    }
    void Save(const char* name) const
    {
        const auto folder = test_support::OutputFolder() / "roads";
        std::filesystem::create_directories(folder);
        image.save(QString::fromStdString((folder / name).string()));
    }
};

void MapDocument(GdiDC& dc)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(254, 254);
    dc.SetViewportExt(kDpi, kDpi);
}

// Fills text drawn from the top of the cell at (x, y) along the font's
// escapement, as the text rendering does.
void FillText(GdiDC& dc, const GdiFont& font, double x, double y, std::string_view text, QColor colour)
{
    QTransform toDevice;
    toDevice.scale(dc.ScaleX(), dc.ScaleY());
    dc.PreparePainter();
    dc.Painter().save();
    dc.Painter().setRenderHint(QPainter::Antialiasing, true);
    dc.Painter().fillPath(toDevice.map(font.TextPath(x, y, text)), colour);
    dc.Painter().restore();
}

void DrawBox(GdiDC& dc, const DRect& box)
{
    dc.SelectPen(GdiPen::Create(PS_SOLID, 0, 0xC0C0C0));
    dc.SelectBrush(GdiBrush::Null());
    dc.Rectangle(TruncToInt(box.left), TruncToInt(box.top), TruncToInt(box.right), TruncToInt(box.bottom));
}

// The ink (pixels darker than mid grey, or of the colour) inside a
// document rectangle.
QRect InkBox(const QImage& image, const DRect& area, QRgb colour = 0)
{
    const QRect device = QRectF(QPointF(area.left * kScale, area.top * kScale),
                                QPointF(area.right * kScale, area.bottom * kScale))
                             .normalized()
                             .toAlignedRect()
                             .intersected(image.rect());
    QRect ink;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const bool red = qRed(p) > 180 && qGreen(p) < 120 && qBlue(p) < 120;
            const bool hit = colour ? red : qRed(p) < 128 && qGray(p) < 128;
            if (hit)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

// Draws the address road's cells of a frame, each unit with the font the
// layout measured it with.
std::vector<DRect> DrawAddress(GdiDC& dc, CVxFrameParts& frame, std::string_view text, std::vector<std::string>& units)
{
    const DPoint origin = frame.GetStoredPoints().front();
    const DRect box = BoundingBox(frame.GetPoints(), int32_t(frame.GetPointCount()));
    DrawBox(dc, box);
    EXPECT_EQ(frame.LayoutAddressGlyphs(dc, 0, text), 1);
    const std::vector<DRect> cells = frame.GetLayoutCache(dc);
    std::vector<std::string> lines;
    frame.SplitAddressLines(text, lines, 0);
    const FrameLayoutValues& v = frame.LayoutValues();
    const bool vertical = frame.Style().direction == 0;
    std::optional<GdiFont> characters;
    std::optional<GdiFont> runs;
    frame.CreateStyleFont(characters, frame.Style().fontJapanese, v.charSize, v.widthRatio, 0, 0);
    frame.CreateStyleFont(runs, frame.Style().fontJapanese, v.charSize, v.widthRatio, 0, 1);
    std::size_t i = 0;
    for (std::string_view rest : lines) {
        std::string unit;
        int32_t singleByte = 0;
        while (CVxFrameParts::NextUnit(rest, unit, singleByte) && i < cells.size()) {
            std::optional<GdiFont> font = singleByte ? runs : characters;
            if (vertical && singleByte) {
                const double size = v.charSize * v.widthRatio / 100.0;
                frame.CreateStyleFont(font, frame.Style().fontJapanese, size, 100.0, 0, 1);
                const double natural = font->GetTextExtent(unit).cx;
                frame.CreateStyleFont(font, frame.Style().fontJapanese, size, v.charSize / natural * 100.0, 0, 1);
            }
            FillText(dc, *font, origin.x + cells[i].left, origin.y + cells[i].top, unit, Qt::black);
            units.push_back(unit);
            ++i;
        }
    }
    EXPECT_EQ(i, cells.size());
    std::vector<DRect> placed = cells;
    for (DRect& cell : placed)
        cell.Offset(origin.x, origin.y);
    return placed;
}

struct AddressPicture {
    QImage image;
    std::vector<std::string> units;
    std::vector<DRect> cells;
};

// Renders the address of a frame onto a canvas of the given size and
// saves the picture.
AddressPicture RenderAddress(CVxFrameParts& frame, int widthUnits, int heightUnits, const char* utf8Text,
                             const char* file)
{
    Canvas canvas(widthUnits, heightUnits);
    AddressPicture picture;
    {
        GdiDC dc(canvas.image);
        MapDocument(dc);
        picture.cells = DrawAddress(dc, frame, Sjis(utf8Text), picture.units);
    }
    canvas.Save(file);
    picture.image = canvas.image;
    return picture;
}

TEST(AddressRoad, HorizontalAddressSplitsAtTheNumber)
{
    auto frame = NewFrame({20, 20, 620, 180}, 1);
    const auto [image, units, cells] =
        RenderAddress(*frame, 640, 200, "東京都港区本町\r\n３丁目１５－２　グリーンビル５階", "address-horizontal.png");
    ASSERT_EQ(units.size(), 7u + 16u);
    EXPECT_EQ(cp932::ToUtf8(units[7]), "３");
    EXPECT_EQ(cp932::ToUtf8(units[12]), "‐");
    // The second line: one size and two line gaps below the first.
    const double size = frame->LayoutValues().charSize;
    EXPECT_NEAR(cells[7].top - cells[0].top, size + 2 * 0.2 * size, 1.0);
    EXPECT_NEAR(cells[7].left, cells[0].left, 1.0);
    // Every character's ink lies in its cell.
    for (std::size_t i : {0u, 6u, 7u, 22u}) {
        DRect cell = cells[i];
        const QRect ink = InkBox(image, cell);
        EXPECT_FALSE(ink.isEmpty()) << i;
    }
}

TEST(AddressRoad, VerticalAddressWithKanjiNumerals)
{
    auto frame = NewFrame({20, 20, 220, 720}, 0);
    frame->Style().toKanjiDigits = 1;
    const auto [image, units, cells] = RenderAddress(*frame, 240, 740, "東京都港区本町\r\n３丁目１５－２　グリーンビル５階",
                                                     "address-vertical-kanji.png");
    std::string second;
    for (std::size_t i = 7; i < units.size(); ++i)
        second += units[i];
    EXPECT_EQ(cp932::ToUtf8(second), "三丁目一五‐二　グリーンビル五階");
    // The second column stands left of the first, one size and two gaps away.
    const double size = frame->LayoutValues().charSize;
    EXPECT_NEAR(cells[0].left - cells[7].left, size + 2 * 0.2 * size, 1.0);
    // The ink of a kanji lies left of its column's right edge, upright: 一
    // is a wide, flat stroke.
    EXPECT_EQ(cp932::ToUtf8(units[10]), "一");
    const DRect column{cells[10].left - size, cells[10].top + 0.15 * size, cells[10].left + 2,
                       cells[10].top + 0.85 * size};
    const QRect ink = InkBox(image, column);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.width(), 3 * ink.height());
}

TEST(AddressRoad, VerticalLotNumbersStandAcrossTheColumn)
{
    auto frame = NewFrame({20, 20, 220, 720}, 0);
    frame->Style().lotNumbersHorizontal = 1;
    const auto [image, units, cells] =
        RenderAddress(*frame, 240, 740, "港区本町\r\n１２－３　ビル４５階", "address-vertical-lot-numbers.png");
    // 12 and 3 are one unit each, with the vertical dash between them.
    ASSERT_GE(units.size(), 7u);
    EXPECT_EQ(units[4], "12");
    EXPECT_EQ(cp932::ToUtf8(units[5]), "‐");
    EXPECT_EQ(units[6], "3");
    // The run's ink is centred on the column (a character's height standing
    // for its width, also for the first unit of a line) and no wider than
    // one character.
    const double size = frame->LayoutValues().charSize;
    const double columnRight = cells[5].left;
    const double columnWidth = cells[5].Height();
    const QRect ink = InkBox(image, {columnRight - columnWidth, cells[4].top, columnRight, cells[4].bottom});
    ASSERT_FALSE(ink.isEmpty());
    const double centre = (ink.left() + ink.right() + 1) / 2.0 / kScale;
    EXPECT_NEAR(centre, columnRight - columnWidth / 2, size * 0.1);
    EXPECT_LE(ink.width(), size * kScale * 1.05);
}

TEST(AddressRoad, JustifiedAddressFillsTheBox)
{
    auto frame = NewFrame({20, 20, 620, 120}, 1);
    frame->Style().alignment = 3;
    const auto [image, units, cells] = RenderAddress(*frame, 640, 140, "本町３－１５", "address-justified.png");
    ASSERT_EQ(cells.size(), 6u);
    // The spacing comes from the unit count: the line nearly reaches the
    // box's end, the units evenly apart.
    EXPECT_NEAR(cells.back().right, 620.0, 0.2 * frame->LayoutValues().charSize);
    EXPECT_NEAR(cells[2].left - cells[1].left, cells[5].left - cells[4].left, 1.0);
    // A single unit is not spread.
    auto single = NewFrame({20, 20, 620, 120}, 1);
    single->Style().alignment = 3;
    single->Style().charSpacing = 7;
    const auto one = RenderAddress(*single, 640, 140, "本", "address-justified-single.png");
    EXPECT_EQ(single->LayoutValues().charSpacing, 7.0);
    EXPECT_EQ(one.cells.front().left, 20.0);
}

// Draws a spaced name: one outline layer (when width is not 0), then the
// filled characters in their cells; returns the cells on the card.
std::vector<DRect> DrawName(GdiDC& dc, CVxFrameParts& frame, std::string_view name, uint16_t outlineWidth)
{
    const DRect box = BoundingBox(frame.GetStoredPoints().data(), int32_t(frame.GetPointCount()));
    DrawBox(dc, box);
    if (outlineWidth) {
        frame.Style().outline.width = outlineWidth;
        frame.Style().outline.color = 0x0000FF; // red
        frame.OutlineNameText(dc, name, 0, 0, 2);
    }
    std::string family, given, spare;
    SplitPersonName(name, family, given, spare);
    const NAME_ALIGN_ENTRY* entry =
        NameAlignTable::Program().Find(CVxFrameParts::CountChars(family), CVxFrameParts::CountChars(given));
    frame.PrepareSpacedName(family, given, entry);
    std::vector<DRect> cells;
    frame.LayoutNameGlyphs(cells, family, given);
    const FrameLayoutValues& v = frame.LayoutValues();
    std::optional<GdiFont> font;
    frame.CreateStyleFont(font, frame.Style().fontJapanese, v.charSize, v.widthRatio, 0, 0);
    const std::string whole = family + given;
    const bool vertical = frame.Style().direction == 0;
    const double dx = (vertical ? box.right : box.left) + RoundHalfAway(v.offsetX - (vertical ? v.firstLineOffset : 0));
    const double dy = box.top + RoundHalfAway(v.offsetY + (vertical ? 0 : v.firstLineOffset));
    for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
        cells[i].Offset(dx, dy);
        FillText(dc, *font, cells[i].left, cells[i].top, std::string_view(whole).substr(2 * i, 2), Qt::black);
    }
    cells.pop_back();
    return cells;
}

TEST(NameRoad, EvenlySpacedNamesWithAndWithoutOutline)
{
    NameAlignTable::Program().Clear();
    NameAlignTable::Program().LoadIfEmpty();
    const char* names[] = {"山田　光", "林　太郎", "山田　花子", "佐々木　誠"};
    Canvas canvas(1100, 520);
    {
        GdiDC dc(canvas.image);
        MapDocument(dc);
        for (int row = 0; row < 4; ++row)
            for (int outline = 0; outline < 2; ++outline) {
                auto frame = NewFrame({20.0 + 540 * outline, 20.0 + 125 * row, 520.0 + 540 * outline, 120.0 + 125 * row}, 1);
                frame->Style().nameArrange = 1;
                frame->Style().alignment = 1;
                frame->Style().linePosition = 1;
                const std::string name = Sjis(names[row]);
                const std::vector<DRect> cells = DrawName(dc, *frame, name, outline ? 60 : 0);

                // Probes: the ink of each character starts where its cell
                // starts, and the cells follow the table's gaps.
                std::string family, given, spare;
                SplitPersonName(name, family, given, spare);
                const int32_t nf = CVxFrameParts::CountChars(family);
                const int32_t ng = CVxFrameParts::CountChars(given);
                const NAME_ALIGN_ENTRY* entry = NameAlignTable::Program().Find(nf, ng);
                ASSERT_NE(entry, nullptr) << names[row];
                const FrameLayoutValues& v = frame->LayoutValues();
                const double cx = cells[0].Width();
                for (int32_t i = 0; i + 1 < int32_t(cells.size()); ++i) {
                    double expected = cx;
                    if (i + 1 < nf)
                        expected += cx * entry->familyGap / 100.0;
                    else if (i + 1 == nf)
                        expected += v.widthRatio / 100.0 * v.charSize * entry->nameGap / 100.0;
                    else
                        expected += cx * entry->givenGap / 100.0;
                    EXPECT_NEAR(cells[std::size_t(i) + 1].left - cells[std::size_t(i)].left, expected, 0.01)
                        << names[row] << " " << i;
                }
                for (std::size_t i = 0; i < cells.size(); ++i) {
                    const QRect ink = InkBox(canvas.image, cells[i]);
                    ASSERT_FALSE(ink.isEmpty()) << names[row] << " " << i;
                    EXPECT_LT(std::abs(ink.left() / kScale - cells[i].left), cx * 0.25) << names[row] << " " << i;
                }
                // The name is centred in its box.
                const DRect box = BoundingBox(frame->GetStoredPoints().data(), int32_t(frame->GetPointCount()));
                EXPECT_NEAR(cells.front().left - box.left, box.right - cells.back().right, 2.0) << names[row];
                if (outline) {
                    // The outline shows evenly around the last glyph.
                    const DRect last = cells.back();
                    const DRect around{last.left - 5, last.top - 5, last.right + 5, last.bottom + 5};
                    const QRect red = InkBox(canvas.image, around, qRgb(255, 0, 0));
                    const QRect black = InkBox(canvas.image, around);
                    ASSERT_FALSE(red.isEmpty());
                    EXPECT_NEAR(black.left() - red.left(), red.right() - black.right(), 1) << names[row];
                    EXPECT_NEAR(black.top() - red.top(), red.bottom() - black.bottom(), 1) << names[row];
                }
            }
    }
    canvas.Save("names.png");
}

TEST(NameRoad, VerticalName)
{
    NameAlignTable::Program().Clear();
    NameAlignTable::Program().LoadIfEmpty();
    Canvas canvas(260, 540);
    std::vector<DRect> cells;
    auto frame = NewFrame({20, 20, 120, 520}, 0);
    auto outlined = NewFrame({140, 20, 240, 520}, 0);
    for (CVxFrameParts* f : {frame.get(), outlined.get()}) {
        f->Style().nameArrange = 1;
        f->Style().alignment = 1;
        f->Style().linePosition = 1;
    }
    {
        GdiDC dc(canvas.image);
        MapDocument(dc);
        cells = DrawName(dc, *frame, Sjis("山田　花子"), 0);
        DrawName(dc, *outlined, Sjis("山田　花子"), 60);
    }
    canvas.Save("name-vertical.png");
    ASSERT_EQ(cells.size(), 4u);
    // Down the column: two-character parts spread to three, one size apart.
    const double cx = cells[0].Width();
    const double size = frame->LayoutValues().charSize;
    EXPECT_NEAR(cells[1].top - cells[0].top, 2 * cx, 0.01);
    EXPECT_NEAR(cells[2].top - cells[1].top, cx + size, 0.01);
    // Each character's ink stands left of the column's right edge, in its
    // cell's stretch of the column.
    for (const DRect& cell : cells) {
        const QRect ink = InkBox(canvas.image, {cell.left - size, cell.top, cell.left, cell.top + cx});
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GT(ink.height(), cx * kScale * 0.5);
    }
}

TEST(RoadDispatch, PersonFieldsFitByTheirRoad)
{
    NameAlignTable::Program().Clear();
    // A spaced name is longer than the plain one: it fits at a smaller size.
    auto spaced = NewFrame({0, 0, 200, 50}, 1);
    spaced->SetItemGroup(frameNameJapanese);
    spaced->SetItemIndex(0);
    ASSERT_EQ(spaced->GetFieldKind(), kFieldName);
    spaced->Style().sizeMode = 0;
    spaced->SetItemText(Sjis("山田　花子"));
    auto plain = NewFrame({0, 0, 200, 50}, 1);
    plain->Style() = spaced->Style();
    plain->SetItemGroup(frameNameJapanese);
    plain->SetItemText(spaced->GetItemText());
    auto direct = NewFrame({0, 0, 200, 50}, 1);
    direct->Style() = spaced->Style();
    spaced->Style().nameArrange = 1;
    spaced->LayoutText();
    plain->LayoutText();
    direct->FitSpacedName(spaced->GetItemText());
    EXPECT_EQ(spaced->Style().size, direct->Style().size);
    EXPECT_LT(spaced->Style().size, plain->Style().size);

    // An address of two lines fits as one line across the whole box.
    auto address = NewFrame({0, 0, 800, 50}, 1);
    address->SetItemGroup(framePersonalJapanese);
    for (int32_t item = 0; item < 15; ++item)
        if (CProfileStore::GetFieldKind(0, 0, item) == kFieldAddress1)
            address->SetItemIndex(item);
    ASSERT_EQ(address->GetFieldKind(), kFieldAddress1);
    address->Style().sizeMode = 0;
    address->Style().toFullWidth = 1;
    address->SetItemText(Sjis("港区本町\r\n３－４"));
    address->LayoutText();
    EXPECT_EQ(address->Style().size, int16_t(50 * 720 / 254));
}

} // namespace
