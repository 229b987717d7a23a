/*
 * Builds the photo sheet's three tabs and wires them to PhotoSheetLogic, which holds the edited
 * background. The logic's target callbacks reach the view's current card: they read its
 * background, set one, copy an edited background into it as one undo step, and give the card
 * rectangle. The pages report changes through PageChanged, which passes the kind and
 * m_favoritePath to the logic. Chosen favourite photos arrive through ApplyImageFile.
 */
#include "app/panes/PhotoSheet.h"

#include "app/panes/FavoritePage.h"
#include "app/panes/PhotoFilePage.h"
#include "app/panes/PhotoStylePage.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/EventDefine.h"
#include "framework/parts/PartsPage.h"
#include "platform/core/ProgramFolders.h"
#include "resources/StringTable.h"
#include "view/Kadri7View.h"

#include <cmath>

namespace {
constexpr int32_t kPhotoFavorites = 2; // the favourites list of photos
constexpr uint32_t kFavoritePhotosTitle = 42300;
constexpr uint32_t kStyleTitle = 42248;

QString Title(uint32_t id) { return QString::fromStdString(string_table::LoadUtf8(id)); }

// The card rectangle of the view in whole document units.
DRect ActiveCardRect(const CKadri7View& view)
{
    const DRect shown = view.GetShownRect();
    // Each edge is truncated toward zero, so a left of 12.7 becomes 12 and a top of -3.4 becomes
    // -3.
    return DRect{std::trunc(shown.left), std::trunc(shown.top), std::trunc(shown.right), std::trunc(shown.bottom)};
}
} // namespace

CPhotoSheet::CPhotoSheet(CKadri7View& view, QWidget* parent)
    : QTabWidget(parent), m_view(view),
      m_logic(
          PhotoSheetLogic::Target{
              [&view]() -> CVxBackGround* {
                  CVxPartsPage* card = view.GetCurrentCard();
                  return card ? card->GetBackGround() : nullptr;
              },
              [&view](CVxBackGround* background) { return view.SetBackground(background, 0); },
              [&view](const CVxBackGround& from) -> int32_t {
                  // Without a current card or background nothing is copied and 0 is returned.
                  // Otherwise an undo snapshot is pushed before fill, picture, fit mode and effect
                  // are copied. Then the background is refitted to the shown rect, the view is
                  // redrawn and marked modified, and 1 is returned.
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
                  card->FitBackGround(view.GetShownRect());
                  view.InvalidateAll(true);
                  view.SetDocModified();
                  return 1;
              },
              [&view] { return ActiveCardRect(view); }})
{
    // photoChanged reports kPhotoFile, and setFavoritePath stores into m_favoritePath, which
    // PageChanged later hands to the logic.
    m_file = new CPhotoFilePage({[this] { return m_logic.Edited(); }, [this] { PageChanged(PhotoSheetLogic::kPhotoFile); },
                                 [this](const std::string& path) { m_favoritePath = path; },
                                 [this](const CAlbumObj& entry) { AddFavoritePhoto(entry); }},
                                m_volumes);
    m_favoritePhotos = new CFavoriteImagePage(kPhotoFavorites, *this, ProgramFolders::UserDataFolder());
    m_style = new CPhotoStylePage({[this] { return m_logic.Edited(); }, [this] { PageChanged(PhotoSheetLogic::kAdjusted); },
                                   [this] { return GetSelectedPhotoPath(); }, [&view] { return ActiveCardRect(view); }});
    // SetPages is called once both pages exist, since its callbacks dereference m_file and
    // m_style.
    m_logic.SetPages({[this](std::string& path, bool reset) { return m_file->CopySelectedPath(path, reset); },
                      [this] { m_style->StoreToBackground(); },
                      [this](bool hasPath) { m_style->OnNewPicture(hasPath); }});
    addTab(m_file, QStringLiteral("写真の指定"));
    addTab(m_favoritePhotos, Title(kFavoritePhotosTitle));
    addTab(m_style, Title(kStyleTitle));
}

CPhotoSheet::~CPhotoSheet() = default;

void CPhotoSheet::LoadBackground(CVxBackGround* cardBackground)
{
    m_logic.LoadBackground(cardBackground);
    m_style->Reload();
}

void CPhotoSheet::PageChanged(int32_t kind)
{
    switch (kind) {
    case PhotoSheetLogic::kPhotoFile:
    case PhotoSheetLogic::kAdjusted:
    case PhotoSheetLogic::kFavoritePhoto:
        m_logic.ChangePhoto(kind, m_favoritePath);
        // The style page reloads after a new file or favourite photo, but not for kAdjusted, which
        // the style page itself reported.
        if (kind != PhotoSheetLogic::kAdjusted)
            m_style->Reload();
        break;
    default: break;
    }
}

void CPhotoSheet::SelectionChanged(CVxParts*) {}

// Reports 0 unless the style page is the current tab.
int32_t CPhotoSheet::IsEditFocused() const { return currentWidget() == m_style ? m_style->IsEditFocused() : 0; }

std::string CPhotoSheet::GetSelectedPhotoPath() const { return m_file->SelectedPath(); }

void CPhotoSheet::AddFavoritePhoto(const CAlbumObj& entry) { m_favoritePhotos->AddFavorite(entry); }

void CPhotoSheet::ApplyImageFile(const std::string& path)
{
    // The path is stored first because PageChanged hands m_favoritePath to the logic as the new
    // photo.
    m_favoritePath = path;
    PageChanged(PhotoSheetLogic::kFavoritePhoto);
}
