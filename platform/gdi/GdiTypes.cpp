/*
 * Turns stock object numbers into pen and brush descriptions and gives the bit rows of the hatch
 * cells; numbers no case matches fall to a black pen, a white brush or the horizontal hatch.
 */
#include "platform/gdi/GdiTypes.h"

GdiPen StockPen(int32_t stockObject)
{
    switch (stockObject) {
    case WHITE_PEN: return GdiPen::Create(PS_SOLID, 0, 0xFFFFFF);
    case NULL_PEN: return GdiPen::Null();
    default: return GdiPen::Create(PS_SOLID, 0, 0);
    }
}

GdiBrush StockBrush(int32_t stockObject)
{
    switch (stockObject) {
    case LTGRAY_BRUSH: return GdiBrush::Solid(RGB(192, 192, 192));
    case GRAY_BRUSH: return GdiBrush::Solid(RGB(128, 128, 128));
    case DKGRAY_BRUSH: return GdiBrush::Solid(RGB(64, 64, 64));
    case BLACK_BRUSH: return GdiBrush::Solid(0);
    case NULL_BRUSH: return GdiBrush::Null();
    default: return GdiBrush::Solid(0xFFFFFF);
    }
}

uint8_t HatchRowBits(int32_t hatch, int32_t row)
{
    // Rows repeat every 8 and column x is bit 7 - x: for row 2 the falling bit is 0x20 (column 2)
    // and the rising bit 0x04 (column 5).
    const int32_t y = row & 7;
    const uint8_t horizontal = y == 0 ? 0xFF : 0x00;
    const uint8_t vertical = 0x80;
    const uint8_t falling = uint8_t(0x80 >> y); // x == y
    const uint8_t rising = uint8_t(0x01 << y);  // x == 7 - y
    switch (hatch) {
    case HS_VERTICAL: return vertical;
    case HS_FDIAGONAL: return falling;
    case HS_BDIAGONAL: return rising;
    case HS_CROSS: return uint8_t(horizontal | vertical);
    case HS_DIAGCROSS: return uint8_t(falling | rising);
    default: return horizontal;
    }
}
