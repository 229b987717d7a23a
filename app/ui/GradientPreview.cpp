/*
 * Paints a gradient into a rectangle of a QImage by building a fill from the gradient and drawing
 * the rectangle through the drawing DC with no outline.
 */
#include "app/ui/GradientPreview.h"

#include "framework/dc/VxFDC.h"
#include "framework/params/GradientFill.h"
#include "platform/gdi/GdiDC.h"

#include <QImage>

void PaintGradient(QImage& image, const QRect& rect, const GRADIENT_PARAM& gradient, int32_t side)
{
    if (rect.isEmpty())
        return;
    const FILL_PARAM fill = MakeGradientFill(gradient, side);
    LINE_PARAM none;
    none.style = lineNone;
    GdiDC dc(image);
    const int32_t saved = dc.SaveDC();
    CVxFDC fdc(dc);
    fdc.SetDrawParams(&none, nullptr, &fill, nullptr);
    // QRect's right() and bottom() are inclusive, so one is added to get the far edges; the
    // rectangle's midpoint is passed as the centre with angle 0.
    const double left = rect.left(), top = rect.top(), right = rect.right() + 1, bottom = rect.bottom() + 1;
    fdc.DrawRect(left, top, right, bottom, 0, (left + right) / 2, (top + bottom) / 2);
    dc.RestoreDC(saved);
}
