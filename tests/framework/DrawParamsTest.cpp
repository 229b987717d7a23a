/*
 * Tests the drawing-parameter blocks: the bytes that each Store function writes for the defaults
 * set by InitDrawParams, and what loading normalises or derives. Loading cases cover the arrow
 * angle and preset, the fill detail words by file version, and the old block-effect edge flags. It
 * also checks the MapColor, ArrowAngleDegrees and ArrowLength helpers. Round trips store a block
 * into bytes with the local Store helper, then read it back through an Archive in load mode over a
 * MemoryStream.
 */
#include "framework/params/DrawParams.h"
#include "platform/core/Archive.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using test_support::ToHex;

namespace {
// Lets each test pass a lambda that writes one block and get back the bytes as a vector.
std::vector<uint8_t> Store(const std::function<void(Archive&)>& fn) { return test_support::StoreToBytes(fn); }
} // namespace

TEST(DrawParams, DefaultBlocksStoreTheDocumentedBytes)
{
    LINE_PARAM line;
    ARROW_PARAM arrow;
    FILL_PARAM fill;
    InitDrawParams(&line, &arrow, &fill);
    EXPECT_EQ(ToHex(Store([&](Archive& ar) { StoreLineBlock(ar, line); })),
              "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    // kind 0, ends 0, custom angle 30, length mode 1, length 15.0
    EXPECT_EQ(ToHex(Store([&](Archive& ar) { StoreArrowBlock(ar, arrow); })),
              "00 00 00 00 00 00 00 00 1E 00 00 00 01 00 00 00 00 00 00 00 00 00 2E 40");
    const auto fillBytes = Store([&](Archive& ar) { StoreFillBlock(ar, fill); });
    // Only some of the 126 fill bytes are pinned: the first 24, bytes 48 to 59 and bytes 84 to 91.
    ASSERT_EQ(fillBytes.size(), 126u);
    EXPECT_EQ(ToHex({fillBytes.begin(), fillBytes.begin() + 24}),
              "00 00 00 00 00 00 00 00 FF FF FF 00 FF 80 00 00 00 00 00 00 00 01 00 00");
    // stop count 2 at offset 48, positions 0 and 100, colours white and orange
    EXPECT_EQ(ToHex({fillBytes.begin() + 48, fillBytes.begin() + 60}), "02 00 00 00 00 00 00 00 64 00 00 00");
    EXPECT_EQ(ToHex({fillBytes.begin() + 84, fillBytes.begin() + 92}), "FF FF FF 00 FF 80 00 00");
    FIGSHAPE_PARAM shape;
    EXPECT_EQ(Store([&](Archive& ar) { StoreFigShapeBlock(ar, shape); }).size(), 64u);
    BLOCK_EFFECT_PARAM effect{50, 12, edgeAll};
    // The transparency 50 stores as 32 and the blur 12 as 0C, each in four bytes; edgeAll takes
    // two bytes, as 0F 00.
    EXPECT_EQ(ToHex(Store([&](Archive& ar) { StoreBlockEffect(ar, effect); })), "32 00 00 00 0C 00 00 00 0F 00");
}

TEST(DrawParams, InitKeepsUpperStopsAndSkipsNullBlocks)
{
    FILL_PARAM fill;
    fill.stopColors[5] = 0x123456;
    fill.stopPositions[2] = 40;
    fill.mode = fillGradient;
    ARROW_PARAM arrow;
    arrow.kind = arrowCircle;
    // A null line pointer is skipped. Mode and arrow kind are reset, but the stop colour and
    // position set above survive the init.
    InitDrawParams(nullptr, &arrow, &fill);
    EXPECT_EQ(fill.mode, fillNone);
    EXPECT_EQ(fill.stopColors[5], 0x123456u);
    EXPECT_EQ(fill.stopPositions[2], 40);
    EXPECT_EQ(arrow.kind, arrowOpenV);
}

TEST(DrawParams, ArrowAngleIsNormalisedAndPresetDerivedOnLoad)
{
    struct Case { int32_t stored; int32_t angle; int32_t preset; };
    const Case cases[] = {{0, 30, 1}, {85, 30, 1}, {80, 80, 4}, {45, 45, 2}, {15, 15, 0}, {60, 60, 3}, {-5, 30, 1}};
    for (const auto& c : cases) {
        ARROW_PARAM stored;
        stored.customAngle = c.stored;
        // The preset is not stored, so after loading it comes only from the angle: stored 85 or -5
        // loads as 30 with preset 1, while 80 is kept with preset 4.
        stored.anglePreset = 3; // not stored
        const auto bytes = Store([&](Archive& ar) { StoreArrowBlock(ar, stored); });
        MemoryStream stream(bytes);
        Archive ar(stream, Archive::Mode::load);
        ARROW_PARAM loaded;
        LoadArrowBlock(ar, loaded);
        EXPECT_EQ(loaded.customAngle, c.angle) << c.stored;
        EXPECT_EQ(loaded.anglePreset, c.preset) << c.stored;
    }
}

TEST(DrawParams, OldFillBlocksKeepTheDetailWords)
{
    FILL_PARAM stored;
    stored.detailWord1 = 0x00050003;
    stored.detailWord2 = 7;
    stored.detailHalfWord = 9;
    const auto bytes = Store([&](Archive& ar) { StoreFillBlock(ar, stored); });
    struct Case { int32_t version; int32_t word1; uint64_t left; };
    // Under version 0x400 the loader keeps the preset 11 and leaves 10 bytes unread; under 0x500
    // it reads the stored word and nothing is left.
    const Case cases[] = {{0x400, 11, 10}, {0x500, 0x00050003, 0}};
    for (const auto& c : cases) {
        MemoryStream stream(bytes);
        Archive ar(stream, Archive::Mode::load);
        ar.SetFileVersion(c.version);
        FILL_PARAM loaded;
        loaded.detailWord1 = 11;
        LoadFillBlockForVersion(ar, loaded);
        EXPECT_EQ(loaded.detailWord1, c.word1) << std::hex << c.version;
        EXPECT_EQ(ar.BytesLeft(), c.left) << std::hex << c.version;
    }
}

TEST(DrawParams, BlockEffectOfSchemaFourSoftensAllEdgesWhenBlurred)
{
    for (int32_t blur : {12, 0}) {
        // The old layout is two int32s, transparency then blur: a nonzero blur gives edge flags
        // 15, a zero blur gives 0.
        const auto bytes = Store([&](Archive& ar) { ar << int32_t(30) << blur; });
        MemoryStream stream(bytes);
        Archive ar(stream, Archive::Mode::load);
        BLOCK_EFFECT_PARAM effect;
        LoadBlockEffectOld(ar, effect);
        EXPECT_EQ(effect.edgeFlags, blur ? 15 : 0);
        EXPECT_EQ(effect.transparency, 30);
    }
}

TEST(DrawParams, MapColorTakesTheFirstMatchingPair)
{
    // Both pairs match 0xFF0000, and the first one wins; a colour with no match comes back
    // unchanged.
    const ColorReplaceList list = {{0xFF0000, 0x00FF00}, {0xFF0000, 0x0000FF}};
    EXPECT_EQ(MapColor(list, 0xFF0000), 0x00FF00u);
    EXPECT_EQ(MapColor(list, 0x123456), 0x123456u);
}

TEST(DrawParams, ArrowDimensionsFollowPresetsAndLengthModes)
{
    ARROW_PARAM arrow;
    arrow.anglePreset = 2;
    EXPECT_EQ(ArrowAngleDegrees(arrow), 45);
    arrow.anglePreset = 4;
    arrow.customAngle = 22;
    EXPECT_EQ(ArrowAngleDegrees(arrow), 22);
    // Length mode 0 turns width 2.0 into 5.0, mode 2 turns 8.0 into 24.0, and mode 3 gives 15.0
    // whatever the width.
    arrow.lengthMode = 0;
    EXPECT_EQ(ArrowLength(arrow, 2.0), 5.0);
    arrow.lengthMode = 2;
    EXPECT_EQ(ArrowLength(arrow, 8.0), 24.0);
    arrow.lengthMode = 3;
    EXPECT_EQ(ArrowLength(arrow, 8.0), 15.0);
}
