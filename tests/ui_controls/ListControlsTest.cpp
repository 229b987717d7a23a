// The owner-drawn drop-down lists: sample lines and hatches, and the font
// list with the substitution table's Windows names.
#include "app/ui/controls/FillModeComboBox.h"
#include "app/ui/controls/FontComboBox.h"
#include "app/ui/controls/PenStyleComboBox.h"
#include "app/ui/controls/SampleItems.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/FontFaces.h"
#include "platform/gdi/GdiTypes.h"
#include "tests/support/TestSupport.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {
constexpr QRgb kBack = 0xFFFFFFFF, kInk = 0xFF000000;

QImage Sample(const ItemSample& sample, QSize size = QSize(64, 16))
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    DrawSample(painter, image.rect(), sample, Qt::black, Qt::white);
    return image;
}

int CountInk(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != kBack;
    return count;
}

// The items of a list drawn one under another, the given one selected: what
// the open list shows.
QImage OpenList(OwnerDrawComboBox& box, int selected, int width)
{
    QImage image(width, box.count() * box.MeasureItem() + 2, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    for (int i = 0; i < box.count(); ++i)
        box.DrawItem(painter, QRect(1, 1 + i * box.MeasureItem(), width - 2, box.MeasureItem()), i,
                     ComboItemState{i == selected, false, false});
    return image;
}

void SaveShot(const QImage& image, const std::string& name)
{
    const auto file = test_support::OutputFolder() / name;
    EXPECT_TRUE(image.save(QString::fromStdString(file.string()))) << name;
}
} // namespace

TEST(SampleItems, ValuesAndWhatTheyDraw)
{
    EXPECT_EQ(PenStyleSample(0).text, QStringLiteral("透明"));
    EXPECT_EQ(PenStyleSample(2).style, PS_DOT);
    EXPECT_EQ(PenStyleSample(5).style, PS_DASHDOTDOT);
    EXPECT_EQ(PenStyleSample(6).kind, ItemSample::Kind::nothing);
    EXPECT_EQ(FillModeSample(0x00010000).text, QStringLiteral("ベタ"));
    EXPECT_EQ(FillModeSample(0x00020002).style, HS_BDIAGONAL);
    EXPECT_EQ(FillModeSample(0x00020003).style, HS_FDIAGONAL);
    EXPECT_EQ(FillModeSample(0x00020006).kind, ItemSample::Kind::nothing);
    EXPECT_EQ(FillModeSample(0x00030000).text, QStringLiteral("グラデーション"));
    EXPECT_EQ(FillModeSample(0x00040000).kind, ItemSample::Kind::nothing);

    // Text at the top-left corner; an empty row for unknown values.
    const QImage text = Sample(PenStyleSample(0));
    EXPECT_GT(CountInk(text.copy(0, 0, 32, 16)), 10);
    EXPECT_EQ(CountInk(text.copy(40, 0, 24, 16)), 0);
    EXPECT_EQ(CountInk(Sample(PenStyleSample(6))), 0);

    // A line across the middle (y = (1 + 15) / 2 = 8): solid fills the row,
    // dotted leaves gaps, nothing else is drawn.
    const QImage solid = Sample(PenStyleSample(1));
    const QImage dotted = Sample(PenStyleSample(2));
    EXPECT_EQ(CountInk(solid), CountInk(solid.copy(0, 8, 64, 1)));
    EXPECT_GE(CountInk(solid.copy(0, 8, 64, 1)), 60);
    const int dots = CountInk(dotted.copy(0, 8, 64, 1));
    EXPECT_GT(dots, 15);
    EXPECT_LT(dots, 45);

    // The forward diagonal runs from top left to bottom right, the backward
    // one from bottom left to top right.
    auto slope = [](const QImage& image) {
        int down = 0, up = 0;
        for (int y = 2; y < 13; ++y)
            for (int x = 2; x < 60; ++x)
                if (image.pixel(x, y) == kInk) {
                    down += image.pixel(x + 1, y + 1) == kInk;
                    up += image.pixel(x - 1, y + 1) == kInk;
                }
        return std::pair(down, up);
    };
    const auto [fDown, fUp] = slope(Sample(FillModeSample(0x00020003)));
    EXPECT_GT(fDown, 20);
    EXPECT_EQ(fUp, 0);
    const auto [bDown, bUp] = slope(Sample(FillModeSample(0x00020002)));
    EXPECT_EQ(bDown, 0);
    EXPECT_GT(bUp, 20);
    // The hatch stays one pixel inside the item.
    const QImage hatch = Sample(FillModeSample(0x00020004));
    EXPECT_EQ(CountInk(hatch.copy(0, 0, 64, 1)) + CountInk(hatch.copy(0, 15, 64, 1)), 0);
}

