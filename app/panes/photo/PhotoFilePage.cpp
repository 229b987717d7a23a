/*
 * Drives the photo file page: a history combo box whose item data hold native folder paths, a
 * thumbnail grid fed by a FolderLoader, a choice of three sizes and the remove and favourite
 * buttons. ShowFolder opens a folder in the loader; the loader's listed, thumbnailMade and
 * finished signals then rebuild or patch m_shown and m_entries through ShowPhotos, while
 * HurryShownThumbnails asks for the grid's visible range first. The selection is a grid position
 * in m_selection, and its path goes to the owning sheet through the optional Sheet callbacks. The
 * history and the thumb size are read from the user profile in the constructor and written back in
 * the destructor.
 */
#include "app/panes/photo/PhotoFilePage.h"

#include "app/panes/photo/ThumbButtonGrid.h"
#include "framework/parts/BackGround.h"
#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlId.h"
#include "platform/core/PathText.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr const char* kSizeSection = "PhotoSelectDialog";
constexpr const char* kSizeKey = "ThumbSize";
constexpr const char* kHistorySection = "Inport";
constexpr int kGridWidth = 310, kGridHeight = 330;

std::string HistoryKey(int n)
{
    char key[16];
    // Keys run from BackgrdFile01 to BackgrdFile05; their 14 bytes, terminator included, fit the
    // 16-byte buffer.
    std::snprintf(key, sizeof key, "BackgrdFile%02d", n);
    return key;
}

} // namespace

CPhotoFilePage::CPhotoFilePage(Sheet sheet, const VolumeSource& volumes, QWidget* parent)
    : QWidget(parent), m_sheet(std::move(sheet)),
      m_loader(volumes, ProgramFolders::UserCacheFolder(), Profile::User().GetInt("Config", "SaveAlbum", 1) != 0,
               m_listed, m_rows)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    auto* folderRow = new QHBoxLayout;
    m_history = control_id::Set(new QComboBox(this), kHistory);
    m_history->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_history->setMinimumContentsLength(16);
    folderRow->addWidget(m_history, 1);
    auto* browse = control_id::Set(new QPushButton(QStringLiteral("参照"), this), kBrowse);
    folderRow->addWidget(browse);
    column->addLayout(folderRow);

    m_grid = new ThumbButtonGrid(this);
    m_grid->setFixedSize(kGridWidth, kGridHeight);
    column->addWidget(m_grid);

    auto* sizeBox = new QGroupBox(QStringLiteral("表示サイズ"), this);
    auto* sizeRow = new QHBoxLayout(sizeBox);
    m_sizes = new QButtonGroup(this);
    const std::array<const char*, 3> sizeTexts{"小さく", "標準", "大きく"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = control_id::Set(new QRadioButton(QString::fromUtf8(sizeTexts[i]), sizeBox), kSmall + i);
        m_sizes->addButton(radio, i);
        sizeRow->addWidget(radio);
    }
    column->addWidget(sizeBox);
    auto* buttonRow = new QHBoxLayout;
    m_remove = control_id::Set(new QPushButton(QStringLiteral("写真削除"), this), kRemove);
    m_favorite = control_id::Set(new QPushButton(QStringLiteral("お気に入りに追加"), this), kAddFavorite);
    buttonRow->addWidget(m_remove);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_favorite);
    column->addLayout(buttonRow);
    column->addStretch(1);

    connect(browse, &QPushButton::clicked, this, &CPhotoFilePage::Browse);
    connect(m_history, &QComboBox::activated, this, &CPhotoFilePage::OnHistoryChosen);
    connect(m_sizes, &QButtonGroup::idClicked, this, &CPhotoFilePage::SetThumbSize);
    connect(m_remove, &QPushButton::clicked, this, &CPhotoFilePage::RemovePhoto);
    connect(m_favorite, &QPushButton::clicked, this, &CPhotoFilePage::AddFavorite);
    connect(m_grid, &ThumbButtonGrid::entryClicked, this, &CPhotoFilePage::SelectEntry);
    connect(&m_loader, &FolderLoader::listed, this, [this] {
        m_pending.assign(m_listed.size(), false);
        for (const ThumbnailToMake& job : m_loader.Listing().toMake)
            m_pending[job.index] = true;
        ShowPhotos(true);
    });
    connect(&m_loader, &FolderLoader::thumbnailMade, this, [this](std::size_t index, bool made) {
        if (index < m_pending.size())
            m_pending[index] = false;
        if (!made) {
            ShowPhotos(false); // the file leaves the grid
            return;
        }
        // The entry was made anew in its place: the grid shows the new one.
        const auto at = std::lower_bound(m_shown.begin(), m_shown.end(), index);
        if (at == m_shown.end() || *at != index)
            return;
        const std::size_t position = std::size_t(at - m_shown.begin());
        m_entries[position] = m_listed[index].get();
        m_grid->ReplaceEntry(int32_t(position), m_entries[position]);
    });
    // Undoes the busy cursor that ShowFolder set.
    connect(&m_loader, &FolderLoader::finished, this, [this] { m_grid->unsetCursor(); });
    connect(m_grid, &ThumbButtonGrid::scrolled, this, &CPhotoFilePage::HurryShownThumbnails);

    // The history, newest first; an empty one starts in the pictures folder.
    const Profile& profile = Profile::User();
    // Clamped so a stored 7 becomes 2 and -1 becomes 0, which keeps button(m_thumbSize) below
    // non-null.
    m_thumbSize = std::clamp(profile.GetInt(kSizeSection, kSizeKey, 1), 0, 2);
    std::vector<std::string> history;
    for (int n = 1; n <= photo_file::kHistorySize; ++n) {
        const std::string value = profile.GetString(kHistorySection, HistoryKey(n), "");
        if (!value.empty())
            history.push_back(path_text::FromCp932(value).native());
    }
    m_folder = photo_file::StartFolder(history);
    // Puts the start folder at the top, which also adds the pictures or home folder to an empty
    // history.
    photo_file::AddToHistory(history, m_folder.native());
    SetHistoryItems(history);
    m_sizes->button(m_thumbSize)->setChecked(true);
    m_grid->SetSize(m_thumbSize);
    ShowFolder(m_folder);
}

