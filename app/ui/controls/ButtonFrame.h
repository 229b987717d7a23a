#pragma once
// The frame the owner-drawn buttons share (colour, icon, image and
// picture-text buttons): a black frame, and inside it either the pressed look
// (shadow frame, face, contents moved by a pixel) or the raised look
// (highlight and shadow edges, a second black frame when focused). There are
// no visual-style themes here, so every button draws this classic look.
#include <QRect>

class QAbstractButton;
class QPainter;
class QPalette;

struct ButtonState {
    bool pressed = false;
    bool focused = false;
    bool disabled = false;
};
// The state a button is drawn in: held down, focused, disabled.
ButtonState StateOf(const QAbstractButton& button);

// Draws the frame into rect and returns the rectangle the contents are drawn
// relative to (moved by (1, 1) when pressed).
QRect DrawButtonFrame(QPainter& painter, QRect rect, const QPalette& palette, bool pressed, bool focused);
