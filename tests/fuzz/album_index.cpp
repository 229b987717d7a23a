// Reads arbitrary bytes as a picture collection's index file: every album
// read has a name, its folder stays below the index folder, and a sub-album
// appears only under an album that has sub-albums.
#include "library/AlbumCatalogue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // The banner is put in front when the first byte is odd, so that the
    // album lines are reached.
    std::string text;
    if (size > 0 && (data[0] & 1)) {
        for (const std::string& line : IndexBannerLines())
            text += line + "\r\n";
    }
    if (size > 0)
        text.append(reinterpret_cast<const char*>(data) + 1, size - 1);
    AlbumCatalogue catalogue;
    const int32_t result = catalogue.ReadIndexText("/index", text);
    if ((result == 1) != (catalogue.AlbumCount() > 0))
        std::abort();
    for (const auto& album : catalogue.Albums()) {
        if (album->name.empty())
            std::abort();
        const auto check = [](const CAlbumInfo& node) {
            if (AlbumFolderClimbsOut(node.albumFolder) || node.ChildCount() != int32_t(node.Children().size()))
                std::abort();
        };
        check(*album);
        for (const auto& child : album->Children()) {
            check(*child);
            if (child->ChildCount() != 0 || catalogue.FindAlbumToOpen(album->name + "," + child->name) == nullptr)
                std::abort();
        }
    }
    return 0;
}
