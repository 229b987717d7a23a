/*
 * Renders the view's sheet as it would print and measures how far two images differ, cell by cell.
 * The comparison works on mean grey per square cell, so single pixels at edges barely count but
 * whole areas do.
 */
#include "tests/support/ImageCompare.h"

#include "framework/parts/EventDefine.h"
#include "view/Kadri7View.h"

#include <algorithm>
#include <cstdlib>

namespace test_support {

// Switches to the sheet view when needed and sets the host's print-image flags before rendering;
// both the view and the flags stay changed afterwards.
QImage PrintLookSheetImage(CKadri7View& view, int dpi)
{
    if (!view.IsSheetView())
        view.ToggleSheetView();
    CVxEventDefine& host = view.Host();
    host.m_printImage = 1;
    host.m_displayMode = 0;
    return view.Renderer().RenderSheetImage(dpi);
}

double ShareOfDifferingCells(const QImage& a, const QImage& b, int cellSize, int tolerance)
{
    // Only the area both images share is compared; cells that would cross its right or bottom edge
    // are skipped.
    const int width = std::min(a.width(), b.width()), height = std::min(a.height(), b.height());
    const QImage greyA = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage greyB = b.convertToFormat(QImage::Format_Grayscale8);
    int cells = 0, differing = 0;
    for (int top = 0; top + cellSize <= height; top += cellSize) {
        for (int left = 0; left + cellSize <= width; left += cellSize) {
            int sumA = 0, sumB = 0;
            for (int y = top; y < top + cellSize; ++y) {
                const uchar* rowA = greyA.constScanLine(y);
                const uchar* rowB = greyB.constScanLine(y);
                for (int x = left; x < left + cellSize; ++x) {
                    sumA += rowA[x];
                    sumB += rowB[x];
                }
            }
            ++cells;
            // Comparing sums against tolerance times the cell's area equals comparing mean greys;
            // with cellSize 8 and tolerance 10, the sums may differ by up to 640.
            if (std::abs(sumA - sumB) > tolerance * cellSize * cellSize)
                ++differing;
        }
    }
    // With no whole cell to compare, the result is 1.0, as if every cell differed.
    return cells ? double(differing) / cells : 1.0;
}

} // namespace test_support
