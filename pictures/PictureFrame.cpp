/*
 * Sizes the frame of a two-point rectangle part; every function returns unchanged unless the part
 * has exactly two points. Resize sets the stored rectangle's size from its first corner. It then
 * shifts both corners so that the bounding box of the turned corners keeps its old top-left or
 * centre. MakeSquare and RestoreAspect work out a size and call Resize. FitNaturalSize sets the
 * stored points directly.
 */
#include "pictures/PictureFrame.h"

#include <algorithm>
#include <cmath>

namespace picture_frame {
namespace {

DPoint Size(CVxRectParts& part)
{
    const auto& p = part.GetStoredPoints();
    // Absolute differences, so the size does not depend on which stored corner comes first.
    return {std::abs(p[1].x - p[0].x), std::abs(p[1].y - p[0].y)};
}

DRect TurnedBox(CVxRectParts& part)
{
    Corners c;
    part.GetBoundCorners(c, 0);
    return BoundingBox(c.data(), 4);
}

} // namespace

void Resize(CVxRectParts& part, double width, double height, bool keepTopLeft)
{
    if (part.GetPointCount() != 2)
        return;
    // The box before the change is needed so that the anchor can be put back after resizing.
    const DRect before = TurnedBox(part);
    const DPoint first = part.GetStoredPoints()[0];
    part.SetRectPoints({first.x, first.y, first.x + width, first.y + height});
    const DRect after = TurnedBox(part);
    const DPoint from = keepTopLeft ? DPoint{after.left, after.top} : after.CenterPoint();
    const DPoint to = keepTopLeft ? DPoint{before.left, before.top} : before.CenterPoint();
    // Example: the top-left corner was at (10,10) and the new turned box starts at (12,8), so both
    // corners move by (-2,+2).
    part.SetRectPoints({first.x + to.x - from.x, first.y + to.y - from.y, first.x + width + to.x - from.x,
                        first.y + height + to.y - from.y});
}

void MakeSquare(CVxRectParts& part, double contentWidth, double contentHeight)
{
    if (contentWidth <= 0 || contentHeight <= 0 || part.GetPointCount() != 2)
        return;
    const double aspect = contentHeight / contentWidth;
    DPoint s = Size(part);
    // The side that is too long is shrunk. Content 200×100 gives an aspect of 0.5, so a frame of
    // 80×60 becomes 80×40.
    if (s.y > s.x * aspect)
        s.y = s.x * aspect;
    else
        s.x = s.y / aspect;
    Resize(part, std::max(s.x, 1.0), std::max(s.y, 1.0), true);
}

void FitNaturalSize(CVxRectParts& part, double w, double h, const DPoint* maximum)
{
    if (part.GetPointCount() != 2)
        return;
    // Only shrinks, keeping the proportions. Content 400×300 with a maximum of 200×200 gives s =
    // min(0.5, 0.667) = 0.5, so 200×150.
    if (maximum && w > 0 && h > 0 && (w > maximum->x || h > maximum->y)) {
        const double s = std::min(maximum->x / w, maximum->y / h);
        w *= s;
        h *= s;
    }
    const DPoint first = part.GetStoredPoints()[0];
    // Set without Resize, so the stored first corner stays put and the turned box is not
    // re-anchored.
    part.SetRectPoints({first.x, first.y, first.x + std::max(w, 10.0), first.y + std::max(h, 10.0)});
}

void RestoreAspect(CVxRectParts& part, double contentWidth, double contentHeight, int32_t side, bool keepTopLeft)
{
    if (side == 2 || contentWidth <= 0 || contentHeight <= 0 || part.GetPointCount() != 2)
        return;
    DPoint s = Size(part);
    // Only 1 takes the height from the width; 0 or any other value except 2 takes the width from
    // the height.
    if (side == 1)
        s.y = s.x * contentHeight / contentWidth;
    else
        s.x = s.y * contentWidth / contentHeight;
    Resize(part, std::max(s.x, 1.0), std::max(s.y, 1.0), keepTopLeft);
}

} // namespace picture_frame
