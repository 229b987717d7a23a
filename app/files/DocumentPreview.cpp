/*
 * Reads the preview block at the head of a document file without reading the document itself. The
 * file holds a fixed-size banner, an int32 version and a kind word, followed by one or two
 * pictures. The caller's check decides from the banner and version whether to go on. The default
 * check accepts only the document's own banner in a version that has a preview. Any exception from
 * opening or parsing is caught, so a bad file gives an empty result rather than an error.
 * FitPictureToArea scales a picture to fit a rectangle while keeping its proportions.
 */
#include "app/files/DocumentPreview.h"

#include "app/document/Kadri7Doc.h"
#include "platform/core/Archive.h"
#include "platform/core/ByteStream.h"
#include "platform/core/WinMath.h"

#include <cstring>
#include <exception>

namespace {
// Kind values read after the version. Any other value leaves both pictures empty, but the file
// still counts as accepted.
constexpr int32_t kPreviewRaw = 1;
constexpr int32_t kPreviewCompressed = 2;
constexpr int32_t kPreviewTwoCompressed = 3;

// Reads one picture, plain or compressed, from the archive's current position. A picture that
// comes out empty is returned as null, so HasPreview stays false for it.
std::unique_ptr<CDIB> ReadPicture(Archive& ar, bool compressed)
{
    auto picture = std::make_unique<CDIB>();
    if (compressed)
        picture->SerializeCompressed(ar);
    else
        picture->Serialize(ar);
    return picture->IsEmpty() ? nullptr : std::move(picture);
}
} // namespace

DocumentPreview DocumentPreview::Read(const std::filesystem::path& file)
{
    // If opening the file throws, the result is a default preview with accepted false.
    try {
        FileStream stream(file, FileStream::Mode::read);
        return Read(stream);
    } catch (const std::exception&) {
        return {};
    }
}

DocumentPreview DocumentPreview::Read(ByteStream& stream)
{
    // The default header check: the banner must equal the document banner exactly, and the version
    // must be one that stores a preview.
    return Read(stream, [](const std::string& banner, int32_t version) {
        return banner == CKadri7Doc::Banner() && CKadri7Doc::FileHasPreview(version);
    });
}

DocumentPreview DocumentPreview::Read(ByteStream& stream, const HeaderCheck& accept)
{
    DocumentPreview preview;
    try {
        Archive ar(stream, Archive::Mode::load);
        char banner[CKadri7Doc::kBannerSize];
        // The banner need not end in a NUL. strnlen stops at the array size, so a banner that
        // fills the array is taken whole.
        ar.ReadBytes(banner, sizeof banner);
        int32_t version = 0;
        ar >> version;
        // A rejected header returns a fresh preview, so accepted stays false.
        if (!accept(std::string(banner, strnlen(banner, sizeof banner)), version))
            return {};
        // This is set before the kind is read. A failure after this point still reports a file of
        // the right kind, just with no pictures.
        preview.accepted = true;
        int32_t kind = 0;
        ar >> kind;
        if (kind == kPreviewRaw || kind == kPreviewCompressed) {
            preview.front = ReadPicture(ar, kind == kPreviewCompressed);
        } else if (kind == kPreviewTwoCompressed) {
            // Front is read before back, the order in which they follow each other in the stream.
            preview.front = ReadPicture(ar, true);
            preview.back = ReadPicture(ar, true);
        }
    } catch (const std::exception&) {
        // If the throw comes while reading the back picture, the front picture that was already
        // read is dropped as well. A half-read file therefore shows nothing.
        preview.front.reset();
    }
    // A back picture is never kept without a front one, so BackUsable implies FrontUsable.
    if (!preview.front)
        preview.back.reset();
    return preview;
}

FittedSize FitPictureToArea(int32_t areaWidth, int32_t areaHeight, int32_t pictureWidth, int32_t pictureHeight)
{
    // A zero or negative picture size gives 0 x 0 and avoids dividing by zero.
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return {0, 0};
    const int32_t widthForHeight = MulDiv(areaHeight, pictureWidth, pictureHeight);
    const int32_t heightForWidth = MulDiv(areaWidth, pictureHeight, pictureWidth);
    // Example: area 200 x 100, picture 400 x 100. widthForHeight is 400 and heightForWidth is 50.
    // Since 200 < 400 the result is 200 x 50.
    if (areaWidth < widthForHeight)
        return {areaWidth, heightForWidth};
    return {widthForHeight, areaHeight};
}
