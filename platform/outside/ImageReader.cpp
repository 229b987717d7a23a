#include "platform/outside/ImageReader.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include <fcntl.h>
#include <unistd.h>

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

// Opens the file by its own bytes, whatever encoding its name has.
bool OpenFile(const std::filesystem::path& path, QFile& file)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    if (file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(descriptor);
    return false;
}

} // namespace

Decoded DecodeFile(const std::filesystem::path& path, Format format)
{
    QFile file;
    if (!OpenFile(path, file))
        return {Result::cannotOpen, {}};
    return Decode(file, format);
}

bool IsOverPixelBudget(const std::filesystem::path& path)
{
    QFile file;
    if (!OpenFile(path, file))
        return false;
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    return size.isValid() && int64_t(size.width()) * size.height() > kMaxPixels;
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
