/*
 * Runs one picture browser page in album or folder mode. Album mode fills the tree from the loaded
 * index catalogue and loads an album's pictures from its package at once. Folder mode shows the
 * file system tree and has a FolderLoader list the folder and make thumbnails in the background.
 * The file list and the thumbnail grid read m_entries and m_rows at the same index, and m_selected
 * indexes both. Choices reach the host; sizes, remembered places and control rectangles go to the
 * user profile on destruction.
 */
#include "app/panes/common/ViewerPage.h"

#include "app/panes/common/NameTreeWidget.h"
#include "app/panes/common/PictureBrowserHost.h"
#include "app/panes/common/ThumbGridPainter.h"
#include "app/panes/common/ThumbSizeRadios.h"
#include "app/ui/controls/DialogFont.h"
#include "library/DiscLookup.h"
#include "library/ThumbnailPackage.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/StoredPath.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "platform/core/PathText.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>

namespace {
constexpr const char* kViewerSection = "ViewerDialog";
constexpr const char* kSettings = "Settings";
// The least width or height, in pixels, that a splitter drag leaves to the tree, the file list or
// the thumbnail area.
constexpr int kSplitterMargin = 100;
// The item data role under which each folder item keeps its FolderNode pointer as a quintptr;
// NodeOf reads it back.
constexpr int kNodeRole = Qt::UserRole + 1;

// Names from the index and the file system are CP932 bytes; Qt gets them as UTF-8.
QString Text(const std::string& cp932) { return QString::fromStdString(cp932::ToUtf8(cp932)); }

// Picks a standard style icon by the node's kind; plain folders fall through to the directory
// icon.
QIcon IconOf(const FolderNode& node, const QStyle& style)
{
    switch (node.kind) {
    case FolderNode::Kind::desktop: return style.standardIcon(QStyle::SP_DesktopIcon);
    case FolderNode::Kind::documents: return style.standardIcon(QStyle::SP_DirHomeIcon);
    case FolderNode::Kind::home: return style.standardIcon(QStyle::SP_DirHomeIcon);
    case FolderNode::Kind::fixedVolume: return style.standardIcon(QStyle::SP_DriveHDIcon);
    case FolderNode::Kind::removableVolume: return style.standardIcon(QStyle::SP_DriveFDIcon);
    case FolderNode::Kind::opticalVolume: return style.standardIcon(QStyle::SP_DriveCDIcon);
    case FolderNode::Kind::networkVolume: return style.standardIcon(QStyle::SP_DriveNetIcon);
    case FolderNode::Kind::folder: break;
    }
    return style.standardIcon(QStyle::SP_DirIcon);
}
} // namespace

// The thumbnail area: the grid of thumbnails, or the large preview.
class ThumbArea : public QFrame {
public:
    // The page keeps all grid state. The frame only takes focus by click or tab, and passes
    // painting, presses, double clicks and the wheel to the page.
    explicit ThumbArea(CViewerPage& page, QWidget* parent) : QFrame(parent), m_page(page)
    {
        setFrameStyle(QFrame::Box | QFrame::Sunken);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The sunken box frame is drawn first, then the page paints inside it.
        QFrame::paintEvent(event);
        QPainter painter(this);
        m_page.PaintThumbArea(painter);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // The position is in frame coordinates; OnThumbPress subtracts the offset of the frame's
        // border.
        m_page.OnThumbPress(event->position().toPoint(), event->button(), false);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        m_page.OnThumbPress(event->position().toPoint(), event->button(), true);
    }
    // Only the sign of the vertical delta is used, giving one row per event.
    void wheelEvent(QWheelEvent* event) override { m_page.OnThumbWheel(event->angleDelta().y()); }

private:
    CViewerPage& m_page;
};

// The order matters. Settings are read before BuildControls, which checks the size radio from
// m_sizeChoice. Saved rectangles are applied once the controls exist. The thumbnail size is
// computed from the restored area width. Folder mode fills its tree at once, while album mode
// waits for Reinitialise to load the catalogue.
CViewerPage::CViewerPage(BrowseMode mode, int32_t kind, PictureBrowserHost& host, const VolumeSource& volumes,
                         QWidget* parent)
    : QWidget(parent), m_mode(mode), m_kind(kind), m_host(host), m_folders(volumes, UserFolders::OfSystem()),
      m_loader(volumes, ProgramFolders::UserCacheFolder(), Profile::User().GetInt("Config", "SaveAlbum", 1) != 0,
               m_entries, m_rows)
{
    connect(&m_loader, &FolderLoader::listed, this, &CViewerPage::OnFolderListed);
    // Only a thumbnail that was actually made triggers a repaint. For the selected entry the
    // buttons are updated too, since the favourite button needs a picture.
    connect(&m_loader, &FolderLoader::thumbnailMade, this, [this](std::size_t index, bool made) {
        if (!made)
            return;
        if (int32_t(index) == m_selected)
            UpdateButtons();
        m_area->update();
    });
    // Ends the busy cursor that OpenLocation set for the folder.
    connect(&m_loader, &FolderLoader::finished, this, [this] { m_area->unsetCursor(); });
    ExchangeSettings(false);
    BuildControls();
    RestoreLayout();
    setMinimumSize(kPageWidth - m_area->width() - m_tree->width() + 200, kPageHeight);
    ComputeThumbSize();
    UpdateButtons();
    if (m_mode == BrowseMode::folder) {
        InsertListColumns();
        SetBrowseMode(true);
        UpdateButtons();
    }
}

