#include "platform/outside/ImageReader.h"

#include "platform/core/ByteStream.h"
#include "platform/core/LittleEndian.h"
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

// A bitmap file's header and the size fields of its picture header: 16-bit
// in the 12-byte header, 32-bit (the height signed) in every larger one.
constexpr qint64 kBitmapHeadBytes = 26;

// A picture of a size that is one (not empty) but beyond the budget.
bool IsSizeOverBudget(int64_t width, int64_t height)
{
    return width > 0 && height != 0 && !picture_budget::Fits(width, height);
}

bool IsBitmapOverBudget(const QByteArray& head)
{
    if (head.size() < kBitmapHeadBytes || !head.startsWith("BM"))
        return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(head.constData());
    if (ReadLe32(bytes + 14) == 12)
        return IsSizeOverBudget(ReadLe16(bytes + 18), ReadLe16(bytes + 20));
    return IsSizeOverBudget(int32_t(ReadLe32(bytes + 18)), int32_t(ReadLe32(bytes + 22)));
}

// The size a picture of that size is decoded at to fit within, proportions
// kept; invalid when it fits as it is or nothing is asked.
QSize SizeWithin(const QSize& size, const QSize& within)
{
    if (within.isEmpty() || !size.isValid() || (size.width() <= within.width() && size.height() <= within.height()))
        return {};
    return size.scaled(within, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

bool IsOneBit(QImage::Format format) { return format == QImage::Format_Mono || format == QImage::Format_MonoLSB; }

// Reads a picture no larger than within. Qt scales a 1-bit picture into
// black and white, losing its two colours: such a picture is read whole (a
// bit a pixel) and scaled here from its 8-bit form, which keeps them.
QImage ReadWithin(QImageReader& reader, const QSize& within)
{
    const QSize scaled = SizeWithin(reader.size(), within);
    if (!scaled.isValid())
        return reader.read();
    if (!IsOneBit(reader.imageFormat())) {
        reader.setScaledSize(scaled);
        return reader.read();
    }
    QImage whole = reader.read();
    if (IsOneBit(whole.format()))
        whole = whole.convertToFormat(QImage::Format_Indexed8);
    return whole.isNull() ? whole : whole.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
    QImage image = ReadWithin(reader, within);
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
    if (size.isValid())
        return IsSizeOverBudget(size.width(), size.height());
    // Qt's bitmap reader names no size beyond 16384 x 16384 pixels.
    return file.seek(0) && IsBitmapOverBudget(file.read(kBitmapHeadBytes));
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
