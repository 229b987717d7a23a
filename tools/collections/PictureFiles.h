#pragma once
// Writing the collection's pictures in the kinds of file the program reads.
// Every writer gives the same bytes for the same picture and throws
// std::runtime_error when a file cannot be written.
#include "tools/collections/Drawing.h"

#include <QImage>

#include <filesystem>

namespace collections {

// PNG with alpha.
void WritePng(const QImage& picture, const std::filesystem::path& path);
// 8-bit palette PNG or GIF of a picture of few colours: fully see-through
// pixels become one transparent palette entry.
void WritePalettePng(const QImage& picture, const std::filesystem::path& path);
void WriteGif(const QImage& picture, const std::filesystem::path& path);
// 24-bit BMP and TIFF, see-through parts on white.
void WriteBmp24(const QImage& picture, const std::filesystem::path& path);
void WriteTiff(const QImage& picture, const std::filesystem::path& path);
void WriteJpeg(const QImage& picture, const std::filesystem::path& path);
// A picture whose only colours are black and the see-through 0xFEFEFE, as a
// 1-bit BMP with exactly those two palette entries.
void WriteMonoBmp(const QImage& picture, const std::filesystem::path& path);

// The drawing as metafile polygons, logicalSize units across.
void WriteEmf(const Drawing& drawing, QSize logicalSize, const std::filesystem::path& path);
void WriteWmf(const Drawing& drawing, QSize logicalSize, const std::filesystem::path& path);

// The see-through colour of frames.
constexpr QRgb kSeeThrough = 0xFFFEFEFE;
// A frame picture: pixels at least half covered keep their colour
// (opaque), the rest become the see-through colour.
QImage FlattenOnSeeThrough(const QImage& picture);

} // namespace collections
