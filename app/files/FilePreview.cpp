#include "app/files/FilePreview.h"

#include "app/startup/DocumentOpening.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {
// ".KD5", ".KD3", ".KD2" or ".KD1" in any letter case.
bool IsDocumentExtension(const std::filesystem::path& path)
{
    static constexpr std::array<std::string_view, 4> kDocuments = {"KD5", "KD3", "KD2", "KD1"};
    const std::string text = path.string();
    const std::string extension = ExtensionForOpening(path);
    return text.size() >= 4 && text[text.size() - 4] == '.' &&
           std::find(kDocuments.begin(), kDocuments.end(), extension) != kDocuments.end();
}
} // namespace

void FilePreview::Select(const std::filesystem::path& path)
{
    m_path = path;
    m_read = false;
    m_preview = {};
    UpdateSide();
}

FilePreview::Kind FilePreview::Load(bool* justRead)
{
    if (justRead)
        *justRead = false;
    std::error_code error;
    if (!m_previewOn || m_path.empty() || !std::filesystem::is_regular_file(m_path, error))
        return kNone;
    if (!IsDocumentExtension(m_path))
        return kNone;
    if (!m_read) {
        const WaitCursor wait;
        m_preview = DocumentPreview::Read(m_path);
        m_read = true;
        if (justRead)
            *justRead = true;
    }
    return m_preview.HasPreview() ? kPicture : kNoDocumentPreview;
}

void FilePreview::UpdateSide()
{
    if (!BackUsable())
        m_side = 0;
}

const CDIB* FilePreview::ShownPicture() const
{
    if (m_side == 1 && m_preview.back)
        return m_preview.back.get();
    return m_preview.front.get();
}

QRect FilePreview::PreviewArea(const QRect& frame) { return frame.adjusted(2, 2, -3, -3); }

QRect FilePreview::PictureRect(const QRect& area, int32_t pictureWidth, int32_t pictureHeight)
{
    const QRect inner = area.adjusted(2, 2, -2, -2);
    const FittedSize size = FitPictureToArea(inner.width(), inner.height(), pictureWidth, pictureHeight);
    return QRect(inner.left() + (inner.width() - size.width) / 2, inner.top() + (inner.height() - size.height) / 2,
                 size.width, size.height);
}
