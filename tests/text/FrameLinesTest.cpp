// Line splitting, kanji numerals, layout units, layout fonts and line
// lengths of a frame's text.
#include "framework/dc/FDC.h"
#include "platform/core/Cp932.h"
#include "text/FrameParts.h"

#include <gtest/gtest.h>

namespace {

LOGFONTA Face(const char* utf8Face, BYTE charset)
{
    LOGFONTA logFont;
    CopyFaceField(logFont.lfFaceName, LF_FACESIZE, Sjis(utf8Face));
    logFont.lfCharSet = charset;
    return logFont;
}

struct SplitCase {
    const char* utf8Text;
    int32_t fullWidth;
    int32_t kanji;
    BYTE charset;
    std::vector<const char*> utf8Lines;
};

TEST(SplitLines, Table)
{
    const std::vector<SplitCase> cases = {
        {"ABC\r\n\r\nDEF", 0, 0, SHIFTJIS_CHARSET, {"ABC", "", "DEF"}},
        {"ABC\r\n", 0, 0, SHIFTJIS_CHARSET, {"ABC"}},
        {"", 0, 0, SHIFTJIS_CHARSET, {}},
        {"\r\n", 0, 0, SHIFTJIS_CHARSET, {""}},
        {"A\rB\nC", 0, 0, SHIFTJIS_CHARSET, {"A\rB\nC"}},
        // Full-width and kanji numerals, one digit at a time.
        {"12\r\n34", 1, 1, SHIFTJIS_CHARSET, {"一二", "三四"}},
        {"12\r\n34", 1, 0, SHIFTJIS_CHARSET, {"１２", "３４"}},
        // The hyphen stays half-width.
        {"1-2", 1, 0, SHIFTJIS_CHARSET, {"１-２"}},
        // Not a Shift-JIS face: no conversion at all, even with both flags.
        {"12\r\n34", 1, 1, ANSI_CHARSET, {"12", "34"}},
        // The kanji flag alone converts nothing.
        {"12", 0, 1, SHIFTJIS_CHARSET, {"12"}},
    };
    for (const SplitCase& c : cases) {
        const LOGFONTA japanese = Face("ＭＳ 明朝", c.charset);
        std::vector<std::string> lines{"stale"};
        const int32_t n = CVxFrameParts::SplitLines(Sjis(c.utf8Text), lines, c.fullWidth, c.kanji, &japanese, nullptr);
        std::vector<std::string> want;
        for (const char* line : c.utf8Lines)
            want.push_back(Sjis(line));
        EXPECT_EQ(n, int32_t(want.size())) << c.utf8Text;
        EXPECT_EQ(lines, want) << c.utf8Text;
    }
}

TEST(ToKanjiNumerals, Table)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"０１２３４５６７８９", "〇一二三四五六七八九"},
        {"１２", "一二"},
        {"第１０号", "第一〇号"},
        {"12", "12"}, // half-width digits are not numerals here
        {"", ""},
        {"表１", "表一"}, // a trail byte 0x5C is no digit
    };
    for (const auto& [from, to] : cases)
        EXPECT_EQ(CVxFrameParts::ToKanjiNumerals(Sjis(from)), Sjis(to)) << from;
}

TEST(NextUnit, Table)
{
    struct Unit {
        const char* utf8;
        int32_t single;
    };
    const std::vector<std::pair<const char*, std::vector<Unit>>> cases = {
        {"", {}},
        {"ABC", {{"ABC", 1}}},
        {"東京AB12区", {{"東", 0}, {"京", 0}, {"AB12", 1}, {"区", 0}}},
        {"ｱｲ1あ", {{"ｱｲ1", 1}, {"あ", 0}}},
        {"1-2-3", {{"1-2-3", 1}}},
    };
    for (const auto& [text, units] : cases) {
        const std::string bytes = Sjis(text);
        std::string_view rest = bytes;
        std::string unit;
        int32_t single = -1;
        for (const Unit& want : units) {
            ASSERT_TRUE(CVxFrameParts::NextUnit(rest, unit, single)) << text;
            EXPECT_EQ(unit, Sjis(want.utf8)) << text;
            EXPECT_EQ(single, want.single) << text;
        }
        EXPECT_FALSE(CVxFrameParts::NextUnit(rest, unit, single)) << text;
        EXPECT_EQ(CVxFrameParts::CountUnits(bytes), int32_t(units.size())) << text;
    }
    // A lead byte at the very end is a single-byte unit of its own.
    std::string_view tail = "A\x82";
    std::string unit;
    int32_t single = 0;
    ASSERT_TRUE(CVxFrameParts::NextUnit(tail, unit, single));
    EXPECT_EQ(unit, "A\x82");
    EXPECT_EQ(single, 1);
}

