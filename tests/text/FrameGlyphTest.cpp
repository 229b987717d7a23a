// Glyph outlines, angles, the layout preparation, underlines and the
// placeholder label of a frame, drawn into images and probed.
#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "text/FrameParts.h"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// A frame whose mirror flags a test can set.
class MirrorFrame : public CVxFrameParts {
public:
    using CVxRectParts::ToggleMirror;
};

std::unique_ptr<MirrorFrame> NewFrame(const DRect& box)
{
    auto frame = std::make_unique<MirrorFrame>();
    frame->SetRectPoints(box);
    frame->RecalcPoints();
    frame->Style().fontJapanese.face = Sjis("ＭＳ ゴシック");
    frame->Style().fontAlpha.face = Sjis("ＭＳ ゴシック");
    return frame;
}

QImage WhiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QRect Ink(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

GdiFont Gothic(int height)
{
    LOGFONTA logFont;
    CopyFaceField(logFont.lfFaceName, LF_FACESIZE, Sjis("ＭＳ ゴシック"));
    logFont.lfHeight = -height;
    return *GdiFont::Create(logFont, 1.0);
}

TEST(FrameGlyph, FillAndAddOutlines)
{
    auto frame = NewFrame({0, 0, 200, 200});
    const GdiFont font = Gothic(100);
    QImage image = WhiteImage(200, 200);
    {
        GdiDC dc(image);
        dc.SelectBrush(GdiBrush::Solid(0));
        dc.SelectPen(GdiPen::Create(PS_SOLID, 0, 0));
        // A space has no outline: nothing is drawn.
        EXPECT_EQ(frame->FillGlyphOutline(dc, font, ' ', 20, 120, 0, 0), 0);
        EXPECT_EQ(Ink(image), QRect());
        EXPECT_EQ(frame->FillGlyphOutline(dc, font, 'L', 20.4, 120, 0, 0), 1);
    }
    const QRect plain = Ink(image);
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_LE(plain.bottom(), 121); // the baseline at y = 120
    EXPECT_GT(plain.height(), 50);

    // Mirrored left-right about x = 100: the glyph is reflected.
    frame->ToggleMirror(CVxRectParts::kMirrorLeftRight);
    QImage mirrored = WhiteImage(200, 200);
    {
        GdiDC dc(mirrored);
        dc.SelectBrush(GdiBrush::Solid(0));
        dc.SelectPen(GdiPen::Create(PS_SOLID, 0, 0));
        dc.BeginPath();
        EXPECT_EQ(frame->AddGlyphOutline(dc, font, ' ', 20, 120, 100, 0), 0);
        EXPECT_EQ(frame->AddGlyphOutline(dc, font, 'L', 20, 120, 100, 0), 1);
        dc.EndPath();
        dc.FillPath();
    }
    const QRect reflected = Ink(mirrored);
    EXPECT_NEAR(reflected.left(), 200 - plain.right() - 1, 2);
    EXPECT_NEAR(reflected.top(), plain.top(), 1);
    // The foot of the L now points left: more ink at its left end's bottom row.
    EXPECT_LT(qGray(mirrored.pixel(reflected.left() + 2, reflected.bottom() - 2)), 128);
    EXPECT_GT(qGray(mirrored.pixel(reflected.left() + 2, reflected.top() + 2)), 128);
}

TEST(FrameGlyph, DrawAngleAndCorners)
{
    auto frame = NewFrame({10, 20, 110, 70});
    EXPECT_EQ(frame->GetDrawAngle(30), 30);
    frame->ToggleMirror(CVxRectParts::kMirrorLeftRight);
    EXPECT_EQ(frame->GetDrawAngle(30), 30);
    frame->ToggleMirror(CVxRectParts::kMirrorTopBottom);
    EXPECT_EQ(frame->GetDrawAngle(30), 210);
    const DRect corners = frame->GetCornerBox();
    EXPECT_EQ(corners.left, 10);
    EXPECT_EQ(corners.top, 20);
    EXPECT_EQ(corners.right, 110);
    EXPECT_EQ(corners.bottom, 70);
}

TEST(FrameGlyph, PrepareLayoutKeepsGivenSize)
{
    auto frame = NewFrame({0, 0, 2000, 1000});
    frame->Style().sizeMode = 2;
    frame->Style().size = 140;
    std::vector<std::string> lines;
    EXPECT_EQ(frame->PrepareLayout(Sjis("あ"), lines), 1);
    EXPECT_EQ(frame->Style().size, 140);
    const FrameLayoutValues& values = frame->LayoutValues();
    EXPECT_NEAR(values.charSize, 140 * 254 / 720.0, 1e-9);
    // Centred across: half the free height.
    EXPECT_NEAR(values.firstLineOffset, (1000 - values.charSize) / 2, 1e-9);
    frame->Style().linePosition = 0;
    frame->PrepareLayout(Sjis("あ\r\nい"), lines);
    EXPECT_NEAR(frame->LayoutValues().firstLineOffset, 1000 - (values.charSize * 0.1 + 2 * values.charSize), 1e-9);
}

TEST(FrameGlyph, UnderlineBandIsFivePercent)
{
    // 100 units of character size: five one-unit lines, one below the other.
    auto frame = NewFrame({0, 0, 200, 300});
    frame->Style().sizeMode = 2;
    frame->Style().size = TruncToInt(100 * 720 / 254.0) + 1;
    std::vector<std::string> lines;
    frame->PrepareLayout(Sjis("あ"), lines);
    ASSERT_EQ(TruncToInt(frame->LayoutValues().charSize), 100);
    QImage image = WhiteImage(200, 100);
    {
        GdiDC dc(image);
        frame->DrawCellUnderline(dc, {10, 10, 60, 50}, {110, 10, 160, 50});
    }
    const QRect ink = Ink(image);
    EXPECT_EQ(ink, QRect(10, 50, 150, 5));
}

TEST(FrameGlyph, PlaceholderLabelIsCentred)
{
    auto frame = NewFrame({20, 20, 220, 120});
    QImage image = WhiteImage(240, 140);
    {
        GdiDC dc(image);
        frame->DrawPlaceholderLabel(dc, Sjis("イメージ１"));
    }
    const std::filesystem::path folder = std::filesystem::path(KADRI_TEST_OUTPUT_DIR) / "frame_layout";
    std::filesystem::create_directories(folder);
    image.save(QString::fromStdString((folder / "placeholder.png").string()));
    const QRect ink = Ink(image);
    ASSERT_FALSE(ink.isEmpty());
    // The cells are centred; the glyphs' ink sits a little left in them.
    EXPECT_NEAR(ink.center().x(), 120, 8);
    EXPECT_NEAR(ink.center().y(), 70, 6);
    EXPECT_GE(ink.left(), 20);
    EXPECT_LE(ink.right(), 220);
    // A narrow box shrinks the label to fit.
    auto narrow = NewFrame({20, 20, 60, 120});
    QImage small = WhiteImage(240, 140);
    {
        GdiDC dc(small);
        narrow->DrawPlaceholderLabel(dc, Sjis("イメージ１"));
    }
    const QRect inside = Ink(small);
    ASSERT_FALSE(inside.isEmpty());
    EXPECT_GE(inside.left(), 20);
    EXPECT_LE(inside.right(), 60);
}

} // namespace

