// A frame's text drawn by its fills and its block effect, checked pixel by
// pixel: hatch inside the glyphs only, half transparency, blur beyond the
// glyph edge, a mirrored gradient text inside its frame, upright numbers
// inside their column.
#include "framework/parts/EventDefine.h"
#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "text/FrameParts.h"
#include "text/FramePlacedText.h"
#include "text/NameAlignTable.h"
#include "tests/framedraw/FrameCardSupport.h"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

constexpr int kDpi = 150;

std::filesystem::path OutputFolder()
{
    const std::filesystem::path folder = std::filesystem::path(KADRI_TEST_OUTPUT_DIR) / "frame_draw";
    std::filesystem::create_directories(folder);
    return folder;
}

// A horizontal frame of free text in a given size.
std::unique_ptr<CVxFrameParts> TextFrame(const DRect& box, const char* utf8Text)
{
    auto frame = std::make_unique<CVxFrameParts>();
    frame->SetRectPoints(box);
    frame->RecalcPoints();
    frame->SetFreeText(Sjis(utf8Text));
    FRAME_TEXT_STYLE& style = frame->Style();
    style.fontJapanese.face = Sjis("ＭＳ ゴシック");
    style.fontAlpha.face = Sjis("ＭＳ ゴシック");
    style.direction = 1;
    style.charSpacing = 0;
    style.lineSpacing = 0;
    return frame;
}

// A 60 × 30 mm card drawn with the frame on white (or on a given ground),
// merged by the host given or by none.
QImage Render(CVxFrameParts& frame, const char* name, QRgb ground = qRgb(255, 255, 255),
              CVxEventDefine* mergingHost = nullptr)
{
    QImage image(600 * kDpi / 254, 300 * kDpi / 254, QImage::Format_RGB32);
    image.setDotsPerMeterX(RoundHalfAway(kDpi / 0.0254));
    image.setDotsPerMeterY(RoundHalfAway(kDpi / 0.0254));
    image.fill(ground);
    {
        GdiDC dc(image);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(254, 254);
        dc.SetViewportExt(kDpi, kDpi);
        CVxEventDefine plainHost;
        CVxEventDefine& host = mergingHost ? *mergingHost : plainHost;
        host.m_displayMode = 0; // no block frame outline
        frame.Draw(dc, &host);
    }
    image.save(QString::fromStdString((OutputFolder() / name).string()));
    return image;
}

QRect DeviceBox(const DRect& box)
{
    const double s = kDpi / 254.0;
    return QRectF(QPointF(box.left * s, box.top * s), QPointF(box.right * s, box.bottom * s)).toAlignedRect();
}

// Pixels that differ from the ground.
std::vector<QPoint> Ink(const QImage& image, QRgb ground = qRgb(255, 255, 255))
{
    std::vector<QPoint> ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (ground & 0xFFFFFF))
                ink.emplace_back(x, y);
    return ink;
}

int Count(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

const DRect kBox{50, 50, 550, 250};

} // namespace

TEST(FrameTextFill, HatchFillsOnlyTheGlyphs)
{
    auto solid = TextFrame(kBox, "口田");
    const QImage solidImage = Render(*solid, "solid.png");
    auto hatched = TextFrame(kBox, "口田");
    FRAME_FILL& fill = hatched->Style().fill;
    fill.kind = 2;
    fill.hatchKind = 4; // cross
    fill.color = 0x0000FF;      // red lines
    fill.background = 0xFF0000; // on blue
    const QImage hatchImage = Render(*hatched, "hatch.png");
    // Both colours show, and every hatched pixel lies on the solid glyphs
    // (the hatch is drawn without smoothing, the solid text with it).
    EXPECT_GT(Count(hatchImage, qRgb(255, 0, 0)), 50);
    EXPECT_GT(Count(hatchImage, qRgb(0, 0, 255)), 50);
    const std::vector<QPoint> ink = Ink(hatchImage);
    ASSERT_FALSE(ink.empty());
    for (const QPoint& p : ink)
        ASSERT_NE(solidImage.pixel(p) & 0xFFFFFF, 0xFFFFFFu) << p.x() << "," << p.y();
    // The inner square of 口 stays white: nothing between the strokes.
    EXPECT_GT(Count(hatchImage, qRgb(255, 255, 255)), hatchImage.width() * hatchImage.height() / 2);
}

