#pragma once
// Filling a path on an image through a small clip. The raster engine
// rasterises a path over all of its device that the path covers, whatever
// the clip: a card's texts repainted in a small area cost as much as on the
// whole screen. Filled here, a path that cannot reach the clip is left out,
// and one reaching far past it is filled on a copy of the clip's box,
// mapped so that every point lands on the pixel it has on the image (which
// gives the image's pixels exactly), and copied back.
#include <QBrush>
#include <QPainter>
#include <QPainterPath>

// As painter.fillPath(path, brush). Paths out of the clip's reach are left
// out on any raster image; the copy is used for solid brushes in device
// pixels (no transform) at full opacity, in any composition mode: the
// copy's pixels are the image's. The copy is clipped by painter.clipPath(), which gives a
// clip set in one operation back as it was (the DC sets its clip so); a
// clip built of several operations comes back as a region, whose edges
// may differ where the painter's own clip covers a pixel in part. Other
// devices (printers, PDF) are filled as they are.
void FillPathInClip(QPainter& painter, const QPainterPath& path, const QBrush& brush);
