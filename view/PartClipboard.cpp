/*
 * Turns selected parts into clipboard contents and back. StoreParts binds an archive to the parts
 * document, then writes a count and each part as an object. LoadParts reads the bytes back through
 * the same kind of archive and turns any exception into an empty list. MakeMimeData puts those
 * bytes under the private type and adds an image only for a lone picture part that has pixel data.
 * CanPaste accepts either form.
 */
#include "view/PartClipboard.h"

#include "framework/parts/PartsDocument.h"
#include "pictures/ImageParts.h"
#include "platform/core/Archive.h"
#include "platform/core/ByteStream.h"
#include "platform/gdi/PackedDib.h"

#include <QMimeData>

namespace part_clipboard {

QByteArray StoreParts(const std::vector<CVxParts*>& parts, PartsDocument* document)
{
    MemoryStream stream;
    Archive ar(stream, Archive::Mode::store);
    // The document is set on the archive before the first object is written, and likewise before
    // loading, so both directions use the same document.
    SetPartsDocument(ar, document);
    ar.WriteCount(uint32_t(parts.size()));
    for (CVxParts* part : parts)
        ar.WriteObject(part);
    const std::vector<uint8_t>& bytes = stream.Bytes();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

PartList LoadParts(const QByteArray& bytes, PartsDocument* document)
{
    PartList parts;
    try {
        MemoryStream stream(bytes.constData(), std::size_t(bytes.size()));
        Archive ar(stream, Archive::Mode::load);
        SetPartsDocument(ar, document);
        // Every loaded part is kept as it is; the callback does nothing.
        LoadPartList(ar, parts, [](CVxParts&) {});
    } catch (...) {
        // Foreign or damaged bytes paste nothing.
        return {};
    }
    return parts;
}

QMimeData* MakeMimeData(const std::vector<CVxParts*>& parts, PartsDocument* document)
{
    auto* data = new QMimeData;
    data->setData(kMimeType, StoreParts(parts, document));
    // Only a single picture part also gets the image form. If the conversion yields a null image,
    // only the private bytes are offered.
    if (parts.size() == 1)
        if (const auto* picture = dynamic_cast<const CVxImageParts*>(parts.front()); picture && picture->GetDib()) {
            const DibBlock& block = picture->GetDib()->Block();
            const QImage image = PackedDibToImage(std::span<const uint8_t>(block.data(), block.size()));
            if (!image.isNull())
                data->setImageData(image);
        }
    return data;
}

bool CanPaste(const QMimeData* data)
{
    return data && (data->hasFormat(kMimeType) || data->hasImage());
}

} // namespace part_clipboard
