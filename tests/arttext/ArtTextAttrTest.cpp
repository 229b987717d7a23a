/*
 * Tests the fixed byte block that describes a decorated text, and CArtShared's helpers that read
 * it. The block's defaults and reset are checked byte for byte against a hand-built image. Its
 * text is stored with byte and character counts and cut at a character boundary, and its counts
 * are checked for soundness. An older block is converted to the current layout. CArtShared turns a
 * style into a font, pen, brush and draw parameters and measures text into the block. FilledAttr
 * sets a value in most groups and measures with fixed 100-unit boxes, so results are predictable.
 * BytesOf and the Put helpers let layouts be compared by offset.
 */
#include "arttext/ArtGlyphSource.h"
#include "arttext/ArtShared.h"
#include "arttext/ArtTextAttr.h"
#include "platform/core/Cp932.h"
#include "platform/core/LittleEndian.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>

using namespace test_support;

namespace {

// Copies the object's raw bytes, padding included, which is why reset and conversion are compared
// as hex dumps.
std::vector<uint8_t> BytesOf(const ARTTEXT_ATTR& attr)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&attr);
    return {p, p + sizeof attr};
}

void Put16(std::vector<uint8_t>& b, std::size_t at, uint16_t v) { WriteLe16(b.data() + at, v); }
void Put32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) { WriteLe32(b.data() + at, v); }
// Writes the double in the host's own byte order, unlike Put16 and Put32, which always write
// little-endian.
void PutDouble(std::vector<uint8_t>& b, std::size_t at, double v) { std::memcpy(b.data() + at, &v, 8); }

// A block with a text, every style value set and metrics.
ARTTEXT_ATTR FilledAttr()
{
    ARTTEXT_ATTR attr = DefaultArtTextAttr();
    attr.engine = artEngineEnvelope;
    attr.shape = 7;
    attr.threeD = 1;
    attr.angleX = 20.0;
    attr.style.outline = 1;
    attr.style.outlineWidth = 3;
    attr.style.fillKind = 3;
    attr.style.gradient.angle = 30.0;
    attr.style.gradient.stopColors[2] = 0x123456;
    attr.style.gradient.detail1 = 0x11111111;
    attr.style.gradient.detail2 = 0x22222222;
    attr.style.gradient.detail3 = 0x3333;
    SetArtText(attr, Sjis("カドリ名刺"));
    // BoxGlyphSource(100) gives every character a 100-unit advance and a 20-unit descent, as the
    // text test below shows.
    CArtShared::MeasureWith(BoxGlyphSource(100), attr);
    return attr;
}

} // namespace

TEST(ArtTextAttr, NewBlockIsTheDefaultsByteForByte)
{
    // The block is 668 bytes and its defaults are mostly zero. The style starts at offset 38 with
    // its face name, and the size sits 32 bytes further on. The other values are placed at their
    // fixed offsets.
    std::vector<uint8_t> expected(668, 0);
    Put32(expected, 10, 0xFF0000);
    PutDouble(expected, 14, 50.0);
    const std::string face = Sjis("ＭＳ ゴシック");
    std::memcpy(expected.data() + 38, face.data(), face.size());
    Put16(expected, 38 + 32, 200);
    Put16(expected, 38 + 44, 1);
    Put32(expected, 38 + 52, 0x808080);
    Put32(expected, 94 + 4, 256);
    Put32(expected, 94 + 32, 2);
    Put32(expected, 94 + 36 + 4, 100);
    Put32(expected, 94 + 68, 0x00FFFF);
    Put32(expected, 94 + 72, 0x0080FF);
    expected[206] = 1;
    EXPECT_EQ(ToHex(BytesOf(DefaultArtTextAttr())), ToHex(expected));

    // Reset zeroes what was there before, padding included.
    ARTTEXT_ATTR dirty;
    // Filling with 0xAB first shows that the reset rewrites every byte, since any byte left alone
    // would still differ from the expected zeros.
    std::memset(&dirty, 0xAB, sizeof dirty);
    ResetArtTextAttr(dirty);
    EXPECT_EQ(ToHex(BytesOf(dirty)), ToHex(expected));
}

