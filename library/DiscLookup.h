#pragma once
// Finding a picture collection's index: in the program's data folder, in the
// folder the profile names for the product disc, then on every mounted disc,
// each holding the collection in its folder (ILLUST, BKG or FRAME). While it
// is found nowhere the user is asked to insert the disc; Yes looks at the
// mounts again.
#include "library/AlbumCatalogue.h"
#include "platform/core/DiscDrives.h"

#include <cstdint>

struct CollectionKind {
    const char* folder;    // below a root
    const char* indexName; // in that folder
    uint32_t promptName = 0; // string put before the insert-disc prompt, 0 none
};
inline constexpr CollectionKind kIllustCollection{"ILLUST", kIllustIndexName};
inline constexpr CollectionKind kBackgroundCollection{"BKG", kBackgroundIndexName};
inline constexpr CollectionKind kFrameCollection{"FRAME", kFrameIndexName, 42247};

// Reads the first index found into catalogue (folder and file names matched
// without regard to case): 1. 0 when the user answers No to the prompt.
int32_t LoadIndexWithDisc(AlbumCatalogue& catalogue, const CollectionKind& kind,
                          const MountSource& mounts = disc_drives::SystemMounts);

// A collection picture missing from the program's data folder looked for on
// the product disc: the same file below the collection's folder on the
// configured disc folder or a mounted disc (names matched without regard to
// case), asking for the disc while it is found nowhere.
struct ProductPicture {
    enum class Outcome { notProduct, found, refused };
    Outcome outcome = Outcome::notProduct; // notProduct: not in the data folder's collection
    std::filesystem::path file;            // found: the file on the disc
};
ProductPicture FindProductPictureWithDisc(const std::filesystem::path& missing, const CollectionKind& kind,
                                          const MountSource& mounts = disc_drives::SystemMounts);
