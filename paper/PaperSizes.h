#pragma once
// The paper sizes a sheet record names by its size code (0 free size, 1 A3,
// 2 A4, 3 A5, 4 B4, 5 B5, 6 postcard, 7 return postcard, 8 A2, 9 letter,
// 10 legal): each size's name and its size in millimetres, in the order the
// paper-size lists offer them.
#include <cstdint>
#include <string>
#include <vector>

struct PaperSizeRow {
    const char* name; // UTF-8
    int32_t code;
    double width;
    double height;
};

const std::vector<PaperSizeRow>& PaperSizeRows();

// The name of a paper size code ("ﾌﾘｰ" outside 1 to 10), CP932.
std::string PaperSizeName(int32_t code);
