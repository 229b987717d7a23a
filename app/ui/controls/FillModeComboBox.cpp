/*
 * Draws each item as a fill-mode sample decoded from its data, with an empty sample for negative
 * indexes. The hatch list stores fill type 2 with hatches 0-5.
 */
#include "app/ui/controls/FillModeComboBox.h"

#include "app/ui/controls/SampleItems.h"

void CFillModeComboBox::DrawItem(QPainter& painter, const QRect& rect, int32_t index, ComboItemState state)
{
    DrawSampleItem(painter, rect, index < 0 ? ItemSample{} : FillModeSample(itemData(index).toUInt()), state.selected, palette());
}

void CFillModeComboBox::FillHatchPatterns()
{
    clear();
    for (uint32_t hatch = 0; hatch < 6; ++hatch)
        addItem(QString(), (2u << 16) | hatch);
    setCurrentIndex(-1);
}