// Writes the control rectangles, then the size, folder and album keys, into the user profile.
CViewerPage::~CViewerPage()
{
    SaveLayout();
    ExchangeSettings(true);
}

void CViewerPage::BuildControls()
{
    setFont(PixelFont("ＭＳ Ｐゴシック", 12));
    m_previewButton = control_id::Set(new QPushButton(QStringLiteral("プレビュー"), this), kPreview);
    m_previewButton->setGeometry(8, 4, 96, 22);
    m_favoriteButton = control_id::Set(new QPushButton(QStringLiteral("お気に入りに追加"), this), kAddFavorite);
    // Wide enough for its caption in the page's font, right-aligned.
    const int favoriteWidth = std::max(100, m_favoriteButton->sizeHint().width());
    m_favoriteButton->setGeometry(kPageWidth - 8 - favoriteWidth, 4, favoriteWidth, 22);
    // The radios sit at (120, 30), with the choice already read from the profile checked.
    m_sizes = MakeThumbSizeRadios(this, {kSmall, kStandard, kUnused, kLarge}, 120, 30, m_sizeChoice);
    // The group id is the size choice itself: 0, 1 or 3.
    connect(m_sizes, &QButtonGroup::idClicked, this, &CViewerPage::SetSizeChoice);
    connect(m_previewButton, &QPushButton::clicked, this, &CViewerPage::TogglePreview);
    // Only a valid selection whose thumbnail exists is offered to the host's favourites page.
    connect(m_favoriteButton, &QPushButton::clicked, this, [this] {
        if (m_selected >= 0 && m_selected < int32_t(m_entries.size()) &&
            m_entries[std::size_t(m_selected)]->HasPicture())
            m_host.AddFavoriteImage(*m_entries[std::size_t(m_selected)]);
    });

    // Default placement: the tree sits left of the file list with a 3-pixel vertical splitter
    // between them, a 3-pixel horizontal splitter runs below both, and the thumbnail area is under
    // it. RestoreLayout may move any of them.
    m_tree = control_id::Set(new NameTreeWidget(this), kTree);
    m_tree->setGeometry(8, 56, 126, 112);
    m_list = control_id::Set(new QTreeWidget(this), kList);
    m_list->setRootIsDecorated(false);
    // Rows of one line each: a folder of thousands of files is laid out
    // without measuring every row.
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setSectionsClickable(false);
    m_list->setGeometry(139, 56, kPageWidth - 8 - 139, 112);
    m_verticalBar = control_id::Set(new QFrame(this), kVerticalBar);
    m_verticalBar->setGeometry(135, 56, 3, 112);
    m_verticalBar->setCursor(Qt::SizeHorCursor);
    m_horizontalBar = control_id::Set(new QFrame(this), kHorizontalBar);
    m_horizontalBar->setGeometry(8, 170, kPageWidth - 16, 3);
    m_horizontalBar->setCursor(Qt::SizeVerCursor);
    m_area = control_id::Set(new ThumbArea(*this, this), kThumbArea);
    m_area->setGeometry(8, 175, kPageWidth - 16, kPageHeight - 8 - 175);
    // The scroll bar is a child of the thumbnail area at its right edge, hidden until
    // UpdateGridLayout finds more rows than fit.
    m_scroll = control_id::Set(new QScrollBar(Qt::Vertical, m_area), kScroll);
    m_scroll->setGeometry(m_area->width() - 13, 1, 12, m_area->height() - 2);
    m_scroll->hide();
    // A dark bar follows a splitter drag; the controls themselves move only on release.
    m_dragFeedback = new QFrame(this);
    m_dragFeedback->setStyleSheet(QStringLiteral("background: #404040"));
    m_dragFeedback->hide();
    // Mouse events on both bars reach HandleSplitter through eventFilter.
    for (QWidget* bar : {static_cast<QWidget*>(m_verticalBar), static_cast<QWidget*>(m_horizontalBar)})
        bar->installEventFilter(this);

    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem*) { OnTreeSelection(item); });
    // Expanding and collapsing load or drop children only in folder mode; album items carry no
    // node.
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (m_mode == BrowseMode::folder)
            OnFolderExpanded(item);
    });
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (m_mode == BrowseMode::folder)
            OnFolderCollapsed(item);
    });
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { OnListClicked(item); });
    connect(m_scroll, &QScrollBar::valueChanged, this, &CViewerPage::OnScroll);
}