TEST(FrameTextFill, HalfTransparencyGivesTheMidValue)
{
    auto frame = TextFrame(kBox, "■");
    frame->SetBlockEffect({50, 0, 0});
    const QImage image = Render(*frame, "transparent50.png");
    // Black at mask 127 over white: (0 · 127 + 255 · 129) / 256 = 128.
    const std::vector<QPoint> ink = Ink(image);
    ASSERT_FALSE(ink.empty());
    QRect inkBox;
    for (const QPoint& p : ink)
        inkBox |= QRect(p, QSize(1, 1));
    const QRgb middle = image.pixel(inkBox.center());
    EXPECT_NEAR(qRed(middle), 128, 2);
    EXPECT_NEAR(qBlue(middle), 128, 2);
}

// The softened edge runs across the glyph's edge: grey appears just outside
// the sharp glyph, lighter than just inside it, and the middle stays black.
TEST(FrameTextFill, BlurSpreadsPastTheGlyphEdge)
{
    auto sharp = TextFrame(kBox, "■");
    const QImage sharpImage = Render(*sharp, "sharp.png");
    auto blurred = TextFrame(kBox, "■");
    blurred->SetBlockEffect({0, 20, 0});
    const QImage blurImage = Render(*blurred, "blur20.png");
    QRect sharpBox;
    for (const QPoint& p : Ink(sharpImage))
        sharpBox |= QRect(p, QSize(1, 1));
    ASSERT_FALSE(sharpBox.isEmpty());
    const int y = sharpBox.center().y(), x = sharpBox.center().x();
    EXPECT_LT(qGray(sharpImage.pixel(sharpBox.left() + 1, y)), 20);
    EXPECT_EQ(qGray(sharpImage.pixel(sharpBox.left() - 1, y)), 255);
    // Every side: the pixel just outside is grey now, and lighter than the
    // one just inside.
    for (const auto& [outside, inside] :
         {std::pair{QPoint(sharpBox.left() - 1, y), QPoint(sharpBox.left() + 1, y)},
          std::pair{QPoint(sharpBox.right() + 1, y), QPoint(sharpBox.right() - 1, y)},
          std::pair{QPoint(x, sharpBox.top() - 1), QPoint(x, sharpBox.top() + 1)},
          std::pair{QPoint(x, sharpBox.bottom() + 1), QPoint(x, sharpBox.bottom() - 1)}}) {
        const int out = qGray(blurImage.pixel(outside)), in = qGray(blurImage.pixel(inside));
        EXPECT_LT(out, 230) << outside.x() << "," << outside.y();
        EXPECT_GT(in, 20) << inside.x() << "," << inside.y();
        EXPECT_LT(in, out);
    }
    EXPECT_LT(qGray(blurImage.pixel(sharpBox.center())), 20);
    // Grey, not a coloured fringe: the spread carries the glyph's colour.
    const QRgb fringe = blurImage.pixel(sharpBox.left() - 1, y);
    EXPECT_NEAR(qRed(fringe), qBlue(fringe), 2);
}

// A spaced name is filled in the name road's cells, the ones its outline
// follows: solid, hatched and gradient ink starts at the first cell and
// ends in the last, spread over the box.
TEST(FrameTextFill, SpacedNameFillsTakeTheNameRoadsCells)
{
    NameAlignTable::Program().LoadIfEmpty();
    for (const int32_t kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        auto frame = TextFrame(kBox, "");
        frame->SetItemGroup(frameNameJapanese);
        frame->SetItemIndex(0);
        frame->SetItemText(Sjis("山田　花子"));
        frame->Style().nameArrange = 1;
        frame->Style().alignment = 1;
        frame->Style().fill.kind = kind;
        frame->Style().fill.color = 0;
        frame->Style().fill.hatchKind = 0;
        const QImage image = Render(*frame, ("spaced-name-fill" + std::to_string(kind) + ".png").c_str());
        QRect ink;
        for (const QPoint& p : Ink(image))
            ink |= QRect(p, QSize(1, 1));
        ASSERT_FALSE(ink.isEmpty());
        FramePlacedText placed;
        frame->PlaceNameText(frame->GetItemText(), 0, 0, placed);
        ASSERT_EQ(placed.chars.size(), 4u);
        ASSERT_EQ(placed.lines.size(), 1u);
        const double scale = kDpi / 254.0, cell = placed.lines[0].first.Width() * scale;
        EXPECT_NEAR(ink.left(), placed.chars.front().corner.x * scale, cell * 0.25);
        EXPECT_NEAR(ink.right(), placed.lines[0].last.right * scale, cell * 0.25);
        // Every character inked in its own cell, and nothing in the gap
        // between family and given name.
        const auto inkIn = [&](double from, double to) {
            for (const QPoint& p : Ink(image))
                if (p.x() >= from && p.x() <= to)
                    return true;
            return false;
        };
        for (const FramePlacedChar& c : placed.chars)
            EXPECT_TRUE(inkIn(c.corner.x * scale + cell * 0.25, c.corner.x * scale + cell * 0.75)) << c.corner.x;
        EXPECT_FALSE(inkIn(placed.chars[1].corner.x * scale + cell + 2, placed.chars[2].corner.x * scale - 2));
    }
}

