#include "app/panes/common/NameTreeWidget.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

namespace name_tree {
int32_t PositionShowing(int32_t nameLeft, int32_t nameWidth, int32_t viewWidth, int32_t indentation)
{
    const int32_t whole = nameLeft + nameWidth - viewWidth;
    return std::max(0, std::min(whole, nameLeft - indentation));
}
} // namespace name_tree

NameTreeWidget::NameTreeWidget(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    // The one column is as wide as its names: deep folders scroll sideways
    // instead of being cut off.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

int32_t NameTreeWidget::ContentLeft(const QModelIndex& index) const
{
    return visualRect(index).left() + horizontalScrollBar()->value();
}

int32_t NameTreeWidget::ContentWidth(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    return itemDelegateForIndex(index)->sizeHint(option, index).width();
}

void NameTreeWidget::LimitSidewaysRange()
{
    int32_t widest = 0;
    for (QModelIndex index = indexAt(QPoint(0, 0)); index.isValid(); index = indexBelow(index)) {
        const QRect row = visualRect(index);
        if (row.top() >= viewport()->height())
            break;
        widest = std::max(widest, ContentLeft(index) + ContentWidth(index));
    }
    const int32_t column = header()->length();
    horizontalScrollBar()->setRange(0, std::max(0, std::min(column, widest) - viewport()->width()));
}

void NameTreeWidget::updateGeometries()
{
    QTreeWidget::updateGeometries();
    LimitSidewaysRange();
}

void NameTreeWidget::scrollContentsBy(int dx, int dy)
{
    QTreeWidget::scrollContentsBy(dx, dy);
    // Other rows came into view: the range follows them.
    if (dy != 0)
        LimitSidewaysRange();
}

void NameTreeWidget::ShowItemName(QTreeWidgetItem* item)
{
    if (item)
        scrollTo(indexFromItem(item));
}

void NameTreeWidget::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeWidget::currentChanged(current, previous);
    // A click makes an item current without scrolling to it, which left a
    // folder clicked after a deep one with its name out of view.
    if (current.isValid())
        scrollTo(current);
}

void NameTreeWidget::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // The base scrolls sideways to the start of the whole column, which
    // leaves a deep folder's name out of view.
    QTreeWidget::scrollTo(index, hint);
    if (!index.isValid())
        return;
    horizontalScrollBar()->setValue(
        name_tree::PositionShowing(ContentLeft(index), ContentWidth(index), viewport()->width(), indentation()));
}
