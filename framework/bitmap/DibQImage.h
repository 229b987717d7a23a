#pragma once
// Images decoded or drawn with Qt as packed DIBs. The other way, a packed
// DIB as a QImage, is PackedDibToImage of platform/gdi/PackedDib.h.
#include "framework/bitmap/PackedDib.h"

#include <QImage>

// The image as a packed DIB: Format_Indexed8 with a colour table becomes 8
// bits (biClrUsed set when the table is shorter than 256), Format_Mono and
// Format_MonoLSB 1 bit, Format_Grayscale8 8 bits with a grey table, anything
// else 24 bits (alpha dropped). Empty for a null image or when the size is
// not allowed.
DibBlock DibFromQImage(const QImage& image);
// The same, but a Format_Indexed8 image whose table holds at most 2 or 16
// colours becomes a 1- or 4-bit picture, as picture files store them.
DibBlock DibFromQImageSmallestDepth(const QImage& image);
