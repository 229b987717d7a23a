#pragma once
// The centre of an integer rectangle, computed in double so that no sum of
// two edges overflows, wherever the rectangle lies.
#include "framework/geometry/Geometry.h"
#include "platform/core/WinTypes.h"

inline DPoint CentreOf(const RECT& rect)
{
    return {(double(rect.left) + rect.right) / 2, (double(rect.top) + rect.bottom) / 2};
}
