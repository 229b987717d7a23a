#include "app/ui/controls/FillModeComboBox.h"

#include "app/ui/controls/SampleItems.h"

void CFillModeComboBox::DrawItem(QPainter& painter, const QRect& rect, int32_t index, ComboItemState state)
{
    DrawSampleItem(painter, rect, index < 0 ? ItemSample{} : FillModeSample(itemData(index).toUInt()), state.selected, palette());
}