namespace {

TEST(FrameGlyph, AlignmentsAlongTheLine)
{
    // Three em-wide characters in a box 1000 long and 100 across (the
    // fitted size of 283 tenths of a point gives 99-unit cells): start,
    // centre, end, and justified (even gaps between the cells).
    struct Case {
        int32_t alignment;
        int32_t direction;
        double firstStart;
        double lastEnd;
    };
    const std::vector<Case> cases = {
        {0, 1, 0, 300}, {1, 1, 350, 650}, {2, 1, 700, 1000}, {3, 1, 0, 1000},
        {0, 0, 0, 300}, {1, 0, 350, 650}, {2, 0, 700, 1000}, {3, 0, 0, 1000},
    };
    QImage image = WhiteImage(4, 4);
    GdiDC dc(image);
    for (const Case& c : cases) {
        const bool vertical = c.direction == 0;
        auto frame = NewFrame(vertical ? DRect{0, 0, 100, 1000} : DRect{0, 0, 1000, 100});
        frame->Style().alignment = c.alignment;
        frame->Style().direction = c.direction;
        frame->Style().charSpacing = 0;
        frame->Style().linePosition = 2;
        ASSERT_EQ(frame->LayoutGlyphs(dc, Sjis("あいう")), 1);
        const std::vector<DRect>& cells = frame->GetLayoutCache(dc);
        ASSERT_EQ(cells.size(), 3u);
        // Along the line: x for horizontal writing, y down the column.
        const double first = vertical ? cells.front().top : cells.front().left;
        const double last = vertical ? cells.back().top + cells.back().Width() : cells.back().right;
        EXPECT_NEAR(first, c.firstStart, 3.01) << c.alignment << " " << c.direction;
        EXPECT_NEAR(last, c.lastEnd, 3.01) << c.alignment << " " << c.direction;
        if (c.alignment == 3) {
            EXPECT_NEAR(last, c.lastEnd, 1e-9);
        }
        // Across: the column stands at the right edge, the row at the top.
        EXPECT_EQ(vertical ? cells.front().left : cells.front().top, vertical ? 100 : 0);
    }
    // No character, no cells.
    auto empty = NewFrame({0, 0, 100, 100});
    EXPECT_EQ(empty->LayoutGlyphs(dc, "\r\n"), 0);
    EXPECT_TRUE(empty->GetLayoutCache(dc).empty());
}

} // namespace
