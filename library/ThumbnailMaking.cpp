// Thumbnail entries made from picture files, reduced to thumbnail size and
// drawn into rectangles.
#include "library/AlbumObj.h"

#include "framework/bitmap/DibEx2.h"
#include "framework/bitmap/PictureFile.h"
#include "framework/metafile/WMF.h"
#include "pictures/PCD.h"
#include "pictures/PictureLoaders.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PackedDib.h"

#include <QImage>

#include <algorithm>
#include <cctype>
#include <string>

namespace {
constexpr int32_t kScreenDpi = 96;
// Photo CD: the base resolution in 24-bit colour.
constexpr int32_t kPhotoCdResolution = 1, kPhotoCdColour = 11;

std::string UpperExtension(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return extension;
}

// Thumbnails are drawn by copying their colours, so each pixel's colour is
// made what it shows over the white of a thumbnail's ground: a see-through
// pixel white, whatever colour the file gave it; the alpha stays.
void ComposeOverWhite(DibBlock& picture)
{
    const auto view = DibView::Of(picture);
    if (!view || view->Bits() != 32)
        return;
    for (int32_t row = 0; row < view->Height(); ++row) {
        uint8_t* pixel = view->Row(row);
        for (int32_t x = 0; x < view->Width(); ++x, pixel += 4) {
            const int32_t alpha = pixel[3];
            for (int32_t channel = 0; channel < 3; ++channel)
                pixel[channel] = uint8_t((pixel[channel] * alpha + 255 * (255 - alpha) + 127) / 255);
        }
    }
}

// A picture with its see-through pixels as alpha when a mask results from
// the transparency block or the transparent colour index.
DibBlock WithTransparency(DibBlock picture, std::span<const uint8_t> transparency, int32_t index)
{
    MaskResult mask = CDIBEX2::MakeMask(picture, transparency, index);
    if (mask.mask.empty())
        return picture;
    DibBlock combined = CombineDibWithAlpha(picture, mask.mask);
    if (combined.empty())
        return picture;
    ComposeOverWhite(combined);
    return combined;
}

// JPEG, PNG, GIF and TIFF pictures: the loader named by the extension, the
// one the content asks for under any other name; decoded within the size
// when one is given.
PictureIoResult LoadRaster(const std::filesystem::path& path, DibBlock& out, QSize within)
{
    const std::string extension = UpperExtension(path);
    if (extension == ".PNG") {
        std::vector<uint8_t> transparency;
        const PictureIoResult result = LoadPNG(path, out, transparency, within);
        if (result == PictureIoResult::ok && !transparency.empty())
            out = WithTransparency(std::move(out), transparency, -1);
        return result;
    }
    if (extension == ".GIF") {
        int32_t index = -1;
        const PictureIoResult result = LoadGIF(path, out, index, within);
        if (result == PictureIoResult::ok && index >= 0)
            out = WithTransparency(std::move(out), {}, index);
        return result;
    }
    if (extension == ".JPG" || extension == ".JPEG")
        return LoadPictureFile(path, image_reader::Format::jpeg, out, within);
    if (extension == ".TIF" || extension == ".TIFF")
        return LoadPictureFile(path, image_reader::Format::tiff, out, within);
    return LoadPictureFile(path, image_reader::Format::byContent, out, within);
}

bool LoadBlock(const std::filesystem::path& path, DibBlock& block, QSize within)
{
    const PictureFileKind kind = SniffPictureFile(path);
    switch (kind) {
    case PictureFileKind::unreadable: return false;
    case PictureFileKind::windowsMetafile:
    case PictureFileKind::enhancedMetafile: {
        CWMF metafile;
        const auto metafileKind =
            kind == PictureFileKind::enhancedMetafile ? CWMF::enhancedMetafile : CWMF::windowsMetafile;
        return metafile.ReadFile(path, metafileKind) == PictureIoResult::ok
               && metafile.RenderToDib(kScreenDpi, kScreenDpi, block) == PictureIoResult::ok;
    }
    case PictureFileKind::photoCd: {
        CPCD photoCd;
        return photoCd.LoadImage(path, kPhotoCdResolution, kPhotoCdColour, block) == 0;
    }
    case PictureFileKind::bitmap: {
        CDIB bitmap;
        if (bitmap.ReadBmpFile(path) != PictureIoResult::ok)
            return false;
        block = bitmap.Detach();
        return true;
    }
    case PictureFileKind::raster: return LoadRaster(path, block, within) == PictureIoResult::ok;
    }
    return false;
}

// The destination rectangle as position and extents.
struct Placement {
    int32_t x, y, width, height;
};
Placement PlacementOf(const RECT& rect) { return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}; }
} // namespace

