/*
 * Shows a folder's photos as a scrolled grid of thumbnail buttons, with a folder history, a browse
 * button, three thumbnail sizes, and buttons to remove the pick or add it to the favourites. Scan
 * fills m_entries through the scanner and drops metafiles. UpdateScrollRange then sets the scroll
 * bar and m_firstShown, and LayoutGrid attaches the entries from m_firstShown onward to the
 * buttons of the current size. A thumbnail click records the index and path and reports them
 * through the Sheet callbacks. The size and history are read from the user profile on construction
 * and written back on destruction.
 */
#include "app/panes/PhotoFilePage.h"

#include "app/ui/controls/ThumbNailButton.h"
#include "framework/parts/BackGround.h"
#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/WaitCursor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
constexpr const char* kSizeSection = "PhotoSelectDialog";
constexpr const char* kSizeKey = "ThumbSize";
constexpr const char* kHistorySection = "Inport";
// The frame has a fixed size; the buttons fill it inside a 2-pixel border on every side.
constexpr int kFrameWidth = 292, kFrameHeight = 330;

std::string HistoryKey(int n)
{
    char key[16];
    // For example, n = 3 gives the key "BackgrdFile03".
    std::snprintf(key, sizeof key, "BackgrdFile%02d", n);
    return key;
}

// The index into the 46 buttons of the grid's k-th button.
int32_t ButtonIndex(int32_t thumbSize, int32_t k)
{
    static constexpr int32_t kFirst[3] = {0, 30, 42};
    // Small buttons take indices 0 to 29, standard ones 30 to 41 and large ones 42 to 45, so size
    // 1 with k = 5 gives 35.
    return kFirst[std::clamp(thumbSize, 0, 2)] + k;
}

// The grid frame: light grey behind the buttons.
class GridFrame : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        // The fill is inset by 2 pixels so the sunken panel border stays visible.
        painter.fillRect(rect().adjusted(2, 2, -2, -2), QColor(0xE0, 0xE0, 0xE0));
    }
};
} // namespace

CPhotoFilePage::CPhotoFilePage(Sheet sheet, const VolumeSource& volumes, QWidget* parent)
    : QWidget(parent), m_sheet(std::move(sheet)),
      m_scanner(volumes, ProgramFolders::UserCacheFolder(), Profile::User().GetInt("Config", "SaveAlbum", 1) != 0)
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

    auto* gridRow = new QHBoxLayout;
    gridRow->setSpacing(0);
    m_gridFrame = control_id::Set(new GridFrame(this), kGridFrame);
    m_gridFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_gridFrame->setFixedSize(kFrameWidth, kFrameHeight);
    m_gridFrame->setFocusPolicy(Qt::StrongFocus);
    // The frame and every button send their wheel events through eventFilter.
    m_gridFrame->installEventFilter(this);
    gridRow->addWidget(m_gridFrame);
    m_scroll = control_id::Set(new QScrollBar(Qt::Vertical, this), kScroll);
    m_scroll->setFixedHeight(kFrameHeight);
    gridRow->addWidget(m_scroll);
    gridRow->addStretch(1);
    column->addLayout(gridRow);

    // The 46 buttons: 30 small, 12 standard and 4 large, each set laid on
    // the frame as its grid.
    for (int32_t size = 0; size < 3; ++size) {
        const photo_file::Grid grid = photo_file::GridOf(size);
        // Cells divide the frame less its border: a grid of 4 columns and 3 rows gives 288 / 4 =
        // 72 by 326 / 3 = 108.
        const int cellW = (kFrameWidth - 4) / grid.columns, cellH = (kFrameHeight - 4) / grid.rows;
        for (int32_t k = 0; k < grid.Buttons(); ++k) {
            auto* button = control_id::Set(new CNewThumbNailButton(m_gridFrame), grid.firstId + k);
            // Buttons are placed row by row, k % columns giving the column and k / columns the
            // row.
            button->setGeometry(2 + (k % grid.columns) * cellW, 2 + (k / grid.columns) * cellH, cellW, cellH);
            button->installEventFilter(this);
            // Every button starts hidden; LayoutGrid shows only those of the current size that
            // have an entry.
            button->hide();
            // k is the position within this size's grid; ClickThumb adds m_firstShown to get the
            // entry index.
            connect(button, &QPushButton::clicked, this, [this, k] { ClickThumb(k); });
            m_buttons[std::size_t(ButtonIndex(size, k))] = button;
        }
    }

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
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int position) {
        // The scroll value counts rows, so position 2 with 5 columns starts at entry 10; a
        // disabled bar starts at 0.
        const int32_t first = m_scroll->isEnabled() ? position * photo_file::GridOf(m_thumbSize).columns : 0;
        if (first != m_firstShown) {
            m_firstShown = first;
            LayoutGrid();
        }
    });

    // The history, newest first; an empty one starts in the pictures folder.
    const Profile& profile = Profile::User();
    // The stored size defaults to 1 (standard) and is clamped to the three sizes.
    m_thumbSize = std::clamp(profile.GetInt(kSizeSection, kSizeKey, 1), 0, 2);
    std::vector<std::string> history;
    for (int n = 1; n <= photo_file::kHistorySize; ++n) {
        const std::string value = profile.GetString(kHistorySection, HistoryKey(n), "");
        // Empty history keys are skipped, and stored values are converted from CP932.
        if (!value.empty())
            history.push_back(cp932::ToUtf8(value));
    }
    // The start folder comes from the history and is then added to it, so the combo always holds
    // at least one folder.
    m_folder = photo_file::StartFolder(history);
    photo_file::AddToHistory(history, m_folder.string());
    SetHistoryItems(history);
    m_sizes->button(m_thumbSize)->setChecked(true);
    ShowFolder(m_folder);
}

