// The stored seeds of the barcode fuzz targets are records the objects read,
// store and read back alike, so the fuzzing starts from real input.
#include "codes/BarcodeParts.h"
#include "codes/CustomerBarParts.h"
#include "tests/fuzz/PartArchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Reads every file of the named corpus folder as raw bytes, in whatever order the directory
// listing gives.
std::vector<std::vector<uint8_t>> Seeds(const char* target)
{
    std::vector<std::vector<uint8_t>> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KADRI_FIXTURES_DIR) / ".." /
                                                                 "fuzz" / "corpus" / target)) {
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

TEST(BarcodeFuzzSeeds, EverySeedReads)
{
    const auto barcodes = Seeds("barcode_record");
    ASSERT_FALSE(barcodes.empty());
    for (const std::vector<uint8_t>& seed : barcodes) {
        CVxBarcodeParts part;
        // The first byte of a barcode seed picks the archive version, odd for 0x400 and even for
        // the current one; the record is the bytes after it.
        const int32_t version = (seed[0] & 1) ? 0x400 : Archive::kCurrentFileVersion;
        ASSERT_TRUE(part_archive::Load(part, seed.data() + 1, seed.size() - 1, 9, version));
        const std::vector<uint8_t> stored = part_archive::Store(part);
        // A 0x400 seed is stored in the current layout, so only current seeds must come back byte
        // for byte; the second round trip below must hold for both.
        if (version == Archive::kCurrentFileVersion) {
            EXPECT_EQ(stored, std::vector<uint8_t>(seed.begin() + 1, seed.end()));
        }
        CVxBarcodeParts again;
        ASSERT_TRUE(part_archive::Load(again, stored.data(), stored.size(), 9));
        EXPECT_EQ(part_archive::Store(again), stored);
    }
    const auto customers = Seeds("customer_barcode_record");
    ASSERT_FALSE(customers.empty());
    for (const std::vector<uint8_t>& seed : customers) {
        CVxCustomerBarParts part;
        // Customer seeds are whole records with no version byte.
        ASSERT_TRUE(part_archive::Load(part, seed.data(), seed.size(), 9));
        EXPECT_EQ(part_archive::Store(part), seed);
    }
}

// A point size of 1e300 still ends at 8.0, and a text size of two billion shrinks to 10 with
// tooSmall set, so fitting finishes even on damaged values.
TEST(BarcodeFuzzSeeds, DamagedSizesEndFitting)
{
    // A point size far outside 8.0-11.5 and a huge text size fit in bounded steps.
    CVxCustomerBarParts customer;
    customer.code.pointSize = 1e300;
    int32_t width = 100;
    int32_t height = 10;
    customer.FitToBox(width, height);
    EXPECT_EQ(customer.code.pointSize, 8.0);
    CVxBarcodeParts code;
    code.symbology = barcodeCode39;
    code.data = "A";
    code.heightText = "1e300";
    code.barWidthText = "0.2";
    code.ratioText = "2.5";
    code.textSize = 2000000000;
    width = 50;
    height = 5;
    code.FitToBox(BarcodeDevice{}, width, height);
    EXPECT_EQ(code.textSize, 10);
    EXPECT_EQ(code.tooSmall, 1);
}

} // namespace