int32_t CNewAlbumObj::LoadFromFile(const std::filesystem::path& path, int32_t thumbnailSide)
{
    ClearPicture();
    DibBlock block;
    if (!LoadBlock(path, block, thumbnailSide > 0 ? QSize(thumbnailSide, thumbnailSide) : QSize()))
        return kLoadFailed;
    return AttachDib(std::move(block));
}

int32_t CNewAlbumObj::ShrinkToFit(int32_t maxWidth, int32_t maxHeight)
{
    if (maxHeight == 0)
        maxHeight = maxWidth;
    if (m_width <= 0 || m_height <= 0 || m_block.empty())
        return noSize;
    if (maxWidth >= m_width && maxHeight >= m_height)
        return fits;
    const double factor = std::min(double(maxHeight) / m_height, double(maxWidth) / m_width);
    const auto width = std::max(1, int32_t(m_width * factor + 0.5));
    const auto height = std::max(1, int32_t(m_height * factor + 0.5));
    DibBlock reduced = ScaleDibNearest(m_block, width, height);
    if (reduced.empty())
        return shrinkFailed;
    return AttachDib(std::move(reduced)) == adopted ? fits : shrinkFailed;
}

void CAlbumObj::DrawHalftone(GdiDC& dc, const RECT& rect, BOOL /*palette*/, BOOL /*background*/) const
{
    const DibBlock& block = PictureBlock().empty() && m_dib ? m_dib->Block() : m_block;
    const Placement at = PlacementOf(rect);
    if (block.empty() || at.width == 0 || at.height == 0)
        return;
    const QImage picture = PackedDibToImage(block);
    if (picture.isNull())
        return;
    const int32_t previous = dc.SetStretchBltMode(HALFTONE);
    const POINT origin = dc.SetBrushOrg(1, 1);
    // Smoothed at most to the device's size; a larger rectangle takes the
    // rest by the nearest pixel, so memory stays bounded.
    const QRect device = dc.DeviceBounds();
    const QImage smooth = picture.scaled(std::clamp(std::abs(at.width), 1, std::max(1, device.width())),
                                         std::clamp(std::abs(at.height), 1, std::max(1, device.height())),
                                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    dc.StretchImage(at.x, at.y, at.width, at.height, smooth, smooth.rect(), SRCCOPY);
    dc.SetBrushOrg(origin.x, origin.y);
    dc.SetStretchBltMode(previous);
}

void CAlbumObj::DrawColorOnColor(GdiDC& dc, const RECT& rect, BOOL /*palette*/, BOOL /*background*/) const
{
    const DibBlock& block = PictureBlock();
    if (block.empty())
        return;
    const Placement at = PlacementOf(rect);
    const BITMAPINFOHEADER header = HeaderOf(block.data());
    const int32_t previous = dc.SetStretchBltMode(COLORONCOLOR);
    dc.StretchDIBits(at.x, at.y, at.width, at.height, 0, 0, header.biWidth, std::abs(header.biHeight), block,
                     SRCCOPY);
    dc.SetStretchBltMode(previous);
}
