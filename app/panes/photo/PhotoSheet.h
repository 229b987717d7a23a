#pragma once
// CPhotoSheet: the photo sheet of the photo pane, in this order: the photo
// file page, the favourite photos, the frame chooser, the favourite frames,
// the adjustment page and the frame's fill. A photo is the card's background (a picture fitted
// to the whole card); the sheet keeps an edited copy of it that the pages
// read and write, and turns every change they report into one undo step on
// the card. A decorative frame is a 1-bit picture object over the whole
// card, coloured by its fill.
#include "app/document/CardContentsNotice.h"
#include "app/panes/common/FrameFillOwner.h"
#include "app/panes/photo/PhotoFramePage.h"
#include "app/panes/photo/PhotoSheetLogic.h"
#include "app/panes/common/PictureBrowserHost.h"
#include "platform/core/Volumes.h"

#include <QTabWidget>

#include <string>

class CFavoriteImagePage;
class CPhotoFrameStylePage;
class CVxImageParts;
class CKadri7View;
class CPhotoFilePage;
class CPhotoStylePage;
class CVxBackGround;
class CVxParts;

class CPhotoSheet : public QTabWidget,
                    public PictureBrowserHost,
                    public CFrameFillOwner,
                    public FramePageOwner {
    Q_OBJECT
public:
    explicit CPhotoSheet(CKadri7View& view, QWidget* parent = nullptr);
    ~CPhotoSheet() override;

    // The card's background (or none) becomes the edited background.
    void LoadBackground(CVxBackGround* cardBackground);

    // The pages report their changes (PhotoSheetLogic::Kind).
    void PageChanged(int32_t kind, int32_t argument = 0) override;
    // The decorative frame on the current card, or null.
    CVxImageParts* GetCurrentFrame() override;
    // The view's selection changed.
    void SelectionChanged(CVxParts* part);
    int32_t IsEditFocused() const;
    std::string GetSelectedPhotoPath() const;
    void AddFavoritePhoto(const CAlbumObj& entry);
    void AddFavoriteFrame(const CAlbumObj& entry) override;
    int32_t IsPhotoSheet() const override { return 1; }
    bool IsPortraitCard() override;
    bool HasCurrentFrame() override { return GetCurrentFrame() != nullptr; }
    void SetFramePath(const std::string& path) override { m_framePath = path; }

    // A favourite photo chosen: it becomes the card's photo.
    void InsertChosenPicture(const std::string&) override {}
    void ApplyImageFile(const std::string& path) override;
    void AddFavoriteImage(const CAlbumObj& entry) override { AddFavoritePhoto(entry); }

    PhotoSheetLogic& Logic() { return m_logic; }
    CPhotoFilePage* FilePage() const { return m_file; }
    CFavoriteImagePage* FavoritePhotoPage() const { return m_favoritePhotos; }
    CPhotoStylePage* StylePage() const { return m_style; }
    CPhotoFramePage* FramePage() const { return m_framePage; }
    CFavoriteImagePage* FavoriteFramePage() const { return m_favoriteFrames; }
    CPhotoFrameStylePage* FillPage() const { return m_fill; }
    const std::string& FavoritePath() const { return m_favoritePath; }

private:
    // The frame favourites page picks a frame for the card.
    class FrameFavoriteHost : public PictureBrowserHost {
    public:
        explicit FrameFavoriteHost(CPhotoSheet& sheet) : m_sheet(sheet) {}
        void InsertChosenPicture(const std::string&) override {}
        void ApplyImageFile(const std::string& path) override;
        void AddFavoriteImage(const CAlbumObj& entry) override { m_sheet.AddFavoriteFrame(entry); }

    private:
        CPhotoSheet& m_sheet;
    };
    // Kinds 1, 3, 10 and the others: a frame placed, recoloured or removed.
    void ChangeFrame(int32_t kind);
    void ShowFrameFill();

    CKadri7View& m_view;
    // Undo and redo put another background on the card: the pages show it.
    CardContentsNotice::Subscription m_cardContents;
    FrameFavoriteHost m_frameHost{*this};
    PhotoSheetLogic m_logic;
    SystemVolumeSource m_volumes;
    std::string m_favoritePath;
    std::string m_framePath;
    CPhotoFilePage* m_file = nullptr;
    CFavoriteImagePage* m_favoritePhotos = nullptr;
    CPhotoStylePage* m_style = nullptr;
    CPhotoFramePage* m_framePage = nullptr;
    CFavoriteImagePage* m_favoriteFrames = nullptr;
    CPhotoFrameStylePage* m_fill = nullptr;
};
