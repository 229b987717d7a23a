// The GDI font layer: heights, width scale, measuring resolution, vertical
// "@" faces and escapement.
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiFont.h"

#include <gtest/gtest.h>

namespace {

LOGFONTA Font(const char* utf8Face, int32_t height, int32_t width = 0)
{
    LOGFONTA logFont;
    CopyFaceField(logFont.lfFaceName, LF_FACESIZE, Sjis(utf8Face));
    logFont.lfHeight = height;
    logFont.lfWidth = width;
    return logFont;
}

uint32_t Code(const char* utf8Character) { return Cp932Codes(Sjis(utf8Character)).front(); }

TEST(GdiFont, HeightsAreEmOrCell)
{
    const auto em = GdiFont::Create(Font("ＭＳ ゴシック", -100), 1.0);
    ASSERT_TRUE(em);
    EXPECT_EQ(em->EmPixels(), 100);
    // A full-width character is one em wide in this face.
    EXPECT_EQ(em->CharAdvancePixels(Code("あ")), 100);
    const TEXTMETRICA tm = em->GetTextMetrics();
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 100);
    // A positive height is the cell: ascent plus descent.
    const auto cell = GdiFont::Create(Font("ＭＳ ゴシック", tm.tmHeight), 1.0);
    ASSERT_TRUE(cell);
    EXPECT_NEAR(cell->EmPixels(), 100, 1);
}

TEST(GdiFont, MeasuresAtTheGivenResolution)
{
    // 100 logical units at 720 dpi per 254 units: 283 pixels of em.
    const auto font = GdiFont::Create(Font("ＭＳ 明朝", -100));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->EmPixels(), 283);
    EXPECT_EQ(font->GetTextExtent(Sjis("あいう")).cx, 300);
    // Faces are found through the substitution table; unknown faces take
    // the fallback.
    EXPECT_TRUE(GdiFont::Create(Font("NoSuchFaceAnywhere", -10)));
}

// A Latin face lacks 年: the character is measured and drawn from a face
// that has it; the face's own characters stay its own.
TEST(GdiFont, CharactersTheFaceLacksComeFromAFallbackFace)
{
    const auto latin = GdiFont::Create(Font("Times New Roman", -100), 1.0);
    const auto japanese = GdiFont::Create(Font("ＭＳ 明朝", -100), 1.0);
    ASSERT_TRUE(latin && japanese);
    EXPECT_GT(latin->CharAdvancePixels(Code("年")), 80);
    GLYPHMETRICS metrics;
    EXPECT_FALSE(latin->GetGlyphOutline(Code("年"), metrics).empty());
    EXPECT_GT(metrics.gmBlackBoxX, 50u);
    EXPECT_FALSE(latin->TextPath(0, 0, Sjis("2002年6月")).isEmpty());
    EXPECT_GT(latin->GetTextExtent(Sjis("2002年6月")).cx, latin->GetTextExtent(Sjis("20026")).cx + 150);
    GLYPHMETRICS ignored;
    EXPECT_NE(latin->GetGlyphOutline(Code("2"), ignored), japanese->GetGlyphOutline(Code("2"), ignored));
}

TEST(GdiFont, WidthScalesBeyondFortyTimes)
{
    const auto natural = GdiFont::Create(Font("ＭＳ ゴシック", -100), 1.0);
    ASSERT_TRUE(natural);
    const int32_t average = natural->GetTextMetrics().tmAveCharWidth;
    const auto wide = GdiFont::Create(Font("ＭＳ ゴシック", -100, average * 60), 1.0);
    ASSERT_TRUE(wide);
    EXPECT_DOUBLE_EQ(wide->WidthScale(), 60.0);
    EXPECT_EQ(wide->CharAdvancePixels(Code("あ")), 6000);
    GLYPHMETRICS narrowMetrics, wideMetrics;
    EXPECT_FALSE(natural->GetGlyphOutline(Code("一"), narrowMetrics).empty());
    EXPECT_FALSE(wide->GetGlyphOutline(Code("一"), wideMetrics).empty());
    EXPECT_NEAR(double(wideMetrics.gmBlackBoxX) / narrowMetrics.gmBlackBoxX, 60.0, 1.0);
    EXPECT_EQ(wideMetrics.gmBlackBoxY, narrowMetrics.gmBlackBoxY);
}

TEST(GdiFont, VerticalFacesTurnDoubleByteGlyphs)
{
    const auto horizontal = GdiFont::Create(Font("ＭＳ 明朝", -100), 1.0);
    const auto vertical = GdiFont::Create(Font("@ＭＳ 明朝", -100), 1.0);
    ASSERT_TRUE(horizontal && vertical);
    EXPECT_FALSE(horizontal->IsVertical());
    EXPECT_TRUE(vertical->IsVertical());
    GLYPHMETRICS h, v;
    // "一" is a wide stroke: turned a quarter in the "@" face.
    ASSERT_FALSE(horizontal->GetGlyphOutline(Code("一"), h).empty());
    ASSERT_FALSE(vertical->GetGlyphOutline(Code("一"), v).empty());
    EXPECT_GT(h.gmBlackBoxX, 3 * h.gmBlackBoxY);
    EXPECT_GT(v.gmBlackBoxY, 3 * v.gmBlackBoxX);
    // "ー" takes its vertical form (a vertical bar), which turned lies
    // along the baseline again.
    ASSERT_FALSE(vertical->GetGlyphOutline(Code("ー"), v).empty());
    EXPECT_GT(v.gmBlackBoxX, 3 * v.gmBlackBoxY);
    // Single-byte characters keep their horizontal glyphs.
    GLYPHMETRICS a1, a2;
    horizontal->GetGlyphOutline('A', a1);
    vertical->GetGlyphOutline('A', a2);
    EXPECT_EQ(a1.gmBlackBoxX, a2.gmBlackBoxX);
    EXPECT_EQ(a1.gmBlackBoxY, a2.gmBlackBoxY);
    // A space has no outline.
    EXPECT_TRUE(horizontal->GetGlyphOutline(' ', a1).empty());
}

TEST(GdiFont, EscapementTurnsTheTextPath)
{
    LOGFONTA logFont = Font("ＭＳ ゴシック", -100);
    const auto level = GdiFont::Create(logFont, 1.0);
    logFont.lfEscapement = -900;
    const auto down = GdiFont::Create(logFont, 1.0);
    ASSERT_TRUE(level && down);
    const QRectF a = level->TextPath(1000, 1000, Sjis("一一一")).boundingRect();
    const QRectF b = down->TextPath(1000, 1000, Sjis("一一一")).boundingRect();
    // Level text runs right below the reference point; turned by -90
    // degrees it runs down, to the left of it.
    EXPECT_GT(a.width(), 250);
    EXPECT_GT(a.top(), 1000);
    EXPECT_GT(b.height(), 250);
    EXPECT_GT(b.top(), 1000);
    EXPECT_LT(b.right(), 1000);
}

} // namespace