void CViewerPage::ExchangeSettings(bool save)
{
    Profile& profile = Profile::User();
    // Keys depend on kind and mode. A background page in album mode uses bg_ThumbSizeT, bg_FolderT
    // and bg_AlbumT; an illustration page in folder mode uses illust_ThumbSizeF, illust_FolderF
    // and illust_AlbumF.
    const std::string prefix = m_kind == 0 ? "illust_" : "bg_";
    const std::string suffix = m_mode == BrowseMode::album ? "T" : "F";
    // A background album page with no saved album opens the album 全面 at its sub-album 横長, in the
    // album,sub form of AlbumItemPath.
    const std::string albumDefault = m_kind == 1 && m_mode == BrowseMode::album ? Sjis("全面,横長") : "";
    const std::string sizeKey = prefix + "ThumbSize" + suffix, folderKey = prefix + "Folder" + suffix,
                      albumKey = prefix + "Album" + suffix;
    // Only the mode's own value is used. The other one (the folder in album mode, the album in
    // folder mode) is read only to be written back unchanged.
    std::string& folder = m_mode == BrowseMode::folder ? m_rememberedFolder : m_otherFolder;
    std::string& album = m_mode == BrowseMode::album ? m_rememberedAlbum : m_otherAlbum;
    if (save) {
        profile.WriteInt(kViewerSection, sizeKey, m_sizeChoice);
        profile.WriteString(kViewerSection, folderKey, folder);
        profile.WriteString(kViewerSection, albumKey, album);
        return;
    }
    // A stored size out of range is pulled into 0 to 3, so 7 becomes 3; a missing key gives 1, the
    // standard size.
    m_sizeChoice = std::clamp(profile.GetInt(kViewerSection, sizeKey, 1), 0, 3);
    folder = profile.GetString(kViewerSection, folderKey, "");
    album = profile.GetString(kViewerSection, albumKey, albumDefault);
}

// Keeps apart the saved rectangles of the four page kinds. Album mode uses 0 for backgrounds and 1
// for illustrations; folder mode uses 10 and 11, giving keys such as TreeRect11Position.
int32_t CViewerPage::LayoutNumber() const
{
    const int32_t base = m_mode == BrowseMode::folder ? 10 : 0;
    return base + (m_kind == 0 ? 1 : 0);
}

namespace {
struct LayoutControl {
    const char* name;
    int id;
};
// Each entry pairs a profile key stem with the control whose rectangle is stored under it.
constexpr LayoutControl kLayoutControls[] = {{"TreeRect", CViewerPage::kTree},
                                             {"SplitterRect", CViewerPage::kVerticalBar},
                                             {"FileRect", CViewerPage::kList},
                                             {"SplitterVRect", CViewerPage::kHorizontalBar},
                                             {"ThumbRect", CViewerPage::kThumbArea},
                                             {"ScrollRect", CViewerPage::kScroll}};
std::string LayoutKey(const char* name, int32_t number) { return name + std::to_string(number) + "Position"; }
} // namespace

void CViewerPage::SaveLayout()
{
    for (const LayoutControl& control : kLayoutControls) {
        QWidget* widget = control_id::Find(this, control.id);
        // Each rectangle is written as left,top,right,bottom with right and bottom exclusive, so
        // the default tree at (8, 56), 126 by 112, gives 8,56,134,168. The scroll bar is stored in
        // page coordinates by adding the area's position.
        QRect r = widget->geometry();
        if (widget == m_scroll)
            r.translate(m_area->pos());
        char text[64];
        std::snprintf(text, sizeof text, "%d,%d,%d,%d", r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        Profile::User().WriteString(kSettings, LayoutKey(control.name, LayoutNumber()), text);
    }
}

void CViewerPage::RestoreLayout()
{
    for (const LayoutControl& control : kLayoutControls) {
        const std::string value = Profile::User().GetString(kSettings, LayoutKey(control.name, LayoutNumber()), "");
        int left = 0, top = 0, right = 0, bottom = 0;
        char extra = 0;
        // Exactly four numbers are accepted. Trailing text fills the %c and makes five, and an
        // empty or garbled value gives fewer. Such values and empty rectangles are skipped, so the
        // default placement stays.
        if (std::sscanf(value.c_str(), "%d,%d,%d,%d%c", &left, &top, &right, &bottom, &extra) != 4 ||
            right <= left || bottom <= top)
            continue;
        QWidget* widget = control_id::Find(this, control.id);
        QRect r(left, top, right - left, bottom - top);
        if (widget == m_scroll)
            r.translate(-m_area->pos());
        widget->setGeometry(r);
    }
}

void CViewerPage::InsertListColumns()
{
    // Column widths come from the list width: 300 pixels give 100 for the name, 75 for the size
    // and the remaining 125 for the time.
    const int w = m_list->width();
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("ファイル名"), QStringLiteral("サイズ"), QStringLiteral("更新日時")});
    m_list->headerItem()->setTextAlignment(1, Qt::AlignRight);
    m_list->setColumnWidth(0, w / 3);
    m_list->setColumnWidth(1, (w / 3) * 3 / 4);
    m_list->setColumnWidth(2, w - w / 3 - (w / 3) * 3 / 4);
}

void CViewerPage::ComputeThumbSize()
{
    // The thumbnail size comes from the choice, the area and scroll bar widths, and the mode; the
    // matching radio is then checked.
    m_thumb = thumb_grid::BrowserThumbSize(m_sizeChoice, m_area->width(), m_scroll->width(),
                                           m_mode == BrowseMode::folder);
    if (QAbstractButton* chosen = m_sizes->button(m_sizeChoice))
        chosen->setChecked(true);
}

void CViewerPage::UpdateGridLayout()
{
    const QRect client = m_area->contentsRect();
    m_layout = thumb_grid::BrowserLayout(m_thumb, client.width(), client.height(), int32_t(m_entries.size()),
                                         m_selected);
    // Setting range and value would otherwise send valueChanged into OnScroll; the blocker keeps
    // m_layout as computed.
    const QSignalBlocker blocker(m_scroll);
    m_scroll->setRange(0, m_layout.scrollMaximum);
    m_scroll->setPageStep(m_layout.rowsPerPage);
    m_scroll->setValue(m_layout.scrollPosition);
    // The bar is shown only when the rows overflow, and never over the preview.
    m_scroll->setVisible(m_layout.scrollNeeded && !m_previewOn);
    HurryShownThumbnails();
}

