#pragma once
// Painting the thumbnail grids of the picture browsers and favourites: the
// cells from the first visible entry, the selected one framed black on a
// cyan face, each picture fitted into its cell with its file name below
// (designs without); and the large preview on grey.
#include "library/AlbumObj.h"
#include "library/ThumbGrid.h"

#include <QColor>
#include <QRect>

class QPainter;

struct ThumbGridStyle {
    QColor background = Qt::white;
    bool captions = true;
    bool smooth = true; // DrawHalftone, else DrawColorOnColor
};

// area: the grid's client rectangle (the first cell lies kGridInset inside).
void PaintThumbGrid(QPainter& painter, const QRect& area, const thumb_grid::Layout& layout, thumb_grid::Size thumb,
                    const AlbumObjList& entries, int32_t selected, const ThumbGridStyle& style);
// The picture fitted into the area less 2 pixels, on grey.
void PaintThumbPreview(QPainter& painter, const QRect& area, const CAlbumObj& picture);
