/*
 * Builds the image adjustment sheet's pages once and keeps its tabs in step with the page list
 * that DibSheetModel holds. It moves values between the bound object and the model's record,
 * effect and fit mode. A selection change reaches OnSelectionChanged through the BoundPart
 * callback, and the model decides whether to load. LoadFromPart reads the part into the model,
 * picks the picture to preview, rebinds the adjustment pages to the model's fields and reloads
 * them. Each page edit returns as OnPageChanged, which stores the pages and applies the model to
 * the bound object after an undo snapshot.
 */
#include "app/panes/picture/DibSheet.h"

#include "app/panes/picture/DibFitPage.h"

#include "app/document/EditGesture.h"
#include "app/document/Kadri7Doc.h"
#include "app/panes/common/FavoritePage.h"
#include "app/panes/common/ViewerPage.h"
#include "pictures/ImageParts.h"
#include "platform/core/ProgramFolders.h"
#include "platform/ui/ModalRun.h"
#include "resources/StringTable.h"
#include "text/FrameParts.h"
#include "app/ui/BlockEffectPage.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr uint32_t kThumbPageTitle = 42255; // "イラスト集"
using Page = DibSheetModel::Page;
using Slot = CDibPage::Slot;

// The change kinds after which the picture's old area is redrawn first.
bool InvalidatesFirst(int32_t kind, int32_t change)
{
    if (kind == DibSheetModel::kFramePane)
        return change == 0;
    return change == 3 || change == 6;
}
} // namespace

CDibSheet::CDibSheet(const QString& caption, int32_t kind, CKadri7Doc* document, PictureBrowserHost* host,
                     const VolumeSource* volumes, QWidget* parent)
    : CVxPropertySheet(caption, parent, 0), m_doc(document), m_model(kind)
{
    // The callback passes whatever BoundPart holds now. Without a document there is no BoundPart,
    // so Bound() stays null and OnPageChanged returns early.
    if (m_doc)
        m_bound = std::make_unique<BoundPart>(*m_doc, [this] { OnSelectionChanged(Bound()); });
    // The browsers exist only in kind 0, and only with both host and volumes. Otherwise they stay
    // null, PageWidget returns null for them, and SyncTabs adds no tab for them.
    if (kind == DibSheetModel::kPane && host && volumes) {
        m_thumbs = new CViewerPage(CViewerPage::BrowseMode::album, 0, *host, *volumes, this);
        m_files = new CViewerPage(CViewerPage::BrowseMode::folder, 0, *host, *volumes, this);
        m_favorites = new CFavoriteImagePage(0, *host, ProgramFolders::UserDataFolder(), this);
    }
    // All five adjustment pages are made for every kind. They are parented to the sheet and
    // hidden, so they survive while out of the tabs. m_adjust is indexed by slot value, which must
    // stay below its size of 5.
    for (const Slot slot : {Slot::border, Slot::transparency, Slot::cutout, Slot::tone, Slot::fit}) {
        CDibPage* page = MakeDibPage(slot, *this);
        page->setParent(this);
        page->hide();
        m_adjust[size_t(slot)] = page;
    }
    m_effectPage = new CBlockEffectPage;
    m_effectPage->setParent(this);
    m_effectPage->hide();
    m_effectPage->ownerSheet = this;
    // The effect page edits m_model.effect through this pointer, so its values land in the model
    // without a copy. The pointer is set before OnInitDialog reads it.
    m_effectPage->Logic().record = &m_model.effect;
    m_effectPage->OnInitDialog();

    // The record is reset and the pages are bound and put into tabs before any part is loaded,
    // because LoadFromPart selects tabs by index.
    m_model.ResetRecord();
    BindPages(nullptr);
    SyncTabs();
    // Kind 2 hands any single selected part to LoadFromPart; the model ignores non-frames. Kind 0
    // checks Accepts first, so a non-picture selection never reaches Load.
    if (kind == DibSheetModel::kFramePane && m_doc)
        if (CVxParts* selected = m_doc->GetSingleSelectedPart())
            LoadFromPart(selected);
    if (kind == DibSheetModel::kPane && m_doc)
        if (CVxParts* selected = m_doc->GetSingleSelectedPart(); selected && m_model.Accepts(*selected))
            LoadFromPart(selected);
    // Kind 2 opens on the fit page. A null widget, such as a browser that was never made, leaves
    // the tab widget's own choice.
    if (QWidget* opening = PageWidget(m_model.OpeningPage()))
        Tabs()->setCurrentWidget(opening);
}

