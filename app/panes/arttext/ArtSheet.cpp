/*
 * Carries the working block and block-effect record between the sheet, its six pages and the bound
 * decorated text. DistributeToPages makes the pages load from m_attr and m_effect, and
 * CollectFromPages writes their fields back. Apply collects and then writes both into an object,
 * while Load binds an object and distributes its settings. Selection changes arrive through the
 * bound-part watcher and page edits through OnPageChanged. OnTabChanged keeps the text and 3-D
 * pages from being left with bad values.
 */
#include "app/panes/arttext/ArtSheet.h"

#include "app/document/Kadri7Doc.h"
#include "app/panes/arttext/ArtPages.h"
#include "arttext/ArtTextParts.h"
#include "platform/ui/ImeState.h"
#include "resources/StringTable.h"
#include "app/ui/BlockEffectPage.h"

#include <QTabWidget>

CArtSheet::CArtSheet(CKadri7Doc& document, QWidget* parent)
    : CVxPropertySheet(string_id::kApplicationTitle, parent, 0), m_doc(document),
      m_bound(document, [this] { OnSelectionChanged(m_bound.Get()); }),
      m_ime(std::make_unique<CImeState>(this, 1, 1))
{
    // Defaults first, so a sheet opened with nothing selected, or with another kind of object,
    // starts from a new decorated text's settings.
    ResetAttr();
    // The selected decorated text first: the pages start from its settings.
    auto* selected = dynamic_cast<CVxArtTextParts*>(m_doc.GetSingleSelectedPart());
    if (selected) {
        m_bound.Bind(selected);
        m_attr = selected->Attr();
        m_effect = selected->GetBlockEffect();
    }
    m_textPage = new CArtTextPage(*this);
    m_shapePage = new CArtShapePage(*this);
    m_decoPage = new CArtDecoPage(*this);
    m_outlinePage = new CArtOtlPage(*this);
    m_3dPage = new CArt3DPage(*this);
    // The effect page edits m_effect through a pointer, so the record must be set before
    // OnInitDialog, and m_effect must live as long as the page.
    m_effectPage = new CBlockEffectPage;
    m_effectPage->ownerSheet = this;
    m_effectPage->Logic().record = &m_effect;
    m_effectPage->OnInitDialog();
    AddPage(m_textPage, QStringLiteral("アートテキスト"));
    AddPage(m_shapePage, QStringLiteral("形状"));
    AddPage(m_decoPage, QStringLiteral("文字色"));
    AddPage(m_outlinePage, QStringLiteral("縁取り"));
    AddPage(m_3dPage, QStringLiteral("３Ｄ描画"));
    AddPage(m_effectPage, m_effectPage->windowTitle());
    connect(Tabs(), &QTabWidget::currentChanged, this, &CArtSheet::OnTabChanged);
}

CArtSheet::~CArtSheet() = default;

void CArtSheet::ResetAttr()
{
    ResetArtTextAttr(m_attr);
    m_effect = BLOCK_EFFECT_PARAM{0, 0, edgeAll};
}

void CArtSheet::CollectFromPages()
{
    // The text page replaces the whole block with its own copy, so it must come first; the later
    // pages then write their own fields over it.
    m_textPage->Collect(m_attr);
    m_shapePage->Collect(m_attr);
    m_decoPage->Collect(m_attr.style);
    m_3dPage->Collect(m_attr);
    m_outlinePage->Collect(m_attr.style);
    m_effectPage->SaveToRecord();
}

void CArtSheet::DistributeToPages()
{
    m_textPage->Load();
    m_shapePage->Load();
    m_decoPage->Load();
    m_outlinePage->Load();
    m_3dPage->Load();
    m_effectPage->LoadFromRecord();
}

void CArtSheet::Apply(CVxArtTextParts& part)
{
    CollectFromPages();
    part.SetAttr(m_attr);
    part.SetBlockEffect(m_effect);
}

void CArtSheet::Load(CVxArtTextParts& part)
{
    m_bound.Bind(&part);
    m_attr = part.Attr();
    m_effect = part.GetBlockEffect();
    DistributeToPages();
}

void CArtSheet::ApplyToPart(CVxParts* part)
{
    if (auto* art = dynamic_cast<CVxArtTextParts*>(part))
        Apply(*art);
}

void CArtSheet::LoadFromPart(CVxParts* part)
{
    if (auto* art = dynamic_cast<CVxArtTextParts*>(part))
        Load(*art);
}

void CArtSheet::OnSelectionChanged(CVxParts* part)
{
    if (auto* art = dynamic_cast<CVxArtTextParts*>(part)) {
        Load(*art);
        return;
    }
    // Any object that is not decorated text, or no object at all, ends the binding.
    m_bound.Unbind();
    if (part)
        return; // another kind: the settings stay for the next insert
    // Only with nothing selected do the block and the pages go back to defaults.
    ResetAttr();
    DistributeToPages();
}

CVxParts* CArtSheet::GetBoundPart() { return m_bound.Get(); }

void CArtSheet::OnPageChanged(int32_t, int32_t)
{
    auto* part = dynamic_cast<CVxArtTextParts*>(m_bound.Get());
    if (!part)
        return;
    // The snapshot is taken before Apply, so one undo step restores the object as it was before
    // this page change.
    m_doc.SaveUndoSnapshot();
    // The engine is read before and after Apply; the second argument is 1 only when Apply switched
    // the object's engine.
    const uint8_t engine = part->Engine();
    Apply(*part);
    m_doc.UpdatePartAfterEdit(part, part->Engine() != engine ? 1 : 0);
}

void CArtSheet::OnTextEmptied()
{
    CVxParts* part = m_bound.Get();
    if (!part)
        return;
    // Unbinding first keeps the sheet from holding the object the document is about to delete.
    m_bound.Unbind();
    m_doc.DeletePart(part);
}

int32_t CArtSheet::IsEditFocused()
{
    // Text, outline and 3-D pages answer yes or no; the effect page's integer passes through
    // unchanged; the shape and colour pages give 0.
    switch (Tabs()->currentIndex()) {
    case kTextPage: return m_textPage->IsEditFocused() ? 1 : 0;
    case kOutlinePage: return m_outlinePage->IsEditFocused() ? 1 : 0;
    case k3DPage: return m_3dPage->IsEditFocused() ? 1 : 0;
    case kEffectPage: return m_effectPage->IsEditFocused();
    default: return 0;
    }
}

void CArtSheet::OnTabChanged(int32_t index)
{
    // show() changes the tab itself, which emits currentChanged again; this flag stops that nested
    // call.
    if (m_turningBack)
        return;
    const auto show = [this](int32_t page) {
        m_turningBack = true;
        Tabs()->setCurrentIndex(page);
        m_turningBack = false;
    };
    // The page left checks its values while it is still shown; a page that
    // refuses stays, with the focus on the field at fault.
    if (m_shownPage == kTextPage || m_shownPage == k3DPage) {
        // currentChanged comes after Qt has already switched, so the left page is put back on
        // screen for OnKillActive to focus a field; only if it agrees is the requested tab shown
        // again.
        show(m_shownPage);
        const bool leave = m_shownPage == kTextPage ? m_textPage->OnKillActive() : m_3dPage->OnKillActive();
        if (!leave)
            return;
        show(index);
    }
    m_shownPage = index;
    // The text page reloads from the sheet's block on each return to it.
    if (index == kTextPage)
        m_textPage->Load();
}
