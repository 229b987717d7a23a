#pragma once
// Where the owner-drawn buttons put their contents: a picture fitted into
// the face keeping its proportions, a face bitmap shrunk only when too
// large, the arrow beside a caption, the caption's font height and position,
// and face bitmaps with their 0xC0C0C0 background replaced or made
// transparent by a mask.
#include <QImage>
#include <QPolygon>
#include <QRect>

// A picture of the given size fitted into the area, proportions kept, centred.
QRect FitPicture(const QRect& area, QSize picture);
// A face bitmap: shrunk like FitPicture when larger than the face in either
// direction (then at the top when height limits it), else its own size; centred.
QRect FitBitmap(const QRect& face, QSize bitmap);
// The arrow left of a caption (1 pointing left, 2 pointing right) in the
// face less 2 pixels on each side; empty for other values.
QPolygon ArrowPolygon(const QRect& face, int arrow);
// The caption's character height for a face of W x H: H - 3, made smaller
// so that the text (textWidth wide at H - 3) fits into W - H - 8 pixels.
int CaptionCharHeight(QSize face, int textWidth);
// The caption's left edge: centred in the face, or beside the arrow.
int CaptionLeft(const QRect& face, int textWidth, bool arrow);
// The bitmap with 0xC0C0C0 replaced by the colour.
QImage ReplaceGrey(const QImage& bitmap, const QColor& replacement);
// The bitmap made transparent where the mask is white (the mask's black
// keeps the picture), its 0xC0C0C0 made black first.
QImage ApplyMask(const QImage& bitmap, const QImage& mask);
