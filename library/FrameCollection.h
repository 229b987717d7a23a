#pragma once
// The product's decorative frames: the albums of the frame index, found in
// the program's data folder, the configured disc folder or a mounted disc,
// and the thumbnails of the album shown from its monochrome
// ("FRMVIEW.CV3") or colour ("FRMVIEWCOL.CV3") package.
#include "library/AlbumCatalogue.h"
#include "library/AlbumObj.h"
#include "platform/core/DiscDrives.h"

#include <cstdint>
#include <string>

class FrameCollection {
public:
    enum ColourMode : int32_t { monochrome = 0, colour = 1 };

    // Reads the index anew (the albums of an earlier read are dropped),
    // asking for the disc while it is found nowhere, and shows the first
    // album. 0 when the user answers No.
    int32_t FindIndex(const MountSource& mounts = disc_drives::SystemMounts);
    // The same for the text of an index found in folder; 0 when it lists no album.
    int32_t ReadIndexText(const std::filesystem::path& folder, std::string_view text);

    // The album of that name becomes the one shown, or its first sub-album
    // when it has any; 0 when there is no such album.
    int32_t SelectAlbum(const std::string& name);
    // The sub-album of the album becomes the one shown; 0 when either is missing.
    int32_t SelectSubAlbum(const std::string& name, const std::string& subName);
    // The first album's sub-album for a portrait card (folder "tate") or any
    // other card (folder "yoko") becomes the one shown; 1 when that changed
    // the album shown, 0 when it was shown already or there is no such one.
    int32_t SelectOrientation(bool portrait);
    const CAlbumInfo* ShownAlbum() const { return m_shown; }

    // The shown album's package of the mode replaces the entries (none when
    // it is missing or damaged from the start).
    void LoadBundle(int32_t mode);
    const AlbumObjList& Entries() const { return m_entries; }
    const AlbumCatalogue& Catalogue() const { return m_catalogue; }

private:
    AlbumCatalogue m_catalogue;
    const CAlbumInfo* m_shown = nullptr;
    AlbumObjList m_entries;
};