TEST(ArtTextAttr, TextIsStoredWithItsCountsAndCutOnACharacterBoundary)
{
    ARTTEXT_ATTR attr = DefaultArtTextAttr();
    std::string full;
    // 32 two-byte characters fill the 64-byte text field exactly.
    for (int i = 0; i < 32; ++i)
        full += Sjis("名");
    SetArtText(attr, full);
    EXPECT_EQ(attr.byteCount, 64);
    EXPECT_EQ(attr.charCount, 32);
    EXPECT_EQ(std::memcmp(attr.text, full.data(), 64), 0);
    CArtShared::MeasureWith(BoxGlyphSource(100), attr);
    EXPECT_EQ(attr.extentCx, 3200);
    EXPECT_EQ(attr.extentCy, 100);
    // The advances follow the 64 text bytes directly.
    const std::vector<uint8_t> bytes = BytesOf(attr);
    // The text field runs from offset 220 for 64 bytes, so the first advance is at 284. Entries
    // past charCount stay zero.
    EXPECT_EQ(ReadLe16(bytes.data() + 220 + 64), 100);
    EXPECT_EQ(attr.advances[31], 100);
    EXPECT_EQ(attr.descents[31], 20);
    EXPECT_EQ(attr.advances[32], 0);

    // 65 bytes whose last character would straddle the end: cut before it.
    SetArtText(attr, "a" + full);
    EXPECT_EQ(attr.byteCount, 63);
    EXPECT_EQ(attr.charCount, 32);
    EXPECT_EQ(attr.text[63], 0);

    SetArtText(attr, "");
    CArtShared::MeasureWith(BoxGlyphSource(100), attr);
    EXPECT_EQ(attr.byteCount, 0);
    EXPECT_EQ(attr.charCount, 0);
    EXPECT_EQ(attr.extentCx, 0);
}

