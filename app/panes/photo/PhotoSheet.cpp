/*
 * Builds the photo sheet's six tabs and routes what they report. Photo changes go through
 * PhotoSheetLogic, whose hooks read, replace and copy into the current card's background. Frame
 * changes are made on the view by ChangeFrame, which takes the fill from the fill page. A card
 * contents subscription reloads the background and frame fill when the shown card's contents are
 * replaced, as undo and redo do. Selecting a frame on the card refreshes the fill page and brings
 * the frame tab forward.
 */
#include "app/panes/photo/PhotoSheet.h"

#include "app/document/Kadri7Doc.h"
#include "app/panes/common/DecoFrameRoad.h"
#include "app/panes/common/FavoritePage.h"
#include "app/panes/photo/PhotoFilePage.h"
#include "app/panes/photo/PhotoFrameStylePage.h"
#include "app/panes/photo/PhotoStylePage.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/EventDefine.h"
#include "framework/parts/PartsPage.h"
#include "pictures/ImageParts.h"
#include "platform/ui/MessageBox.h"
#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "view/Kadri7View.h"

#include <cmath>

namespace {
// These are the string table ids of two tab titles.
constexpr uint32_t kFavoriteFramesTitle = 42301;
constexpr uint32_t kStyleTitle = 42248;

QString Title(uint32_t id) { return QString::fromStdString(string_table::LoadUtf8(id)); }

// The card rectangle of the view in whole document units.
DRect ActiveCardRect(const CKadri7View& view)
{
    const DRect shown = view.GetShownRect();
    // Each edge is truncated toward zero, so 10.7 gives 10 and -1.5 gives -1.
    return DRect{std::trunc(shown.left), std::trunc(shown.top), std::trunc(shown.right), std::trunc(shown.bottom)};
}
} // namespace

CPhotoSheet::CPhotoSheet(CKadri7View& view, QWidget* parent)
    : QTabWidget(parent), m_view(view),
      m_logic(
          PhotoSheetLogic::Target{
              [&view]() -> CVxBackGround* {
                  // This hook reads the current card's background and gives null when there is no
                  // card.
                  CVxPartsPage* card = view.GetCurrentCard();
                  return card ? card->GetBackGround() : nullptr;
              },
              [&view](CVxBackGround* background) { return view.SetBackground(background, 0); },
              [&view](const CVxBackGround& from) -> int32_t {
                  // The edited background's fill, picture block, fit mode and effect are copied
                  // onto the card's own background after one undo step is pushed, so the copy
                  // undoes as a whole. The result is 0 when there is no background to copy into.
                  CVxPartsPage* card = view.GetCurrentCard();
                  CVxBackGround* current = card ? card->GetBackGround() : nullptr;
                  if (!current)
                      return 0;
                  if (CVxEventDefine* host = view.GetHost())
                      host->PushUndo();
                  current->SetFill(from.GetFill());
                  current->SetPictureBlock(from.GetPictureBlock());
                  current->SetFitMode(from.GetFitMode());
                  current->SetBlockEffect(from.GetBlockEffect());
                  // The background is refitted to the shown rectangle because the fit mode or the
                  // picture may have changed.
                  card->FitBackGround(view.GetShownRect());
                  view.InvalidateAll(true);
                  view.SetDocModified();
                  return 1;
              },
              [&view] { return ActiveCardRect(view); }})
{
    // The file page's hooks read the edited flag, report kPhotoFile, store a chosen path as
    // m_favoritePath and add favourites through the sheet.
    m_file = new CPhotoFilePage({[this] { return m_logic.Edited(); }, [this] { PageChanged(PhotoSheetLogic::kPhotoFile); },
                                 [this](const std::string& path) { m_favoritePath = path; },
                                 [this](const CAlbumObj& entry) { AddFavoritePhoto(entry); }},
                                m_volumes);
    // The sheet itself hosts the photo favourites, while the frame favourites get m_frameHost, so
    // an entry chosen there is applied as a frame.
    m_favoritePhotos = new CFavoriteImagePage(FavoriteListKind::photos, *this, ProgramFolders::UserDataFolder());
    m_style = new CPhotoStylePage({[this] { return m_logic.Edited(); }, [this] { PageChanged(PhotoSheetLogic::kAdjusted); },
                                   [this] { return GetSelectedPhotoPath(); }, [&view] { return ActiveCardRect(view); }});
    // The logic gets its hooks into the pages only here, once m_file and m_style exist.
    m_logic.SetPages({[this](std::string& path, bool reset) { return m_file->CopySelectedPath(path, reset); },
                      [this] { m_style->StoreToBackground(); },
                      [this](bool hasPath) { m_style->OnNewPicture(hasPath); }});
    m_framePage = new CPhotoFramePage(*this);
    m_favoriteFrames = new CFavoriteImagePage(FavoriteListKind::photoFrames, m_frameHost, ProgramFolders::UserDataFolder());
    m_fill = new CPhotoFrameStylePage(this);
    addTab(m_file, QStringLiteral("写真の指定"));
    addTab(m_favoritePhotos, QStringLiteral("お気に入り写真"));
    addTab(m_framePage, QStringLiteral("飾り枠"));
    addTab(m_favoriteFrames, Title(kFavoriteFramesTitle));
    addTab(m_style, Title(kStyleTitle));
    addTab(m_fill, QStringLiteral("飾り枠塗り色"));
    // The fill page starts with the card frame's fill, or with the default fill when there is no
    // frame.
    ShowFrameFill();
    m_cardContents = view.Document().CardContents().Listen([this](const CardContentsChange& change) {
        CVxPartsPage* card = m_view.GetCurrentCard();
        // Only a replacement of the card being shown matters here.
        if (change.kind == CardContentsChange::contentsReplaced && card && change.card == card) {
            LoadBackground(card->GetBackGround());
            ShowFrameFill();
        }
    });
}

