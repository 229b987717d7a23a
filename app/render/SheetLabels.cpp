/*
 * Builds the labels of one side of a sheet in the order the paper's Labels() gives them, each with
 * its box turned into a place and a pointer to the record it came from. On a fixed grid, the label
 * ordinal is split into block, row and column by walking the side's blocks against their label
 * counts. On a free sheet, the label record at the same index is used. The list ends early once
 * the records run out.
 */
#include "app/render/SheetLabels.h"

std::vector<SheetLabel> CollectSheetLabels(const FORMDATA& paper, BOOL front)
{
    std::vector<SheetLabel> result;
    if (paper.IsPlain())
        return result;
    const FormSide& side = front ? paper.Front : paper.Back;
    const std::vector<FormLabel> labels = paper.Labels(front);
    result.reserve(labels.size());
    // Labels() walks blocks, rows, columns in this order; the block, row and
    // column of each follow from the block sizes.
    std::size_t block = 0;
    int64_t inBlock = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SheetLabel label;
        label.index = int32_t(i);
        const DRect& box = labels[i].box;
        label.place = LabelPlace{box.left, box.top, box.Width(), box.Height()};
        if (paper.IsFixed()) {
            // Skips blocks whose labels are used up, blocks with no labels included; with blocks
            // of 6 and 4 labels, label 6 opens block 1 at inBlock 0.
            while (block < side.blocks.size() && inBlock >= side.blocks[block].LabelCount()) {
                ++block;
                inBlock = 0;
            }
            if (block >= side.blocks.size())
                break;
            const int64_t columns = int64_t(side.blocks[block].columns.size());
            label.block = int32_t(block);
            // Row-major inside a block: with 3 columns, inBlock 4 gives row 1, column 1.
            label.row = int32_t(inBlock / columns);
            label.column = int32_t(inBlock % columns);
            label.record = &side.blocks[block];
            ++inBlock;
        } else {
            if (i >= side.labels.size())
                break;
            label.record = &side.labels[i];
        }
        result.push_back(label);
    }
    return result;
}
