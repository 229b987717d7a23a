/*
 * Classifies a person's picture file and loads it for the preview, judging the file by its sniffed
 * content. An empty path, a missing file, a metafile, a Photo CD pack and any other picture each
 * take their own branch. The return code tells the caller which of the two outputs was filled. A
 * bitmap or metafile is first read into a local object and copied into the caller's only after the
 * read succeeds.
 */
#include "persons/PersonPreview.h"

#include "framework/bitmap/Dib.h"
#include "framework/bitmap/PictureFile.h"
#include "framework/metafile/WMF.h"
#include "pictures/PCD.h"

#include <system_error>

namespace {
// The resolution and colour codes the preview asks a Photo CD pack for.
constexpr int32_t kPhotoCdResolution = 3;
constexpr int32_t kPhotoCdColour = 13;

// The error_code overload keeps a failed query from throwing. A failed query or anything other
// than a regular file, such as a folder, counts as missing.
bool Missing(const std::filesystem::path& path)
{
    std::error_code error;
    return !std::filesystem::is_regular_file(path, error);
}
} // namespace

int32_t PersonImageKind(const std::filesystem::path& path)
{
    if (path.empty())
        return 0;
    if (Missing(path))
        return -1;
    const PictureFileKind kind = SniffPictureFile(path);
    // Every other sniffed kind, unreadable included, reports 1 here without reading the file.
    return kind == PictureFileKind::windowsMetafile || kind == PictureFileKind::enhancedMetafile ? 2 : 1;
}

int32_t LoadPersonPreview(const std::filesystem::path& path, CDIB& picture, CWMF& metafile)
{
    if (path.empty())
        return 0;
    if (Missing(path))
        return -1;
    switch (SniffPictureFile(path)) {
    case PictureFileKind::windowsMetafile:
    case PictureFileKind::enhancedMetafile: {
        CWMF read;
        // The file is sniffed a second time to choose between enhanced and Windows metafile
        // reading.
        if (read.ReadFile(path, SniffPictureFile(path) == PictureFileKind::enhancedMetafile ? CWMF::enhancedMetafile
                                                                                           : CWMF::windowsMetafile) !=
            PictureIoResult::ok)
            return -2;
        return metafile.Copy(read) ? 2 : -2;
    }
    case PictureFileKind::photoCd: {
        CPCD pcd;
        DibBlock block;
        if (pcd.LoadImage(path, kPhotoCdResolution, kPhotoCdColour, block) != 0)
            return -2;
        return picture.Attach(std::move(block)) == PictureIoResult::ok ? 1 : 0;
    }
    case PictureFileKind::unreadable: return -2;
    default: break;
    }
    // Every kind not handled above is read as a raster picture.
    CDIB read;
    if (ReadRasterPictureFile(path, read) != PictureIoResult::ok)
        return -2;
    return picture.Copy(read) ? 1 : -2;
}