TEST(SampleLists, SelectedItemsTakeTheHighlightColours)
{
    CPenStyleComboBox pens;
    for (uint32_t data = 0; data <= 6; ++data)
        pens.addItem(QString(), data);
    const QImage list = OpenList(pens, 3, 90);
    const QRgb highlight = pens.palette().color(QPalette::Highlight).rgb();
    const QRgb highlightText = pens.palette().color(QPalette::HighlightedText).rgb();
    const int top3 = 1 + 3 * 16;
    EXPECT_EQ(list.pixel(1, top3), highlight);
    int dashes = 0;
    for (int x = 2; x < 88; ++x)
        dashes += list.pixel(x, top3 + 8) == highlightText;
    EXPECT_GT(dashes, 30); // the dashed line in the highlight text colour
    EXPECT_EQ(list.pixel(1, 1 + 6 * 16 + 8), pens.palette().color(QPalette::Base).rgb());

    CFillModeComboBox fills;
    for (uint32_t data : {0x00000000u, 0x00010000u, 0x00020000u, 0x00020001u, 0x00020002u, 0x00020003u, 0x00020004u,
                          0x00020005u, 0x00030000u})
        fills.addItem(QString(), data);

    // Screenshots: each list closed and as it shows when open.
    pens.resize(110, 24);
    pens.setCurrentIndex(2);
    fills.resize(130, 24);
    fills.setCurrentIndex(5);
    QImage shot(300, 200, QImage::Format_RGB32);
    shot.fill(QColor(0xF0, 0xF0, 0xF0));
    {
        QPainter painter(&shot);
        painter.drawPixmap(10, 10, pens.grab());
        painter.drawImage(10, 36, OpenList(pens, 2, 110));
        painter.drawPixmap(150, 10, fills.grab());
        painter.drawImage(150, 36, OpenList(fills, 5, 130));
    }
    SaveShot(shot, "ui_controls-pen-fill-combos.png");

    // The real drop-down of the fill-mode list, opened.
    fills.show();
    fills.showPopup();
    QWidget* popup = fills.view()->window();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(fills.view()->visualRect(fills.model()->index(0, 0)).height(), 16);
    SaveShot(popup->grab().toImage(), "ui_controls-fill-combo-open.png");
    fills.hidePopup();
}

