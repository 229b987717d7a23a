#pragma once
// Comparing renderings of the same sheet: the screen's drawing of the sheet
// view and a page of a printed PDF (RasterisePdfPage), where single
// pixels may differ at edges but areas may not.
#include <QImage>
#include <filesystem>

class CKadri7View;

namespace test_support {
// The sheet the view shows, drawn as the sheet view draws it with the
// printed look (no handles, no guides), at dpi.
QImage PrintLookSheetImage(CKadri7View& view, int dpi);
// The share of the images' cells, cellSize pixels square, whose mean grey
// differs between the two images by more than tolerance levels.
double ShareOfDifferingCells(const QImage& a, const QImage& b, int cellSize, int tolerance);
} // namespace test_support
