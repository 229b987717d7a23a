/*
 * Decides whether labels may be copied on the paper, and maps a label's index to its column and
 * row, row-major.
 */
#include "view/SheetLabelRules.h"

#include "paper/FormData.h"

namespace sheet_labels {

bool CanCopyLabels(const FORMDATA& paper, int32_t oneCardPerBlock)
{
    return paper.IsFree() || (paper.IsFixed() && oneCardPerBlock == 0);
}

ColumnRow ColumnRowOf(int32_t labelIndex, int32_t columns, int32_t rows)
{
    if (columns <= 0)
        return {};
    // For example, index 7 with 3 columns gives column 1 and row 2.
    return {labelIndex % columns, rows > 0 ? labelIndex / columns : 0};
}

} // namespace sheet_labels
