#pragma once
// CViewerPage: the picture browser page. In album mode (the collection
// page, "イラスト集" or "背景集") it shows the albums of a picture collection
// and each album's thumbnails from its package; in folder mode (the file
// page, " ファイル ") the user's folders and each folder's pictures with
// thumbnails kept in its folder cache. A tree of albums or folders, a list
// of the entries (name, size, time) and a grid of thumbnails that also
// shows a large preview; two splitter bars share the page between them.
// A chosen picture goes to the hosting pane: illustrations are inserted on
// a double click, backgrounds are applied on a click.
#include "library/AlbumCatalogue.h"
#include "library/AlbumObj.h"
#include "library/FolderCache.h"
#include "library/FolderLoader.h"
#include "library/FolderTree.h"
#include "library/ThumbGrid.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class NameTreeWidget;
class PictureBrowserHost;
class QButtonGroup;
class QFrame;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTreeWidget;
class QTreeWidgetItem;
class ThumbArea;

class CViewerPage : public QWidget {
    Q_OBJECT
public:
    enum class BrowseMode { album = 0, folder = 1 };
    enum ControlId : int {
        kSmall = 1752, kStandard = 1748, kUnused = 1745, kLarge = 1742, kPreview = 1124, kAddFavorite = 1122,
        kTree = 1814, kList = 2206, kVerticalBar = 1681, kHorizontalBar = 2202, kThumbArea = 1766, kScroll = 1597
    };
    // The template's size in pixels.
    static constexpr int kPageWidth = 316, kPageHeight = 472;

    // kind: 0 illustrations, 1 backgrounds. The folder page fills its tree
    // at once; the album page waits for Reinitialise.
    CViewerPage(BrowseMode mode, int32_t kind, PictureBrowserHost& host, const VolumeSource& volumes,
                QWidget* parent = nullptr);
    ~CViewerPage() override;

    // Album page: reads the collection's index (asking for the disc when it
    // is found nowhere) and fills the tree; 0 when there is no collection.
    int32_t Reinitialise();

    BrowseMode Mode() const { return m_mode; }
    int32_t Kind() const { return m_kind; }
    const std::string& SelectedPath() const { return m_selectedPath; }
    const std::string& CurrentAlbumText() const { return m_albumText; }
    const std::filesystem::path& CurrentFolder() const { return m_folder; }
    const AlbumObjList& Entries() const { return m_entries; }
    int32_t SelectedIndex() const { return m_selected; }
    bool PreviewOn() const { return m_previewOn; }
    // Whether the folder is still being listed, its thumbnails made or its
    // cache written.
    bool Loading() const { return m_loader.Busy(); }
    const thumb_grid::Layout& GridLayout() const { return m_layout; }
    thumb_grid::Size ThumbSize() const { return m_thumb; }

    // Opens an album ("album" or "album,sub") or a folder.
    void OpenLocation(const std::string& text);
    // Makes the index-th entry the selected one as a click on it does.
    void SelectEntry(int32_t index);
    void TogglePreview();
    void LeavePreview();
    void ClearSelection();
    // The size radio group: 0 small, 1 standard, 2 hidden standard, 3 large.
    void SetSizeChoice(int32_t choice);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class ThumbArea;
    void BuildControls();
    void ExchangeSettings(bool save);
    int32_t LayoutNumber() const;
    void SaveLayout();
    void RestoreLayout();
    void InsertListColumns();
    void ComputeThumbSize();
    void UpdateGridLayout();
    void UpdateButtons();
    void SetBrowseMode(bool forced);
    void RestoreLastLocation();
    void ClearEntries();
    // The folder's files listed: the list and the grid show them.
    void OnFolderListed();
    // Asks for the thumbnails the grid shows before the others.
    void HurryShownThumbnails();
    void FillList();
    void LoadPreview(const std::string& path);
    void OnEntryChosen(int32_t index, bool markRow);

    // Album tree.
    void FillAlbumTree();
    std::string AlbumItemPath(QTreeWidgetItem* item) const;
    // Folder tree.
    void RebuildFolderItems(const FolderNode* current);
    void ShowCurrentFolder();
    // The item's children made anew from its node.
    void SyncChildren(QTreeWidgetItem* item, const FolderNode* node);
    void RebuildFolderItemsLater(const FolderNode* current);
    QTreeWidgetItem* AddFolderItem(QTreeWidgetItem* parent, FolderNode* node);
    FolderNode* NodeOf(QTreeWidgetItem* item) const;
    QTreeWidgetItem* ItemOf(const FolderNode* node) const;
    void OnFolderExpanded(QTreeWidgetItem* item);
    void OnFolderCollapsed(QTreeWidgetItem* item);
    void OnFolderSelected(QTreeWidgetItem* item);
    bool SelectPathInTree(const std::filesystem::path& path);

    void OnTreeSelection(QTreeWidgetItem* item);
    void OnListClicked(QTreeWidgetItem* item);
    void OnScroll(int value);

    // Thumbnail area events.
    void PaintThumbArea(QPainter& painter);
    void OnThumbPress(QPoint point, Qt::MouseButton button, bool doubleClick);
    void OnThumbWheel(int delta);

    // Splitters.
    bool HandleSplitter(QWidget* bar, QEvent* event);

    BrowseMode m_mode;
    int32_t m_kind;
    PictureBrowserHost& m_host;
    int32_t m_sizeChoice = 1;
    std::string m_selectedPath;
    bool m_previewOn = false;
    std::filesystem::path m_folder;
    std::string m_albumText;
    std::unique_ptr<CNewAlbumObj> m_preview;
    bool m_rebuildGuard = false;
    AlbumObjList m_entries;
    std::vector<FolderListRow> m_rows;
    int32_t m_selected = -1;
    thumb_grid::Size m_thumb{120, 120};
    thumb_grid::Layout m_layout;
    std::string m_rememberedFolder, m_rememberedAlbum;
    std::string m_otherFolder, m_otherAlbum; // the other page's values, written back unchanged

    AlbumCatalogue m_catalogue;
    FolderTreeModel m_folders;

    QButtonGroup* m_sizes = nullptr;
    QPushButton* m_previewButton = nullptr;
    QPushButton* m_favoriteButton = nullptr;
    NameTreeWidget* m_tree = nullptr;
    QTreeWidget* m_list = nullptr;
    QFrame* m_verticalBar = nullptr;
    QFrame* m_horizontalBar = nullptr;
    ThumbArea* m_area = nullptr;
    QScrollBar* m_scroll = nullptr;

    struct Drag {
        bool active = false;
        int start = 0;
        int low = 0, high = 0;
        int offset = 0;
    };
    Drag m_drag;
    QWidget* m_dragFeedback = nullptr;
    bool m_layoutRestored = false;

    // Fills m_entries and m_rows with the folder's files; destroyed first,
    // so nothing of the folder arrives once the page is going.
    FolderLoader m_loader;
};
