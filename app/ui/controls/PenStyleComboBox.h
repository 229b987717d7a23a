#pragma once
// CPenStyleComboBox: a drop-down list that shows line styles as sample lines (item data: the line style index).
#include "app/ui/controls/OwnerDrawComboBox.h"

class CPenStyleComboBox : public OwnerDrawComboBox {
    Q_OBJECT
public:
    explicit CPenStyleComboBox(QWidget* parent = nullptr) : OwnerDrawComboBox(16, parent) {}
    void DrawItem(QPainter& painter, const QRect& rect, int32_t index, ComboItemState state) override;
};