CPhotoFilePage::~CPhotoFilePage()
{
    Profile& profile = Profile::User();
    const std::vector<std::string> history = HistoryItems();
    // Item i is written to key i + 1 in CP932; keys of empty items are not written.
    for (std::size_t i = 0; i < history.size(); ++i)
        if (!history[i].empty())
            profile.WriteString(kHistorySection, HistoryKey(int(i + 1)), cp932::FromUtf8(history[i]));
    profile.WriteInt(kSizeSection, kSizeKey, m_thumbSize);
}

std::vector<std::string> CPhotoFilePage::HistoryItems() const
{
    std::vector<std::string> items;
    for (int i = 0; i < m_history->count(); ++i)
        items.push_back(m_history->itemText(i).toStdString());
    return items;
}

void CPhotoFilePage::SetHistoryItems(const std::vector<std::string>& items)
{
    // The combo's signals are blocked while it is rebuilt.
    const QSignalBlocker block(m_history);
    m_history->clear();
    for (const std::string& item : items)
        m_history->addItem(QString::fromStdString(item));
    m_history->setCurrentIndex(0);
}

bool CPhotoFilePage::CopySelectedPath(std::string& path, bool reset)
{
    path = m_selectedPath;
    // Only with reset, and only when the callback returns a background, is its fill mode set:
    // picture when a photo is picked, none otherwise. The function always returns true.
    if (reset && m_sheet.edited)
        if (CVxBackGround* edited = m_sheet.edited()) {
            FILL_PARAM fill = edited->GetFill();
            fill.mode = m_selectedPath.empty() ? fillNone : fillPicture;
            edited->SetFill(fill);
        }
    return true;
}

void CPhotoFilePage::Browse()
{
    // With nothing in the combo, the dialog opens at the start folder for an empty history.
    const QString start = m_history->currentText().isEmpty()
                              ? QString::fromStdString(photo_file::StartFolder({}).string())
                              : m_history->currentText();
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("フォルダの選択"), start,
                                                             QFileDialog::ShowDirsOnly);
    // A cancelled dialog returns an empty string and leaves everything unchanged.
    if (!chosen.isEmpty())
        OpenFolder(chosen.toStdString());
}

void CPhotoFilePage::OpenFolder(const std::filesystem::path& folder)
{
    std::vector<std::string> history = HistoryItems();
    photo_file::AddToHistory(history, folder.string());
    SetHistoryItems(history);
    // The selection is cleared so that no index from the old folder carries over to the new one.
    m_selection = -1;
    ShowFolder(folder);
}

void CPhotoFilePage::OnHistoryChosen(int index)
{
    if (index < 0)
        return;
    const std::string chosen = m_history->itemText(index).toStdString();
    std::vector<std::string> history = HistoryItems();
    photo_file::AddToHistory(history, chosen);
    SetHistoryItems(history);
    // Choosing the folder already shown only reorders the history and does not scan again.
    if (chosen != m_folder.string()) {
        m_selection = -1;
        ShowFolder(chosen);
    }
    UpdateFavoriteButton();
}

void CPhotoFilePage::ShowFolder(const std::filesystem::path& folder)
{
    m_folder = folder;
    Scan();
    LayoutGrid();
    UpdateFavoriteButton();
}

void CPhotoFilePage::Scan()
{
    WaitCursor wait;
    m_entries.clear();
    std::vector<FolderListRow> rows;
    std::error_code error;
    // A path that is not a directory, or one that raises an error, leaves the list empty; the
    // error_code overload keeps the check from throwing.
    if (std::filesystem::is_directory(m_folder, error))
        m_scanner.ScanFolder(m_folder, m_entries, rows);
    // Photos only: a metafile is no photo.
    std::erase_if(m_entries, [](const std::unique_ptr<CAlbumObj>& entry) {
        return folder_cache::MetafileFlagOf(entry->Path()) != 0;
    });
    UpdateScrollRange();
}

