#pragma once
// CPhotoSheet: the photo sheet of the photo pane, in this order: the photo
// file page, the favourite photos, the adjustment page. A photo is the
// card's background (a picture fitted to the whole card); the sheet keeps
// an edited copy of it that the pages read and write, and turns every change
// they report into one undo step on the card.
#include "app/panes/PhotoSheetLogic.h"
#include "app/panes/PictureBrowserHost.h"
#include "platform/core/Volumes.h"

#include <QTabWidget>

#include <string>

class CFavoriteImagePage;
class CKadri7View;
class CPhotoFilePage;
class CPhotoStylePage;
class CVxBackGround;
class CVxParts;

class CPhotoSheet : public QTabWidget, public PictureBrowserHost {
    Q_OBJECT
public:
    explicit CPhotoSheet(CKadri7View& view, QWidget* parent = nullptr);
    ~CPhotoSheet() override;

    // The card's background (or none) becomes the edited background.
    void LoadBackground(CVxBackGround* cardBackground);

    // The pages report their changes (PhotoSheetLogic::Kind).
    void PageChanged(int32_t kind);
    // The view's selection changed.
    void SelectionChanged(CVxParts* part);
    int32_t IsEditFocused() const;
    std::string GetSelectedPhotoPath() const;
    void AddFavoritePhoto(const CAlbumObj& entry);

    // A favourite photo chosen: it becomes the card's photo.
    void InsertChosenPicture(const std::string&) override {}
    void ApplyImageFile(const std::string& path) override;
    void AddFavoriteImage(const CAlbumObj& entry) override { AddFavoritePhoto(entry); }

    PhotoSheetLogic& Logic() { return m_logic; }
    CPhotoFilePage* FilePage() const { return m_file; }
    CFavoriteImagePage* FavoritePhotoPage() const { return m_favoritePhotos; }
    CPhotoStylePage* StylePage() const { return m_style; }
    const std::string& FavoritePath() const { return m_favoritePath; }

private:
    CKadri7View& m_view;
    PhotoSheetLogic m_logic;
    SystemVolumeSource m_volumes;
    std::string m_favoritePath;
    CPhotoFilePage* m_file = nullptr;
    CFavoriteImagePage* m_favoritePhotos = nullptr;
    CPhotoStylePage* m_style = nullptr;
};
