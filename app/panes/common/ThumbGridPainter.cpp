/*
 * Paints one page of thumbnails, or the large preview, with QPainter; each picture draws itself
 * through a GdiDC wrapped around the painter. The grid walks the cells from layout.firstVisible
 * for rowsPerPage times columns cells and stops at the last entry. Each cell's box comes from
 * thumb_grid::CellBox and is shifted to the area's origin. The painter is saved and restored
 * around each call, so the clip and font stay local.
 */
#include "app/panes/common/ThumbGridPainter.h"

#include "app/ui/controls/DialogFont.h"
#include "app/ui/controls/ThumbNailButton.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/GdiDC.h"

#include <QPainter>

namespace {
const QColor kPreviewGrey(0x81, 0x81, 0x81);
const QColor kSelectedFace(0x00, 0xFF, 0xFF);
// Converts to the RECT convention, where right and bottom are exclusive: a QRect at (0, 0) that is
// 10 wide gives right 10, while QRect::right() is 9.
RECT ToRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }
} // namespace

void PaintThumbGrid(QPainter& painter, const QRect& area, const thumb_grid::Layout& layout, thumb_grid::Size thumb,
                    const AlbumObjList& entries, int32_t selected, const ThumbGridStyle& style)
{
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, style.background);
    painter.setFont(PixelFont("ＭＳ ゴシック", 12));
    painter.setPen(Qt::black);
    const int32_t count = int32_t(entries.size());
    for (int32_t visible = 0; visible < layout.rowsPerPage * layout.columns; ++visible) {
        const int32_t index = layout.firstVisible + visible;
        if (index >= count)
            break;
        const RECT box = thumb_grid::CellBox(layout, thumb, visible);
        QRect cell = QRect(box.left, box.top, box.right - box.left, box.bottom - box.top).translated(area.topLeft());
        if (index == selected) {
            painter.fillRect(cell, Qt::black);
            // The selected cell keeps a 2-pixel black frame around its cyan face; other cells take
            // the same 2-pixel inset, so the pictures line up.
            cell.adjust(2, 2, -2, -2);
            painter.fillRect(cell, kSelectedFace);
        } else {
            cell.adjust(2, 2, -2, -2);
        }
        // A further 4-pixel inset for the picture: a 60-pixel cell leaves 56 after the frame and
        // 48 here.
        cell.adjust(4, 4, -4, -4);
        const CAlbumObj& entry = *entries[std::size_t(index)];
        const RECT fitted = thumb_grid::FitInBox(ToRect(cell), entry.Width(), entry.Height());
        {
            // The device context lasts only for the drawing call and ends before the caption text
            // is drawn.
            GdiDC dc(painter, PainterDeviceCaps(painter));
            if (style.smooth)
                entry.DrawHalftone(dc, fitted, 1, 1);
            else
                entry.DrawColorOnColor(dc, fitted, 1, 1);
        }
        if (!style.captions)
            continue;
        // The caption starts 4 pixels below the picture box and is 16 pixels tall, as wide as the
        // box, and its text is made for that width.
        const QRect caption(cell.left(), cell.bottom() + 1 + 4, cell.width(), 16);
        painter.drawText(caption, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine,
                         QString::fromStdString(cp932::ToUtf8(ThumbnailCaption(entry.Path(), caption.width()))));
    }
    painter.restore();
}

void PaintThumbPreview(QPainter& painter, const QRect& area, const CAlbumObj& picture)
{
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, kPreviewGrey);
    const RECT fitted = thumb_grid::FitInBox(ToRect(area.adjusted(2, 2, -2, -2)), picture.Width(), picture.Height());
    GdiDC dc(painter, PainterDeviceCaps(painter));
    picture.DrawHalftone(dc, fitted, 1, 1);
    painter.restore();
}