CDibSheet::~CDibSheet() = default;

// Maps a model page to its widget. Browser pages map to null in sheets that did not create them.
QWidget* CDibSheet::PageWidget(Page page) const
{
    switch (page) {
    case Page::thumbs: return m_thumbs;
    case Page::files: return m_files;
    case Page::favorites: return m_favorites;
    case Page::border: return AdjustmentPage(Slot::border);
    case Page::transparency: return AdjustmentPage(Slot::transparency);
    case Page::cutout: return AdjustmentPage(Slot::cutout);
    case Page::tone: return AdjustmentPage(Slot::tone);
    case Page::fit: return AdjustmentPage(Slot::fit);
    case Page::blockEffect: return m_effectPage;
    }
    return nullptr;
}

// The first browser title comes from the string table, the other two are fixed text. Adjustment
// titles come from DibPageTitle, and the effect page uses its own window title.
QString CDibSheet::PageTitle(Page page) const
{
    switch (page) {
    case Page::thumbs: return QString::fromStdString(string_table::LoadUtf8(kThumbPageTitle));
    case Page::files: return QStringLiteral(" ファイル ");
    case Page::favorites: return QStringLiteral("お気に入り");
    case Page::border: return DibPageTitle(Slot::border);
    case Page::transparency: return DibPageTitle(Slot::transparency);
    case Page::cutout: return DibPageTitle(Slot::cutout);
    case Page::tone: return DibPageTitle(Slot::tone);
    case Page::fit: return DibPageTitle(Slot::fit);
    case Page::blockEffect: return m_effectPage->windowTitle();
    }
    return {};
}

void CDibSheet::SyncTabs()
{
    QTabWidget* tabs = Tabs();
    const std::vector<Page>& pages = m_model.Pages();
    // Pages past the model's list leave the sheet.
    while (tabs->count() > int(pages.size()) ||
           (tabs->count() > 0 && tabs->widget(tabs->count() - 1) != PageWidget(pages[size_t(tabs->count() - 1)]))) {
        QWidget* page = tabs->widget(tabs->count() - 1);
        tabs->removeTab(tabs->count() - 1);
        // A removed page is hidden and loses its initialised state, so a later return to the tabs
        // starts it fresh.
        page->hide();
        if (auto* adjustment = qobject_cast<CDibPage*>(page))
            adjustment->ResetInitialised();
        else if (page == m_effectPage)
            m_effectPage->Logic().initialised = 0;
    }
    // Appends the listed pages not yet in the tabs, in model order.
    for (size_t index = size_t(tabs->count()); index < pages.size(); ++index)
        if (QWidget* page = PageWidget(pages[index]))
            AddPage(page, PageTitle(pages[index]));
}

CVxParts* CDibSheet::Bound() const { return m_bound ? m_bound->Get() : nullptr; }

CVxImageParts* CDibSheet::GetBoundPicture() const
{
    return m_model.Kind() == DibSheetModel::kPane ? dynamic_cast<CVxImageParts*>(Bound()) : nullptr;
}

// Pages receive pointers to the model's record and fit mode, and the picture PagePicture returns
// at this moment. This must be called again after every SetSource so the pages see the current
// preview.
void CDibSheet::BindPages(const CutoutPolygonList* masks)
{
    CDibPage::Binding binding;
    binding.picture = m_model.PagePicture();
    binding.record = &m_model.record;
    binding.fitMode = &m_model.fitMode;
    binding.maskPolygons = masks;
    for (CDibPage* page : m_adjust)
        page->Bind(binding);
}

void CDibSheet::ReloadPages()
{
    for (const Slot slot : {Slot::border, Slot::transparency, Slot::cutout, Slot::tone, Slot::fit})
        AdjustmentPage(slot)->Reload();
    m_effectPage->LoadFromRecord();
}