void CPhotoFilePage::UpdateScrollRange()
{
    const photo_file::ScrollRange range =
        photo_file::ScrollRangeOf(photo_file::GridOf(m_thumbSize), int32_t(m_entries.size()), m_selection);
    // The first shown entry is the first entry of the row at the scroll position.
    m_firstShown = photo_file::GridOf(m_thumbSize).columns * range.position;
    // With signals blocked, setValue does not reach the valueChanged lambda; each caller lays out
    // the grid itself.
    const QSignalBlocker block(m_scroll);
    m_scroll->setRange(0, range.maximum);
    // One page step scrolls a full grid of rows.
    m_scroll->setPageStep(photo_file::GridOf(m_thumbSize).rows);
    m_scroll->setValue(range.position);
    m_scroll->setEnabled(range.enabled);
}

void CPhotoFilePage::LayoutGrid()
{
    // All 46 buttons are cleared and hidden first, so none from another size or an old entry stays
    // visible.
    for (CNewThumbNailButton* button : m_buttons) {
        button->m_entry = nullptr;
        button->m_selected = 0;
        button->hide();
    }
    const photo_file::Grid grid = photo_file::GridOf(m_thumbSize);
    for (int32_t k = 0; k < grid.Buttons(); ++k) {
        const int32_t index = m_firstShown + k;
        // When the entries run out, the remaining buttons stay hidden.
        if (index >= int32_t(m_entries.size()))
            break;
        CNewThumbNailButton* button = m_buttons[std::size_t(ButtonIndex(m_thumbSize, k))];
        button->m_entry = m_entries[std::size_t(index)].get();
        button->m_selected = index == m_selection ? 1 : 0;
        button->show();
        button->update();
    }
}

void CPhotoFilePage::UpdateFavoriteButton() { m_favorite->setEnabled(m_selection >= 0); }

void CPhotoFilePage::ClickThumb(int32_t k)
{
    const int32_t index = m_firstShown + k;
    // A click past the last entry clears the selection and the path.
    const bool valid = index >= 0 && index < int32_t(m_entries.size());
    m_selection = valid ? index : -1;
    LayoutGrid();
    UpdateFavoriteButton();
    m_selectedPath = valid ? m_entries[std::size_t(index)]->Path() : std::string();
    // Each Sheet callback is optional and is called only when set.
    if (m_sheet.setFavoritePath)
        m_sheet.setFavoritePath(m_selectedPath);
    if (m_sheet.photoChanged)
        m_sheet.photoChanged();
}

void CPhotoFilePage::RemovePhoto()
{
    // The pick is cleared and the change is reported.
    m_selection = -1;
    m_selectedPath.clear();
    if (m_sheet.photoChanged)
        m_sheet.photoChanged();
    LayoutGrid();
    UpdateFavoriteButton();
}

void CPhotoFilePage::AddFavorite()
{
    // The entry is passed only for a selection inside the list.
    if (m_selection >= 0 && m_selection < int32_t(m_entries.size()) && m_sheet.addFavorite)
        m_sheet.addFavorite(*m_entries[std::size_t(m_selection)]);
}

void CPhotoFilePage::SetThumbSize(int32_t size)
{
    m_thumbSize = std::clamp(size, 0, 2);
    // When the size is set by a call rather than a radio click, the matching radio is checked.
    if (m_sizes->checkedId() != m_thumbSize)
        m_sizes->button(m_thumbSize)->setChecked(true);
    // The range is recomputed before layout because the number of columns changes with the size,
    // and this also resets m_firstShown.
    UpdateScrollRange();
    LayoutGrid();
    m_gridFrame->setFocus();
}

void CPhotoFilePage::ScrollBy(int32_t rows)
{
    if (!m_scroll->isEnabled())
        return;
    // The value is clamped to the bar's range; setValue then triggers the valueChanged lambda,
    // which moves the grid.
    m_scroll->setValue(std::clamp(m_scroll->value() + rows, 0, m_scroll->maximum()));
}

void CPhotoFilePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Coming back to the page: no thumbnail picked, the card's photo kept.
    m_selection = -1;
    LayoutGrid();
    UpdateFavoriteButton();
}

bool CPhotoFilePage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta != 0)
            ScrollBy(delta < 0 ? 1 : -1);
        m_gridFrame->setFocus();
        // Wheel events are consumed here, so the frame and the buttons never handle them.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
