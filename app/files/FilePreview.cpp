/*
 * Keeps the open dialog's preview state for one selected path. Select clears everything. Load
 * reads at most once per selection, guarded by m_read. In document mode it reads the document's
 * stored preview; in picture mode it picks a reader by extension. Metafiles are held separately in
 * m_metafile and do not use m_read. ShownPicture and UpdateSide choose between the front and back
 * pictures. PreviewArea and PictureRect place the picture, centred, inside the dialog's preview
 * frame.
 */
#include "app/files/FilePreview.h"

#include "app/startup/DocumentOpening.h"
#include "framework/bitmap/PictureFile.h"
#include "pictures/PCD.h"
#include "platform/outside/PhotoCd.h"
#include "platform/core/Cp932.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {
// The extension with its dot, upper-cased ("" without a dot there).
std::string DottedExtension(const std::filesystem::path& path)
{
    const std::string text = path.string();
    // An extension is found only when the fourth-last character is a dot, i.e. exactly three
    // characters after it. For "photo.jpeg" the result is an empty string.
    return text.size() >= 4 && text[text.size() - 4] == '.' ? "." + ExtensionForOpening(path) : std::string();
}

bool IsDocumentExtension(const std::string& extension)
{
    static constexpr std::array<std::string_view, 4> kDocuments = {".KD5", ".KD3", ".KD2", ".KD1"};
    // The comparison is exact, so the extension must arrive in the same upper case as these
    // entries.
    return std::find(kDocuments.begin(), kDocuments.end(), extension) != kDocuments.end();
}

// A Photo CD pack's Base/4 picture (384 x 256), large enough for the preview
// area and read without decoding the larger resolutions.
PictureIoResult ReadPhotoCdPreview(const std::filesystem::path& path, CDIB& picture)
{
    DibBlock block;
    // Any non-zero result from the Photo CD reader counts as a failed read. On success the decoded
    // block is handed to the picture, and Attach's result is returned.
    if (CPCD().LoadImage(path, photo_cd::kBase4, photo_cd::kFullColour, block) != 0)
        return PictureIoResult::readFailed;
    return picture.Attach(std::move(block));
}
} // namespace

std::string FilePreview::PictureFilter(int32_t noMetafile)
{
    // With noMetafile set, WMF and EMF are left out of both the all-images pattern and their own
    // entry. The text is built in UTF-8, ended by a double bar, and converted to CP932 at the end.
    std::string filter = noMetafile ? "全てのイメージ|*.BMP;*.JPG;*.PNG;*.TIF;*.GIF;*.PCD|"
                                    : "全てのイメージ|*.BMP;*.WMF;*.EMF;*.JPG;*.PNG;*.TIF;*.GIF;*.PCD|";
    filter += "ﾋﾞｯﾄﾏｯﾌﾟ (*.BMP)|*.BMP|";
    if (!noMetafile)
        filter += "ﾒﾀﾌｧｲﾙ (*.WMF;*.EMF)|*.WMF;*.EMF|";
    filter += "JPEG (*.JPG)|*.JPG|PNG (*.PNG)|*.PNG|TIFF (*.TIF)|*.TIF|Photo CD (*.PCD)|*.PCD||";
    return cp932::FromUtf8(filter);
}

void FilePreview::Select(const std::filesystem::path& path)
{
    m_path = path;
    m_read = false;
    m_preview = {};
    m_metafile.Clear();
    // The preview has just been cleared, so there is no back picture and the side always returns
    // to the front.
    UpdateSide();
}

FilePreview::Kind FilePreview::Load(bool* justRead)
{
    if (justRead)
        *justRead = false;
    std::error_code error;
    // The error_code form is used so that a missing or inaccessible path gives kNone instead of
    // throwing.
    if (!m_previewOn || m_path.empty() || !std::filesystem::is_regular_file(m_path, error))
        return kNone;
    const WaitCursor wait;
    return m_documentMode ? LoadDocument(justRead) : LoadPicture();
}

FilePreview::Kind FilePreview::LoadDocument(bool* justRead)
{
    // The extension is checked before m_read, so a non-document selection is never read.
    if (!IsDocumentExtension(DottedExtension(m_path)))
        return kNone;
    // Only the first call after Select reads the file and reports justRead. Later calls answer
    // from the cached preview.
    if (!m_read) {
        m_preview = DocumentPreview::Read(m_path);
        m_read = true;
        if (justRead)
            *justRead = true;
    }
    // A rejected header, an unreadable file and a missing preview all give kNoDocumentPreview.
    return m_preview.HasPreview() ? kPicture : kNoDocumentPreview;
}

FilePreview::Kind FilePreview::LoadPicture()
{
    const std::string extension = DottedExtension(m_path);
    if ((extension == ".WMF" || extension == ".EMF") && !m_noMetafile) {
        // The metafile is read again on every call while its bits are empty, because m_read does
        // not guard this branch.
        if (m_metafile.GetBits().empty() && m_metafile.ReadFile(m_path) != PictureIoResult::ok)
            return kNone;
        return kMetafile;
    }
    if (!m_read) {
        // m_read is set before reading, so a failed read is not retried until the next Select.
        m_read = true;
        auto picture = std::make_unique<CDIB>();
        PictureIoResult result = PictureIoResult::readFailed;
        // GIF, TIF, PNG and JPG go to the raster reader and PCD to the Photo CD reader. Any other
        // extension is read as a BMP.
        if (extension == ".GIF" || extension == ".TIF" || extension == ".PNG" || extension == ".JPG")
            result = ReadRasterPictureFile(m_path, *picture);
        else if (extension == ".PCD")
            result = ReadPhotoCdPreview(m_path, *picture);
        else
            result = picture->ReadBmpFile(m_path);
        if (result == PictureIoResult::ok)
            m_preview.front = std::move(picture);
    }
    return m_preview.front ? kPicture : kNone;
}

void FilePreview::UpdateSide()
{
    // The back side stays chosen only while a back picture exists.
    if (!BackUsable())
        m_side = 0;
}

const CDIB* FilePreview::ShownPicture() const
{
    // Side 1 with no back picture falls back to the front picture. The result is null when neither
    // picture exists.
    if (m_side == 1 && m_preview.back)
        return m_preview.back.get();
    return m_preview.front.get();
}

QRect FilePreview::PreviewArea(const QRect& frame) { return frame.adjusted(2, 2, -3, -3); }

QRect FilePreview::PictureRect(const QRect& area, int32_t pictureWidth, int32_t pictureHeight)
{
    // A further 2 pixels in on every side.
    const QRect inner = area.adjusted(2, 2, -2, -2);
    const FittedSize size = FitPictureToArea(inner.width(), inner.height(), pictureWidth, pictureHeight);
    // Example: an inner width of 200 and a fitted width of 150 put the picture 25 pixels in.
    // Integer division leaves any odd pixel on the right or bottom.
    return QRect(inner.left() + (inner.width() - size.width) / 2, inner.top() + (inner.height() - size.height) / 2,
                 size.width, size.height);
}
