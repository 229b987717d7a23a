#pragma once
// CFavoriteImagePage: the favourite illustrations (kind 0) or backgrounds
// (kind 1) as a scrolling grid of thumbnails; the same page serves the
// other lists (frames, designs, photos) on light grey. A click picks a
// favourite (anything but an illustration is applied at once through the
// host), a double click on an illustration inserts it, the right button
// shows an illustration's or background's preview; "削除" and "全て削除"
// remove favourites after asking. The list is read from its file when the
// page is made and written when it is destroyed.
#include "library/Favorites.h"
#include "library/ThumbGrid.h"

#include <QWidget>

#include <filesystem>
#include <memory>

class PictureBrowserHost;
class QButtonGroup;
class QPushButton;
class QScrollBar;
class FavoriteFrame;

class CFavoriteImagePage : public QWidget {
    Q_OBJECT
public:
    enum ControlId : int {
        kSmall = 1752, kStandard = 1748, kUnused = 1745, kLarge = 1742, kPreview = 1124,
        kDelete = 2230, kDeleteAll = 2233, kFrame = 1010, kScroll = 1004
    };

    CFavoriteImagePage(int32_t kind, PictureBrowserHost& host, std::filesystem::path userDataFolder,
                       QWidget* parent = nullptr);
    CFavoriteImagePage(FavoriteListKind list, PictureBrowserHost& host, std::filesystem::path userDataFolder,
                       QWidget* parent = nullptr);
    ~CFavoriteImagePage() override;

    // Adds a copy of the entry, telling the user when the list is full, the
    // path is listed already or the copy failed.
    void AddFavorite(const CAlbumObj& entry);
    void ClearSelection();
    void OnDelete();
    void OnDeleteAll();
    void TogglePreview();
    void SetSizeChoice(int32_t choice);

    const FavoriteList& List() const { return m_list; }
    int32_t Selection() const { return m_selection; }
    const std::string& CurrentPath() const { return m_path; }
    bool PreviewMode() const { return m_previewMode; }
    const thumb_grid::Layout& GridLayout() const { return m_layout; }
    thumb_grid::Size ThumbSize() const { return m_thumb; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class FavoriteFrame;
    void UpdateLayout();
    void UpdateButtons();
    void Paint(QPainter& painter);
    void OnPress(QPoint point, Qt::MouseButton button, bool doubleClick);
    int32_t HitTest(QPoint point) const;
    void Pick(int32_t index);

    bool IsIllustrations() const { return m_list.Kind() == FavoriteListKind::illustrations; }
    bool IsImageList() const { return IsIllustrations() || m_list.Kind() == FavoriteListKind::backgrounds; }

    PictureBrowserHost& m_host;
    std::filesystem::path m_userData;
    FavoriteList m_list;
    bool m_loaded = false;
    int32_t m_selection = -1;
    int32_t m_sizeChoice = 1;
    std::string m_path;
    bool m_previewMode = false;
    std::unique_ptr<CNewAlbumObj> m_preview;
    thumb_grid::Size m_thumb{120, 120};
    thumb_grid::Layout m_layout;

    QButtonGroup* m_sizes = nullptr;
    QPushButton* m_previewButton = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_deleteAll = nullptr;
    FavoriteFrame* m_frame = nullptr;
    QScrollBar* m_scroll = nullptr;
};
