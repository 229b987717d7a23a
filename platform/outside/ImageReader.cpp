#include "platform/outside/ImageReader.h"

#include "platform/core/ByteStream.h"
#include "platform/core/PathText.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

namespace image_reader {
namespace {

QByteArray FormatName(Format format)
{
    switch (format) {
    case Format::jpeg: return "jpeg";
    case Format::png: return "png";
    case Format::gif: return "gif";
    case Format::tiff: return "tiff";
    case Format::byContent: break;
    }
    return {};
}

Decoded Decode(QIODevice& device, Format format)
{
    // A named reader takes only content that is of its format: some readers
    // decode past a damaged signature.
    if (format != Format::byContent && QImageReader::imageFormat(&device) != FormatName(format))
        return {Result::notFormat, {}};
    QImageReader reader;
    reader.setDevice(&device);
    if (format == Format::byContent) {
        reader.setDecideFormatFromContent(true);
    } else {
        reader.setFormat(FormatName(format));
        reader.setAutoDetectImageFormat(false);
    }
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return {Result::notFormat, {}};
    const QSize size = reader.size();
    if (size.isValid() && int64_t(size.width()) * size.height() > kMaxPixels)
        return {Result::damaged, {}};
    QImage image = reader.read();
    if (image.isNull())
        return {Result::damaged, {}};
    return {Result::ok, std::move(image)};
}

} // namespace

Decoded DecodeFile(const std::filesystem::path& path, Format format)
{
    // Opened by the path's own bytes; only a regular file is read.
    QFile file;
    if (!path_text::OpenRegularFileForQt(file, path))
        return {Result::cannotOpen, {}};
    return Decode(file, format);
}

Decoded DecodeBytes(std::span<const uint8_t> bytes, Format format)
{
    // The buffer reads the caller's bytes in place.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {Result::cannotOpen, {}};
    return Decode(buffer, format);
}

} // namespace image_reader
