/*
 * Wraps image_reader decoding into packed DIBs that carry PictureIoResult codes. ToDib maps each
 * reader result, clears out on failure, and converts successes to the smallest bit depth. The
 * per-format loaders pass a fixed format to LoadPictureFile. The PNG overload also builds an alpha
 * mask block. LoadGIF reports the first fully transparent palette entry.
 */
#include "pictures/PictureLoaders.h"

#include "framework/bitmap/DibQImage.h"

#include <algorithm>

namespace {

PictureIoResult ToDib(const image_reader::Decoded& decoded, DibBlock& out)
{
    out.clear();
    switch (decoded.result) {
    case image_reader::Result::ok: break;
    case image_reader::Result::cannotOpen: return PictureIoResult::readFailed;
    case image_reader::Result::notFormat: return PictureIoResult::badHeader;
    case image_reader::Result::damaged: return PictureIoResult::badBlock;
    }
    out = DibFromQImageSmallestDepth(decoded.image);
    // An empty conversion counts as running out of memory.
    return out.empty() ? PictureIoResult::noMemory : PictureIoResult::ok;
}

void PutLe32(std::vector<uint8_t>& bytes, uint32_t value)
{
    // Least significant byte first: 3 is stored as 03 00 00 00.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

// The mask block of an image with see-through pixels; empty when it has none.
// Plane rows follow the stored rows of the picture made from it (bottom-up
// for a positive height).
std::vector<uint8_t> TransparencyOf(const QImage& image, const DibBlock& picture)
{
    std::vector<uint8_t> block;
    // The block is the tag 2 followed by exactly 256 alpha bytes. Entries past the colour table
    // count as opaque (255). A table that is fully opaque gives no block.
    if (image.format() == QImage::Format_Indexed8) {
        const QList<QRgb> table = image.colorTable();
        if (std::all_of(table.begin(), table.end(), [](QRgb c) { return qAlpha(c) == 255; }))
            return {};
        PutLe32(block, 2);
        for (int i = 0; i < 256; ++i)
            block.push_back(i < table.size() ? uint8_t(qAlpha(table[i])) : 255);
        return block;
    }
    // The picture's header must be whole, because the sign of its height decides the row order.
    if (!image.hasAlphaChannel() || picture.size() < kDibHeaderBytes)
        return {};
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // A positive height means the DIB is stored bottom-up, so mask row 0 takes the image's last
    // row.
    const bool bottomUp = HeaderOf(picture.data()).biHeight > 0;
    // The tag 3 is followed by one alpha byte per pixel, width × height bytes with no row padding.
    PutLe32(block, 3);
    bool seeThrough = false;
    for (int row = 0; row < argb.height(); ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(bottomUp ? argb.height() - 1 - row : row));
        for (int x = 0; x < argb.width(); ++x) {
            block.push_back(uint8_t(qAlpha(line[x])));
            seeThrough = seeThrough || qAlpha(line[x]) != 255;
        }
    }
    // If every alpha is 255 the result is empty, so an empty block means no transparency.
    return seeThrough ? block : std::vector<uint8_t>{};
}

} // namespace

PictureIoResult LoadPictureFile(const std::filesystem::path& path, image_reader::Format format, DibBlock& out,
                                QSize within)
{
    return ToDib(image_reader::DecodeFile(path, format, within), out);
}

PictureIoResult LoadPictureBytes(std::span<const uint8_t> bytes, image_reader::Format format, DibBlock& out)
{
    return ToDib(image_reader::DecodeBytes(bytes, format), out);
}

PictureIoResult LoadJPEG(const std::filesystem::path& path, DibBlock& out)
{
    return LoadPictureFile(path, image_reader::Format::jpeg, out);
}

PictureIoResult LoadPNG(const std::filesystem::path& path, DibBlock& out)
{
    return LoadPictureFile(path, image_reader::Format::png, out);
}

PictureIoResult LoadPNG(const std::filesystem::path& path, DibBlock& out, std::vector<uint8_t>& transparency,
                        QSize within)
{
    // Cleared so that a failed load leaves no mask from an earlier call.
    transparency.clear();
    const image_reader::Decoded decoded = image_reader::DecodeFile(path, image_reader::Format::png, within);
    const PictureIoResult result = ToDib(decoded, out);
    // The mask is made only after a successful DIB. Alpha comes from the decoded image, and row
    // order from the DIB header.
    if (result == PictureIoResult::ok)
        transparency = TransparencyOf(decoded.image, out);
    return result;
}

PictureIoResult LoadGIF(const std::filesystem::path& path, DibBlock& out, int32_t& transparentIndex, QSize within)
{
    // -1 means no transparent entry was found.
    transparentIndex = -1;
    image_reader::Decoded decoded = image_reader::DecodeFile(path, image_reader::Format::gif, within);
    // The reader hands out true colour; a GIF holds at most 256 colours, so
    // the exact table is rebuilt (no dithering).
    if (decoded.result == image_reader::Result::ok && decoded.image.format() != QImage::Format_Indexed8)
        decoded.image = decoded.image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::ThresholdAlphaDither);
    if (decoded.result == image_reader::Result::ok && decoded.image.format() == QImage::Format_Indexed8) {
        const QList<QRgb> table = decoded.image.colorTable();
        // The first entry with alpha 0 wins; entries that are only partly transparent are not
        // counted.
        for (qsizetype i = 0; i < table.size(); ++i)
            if (qAlpha(table[i]) == 0) {
                transparentIndex = int32_t(i);
                break;
            }
    }
    return ToDib(decoded, out);
}

PictureIoResult LoadTIFF(const std::filesystem::path& path, DibBlock& out)
{
    return LoadPictureFile(path, image_reader::Format::tiff, out);
}
