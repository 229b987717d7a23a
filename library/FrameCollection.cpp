/*
 * Holds one frame catalogue and the album or sub-album shown from it, whose package LoadBundle
 * reads into m_entries. FindIndex and ReadIndexText reset everything, fill the catalogue from the
 * disc lookup or from the given index text, and show the first album. The Select methods return 1
 * when they set the shown album and 0 otherwise.
 */
#include "library/FrameCollection.h"

#include "library/DiscLookup.h"
#include "library/ThumbnailPackage.h"

#include <algorithm>

int32_t FrameCollection::FindIndex(const MountSource& mounts)
{
    // Reset before loading, so a failed load leaves no album shown and no entries.
    m_catalogue = AlbumCatalogue();
    m_shown = nullptr;
    m_entries.clear();
    if (!LoadIndexWithDisc(m_catalogue, kFrameCollection, mounts))
        return 0;
    // After a successful load the first album is shown, through its first sub-album when it has
    // any.
    return SelectAlbum(m_catalogue.Albums().front()->name);
}

int32_t FrameCollection::ReadIndexText(const std::filesystem::path& folder, std::string_view text)
{
    m_catalogue = AlbumCatalogue();
    m_shown = nullptr;
    m_entries.clear();
    if (!m_catalogue.ReadIndexText(folder, text))
        return 0;
    return SelectAlbum(m_catalogue.Albums().front()->name);
}

int32_t FrameCollection::SelectAlbum(const std::string& name)
{
    const CAlbumInfo* album = m_catalogue.FindAlbum(name);
    if (!album)
        return 0;
    m_shown = album->Children().empty() ? album : album->Children().front().get();
    return 1;
}

int32_t FrameCollection::SelectSubAlbum(const std::string& name, const std::string& subName)
{
    const CAlbumInfo* album = m_catalogue.FindAlbum(name);
    // A missing album or sub-album leaves the shown one unchanged.
    const CAlbumInfo* sub = album ? album->FindChild(subName) : nullptr;
    if (!sub)
        return 0;
    m_shown = sub;
    return 1;
}

int32_t FrameCollection::SelectOrientation(bool portrait)
{
    if (m_catalogue.Albums().empty())
        return 0;
    // Only the first album's sub-albums are searched, folding ASCII capitals only, so "Tate" and
    // "TATE" both match for portrait.
    const std::string_view wanted = portrait ? "tate" : "yoko";
    const auto sameName = [&](const std::string& folder) {
        return std::ranges::equal(folder, wanted, [](char a, char b) {
            return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b;
        });
    };
    for (const auto& sub : m_catalogue.Albums().front()->Children()) {
        if (!sameName(sub->albumFolder))
            continue;
        // Asking for the orientation already shown returns 0, the same as when nothing matches.
        if (sub.get() == m_shown)
            return 0;
        m_shown = sub.get();
        return 1;
    }
    return 0;
}

void FrameCollection::LoadBundle(int32_t mode)
{
    // Entries are dropped first, so with no album shown the list stays empty.
    m_entries.clear();
    if (!m_shown)
        return;
    PackageEntryList read;
    // Any mode other than colour loads the mono package.
    LoadAlbumPackage(*m_shown, mode == colour ? kColorFramePackageName : kMonoFramePackageName, PictureKind::frame,
                     read);
    // Only each package entry's album object is kept; the rest of each PackageEntry is dropped
    // with read.
    for (PackageEntry& entry : read)
        m_entries.push_back(std::move(entry.entry));
}