// The fit page is stored only in kind 2, the only kind whose Apply writes fitMode.
void CDibSheet::StorePages()
{
    for (const Slot slot : {Slot::border, Slot::transparency, Slot::cutout, Slot::tone, Slot::fit})
        if (slot != Slot::fit || m_model.Kind() == DibSheetModel::kFramePane)
            AdjustmentPage(slot)->Store();
    m_effectPage->SaveToRecord();
}

void CDibSheet::LoadFromPart(CVxParts* part)
{
    if (!part)
        return;
    // Load can add or remove pages, so the tabs are synced before the result is checked, even for
    // an ignored part.
    const DibSheetModel::LoadResult result = m_model.Load(*part);
    SyncTabs();
    if (result == DibSheetModel::LoadResult::ignored) {
        if (m_bound)
            m_bound->Unbind();
        return;
    }
    // When the adjustment pages were just added, the first tab, the first browser in kind 0,
    // becomes current.
    if (result == DibSheetModel::LoadResult::boundWithNewPages)
        Tabs()->setCurrentIndex(0);
    if (m_bound)
        m_bound->Bind(part);
    // The source picture and the cut-out polygons come from the picture's bitmap, or from a
    // frame's screen picture. Other parts leave both null.
    const CDIB* source = nullptr;
    const CutoutPolygonList* masks = nullptr;
    if (auto* picture = dynamic_cast<CVxImageParts*>(part)) {
        source = picture->GetDib();
        masks = &picture->GetMaskPolygons();
    } else if (auto* frame = dynamic_cast<CVxFrameParts*>(part)) {
        source = frame->GetScreenPicture();
        masks = &frame->GetCutPolygons();
    }
    // With no picture of its own, the part is previewed on the sample picture when that file
    // loads. Otherwise the source stays null.
    if (!source && LoadSamplePicture())
        source = &m_model.SamplePicture();
    m_model.SetSource(source);
    BindPages(masks);
    if (auto* fit = dynamic_cast<CDibFit*>(AdjustmentPage(Slot::fit))) {
        // Only frames pass their box size to the fit page; other parts pass a default DRect's
        // size.
        const DRect box = dynamic_cast<CVxFrameParts*>(part) ? part->GetRectPoints() : DRect{};
        fit->SetFrameBox(box.Width(), box.Height());
    }
    ReloadPages();
}

void CDibSheet::ApplyToPart(CVxParts* part)
{
    if (!part)
        return;
    // In kind 0 with only the browsers showing, the record is written as it stands: reset or last
    // loaded. The path is the one chosen on the current browser.
    if (m_model.HasAdjustmentPages())
        StorePages();
    m_model.Apply(*part, GetSelectedPath());
}

void CDibSheet::OnSelectionChanged(CVxParts* part)
{
    // On false the binding is dropped and the tabs shrink to match the model's list.
    if (m_model.SelectionChanged(part)) {
        LoadFromPart(part);
        return;
    }
    if (m_bound)
        m_bound->Unbind();
    SyncTabs();
}

void CDibSheet::OnPageChanged(int32_t change, int32_t argument)
{
    CVxParts* part = Bound();
    // Kind 1 has no document, and nothing happens without a bound part.
    if (m_model.Kind() == DibSheetModel::kDialog || !part || !m_doc)
        return;
    m_doc->SaveUndoSnapshot();
    if (InvalidatesFirst(m_model.Kind(), change))
        m_doc->InvalidatePart(part);
    auto* picture = dynamic_cast<CVxImageParts*>(part);
    // Argument 1 on a picture only restores its ratio; the pages are not stored.
    if (m_model.Kind() == DibSheetModel::kPane && argument == 1 && picture)
        RestoreStandardRatio(*picture);
    else if (m_model.Kind() == DibSheetModel::kPane && picture) {
        // While a slider is dragged the card shows the small preview
        // processed; the release processes the whole picture once.
        const bool dragging = EditGesture::Current().Dragging();
        // Quick processing is switched on before storing while dragging, and off only after a
        // change that arrives outside a drag. So a drag leaves it on until the release change has
        // applied the edits.
        if (dragging)
            picture->SetQuickProcessing(true);
        // A bound picture keeps its own path: the browsers' choice is for new pictures.
        StorePages();
        // Passing the picture's own path makes Apply's SetPath keep it unchanged.
        const std::string path = picture->GetPath();
        m_model.Apply(*picture, path);
        if (!dragging)
            picture->SetQuickProcessing(false);
    } else {
        // A merge frame's picture shows the same quick preview while dragged.
        if (auto* frame = dynamic_cast<CVxFrameParts*>(part))
            frame->SetQuickProcessing(m_model.Kind() == DibSheetModel::kPane && EditGesture::Current().Dragging());
        StorePages();
        m_model.Apply(*part, {});
    }
    m_doc->UpdatePartAfterEdit(part, 0);
}