TEST(FrameFirstChar, Codes)
{
    EXPECT_EQ(GetFirstCharCode(""), 0u);
    EXPECT_EQ(GetFirstCharCode(Sjis("あい")), 33440u);
    EXPECT_EQ(GetFirstCharCode("A"), 65u);
    EXPECT_EQ(HatchStyleFromCode(1), HS_VERTICAL);
    EXPECT_EQ(HatchStyleFromCode(2), HS_BDIAGONAL);
    EXPECT_EQ(HatchStyleFromCode(3), HS_FDIAGONAL);
    EXPECT_EQ(HatchStyleFromCode(4), HS_CROSS);
    EXPECT_EQ(HatchStyleFromCode(5), HS_DIAGCROSS);
    EXPECT_EQ(HatchStyleFromCode(0), HS_HORIZONTAL);
    EXPECT_EQ(HatchStyleFromCode(9), HS_HORIZONTAL);
}

TEST(LayoutFont, FaceHeightAndEscapement)
{
    CVxFrameParts frame;
    std::optional<GdiFont> font;
    // Vertical writing: both spellings of the face become the "@" face.
    frame.Style().direction = 0;
    for (const char* face : {"ＭＳ 明朝", "@ＭＳ 明朝"}) {
        ASSERT_EQ(frame.CreateLayoutFont(font, Face(face, SHIFTJIS_CHARSET), 50, 100, 0, 0), 1);
        EXPECT_EQ(FaceField(font->LogFont().lfFaceName, LF_FACESIZE), Sjis("@ＭＳ 明朝"));
        EXPECT_TRUE(font->IsVertical());
        EXPECT_EQ(font->LogFont().lfEscapement, -900);
    }
    ASSERT_EQ(frame.CreateLayoutFont(font, Face("ＭＳ 明朝", SHIFTJIS_CHARSET), 50, 100, 30, 1), 1);
    EXPECT_EQ(font->LogFont().lfEscapement, 300); // upright
    // Horizontal writing: the plain face, height truncated, 0 becomes -1.
    frame.Style().direction = 1;
    ASSERT_EQ(frame.CreateLayoutFont(font, Face("@ＭＳ 明朝", SHIFTJIS_CHARSET), 0.4, 100, 30, 0), 1);
    EXPECT_EQ(FaceField(font->LogFont().lfFaceName, LF_FACESIZE), Sjis("ＭＳ 明朝"));
    EXPECT_EQ(font->LogFont().lfHeight, -1);
    EXPECT_EQ(font->LogFont().lfEscapement, 300);
    ASSERT_EQ(frame.CreateLayoutFont(font, Face("ＭＳ 明朝", SHIFTJIS_CHARSET), 49.9, 100, 0, 0), 1);
    EXPECT_EQ(font->LogFont().lfHeight, -49);
    EXPECT_EQ(font->LogFont().lfWidth, 0);
}

TEST(LayoutFont, WidthPercentageScalesTheLine)
{
    CVxFrameParts frame;
    const LOGFONTA face = Face("ＭＳ ゴシック", SHIFTJIS_CHARSET);
    const std::string line = Sjis("あいうえお");
    const double natural = frame.MeasureLine(line, face, face, 100, 100, 0);
    EXPECT_EQ(natural, 500); // five em-wide characters
    // Far beyond Qt's stretch limit of 4000 %.
    EXPECT_NEAR(frame.MeasureLine(line, face, face, 100, 6000, 0), 30000, 150);
    EXPECT_NEAR(frame.MeasureLine(line, face, face, 100, 50, 0), 250, 3);
}