CPhotoFilePage::~CPhotoFilePage()
{
    Profile& profile = Profile::User();
    const std::vector<std::string> history = HistoryItems();
    // Item i goes to key i + 1, converted back to CP932; empty items are not written.
    for (std::size_t i = 0; i < history.size(); ++i)
        if (!history[i].empty())
            profile.WriteString(kHistorySection, HistoryKey(int(i + 1)), path_text::ToCp932(history[i]));
    profile.WriteInt(kSizeSection, kSizeKey, m_thumbSize);
}

std::vector<std::string> CPhotoFilePage::HistoryItems() const
{
    std::vector<std::string> items;
    for (int i = 0; i < m_history->count(); ++i)
        items.push_back(m_history->itemData(i).toByteArray().toStdString());
    return items;
}

void CPhotoFilePage::SetHistoryItems(const std::vector<std::string>& items)
{
    // Signals are blocked while the box is cleared and refilled; index 0, the newest item, becomes
    // current.
    const QSignalBlocker block(m_history);
    m_history->clear();
    for (const std::string& item : items)
        m_history->addItem(path_text::Shown(item), QByteArray::fromStdString(item));
    m_history->setCurrentIndex(0);
}

bool CPhotoFilePage::CopySelectedPath(std::string& path, bool reset)
{
    path = m_selectedPath;
    // This runs only with reset and an edited callback that returns a background; the return value
    // is always true.
    if (reset && m_sheet.edited)
        if (CVxBackGround* edited = m_sheet.edited()) {
            FILL_PARAM fill = edited->GetFill();
            // An empty selection, as after RemovePhoto, gives a background with no fill.
            fill.mode = m_selectedPath.empty() ? fillNone : fillPicture;
            edited->SetFill(fill);
        }
    return true;
}

void CPhotoFilePage::Browse()
{
    // With no history item shown, the dialog starts in the pictures or home folder.
    const QString start = m_history->currentText().isEmpty()
                              ? path_text::ForQt(photo_file::StartFolder({}))
                              : path_text::ForQt(m_history->currentData().toByteArray().toStdString());
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("フォルダの選択"), start,
                                                             QFileDialog::ShowDirsOnly);
    // A cancelled dialog returns an empty string, and nothing changes.
    if (!chosen.isEmpty())
        OpenFolder(path_text::FromQt(chosen));
}

void CPhotoFilePage::OpenFolder(const std::filesystem::path& folder)
{
    std::vector<std::string> history = HistoryItems();
    photo_file::AddToHistory(history, folder.native());
    SetHistoryItems(history);
    // The old selection must not carry into another folder's grid; ShowPhotos maps only a
    // non-negative selection.
    m_selection = -1;
    ShowFolder(folder);
}

void CPhotoFilePage::OnHistoryChosen(int index)
{
    // A negative index means that no item was chosen.
    if (index < 0)
        return;
    const std::string chosen = m_history->itemData(index).toByteArray().toStdString();
    std::vector<std::string> history = HistoryItems();
    photo_file::AddToHistory(history, chosen);
    SetHistoryItems(history);
    // Choosing the folder already shown keeps its grid and selection; only the history order is
    // refreshed.
    if (chosen != m_folder.native()) {
        m_selection = -1;
        ShowFolder(chosen);
    }
    UpdateFavoriteButton();
}