// A lead byte with no trail after it, as in "a\x82", still counts as one character, giving 2.
TEST(ArtTextAttr, CharactersCountALeadAndItsTrailOnce)
{
    struct Case {
        std::string text;
        int32_t count;
    } const cases[] = {
        {"", 0}, {"abc", 3}, {Sjis("aあb"), 3}, {Sjis("カドリ名刺"), 5}, {std::string("a\x82"), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CArtShared::CountChars(c.text), c.count) << ToHex({c.text.begin(), c.text.end()});

    const std::string text = Sjis("aあ");
    int32_t k = 0;
    EXPECT_EQ(CArtShared::GetChar(text.data(), text.size(), k), uint32_t('a'));
    k = 1;
    // A lead byte at k is combined with the next byte as lead << 8 | trail, and k is moved past
    // both.
    EXPECT_EQ(CArtShared::GetChar(text.data(), text.size(), k), 0x82A0u);
    EXPECT_EQ(k, 2);
}

TEST(ArtTextAttr, CountsBeyondTheirRangesAreRefusedAndOthersKept)
{
    ARTTEXT_ATTR attr = FilledAttr();
    EXPECT_TRUE(IsArtTextAttrSound(attr));
    struct Case {
        uint16_t bytes;
        uint16_t chars;
        bool sound;
        int32_t drawn; // characters measured and drawn
    } const cases[] = {{65, 5, false, 0}, {10, 65, false, 0}, {10, 4, true, 5},
                       {10, 6, true, 5},  {0, 1, true, 0},    {64, 64, true, 59}};
    for (const Case& c : cases) {
        ARTTEXT_ATTR odd = attr;
        odd.byteCount = c.bytes;
        odd.charCount = c.chars;
        EXPECT_EQ(IsArtTextAttrSound(odd), c.sound) << c.bytes << " " << c.chars;
        if (c.sound) {
            EXPECT_EQ(ArtCharCount(odd), c.drawn) << c.bytes << " " << c.chars;
        }
    }
}

TEST(ArtTextAttr, OldBlockMovesTheTextAndMetricsEightBytesUp)
{
    const ARTTEXT_ATTR current = FilledAttr();
    const std::vector<uint8_t> now = BytesOf(current);
    // The old 660-byte block keeps bytes 0 to 193, puts 4 filler bytes where the current block has
    // 12, and continues from byte 206, so every later field sits 8 bytes lower.
    std::vector<uint8_t> old(now.begin(), now.begin() + 194);
    old.insert(old.end(), {0xEE, 0xEE, 0xEE, 0xEE});
    old.insert(old.end(), now.begin() + 206, now.end());
    ASSERT_EQ(old.size(), 660u);

    ARTTEXT_ATTR converted;
    ConvertOldArtTextAttr(converted, old.data());
    // The converted block equals the current one except that the gradient details come back zero,
    // so nothing of the filler bytes is carried into them.
    ARTTEXT_ATTR expected = current;
    expected.style.gradient.detail1 = 0;
    expected.style.gradient.detail2 = 0;
    expected.style.gradient.detail3 = 0;
    EXPECT_EQ(ToHex(BytesOf(converted)), ToHex(BytesOf(expected)));
    EXPECT_EQ(converted.style.gradient.stopColors[2], 0x123456u);
    EXPECT_EQ(converted.charCount, 5);
}

TEST(ArtShared, FontPenAndBrushOfTheStyle)
{
    const CArtShared shared(254.0);
    ARTTEXT_STYLE style = DefaultArtTextAttr().style;
    style.fontStyle = artUnderline;
    // An angle in radians becomes tenths of a degree for escapement and orientation: π / 2 gives
    // 900.
    const LOGFONTA font = shared.ArtLogFont(style, std::numbers::pi / 2);
    EXPECT_EQ(font.lfHeight, -71); // 200 × 254 / 720 = 70.6
    EXPECT_EQ(font.lfEscapement, 900);
    EXPECT_EQ(font.lfOrientation, 900);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfItalic, 0);
    EXPECT_EQ(font.lfUnderline, 1);
    style.fontStyle = artBold | artItalic;
    EXPECT_EQ(shared.ArtLogFont(style, 0).lfWeight, 700);
    EXPECT_EQ(shared.ArtLogFont(style, 0).lfItalic, 1);

    style.outlineWidth = 3;
    style.outlineColor = 0x0000FF;
    // A pen is made only when outline is exactly 1; 0, 2 and 255 make none.
    for (uint16_t outline : {0, 2, 255}) {
        style.outline = outline;
        GdiPen pen;
        EXPECT_FALSE(shared.CreateOutlinePen(pen, style)) << outline;
    }
    style.outline = 1;
    GdiPen pen;
    ASSERT_TRUE(shared.CreateOutlinePen(pen, style));
    EXPECT_EQ(pen.width, 11); // 3 × 254 / 72 = 10.6
    EXPECT_EQ(pen.color, 0x0000FFu);

    style.faceColor = 0x112233;
    style.patternColor = 0x445566;
    struct Case {
        uint16_t fillKind;
        uint16_t hatchKind;
        bool made;
        int32_t brushStyle;
        int32_t hatch;
        COLORREF color;
    } const cases[] = {
        {1, 0, true, BS_SOLID, 0, 0x112233},           {2, 0, true, BS_HATCHED, HS_HORIZONTAL, 0x445566},
        {2, 1, true, BS_HATCHED, HS_VERTICAL, 0x445566}, {2, 2, true, BS_HATCHED, HS_BDIAGONAL, 0x445566},
        {2, 3, true, BS_HATCHED, HS_FDIAGONAL, 0x445566}, {2, 4, true, BS_HATCHED, HS_CROSS, 0x445566},
        {2, 5, true, BS_HATCHED, HS_DIAGCROSS, 0x445566}, {2, 6, false, 0, 0, 0},
        {0, 0, false, 0, 0, 0},                        {3, 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        style.fillKind = c.fillKind;
        style.hatchKind = c.hatchKind;
        GdiBrush brush;
        ASSERT_EQ(CArtShared::CreateFillBrush(brush, style), c.made) << c.fillKind << "/" << c.hatchKind;
        if (c.made) {
            EXPECT_EQ(brush.style, c.brushStyle);
            EXPECT_EQ(brush.color, c.color);
            if (c.brushStyle == BS_HATCHED) {
                EXPECT_EQ(brush.hatch, c.hatch);
            }
        }
    }
}

TEST(ArtShared, DrawParamsTurnTheGradientAngle)
{
    ARTTEXT_STYLE style = FilledAttr().style;
    style.gradient.tileSide = 64;
    LINE_PARAM line;
    FILL_PARAM fill;
    CArtShared::StyleToDrawParams(&line, &fill, style, false);
    EXPECT_EQ(line.style, 1);
    EXPECT_DOUBLE_EQ(line.width, 3.0);
    EXPECT_EQ(fill.mode, fillGradient);
    // The stored 30° comes out as 360 - 30 = 330 in the fill parameters.
    EXPECT_DOUBLE_EQ(fill.gradientAngle, 330.0);
    EXPECT_EQ(fill.tileSide, 64);
    EXPECT_EQ(fill.stopColors[2], 0x123456u);
    EXPECT_EQ(fill.detailWord1, 0x11111111);
    EXPECT_EQ(fill.detailHalfWord, 0x3333);
    // With the last argument true, tileSide is set to 256 whatever the style holds, and a null
    // line pointer is accepted.
    CArtShared::StyleToDrawParams(nullptr, &fill, style, true);
    EXPECT_EQ(fill.tileSide, 256);
}

TEST(ArtShared, MeasuresWithAnInstalledFace)
{
    ARTTEXT_ATTR attr = DefaultArtTextAttr();
    SetArtText(attr, Sjis("カドリ 名刺"));
    ASSERT_TRUE(CArtShared(254.0).Measure(attr));
    int32_t sum = 0;
    for (int i = 0; i < attr.charCount; ++i) {
        EXPECT_GT(attr.advances[i], 0) << i;
        EXPECT_GT(attr.descents[i], 0) << i;
        sum += attr.advances[i];
    }
    // The width is the sum of the advances and the height is near the font height, 200 × 254 / 720
    // ≈ 71.
    EXPECT_EQ(attr.extentCx, sum);
    EXPECT_NEAR(attr.extentCy, 71, 15);
    // No scale, no font: the block stays as it was.
    const ARTTEXT_ATTR before = attr;
    // A default-constructed CArtShared has no scale, so Measure fails and writes nothing into the
    // block.
    EXPECT_FALSE(CArtShared().Measure(attr));
    EXPECT_EQ(std::memcmp(&before, &attr, sizeof attr), 0);
}
