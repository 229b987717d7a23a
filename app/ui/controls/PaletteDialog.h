#pragma once
// CPaletteDialog: the colour drop-down a page opens under a colour button:
// the 12 x 12 grid of the shared palette, closed by a click (IDOK with the
// clicked cell's colour, IDCANCEL elsewhere, by the right button or Esc),
// with a "PALETTE" button that opens the palette editor. While open it
// holds the mouse, so that a click anywhere reaches it.
#include "app/ui/controls/ColTip.h"
#include "app/ui/controls/PaletteGrid.h"
#include "platform/core/WinTypes.h"

#include <QDialog>

class BitmapButton;

class CPaletteDialog : public QDialog {
    Q_OBJECT
public:
    // The drop-down opens under (or over) the anchor's window rectangle.
    CPaletteDialog(QWidget* anchor, QWidget* parent = nullptr);
    ~CPaletteDialog() override;

    // Anchor rectangle in screen pixels; callers may change it before DoModal.
    QRect m_anchorRect;
    // In: the current colour; out: the chosen colour.
    COLORREF m_colour = 0;

    // Opens the drop-down and runs it: IDOK (1) or IDCANCEL (2).
    int32_t DoModal();
    // Places and prepares the drop-down; DoModal calls it.
    void OnInitDialog();

    const PaletteGrid& Grid() const { return m_grid; }
    int32_t HotCell() const { return m_hotCell; }
    bool IsCaptured() const { return m_captured; }
    CColTip& Tip() { return m_tip; }
    void OnPalette();
    // The dialog's own OK and Cancel (Esc): IDOK with the colour unchanged, IDCANCEL.
    void accept() override;
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OnMouseMove(QPoint point);
    void SetHotCell(int32_t cell);
    void PlaceTipAt(const QRect& clientRect);
    void Capture(bool take);
    QSize ScreenSize() const;

    int32_t m_margin = 4;
    PaletteGrid m_grid;
    BitmapButton* m_paletteButton = nullptr;
    QRect m_buttonRect;
    bool m_captured = false;
    int32_t m_hotCell = -1;
    CColTip m_tip;
};
