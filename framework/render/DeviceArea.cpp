/*
 * Uses the image's rectangle only when the DC states empty bounds.
 */
#include "framework/render/DeviceArea.h"

#include "platform/gdi/GdiDC.h"

QRect DrawableDeviceArea(const GdiDC& dc)
{
    const QRect stated = dc.DeviceBounds();
    return stated.isEmpty() && dc.Image() ? dc.Image()->rect() : stated;
}