TEST(MeasureLineRun, SpacingAndFonts)
{
    CVxFrameParts frame;
    std::optional<GdiFont> japanese;
    std::optional<GdiFont> alpha;
    frame.CreateLayoutFont(japanese, Face("ＭＳ ゴシック", SHIFTJIS_CHARSET), 100, 100, 0, 0);
    frame.CreateLayoutFont(alpha, Face("ＭＳ Ｐゴシック", SHIFTJIS_CHARSET), 100, 100, 0, 0);
    ASSERT_TRUE(japanese && alpha);
    // Three characters of width 100 with spacing 10: 300 + 20.
    EXPECT_EQ(CVxFrameParts::MeasureLineRun(Sjis("あいう"), &*japanese, &*alpha, 10), 320);
    // Single-byte characters are measured with the alphanumeric font only.
    const double proportional = CVxFrameParts::MeasureLineRun("iii", &*japanese, &*alpha, 0);
    EXPECT_EQ(proportional, CVxFrameParts::MeasureLineRun("iii", nullptr, &*alpha, 0));
    EXPECT_LT(proportional, CVxFrameParts::MeasureLineRun("iii", nullptr, &*japanese, 0));
    // A character without width still counts one unit.
    EXPECT_EQ(CVxFrameParts::MeasureLineRun("\x01", nullptr, &*alpha, 0), 1);
    EXPECT_EQ(CVxFrameParts::MeasureLineRun("", &*japanese, &*alpha, 10), 0);
}

TEST(MeasureTextBlock, SizesByDirection)
{
    CVxFrameParts frame;
    frame.Style().fontJapanese.face = Sjis("ＭＳ ゴシック");
    frame.Style().fontAlpha.face = Sjis("ＭＳ ゴシック");
    frame.Style().size = 720; // 254 units
    frame.Style().charSpacing = 0;
    frame.Style().lineSpacing = 10;
    EXPECT_EQ(frame.MeasureTextBlock(""), (DPoint{500, 50}));
    const DPoint horizontal = frame.MeasureTextBlock(Sjis("あい\r\nう"));
    EXPECT_DOUBLE_EQ(horizontal.x, 508);
    EXPECT_DOUBLE_EQ(horizontal.y, 254 * 0.1 + 254 * 2);
    frame.Style().direction = 0;
    const DPoint vertical = frame.MeasureTextBlock(Sjis("あい\r\nう"));
    EXPECT_DOUBLE_EQ(vertical.x, horizontal.y);
    EXPECT_DOUBLE_EQ(vertical.y, horizontal.x);
}

TEST(FrameContent, SizesAndProbe)
{
    CVxFrameParts frame;
    frame.SetRectPoints({0, 0, 400, 100});
    frame.RecalcPoints();
    EXPECT_EQ(frame.GetContentSize(), (DPoint{500, 50}));
    frame.SetItemGroup(frameNameJapanese);
    frame.SetItemIndex(3);
    EXPECT_EQ(frame.GetContentSize(), (DPoint{200, 200}));
    // Probing leaves size, width and spacing as they were.
    frame.SetItemGroup(frameFreeText);
    frame.SetFreeText(Sjis("山田太郎"));
    frame.Style().charSpacing = 7;
    const FRAME_TEXT_STYLE before = frame.Style();
    const double probed = frame.ProbeFittedSize();
    EXPECT_EQ(frame.Style(), before);
    frame.LayoutText();
    EXPECT_EQ(probed, frame.Style().size);
    EXPECT_NE(probed, before.size);
}

