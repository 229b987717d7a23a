/*
 * Paints a push button with a pixmap centred in its face. SetIcon picks the icon and the mode. In
 * sticky mode DrawItem takes the pressed and disabled looks that SetPushState stored, and
 * otherwise it takes the button's own down and enabled states. Each setter calls update, so
 * paintEvent redraws through DrawItem.
 */
#include "app/ui/controls/IconButton.h"

#include "app/ui/controls/ButtonFrame.h"

#include <QPainter>

void CIconButton::SetIcon(const QPixmap& icon, bool sticky)
{
    m_icon = icon;
    m_sticky = sticky;
    update();
}

void CIconButton::SetPushState(bool pressed, bool disabledLook)
{
    m_pressed = m_sticky && pressed;
    m_disabledLook = m_sticky && disabledLook;
    update();
}

bool CIconButton::LooksPressed() const { return m_sticky ? m_pressed : isDown(); }

void CIconButton::DrawItem(QPainter& painter)
{
    const bool pressed = LooksPressed();
    QRect face = DrawButtonFrame(painter, rect(), palette(), pressed, hasFocus());
    if (pressed)
        face.translate(1, 1); // the icon moves by 2 pixels in all
    if (m_icon.isNull())
        return;
    const QSize size = m_icon.deviceIndependentSize().toSize();
    const QPoint centre = face.topLeft() + QPoint(face.width() / 2, face.height() / 2);
    // The position is clamped to the face's top-left corner. A 32-pixel icon in a 20-pixel face
    // starting at x 2 has centre 12, and 12 - 16 = -4, so it is drawn from 2 and overflows to the
    // right and down.
    const QPoint at(std::max(face.left(), centre.x() - size.width() / 2),
                    std::max(face.top(), centre.y() - size.height() / 2));
    const bool disabled = m_sticky ? m_disabledLook : !isEnabled();
    if (!disabled) {
        painter.drawPixmap(at, m_icon);
        return;
    }
    // Wrapping the pixmap in a QIcon lets the style generate a greyed Disabled pixmap of the same
    // size.
    QIcon greyed(m_icon);
    painter.drawPixmap(at, greyed.pixmap(size, QIcon::Disabled));
}

void CIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawItem(painter);
}
