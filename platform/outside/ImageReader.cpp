#include "platform/outside/ImageReader.h"

#include "platform/core/ByteStream.h"
#include "platform/core/PathText.h"
#include "platform/gdi/PictureBudget.h"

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

// Holds the reader to the picture budget: Qt's own check of what it
// allocates is set to the budget (once: readers run on several threads),
// and a picture whose header gives a size beyond it is refused before
// decoding.
bool HoldsToBudget(QImageReader& reader)
{
    static const bool limited = [] {
        QImageReader::setAllocationLimit(picture_budget::kMegabytes);
        return true;
    }();
    (void)limited;
    const QSize size = reader.size();
    return !size.isValid() || picture_budget::Fits(size.width(), size.height());
}

// Asks the reader for a picture no larger than within, proportions kept.
void DecodeWithin(QImageReader& reader, const QSize& within)
{
    const QSize size = reader.size();
    if (within.isEmpty() || !size.isValid() || (size.width() <= within.width() && size.height() <= within.height()))
        return;
    reader.setScaledSize(size.scaled(within, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
}

Decoded Decode(QIODevice& device, Format format, const QSize& within)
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
    if (!HoldsToBudget(reader))
        return {Result::damaged, {}};
    DecodeWithin(reader, within);
    QImage image = reader.read();
    if (image.isNull())
        return {Result::damaged, {}};
    return {Result::ok, std::move(image)};
}

} // namespace

Decoded DecodeFile(const std::filesystem::path& path, Format format, QSize within)
{
    // Opened by the path's own bytes; only a regular file is read.
    QFile file;
    if (!path_text::OpenRegularFileForQt(file, path))
        return {Result::cannotOpen, {}};
    return Decode(file, format, within);
}

bool IsOverPixelBudget(const std::filesystem::path& path)
{
    QFile file;
    if (!path_text::OpenRegularFileForQt(file, path))
        return false;
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    return size.isValid() && !picture_budget::Fits(size.width(), size.height());
}

Decoded DecodeBytes(std::span<const uint8_t> bytes, Format format)
{
    // The buffer reads the caller's bytes in place.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {Result::cannotOpen, {}};
    return Decode(buffer, format, {});
}

} // namespace image_reader
