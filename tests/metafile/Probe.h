#pragma once
// Playing a metafile holder into an image and probing the pixels drawn.
#include "framework/metafile/WMF.h"

#include <QImage>
#include <QRect>

namespace metafile_probe {

inline QRgb Px(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
int CountColor(const QImage& image, QRect area, QRgb color);
// Pixels that are not white in the area, and their bounding box (null when none).
int InkCount(const QImage& image, QRect area);
QRect InkBox(const QImage& image, QRect area);
// Plays the holder into a white image of the size (target 0, 0, width,
// height), saves it as the PNG in the test output folder and returns it.
QImage Play(const CWMF& metafile, int width, int height, const char* png);

} // namespace metafile_probe
