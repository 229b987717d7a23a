// The address road's rules: the lines an address field is set in, and the
// placement of their units.
#include "platform/core/Cp932.h"
#include "text/AddressLines.h"

#include <gtest/gtest.h>

namespace {

struct LinesCase {
    const char* text;
    bool vertical;
    bool kanji;
    bool kanjiVerticalOnly;
    bool lotNumbers;
    const char* dash;
    std::vector<const char*> lines; // UTF-8; ASCII digits stand for half-width ones
};

TEST(AddressLines, SplitAddressLines)
{
    const LinesCase cases[] = {
        // Horizontal, digits kept full-width, dashes between digits become ‐.
        {"本町３－１５ー２ビル", false, false, false, false, "‐", {"本町３‐１５‐２ビル"}},
        {"本町3-15 ビル", false, false, false, false, "‐", {"本町３‐１５　ビル"}},
        {"本町１－２", false, false, false, false, "の", {"本町１の２"}},
        // Vertical lot numbers: a longest run of two to four digits becomes half-width.
        {"本町１２－３", true, false, false, true, "‐", {"本町12‐3"}},
        {"本町１－２", true, false, false, true, "‐", {"本町１‐２"}},
        {"本町１２３４５－６", true, false, false, true, "‐", {"本町１２３４５‐６"}},
        {"本町１２－３", true, false, false, false, "‐", {"本町１２‐３"}},
        {"本町１２－３", false, false, false, true, "‐", {"本町１２‐３"}}, // horizontal: no marks
        // Kanji numerals: always, or only in vertical writing.
        {"本町３丁目１５－２", true, true, false, false, "‐", {"本町三丁目一五‐二"}},
        {"本町３丁目１５－２", false, true, false, false, "‐", {"本町三丁目一五‐二"}},
        {"本町３丁目１５－２", false, true, true, false, "‐", {"本町３丁目１５‐２"}},
        // Further lines join into a second line; the number part of the whole
        // may begin there.
        {"東京都港区\r\n本町３－４\r\nビル５階", false, false, false, false, "‐", {"東京都港区", "本町３‐４ビル５階"}},
        {"\r\n　\r\n　本町１　\r\n", false, false, false, false, "‐", {"本町１"}},
        {"本町\r\n１２－３", true, false, false, true, "‐", {"本町", "12‐3"}},
        {"本町５\r\nビル１２階", true, false, false, true, "‐", {"本町5", "ビル12階"}},
        {"", false, false, false, false, "‐", {}},
    };
    for (const LinesCase& c : cases) {
        AddressLineOptions options{c.vertical, c.kanji, c.kanjiVerticalOnly, c.lotNumbers, Sjis(c.dash)};
        std::vector<std::string> lines{"old"};
        SplitAddressLines(Sjis(c.text), lines, options);
        std::vector<std::string> got;
        for (const std::string& line : lines)
            got.push_back(cp932::ToUtf8(line));
        EXPECT_EQ(got, std::vector<std::string>(c.lines.begin(), c.lines.end())) << c.text;
    }
}

TEST(AddressLines, PlaceUnitsHorizontally)
{
    const AddressUnitPlacer placer({100, 50, 400, 150}, false, 10.0, 20.0, 10.0);
    double position = 0.0;
    EXPECT_EQ(placer.PlaceAddressUnit(position, {10, 12}, {0, 0}, 0, false), (DRect{100, 50, 110, 62}));
    // Spacing: the position grows by cs % of the running position.
    EXPECT_EQ(placer.PlaceAddressUnit(position, {10, 12}, {10, 12}, 0, false), (DRect{111, 50, 121, 62}));
    EXPECT_EQ(placer.PlaceAddressUnit(position, {5, 12}, {10, 12}, 0, true), (DRect{122, 50, 127, 62}));
    EXPECT_DOUBLE_EQ(position, 25.0);
    // The second line: one size and two line gaps below the first.
    position = 0.0;
    EXPECT_EQ(placer.PlaceAddressUnit(position, {10, 12}, {0, 0}, 1, false), (DRect{100, 64, 110, 76}));
    EXPECT_DOUBLE_EQ(placer.LineOffset(2), 10.0 * 0.2 * 3 + 20.0);
}

TEST(AddressLines, PlaceUnitsVertically)
{
    const AddressUnitPlacer placer({100, 50, 400, 150}, true, 10.0, 20.0, 10.0);
    double position = 0.0;
    // Anchored at the column's right edge.
    EXPECT_EQ(placer.PlaceAddressUnit(position, {10, 12}, {0, 0}, 0, false), (DRect{400, 50, 410, 62}));
    // An upright run is centred on the column (the previous height 12
    // standing for its width) and advances by its height.
    EXPECT_EQ(placer.PlaceAddressUnit(position, {8, 10}, {10, 12}, 0, true), (DRect{390, 61, 398, 71}));
    EXPECT_DOUBLE_EQ(position, 20.0);
    position = 0.0;
    EXPECT_EQ(placer.PlaceAddressUnit(position, {10, 12}, {0, 0}, 1, false), (DRect{386, 50, 396, 62}));
}

} // namespace
