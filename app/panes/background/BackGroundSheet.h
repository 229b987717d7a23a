#pragma once
// CBackGroundSheet: the background sheet of the background pane, six pages
// in this order: the background collection, the user's folders, the
// favourite backgrounds, a solid colour, a gradient and the picture's
// adjustment. It hosts the picture browsers of backgrounds: a picture
// chosen there becomes the card's background at once.
#include "app/panes/background/BackGroundSheetLogic.h"
#include "app/panes/common/PictureBrowserHost.h"
#include "platform/core/Volumes.h"

#include <QTabWidget>

class CBackGroundColorPage;
class CBackGroundGradPage;
class CBackGroundStylePage;
class CFavoriteImagePage;
class CKadri7View;
class CVxBackGround;
class CViewerPage;

class CBackGroundSheet : public QTabWidget, public PictureBrowserHost {
    Q_OBJECT
public:
    CBackGroundSheet(CKadri7View& view, QWidget* parent = nullptr);
    ~CBackGroundSheet() override;

    // A deep copy of the background becomes the working copy; the pages
    // show it.
    void LoadBackground(const CVxBackGround& background);
    void ClearSelections();

    void InsertChosenPicture(const std::string&) override {}
    void ApplyImageFile(const std::string& path) override;
    void AddFavoriteImage(const CAlbumObj& entry) override;

    BackGroundSheetLogic& Logic() { return m_logic; }
    CViewerPage* CollectionPage() const { return m_collection; }
    CViewerPage* FilePage() const { return m_files; }
    CFavoriteImagePage* FavoritePage() const { return m_favorites; }
    CBackGroundColorPage* ColorPage() const { return m_colour; }
    CBackGroundGradPage* GradPage() const { return m_grad; }
    CBackGroundStylePage* StylePage() const { return m_style; }

private:
    void ShowWorkingCopy();

    CKadri7View& m_view;
    BackGroundSheetLogic m_logic;
    SystemVolumeSource m_volumes;
    CViewerPage* m_collection = nullptr;
    CViewerPage* m_files = nullptr;
    CFavoriteImagePage* m_favorites = nullptr;
    CBackGroundColorPage* m_colour = nullptr;
    CBackGroundGradPage* m_grad = nullptr;
    CBackGroundStylePage* m_style = nullptr;
};
