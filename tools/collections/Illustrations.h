#pragma once
// The illustrations of the collection, album by album, as drawings.
#include "tools/collections/Drawing.h"

#include <string>
#include <vector>

namespace collections {

// How an album's pictures are stored.
enum class Storage { raster, enhancedMetafile, windowsMetafile };

struct Illustration {
    std::string stem; // the file name without its extension
    Drawing drawing;
    QSize pixels;     // the size of a raster picture
};

struct IllustrationAlbum {
    std::string name;     // UTF-8
    std::string subAlbum; // UTF-8, empty for a leaf album
    std::string folder;   // below ILLUST, with "\" between parts
    Storage storage = Storage::raster;
    std::vector<Illustration> pictures;
};

std::vector<IllustrationAlbum> IllustrationAlbums();

} // namespace collections
