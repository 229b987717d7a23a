// Drawing of the free text object, rendered at one pixel per document unit
// and probed; the pictures are saved for people to look at
// (test-output/text-object-*.png).
#include "tests/support/TestSupport.h"
#include "tests/text_object/TextTestSupport.h"

#include "platform/gdi/GdiDC.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace text_test;

namespace {

QImage Render(const std::vector<CVxTextParts*>& parts, int w, int h, const char* name)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        GdiDC dc(image);
        for (CVxTextParts* part : parts) {
            part->Draw(dc, nullptr);
            const GdiPen old = dc.SelectPen(GdiPen::Create(PS_SOLID, 0, 0xC0C0C0));
            part->DrawOutline(dc, nullptr);
            dc.SelectPen(old);
        }
    }
    image.save(QString::fromStdString((test_support::OutputFolder() / name).string()));
    return image;
}

// Pixels within a box whose colour is near the given one.
int Count(const QImage& image, const QRect& area, QRgb colour, int tolerance = 60)
{
    int n = 0;
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), image.height() - 1); ++y)
        for (int x = std::max(area.left(), 0); x <= std::min(area.right(), image.width() - 1); ++x) {
            const QRgb p = image.pixel(x, y);
            n += std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) +
                     std::abs(qBlue(p) - qBlue(colour)) <= tolerance;
        }
    return n;
}

// The columns of ink (non-white) in a band of rows: first and last.
std::pair<int, int> InkSpan(const QImage& image, int top, int bottom)
{
    int first = image.width(), last = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

} // namespace

TEST(TextRender, EachAlignmentPlacesItsLines)
{
    std::vector<std::unique_ptr<CVxTextParts>> parts;
    std::vector<CVxTextParts*> raw;
    for (int32_t alignment = 0; alignment < 4; ++alignment) {
        parts.push_back(MakeText("左右中央の揃え\n短い行\nJustify 両端", {20, 20.0 + 170 * alignment, 420, 60.0 + 170 * alignment},
                                 CVxTextParts::kHorizontal, alignment));
        raw.push_back(parts.back().get());
    }
    const QImage image = Render(raw, 440, 700, "text-object-alignments.png");
    // The short second line: at the start, in the middle, at the end, and
    // spread over the whole width when justified.
    const auto line2 = [&](int alignment) {
        const TEXT_LINE l = [&] {
            parts[std::size_t(alignment)]->ExpandText();
            const TEXT_LINE line = parts[std::size_t(alignment)]->Buffer()->lines[1];
            parts[std::size_t(alignment)]->CompactText();
            return line;
        }();
        const int top = int(parts[std::size_t(alignment)]->Box().top + l.across) + 4;
        return InkSpan(image, top, top + int(l.crossSize) - 8);
    };
    const auto start = line2(0), centre = line2(1), end = line2(2), justify = line2(3);
    EXPECT_LT(start.first, 30);
    EXPECT_NEAR((centre.first + centre.second) / 2.0, 220, 12);
    EXPECT_GT(end.second, 405);
    EXPECT_LT(justify.first, 30);
    EXPECT_GT(justify.second, 405);
}

TEST(TextRender, VerticalWritingStandsKanaUprightAndTurnsLatinRuns)
{
    auto part = MakeText("縦書きABCです\n二列目", {200, 20, 320, 700}, CVxTextParts::kVertical);
    const DRect box = part->Box();
    const QImage image = Render({part.get()}, 360, 720, "text-object-vertical.png");
    // The first column runs down the right side of the box, the second to
    // its left.
    part->ExpandText();
    const TEXT_LINE first = part->Buffer()->lines[0];
    const TEXT_LINE second = part->Buffer()->lines[1];
    part->CompactText();
    const int firstColumnLeft = int(box.right - first.crossSize);
    EXPECT_GT(Count(image, QRect(firstColumnLeft, int(box.top), int(first.crossSize), int(first.extent)), qRgb(0, 0, 0), 200), 300);
    EXPECT_GT(Count(image, QRect(int(box.right - second.across - second.crossSize), int(box.top), int(second.crossSize), int(second.extent)),
                    qRgb(0, 0, 0), 200), 200);
    // Latin letters lie on their side: their advances down the column are
    // their widths, narrower than the square kana.
    part->ExpandText();
    const TEXT_BUFFER& b = *part->Buffer();
    EXPECT_NEAR(b.advances[0], 42.3, 1.0);
    EXPECT_LT(b.advances[6], 35.0); // 'A'
}

