/*
 * Tells picture files apart by their first bytes and reads raster ones into a CDIB.
 * SniffPictureFile reads up to kHeadBytes and runs its signature tests in a fixed order, returning
 * raster when none matches. ReadRasterPictureFile uses that answer to send bitmap files to the
 * picture's own reader. Everything else goes through Qt, and the decoded QImage is turned into a
 * packed block that the picture takes over.
 */
#include "framework/bitmap/PictureFile.h"

#include "framework/bitmap/Dib.h"
#include "framework/bitmap/DibQImage.h"
#include "platform/core/LittleEndian.h"

#include <QImageReader>
#include <array>
#include <cstring>
#include <fstream>

namespace {
constexpr uint32_t kPlaceableMetafileKey = 0x9AC6CDD7u;
constexpr uint32_t kEmfSignature = 0x464D4520u; // " EMF"
constexpr std::size_t kPhotoCdSignatureAt = 0x800;
constexpr char kPhotoCdSignature[] = "PCD_IPI";
// The head reaches past the Photo CD signature, including its terminating zero.
constexpr std::size_t kHeadBytes = kPhotoCdSignatureAt + sizeof kPhotoCdSignature;

bool IsStandardMetafileHead(const uint8_t* h)
{
    const uint16_t type = ReadLe16(h);
    const uint16_t headerWords = ReadLe16(h + 2);
    const uint16_t version = ReadLe16(h + 4);
    // Three little-endian words are read, and all of them must match for a metafile without a
    // placeable key to be recognised.
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x100 || version == 0x300);
}
} // namespace

PictureFileKind SniffPictureFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return PictureFileKind::unreadable;
    std::array<uint8_t, kHeadBytes> head{};
    // A short file yields fewer bytes, so each test below first checks got against the bytes it
    // reads.
    in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    const std::size_t got = std::size_t(in.gcount());
    // The enhanced-metafile test comes first: a value of 1 at offset 0 together with the signature
    // at offset 40.
    if (got >= 44 && ReadLe32(head.data()) == 1 && ReadLe32(head.data() + 40) == kEmfSignature)
        return PictureFileKind::enhancedMetafile;
    if (got >= 6 && (ReadLe32(head.data()) == kPlaceableMetafileKey || IsStandardMetafileHead(head.data())))
        return PictureFileKind::windowsMetafile;
    // Only a full head reaches offset 0x800, where the signature sits.
    if (got == kHeadBytes && std::memcmp(head.data() + kPhotoCdSignatureAt, kPhotoCdSignature, 7) == 0)
        return PictureFileKind::photoCd;
    // This test comes last among the signatures, so a file that matches an earlier one is never
    // taken as a bitmap.
    if (got >= 2 && head[0] == 'B' && head[1] == 'M')
        return PictureFileKind::bitmap;
    return PictureFileKind::raster;
}

PictureIoResult ReadRasterPictureFile(const std::filesystem::path& path, CDIB& picture)
{
    if (SniffPictureFile(path) == PictureFileKind::bitmap)
        return picture.ReadBmpFile(path);
    // The picture is cleared before decoding, so any failure below leaves it empty.
    picture.Clear();
    QImageReader reader(QString::fromStdString(path.string()));
    // The format is chosen from the content, not from the file extension.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return PictureIoResult::readFailed;
    DibBlock block = DibFromQImage(image);
    // An empty block from the conversion is reported as a memory failure.
    if (block.empty())
        return PictureIoResult::noMemory;
    return picture.Attach(std::move(block));
}
