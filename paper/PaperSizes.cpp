/*
 * Holds the fixed table of paper sizes with their codes and millimetre sizes, and looks up the
 * display name of a code in CP932.
 */
#include "paper/PaperSizes.h"

#include "platform/core/Cp932.h"

const std::vector<PaperSizeRow>& PaperSizeRows()
{
    // Built once on first use and shared by every caller.
    static const std::vector<PaperSizeRow> rows = {
        {"ﾌﾘｰ", 0, 210, 297},   {"A2", 8, 420, 594},       {"A3", 1, 297, 420},   {"A4", 2, 210, 297},
        {"A5", 3, 148, 210},    {"B4", 4, 257, 364},       {"B5", 5, 182, 257},   {"葉書", 6, 100, 148},
        {"往復葉書", 7, 200, 148}, {"ﾚﾀｰ", 9, 215.9, 279.4}, {"ﾘｰｶﾞﾙ", 10, 215.9, 355.6},
    };
    return rows;
}

std::string PaperSizeName(int32_t code)
{
    const std::vector<PaperSizeRow>& rows = PaperSizeRows();
    for (const PaperSizeRow& row : rows)
        if (row.code == code)
            return Sjis(row.name);
    // An unknown code falls back to the first row, the free size.
    return Sjis(rows.front().name);
}
