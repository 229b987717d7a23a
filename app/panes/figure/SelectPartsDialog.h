#pragma once
// CSelectPartsDialog: the grid of stock shapes on the figure sheet's page
// "図形部品": four columns by four visible rows of cells, a scroll bar at
// the right, one selected cell. A double click asks the owner to insert the
// shape at once.
#include "shapes/StockShapes.h"

#include <QWidget>
#include <vector>

class QScrollBar;

// The grid's arithmetic: rows, scrolling and the cell under a point.
struct PartsGrid {
    static constexpr int32_t kColumns = 4, kRows = 4, kMargin = 4;
    int32_t count = 0;
    int32_t firstRow = 0;
    int32_t side = 32;

    int32_t LargestFirstRow() const { return std::max(0, (count + 3) / 4 - kRows); }
    // The record index of the cell at (x, y), or -1 outside the cells or
    // past the records.
    int32_t IndexAt(int32_t x, int32_t y) const;
    // The first row after a scroll request (line, page, top, bottom or the
    // thumb at position), kept within 0 and the largest first row.
    enum class Scroll { lineUp, lineDown, pageUp, pageDown, top, bottom, thumb, other };
    int32_t RowAfter(Scroll request, int32_t position) const;
};

class CSelectPartsDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kScrollBarId = 1700;

    explicit CSelectPartsDialog(QWidget* owner);

    // Reads the figure-parts file of the program folder; 1 on success, else
    // 0 after the message.
    int32_t LoadPartsFile();
    // Takes records read elsewhere (tests and the fuzz target).
    void SetRecords(std::vector<PARTS_SHAPE> records);
    // Sizes the cells to the placement rectangle (in the owner's
    // coordinates) and shows the picker over it.
    void CreateInPlace(const QRect& placement);
    // The record at index (-1: the selected one), or null.
    const PARTS_SHAPE* GetShape(int32_t index) const;
    void ClearSelection();

    int32_t GetSelected() const { return m_selected; }
    const PartsGrid& Grid() const { return m_grid; }
    QScrollBar* ScrollBar() const { return m_scroll; }

signals:
    // A double click on a shape: insert the record at index.
    void insertRequested(int32_t index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void SetFirstRow(int32_t row);
    QRect CellArea() const;

    PartsGrid m_grid;
    int32_t m_selected = -1;
    std::vector<PARTS_SHAPE> m_records;
    QScrollBar* m_scroll;
};