void CViewerPage::SetSizeChoice(int32_t choice)
{
    // Sizes cannot change during the preview, when the radios are disabled as well.
    if (m_previewOn)
        return;
    m_sizeChoice = std::clamp(choice, 0, 3);
    ComputeThumbSize();
    UpdateGridLayout();
    m_area->update();
}

void CViewerPage::UpdateButtons()
{
    const bool valid = m_selected >= 0 && m_selected < int32_t(m_entries.size());
    m_previewButton->setEnabled(valid);
    // A thumbnail still being made, or none could be, is no favourite yet.
    m_favoriteButton->setEnabled(valid && m_entries[std::size_t(m_selected)]->HasPicture());
    // Only illustration pages show the preview button; the radio with choice 2 is never enabled
    // here.
    m_previewButton->setVisible(m_kind == 0);
    for (QAbstractButton* radio : m_sizes->buttons())
        if (m_sizes->id(radio) != 2)
            radio->setEnabled(!m_previewOn);
}

int32_t CViewerPage::Reinitialise()
{
    // A fresh catalogue is filled from the index for the page's collection. The lookup's result is
    // returned after the tree and list are rebuilt.
    m_catalogue = AlbumCatalogue();
    const int32_t found = LoadIndexWithDisc(m_catalogue, m_kind == 0 ? kIllustCollection : kBackgroundCollection);
    InsertListColumns();
    SetBrowseMode(true);
    UpdateButtons();
    return found;
}

void CViewerPage::ClearEntries()
{
    // The loader that fills these vectors is closed before they are emptied, and its busy cursor
    // goes with it.
    m_loader.Close();
    m_area->unsetCursor();
    m_entries.clear();
    m_rows.clear();
    m_selected = -1;
    m_list->clear();
}

void CViewerPage::SetBrowseMode(bool forced)
{
    // Without forced, nothing is rebuilt.
    if (!forced)
        return;
    ClearEntries();
    LeavePreview();
    // Clearing the tree changes its current item; the guard keeps OnTreeSelection from opening
    // anything meanwhile.
    m_rebuildGuard = true;
    m_tree->clear();
    m_rebuildGuard = false;
    m_folder.clear();
    if (m_mode == BrowseMode::folder) {
        m_folders.FillRootItems();
        RebuildFolderItems(nullptr);
    } else {
        FillAlbumTree();
    }
    // Selecting the remembered place in the tree opens it through OnTreeSelection.
    RestoreLastLocation();
    UpdateGridLayout();
    m_area->update();
}

void CViewerPage::FillAlbumTree()
{
    m_rebuildGuard = true;
    for (const auto& album : m_catalogue.Albums()) {
        auto* item = new QTreeWidgetItem(m_tree, {Text(album->name)});
        // Sub-albums in the order of their names' bytes, as the index does
        // not keep them in any order.
        std::vector<const CAlbumInfo*> subs;
        for (const auto& sub : album->Children())
            subs.push_back(sub.get());
        std::stable_sort(subs.begin(), subs.end(),
                         [](const CAlbumInfo* a, const CAlbumInfo* b) { return a->name < b->name; });
        for (const CAlbumInfo* sub : subs)
            new QTreeWidgetItem(item, {Text(sub->name)});
    }
    m_rebuildGuard = false;
}

std::string CViewerPage::AlbumItemPath(QTreeWidgetItem* item) const
{
    // Gives album or album,sub in CP932, the form kept in m_rememberedAlbum and passed on to
    // FindAlbumToOpen; 横長 under 全面 gives 全面,横長.
    const std::string text = cp932::FromUtf8(item->text(0).toStdString());
    if (!item->parent())
        return text;
    return cp932::FromUtf8(item->parent()->text(0).toStdString()) + "," + text;
}

