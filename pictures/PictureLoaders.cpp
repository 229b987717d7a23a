#include "pictures/PictureLoaders.h"

#include "framework/bitmap/DibQImage.h"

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
    return out.empty() ? PictureIoResult::noMemory : PictureIoResult::ok;
}

} // namespace

PictureIoResult LoadPictureFile(const std::filesystem::path& path, image_reader::Format format, DibBlock& out)
{
    return ToDib(image_reader::DecodeFile(path, format), out);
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

PictureIoResult LoadGIF(const std::filesystem::path& path, DibBlock& out, int32_t& transparentIndex)
{
    transparentIndex = -1;
    image_reader::Decoded decoded = image_reader::DecodeFile(path, image_reader::Format::gif);
    // The reader hands out true colour; a GIF holds at most 256 colours, so
    // the exact table is rebuilt (no dithering).
    if (decoded.result == image_reader::Result::ok && decoded.image.format() != QImage::Format_Indexed8)
        decoded.image = decoded.image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::ThresholdAlphaDither);
    if (decoded.result == image_reader::Result::ok && decoded.image.format() == QImage::Format_Indexed8) {
        const QList<QRgb> table = decoded.image.colorTable();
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
