/*
 * Builds the design pane's five pages and turns their reports into edits of the card's decorative
 * frame. The two small host classes forward a picked favourite to ApplyFavoriteFrame or
 * ApplyFavoriteDesign. Frame changes meet in OnPageChanged, which finds the frame file, then
 * recolours, removes or replaces the managed frame. m_changingFrame is raised for that call so
 * that the view's selection callbacks for the sheet's own insertions and deletions do not rebind
 * the frame underneath it. m_managed tells the frame page to update its buttons whenever its bound
 * part changes.
 */
#include "app/panes/design/DesignSheet.h"

#include "app/document/Kadri7Doc.h"
#include "app/panes/common/DecoFrameRoad.h"
#include "app/panes/design/DesignSelectDialog.h"
#include "app/panes/common/FavoritePage.h"
#include "app/panes/photo/PhotoFrameStylePage.h"
#include "library/DiscLookup.h"
#include "pictures/ImageParts.h"
#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "view/Kadri7View.h"
#include "view/PartKinds.h"

#include <QScopedValueRollback>
#include <QTabWidget>

namespace {
// String table ids of the captions of the favourite designs page and the favourite frames page.
constexpr uint32_t kDesignFavoritesCaption = 42302, kFrameFavoritesCaption = 42301;
} // namespace

// Only ApplyImageFile acts: a favourite frame picked on its page is laid over the card, while
// inserting a picture and adding a favourite do nothing here.
class CDesignSheet::FrameFavoritesHost : public PictureBrowserHost {
public:
    explicit FrameFavoritesHost(CDesignSheet& sheet) : m_sheet(sheet) {}
    void InsertChosenPicture(const std::string&) override {}
    void ApplyImageFile(const std::string& path) override { m_sheet.ApplyFavoriteFrame(path); }
    void AddFavoriteImage(const CAlbumObj&) override {}

private:
    CDesignSheet& m_sheet;
};

// Same shape as the frame host, but a picked favourite is applied as a whole design to the current
// card.
class CDesignSheet::DesignFavoritesHost : public PictureBrowserHost {
public:
    explicit DesignFavoritesHost(CDesignSheet& sheet) : m_sheet(sheet) {}
    void InsertChosenPicture(const std::string&) override {}
    void ApplyImageFile(const std::string& path) override { m_sheet.ApplyFavoriteDesign(path); }
    void AddFavoriteImage(const CAlbumObj&) override {}

private:
    CDesignSheet& m_sheet;
};

// m_framePage is still null when m_managed is built, and the callback can run before the frame
// page exists, so it checks the pointer first.
CDesignSheet::CDesignSheet(CKadri7View& view, QWidget* parent, int32_t firstPage)
    : CVxPropertySheet(QStringLiteral("デザイン"), parent, firstPage), m_view(view),
      m_frameHost(std::make_unique<FrameFavoritesHost>(*this)),
      m_designHost(std::make_unique<DesignFavoritesHost>(*this)),
      m_managed(view.Document(), [this] {
          if (m_framePage)
              m_framePage->UpdateButtons();
      })
{
    setObjectName(QStringLiteral("CDesignSheet"));
    // The chooser clears the managed frame after a design replaces the card, and it sends its
    // お気に入りに追加 requests into the design favourites page.
    CDesignSelectDialog::Host chooserHost;
    chooserHost.designApplied = [this] { ForgetFramePart(); };
    chooserHost.addFavorite = [this](const CAlbumObj& entry) { AddFavoriteDesign(entry); };
    m_chooser = new CDesignSelectDialog(view, chooserHost);
    m_designFavorites = new CFavoriteImagePage(FavoriteListKind::designs, *m_designHost,
                                               ProgramFolders::UserDataFolder());
    m_framePage = new CPhotoFramePage(*this);
    m_frameFavorites = new CFavoriteImagePage(FavoriteListKind::designFrames, *m_frameHost,
                                              ProgramFolders::UserDataFolder());
    // The order of AddPage calls must match the Page enum (chooser 0 to fill 4), because
    // OnSelectionChanged switches tabs by those indices.
    AddPage(m_chooser, QStringLiteral("デザイン選択"));
    AddPage(m_designFavorites, QString::fromStdString(string_table::LoadUtf8(kDesignFavoritesCaption)));
    AddPage(m_framePage, QStringLiteral("飾り枠"));
    AddPage(m_frameFavorites, QString::fromStdString(string_table::LoadUtf8(kFrameFavoritesCaption)));
    m_fillPage = new CPhotoFrameStylePage(this);
    AddPage(m_fillPage, QStringLiteral("飾り枠塗り色"));
}

CDesignSheet::~CDesignSheet() = default;

ImageEffect CDesignSheet::FramePictureEffect() { return deco_frame::PictureEffect(); }

void CDesignSheet::OnInitDialog()
{
    // The card's marked picture part becomes the managed frame, and the fill page shows that
    // frame's fill and pattern, or the default fill with no pattern when there is none.
    if (CVxParts* frame = m_view.Document().FindMarkedPicturePart())
        m_managed.Bind(frame);
    if (const CVxImageParts* frame = GetCurrentFrame())
        m_fillPage->SetFill(frame->GetFrameFill(), frame->GetFramePattern());
    else
        m_fillPage->SetFill(CVxImageParts::DefaultFrameFill(), nullptr);
    // The frame page is synced last, so it sees the part bound just above.
    m_framePage->SyncWithPart();
}

// The dynamic_cast yields null when the managed part is not an image part, and callers then treat
// it as having no frame.
CVxImageParts* CDesignSheet::GetCurrentFrame() { return dynamic_cast<CVxImageParts*>(ManagedFramePart()); }