void CViewerPage::RestoreLastLocation()
{
    if (m_mode == BrowseMode::folder) {
        // Folder mode selects the remembered path, which opens that folder.
        if (!m_rememberedFolder.empty())
            SelectPathInTree(path_text::FromCp932(m_rememberedFolder));
        return;
    }
    if (m_tree->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* found = nullptr;
    if (!m_rememberedAlbum.empty()) {
        const std::string& text = m_rememberedAlbum;
        // The text is split at its first comma; without a comma the whole text names a top-level
        // album. Albums that do not match are collapsed. A matching album is expanded and searched
        // for the sub-album, and a missing sub-album falls back to the first album.
        const std::size_t comma = text.find(',');
        const QString album = Text(text.substr(0, comma));
        for (int i = 0; i < m_tree->topLevelItemCount() && !found; ++i) {
            QTreeWidgetItem* top = m_tree->topLevelItem(i);
            if (top->text(0) != album) {
                top->setExpanded(false);
                continue;
            }
            if (comma == std::string::npos) {
                found = top;
                break;
            }
            top->setExpanded(true);
            const QString sub = Text(text.substr(comma + 1));
            for (int j = 0; j < top->childCount() && !found; ++j)
                if (top->child(j)->text(0) == sub)
                    found = top->child(j);
            break;
        }
    }
    if (!found) {
        // A first visit opens the first album, or its first sub-album.
        found = m_tree->topLevelItem(0);
        if (found->childCount() > 0) {
            found->setExpanded(true);
            found = found->child(0);
        }
    }
    m_tree->setFocus();
    // Making the item current opens it through OnTreeSelection, unless it was current already.
    m_tree->setCurrentItem(found);
}

void CViewerPage::OnTreeSelection(QTreeWidgetItem* item)
{
    // Items made while the guard is up open nothing, and neither does the null item when the tree
    // empties.
    if (m_rebuildGuard || !item)
        return;
    if (m_mode == BrowseMode::folder) {
        OnFolderSelected(item);
        return;
    }
    const std::string text = AlbumItemPath(item);
    // An empty name does not overwrite the remembered album.
    if (!text.empty())
        m_rememberedAlbum = text;
    // A parent album has no pictures of its own: it shows its first
    // sub-album's.
    OpenLocation(item->childCount() > 0 ? AlbumItemPath(item->child(0)) : text);
}

void CViewerPage::OpenLocation(const std::string& text)
{
    if (m_rebuildGuard)
        return;
    // A folder is always reopened and listed by the loader in the background. An album is reloaded
    // only when its text differs or nothing is loaded, so reselecting the current album keeps the
    // grid.
    if (m_mode == BrowseMode::folder) {
        m_folder = path_text::FromCp932(text); // a name in CP932 bytes is kept as it is
        LeavePreview();
        ClearEntries();
        // The grid is used meanwhile; the cursor says that work goes on.
        m_loader.Open(m_folder);
        m_area->setCursor(Qt::BusyCursor);
    } else if (text != m_albumText || m_entries.empty()) {
        LeavePreview();
        ClearEntries();
        m_albumText = text;
        m_folder.clear();
        if (const CAlbumInfo* album = m_catalogue.FindAlbumToOpen(text)) {
            WaitCursor wait;
            PackageEntryList package;
            LoadAlbumPackage(*album, m_kind == 0 ? PictureKind::illustration : PictureKind::background, package);
            for (PackageEntry& item : package) {
                // Each package item becomes a list row (name, size in KB, time) and an entry,
                // pushed together so a row and its entry share an index.
                m_rows.push_back({item.fileName, thumb_grid::FormatSizeKB(int32_t(item.fileSize)),
                                  thumb_grid::FormatFileTime(FileTimeToUnixSeconds(item.fileTime))});
                m_entries.push_back(std::move(item.entry));
            }
            if (!m_entries.empty())
                m_folder = path_text::FromCp932(m_entries.front()->Path());
            // m_folder becomes the folder of the first picture, or stays empty for an album
            // without pictures.
            m_folder = m_folder.parent_path();
        }
    }
    FillList();
    // Every open ends with no selection, a freshly laid-out grid, and the preview and favourite
    // buttons disabled.
    m_selectedPath.clear();
    m_selected = -1;
    UpdateGridLayout();
    UpdateButtons();
    m_area->update();
}

void CViewerPage::OnFolderListed()
{
    // Runs on the loader's listed signal: the list, grid and buttons follow the new rows and
    // entries.
    FillList();
    UpdateGridLayout();
    UpdateButtons();
    m_area->update();
}

void CViewerPage::HurryShownThumbnails()
{
    // Asks the loader to make the visible thumbnails first: firstVisible 12 with 3 rows of 4
    // columns passes 12 and 24.
    const std::size_t first = std::size_t(std::max(0, m_layout.firstVisible));
    m_loader.Hurry(first, first + std::size_t(std::max(0, m_layout.rowsPerPage * m_layout.columns)));
}

void CViewerPage::FillList()
{
    m_list->clear();
    // Added at once: a folder of thousands of files is one insertion.
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(m_rows.size()));
    for (const FolderListRow& row : m_rows) {
        auto* item = new QTreeWidgetItem(QStringList{Text(row.name), Text(row.size), Text(row.time)});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        items.push_back(item);
    }
    m_list->addTopLevelItems(items);
}

void CViewerPage::OnEntryChosen(int32_t index, bool markRow)
{
    // Used for grid clicks. markRow also makes the entry's list row current and scrolls it into
    // view.
    m_selected = index;
    if (markRow) {
        if (QTreeWidgetItem* row = m_list->topLevelItem(index)) {
            m_list->setCurrentItem(row);
            m_list->scrollToItem(row);
        }
    }
    UpdateButtons();
    SelectEntry(index);
}

void CViewerPage::SelectEntry(int32_t index)
{
    // An index out of range is still kept as the selection, but the selected path stays empty.
    m_selected = index;
    m_selectedPath.clear();
    if (index < 0 || index >= int32_t(m_entries.size()))
        return;
    m_selectedPath = m_entries[std::size_t(index)]->Path();
    // An open preview follows the selection, and a background page applies each selected picture
    // to the card at once.
    if (m_previewOn)
        LoadPreview(m_selectedPath);
    if (m_kind == 1)
        m_host.ApplyImageFile(m_selectedPath);
}

