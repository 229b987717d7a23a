/*
 * Paints a button in one of two modes. LoadBitmaps prepares up to three face bitmaps and switches
 * to bitmap mode, and SetText switches back and sets the caption and arrow. DrawItem draws the
 * frame, then the bitmap for the current state when in bitmap mode, and then the arrow and caption
 * through their own helpers in either mode.
 */
#include "app/ui/controls/ImgTextButton.h"

#include "app/ui/controls/ButtonFaceRules.h"
#include "app/ui/controls/ButtonFrame.h"
#include "app/ui/controls/DialogFont.h"

#include <QPainter>

int32_t CImgTextButton::LoadBitmaps(const QImage& normal, const QImage& pressed, const QImage& disabled,
                                    const QImage& mask)
{
    // Clearing first means a failed load leaves no stale bitmaps, though the mode stays as it was.
    m_normal = m_pressed = m_disabled = QImage();
    if (normal.isNull())
        return 0;
    const QColor face = palette().color(QPalette::Button);
    auto prepare = [&](const QImage& bitmap) {
        // A missing pressed or disabled bitmap stays null, so DrawItem falls back to the normal
        // one.
        if (bitmap.isNull())
            return QImage();
        return mask.isNull() ? ReplaceGrey(bitmap, face) : ApplyMask(bitmap, mask);
    };
    m_normal = prepare(normal);
    m_pressed = prepare(pressed);
    m_disabled = prepare(disabled);
    m_bitmapMode = true;
    update();
    return 1;
}

void CImgTextButton::SetText(const QString* caption, int32_t arrow)
{
    if (caption)
        m_caption = *caption;
    m_arrow = arrow;
    m_bitmapMode = false;
    update();
}

void CImgTextButton::DrawItem(QPainter& painter)
{
    const ButtonState state = StateOf(*this);
    const QRect face = DrawButtonFrame(painter, rect(), palette(), state.pressed, state.focused);
    if (m_bitmapMode) {
        // Pressed takes precedence over disabled, and each falls back to the normal bitmap when it
        // was not loaded.
        const QImage& bitmap = state.pressed && !m_pressed.isNull()    ? m_pressed
                               : state.disabled && !m_disabled.isNull() ? m_disabled
                                                                        : m_normal;
        if (bitmap.isNull())
            return;
        painter.drawImage(FitBitmap(face, bitmap.size()), bitmap);
    }
    DrawArrow(painter, face, state.disabled);
    DrawCaption(painter, face, state.disabled);
}

void CImgTextButton::DrawArrow(QPainter& painter, const QRect& face, bool disabled)
{
    const QPolygon arrow = ArrowPolygon(face, m_arrow);
    if (arrow.isEmpty())
        return;
    const QColor colour = disabled ? palette().color(QPalette::Disabled, QPalette::WindowText) : Qt::black;
    painter.save();
    painter.setPen(colour);
    painter.setBrush(colour);
    painter.drawPolygon(arrow);
    painter.restore();
}

void CImgTextButton::DrawCaption(QPainter& painter, const QRect& face, bool disabled)
{
    // A face of 3 pixels or less would give no positive font height for the first measurement.
    if (m_caption.isEmpty() || face.height() <= 3)
        return;
    painter.save();
    // The width at the largest height that fits the face goes, with the face size, to
    // CaptionCharHeight, which picks the height actually used.
    const int fullWidth = QFontMetrics(PixelFont("ＭＳ ゴシック", face.height() - 3)).horizontalAdvance(m_caption);
    const QFont font = PixelFont("ＭＳ ゴシック", CaptionCharHeight(face.size(), fullWidth));
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(m_caption);
    const int x = CaptionLeft(face, width, m_arrow == 1 || m_arrow == 2);
    // Centres the line height vertically. drawText takes a baseline, which is why the ascent is
    // added below.
    const int y = face.top() + (face.height() - metrics.height()) / 2;
    painter.setPen(disabled ? palette().color(QPalette::Disabled, QPalette::WindowText) : Qt::black);
    // Clipping keeps a caption wider than the face from painting over the frame.
    painter.setClipRect(face, Qt::IntersectClip);
    painter.drawText(QPoint(x, y + metrics.ascent()), m_caption);
    painter.restore();
}

void CImgTextButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawItem(painter);
}
