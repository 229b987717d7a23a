#pragma once
// CViewImage: the side pane of the picture tool. "挿入" asks for a picture
// file and puts it on the card as a new picture object (a metafile as a
// metafile object). Below, the picture browsers: the illustration
// collection, the user's folders and the favourite illustrations; a double
// click on a thumbnail inserts its picture. "スキャナ" brings one in from a
// scanner. In mode 1 (the picture of a merge frame) neither button inserts.
#include "app/mainframe/SidePane.h"
#include "app/panes/PictureBrowserHost.h"
#include "platform/core/Volumes.h"

#include <filesystem>

class CFavoriteImagePage;
class CKadri7Doc;
class CViewerPage;
class QPushButton;
class QTabWidget;

class CViewImage : public CSidePane, public PictureBrowserHost {
    Q_OBJECT
public:
    enum ControlId : int { kInsert = 32780, kTwain = 32958 };

    CViewImage(CKadri7Doc& document, int32_t mode, QWidget* parent);

    // Asks for a picture file and inserts it.
    void OnInsert();
    // Puts the picture file on the current card; false when it could not be read.
    bool InsertFile(const std::filesystem::path& file);

    // 0x402: the collection page reads its collection.
    void OnPaneMessage(uint32_t message) override;

    void InsertChosenPicture(const std::string& path) override;
    // Illustrations are inserted, never applied: nothing to do.
    void ApplyImageFile(const std::string&) override {}
    void AddFavoriteImage(const CAlbumObj& entry) override;

    CViewerPage* CollectionPage() const { return m_collection; }
    CViewerPage* FilePage() const { return m_files; }
    CFavoriteImagePage* FavoritePage() const { return m_favorites; }

private:
    CKadri7Doc& m_doc;
    SystemVolumeSource m_volumes;
    QTabWidget* m_tabs = nullptr;
    CViewerPage* m_collection = nullptr;
    CViewerPage* m_files = nullptr;
    CFavoriteImagePage* m_favorites = nullptr;
};
