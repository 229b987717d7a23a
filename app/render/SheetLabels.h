#pragma once
// The labels of one side of a fixed-grid or free sheet in label order, with
// their place on the sheet and, on a fixed grid, their block, row and column.
#include "paper/FormData.h"

#include <cstdint>
#include <vector>

// A label on the sheet: its left and top edge from the sheet's top-left
// corner and its size, 0.1 mm.
struct LabelPlace {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
};

struct SheetLabel {
    int32_t index = 0;  // label index
    int32_t block = 0;  // fixed grid: block index, row and column inside it
    int32_t row = 0;
    int32_t column = 0;
    LabelPlace place;
    const FormLabelBase* record = nullptr; // the block or the free label
};

// Empty on a plain sheet.
std::vector<SheetLabel> CollectSheetLabels(const FORMDATA& paper, BOOL front);
