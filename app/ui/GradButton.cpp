/*
 * Paints a gradient button face into an offscreen image, which is then copied to the widget.
 */
#include "app/ui/GradButton.h"

#include "app/ui/GradientPreview.h"

#include <QImage>
#include <QPainter>

CGradButton::CGradButton(QWidget* parent) : QPushButton(parent) {}

CGradButton::~CGradButton() = default;

// The painter is closed before PaintGradient draws into the same image. For a 40 by 30 item with
// inset 4 and selected set, the white area runs from (4, 4) to (35, 25) and the face from (9, 9)
// to (30, 20), 22 by 12. Unselected, the face runs from (5, 5) to (34, 24).
void CGradButton::DrawItem(QImage& image, const QRect& item) const
{
    QRect r = item;
    {
        QPainter painter(&image);
        if (selected) {
            painter.fillRect(r, Qt::black);
            r.adjust(inset, inset, -inset, -inset);
        }
        painter.fillRect(r, Qt::white);
    }
    // Inside the border (selected) a white ring stays around the gradient.
    const QRect face = r.adjusted(inset + 1, inset + 1, -inset - 1, -inset - 1);
    if (gradient)
        PaintGradient(image, face, *gradient, face.height());
}

void CGradButton::paintEvent(QPaintEvent*)
{
    QImage image(size(), QImage::Format_RGB32);
    DrawItem(image, rect());
    QPainter(this).drawImage(0, 0, image);
}
