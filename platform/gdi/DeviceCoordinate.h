#pragma once
// The one way a mapped coordinate becomes a whole device (or logical) unit:
// rounded half away from zero and held far outside every device, but close
// enough to zero that the difference of two held coordinates (a width, a
// height, a step) fits an int, whatever the coordinates were before mapping.
#include "platform/core/WinMath.h"
#include "platform/core/WinTypes.h"

#include <QPointF>
#include <algorithm>

inline constexpr int32_t kMaxDeviceCoordinate = 1 << 28;

// NaN gives 0.
inline int32_t HeldCoordinate(double mapped)
{
    return std::clamp(RoundHalfAway(mapped), -kMaxDeviceCoordinate, kMaxDeviceCoordinate);
}

inline POINT HeldPoint(double x, double y) { return {HeldCoordinate(x), HeldCoordinate(y)}; }
// A point as GdiDC::MapToDevice or MapToLogical gives it.
inline POINT HeldPoint(const QPointF& mapped) { return HeldPoint(mapped.x(), mapped.y()); }
