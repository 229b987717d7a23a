/*
 * Drives two QR pages from the document's selection. Phone-book frame parts are bound, with their
 * QR data and settings copied into m_data and m_settings before both pages refresh.
 * OnSelectionChanged sorts the selection into none, QR frame, picture frame or other, which
 * GetSheetKind reports. Each page change stores both pages, writes the values into the bound frame
 * after an undo snapshot, then has the detail page show its overflow.
 */
#include "app/panes/codes/QrCodeSheet.h"

#include "app/document/Kadri7Doc.h"
#include "app/panes/codes/QrDataDialog.h"
#include "app/panes/codes/QrPropertyDialog.h"
#include "text/FrameParts.h"

#include <QTabWidget>
#include <functional>

namespace {
CVxFrameParts* AsQrFrame(CVxParts* part)
{
    auto* frame = dynamic_cast<CVxFrameParts*>(part);
    return frame && frame->IsPhoneBookItem() ? frame : nullptr;
}
} // namespace

CQrCodeSheet::CQrCodeSheet(CKadri7Doc& document, QWidget* parent)
    : CVxPropertySheet(QString(), parent, 0), m_doc(document),
      m_current(document, [this] { OnSelectionChanged(m_current.Get()); }), m_dataPage(new CQrDataDialog(*this)),
      m_detailPage(new CQrPropertyDialog(*this))
{
    AddPage(m_dataPage, QStringLiteral("QRコードデータ"));
    AddPage(m_detailPage, QStringLiteral("QRコード詳細設定"));
    OnSelectionChanged(m_doc.GetSingleSelectedPart());
}

CQrCodeSheet::~CQrCodeSheet() = default;

void CQrCodeSheet::LoadFromPart(CVxParts* part)
{
    CVxFrameParts* frame = AsQrFrame(part);
    if (!frame)
        return;
    m_current.Bind(frame);
    m_data = frame->QrData();
    m_settings = frame->Barcode().qr;
    RefreshPages();
}

void CQrCodeSheet::ApplyToPart(CVxParts* part)
{
    auto* frame = dynamic_cast<CVxFrameParts*>(part);
    // Both pages store even when the part is not a frame.
    m_dataPage->Store();
    m_detailPage->Store();
    if (!frame)
        return;
    frame->QrData() = m_data;
    frame->Barcode().qr = m_settings;
}

void CQrCodeSheet::OnSelectionChanged(CVxParts* part)
{
    // All three flags are cleared first, so only the branch taken sets one.
    m_personQr = false;
    m_picture = false;
    m_otherBound = false;
    int32_t page = -1;
    auto* frame = dynamic_cast<CVxFrameParts*>(part);
    if (!part) {
        m_current.Unbind();
        m_data.fields = {};
        m_settings = MakeFreshQrSettings();
    } else if (AsQrFrame(part)) {
        m_personQr = frame->GetItemGroup() != 0;
        LoadFromPart(part);
        page = m_personQr ? kDetailPage : kDataPage;
    } else if (frame && frame->IsPictureContent()) {
        m_current.Unbind();
        m_picture = true;
    } else {
        m_current.Unbind();
        m_otherBound = true;
    }
    RefreshPages();
    if (page >= 0 && Tabs()->currentIndex() != page)
        Tabs()->setCurrentIndex(page);
    // The optional callback runs after every selection change, whatever the part.
    if (selectionShown)
        selectionShown();
}

void CQrCodeSheet::RefreshPages()
{
    m_dataPage->Refresh();
    m_detailPage->Refresh();
}

void CQrCodeSheet::OnPageChanged(int32_t, int32_t)
{
    CVxParts* part = m_current.Get();
    if (!part)
        return;
    m_doc.SaveUndoSnapshot();
    ApplyToPart(part);
    m_doc.UpdatePartAfterEdit(part, 0);
    m_detailPage->ShowOverflow();
}

bool CQrCodeSheet::BoundDataOverflow() const
{
    const auto* frame = dynamic_cast<const CVxFrameParts*>(m_current.Get());
    return frame && !frame->ShowsQrCode();
}

int32_t CQrCodeSheet::GetSheetKind()
{
    // A picture frame comes first, then a bound QR frame, then other or unbound.
    if (m_picture)
        return qrSheetPicture;
    if (m_current.Get())
        return qrSheetQrFrame;
    return m_otherBound ? qrSheetOther : qrSheetUnbound;
}

int32_t CQrCodeSheet::IsEditFocused()
{
    // Focus is asked of the page on the current tab only.
    if (Tabs()->currentIndex() == kDataPage)
        return m_dataPage->IsEditFocused() ? 1 : 0;
    return m_detailPage->IsEditFocused() ? 1 : 0;
}
