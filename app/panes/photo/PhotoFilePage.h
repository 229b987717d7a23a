#pragma once
// CPhotoFilePage: the "写真の指定" page of the photo sheet: a history of
// five folders and 参照, the folder's pictures (metafiles left out) as a
// scrolling grid of thumbnail buttons in three sizes, kept in the folder's
// thumbnail cache. The folder is listed and its thumbnails made while the
// window answers: the grid fills as they come, and a picture whose
// thumbnail cannot be made leaves it. A click makes the photo the card's background;
// "写真削除" removes it; "お気に入りに追加" keeps it as a favourite.
#include "app/panes/photo/PhotoFileRules.h"
#include "library/AlbumObj.h"
#include "library/FolderLoader.h"

#include <QWidget>

#include <functional>
#include <string>

class CVxBackGround;
class QButtonGroup;
class QComboBox;
class QPushButton;
class QScrollBar;
class ThumbButtonGrid;

class CPhotoFilePage : public QWidget {
    Q_OBJECT
public:
    enum ControlId : int {
        kHistory = 1863, kBrowse = 922, kSmall = 2041, kStandard = 2042, kLarge = 2043, kRemove = 2065,
        kAddFavorite = 2234
    };
    struct Sheet {
        std::function<CVxBackGround*()> edited;
        std::function<void()> photoChanged;                  // the selected photo changed or was removed
        std::function<void(const std::string&)> setFavoritePath;
        std::function<void(const CAlbumObj&)> addFavorite;
    };
    CPhotoFilePage(Sheet sheet, const VolumeSource& volumes, QWidget* parent = nullptr);
    // Writes the history and the thumb size.
    ~CPhotoFilePage() override;

    // The selected photo's path (CP932) into path; with reset the edited
    // background becomes a picture background, or none without a photo.
    bool CopySelectedPath(std::string& path, bool reset);
    const std::string& SelectedPath() const { return m_selectedPath; }

    // The folder chosen by 参照: to the top of the history, and shown.
    void OpenFolder(const std::filesystem::path& folder);
    // The thumbnail of the entry clicked.
    void SelectEntry(int32_t index);
    void RemovePhoto();
    void AddFavorite();
    void SetThumbSize(int32_t size);

    const std::filesystem::path& Folder() const { return m_folder; }
    // The photos shown, in the grid's order.
    const std::vector<CAlbumObj*>& Entries() const { return m_entries; }
    // Whether the folder is still being listed, its thumbnails made or its
    // cache written.
    bool Busy() const { return m_loader.Busy(); }
    int32_t Selection() const { return m_selection; }
    int32_t ThumbSize() const { return m_thumbSize; }
    ThumbButtonGrid* Grid() const { return m_grid; }
    QScrollBar* ScrollBar() const;
    QComboBox* History() const { return m_history; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Browse();
    void OnHistoryChosen(int index);
    void ShowFolder(const std::filesystem::path& folder);
    // The grid shows the photos of the listing as it stands; fresh: from
    // the top (or the selection), else where it was scrolled.
    void ShowPhotos(bool fresh);
    // Asks for the thumbnails the grid shows before the others.
    void HurryShownThumbnails();
    void UpdateFavoriteButton();
    std::vector<std::string> HistoryItems() const;
    void SetHistoryItems(const std::vector<std::string>& items);

    Sheet m_sheet;
    std::filesystem::path m_folder;
    // The folder's files as listed, metafiles and stand-ins among them, and
    // the rows the loader lists them in (this page shows no list).
    AlbumObjList m_listed;
    std::vector<FolderListRow> m_rows;
    // Of each listed file: its thumbnail is still being made.
    std::vector<bool> m_pending;
    // The photos shown: their index in m_listed, and the entries.
    std::vector<std::size_t> m_shown;
    std::vector<CAlbumObj*> m_entries;
    int32_t m_thumbSize = 1;
    int32_t m_selection = -1;
    std::string m_selectedPath;

    QComboBox* m_history = nullptr;
    ThumbButtonGrid* m_grid = nullptr;
    QButtonGroup* m_sizes = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_favorite = nullptr;

    // Fills m_listed; destroyed first, so nothing of the folder arrives
    // once the page is going.
    FolderLoader m_loader;
};