void CViewerPage::OnListClicked(QTreeWidgetItem* item)
{
    // The list's row number is the entry's index. The grid scrolls until that row's cell shows,
    // and the blocker keeps the scroll bar from re-entering OnScroll.
    const int row = m_list->indexOfTopLevelItem(item);
    if (row < 0)
        return;
    m_selected = row;
    UpdateButtons();
    SelectEntry(row);
    m_layout = thumb_grid::Scrolled(m_layout, thumb_grid::PositionShowing(m_layout, row));
    const QSignalBlocker blocker(m_scroll);
    m_scroll->setValue(m_layout.scrollPosition);
    HurryShownThumbnails();
    m_area->update();
}

void CViewerPage::ClearSelection()
{
    // Hidden behind another page too: the background left the pictures.
    if (m_selected < 0)
        return;
    m_selected = -1;
    m_area->update();
    m_list->clearSelection();
    m_list->setCurrentItem(nullptr);
    UpdateButtons();
}

void CViewerPage::TogglePreview()
{
    const bool valid = m_selected >= 0 && m_selected < int32_t(m_entries.size());
    // Entering the preview needs a valid selection. Otherwise, or when the preview is already on,
    // the grid is shown again.
    if (!m_previewOn && valid) {
        std::string path = m_entries[std::size_t(m_selected)]->Path();
        // In album mode an entry whose stored path no longer resolves goes to the product lookup
        // for the page's collection. A refused lookup ends with no message.
        if (m_mode == BrowseMode::album && !ResolveStoredPath(path)) {
            // A product picture may be on the disc; any other file is gone.
            const ProductPicture product = FindProductPictureWithDisc(
                path_text::FromCp932(path), m_kind == 0 ? kIllustCollection : kBackgroundCollection);
            if (product.outcome == ProductPicture::Outcome::refused)
                return;
            if (product.outcome == ProductPicture::Outcome::notProduct) {
                message_box::Show(string_table::Load(own_string::kPictureFileMissing), message_box::iconExclamation,
                                  {}, this);
                return;
            }
            path = path_text::ToCp932(product.file);
        }
        m_previewButton->setText(QStringLiteral("一覧表示"));
        m_previewOn = true;
        LoadPreview(path);
        m_scroll->hide();
    } else {
        LeavePreview();
    }
    UpdateButtons();
    m_area->update();
}

void CViewerPage::LeavePreview()
{
    if (!m_previewOn)
        return;
    m_previewButton->setText(QStringLiteral("プレビュー"));
    m_previewOn = false;
    // Dropping the picture and laying out the grid again brings the scroll bar back when it is
    // needed.
    m_preview.reset();
    UpdateGridLayout();
    UpdateButtons();
    m_area->update();
}

void CViewerPage::LoadPreview(const std::string& path)
{
    // The old picture goes first, so a path that does not resolve, or a file that is not adopted,
    // leaves the preview empty with nothing drawn inside the frame.
    m_preview.reset();
    const std::optional<std::filesystem::path> file = ResolveStoredPath(path);
    if (!file)
        return;
    auto picture = std::make_unique<CNewAlbumObj>();
    if (picture->LoadFromFile(*file) == CNewAlbumObj::adopted)
        m_preview = std::move(picture);
    m_area->update();
}

void CViewerPage::PaintThumbArea(QPainter& painter)
{
    const QRect area = m_area->contentsRect();
    if (m_previewOn) {
        if (m_preview)
            PaintThumbPreview(painter, area, *m_preview);
        return;
    }
    if (m_entries.empty()) {
        // With no entries the area is filled with the page's window colour.
        painter.fillRect(area, palette().color(QPalette::Window));
        return;
    }
    PaintThumbGrid(painter, area, m_layout, m_thumb, m_entries, m_selected, ThumbGridStyle{});
    // Thumbnails scrolled out of sight go back to their cache file.
    const std::size_t first = std::size_t(std::max(0, m_layout.firstVisible));
    const std::size_t shown = std::size_t(std::max(0, m_layout.rowsPerPage * m_layout.columns));
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (i < first || i >= first + shown)
            m_entries[i]->ReleaseStoredPicture();
}

void CViewerPage::OnThumbPress(QPoint point, Qt::MouseButton button, bool doubleClick)
{
    // While the preview is shown, any press returns to the grid.
    if (m_previewOn) {
        TogglePreview();
        return;
    }
    const QPoint inside = point - m_area->contentsRect().topLeft();
    const int32_t index = thumb_grid::HitTest(m_layout, m_thumb, int32_t(m_entries.size()), inside.x(), inside.y());
    // A right click on a thumbnail selects it and opens its preview; a right click between
    // thumbnails does nothing.
    if (button == Qt::RightButton) {
        if (index < 0)
            return;
        m_selected = index;
        UpdateButtons();
        SelectEntry(index);
        TogglePreview();
        m_area->setFocus();
        return;
    }
    if (button != Qt::LeftButton || index < 0)
        return;
    if (doubleClick && m_kind != 0)
        return; // a background was applied by the click before
    OnEntryChosen(index, true);
    m_area->update();
    m_area->setFocus();
    // Qt sends a press before the double click, so the entry is already selected; the path
    // inserted is the one SelectEntry stored.
    if (doubleClick)
        m_host.InsertChosenPicture(m_selectedPath);
}

void CViewerPage::OnThumbWheel(int delta)
{
    // Each wheel event moves one row; a negative delta scrolls forward.
    if (m_previewOn || !m_layout.scrollNeeded || delta == 0)
        return;
    OnScroll(m_layout.scrollPosition + (delta < 0 ? 1 : -1));
}