CPhotoSheet::~CPhotoSheet() = default;

void CPhotoSheet::LoadBackground(CVxBackGround* cardBackground)
{
    m_logic.LoadBackground(cardBackground);
    m_style->Reload();
}

void CPhotoSheet::PageChanged(int32_t kind, int32_t)
{
    switch (kind) {
    case PhotoSheetLogic::kPhotoFile:
    case PhotoSheetLogic::kAdjusted:
    case PhotoSheetLogic::kFavoritePhoto:
        m_logic.ChangePhoto(kind, m_favoritePath);
        // kAdjusted comes from the style page's own report, so that page is not reloaded after it.
        if (kind != PhotoSheetLogic::kAdjusted)
            m_style->Reload();
        break;
    // Every other kind is handled as a frame change.
    default: ChangeFrame(kind); break;
    }
}

CVxImageParts* CPhotoSheet::GetCurrentFrame() { return dynamic_cast<CVxImageParts*>(m_view.FindDecoFramePart()); }

void CPhotoSheet::ShowFrameFill()
{
    const CVxImageParts* frame = GetCurrentFrame();
    if (frame)
        m_fill->SetFill(frame->GetFrameFill(), frame->GetFramePattern());
    else
        m_fill->SetFill(CVxImageParts::DefaultFrameFill(), nullptr);
}

void CPhotoSheet::ChangeFrame(int32_t kind)
{
    std::string path;
    if (kind == PhotoSheetLogic::kFrame)
        m_framePage->GetSelection(path);
    else if (kind == PhotoSheetLogic::kFavoriteFrame)
        path = m_favoritePath;
    // Only a frame-page choice or a favourite frame brings a path. A path that deco_frame::Locate
    // turns into an empty one drops the whole change.
    if (!path.empty() && kind != PhotoSheetLogic::kFrameFill && (path = deco_frame::Locate(path, this)).empty())
        return;
    FILL_PARAM fill = CVxImageParts::DefaultFrameFill();
    CVxImageItem* pattern = nullptr;
    // The fill page overwrites the default only after it has been shown, so a frame laid before
    // then gets DefaultFrameFill.
    m_fill->GetFill(pattern, fill);
    CVxImageParts* frame = GetCurrentFrame();
    if (!path.empty() && kind != PhotoSheetLogic::kFrameFill) {
        // A new frame in the place of the old one.
        if (frame && frame->IsLocked()) {
            message_box::Show(string_table::Load(own_string::kFrameLockedUpdate), message_box::iconExclamation, {},
                              this);
            return;
        }
        // The old frame is deleted first, so the new one takes its place.
        if (frame)
            m_view.DeletePart(frame);
        deco_frame::Lay(m_view.Document(), path, fill, pattern);
        if (frame)
            m_view.InvalidateAll(true);
        // This lets the frame page's buttons follow the frame just laid.
        m_framePage->UpdateButtons();
        return;
    }
    if (!frame)
        return;
    // A recolour keeps the frame and gives it the fill page's fill and pattern.
    if (kind == PhotoSheetLogic::kFrameFill) {
        m_view.SetDecoFrameFill(frame, fill, pattern);
        return;
    }
    // Any other kind without a path removes the frame, for example the frame page's selection
    // after "枠なし"; a locked frame is kept and the user is told.
    if (frame->IsLocked()) {
        message_box::Show(string_table::Load(own_string::kFrameLockedDelete), message_box::iconExclamation, {}, this);
        return;
    }
    m_view.DeletePart(frame);
    m_view.InvalidateAll(true);
    // The frame page's selection is cleared now that no frame is left.
    m_framePage->SyncWithPart();
}

void CPhotoSheet::SelectionChanged(CVxParts* part)
{
    // A frame chosen on the card brings its page forward and its fill.
    if (auto* frame = dynamic_cast<CVxImageParts*>(part); frame && frame->IsDecoFrame()) {
        ShowFrameFill();
        if (currentWidget() != m_framePage)
            setCurrentWidget(m_framePage);
    }
    // Null comes also when the pane lets go of a deleted object: the page
    // keeps the frame it just laid shown as chosen.
    if (part)
        m_framePage->SyncWithPart();
}

// The result is 0 unless the adjustment page is current, in which case that page decides.
int32_t CPhotoSheet::IsEditFocused() const { return currentWidget() == m_style ? m_style->IsEditFocused() : 0; }

std::string CPhotoSheet::GetSelectedPhotoPath() const { return m_file->SelectedPath(); }

void CPhotoSheet::AddFavoritePhoto(const CAlbumObj& entry) { m_favoritePhotos->AddFavorite(entry); }

void CPhotoSheet::AddFavoriteFrame(const CAlbumObj& entry) { m_favoriteFrames->AddFavorite(entry); }

void CPhotoSheet::FrameFavoriteHost::ApplyImageFile(const std::string& path)
{
    // The path is stored before the report because ChangeFrame takes the kFavoriteFrame path from
    // m_favoritePath.
    m_sheet.m_favoritePath = path;
    m_sheet.PageChanged(PhotoSheetLogic::kFavoriteFrame);
}

void CPhotoSheet::ApplyImageFile(const std::string& path)
{
    // The path is stored first because PageChanged passes m_favoritePath to ChangePhoto.
    m_favoritePath = path;
    PageChanged(PhotoSheetLogic::kFavoritePhoto);
}

// The document decides for the current card, which may be null.
bool CPhotoSheet::IsPortraitCard() { return m_view.Document().IsPortraitCard(m_view.GetCurrentCard()); }
