/*
 * Draws the 3-D page's preview and passes mouse drags back to the page. Each paint copies the
 * page's attribute block and swaps in a fixed face, a fixed size, horizontal direction and the
 * text "ABC". It measures that copy, then renders it through CText3D into an offscreen image.
 * Press, move and release go to the page's BeginDrag, DragTo and EndDrag, which turn the angles
 * and repaint.
 */
#include "app/panes/arttext/Art3DPreview.h"

#include "app/panes/arttext/ArtPages.h"
#include "app/panes/arttext/ArtSheet.h"
#include "arttext/ArtGlyphSource.h"
#include "arttext/ArtShared.h"
#include "arttext/Text3D.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"
#include "resources/StringTable.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <cstring>

namespace {
constexpr uint32_t kPreviewFace = 42049; // "ＭＳ ゴシック"
constexpr uint16_t kPreviewSize = 260;
} // namespace

CArt3DPreview::CArt3DPreview(CArt3DPage& page) : QFrame(&page), m_page(page)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMinimumHeight(90);
}

void CArt3DPreview::paintEvent(QPaintEvent*)
{
    const QRect inner = contentsRect();
    // The image covers only the contents rect, so the box frame drawn afterwards is never painted
    // over.
    QImage image(inner.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    const ARTTEXT_ATTR& attr = m_page.PageAttr();
    // With 3-D off the preview stays plain white.
    if (attr.threeD != 0) {
        ARTTEXT_ATTR preview = attr;
        std::memset(preview.style.faceName, 0, sizeof preview.style.faceName);
        const std::string face = string_table::Load(kPreviewFace);
        // The field is zeroed first and at most one byte less than its size is copied, so the face
        // name keeps a terminator.
        std::memcpy(preview.style.faceName, face.data(), std::min(face.size(), sizeof preview.style.faceName - 1));
        // Sizes are in tenths of a point, so 260 gives a 26-point preview.
        preview.style.size = kPreviewSize;
        preview.direction = artHorizontal;
        SetArtText(preview, "ABC");
        const CArtShared shared(CArtSheet::kScale);
        std::optional<GdiFont> font = shared.CreateArtFont(preview.style, 0.0);
        // If no font can be made or the measure fails, the white image is shown as it is.
        if (font && shared.Measure(preview)) {
            const int32_t cx = inner.width() / 2, cy = inner.height() / 2;
            preview.style.outlineWidth = 0;
            // Depth is cut to a fifth, so a depth of 50 draws as 10.
            preview.depth /= 5;
            CText3D text3D;
            // The text is centred across, and its top sits three fifths of its height above the
            // centre; an extent of 100 high puts the top at cy - 60.
            text3D.Setup(preview, cx - preview.extentCx / 2, cy - (preview.extentCy / 5) * 3, preview.extentCx,
                         preview.extentCy, nullptr, nullptr);
            GdiDC dc(image);
            text3D.DrawPreview(dc, FontGlyphSource(std::move(*font)), m_page.Dragging());
        }
    }
    QPainter painter(this);
    painter.drawImage(inner.topLeft(), image);
    drawFrame(&painter);
}

void CArt3DPreview::mousePressEvent(QMouseEvent* event)
{
    // Only a left press inside the contents starts a drag; the page itself ignores it while 3-D is
    // off.
    if (event->button() == Qt::LeftButton && contentsRect().contains(event->position().toPoint()))
        m_page.BeginDrag(event->position().toPoint());
}

void CArt3DPreview::mouseMoveEvent(QMouseEvent* event) { m_page.DragTo(event->position().toPoint()); }

void CArt3DPreview::mouseReleaseEvent(QMouseEvent*) { m_page.EndDrag(); }