TEST(TextRender, AFaceStoredUnderAnyOfItsNamesDrawsItsJapaneseGlyphs)
{
    // The Japanese and the English name of the installed face, and the
    // Windows name the table maps to it: the same picture, with ink.
    const auto render = [](const char* face) {
        auto part = MakeText("明朝体の文字", {10, 10, 430, 70}, CVxTextParts::kHorizontal, 0, Style(24, 0, face));
        return Render({part.get()}, 440, 80, "text-object-face-names.png");
    };
    const QImage japanese = render("IPA明朝");
    EXPECT_GT(Count(japanese, japanese.rect(), qRgb(0, 0, 0), 200), 2000);
    for (const char* face : {"IPAMincho", "ＭＳ 明朝"})
        EXPECT_EQ(render(face), japanese) << face;
}

TEST(TextRender, OutlineShadowHatchAndGradientPasses)
{
    TEXT_STYLE style = Style(36, 0x0000FF);
    style.outlineOn = 1;
    style.outlineWidth = 10; // 1 mm
    style.outlineColor = 0x000000;
    style.shadowOn = 1;
    style.shadowX = 8;
    style.shadowY = 8;
    style.shadowColor = 0x808080;
    auto outlined = MakeText("影と縁", {20, 20, 700, 200}, CVxTextParts::kHorizontal, 0, style);

    TEXT_STYLE hatchStyle = Style(36, 0x008000);
    hatchStyle.faceFill = 2;
    hatchStyle.faceHatch = 5;
    hatchStyle.styleBits = TEXT_STYLE::kUnderline;
    auto hatched = MakeText("網掛け下線", {20, 220, 700, 400}, CVxTextParts::kHorizontal, 0, hatchStyle);

    auto gradient = MakeText("グラデ", {20, 420, 700, 600}, CVxTextParts::kHorizontal, 0, Style(40));
    TEXT_DECO deco;
    deco.on = 1;
    deco.kind = 0;
    deco.angle = 0;
    deco.stopCount = 2;
    deco.stopPositions[0] = 0;
    deco.stopPositions[1] = 100;
    deco.stopColors[0] = 0x0000FF;
    deco.stopColors[1] = 0xFF0000;
    gradient->SetFaceDeco(deco);

    auto turned = MakeText("回転鏡像", {20, 620, 500, 800}, CVxTextParts::kHorizontal, 0, Style(24, 0x800080));
    turned->SetAngle(20);
    turned->Flip(nullptr, 1);

    const QImage image =
        Render({outlined.get(), hatched.get(), gradient.get(), turned.get()}, 720, 900, "text-object-decorations.png");
    EXPECT_GT(Count(image, QRect(20, 20, 680, 200), qRgb(255, 0, 0)), 500);     // red faces
    EXPECT_GT(Count(image, QRect(20, 20, 680, 200), qRgb(128, 128, 128), 30), 200); // grey shadow
    EXPECT_GT(Count(image, QRect(20, 20, 680, 200), qRgb(0, 0, 0), 60), 500);   // black rims
    EXPECT_GT(Count(image, QRect(20, 220, 680, 180), qRgb(0, 128, 0), 60), 200); // hatch lines and the bar
    // The gradient runs from red on the left to blue on the right.
    const QRect glyphs(20, 420, 680, 180);
    const auto span = InkSpan(image, 420, 600);
    ASSERT_LT(span.first, span.second);
    const int third = (span.second - span.first) / 3;
    EXPECT_GT(Count(image, QRect(span.first, 420, third, 180), qRgb(220, 0, 30), 120), 50);
    EXPECT_GT(Count(image, QRect(span.second - third, 420, third, 180), qRgb(30, 0, 220), 120), 50);
    EXPECT_GT(Count(image, QRect(20, 620, 680, 280), qRgb(128, 0, 128), 60), 200);
}
