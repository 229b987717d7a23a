#pragma once
// The folder and album tree of the picture browsers. Deep folders are
// indented far to the right, so the tree scrolls sideways, but only as far
// as the widest row on view needs: some name always stays in sight, and a
// folder shown by the program is scrolled to only when its name would not
// fit, keeping the start of its name in view.
#include <QTreeWidget>

#include <cstdint>

namespace name_tree {
// The sideways position that shows a name starting at nameLeft (contents
// pixels) and nameWidth wide in a view viewWidth wide: 0 when it fits from
// there, else as little as shows it whole, but never beyond keeping its
// start and indentation pixels before it in sight.
int32_t PositionShowing(int32_t nameLeft, int32_t nameWidth, int32_t viewWidth, int32_t indentation);
} // namespace name_tree

class NameTreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    explicit NameTreeWidget(QWidget* parent = nullptr);

    // Scrolls to the item (down and sideways) as PositionShowing says.
    void ShowItemName(QTreeWidgetItem* item);
    // Every scroll to an item (a click, a key, the program) shows its name so.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The sideways range ends where the widest row on view ends.
    void LimitSidewaysRange();
    // Left edge and width of the item's row content (icon and name), in
    // contents pixels.
    int32_t ContentLeft(const QModelIndex& index) const;
    int32_t ContentWidth(const QModelIndex& index) const;
};
