#pragma once
// CBackGroundColorPage: the "単色" page of the background sheet. The shared
// palette as a grid of square cells under a swatch of the chosen colour;
// hovering frames a cell and shows its colour in a colour tip, a click makes
// the background a solid colour of that cell at once. The bitmap button
// opens the palette editor; cancelling it restores the palette shown.
#include "app/ui/controls/ColTip.h"
#include "app/ui/controls/PaletteGrid.h"

#include <QWidget>
#include <functional>

class QPushButton;

class CBackGroundColorPage : public QWidget {
    Q_OBJECT
public:
    enum ControlId : int { kSwatch = 1539, kPaletteEdit = 1177 };
    static constexpr int32_t kMargin = 10;

    // commit: the chosen colour made the background's solid colour.
    CBackGroundColorPage(std::function<void(COLORREF)> commit, QWidget* parent = nullptr);

    // The working copy's face colour shown and framed in the grid.
    void SetCurrentColour(COLORREF colour);
    COLORREF CurrentColour() const { return m_current; }
    int32_t HotCell() const { return m_hotCell; }
    const PaletteGrid& Grid() const { return m_grid; }
    const CColTip& Tip() const { return m_tip; }
    QRect SwatchRect() const;
    // The swatch label's colour: white on dark colours, else black.
    static bool LabelIsWhite(COLORREF colour);
    // Where the tip goes for a cell: three cells below its top, or over
    // the cell when that leaves the screen at the bottom; always within the
    // screen's width.
    static QPoint TipPlace(const QRect& cell, const QRect& screen, QSize tip);
    // Where the tip of the current colour goes over the swatch: a quarter
    // into it and half a cell below it, or above it when that leaves the
    // screen at the bottom; always within the screen's width.
    static QPoint SwatchTipPlace(const QRect& swatch, int32_t cellHeight, const QRect& screen, QSize tip);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    void SetHotCell(int32_t cell);
    // The tip in the colour, its top-left corner where place puts it on
    // the screen under the mouse; place gets the page's origin on it.
    void ShowTip(COLORREF colour, const QPoint& mouse, const std::function<QPoint(QPoint, const QRect&)>& place);
    void EditPalette();

    std::function<void(COLORREF)> m_commit;
    COLORREF m_current = 0xFFFFFF;
    PaletteGrid m_grid;
    int32_t m_hotCell = -1;
    CColTip m_tip;
    QPushButton* m_edit = nullptr;
};
