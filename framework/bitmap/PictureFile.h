#pragma once
// Picture files recognised by their content, not their name: Windows and
// enhanced metafiles, Photo CD image packs, Windows bitmaps, and whatever
// Qt's image readers decode (JPEG, PNG, GIF, TIFF, ...).
#include "framework/bitmap/PictureIoResult.h"

#include <filesystem>

class CDIB;

enum class PictureFileKind { unreadable, raster, bitmap, windowsMetafile, enhancedMetafile, photoCd };

PictureFileKind SniffPictureFile(const std::filesystem::path& path);

// Reads a raster picture (bitmap or a format Qt decodes) into the picture:
// palette pictures keep their depth, others become 24 bits.
PictureIoResult ReadRasterPictureFile(const std::filesystem::path& path, CDIB& picture);
