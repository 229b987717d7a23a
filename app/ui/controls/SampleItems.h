#pragma once
// What the line-style and fill-mode drop-downs show for an item's value, and
// how such an item is drawn: a text ("透明", "ベタ", "グラデーション"), a
// sample line of a pen style, a hatch, or nothing but the background.
#include "platform/core/WinTypes.h"

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;
class QPalette;

struct ItemSample {
    enum class Kind { nothing, text, line, hatch };
    Kind kind = Kind::nothing;
    QString text;
    int32_t style = 0; // PS_ pen style or HS_ hatch
};

// Item data of the line-style list: the line style index (0 transparent,
// 1 solid, 2 dot, 3 dash, 4 dash-dot, 5 dash-dot-dot).
ItemSample PenStyleSample(uint32_t itemData);
// Item data of the fill-mode list: fill type in the high word (0
// transparent, 1 solid, 2 hatch, 3 gradient), hatch index in the low word.
ItemSample FillModeSample(uint32_t itemData);

// Fills the rectangle with the background, then draws the sample one pixel
// inside it in the text colour: texts at the top-left corner, lines across
// the middle, hatches over the whole rest.
void DrawSample(QPainter& painter, QRect rect, const ItemSample& sample, const QColor& text, const QColor& background);
// An item of a sample list: highlight colours when selected, else the text
// colour on the list's background.
void DrawSampleItem(QPainter& painter, const QRect& rect, const ItemSample& sample, bool selected,
                    const QPalette& palette);
