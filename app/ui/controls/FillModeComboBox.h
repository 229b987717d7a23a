#pragma once
// CFillModeComboBox: a drop-down list that shows fill modes: transparent, solid, six hatches and gradient (item data: fill type << 16 | hatch).
#include "app/ui/controls/OwnerDrawComboBox.h"

class CFillModeComboBox : public OwnerDrawComboBox {
    Q_OBJECT
public:
    explicit CFillModeComboBox(QWidget* parent = nullptr) : OwnerDrawComboBox(16, parent) {}
    void DrawItem(QPainter& painter, const QRect& rect, int32_t index, ComboItemState state) override;
    // Only the six hatch patterns (fill mode 2, patterns 0-5), none selected.
    void FillHatchPatterns();
};
