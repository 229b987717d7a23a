/*
 * Keeps one working copy of a seal's block, natural size and effect, shared by reference with the
 * seal page and through a record pointer with the effect page. Selecting a seal reloads the copy
 * from it, and an empty selection resets the copy to defaults. Each page change is written into
 * the bound seal after an undo snapshot.
 */
#include "app/panes/stamp/StampSheet.h"

#include "app/document/Kadri7Doc.h"
#include "app/panes/stamp/StampDialog.h"
#include "resources/StringTable.h"
#include "shapes/StampParts.h"
#include "app/ui/BlockEffectPage.h"

#include <QTabWidget>

// m_current calls OnSelectionChanged with its current part whenever it reports a change.
CStampSheet::CStampSheet(CKadri7Doc& document, QWidget* parent)
    : CVxPropertySheet(string_id::kApplicationTitle, parent, 0), m_doc(document),
      m_current(document, [this] { OnSelectionChanged(m_current.Get()); })
{
    SetDefaults();
    m_page = new CStampDialog(*this, m_param, m_ptNatural);
    m_effectPage = new CBlockEffectPage;
    m_effectPage->ownerSheet = this;
    m_effectPage->Logic().record = &m_effect;
    m_effectPage->OnInitDialog();
    AddPage(m_page, m_page->windowTitle());
    AddPage(m_effectPage, m_effectPage->windowTitle());
    // A seal already selected alone when the sheet is built is loaded and bound at once; otherwise
    // the controls show the defaults.
    if (auto* seal = dynamic_cast<CVxStampParts*>(m_doc.GetSingleSelectedPart()))
        LoadFromPart(seal);
    else
        m_page->ReloadControls();
}

CStampSheet::~CStampSheet() = default;

void CStampSheet::SetDefaults()
{
    m_param = DefaultStampParam();
    m_effect = {0, 0, 15};
}

void CStampSheet::LoadFromPart(CVxParts* part)
{
    auto* seal = dynamic_cast<CVxStampParts*>(part);
    if (!seal)
        return;
    m_current.Bind(seal);
    m_param = seal->Block();
    m_ptNatural = seal->Natural();
    m_effect = seal->GetBlockEffect();
    m_page->SetBound(true);
    m_page->ReloadControls();
    m_effectPage->LoadFromRecord();
}

void CStampSheet::ApplyToPart(CVxParts* part)
{
    auto* seal = dynamic_cast<CVxStampParts*>(part);
    if (!seal)
        return;
    // The page's text and face are copied into m_param first, with the fallback face when none is
    // named, and the effect page saves into m_effect before it is written.
    m_page->ApplyTextAndFace();
    seal->SetBlock(m_param);
    seal->SetNatural(m_ptNatural);
    m_effectPage->SaveToRecord();
    seal->SetBlockEffect(m_effect);
}

void CStampSheet::OnSelectionChanged(CVxParts* part)
{
    if (dynamic_cast<CVxStampParts*>(part)) {
        LoadFromPart(part);
        return;
    }
    m_current.Unbind();
    m_page->SetBound(false);
    if (part)
        return; // another kind: the settings stay for the next seal
    SetDefaults();
    m_page->ReloadControls();
    m_effectPage->LoadFromRecord();
}

void CStampSheet::OnPageChanged(int32_t, int32_t)
{
    auto* seal = dynamic_cast<CVxStampParts*>(m_current.Get());
    if (!seal)
        return;
    // The snapshot is taken and the old area invalidated before the seal changes, then it is
    // relaid out from its new block and updated.
    m_doc.SaveUndoSnapshot();
    m_doc.InvalidatePart(seal);
    ApplyToPart(seal);
    seal->Relayout(nullptr, false);
    m_doc.UpdatePartAfterEdit(seal, 0);
}

CVxParts* CStampSheet::GetBoundPart() { return m_current.Get(); }

int32_t CStampSheet::IsEditFocused()
{
    switch (Tabs()->currentIndex()) {
    case kSealPage: return m_page->IsEditFocused() ? 1 : 0;
    case kEffectPage: return m_effectPage->IsEditFocused();
    default: return 0;
    }
}
