#pragma once
// PalettePicker: the shared palette as a grid of cells that a page paints
// and forwards its pointer events to. Hovering highlights a cell and shows
// its colour in a colour tip; leaving the grid returns the highlight to the
// cell of the current colour; a click makes a cell's colour the current
// one. EditPalette runs the palette editor, and its Cancel writes back the
// palette as it was before.
#include "app/ui/controls/ColTip.h"
#include "app/ui/controls/PaletteGrid.h"

#include <optional>

class QPainter;
class QWidget;

class PalettePicker {
public:
    // owner: the widget that paints the grid and receives its events.
    explicit PalettePicker(QWidget& owner) : m_owner(owner) {}

    PaletteGrid grid;

    // The colour the highlight returns to (-1 for none); the grid repainted.
    void SetCurrentColour(COLORREF colour);
    COLORREF CurrentColour() const { return m_current; }
    int32_t HotCell() const { return m_hotCell; }
    const CColTip& Tip() const { return m_tip; }

    void Paint(QPainter& painter) const;
    // The pointer at a point of the owner.
    void MouseMove(QPoint point);
    // The pointer left the owner, or the grid is no longer shown.
    void Leave();
    // A left click at a point of the owner: the colour of the cell under it
    // becomes the current colour and is returned; nothing outside the grid.
    std::optional<COLORREF> Click(QPoint point);
    // The palette editor; true after OK. After Cancel the palette it saw
    // first is written back.
    bool EditPalette();

    // Where the tip goes for a cell (screen coordinates): below it, moved
    // above its lower edge when it would pass the screen's bottom, and kept
    // between the screen's left and right edges.
    static QPoint TipPlace(const QRect& cell, const QRect& screen, QSize tip);

private:
    void SetHotCell(int32_t cell);

    QWidget& m_owner;
    COLORREF m_current = 0xFFFFFF;
    int32_t m_hotCell = -1;
    CColTip m_tip;
};
