// QR data masks chosen by the program: remasking a symbol gives exactly what
// libzint makes with that mask, and the mask chosen is the one libzint's own
// evaluation chooses. The dark modules as rectangles for vector output.
#include "platform/outside/QrMasks.h"
#include "platform/outside/ZintSymbols.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <zint.h>

namespace {

using zint_symbols::ModulePattern;

struct Sample {
    std::string data;
    int32_t level, version;
};

// Versions from the smallest through those with version information and
// the odd alignment spacing of version 32 to the largest, on every level.
std::vector<Sample> Samples()
{
    // Contact data with Kanji (CP932), as the cards carry.
    std::vector<Sample> samples = {{"MECARD:N:\x8e\x52\x93\x63 \x91\xbe\x98\x59;TEL:090-1234-5678;;", 1, 6},
                                   {"\x8d\xb2\x93\xa1\x81\x40\x91\xbe\x98\x59", 3, 2}};
    const int32_t versions[] = {1, 2, 6, 7, 13, 14, 21, 28, 32, 35, 40};
    for (int32_t version : versions)
        for (int32_t level = 0; level < 4; ++level) {
            // About two thirds of what the version holds at level H.
            std::string data = "V" + std::to_string(version) + "L" + std::to_string(level) + ":";
            while (int32_t(data.size()) < 4 + version * version * 7 / 10)
                data += "Tel 03-1234-5678 user@example.com ";
            data.resize(std::size_t(4 + version * version * 7 / 10));
            samples.push_back({data, level, version});
        }
    return samples;
}

// libzint's symbol with the mask of its own choosing.
ModulePattern ZintChoice(const Sample& sample)
{
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = BARCODE_QRCODE;
    symbol->input_mode = DATA_MODE;
    symbol->option_1 = sample.level + 1;
    symbol->option_2 = sample.version;
    symbol->option_3 = ZINT_FULL_MULTIBYTE;
    EXPECT_LT(ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(sample.data.data()),
                              int(sample.data.size())),
              ZINT_ERROR);
    ModulePattern pattern;
    pattern.width = symbol->width;
    for (int row = 0; row < symbol->rows; ++row) {
        pattern.rows.emplace_back();
        for (int column = 0; column < symbol->width; ++column)
            pattern.rows.back().push_back(uint8_t((symbol->encoded_data[row][column >> 3] >> (column & 7)) & 1));
    }
    return pattern;
}

TEST(QrMasks, RemaskingGivesWhatTheEncoderMakesWithThatMask)
{
    for (const Sample& sample : Samples()) {
        ModulePattern base;
        ASSERT_EQ(zint_symbols::EncodeQr(sample.data, sample.level, sample.version, base, 0), zint_symbols::kQrEncoded)
            << sample.data;
        for (int32_t mask = 0; mask < qr_masks::kMaskCount; ++mask) {
            ModulePattern expected;
            ASSERT_EQ(zint_symbols::EncodeQr(sample.data, sample.level, sample.version, expected, mask),
                      zint_symbols::kQrEncoded);
            ModulePattern remasked = base;
            ASSERT_TRUE(qr_masks::Remask(remasked, 0, mask));
            EXPECT_EQ(remasked.rows, expected.rows) << "version " << sample.version << " mask " << mask;
            // And back again.
            ASSERT_TRUE(qr_masks::Remask(remasked, mask, 0));
            EXPECT_EQ(remasked.rows, base.rows);
        }
    }
}

TEST(QrMasks, ChoosesTheMaskTheEncoderWouldChoose)
{
    // Up the versions and down again: symbols made after larger ones too.
    std::vector<Sample> samples = Samples();
    const std::vector<Sample> upward = samples;
    samples.insert(samples.end(), upward.rbegin(), upward.rend());
    for (const Sample& sample : samples) {
        ModulePattern chosen;
        ASSERT_EQ(zint_symbols::EncodeQr(sample.data, sample.level, sample.version, chosen), zint_symbols::kQrEncoded);
        const ModulePattern zintChoice = ZintChoice(sample);
        EXPECT_EQ(qr_masks::MaskOf(chosen), qr_masks::MaskOf(zintChoice))
            << "version " << sample.version << " level " << sample.level;
        EXPECT_TRUE(chosen.rows == zintChoice.rows) << "version " << sample.version << " level " << sample.level;
    }
}

TEST(QrMasks, PenaltyRulesOnSmallPatterns)
{
    // A version 1 grid of one colour: rule 1 on 42 lines, rule 2 on 400
    // blocks, rule 4 at the extreme; no finder-like runs.
    ModulePattern light;
    light.width = 21;
    light.rows.assign(21, std::vector<uint8_t>(21, 0));
    const int32_t runs = 42 * (3 + 16), blocks = 400 * 3, share = 100;
    EXPECT_EQ(qr_masks::Penalty(light), runs + blocks + share);

    // One finder-like run across the middle row: 40 once though both sides
    // have four light modules; the row's light runs shrink, and five dark
    // modules bring the dark share within 45 per cent of half.
    ModulePattern finder = light;
    auto& row = finder.rows[10];
    for (int column : {8, 10, 11, 12, 14})
        row[std::size_t(column)] = 1;
    const int32_t rowRuns = 20 * (3 + 16) + (3 + 3) + (3 + 1);  // row 10: the light runs of 8 and 6
    const int32_t columnRuns = 16 * (3 + 16) + 5 * 2 * (3 + 5);
    const int32_t finderBlocks = 400 - 2 * 8;  // row 10's eight column pairs holding dark, above and below
    EXPECT_EQ(qr_masks::Penalty(finder), rowRuns + columnRuns + finderBlocks * 3 + 40 + 90);
}

