/*
 * Draws a button face that previews a picture or a metafile, which the owner sets through the
 * public pointers, and falls back to a fixed caption. DrawItem draws the frame, then either calls
 * DrawCaption or fits the image into the face and plays it through a GDI-style device context
 * built over the QPainter. ClearImage empties the pointed-at objects and forgets them, and the
 * destructor uses it for both.
 */
#include "app/ui/controls/ImageButton.h"

#include "app/ui/controls/ButtonFaceRules.h"
#include "app/ui/controls/ButtonFrame.h"
#include "app/ui/controls/DialogFont.h"
#include "framework/bitmap/Dib.h"
#include "framework/metafile/WMF.h"
#include "platform/gdi/GdiDC.h"

#include <QPainter>

CImageButton::~CImageButton() { ClearImage(-1); }

int32_t CImageButton::ClearImage(int32_t which)
{
    int32_t result = 0;
    if ((which == -1 || which == 0) && m_picture) {
        result = m_picture->Clear();
        m_picture = nullptr;
    }
    if ((which == -1 || which == 1) && m_metafile) {
        m_metafile->Clear();
        m_metafile = nullptr;
        // The metafile overrides the picture's result with 1, so with which -1 the result is 1
        // whenever a metafile was present.
        result = 1;
    }
    return result;
}

void CImageButton::DrawCaption(QPainter& painter, bool pressed)
{
    painter.save();
    // The character height follows the button, so a button 48 pixels high gets 8-pixel text.
    painter.setFont(PixelFont("ＭＳ ゴシック", height() / 6));
    painter.setPen(Qt::black);
    painter.drawText(rect().translated(pressed ? 1 : 0, pressed ? 1 : 0), Qt::AlignCenter, QStringLiteral("イメージ"));
    painter.restore();
}

void CImageButton::DrawItem(QPainter& painter)
{
    const ButtonState state = StateOf(*this);
    const QRect face = DrawButtonFrame(painter, rect(), palette(), state.pressed, state.focused);
    const bool hasPicture = m_picture && !m_picture->IsEmpty();
    const bool hasMetafile = m_metafile && m_metafile->GetWidth() > 0 && m_metafile->GetHeight() > 0;
    if (state.disabled || (!hasPicture && !hasMetafile)) {
        DrawCaption(painter, state.pressed);
        return;
    }
    const QSize size = hasPicture ? QSize(m_picture->Width(), m_picture->Height())
                                  : QSize(m_metafile->GetWidth(), m_metafile->GetHeight());
    const QRect fitted = FitPicture(face.adjusted(2, 2, -2, -2), size);
    // RECT right and bottom are exclusive, hence left + width. A fitted rectangle at (4,4) of 40 x
    // 30 becomes {4, 4, 44, 34}, where QRect::right() would give 43.
    const RECT target{fitted.left(), fitted.top(), fitted.left() + fitted.width(), fitted.top() + fitted.height()};
    GdiDC dc(painter, GdiDeviceCaps{});
    if (hasPicture)
        m_picture->Draw(dc, target);
    else
        m_metafile->Play(dc, target);
}

void CImageButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawItem(painter);
}
