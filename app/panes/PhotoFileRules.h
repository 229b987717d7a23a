#pragma once
// The rules of the photo file page without widgets: the three grids of
// thumbnail buttons, the scroll range in rows, and the history of five
// folders, newest first.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace photo_file {

struct Grid {
    int32_t firstId;  // control id of the grid's first button
    int32_t columns;
    int32_t rows;
    int32_t Buttons() const { return columns * rows; }
};
// Thumb size 0 small (5 x 6), 1 standard (3 x 4), 2 large (2 x 2).
Grid GridOf(int32_t thumbSize);
constexpr int32_t kButtonCount = 46;

struct ScrollRange {
    int32_t maximum = 0;
    int32_t position = 0;
    bool enabled = false; // more entries than buttons
};
// n entries on a grid: whole rows beyond one page, rounded up; the position
// shows the selection's row (-1 as row 0).
ScrollRange ScrollRangeOf(const Grid& grid, int32_t entries, int32_t selection);

constexpr int32_t kHistorySize = 5;
// The folder at the top of the history; an equal one (without regard to
// case) leaves its old place; items beyond the fifth go.
void AddToHistory(std::vector<std::string>& history, const std::string& folder);
// The folder a page starts in: the newest of the history, else the user's
// pictures folder (else the home folder).
std::filesystem::path StartFolder(const std::vector<std::string>& history);

} // namespace photo_file
