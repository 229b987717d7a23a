#pragma once
// The drawable area of a DC in device pixels.
#include <QRect>

class GdiDC;

// The size the DC states, else its image's; empty when neither is known.
QRect DrawableDeviceArea(const GdiDC& dc);