void CPhotoFilePage::ShowFolder(const std::filesystem::path& folder)
{
    m_folder = folder;
    // The grid is used meanwhile; the cursor says that work goes on.
    m_loader.Open(m_folder);
    m_pending.clear();
    m_grid->setCursor(Qt::BusyCursor);
    ShowPhotos(true);
    UpdateFavoriteButton();
}

void CPhotoFilePage::ShowPhotos(bool fresh)
{
    // The selected photo keeps its mark where the grid shows it now.
    const std::size_t none = m_listed.size();
    // The old grid position becomes a listing index before m_shown is rebuilt. For example,
    // selection 2 in m_shown {0, 3, 5} is index 5; with a new m_shown {0, 5} it becomes 1, and if
    // index 5 is gone it becomes -1. m_listed.size() is never a listed index, so it marks the case
    // of no selection.
    const std::size_t selected =
        m_selection >= 0 && std::size_t(m_selection) < m_shown.size() ? m_shown[std::size_t(m_selection)] : none;
    m_shown = photo_file::ShownPhotos(m_listed, m_loader.Listing().standIn, m_pending);
    m_entries.clear();
    m_selection = -1;
    for (std::size_t i = 0; i < m_shown.size(); ++i) {
        m_entries.push_back(m_listed[m_shown[i]].get());
        if (m_shown[i] == selected)
            m_selection = int32_t(i);
    }
    if (fresh)
        m_grid->SetEntries(m_entries, m_selection);
    else
        m_grid->UpdateEntries(m_entries, m_selection);
    // The refreshed entries are asked for first, and the favourite button follows a selection that
    // may have gone.
    HurryShownThumbnails();
    UpdateFavoriteButton();
}

void CPhotoFilePage::HurryShownThumbnails()
{
    // Grid positions first to end map to a listing range. With first 4, six buttons and eight
    // shown, positions 4 to 7 ask for m_shown[4] up to m_shown[7] + 1, including any hidden
    // entries in between.
    const std::size_t first = std::size_t(std::max(0, m_grid->GridLayout().firstVisible));
    const std::size_t shown = std::size_t(thumb_grid::ButtonGridOf(m_grid->Size()).Buttons());
    const std::size_t end = std::min(m_shown.size(), first + shown);
    if (first < end)
        m_loader.Hurry(m_shown[first], m_shown[end - 1] + 1);
}

QScrollBar* CPhotoFilePage::ScrollBar() const
{
    return control_id::Find<QScrollBar>(m_grid, ThumbButtonGrid::kScrollBar);
}

void CPhotoFilePage::UpdateFavoriteButton() { m_favorite->setEnabled(m_selection >= 0); }

void CPhotoFilePage::SelectEntry(int32_t index)
{
    // An index outside m_entries clears both the selection and the path.
    const bool valid = index >= 0 && index < int32_t(m_entries.size());
    m_selection = valid ? index : -1;
    m_grid->SetSelection(m_selection);
    UpdateFavoriteButton();
    m_selectedPath = valid ? m_entries[std::size_t(index)]->Path() : std::string();
    // Both callbacks are optional; m_selectedPath is already updated when they run.
    if (m_sheet.setFavoritePath)
        m_sheet.setFavoritePath(m_selectedPath);
    if (m_sheet.photoChanged)
        m_sheet.photoChanged();
}

void CPhotoFilePage::RemovePhoto()
{
    m_selection = -1;
    // The path is cleared before photoChanged, so the sheet then sees no photo, and
    // CopySelectedPath with reset would give a background with no fill.
    m_selectedPath.clear();
    if (m_sheet.photoChanged)
        m_sheet.photoChanged();
    m_grid->SetSelection(m_selection);
    UpdateFavoriteButton();
}

void CPhotoFilePage::AddFavorite()
{
    // Only a selection inside the current entries is offered to the sheet.
    if (m_selection >= 0 && m_selection < int32_t(m_entries.size()) && m_sheet.addFavorite)
        m_sheet.addFavorite(*m_entries[std::size_t(m_selection)]);
}

void CPhotoFilePage::SetThumbSize(int32_t size)
{
    m_thumbSize = std::clamp(size, 0, 2);
    // When the call comes from idClicked the button is already checked; a direct call with another
    // size checks it here.
    if (m_sizes->checkedId() != m_thumbSize)
        m_sizes->button(m_thumbSize)->setChecked(true);
    m_grid->SetSize(m_thumbSize);
    HurryShownThumbnails();
    m_grid->setFocus();
}

void CPhotoFilePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Coming back to the page: no thumbnail picked, the card's photo kept.
    m_selection = -1;
    m_grid->SetSelection(m_selection);
    UpdateFavoriteButton();
}
