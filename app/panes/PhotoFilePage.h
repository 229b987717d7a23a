#pragma once
// CPhotoFilePage: the "写真の指定" page of the photo sheet: a history of
// five folders and 参照, the folder's pictures (metafiles left out) as a
// scrolling grid of thumbnail buttons in three sizes, kept in the folder's
// thumbnail cache. A click makes the photo the card's background;
// "写真削除" removes it; "お気に入りに追加" keeps it as a favourite.
#include "app/panes/PhotoFileRules.h"
#include "library/AlbumObj.h"
#include "library/FolderCache.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>

class CNewThumbNailButton;
class CVxBackGround;
class QButtonGroup;
class QComboBox;
class QFrame;
class QPushButton;
class QScrollBar;

class CPhotoFilePage : public QWidget {
    Q_OBJECT
public:
    enum ControlId : int {
        kHistory = 1863, kBrowse = 922, kGridFrame = 1862, kScroll = 1864, kSmall = 2041, kStandard = 2042,
        kLarge = 2043, kRemove = 2065, kAddFavorite = 2234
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
    // Thumbnail button k of the grid shown clicked.
    void ClickThumb(int32_t k);
    void RemovePhoto();
    void AddFavorite();
    void SetThumbSize(int32_t size);
    // Rows up (negative) or down from the position, clamped.
    void ScrollBy(int32_t rows);

    const std::filesystem::path& Folder() const { return m_folder; }
    const AlbumObjList& Entries() const { return m_entries; }
    int32_t Selection() const { return m_selection; }
    int32_t ThumbSize() const { return m_thumbSize; }
    QScrollBar* ScrollBar() const { return m_scroll; }
    QComboBox* History() const { return m_history; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Browse();
    void OnHistoryChosen(int index);
    void ShowFolder(const std::filesystem::path& folder);
    void Scan();
    void UpdateScrollRange();
    void LayoutGrid();
    void UpdateFavoriteButton();
    std::vector<std::string> HistoryItems() const;
    void SetHistoryItems(const std::vector<std::string>& items);

    Sheet m_sheet;
    FolderScanner m_scanner;
    std::filesystem::path m_folder;
    AlbumObjList m_entries;
    int32_t m_thumbSize = 1;
    int32_t m_selection = -1;
    int32_t m_firstShown = 0;
    std::string m_selectedPath;

    QComboBox* m_history = nullptr;
    QFrame* m_gridFrame = nullptr;
    QScrollBar* m_scroll = nullptr;
    QButtonGroup* m_sizes = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_favorite = nullptr;
    std::array<CNewThumbNailButton*, photo_file::kButtonCount> m_buttons{};
};
