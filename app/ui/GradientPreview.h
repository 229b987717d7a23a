#pragma once
// Draws a gradient block over a rectangle of an image, as the gradient
// button, the detail dialog's preview and the stop bar's band show it:
// through the drawing DC, filled without an outline.
#include "framework/params/DrawParams.h"

#include <QRect>

class QImage;

void PaintGradient(QImage& image, const QRect& rect, const GRADIENT_PARAM& gradient, int32_t side);
