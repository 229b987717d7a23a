#pragma once
// Conversion between packed DIBs and QImage, for the layers that draw
// pictures with Qt or decode them with Qt's readers.
#include "framework/bitmap/PackedDib.h"

#include <QImage>

// The picture as an image: 1, 4 and 8 bits become Format_Indexed8 with the
// colour table (padded with black to the depth's full count), 16 bits (5-5-5)
// and 24 bits Format_BGR888, 32 bits Format_RGB32, or Format_ARGB32 when the
// fourth byte is alpha (as in pictures combined with their mask). A null
// image for a block that is not a valid picture.
QImage DibToQImage(const DibBlock& block, bool fourthByteIsAlpha = false);

// The image as a packed DIB: Format_Indexed8 with a colour table becomes 8
// bits (biClrUsed set when the table is shorter than 256), Format_Mono and
// Format_MonoLSB 1 bit, Format_Grayscale8 8 bits with a grey table, anything
// else 24 bits (alpha dropped). Empty for a null image or when the size is
// not allowed.
DibBlock DibFromQImage(const QImage& image);
