/*
 * Holds one picture of an item as a decoded bitmap, plus the original JPEG or PNG file bytes when
 * it came from such a file. Loading goes through Reset, then LoadByExtension or the metafile path,
 * and Adopt moves the decoded block into the picture. Serialize stores either the kept bytes or
 * the bitmap. On reading, it keeps the bytes and defers decoding to Decoded. HoldsPicture treats a
 * pending decode as a picture, and GetDibHandle decodes it first.
 */
#include "pictures/ImageItem.h"

#include "framework/metafile/WMF.h"
#include "pictures/PCD.h"
#include "pictures/PictureLoaders.h"
#include "platform/core/Archive.h"

#include <fstream>

KADRI_IMPLEMENT_CLASS(CVxImageItem, Serializable, 9, true)

namespace {
constexpr int32_t kDefaultPcdResolution = 3;
constexpr int32_t kDefaultPcdColour = 11;
// A metafile is rendered at the resolution of the main window.
constexpr int32_t kScreenDpi = 96;
} // namespace

std::string PictureExtension(const std::filesystem::path& path)
{
    std::string text = path.string();
    // Only the last four characters count, upper-cased: "photo.png" gives ".PNG", and a name of
    // four characters or fewer is kept whole.
    if (text.size() > 4)
        text.erase(0, text.size() - 4);
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

bool IsMetafilePath(const std::filesystem::path& path)
{
    const std::string extension = PictureExtension(path);
    return extension == ".WMF" || extension == ".EMF";
}

void CVxImageItem::Clear()
{
    m_embedded.clear();
    m_picture.reset();
    m_decodePending = false;
    m_decodeFailed = false;
}

// Unlike Clear, Reset leaves an empty picture object in place, which Adopt and Serialize rely on.
void CVxImageItem::Reset()
{
    Clear();
    m_format = formatNone;
    m_picture = std::make_unique<CDIB>();
}

std::unique_ptr<CVxImageItem> CVxImageItem::Clone() const
{
    auto copy = std::make_unique<CVxImageItem>();
    copy->m_format = m_format;
    copy->m_embedded = m_embedded;
    copy->m_decodePending = m_decodePending;
    copy->m_decodeFailed = m_decodeFailed;
    if (m_picture) {
        copy->m_picture = std::make_unique<CDIB>();
        // An empty picture is given an empty copy; a failed copy makes the whole clone null.
        if (!m_picture->IsEmpty() && !copy->m_picture->Copy(*m_picture))
            return nullptr;
    }
    return copy;
}

const DibBlock* CVxImageItem::GetDibHandle() const
{
    const CDIB* picture = Decoded();
    return picture && !picture->IsEmpty() ? &picture->Block() : nullptr;
}

bool CVxImageItem::HoldsPicture() const
{
    return m_decodePending || (m_picture && !m_picture->IsEmpty());
}

CDIB* CVxImageItem::Decoded() const
{
    // The flag is cleared before decoding, so a failed decode is tried only once and is reported
    // through m_decodeFailed.
    if (m_decodePending) {
        m_decodePending = false;
        // Decoded from memory: no temporary file is written.
        const auto reader = m_format == formatJpeg ? image_reader::Format::jpeg : image_reader::Format::png;
        DibBlock block;
        m_decodeFailed = LoadPictureBytes(m_embedded, reader, block) != PictureIoResult::ok
                         || m_picture->Attach(std::move(block)) != PictureIoResult::ok;
    }
    return m_picture.get();
}

int32_t CVxImageItem::Adopt(DibBlock&& block, int32_t format)
{
    // On failure the picture object is dropped and the format reset, leaving no picture until the
    // next Reset.
    if (block.empty() || m_picture->Attach(std::move(block)) != PictureIoResult::ok) {
        m_picture.reset();
        m_format = formatNone;
        return 0;
    }
    m_format = format;
    return 1;
}

int32_t CVxImageItem::AttachPackedDib(DibBlock&& block)
{
    if (block.empty())
        return 0;
    Reset();
    return Adopt(std::move(block), formatPacked);
}

void CVxImageItem::EmbedFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return;
    const std::streamoff length = in.tellg();
    // Files of two bytes or fewer and files over the cap are not kept; a short read also keeps
    // nothing, so m_embedded stays as it was.
    if (length <= 2 || uint64_t(length) > kMaxEmbeddedBytes)
        return;
    std::vector<uint8_t> bytes(static_cast<std::size_t>(length));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), length);
    if (in.gcount() == length)
        m_embedded = std::move(bytes);
}