void CDibSheet::RestoreStandardRatio(CVxImageParts& picture)
{
    // The cut-out is grown to the whole picture before the ratio is reset and shrunk afterwards.
    // The offset then puts the first corner back. Example: left/top 10,20 before and 4,26 after
    // gives Offset(6, -6).
    const DRect before = picture.GetRectPoints();
    CDibPage* cutout = AdjustmentPage(Slot::cutout);
    cutout->GrowToWholePicture(picture);
    picture.SetStandardRatio();
    cutout->ShrinkToCutout(picture);
    const DRect after = picture.GetRectPoints();
    picture.Offset(before.left - after.left, before.top - after.top);
}

int32_t CDibSheet::IsEditFocused()
{
    // The effect page returns its own int. The adjustment pages report 1 or 0, and the browser
    // pages report 0.
    QWidget* current = Tabs()->currentWidget();
    if (current == m_effectPage)
        return m_effectPage->IsEditFocused();
    if (auto* page = qobject_cast<CDibPage*>(current))
        return page->IsEditFocused() ? 1 : 0;
    return 0;
}

std::string CDibSheet::GetSelectedPath() const
{
    QWidget* current = Tabs()->currentWidget();
    // The current-widget null test matters in kinds 1 and 2. There, a null current widget would
    // equal the null browser pointers.
    if (current && current == m_thumbs)
        return m_thumbs->SelectedPath();
    if (current && current == m_files)
        return m_files->SelectedPath();
    if (current && current == m_favorites)
        return m_favorites->CurrentPath();
    return {};
}

int32_t CDibSheet::LoadSamplePicture()
{
    return m_model.LoadSamplePicture(ProgramFolders::ProgramDataFolder()) ? 1 : 0;
}

void CDibSheet::AddFavoriteImage(const CAlbumObj& entry)
{
    if (m_favorites)
        m_favorites->AddFavorite(entry);
}

void CDibSheet::SetSourcePicture(const CDIB* picture)
{
    m_model.SetSource(picture);
    // Rebinds without masks, because a picture passed in has no cut-out polygons here.
    BindPages(nullptr);
    ReloadPages();
}

CDibQualityDialog::CDibQualityDialog(const ImageEffect& record, const CDIB* picture, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("画質調整"));
    auto* column = new QVBoxLayout(this);
    m_sheet = new CDibSheet(windowTitle(), DibSheetModel::kDialog, nullptr, nullptr, nullptr, this);
    // The caller's record goes into the model before the source is set and the pages reload, so
    // the pages open on the caller's values.
    m_sheet->Model().record = record;
    m_sheet->SetSourcePicture(picture);
    column->addWidget(m_sheet, 1);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Transparency and tone are the only pages of kind 1. Cancel skips this, so the model
        // keeps its unstored values.
        for (const Slot slot : {Slot::transparency, Slot::tone})
            m_sheet->AdjustmentPage(slot)->Store();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int32_t RunImageQualityDialog(ImageEffect& record, const CDIB* picture, QWidget* parent)
{
    CDibQualityDialog dialog(record, picture, parent);
    // The record is copied back only on Accepted. Any other result leaves the caller's record as
    // it was.
    if (modal_dialog::Run(dialog) != QDialog::Accepted)
        return 0;
    record = dialog.Sheet().Model().record;
    return 1;
}
