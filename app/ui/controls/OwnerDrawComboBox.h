#pragma once
// A drop-down list whose items the class draws itself, in the list and in
// the closed box: items have a fixed height, and each subclass draws an
// item from its index (its item data is the page's value).
#include <QComboBox>

struct ComboItemState {
    bool selected = false;
    bool disabled = false;
    bool focused = false;
};

class OwnerDrawComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit OwnerDrawComboBox(int32_t itemHeight, QWidget* parent = nullptr);

    int32_t MeasureItem() const { return m_itemHeight; }
    // Draws item index (-1: none) into the rectangle.
    virtual void DrawItem(QPainter& painter, const QRect& rect, int32_t index, ComboItemState state) = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t m_itemHeight;
};
