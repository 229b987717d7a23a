/*
 * Paints the thumbnail buttons: a focus frame, the selected or pressed face, then the entry's
 * picture fitted above a 16-pixel caption line. The caption is the file name, cut to the button's
 * width. Captions stay in CP932 until they are drawn, and are converted to UTF-8 only to build the
 * QString.
 */
#include "app/ui/controls/ThumbNailButton.h"

#include "app/ui/controls/ButtonFaceRules.h"
#include "app/ui/controls/ButtonFrame.h"
#include "app/ui/controls/DialogFont.h"
#include "library/AlbumCatalogue.h"
#include "library/AlbumObj.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"

#include <QPainter>

namespace {
constexpr int32_t kCaptionCharWidth = 6;
constexpr int32_t kCaptionHeight = 16;
const QColor kSelectedFace(0x00, 0xFF, 0xFF);
const QColor kPressedFace(0x00, 0xC0, 0xC0);
} // namespace

std::string ThumbnailCaption(std::string_view cp932Path, int32_t width)
{
    const std::string_view name = FileNamePart(cp932Path);
    const int32_t fit = width / kCaptionCharWidth;
    // Width 60 gives fit 10, so a 14-byte name becomes its first 7 bytes plus "...". The 64-bit
    // comparison keeps a negative fit from being turned unsigned.
    if (int64_t(name.size()) <= fit)
        return std::string(name);
    // max keeps the byte count at zero or more when fit is under 3.
    return cp932::Cut(name, std::size_t(std::max(0, fit - 3))) + "...";
}

GdiDeviceCaps PainterDeviceCaps(const QPainter& painter)
{
    GdiDeviceCaps caps;
    if (const QPaintDevice* device = painter.device()) {
        // Only the device's size is taken; the rest of the caps keep their defaults.
        caps.width = device->width();
        caps.height = device->height();
    }
    return caps;
}

void CNewThumbNailButton::DrawItem(QPainter& painter)
{
    const ButtonState state = StateOf(*this);
    const QColor face = palette().color(QPalette::Light);
    // With the focus, the whole button turns black, and the inside fill leaves a 2-pixel black
    // frame.
    painter.fillRect(rect(), state.focused ? QColor(Qt::black) : face);
    const QRect inside = rect().adjusted(2, 2, -2, -2);
    painter.fillRect(inside, m_selected ? kSelectedFace : face);
    if (state.pressed)
        painter.fillRect(inside, kPressedFace);
    const QRect inner = inside.adjusted(4, 4, -4, -4);
    // A button without an entry shows only its face.
    if (!m_entry)
        return;
    const QRect box = inner.adjusted(0, 0, 0, -kCaptionHeight);
    const QRect fitted = FitPicture(box, QSize(m_entry->Width(), m_entry->Height()));
    if (!fitted.isEmpty()) {
        GdiDC dc(painter, PainterDeviceCaps(painter));
        // RECT's right and bottom are exclusive, hence the + 1.
        m_entry->DrawHalftone(dc, RECT{fitted.left(), fitted.top(), fitted.right() + 1, fitted.bottom() + 1}, 1, 1);
    }
    painter.save();
    painter.setFont(PixelFont("ＭＳ ゴシック", 12));
    painter.setPen(Qt::black);
    painter.drawText(inner, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine,
                     QString::fromStdString(cp932::ToUtf8(ThumbnailCaption(m_entry->Path(), inner.width()))));
    painter.restore();
}

void CNewThumbNailButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawItem(painter);
}