TEST(QrMasks, RefusesWhatIsNotAQrSymbol)
{
    ModulePattern odd;
    odd.width = 22;
    odd.rows.assign(22, std::vector<uint8_t>(22, 0));
    EXPECT_FALSE(qr_masks::Remask(odd, 0, 1));
    EXPECT_FALSE(qr_masks::ChooseBestMask(odd));
    ModulePattern blank;
    blank.width = 21;
    blank.rows.assign(21, std::vector<uint8_t>(21, 0));
    EXPECT_FALSE(qr_masks::Remask(blank, 0, 1)) << "format information reads as no mask 0";
    ModulePattern symbol;
    ASSERT_EQ(zint_symbols::EncodeQr("abc", 1, 1, symbol, 3), zint_symbols::kQrEncoded);
    EXPECT_FALSE(qr_masks::Remask(symbol, 0, 1)) << "the symbol carries mask 3";
    EXPECT_FALSE(qr_masks::Remask(symbol, 3, 8));
    EXPECT_TRUE(qr_masks::Remask(symbol, 3, 1));
}

TEST(QrModules, DarkBlocksCoverExactlyTheDarkModulesOnce)
{
    for (const Sample& sample : Samples()) {
        ModulePattern symbol;
        ASSERT_EQ(zint_symbols::EncodeQr(sample.data, sample.level, sample.version, symbol), zint_symbols::kQrEncoded);
        std::vector<std::vector<int>> covered(symbol.rows.size(), std::vector<int>(std::size_t(symbol.width), 0));
        int32_t runs = 0;
        for (std::size_t row = 0; row < symbol.rows.size(); ++row)
            for (std::size_t column = 0; column < symbol.rows[row].size(); ++column)
                runs += symbol.rows[row][column] && (column == 0 || !symbol.rows[row][column - 1]);
        const std::vector<zint_symbols::ModuleBlock> blocks = zint_symbols::DarkBlocks(symbol);
        for (const zint_symbols::ModuleBlock& block : blocks)
            for (int32_t row = block.row; row < block.row + block.height; ++row)
                for (int32_t column = block.column; column < block.column + block.width; ++column)
                    ++covered[std::size_t(row)][std::size_t(column)];
        for (std::size_t row = 0; row < symbol.rows.size(); ++row)
            for (std::size_t column = 0; column < symbol.rows[row].size(); ++column)
                ASSERT_EQ(covered[row][column], symbol.rows[row][column] ? 1 : 0)
                    << "version " << sample.version << " at " << row << "," << column;
        // Runs repeated in the rows below are joined: fewer blocks than runs.
        EXPECT_LT(int32_t(blocks.size()), runs);
    }
}

TEST(QrModules, DarkBlocksJoinOnlyRunsOfTheSameColumnsInOrderOfTheirFirstRow)
{
    // Any byte but 0 is dark; a short row is light at its end, a long one
    // is cut at the width.
    ModulePattern pattern;
    pattern.width = 6;
    pattern.rows = {{1, 1, 0, 1, 0, 0}, {1, 1, 0, 0, 2, 0}, {0, 1, 1, 0, 0xFF}, {0, 1, 1, 0, 1, 1, 1}};
    struct Block {
        int32_t column, row, width, height;
        bool operator==(const Block&) const = default;
    };
    std::vector<Block> blocks;
    for (const zint_symbols::ModuleBlock& b : zint_symbols::DarkBlocks(pattern))
        blocks.push_back({b.column, b.row, b.width, b.height});
    const std::vector<Block> expected = {{0, 0, 2, 2}, {3, 0, 1, 1}, {4, 1, 1, 2}, {1, 2, 2, 2}, {4, 3, 2, 1}};
    EXPECT_EQ(blocks, expected);
}

TEST(QrModules, BitsOfARowReadEveryNonZeroByteAsDarkAndGoBackAsOnesAndZeros)
{
    ModulePattern pattern;
    const uint8_t values[] = {0, 1, 2, 0x7F, 0x80, 0xFF, 0, 0, 1, 0x81, 0, 0x40, 0};
    pattern.rows.emplace_back();
    for (std::size_t i = 0; i < 150; ++i)
        pattern.rows[0].push_back(values[(i * 7 + i / 13) % std::size(values)]);
    pattern.width = int32_t(pattern.rows[0].size());
    for (int32_t first = 0; first <= 160; ++first) {
        uint64_t expected = 0;
        for (int32_t i = 0; i < 64 && first + i < pattern.width; ++i)
            expected |= uint64_t(pattern.rows[0][std::size_t(first + i)] != 0) << i;
        EXPECT_EQ(pattern.Bits(0, first), expected) << "from " << first;
    }

    ModulePattern written;
    written.rows = {std::vector<uint8_t>(150, 7)};
    for (int32_t first = 0; first < 150; first += 64)
        written.PutBits(0, first, pattern.Bits(0, first));
    ASSERT_EQ(written.rows[0].size(), 150u);
    for (std::size_t i = 0; i < 150; ++i)
        EXPECT_EQ(written.rows[0][i], pattern.rows[0][i] != 0 ? 1 : 0) << i;
    // Only the 64 modules from the first column given change.
    written.rows = {std::vector<uint8_t>(80, 7)};
    written.PutBits(0, 3, 0);
    for (std::size_t i = 0; i < 80; ++i)
        EXPECT_EQ(written.rows[0][i], i >= 3 && i < 67 ? 0 : 7) << i;
}

} // namespace