void CViewerPage::OnScroll(int value)
{
    // Scrolled gives the layout at the new position; an unchanged position leaves nothing to
    // redraw.
    const thumb_grid::Layout moved = thumb_grid::Scrolled(m_layout, value);
    if (moved.scrollPosition == m_layout.scrollPosition)
        return;
    m_layout = moved;
    const QSignalBlocker blocker(m_scroll);
    m_scroll->setValue(m_layout.scrollPosition);
    HurryShownThumbnails();
    m_area->update();
}

// ---- the folder tree ----

FolderNode* CViewerPage::NodeOf(QTreeWidgetItem* item) const
{
    // The node is kept as an integer in the item; an item without one gives null. It points at a
    // node only while the model still holds that node.
    return item ? reinterpret_cast<FolderNode*>(item->data(0, kNodeRole).value<quintptr>()) : nullptr;
}

QTreeWidgetItem* CViewerPage::ItemOf(const FolderNode* node) const
{
    if (!node)
        return nullptr;
    // Walks every item in the tree and compares node pointers.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (NodeOf(*it) == node)
            return *it;
    return nullptr;
}

// Builds the item and its subtree from the node. The expand indicator follows HasExpandButton, so
// a folder can show one before its children are loaded. An item is expanded only when its node is
// expanded and has children.
QTreeWidgetItem* CViewerPage::AddFolderItem(QTreeWidgetItem* parent, FolderNode* node)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setText(0, path_text::Shown(node->text));
    item->setIcon(0, IconOf(*node, *style()));
    item->setData(0, kNodeRole, QVariant::fromValue(quintptr(node)));
    item->setChildIndicatorPolicy(node->HasExpandButton() ? QTreeWidgetItem::ShowIndicator
                                                          : QTreeWidgetItem::DontShowIndicator);
    for (const auto& child : node->children)
        AddFolderItem(item, child.get());
    item->setExpanded(node->expanded && !node->children.empty());
    return item;
}

void CViewerPage::RebuildFolderItems(const FolderNode* current)
{
    // The guard covers the clear, the re-adding and the reselection, so restoring the current node
    // does not reopen its folder.
    m_rebuildGuard = true;
    m_tree->clear();
    for (const auto& root : m_folders.Roots())
        AddFolderItem(nullptr, root.get());
    if (QTreeWidgetItem* item = ItemOf(current))
        m_tree->setCurrentItem(item);
    m_rebuildGuard = false;
    ShowCurrentFolder();
}

void CViewerPage::ShowCurrentFolder()
{
    // Once the tree has laid out its rows: deep folders are indented far to
    // the right, so the view scrolls sideways to the folder's name too.
    QTimer::singleShot(0, m_tree, [tree = m_tree] { tree->ShowItemName(tree->currentItem()); });
}

void CViewerPage::SyncChildren(QTreeWidgetItem* item, const FolderNode* node)
{
    m_rebuildGuard = true;
    // The item's children are replaced with the node's current ones under the guard, since
    // removing and inserting items can change the current item.
    qDeleteAll(item->takeChildren());
    for (const auto& child : node->children)
        AddFolderItem(item, child.get());
    item->setChildIndicatorPolicy(node->HasExpandButton() ? QTreeWidgetItem::ShowIndicator
                                                          : QTreeWidgetItem::DontShowIndicator);
    m_rebuildGuard = false;
}

void CViewerPage::RebuildFolderItemsLater(const FolderNode* current)
{
    // Items may hold nodes that are gone: nothing reads them until then.
    m_rebuildGuard = true;
    // The queued call runs from the event loop after the present handler returns, so the tree is
    // not cleared while it is still delivering the signal that led here.
    QMetaObject::invokeMethod(
        this,
        [this, current] {
            m_rebuildGuard = false;
            RebuildFolderItems(current);
        },
        Qt::QueuedConnection);
}

void CViewerPage::OnFolderExpanded(QTreeWidgetItem* item)
{
    if (m_rebuildGuard)
        return;
    // A node that is already expanded is left alone.
    FolderNode* node = NodeOf(item);
    if (!node || node->expanded)
        return;
    // The current and parent nodes are read before Expand, which can change the model. A vanished
    // folder rebuilds the tree with its parent selected; a refused expansion or a changed medium
    // rebuilds it keeping the current folder.
    const FolderNode* current = NodeOf(m_tree->currentItem());
    FolderNode* parent = node->parent;
    switch (m_folders.Expand(node)) {
    case FolderTreeModel::ExpandResult::expanded: SyncChildren(item, node); break;
    case FolderTreeModel::ExpandResult::vanished: RebuildFolderItemsLater(parent); break;
    case FolderTreeModel::ExpandResult::refused:
    case FolderTreeModel::ExpandResult::mediumChanged: RebuildFolderItemsLater(current); break;
    }
}

void CViewerPage::OnFolderCollapsed(QTreeWidgetItem* item)
{
    if (m_rebuildGuard)
        return;
    if (FolderNode* node = NodeOf(item)) {
        m_folders.Collapse(node);
        SyncChildren(item, node);
    }
}

