/*
 * Routes all item drawing of a combo box to the subclass's DrawItem. The delegate does this for
 * the rows of the popup list, and paintEvent does it for the current item in the closed box. Every
 * row gets the fixed height given to the constructor.
 */
#include "app/ui/controls/OwnerDrawComboBox.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {
// Hands the drawing of the list's items to the combo box.
class ItemDelegate : public QStyledItemDelegate {
public:
    // Parented to the box, so Qt deletes it together with the box.
    explicit ItemDelegate(OwnerDrawComboBox* box) : QStyledItemDelegate(box), m_box(box) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(option.rect.width(), m_box->MeasureItem());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const ComboItemState state{(option.state & QStyle::State_Selected) != 0,
                                   !(option.state & QStyle::State_Enabled), (option.state & QStyle::State_HasFocus) != 0};
        // Saving and restoring keeps pen or clip changes made in DrawItem from leaking into the
        // view's painting of later rows.
        painter->save();
        m_box->DrawItem(*painter, option.rect, index.row(), state);
        painter->restore();
    }

private:
    OwnerDrawComboBox* m_box;
};
} // namespace

OwnerDrawComboBox::OwnerDrawComboBox(int32_t itemHeight, QWidget* parent)
    : QComboBox(parent), m_itemHeight(itemHeight)
{
    setItemDelegate(new ItemDelegate(this));
}

void OwnerDrawComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Blanking the text and icon makes the style draw only the frame and arrow, leaving the field
    // to DrawItem.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // A focused box draws its current item as selected.
    const ComboItemState state{hasFocus(), !isEnabled(), false};
    painter.save();
    painter.setClipRect(field);
    DrawItem(painter, field, currentIndex(), state);
    painter.restore();
}
