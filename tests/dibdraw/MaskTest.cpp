// Transparency masks of loaded pictures and pictures combined with them.
#include "framework/bitmap/DibEx2.h"
#include "tests/bitmap/BitmapTestSupport.h"
#include "tests/dibdraw/DibDrawTestSupport.h"

#include <gtest/gtest.h>

using bitmap_test::Picture24;
using dibdraw_test::Indexed;

namespace {

// A mask block: the mode then its data.
std::vector<uint8_t> MaskBlock(uint32_t mode, const std::vector<uint8_t>& data)
{
    // The mode goes first as four bytes, low byte first, and the data follows unchanged. The
    // 256-entry alpha table under mode 2 therefore makes a block of 260 bytes.
    std::vector<uint8_t> bytes(4 + data.size());
    for (int i = 0; i < 4; ++i)
        bytes[std::size_t(i)] = uint8_t(mode >> (8 * i));
    std::copy(data.begin(), data.end(), bytes.begin() + 4);
    return bytes;
}
// Four data bytes, low byte first: 0x112233 follows the mode as 33 22 11 00. Under mode 0 this
// matches the pixel with red 0x11, green 0x22 and blue 0x33, while 0x332211 (the same colour as a
// COLORREF) matches nothing.
std::vector<uint8_t> MaskBlock32(uint32_t mode, uint32_t value)
{
    return MaskBlock(mode, {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)});
}

// Mask levels, rows from the top.
std::vector<std::vector<int>> Levels(const MaskResult& result)
{
    std::vector<std::vector<int>> rows;
    // Each mask pixel's level is read from its red channel, one number per pixel as the expected
    // rows give them. Rows come top first, as Colours returns them.
    for (const auto& row : dibdraw_test::Colours(result.mask)) {
        rows.emplace_back();
        for (const COLORREF c : row)
            rows.back().push_back(GetRValue(c));
    }
    return rows;
}

} // namespace