TEST(FrameTextFill, MirroredGradientTextStaysInItsFrame)
{
    const DRect box{300, 100, 550, 250};
    for (const uint16_t mirror : {uint16_t(0), uint16_t(CVxRectParts::kMirrorLeftRight),
                                  uint16_t(CVxRectParts::kMirrorLeftRight | CVxRectParts::kMirrorTopBottom)}) {
        auto frame = TextFrame(box, "田口");
        if (mirror & CVxRectParts::kMirrorLeftRight)
            frame->FlipLeftRight();
        if (mirror & CVxRectParts::kMirrorTopBottom)
            frame->FlipTopBottom();
        frame->RecalcPoints();
        frame->Style().fill.kind = 3;
        frame->Style().gradient.stopColors[0] = 0x0000FF;
        frame->Style().gradient.stopColors[1] = 0xFF0000;
        const QImage image = Render(*frame, ("gradient-mirror" + std::to_string(mirror) + ".png").c_str());
        const std::vector<QPoint> ink = Ink(image);
        ASSERT_GT(ink.size(), 100u) << "mirror " << mirror;
        const QRect frameBox = DeviceBox(box).adjusted(-2, -2, 2, 2);
        for (const QPoint& p : ink)
            ASSERT_TRUE(frameBox.contains(p)) << "mirror " << mirror << " at " << p.x() << "," << p.y();
    }
}

TEST(FrameTextFill, LayeredOutlineRingsTheGlyphsOuterLayerOutside)
{
    auto frame = TextFrame(kBox, "口");
    FRAME_OUTLINE& outline = frame->Style().outline;
    outline.mode = 2;
    outline.layerCount = 2;
    outline.layers[0] = {40, 0xFF0000}; // inner: blue
    outline.layers[1] = {40, 0x0000FF}; // outer: red
    const QImage image = Render(*frame, "layered-outline.png");
    auto plain = TextFrame(kBox, "口");
    QRect glyph;
    for (const QPoint& p : Ink(Render(*plain, "layered-plain.png")))
        glyph |= QRect(p, QSize(1, 1));
    // Left of the glyph's middle row: red, then blue, then the black stroke.
    const int y = glyph.center().y();
    int firstRed = -1, firstBlue = -1;
    for (int x = 0; x < glyph.left() + 3; ++x) {
        const QRgb c = image.pixel(x, y);
        if (firstRed < 0 && qRed(c) > 200 && qBlue(c) < 80)
            firstRed = x;
        if (firstBlue < 0 && qBlue(c) > 200 && qRed(c) < 80)
            firstBlue = x;
    }
    ASSERT_GE(firstRed, 0);
    ASSERT_GE(firstBlue, 0);
    EXPECT_LT(firstRed, firstBlue);
    EXPECT_LT(firstRed, glyph.left());
}

namespace {
// The runs of colour along a row from x0 rightwards until white after ink:
// their colours and lengths.
std::vector<std::pair<QRgb, int>> RunsFrom(const QImage& image, int y, int x0)
{
    std::vector<std::pair<QRgb, int>> runs;
    for (int x = x0; x < image.width(); ++x) {
        const QRgb c = image.pixel(x, y) & 0xFFFFFF;
        if (!runs.empty() && runs.back().first == c)
            ++runs.back().second;
        else
            runs.emplace_back(c, 1);
    }
    return runs;
}

int RunOf(const std::vector<std::pair<QRgb, int>>& runs, QRgb colour)
{
    for (const auto& [c, n] : runs)
        if (c == (colour & 0xFFFFFF))
            return n;
    return 0;
}
} // namespace