TEST(FontList, InstalledFacesAndADocumentsFaceMarkedWithItsStandIn)
{
    SetFaceSubstitutes(nullptr);
    // Installed faces are listed under the locale's names (「IPA明朝」 under
    // a Japanese locale).
    const auto listed = [](const char* face) { return cp932::FromQString(InstalledFamilyName(face)); };
    const auto shown = [](const char* face) { return InstalledFamilyName(face); };
    CFontComboBox fonts;
    ASSERT_EQ(fonts.EnumerateFonts(), 1);
    EXPECT_TRUE(fonts.DefaultFound());
    EXPECT_EQ(fonts.FillFonts(0), fonts.Fonts().GetCount());
    for (const char* face : {"IPAMincho", "IPAGothic", "IPAPGothic", "IPAexMincho"})
        EXPECT_GE(fonts.FindFace(listed(face)), 0) << face;
    // Windows faces are not installed: never offered.
    for (const char* face : {"ＭＳ 明朝", "MS Gothic", "ＭＳ ゴシック", "ＭＳ Ｐ明朝", "HG丸ｺﾞｼｯｸM-PRO", "HG行書体"})
        EXPECT_EQ(fonts.FindFace(cp932::FromUtf8(face)), -1) << face;
    for (int32_t i = 0; i < fonts.count(); ++i)
        ASSERT_TRUE(IsFaceInstalled(fonts.itemText(i))) << fonts.itemText(i).toStdString();
    const int32_t listedCount = fonts.count();

    // A document's face that is not installed: one item, marked with the
    // face that draws it, keeping the stored name and its character set.
    const std::string mincho = cp932::FromUtf8("ＭＳ 明朝");
    const int32_t found = fonts.ShowFace(mincho);
    ASSERT_EQ(found, listedCount);
    EXPECT_EQ(fonts.itemText(found), QStringLiteral("ＭＳ 明朝 → ") + shown("IPAMincho"));
    EXPECT_EQ(fonts.GetFaceName(found), mincho);
    EXPECT_EQ(fonts.GetItemRecord(found)->font.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(fonts.GetItemRecord(found)->value, 4u);
    const int32_t brush = fonts.ShowFace(cp932::FromUtf8("HG行書体"));
    EXPECT_EQ(brush, listedCount) << "the previous document face goes";
    EXPECT_EQ(fonts.itemText(brush), QStringLiteral("HG行書体 → ") + shown("IPAPMincho"));
    EXPECT_EQ(fonts.ShowFace(listed("IPAGothic")), fonts.FindFace(listed("IPAGothic"))) << "an installed face is its own item";
    EXPECT_EQ(fonts.count(), listedCount);
    const int32_t unknown = fonts.ShowFace(cp932::FromUtf8("未知の書体"));
    EXPECT_EQ(fonts.itemText(unknown), QStringLiteral("未知の書体 → ") + shown("IPAPGothic")) << "the table's fallback";
    EXPECT_EQ(fonts.ShowFace({}), -1);
    EXPECT_EQ(fonts.count(), listedCount);
    ASSERT_EQ(fonts.ShowFace(mincho), found);
    EXPECT_EQ(fonts.FindFace(cp932::FromUtf8("ＭＳ 明")), -1); // exact names only
    EXPECT_FALSE(fonts.GetFaceName(fonts.count()).has_value());
    // A name already in the list is refused (its first letters match).
    const int32_t before = fonts.count();
    EXPECT_EQ(fonts.AddFont(fonts.GetItemRecord(found)->font, 4, 0), -1);
    EXPECT_EQ(fonts.count(), before);

    // Filter 1: Japanese faces only; filter 2: the rest, after the default face
    // renamed to the page's text.
    CFontComboBox japanese;
    japanese.EnumerateFonts();
    japanese.FillFonts(1);
    EXPECT_GE(japanese.FindFace(listed("IPAGothic")), 0);
    for (int32_t i = 0; i < japanese.count(); ++i)
        ASSERT_EQ(japanese.GetItemRecord(i)->font.lfCharSet, SHIFTJIS_CHARSET) << i;
    CFontComboBox western;
    western.EnumerateFonts();
    const std::string same = cp932::FromUtf8("(日本語用と同じフォント)");
    western.FillFonts(2, same);
    EXPECT_EQ(western.GetFaceName(0), same);
    EXPECT_EQ(western.FindFace(listed("IPAGothic")), -1);
    EXPECT_GE(western.FindFace("DejaVu Sans"), 0);

    // Screenshot: the closed box and the open list around "ＭＳ 明朝".
    fonts.resize(220, 26);
    fonts.setCurrentIndex(found);
    const int first = std::max(0, found - 8);
    CFontComboBox window;
    window.EnumerateFonts();
    for (int32_t i = first; i < found; ++i)
        window.AddFont(fonts.GetItemRecord(i)->font, 4, 0);
    window.ShowFace(mincho);
    QImage shot(240, 40 + window.count() * 18 + 2, QImage::Format_RGB32);
    shot.fill(QColor(0xF0, 0xF0, 0xF0));
    {
        QPainter painter(&shot);
        painter.drawPixmap(10, 6, fonts.grab());
        painter.drawImage(10, 34, OpenList(window, window.FindFace(mincho), 220));
    }
    SaveShot(shot, "ui_controls-font-combo.png");
}

TEST(FontList, WithoutTheDefaultFaceTheWesternListStartsWithAnEmptyEntry)
{
    const std::vector<FaceSubstitute> table = {{"Arial", {QStringLiteral("DejaVu Sans")}}};
    SetFaceSubstitutes(&table);
    CFontComboBox western;
    western.EnumerateFonts();
    EXPECT_FALSE(western.DefaultFound());
    western.FillFonts(2, cp932::FromUtf8("(日本語用と同じフォント)"));
    ASSERT_GT(western.count(), 1);
    EXPECT_EQ(western.GetFaceName(0), std::string());
    EXPECT_EQ(western.GetItemRecord(0)->font.lfCharSet, 0);
    EXPECT_EQ(western.FindFace(cp932::FromUtf8("ＭＳ 明朝")), -1);
    SetFaceSubstitutes(nullptr);
}
