#pragma once
// CDesignSheet: the sheet of the design pane, five pages in this order: the
// design chooser, the favourite designs, the decorative frame chooser, the
// favourite frames and the frame's fill. It keeps the one decorative frame
// of the current card that it manages (by serial, so an undo or a deletion
// never leaves it pointing at a lost part) and lays a new frame over the
// card, recolours it or removes it as the pages report.
#include "app/document/BoundPart.h"
#include "app/panes/common/FrameFillOwner.h"
#include "app/panes/photo/PhotoFramePage.h"
#include "app/panes/common/PictureBrowserHost.h"
#include "app/panes/common/PropertySheet.h"
#include "framework/bitmap/ImageEffect.h"
#include "framework/params/DrawParams.h"

#include <memory>
#include <string>

class CDesignSelectDialog;
class CFavoriteImagePage;
class CPhotoFrameStylePage;
class CKadri7View;
class CVxImageItem;

class CDesignSheet : public CVxPropertySheet, public FramePageOwner, public CFrameFillOwner {
    Q_OBJECT
public:
    enum Page : int32_t { kChooserPage = 0, kDesignFavoritesPage = 1, kFramePage = 2, kFrameFavoritesPage = 3,
                          kFillPage = 4 };
    // Page-changed kinds: a frame chosen or removed, its fill changed, a
    // favourite frame picked.
    enum ChangeKind : int32_t { kFrameChosen = 1, kFillChanged = 3, kFavoriteFrame = 9 };

    CDesignSheet(CKadri7View& view, QWidget* parent, int32_t firstPage);
    ~CDesignSheet() override;

    // Takes the card's decorative frame as the managed one and shows its fill
    // (the default fill without one).
    void OnInitDialog();
    void OnSelectionChanged(CVxParts* part) override;
    void OnPageChanged(int32_t kind, int32_t argument) override;
    void Refresh(int32_t argument) override;
    CVxParts* GetBoundPart() override { return ManagedFramePart(); }

    void AddFavoriteDesign(const CAlbumObj& entry);
    // Applying a design replaced the card's content.
    void ForgetFramePart();
    // The frame selected last, or else the card's decorative frame; null without one.
    CVxParts* ManagedFramePart() const;

    // The frame chooser's owner.
    int32_t IsPhotoSheet() const override { return 0; }
    bool IsPortraitCard() override;
    bool HasCurrentFrame() override { return ManagedFramePart() != nullptr; }
    void SetFramePath(const std::string&) override {}
    void PageChanged(int32_t kind, int32_t argument) override { OnPageChanged(kind, argument); }
    void AddFavoriteFrame(const CAlbumObj& entry) override;
    // The fill page's owner.
    CVxImageParts* GetCurrentFrame() override;

    CDesignSelectDialog* Chooser() const { return m_chooser; }
    CFavoriteImagePage* DesignFavorites() const { return m_designFavorites; }
    CPhotoFramePage* FramePage() const { return m_framePage; }
    CFavoriteImagePage* FrameFavorites() const { return m_frameFavorites; }
    CPhotoFrameStylePage* FillPage() const { return m_fillPage; }
    const std::string& ChosenFile() const { return m_chosenFile; }

    // A new frame's picture effect: the colour 0xFEFEFE is see-through.
    static ImageEffect FramePictureEffect();

private:
    // The hosts of the two favourites pages: a picked favourite is applied.
    class FrameFavoritesHost;
    class DesignFavoritesHost;

    // A favourite frame picked: its file found (on the product disc when it
    // is missing here) and laid over the card.
    void ApplyFavoriteFrame(const std::string& path);
    void ApplyFavoriteDesign(const std::string& path);
    // The frame path as a file that exists: itself, or the same file on the
    // product disc; empty (after telling the user) when there is none.
    std::string LocateFrameFile(const std::string& path);
    void RemoveManagedFrame();
    void LayNewFrame(const std::string& path, const FILL_PARAM& fill, const CVxImageItem* pattern);
    // The fill block the fill page sets, over the default fill; its pattern picture.
    FILL_PARAM CurrentFill(CVxImageItem*& pattern) const;

    CKadri7View& m_view;
    std::unique_ptr<FrameFavoritesHost> m_frameHost;
    std::unique_ptr<DesignFavoritesHost> m_designHost;
    CDesignSelectDialog* m_chooser = nullptr;
    CFavoriteImagePage* m_designFavorites = nullptr;
    CPhotoFramePage* m_framePage = nullptr;
    CFavoriteImagePage* m_frameFavorites = nullptr;
    CPhotoFrameStylePage* m_fillPage = nullptr;
    BoundPart m_managed;
    std::string m_chosenFile;
    bool m_changingFrame = false;
};