// One to three rims, outermost drawn first: each shows as a band of its
// own width outside the ones within it; rims of 10 % and more together are
// widened and filled, which closes the counter of "口", unless the outline
// asks for strokes only.
TEST(FrameTextFill, OneToThreeRimsShowTheirWidthsAndThickRimsFillCounters)
{
    const QRgb colours[3] = {qRgb(255, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 255)};
    const COLORREF refs[3] = {0x0000FF, 0x00A000, 0xFF0000};
    std::vector<int> bands;
    for (int rims = 1; rims <= 3; ++rims) {
        auto frame = TextFrame(kBox, "口");
        FRAME_OUTLINE& outline = frame->Style().outline;
        outline.mode = 2;
        outline.layerCount = uint16_t(rims);
        outline.joinKind = 1; // mitred
        for (int i = 0; i < rims; ++i)
            outline.layers[std::size_t(i)] = {uint16_t(i < 2 ? 20 : 60), refs[i]};
        const QImage image = Render(*frame, ("rims-" + std::to_string(rims) + ".png").c_str());
        auto plain = TextFrame(kBox, "口");
        QRect glyph;
        for (const QPoint& p : Ink(Render(*plain, "rims-plain.png")))
            glyph |= QRect(p, QSize(1, 1));
        const auto runs = RunsFrom(image, glyph.center().y(), 0);
        // Outermost rim first along the row, each band its own width.
        for (int i = 0; i < rims; ++i)
            EXPECT_GT(RunOf(runs, colours[i]), 0) << rims << " rims, rim " << i;
        if (rims == 3) {
            for (int i = 0; i < 3; ++i)
                bands.push_back(RunOf(runs, colours[i]));
            // 2 + 2 + 6 % of the size: the outer rim's working width is 20 %,
            // so it is filled and the counter of "口" takes its colour.
            EXPECT_EQ(image.pixel(glyph.center()) & 0xFFFFFF, colours[2] & 0xFFFFFF);
            frame->Style().outline.strokeOnly = 1;
            const QImage strokes = Render(*frame, "rims-3-strokes.png");
            EXPECT_EQ(strokes.pixel(glyph.center()) & 0xFFFFFF, 0xFFFFFFu);
        } else {
            EXPECT_EQ(image.pixel(glyph.center()) & 0xFFFFFF, 0xFFFFFFu) << rims;
        }
    }
    // Bands as 1 : 1 : 3 (give or take the smoothed edge pixels).
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_GE(bands[0], 2);
    EXPECT_NEAR(bands[1], bands[0], 2);
    EXPECT_NEAR(bands[2], 3 * bands[0], 3);
}

TEST(FrameTextFill, UprightHouseNumbersTakeOneColumnWidthInVerticalAddresses)
{
    // A narrow vertical address frame; house numbers of two to four digits
    // stand upright across the column, each squeezed to one character.
    auto frame = frame_card::Frame({250, 20, 350, 290}, framePersonalJapanese, 1, 0);
    frame->Style().toFullWidth = 1;
    frame->Style().lotNumbersHorizontal = 1;
    frame_card::PersonHost host;
    host.texts[framePersonalJapanese * 100 + 1] = Sjis("港区芝公園1234-56-789");
    const QImage image = Render(*frame, "address-upright-numbers.png", qRgb(255, 255, 255), &host);
    const std::vector<QPoint> ink = Ink(image);
    ASSERT_GT(ink.size(), 100u);
    // The kanji set the column; the numbers below them stay inside it.
    int kanjiLeft = image.width(), kanjiRight = 0;
    const int kanjiBottom = image.height() / 2;
    for (const QPoint& p : ink)
        if (p.y() < kanjiBottom) {
            kanjiLeft = std::min(kanjiLeft, p.x());
            kanjiRight = std::max(kanjiRight, p.x());
        }
    const int slack = (kanjiRight - kanjiLeft) / 10 + 2;
    for (const QPoint& p : ink)
        ASSERT_TRUE(p.x() >= kanjiLeft - slack && p.x() <= kanjiRight + slack) << p.x() << "," << p.y();
}