TEST(MaskModes, EachModeOnATinyPicture)
{
    // 24 bits: the first pixel has red 0x11, green 0x22, blue 0x33.
    const DibBlock rgb = Picture24(2, 2, [](int32_t x, int32_t y) { return x == 0 && y == 0 ? RGB(0x11, 0x22, 0x33) : RGB(9, 9, 9); });
    // 8 and 4 bits: index = x + 2 y.
    const std::vector<COLORREF> table{0, RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3)};
    // Index x + 2y puts indices 0 and 1 in the top row and 2 and 3 in the bottom row; the mode 1
    // and mode 2 expectations below rest on this layout.
    const DibBlock eight = Indexed(2, 2, 8, table, [](int32_t x, int32_t y) { return uint32_t(x + 2 * y); });
    const DibBlock four = Indexed(2, 2, 4, table, [](int32_t x, int32_t y) { return uint32_t(x + 2 * y); });
    // Index x makes the left column index 0 and the right column index 1 on both rows, so index 1
    // clears the right column.
    const DibBlock one = Indexed(2, 2, 1, {0, RGB(255, 255, 255)}, [](int32_t x, int32_t) { return uint32_t(x); });
    // Every index is opaque except index 1 at 128 and index 3 at 0. On the 8- and 4-bit pictures
    // the top row then reads 255, 128 and the bottom row 255, 0.
    std::vector<uint8_t> alpha(256, 255);
    alpha[3] = 0;
    alpha[1] = 128;

    using Rows = std::vector<std::vector<int>>;
    // An index of -1 asks for no transparent index. The cases either get their mask from the block
    // or, with an empty block, from the index.
    struct Case {
        const char* name;
        const DibBlock* picture;
        std::vector<uint8_t> maskBlock;
        int32_t index;
        Rows expected; // empty: no mask
    };
    // Mode 3 reads the plane in stored row order, bottom row first, so 10 and 20 land on the
    // bottom row and 30 and 40 on the top row. A mode 2 table of 100 entries is too short to
    // succeed.
    const Case cases[] = {
        {"mode 0: key colour 0x00RRGGBB", &rgb, MaskBlock32(0, 0x112233), -1, {{0, 255}, {255, 255}}},
        {"mode 0: a COLORREF does not match", &rgb, MaskBlock32(0, 0x332211), -1, {{255, 255}, {255, 255}}},
        {"mode 0 on 8 bits fails", &eight, MaskBlock32(0, 0x010101), -1, {}},
        {"mode 1: colour index", &eight, MaskBlock32(1, 2), -1, {{255, 255}, {0, 255}}},
        {"mode 1 on 24 bits fails", &rgb, MaskBlock32(1, 2), -1, {}},
        {"mode 2: alpha per index, 8 bits", &eight, MaskBlock(2, alpha), -1, {{255, 128}, {255, 0}}},
        {"mode 2: alpha per index, 4 bits", &four, MaskBlock(2, alpha), -1, {{255, 128}, {255, 0}}},
        {"mode 2 on 24 bits fails", &rgb, MaskBlock(2, alpha), -1, {}},
        {"mode 2 with a short table fails", &eight, MaskBlock(2, std::vector<uint8_t>(100, 0)), -1, {}},
        {"mode 3: alpha plane in stored row order", &rgb, MaskBlock(3, {10, 20, 30, 40}), -1, {{30, 40}, {10, 20}}},
        {"mode 3 with a short plane fails", &rgb, MaskBlock(3, {10, 20, 30}), -1, {}},
        {"mode 4 fails", &eight, MaskBlock32(4, 0), -1, {}},
        {"a block shorter than its mode fails", &eight, {1, 0}, -1, {}},
        {"no mask block: index", &one, {}, 1, {{255, 0}, {255, 0}}},
        {"no mask block: index 3 of 4 colours", &four, {}, 3, {{255, 255}, {255, 0}}},
        {"no mask block: index beyond the table fails", &one, {}, 2, {}},
        {"no mask block: index on 24 bits fails", &rgb, {}, 0, {}},
        {"nothing to do", &eight, {}, -1, {}},
    };
    for (const Case& c : cases) {
        const MaskResult result = CDIBEX2::MakeMask(*c.picture, c.maskBlock, c.index);
        // Every failure leaves the result empty, with size, width and height all zero.
        if (c.expected.empty()) {
            EXPECT_TRUE(result.mask.empty()) << c.name;
            EXPECT_EQ(result.size, 0u) << c.name;
            EXPECT_EQ(result.width, 0) << c.name;
            EXPECT_EQ(result.height, 0) << c.name;
            continue;
        }
        // On success the mask is an 8-bit picture of the source's 2 x 2 size, and size counts the
        // bytes of the mask block.
        ASSERT_FALSE(result.mask.empty()) << c.name;
        EXPECT_EQ(result.size, result.mask.size()) << c.name;
        EXPECT_EQ(result.width, 2) << c.name;
        EXPECT_EQ(result.height, 2) << c.name;
        EXPECT_EQ(ConstDibView::Of(result.mask)->Bits(), 8u) << c.name;
        EXPECT_EQ(Levels(result), c.expected) << c.name;
    }
}

TEST(MaskModes, CombineGivesColoursWithTheMaskAsAlpha)
{
    // Index x with a two-colour table: the left pixel is RGB(10, 20, 30) and the right pixel
    // RGB(200, 150, 100), which the index-1 mask makes transparent.
    const DibBlock two = Indexed(2, 1, 1, {RGB(10, 20, 30), RGB(200, 150, 100)}, [](int32_t x, int32_t) { return uint32_t(x); });
    const MaskResult mask = CDIBEX2::MakeMask(two, {}, 1);
    const DibBlock combined = CombineDibWithAlpha(two, mask.mask);
    const auto view = ConstDibView::Of(combined);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Bits(), 32u);
    EXPECT_EQ(view->ColorCount(), 0u);
    // The image size is 2 pixels x 4 bytes x 1 row = 8 bytes.
    EXPECT_EQ(view->Header().biSizeImage, 2u * 4u * 1u);
    const uint8_t* p = view->Row(0);
    // The bytes run blue, green, red, alpha: 30, 20, 10 at full alpha for the left pixel, then
    // 100, 150, 200 at alpha 0 for the masked right pixel.
    EXPECT_EQ(std::vector<int>(p, p + 8), (std::vector<int>{30, 20, 10, 255, 100, 150, 200, 0}));
    // A mask of another size does not combine.
    const MaskResult other = CDIBEX2::MakeMask(Indexed(3, 1, 1, {0, 0}, [](int32_t, int32_t) { return 0u; }), {}, 0);
    // The mask of the 3 x 1 picture does not match the 2 x 1 picture, so the combination comes
    // back empty.
    EXPECT_TRUE(CombineDibWithAlpha(two, other.mask).empty());
}