int32_t CVxImageItem::LoadByExtension(const std::filesystem::path& path, const std::string& extension,
                                      int32_t resolution, int32_t colour)
{
    DibBlock block;
    PictureIoResult result = PictureIoResult::ok;
    int32_t format = formatBmp;
    if (extension == ".TIF") {
        result = LoadTIFF(path, block);
        format = formatTiff;
    } else if (extension == ".GIF") {
        int32_t transparentIndex = -1;
        result = LoadGIF(path, block, transparentIndex);
        format = formatGif;
    } else if (extension == ".PNG") {
        result = LoadPNG(path, block);
        format = formatPng;
    } else if (extension == ".JPG") {
        result = LoadJPEG(path, block);
        format = formatJpeg;
    } else if (extension == ".PCD") {
        CPCD pcd;
        if (pcd.LoadImage(path, resolution, colour, block) != 0)
            result = PictureIoResult::readFailed;
        format = formatPhotoCd;
    } else {
        // Any other extension is read as a BMP file; on failure no picture object remains.
        if (m_picture->ReadBmpFile(path) != PictureIoResult::ok) {
            m_picture.reset();
            return 0;
        }
        m_format = formatBmp;
        return 1;
    }
    if (result != PictureIoResult::ok || !Adopt(std::move(block), format)) {
        Reset();
        return 0;
    }
    // Only JPEG and PNG keep their file bytes, so Serialize can store the original file in place
    // of the bitmap.
    if (format == formatJpeg || format == formatPng)
        EmbedFile(path);
    return 1;
}

int32_t CVxImageItem::LoadFile(const std::filesystem::path& path, const PhotoCdOptions* options)
{
    Reset();
    const std::string extension = PictureExtension(path);
    int32_t resolution = kDefaultPcdResolution;
    int32_t colour = kDefaultPcdColour;
    // The options callback, when given and set, may change the resolution and colour; a zero
    // result abandons the load.
    if (extension == ".PCD" && options && *options && (*options)(resolution, colour) == 0)
        return 0;
    return LoadByExtension(path, extension, resolution, colour);
}

int32_t CVxImageItem::LoadFileOrMetafile(const std::filesystem::path& path, const int32_t* resolution,
                                         const int32_t* colour)
{
    Reset();
    const std::string extension = PictureExtension(path);
    if (extension == ".WMF" || extension == ".EMF") {
        CWMF metafile;
        DibBlock block;
        // A metafile is drawn into a bitmap at 96 dpi both ways and kept as a BMP, with no file
        // bytes.
        if (metafile.ReadFile(path) != PictureIoResult::ok
            || metafile.RenderToDib(kScreenDpi, kScreenDpi, block) != PictureIoResult::ok)
            return 0;
        return Adopt(std::move(block), formatBmp);
    }
    return LoadByExtension(path, extension, resolution ? *resolution : kDefaultPcdResolution,
                           colour ? *colour : kDefaultPcdColour);
}

void CVxImageItem::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        ar << uint32_t(m_format);
        // The count written here is above two, since EmbedFile keeps only longer files, so reading
        // tells it apart from the markers 0 and 1.
        if (!m_embedded.empty()) {
            ar << uint32_t(m_embedded.size());
            ar.WriteBytes(m_embedded.data(), m_embedded.size());
            return;
        }
        CDIB empty;
        CDIB& picture = m_picture ? *m_picture : empty;
        // An archive with a file name gets the compressed bitmap, marked 1; others get the plain
        // bitmap, marked 0.
        if (!ar.FileName().empty()) {
            ar << uint32_t(1);
            picture.SerializeCompressed(ar);
        } else {
            ar << uint32_t(0);
            picture.Serialize(ar);
        }
        return;
    }
    Reset();
    uint32_t format = 0;
    uint32_t n = 0;
    ar >> format >> n;
    m_format = int32_t(format);
    if (n == 0) {
        m_picture->Serialize(ar);
    } else if (n == 1) {
        m_picture->SerializeCompressed(ar);
    } else if (n > 2) {
        if (n > kMaxEmbeddedBytes)
            ar.Fail(ArchiveException::badIndex);
        ar.ReadBytes(m_embedded, n);
        // Decoded when first drawn: opening a document only reads it.
        m_decodePending = true;
    }
}
