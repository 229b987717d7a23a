/*
 * Paints the colour button over the shared frame and drives its colour tip from the pointer. The
 * first move over the button creates the tip beside it, and leaving destroys it. ChooseFromPalette
 * runs a CPaletteDialog seeded with the current colour and keeps the result only on OK.
 */
#include "app/ui/controls/ColorButton.h"

#include "app/ui/controls/ButtonFrame.h"
#include "app/ui/controls/PaletteDialog.h"
#include "app/ui/controls/PaletteGrid.h"
#include "app/ui/controls/PopupPlacement.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

CColorButton::CColorButton(QWidget* parent) : QPushButton(parent) { setMouseTracking(true); }

CColorButton::~CColorButton() { m_tip.Hide(); }

void CColorButton::DrawItem(QPainter& painter)
{
    const ButtonState state = StateOf(*this);
    const QRect face = DrawButtonFrame(painter, rect(), palette(), state.pressed, state.focused);
    // Disabled buttons, and the no-colour value 0xFFFFFFFF, show the bare face.
    if (!state.disabled && m_colour != 0xFFFFFFFF)
        painter.fillRect(face.adjusted(2, 2, -2, -2),
                         QColorOf(m_colour));
}

void CColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawItem(painter);
}

void CColorButton::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove();
    QPushButton::mouseMoveEvent(event);
}

void CColorButton::leaveEvent(QEvent* event)
{
    OnMouseLeave();
    QPushButton::leaveEvent(event);
}

void CColorButton::OnMouseMove()
{
    // m_hover makes this run once per entry; later moves neither recreate nor move the tip.
    if (m_hover)
        return;
    m_hover = true;
    update();
    m_tip.Show(this);
    // Without a screen, placement is bounded by a 65536-pixel square.
    const QSize screenSize = screen() ? screen()->geometry().size() : QSize(1 << 16, 1 << 16);
    m_tip.MoveTo(TipBesideButton(CColTip::Size(), QRect(mapToGlobal(QPoint(0, 0)), size()), screenSize));
    m_tip.SetColor(m_colour);
}

void CColorButton::OnMouseLeave()
{
    m_hover = false;
    update();
    m_tip.Hide();
}

bool CColorButton::ChooseFromPalette()
{
    CPaletteDialog palette(this, window());
    palette.m_colour = m_colour;
    // Any result other than 1 leaves m_colour unchanged.
    if (palette.DoModal() != 1)
        return false;
    m_colour = palette.m_colour;
    update();
    return true;
}
