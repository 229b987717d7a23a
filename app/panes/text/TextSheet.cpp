/*
 * Creates the six pages and edits one TextSheetLogic copy through them. Selecting a merge frame
 * binds it, loads the copy from it and reloads the pane and pages. A page edit on a bound frame
 * goes through OnPageChanged. That takes an undo snapshot, moves the pane and pages into the copy
 * and the copy into the frame, then asks the document for the refresh that the size change needs.
 */
#include "app/panes/text/TextSheet.h"

#include "app/document/Kadri7Doc.h"
#include "app/panes/text/TextDecoPage.h"
#include "app/panes/text/TextFramePage.h"
#include "app/panes/text/TextOutlinePage.h"
#include "app/panes/text/TextShadowPage.h"
#include "app/panes/text/TextStylePage.h"
#include "app/panes/text/ViewText.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "text/FrameItemInfo.h"
#include "text/FrameParts.h"
#include "app/ui/BlockEffectPage.h"
#include "view/Kadri7View.h"

CTextSheet::CTextSheet(CKadri7View& view, CViewText* pane, QWidget* parent)
    : CVxPropertySheet(own_string::kTextSheetCaption, parent, 0), m_view(view), m_pane(pane),
      m_bound(view.Document(), [this] { OnSelectionChanged(m_bound.Get()); }),
      m_stylePage(new CTextStylePage(*this)), m_framePage(new CTextFramePage(*this)),
      m_decoPage(new CTextDecoPage(*this)), m_shadowPage(new CTextShadowPage(*this)),
      m_outlinePage(new CTextOutlinePage(*this)), m_effectPage(new CBlockEffectPage)
{
    // The effect page edits the copy's triple; the sheet keeps no circle cut-out.
    m_effectPage->ownerSheet = this;
    // The effect page's logic points at the copy's effect record, set before OnInitDialog and
    // before the first ReloadPages; its LoadFromRecord and SaveToRecord then act on the copy.
    m_effectPage->Logic().record = &m_copy.effect;
    m_effectPage->OnInitDialog();
    AddPage(m_stylePage, QString::fromStdString(string_table::LoadUtf8(own_string::kTextPageTitle)));
    AddPage(m_framePage, QString::fromStdString(string_table::LoadUtf8(own_string::kTextFramePageTitle)));
    AddPage(m_decoPage, QString::fromStdString(string_table::LoadUtf8(own_string::kTextDecoPageTitle)));
    AddPage(m_shadowPage, QString::fromStdString(string_table::LoadUtf8(own_string::kTextShadowPageTitle)));
    AddPage(m_outlinePage, QString::fromStdString(string_table::LoadUtf8(own_string::kTextOutlinePageTitle)));
    AddPage(m_effectPage, m_effectPage->windowTitle());
    ReloadPages();
}

CTextSheet::~CTextSheet() = default;

CVxFrameParts* CTextSheet::BoundFrame() const { return dynamic_cast<CVxFrameParts*>(m_bound.Get()); }

void CTextSheet::ApplyToPart(CVxParts* part)
{
    auto* frame = dynamic_cast<CVxFrameParts*>(part);
    if (!frame)
        return;
    // Without a hosting pane the copy keeps the text it already has.
    if (m_pane)
        m_copy.text = m_pane->GetText();
    // The outline page has no Store here, since it edits the copy in place.
    m_stylePage->Store();
    m_framePage->Store();
    m_decoPage->Store();
    m_shadowPage->Store();
    m_effectPage->SaveToRecord();
    m_copy.ApplyTo(*frame);
}

void CTextSheet::LoadFromPart(CVxParts* part)
{
    auto* frame = dynamic_cast<CVxFrameParts*>(part);
    if (!frame)
        return;
    m_bound.Bind(frame);
    m_copy.LoadFrom(*frame);
    if (m_pane)
        m_pane->RefreshFromSheet();
    ReloadPages();
}

void CTextSheet::OnSelectionChanged(CVxParts* part)
{
    if (dynamic_cast<CVxFrameParts*>(part)) {
        LoadFromPart(part);
        return;
    }
    // Another object keeps the copy for the next Insert; none resets it.
    m_bound.Unbind();
    // Any other object unbinds but keeps the copy; no selection also resets it to the defaults.
    if (!part)
        SetDefaults();
}

void CTextSheet::SetDefaults()
{
    m_bound.Unbind();
    m_copy.SetDefaults();
    if (m_pane)
        m_pane->RefreshFromSheet();
    ReloadPages();
}

void CTextSheet::OnPageChanged(int32_t kind, int32_t)
{
    CVxFrameParts* frame = BoundFrame();
    // Unbound, the edit stays in the copy only, with no undo snapshot.
    if (!frame)
        return;
    CKadri7Doc& doc = m_view.Document();
    doc.SaveUndoSnapshot();
    // The shadow and outline change the drawn extent, so the old area is invalidated before the
    // frame changes.
    if (kind == kShadowChange || kind == kOutlineChange)
        doc.InvalidatePart(frame);
    // The size mode and size are read before applying, so RefreshKind can compare them with the
    // values after.
    const uint16_t oldMode = frame->Style().sizeMode;
    const int16_t oldSize = frame->Style().size;
    ApplyToPart(frame);
    doc.UpdatePartAfterEdit(
        frame, TextSheetLogic::RefreshKind(oldMode, oldSize, frame->Style().sizeMode, frame->Style().size));
}

int32_t CTextSheet::IsEditFocused()
{
    // The shadow page's boxes answer 1; otherwise the effect page's answer is returned.
    if (m_shadowPage->IsEditFocused())
        return 1;
    return m_effectPage->IsEditFocused();
}

std::string CTextSheet::GetItemCaption() const { return CFrameItemInfo::GetItemCaption(BoundFrame()); }

void CTextSheet::SetFrameFont(int32_t mode, const std::string& face)
{
    m_view.Document().SetFrameFont(mode, face, BoundFrame());
}

void CTextSheet::ReloadPages()
{
    m_stylePage->Reload();
    m_framePage->Reload();
    m_decoPage->Reload();
    m_shadowPage->Reload();
    m_outlinePage->Reload();
    m_effectPage->LoadFromRecord();
}
