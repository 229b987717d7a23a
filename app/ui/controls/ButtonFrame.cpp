/*
 * Draws the classic frame shared by the owner-drawn buttons and reports where their contents are
 * drawn.
 */
#include "app/ui/controls/ButtonFrame.h"

#include "app/ui/controls/PaletteGrid.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPalette>

ButtonState StateOf(const QAbstractButton& button)
{
    return {button.isDown(), button.hasFocus(), !button.isEnabled()};
}

QRect DrawButtonFrame(QPainter& painter, QRect rect, const QPalette& palette, bool pressed, bool focused)
{
    FrameRect(painter, rect, Qt::black);
    if (pressed) {
        rect.adjust(1, 1, -1, -1);
        FrameRect(painter, rect, palette.color(QPalette::Dark));
        rect.adjust(1, 1, -1, -1);
        painter.fillRect(rect, palette.color(QPalette::Button));
        // The face is filled two pixels inside the frame. The returned rectangle is shifted by (1,
        // 1) so the contents look pushed in.
        return rect.translated(1, 1);
    }
    if (focused) {
        rect.adjust(1, 1, -1, -1);
        FrameRect(painter, rect, Qt::black);
    }
    // The light frame and a dark frame one pixel further down-right give the raised edge; the face
    // is filled inside both.
    FrameRect(painter, rect.adjusted(0, 0, -1, -1), palette.color(QPalette::Light));
    FrameRect(painter, rect.adjusted(1, 1, 0, 0), palette.color(QPalette::Dark));
    painter.fillRect(rect.adjusted(2, 2, -3, -3), palette.color(QPalette::Button));
    return rect;
}