void CViewerPage::OnFolderSelected(QTreeWidgetItem* item)
{
    FolderNode* node = NodeOf(item);
    if (!node)
        return;
    ClearEntries();
    LeavePreview();
    m_area->update();
    const std::filesystem::path path = node->path;
    // The folder is remembered before Select, so it is saved even when it turns out unreadable.
    m_rememberedFolder = path_text::ToCp932(path);
    FolderTreeModel::SelectResult result = m_folders.Select(node);
    // While the medium is missing, Retry tries again; any other answer collapses the volume and
    // rebuilds the tree with its root selected.
    while (result == FolderTreeModel::SelectResult::mediumMissing) {
        const FolderNode* root = FolderTreeModel::RootOf(node);
        const std::string text = path_text::ToCp932(root->path);
        if (message_box::Show(string_table::LoadFormat(own_string::kDeviceNotReady, {text}),
                              message_box::retryCancel | message_box::iconStop, text, this) != message_box::idRetry) {
            m_folders.CollapseVolume(node);
            RebuildFolderItemsLater(root);
            return;
        }
        result = m_folders.Select(node);
    }
    // A vanished folder rebuilds the tree with nothing selected.
    if (result == FolderTreeModel::SelectResult::vanished) {
        RebuildFolderItemsLater(nullptr);
        return;
    }
    // The indicator is set from the node as Select left it.
    item->setChildIndicatorPolicy(node->HasExpandButton() ? QTreeWidgetItem::ShowIndicator
                                                          : QTreeWidgetItem::DontShowIndicator);
    OpenLocation(path_text::ToCp932(path));
}

bool CViewerPage::SelectPathInTree(const std::filesystem::path& path)
{
    FolderNode* node = m_folders.FindPath(path);
    // A path not found leaves the tree rebuilt with nothing selected and returns false.
    if (!node) {
        RebuildFolderItems(nullptr);
        return false;
    }
    RebuildFolderItems(nullptr);
    m_tree->setFocus();
    m_tree->setCurrentItem(ItemOf(node)); // opens the folder
    ShowCurrentFolder();
    return true;
}

// ---- splitters ----

bool CViewerPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_verticalBar || watched == m_horizontalBar)
        return HandleSplitter(static_cast<QWidget*>(watched), event);
    return QWidget::eventFilter(watched, event);
}

bool CViewerPage::HandleSplitter(QWidget* bar, QEvent* event)
{
    const bool vertical = bar == m_verticalBar;
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return false;
    // Positions are measured in page coordinates, along x for the vertical bar and along y for the
    // horizontal one.
    const QPoint at = mapFromGlobal(mouse->globalPosition().toPoint());
    const int coordinate = vertical ? at.x() : at.y();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_drag.active = true;
        m_drag.start = coordinate;
        m_drag.offset = 0;
        if (vertical) {
            // Offsets are limited so each side keeps kSplitterMargin: with a tree 126 pixels wide
            // and a list 200 wide, the vertical bar may move from -26 to +100.
            m_drag.low = m_tree->geometry().left() - m_tree->geometry().right() - 1 + kSplitterMargin;
            m_drag.high = m_list->width() - kSplitterMargin;
        } else {
            m_drag.low = m_tree->geometry().top() - m_tree->geometry().bottom() - 1 + kSplitterMargin;
            m_drag.high = m_area->height() - kSplitterMargin;
        }
        m_dragFeedback->setGeometry(bar->geometry());
        m_dragFeedback->show();
        m_dragFeedback->raise();
        return true;
    case QEvent::MouseMove:
        if (!m_drag.active)
            return false;
        // Only the feedback bar moves while dragging, clamped to the limits set on press.
        m_drag.offset = std::clamp(coordinate - m_drag.start, m_drag.low, m_drag.high);
        m_dragFeedback->setGeometry(bar->geometry().translated(vertical ? m_drag.offset : 0,
                                                               vertical ? 0 : m_drag.offset));
        return true;
    case QEvent::MouseButtonRelease: {
        if (!m_drag.active)
            return false;
        m_drag.active = false;
        m_dragFeedback->hide();
        const int d = m_drag.offset;
        // On release the vertical bar shifts by the offset, and the tree widens while the list
        // narrows by the same amount.
        if (vertical) {
            bar->move(bar->x() + d, bar->y());
            m_tree->setGeometry(m_tree->geometry().adjusted(0, 0, d, 0));
            m_list->setGeometry(m_list->geometry().adjusted(d, 0, 0, 0));
        } else {
            // On release the horizontal bar lengthens the tree, list and vertical bar by the
            // offset and moves the area's top down by it. It also shortens the scroll bar, which
            // uses area coordinates, and lays out the grid again for the new height.
            bar->move(bar->x(), bar->y() + d);
            for (QWidget* above : {static_cast<QWidget*>(m_tree), static_cast<QWidget*>(m_list),
                                   static_cast<QWidget*>(m_verticalBar)})
                above->setGeometry(above->geometry().adjusted(0, 0, 0, d));
            m_area->setGeometry(m_area->geometry().adjusted(0, d, 0, 0));
            m_scroll->setGeometry(m_scroll->geometry().adjusted(0, 0, 0, -d));
            UpdateGridLayout();
        }
        update();
        m_area->update();
        return true;
    }
    default: return false;
    }
}

void CViewerPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The grid is laid out with the area's size at show time; folder mode also scrolls the tree to
    // its current folder.
    UpdateGridLayout();
    if (m_mode == BrowseMode::folder)
        ShowCurrentFolder();
}
