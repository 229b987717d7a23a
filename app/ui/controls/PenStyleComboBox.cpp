/*
 * Draws each list item as the sample for its line style index; index -1 draws only the background.
 */
#include "app/ui/controls/PenStyleComboBox.h"

#include "app/ui/controls/SampleItems.h"

void CPenStyleComboBox::DrawItem(QPainter& painter, const QRect& rect, int32_t index, ComboItemState state)
{
    DrawSampleItem(painter, rect, index < 0 ? ItemSample{} : PenStyleSample(itemData(index).toUInt()), state.selected, palette());
}