// Automatic sizes of valid frames whose lines are too long for the box, as
// the walk down and up by whole units chose them before the search was
// bounded: the boxes are small enough that rounding each character's width
// makes the proportional first guess miss by a few units.
TEST(FrameContent, AutomaticSizesAsTheWholeUnitWalkChose)
{
    struct Case {
        const char* utf8Text;
        DRect box;
        int16_t charSpacing;
        int32_t direction;
        int16_t want;
    };
    const std::vector<Case> cases = {
        {"山田太郎", {0, 0, 100, 100}, 0, 1, 70},
        {"株式会社カドリ印刷　営業部", {0, 0, 300, 80}, 10, 1, 59},
        {"Kadri Printing Co., Ltd.", {0, 0, 150, 60}, 0, 1, 35},
        {"iiiiilllll||||!!!!", {0, 0, 37, 40}, 0, 1, 11},
        {"東京都千代田区丸の内1-2-3\r\n第一ビル5F", {0, 0, 420, 200}, 20, 1, 79},
        {"TEL 03-1234-5678 FAX 03-1234-5679", {0, 0, 211, 33}, -30, 1, 49},
        {"縦書きの長い一行のテキスト", {0, 0, 40, 260}, 10, 0, 51},
        {"ｶﾀｶﾅﾊﾝｶｸと全角の混在テキスト", {0, 0, 97, 29}, 100, 1, 10},
        {"A", {0, 0, 3, 500}, 0, 1, 17},
    };
    for (const Case& c : cases) {
        CVxFrameParts frame;
        frame.SetRectPoints(c.box);
        frame.RecalcPoints();
        frame.SetItemGroup(frameFreeText);
        frame.SetFreeText(Sjis(c.utf8Text));
        frame.Style().sizeMode = 0;
        frame.Style().charSpacing = c.charSpacing;
        frame.Style().direction = c.direction;
        EXPECT_EQ(frame.ProbeFittedSize(), c.want) << c.utf8Text;
    }
}

TEST(FrameGeometry, PlacePictureAndExtent)
{
    const DRect placed = CVxFrameParts::PlacePicture({0, 0, 100, 100}, 200, 100, 2);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.right, 100);
    EXPECT_EQ(placed.top, 25);
    EXPECT_EQ(placed.bottom, 75);
    const DRect tall = CVxFrameParts::PlacePicture({0, 0, 100, 100}, 100, 200, 2);
    EXPECT_EQ(tall.left, 25);
    EXPECT_EQ(tall.right, 75);
    EXPECT_EQ(CVxFrameParts::PlacePicture({0, 0, 100, 100}, 100, 200, 7).right, 100);

    // A layered outline reaching 5 units and a shadow of (-30, 12).
    CVxFrameParts frame;
    FRAME_TEXT_STYLE& style = frame.Style();
    style.fontJapanese.style = style.fontAlpha.style = 0;
    style.outline.mode = 2;
    style.outline.layerCount = 1;
    style.outline.layers[0].width = 50; // 100 units × 50 / 1000 = 5
    style.shadow.on = 1;
    style.shadow.dx = -30;
    style.shadow.dy = 12;
    const DRect grown = frame.ExpandTextExtent({100, 100, 200, 200}, 100 * 720 / 254.0);
    EXPECT_NEAR(grown.left, 70, 1e-9);
    EXPECT_NEAR(grown.top, 95, 1e-9);
    EXPECT_NEAR(grown.right, 205, 1e-9);
    EXPECT_NEAR(grown.bottom, 212, 1e-9);

    // The covered corners of a text frame: its box, the margin and the
    // shadow, turned with the frame.
    CVxFrameParts shadowed;
    shadowed.SetRectPoints({100, 100, 200, 200});
    shadowed.RecalcPoints();
    shadowed.Style().shadow.on = 1;
    shadowed.Style().shadow.dx = 8;
    shadowed.Style().shadow.dy = -6;
    Corners c;
    shadowed.GetExtentCorners(c, 2);
    EXPECT_EQ(BoundingBox(c.data(), 4).left, 98);
    EXPECT_EQ(BoundingBox(c.data(), 4).top, 92);
    EXPECT_EQ(BoundingBox(c.data(), 4).right, 210);
    EXPECT_EQ(BoundingBox(c.data(), 4).bottom, 202);
}

} // namespace
