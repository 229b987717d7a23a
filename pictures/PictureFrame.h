#pragma once
// Sizing the frame of a picture-like object (raster picture or metafile) by
// the proportions or the natural size of what it shows.
#include "framework/parts/RectParts.h"

namespace picture_frame {

// The unturned box of a two-point object gets this size; the turned box
// keeps its top-left corner (keepTopLeft) or its centre.
void Resize(CVxRectParts& part, double width, double height, bool keepTopLeft);
// One side shrunk so that the frame has the content's proportions, each side
// at least 1; the turned box keeps its top-left corner.
void MakeSquare(CVxRectParts& part, double contentWidth, double contentHeight);
// The content's size, scaled down to fit maximum when given; each side at
// least 10; the first corner stays.
void FitNaturalSize(CVxRectParts& part, double contentWidth, double contentHeight, const DPoint* maximum);
// Side 1: height from the width; side 0: width from the height; side 2: nothing.
void RestoreAspect(CVxRectParts& part, double contentWidth, double contentHeight, int32_t side, bool keepTopLeft);

} // namespace picture_frame