void CDesignSheet::OnSelectionChanged(CVxParts* part)
{
    // The view reports the sheet's own insertions and deletions too; the
    // frame chosen stays selected on the page then.
    if (m_changingFrame)
        return;
    // A decorative frame brings the frame page forward. Anything else unbinds, and only a null
    // part (nothing selected) moves the view off the fill page, so selecting another kind of
    // object keeps the current tab.
    if (part && part_kind::IsDecoFrame(part)) {
        m_managed.Bind(part);
        if (Tabs()->currentIndex() != kFramePage)
            Tabs()->setCurrentIndex(kFramePage);
    } else {
        m_managed.Unbind();
        if (!part && Tabs()->currentIndex() == kFillPage)
            Tabs()->setCurrentIndex(kFramePage);
    }
    m_framePage->SyncWithPart();
}

void CDesignSheet::Refresh(int32_t) { m_chooser->Refresh(); }

CVxParts* CDesignSheet::ManagedFramePart() const
{
    // With no frame selected, the card's own frame is the one to replace,
    // so that choosing twice never stacks two frames on the card.
    if (CVxParts* part = m_managed.Get())
        return part;
    return m_view.Document().FindMarkedPicturePart();
}

void CDesignSheet::AddFavoriteFrame(const CAlbumObj& entry) { m_frameFavorites->AddFavorite(entry); }

void CDesignSheet::AddFavoriteDesign(const CAlbumObj& entry) { m_designFavorites->AddFavorite(entry); }

void CDesignSheet::ForgetFramePart()
{
    m_managed.Unbind();
    m_framePage->SyncWithPart();
}

std::string CDesignSheet::LocateFrameFile(const std::string& path) { return deco_frame::Locate(path, this); }

void CDesignSheet::ApplyFavoriteFrame(const std::string& path)
{
    // An empty result means no usable file, and nothing on the card changes.
    const std::string located = LocateFrameFile(path);
    if (located.empty())
        return;
    // The located path goes through m_chosenFile, because kFavoriteFrame tells OnPageChanged to
    // use it instead of the frame page's selection.
    m_chosenFile = located;
    OnPageChanged(kFavoriteFrame, 0);
}

void CDesignSheet::ApplyFavoriteDesign(const std::string& path)
{
    // Design entries carry their path as the chooser lists it.
    m_chosenFile = path;
    // The managed frame is forgotten only when the document reports that the design was applied.
    if (m_view.Document().ApplyDesignFile(std::filesystem::path(path), m_view.GetCurrentCard(),
                                          m_view.IsFrontSideShown()))
        ForgetFramePart();
}

FILL_PARAM CDesignSheet::CurrentFill(CVxImageItem*& pattern) const
{
    // The defaults stand for whatever the fill page leaves unset.
    pattern = nullptr;
    FILL_PARAM fill = CVxImageParts::DefaultFrameFill();
    m_fillPage->GetFill(pattern, fill);
    return fill;
}

void CDesignSheet::OnPageChanged(int32_t kind, int32_t)
{
    // The rollback restores m_changingFrame on every return below.
    const QScopedValueRollback<bool> changing(m_changingFrame, true);
    std::string path;
    m_framePage->GetSelection(path);
    // A favourite frame's path is already located. The frame page's own selection is located here,
    // and a file that cannot be found ends the call before anything changes.
    if (kind == kFavoriteFrame) {
        path = m_chosenFile;
    } else if (!path.empty()) {
        path = LocateFrameFile(path);
        if (path.empty())
            return;
    }
    CVxImageItem* pattern = nullptr;
    const FILL_PARAM fill = CurrentFill(pattern);
    CVxParts* managed = ManagedFramePart();
    // An empty path means the frame page chose no frame, so the managed frame is removed.
    // kFillChanged only recolours it, with the same fill and pattern the page reports. Both cases
    // need a managed frame.
    if (path.empty() || kind == kFillChanged) {
        if (!managed)
            return;
        if (kind == kFillChanged) {
            m_view.Document().SetDecoFrameFill(managed, fill, pattern);
            return;
        }
        // A locked frame is neither removed nor replaced, and the user is told why.
        if (managed->IsLocked()) {
            message_box::Show(string_table::Load(own_string::kFrameLockedDelete), message_box::iconExclamation, {},
                              this);
            return;
        }
        RemoveManagedFrame();
        return;
    }
    // The old frame is deleted before the new one is laid, so the card never holds two frames.
    const bool replaced = managed != nullptr;
    if (managed) {
        if (managed->IsLocked()) {
            message_box::Show(string_table::Load(own_string::kFrameLockedUpdate), message_box::iconExclamation, {},
                              this);
            return;
        }
        RemoveManagedFrame();
    }
    LayNewFrame(path, fill, pattern);
    if (replaced)
        m_view.InvalidateAll(true);
}

void CDesignSheet::RemoveManagedFrame()
{
    // ManagedFramePart is asked again here, so with nothing bound it deletes the card's marked
    // frame. Unbind follows the deletion.
    m_view.Document().DeletePart(ManagedFramePart());
    m_managed.Unbind();
    m_view.InvalidateAll(true);
}

void CDesignSheet::LayNewFrame(const std::string& path, const FILL_PARAM& fill, const CVxImageItem* pattern)
{
    // When laying fails, nothing is bound, and the frame stays unmanaged until the next selection.
    if (CVxImageParts* laid = deco_frame::Lay(m_view.Document(), path, fill, pattern))
        m_managed.Bind(laid);
}

bool CDesignSheet::IsPortraitCard() { return m_view.Document().IsPortraitCard(m_view.GetCurrentCard()); }
