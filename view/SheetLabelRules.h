#pragma once
// The rules of the sheet view's label operations, apart from the view:
// when designs may be copied between labels, and where a label lies in its
// grid.
#include <cstdint>

class FORMDATA;

namespace sheet_labels {

// Labels can be copied on free labels, and on a fixed grid whose labels
// each have a card of their own.
bool CanCopyLabels(const FORMDATA& paper, int32_t oneCardPerBlock);

struct ColumnRow {
    int32_t column = 0;
    int32_t row = 0;
};
// The column and row of a label of a grid with that many columns and rows;
// 0 and 0 without columns, row 0 without rows.
ColumnRow ColumnRowOf(int32_t labelIndex, int32_t columns, int32_t rows);

} // namespace sheet_labels
