/*
 * Builds the photo sheet's adjustment page on the background style page. The sheet's callbacks
 * become its host, and the soft-edge caption and converters become its variant. It keeps the
 * selected photo path to decide whether a new photo keeps its crop.
 */
#include "app/panes/photo/PhotoStylePage.h"

#include "framework/parts/BackGround.h"

#include "resources/StringTable.h"

#include <algorithm>

namespace {
constexpr uint32_t kPhotoEdgeCaption = 42241; // "写真のフチぼかし"
} // namespace

CPhotoStylePage::CPhotoStylePage(Sheet sheet, QWidget* parent)
    : CBackGroundStylePage(Host{sheet.edited, sheet.changed, {}, sheet.cardRect},
                           Variant{QString::fromStdString(string_table::LoadUtf8(kPhotoEdgeCaption)), &EdgeAmount, &StrengthOfAmount, false, true, true},
                           parent),
      m_selectedPhotoPath(std::move(sheet.selectedPhotoPath))
{
}

// For example, strength 2 gives 10, and 7 is clamped to 3 and gives 15.
int32_t CPhotoStylePage::EdgeAmount(int32_t strength) { return std::clamp(strength, 0, 3) * 5; }

// Integer division, so 12 gives 2 and 20 gives 4, which is clamped to 3.
int32_t CPhotoStylePage::StrengthOfAmount(int32_t amount) { return std::clamp(amount / 5, 0, 3); }

int32_t CPhotoStylePage::StoreToBackground()
{
    // Without a working callback or background nothing is stored, and 0 tells the caller so.
    CVxBackGround* edited = PageHost().working ? PageHost().working() : nullptr;
    if (!edited)
        return 0;
    StoreStyleToObject(*edited);
    return 1;
}

void CPhotoStylePage::Reload() { Refresh(); }

void CPhotoStylePage::OnNewPicture(bool hasPath)
{
    CVxBackGround* edited = PageHost().working ? PageHost().working() : nullptr;
    // No path means no new picture, so the crop is left alone.
    if (!hasPath || !edited)
        return;
    if (IsTrimming() && m_selectedPhotoPath && edited->GetPath() == m_selectedPhotoPath())
        return; // the photo cropped here chosen again keeps its crop
    ClearTrim();
}
