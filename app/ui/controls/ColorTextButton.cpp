/*
 * Paints the shared frame, then the caption centred on one line in the button's colour. Disabled
 * buttons and the value 0xFFFFFFFF show no caption.
 */
#include "app/ui/controls/ColorTextButton.h"

#include "app/ui/controls/ButtonFrame.h"
#include "app/ui/controls/PaletteGrid.h"

#include <QPainter>

CColorTextButton::CColorTextButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void CColorTextButton::DrawItem(QPainter& painter)
{
    const ButtonState state = StateOf(*this);
    const QRect face = DrawButtonFrame(painter, rect(), palette(), state.pressed, state.focused);
    if (state.disabled || m_colour == 0xFFFFFFFF)
        return;
    // Saved and restored so the pen change does not reach later painting.
    painter.save();
    painter.setPen(QColorOf(m_colour));
    painter.drawText(face, Qt::AlignCenter | Qt::TextSingleLine, text());
    painter.restore();
}

void CColorTextButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawItem(painter);
}
