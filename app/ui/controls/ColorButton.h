#pragma once
// CColorButton: a push button that shows its colour as a swatch and, while
// the pointer rests on it, a tip with the colour's red, green and blue
// values. The page that owns it sets the colour and decides what a click
// does (usually a CPaletteDialog).
#include "app/ui/controls/ColTip.h"
#include "platform/core/WinTypes.h"

#include <QPushButton>

class CColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit CColorButton(QWidget* parent = nullptr);
    ~CColorButton() override;

    // The colour shown; 0xFFFFFFFF shows no swatch.
    COLORREF m_colour = 0xFFFFFFFF;

    void DrawItem(QPainter& painter);
    // The palette drop-down opened at the button with its colour; on OK the
    // button takes the chosen colour and repaints. True on OK.
    bool ChooseFromPalette();
    bool IsHovered() const { return m_hover; }
    CColTip& Tip() { return m_tip; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void OnMouseMove();
    void OnMouseLeave();

    bool m_hover = false;
    CColTip m_tip;
};
