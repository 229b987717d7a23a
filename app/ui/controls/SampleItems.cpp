/*
 * Turns the item data of the line-style and fill-mode lists into an ItemSample and draws it. Text
 * is drawn through QPainter, while lines and hatches go through a GdiDC that wraps the same
 * painter. Unknown values give a sample of kind nothing, which draws only the background.
 */
#include "app/ui/controls/SampleItems.h"

#include "platform/gdi/GdiDC.h"

#include <QPainter>
#include <QPalette>

namespace {
ItemSample Text(const char16_t* text) { return {ItemSample::Kind::text, QString::fromUtf16(text), 0}; }

COLORREF ColourRefOf(const QColor& colour) { return RGB(colour.red(), colour.green(), colour.blue()); }
} // namespace

ItemSample PenStyleSample(uint32_t itemData)
{
    constexpr int32_t kStyles[] = {PS_SOLID, PS_DOT, PS_DASH, PS_DASHDOT, PS_DASHDOTDOT};
    if (itemData == 0)
        return Text(u"透明");
    if (itemData <= 5)
        return {ItemSample::Kind::line, {}, kStyles[itemData - 1]};
    return {};
}

ItemSample FillModeSample(uint32_t itemData)
{
    constexpr int32_t kHatches[] = {HS_HORIZONTAL, HS_VERTICAL, HS_BDIAGONAL, HS_FDIAGONAL, HS_CROSS, HS_DIAGCROSS};
    // For 0x00020004, type is 2 and hatch is 4, which gives HS_CROSS.
    const uint32_t type = itemData >> 16, hatch = itemData & 0xFFFF;
    switch (type) {
    case 0: return Text(u"透明");
    case 1: return Text(u"ベタ");
    case 2: return hatch < 6 ? ItemSample{ItemSample::Kind::hatch, {}, kHatches[hatch]} : ItemSample{};
    case 3: return Text(u"グラデーション");
    default: return {};
    }
}

void DrawSample(QPainter& painter, QRect rect, const ItemSample& sample, const QColor& text, const QColor& background)
{
    painter.fillRect(rect, background);
    if (sample.kind == ItemSample::Kind::nothing)
        return;
    rect.adjust(1, 1, -1, -1);
    if (sample.kind == ItemSample::Kind::text) {
        painter.save();
        painter.setPen(text);
        // The clip keeps long texts inside the item.
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, sample.text);
        painter.restore();
        return;
    }
    GdiDeviceCaps caps;
    GdiDC dc(painter, caps);
    dc.SetBkMode(TRANSPARENT);
    // A RECT's right and bottom are exclusive, one past QRect's right() and bottom().
    const RECT r{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    if (sample.kind == ItemSample::Kind::line) {
        dc.SelectPen(GdiPen::Create(sample.style, 1, ColourRefOf(text)));
        // The line runs across the middle row of the inner rectangle.
        const int32_t middle = (r.top + r.bottom) / 2;
        dc.MoveTo(r.left, middle);
        dc.LineTo(r.right, middle);
    } else {
        dc.SetBkColor(ColourRefOf(background));
        dc.FillRect(r, GdiBrush::Hatch(sample.style, ColourRefOf(text)));
    }
}

void DrawSampleItem(QPainter& painter, const QRect& rect, const ItemSample& sample, bool selected,
                    const QPalette& palette)
{
    if (selected)
        DrawSample(painter, rect, sample, palette.color(QPalette::HighlightedText), palette.color(QPalette::Highlight));
    else
        DrawSample(painter, rect, sample, palette.color(QPalette::Text), palette.color(QPalette::Base));
}
