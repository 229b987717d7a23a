/*
 * Shows one favourites list as a thumbnail grid or a single preview. The FavoriteFrame child
 * paints through the page and passes presses and wheel steps back to it; the page holds the list,
 * selection, size choice and grid layout. UpdateLayout recomputes the thumbnail size and layout
 * from the frame, list count and selection and pushes them into the scroll bar; UpdateButtons
 * derives the buttons' states from selection and preview mode, and each change calls one or both.
 * The list is read in the constructor and written in the destructor, the size choice kept in the
 * user profile.
 */
#include "app/panes/common/FavoritePage.h"

#include "app/panes/common/PictureBrowserHost.h"
#include "app/panes/common/ThumbGridPainter.h"
#include "app/panes/common/ThumbSizeRadios.h"
#include "app/ui/controls/DialogFont.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/core/StoredPath.h"
#include "platform/core/UserDataLock.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "platform/core/PathText.h"

#include <QButtonGroup>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
constexpr const char* kFavorSection = "FavorDialog";
FavoriteListKind ListKindOf(int32_t kind)
{
    // Kind 0 gives illustrations; any other value gives backgrounds.
    return kind == 0 ? FavoriteListKind::illustrations : FavoriteListKind::backgrounds;
}
} // namespace

// The list frame: the grid of favourites, or the preview.
class FavoriteFrame : public QFrame {
public:
    explicit FavoriteFrame(CFavoriteImagePage& page) : QFrame(&page), m_page(page)
    {
        setFrameStyle(QFrame::Box | QFrame::Sunken);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        m_page.Paint(painter);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        m_page.OnPress(event->position().toPoint(), event->button(), false);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        m_page.OnPress(event->position().toPoint(), event->button(), true);
    }
    void wheelEvent(QWheelEvent* event) override
    {
        const thumb_grid::Layout& layout = m_page.m_layout;
        // Nothing happens when the grid fits or the wheel has no vertical turn.
        if (!layout.scrollNeeded || event->angleDelta().y() == 0)
            return;
        // One row per wheel event whatever the size of the turn, forward when turned down; the
        // scroll bar's valueChanged then moves the layout.
        m_page.m_scroll->setValue(layout.scrollPosition + (event->angleDelta().y() < 0 ? 1 : -1));
    }

private:
    CFavoriteImagePage& m_page;
};

CFavoriteImagePage::CFavoriteImagePage(int32_t kind, PictureBrowserHost& host, std::filesystem::path userDataFolder,
                                       QWidget* parent)
    : CFavoriteImagePage(ListKindOf(kind), host, std::move(userDataFolder), parent)
{
}

CFavoriteImagePage::CFavoriteImagePage(FavoriteListKind list, PictureBrowserHost& host,
                                       std::filesystem::path userDataFolder, QWidget* parent)
    : QWidget(parent), m_host(host), m_userData(std::move(userDataFolder)), m_list(list)
{
    // Default 1, clamped to 0..3 so a stored value out of range still picks one of the four sizes.
    m_sizeChoice = std::clamp(Profile::User().GetInt(kFavorSection, InfoOf(m_list.Kind()).sizeKey, 1), 0, 3);
    {
        WaitCursor wait;
        const FavoriteList::LoadOutcome outcome = m_list.Load(m_userData);
        // A damaged file is reported with the name it was set aside under; the page still opens
        // with what Load produced.
        if (outcome.damaged)
            message_box::Show(string_table::LoadFormat(own_string::kFavoritesSetAside,
                                                       {path_text::ToCp932(outcome.setAside)}),
                              message_box::iconExclamation, {}, parent);
    }
    // The destructor saves only when this is set.
    m_loaded = true;

    setFont(PixelFont("ＭＳ Ｐゴシック", 12));
    m_sizes = MakeThumbSizeRadios(this, {kSmall, kStandard, kUnused, kLarge}, 8, 6, m_sizeChoice);
    m_previewButton = control_id::Set(new QPushButton(QStringLiteral("プレビュー"), this), kPreview);
    m_previewButton->setGeometry(8, 30, 84, 22);
    // The preview button exists for every list but is shown for illustrations only.
    m_previewButton->setVisible(IsIllustrations());
    m_delete = control_id::Set(new QPushButton(QStringLiteral("削除(&D)"), this), kDelete);
    m_delete->setGeometry(100, 30, 84, 22);
    m_deleteAll = control_id::Set(new QPushButton(QStringLiteral("全て削除(&A)"), this), kDeleteAll);
    m_deleteAll->setGeometry(192, 30, 100, 22);
    m_frame = control_id::Set(new FavoriteFrame(*this), kFrame);
    m_scroll = control_id::Set(new QScrollBar(Qt::Vertical, this), kScroll);

    connect(m_sizes, &QButtonGroup::idClicked, this, &CFavoriteImagePage::SetSizeChoice);
    connect(m_previewButton, &QPushButton::clicked, this, &CFavoriteImagePage::TogglePreview);
    connect(m_delete, &QPushButton::clicked, this, &CFavoriteImagePage::OnDelete);
    connect(m_deleteAll, &QPushButton::clicked, this, &CFavoriteImagePage::OnDeleteAll);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int value) {
        const thumb_grid::Layout moved = thumb_grid::Scrolled(m_layout, value);
        // An unchanged position, such as the value UpdateLayout itself set, needs no repaint.
        if (moved.scrollPosition == m_layout.scrollPosition)
            return;
        m_layout = moved;
        m_frame->update();
    });
    resize(316, 472);
    // The frame and scroll bar exist now, so this gives the first layout and scroll range.
    UpdateLayout();
    UpdateButtons();
}

CFavoriteImagePage::~CFavoriteImagePage()
{
    // The size choice is written every time; the list only when loaded and this instance may write
    // user data.
    Profile::User().WriteInt(kFavorSection, InfoOf(m_list.Kind()).sizeKey, m_sizeChoice);
    // A second running instance reads the favourites but never writes them.
    if (m_loaded && user_data_lock::MayWrite()) {
        WaitCursor wait;
        m_list.Save(m_userData);
    }
}

void CFavoriteImagePage::resizeEvent(QResizeEvent*)
{
    constexpr int kScrollWidth = 14;
    // The frame keeps at least 100 by 100; with the page 316 wide it is 316 - 16 - 14 = 286 wide
    // at x 8, so its right() is 293 and the scroll bar goes at 294.
    m_frame->setGeometry(8, 58, std::max(100, width() - 16 - kScrollWidth), std::max(100, height() - 66));
    m_scroll->setGeometry(m_frame->geometry().right() + 1, m_frame->y(), kScrollWidth, m_frame->height());
    UpdateLayout();
}

void CFavoriteImagePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    UpdateLayout();
    UpdateButtons();
}

void CFavoriteImagePage::SetSizeChoice(int32_t choice)
{
    m_sizeChoice = std::clamp(choice, 0, 3);
    UpdateLayout();
}

void CFavoriteImagePage::UpdateLayout()
{
    // Returns while the frame is not yet made.
    if (!m_frame)
        return;
    const QRect frame = m_frame->contentsRect();
    // The thumbnail size follows the frame's outer width, the layout its contents rect.
    m_thumb = thumb_grid::FavoriteThumbSize(m_sizeChoice, m_frame->width());
    m_layout = thumb_grid::FavoriteLayout(m_thumb, InfoOf(m_list.Kind()).cellHeightExtra, frame.width(),
                                          frame.height(), m_list.Count(), m_selection);
    // Blocked so setting range and value does not reach the valueChanged lambda while the layout
    // is being replaced.
    const QSignalBlocker blocker(m_scroll);
    m_scroll->setRange(0, m_layout.scrollMaximum);
    m_scroll->setPageStep(m_layout.rowsPerPage);
    m_scroll->setValue(m_layout.scrollPosition);
    m_scroll->setEnabled(m_layout.scrollNeeded);
    m_frame->update();
}

void CFavoriteImagePage::UpdateButtons()
{
    // A selection counts only when it indexes an existing entry.
    const bool selected = m_selection >= 0 && m_selection < m_list.Count();
    m_deleteAll->setEnabled(m_list.Count() != 0 && !m_previewMode);
    m_delete->setEnabled(selected && !m_previewMode);
    m_previewButton->setEnabled(selected);
    m_previewButton->setText(m_previewMode ? QStringLiteral("一覧表示") : QStringLiteral("プレビュー"));
}

void CFavoriteImagePage::AddFavorite(const CAlbumObj& entry)
{
    uint32_t message = 0;
    switch (m_list.Add(entry)) {
    case FavoriteList::AddResult::added: break;
    case FavoriteList::AddResult::full: message = own_string::kFavoritesFull; break;
    case FavoriteList::AddResult::duplicate: message = own_string::kFavoriteListed; break;
    case FavoriteList::AddResult::failed: message = own_string::kFavoriteNotAdded; break;
    }
    // Any result but added shows its message and leaves layout and buttons as they were.
    if (message != 0) {
        message_box::Show(string_table::Load(message), message_box::iconExclamation, {}, this);
        return;
    }
    UpdateLayout();
    UpdateButtons();
}

void CFavoriteImagePage::ClearSelection()
{
    // Hidden behind another page too: the background left the pictures.
    if (m_selection < 0)
        return;
    m_selection = -1;
    UpdateButtons();
    m_frame->update();
}

void CFavoriteImagePage::OnDelete()
{
    if (m_selection < 0 || m_selection >= m_list.Count())
        return;
    if (message_box::Show(string_table::Load(own_string::kAskDeleteFavorite), message_box::yesNo |
                          message_box::iconQuestion, {}, this) != message_box::idYes)
        return;
    m_list.Remove(m_selection);
    m_selection = -1;
    UpdateButtons();
    UpdateLayout();
}

void CFavoriteImagePage::OnDeleteAll()
{
    if (m_list.Count() == 0)
        return;
    if (message_box::Show(string_table::Load(own_string::kAskDeleteAllFavorites), message_box::yesNo |
                          message_box::iconQuestion, {}, this) != message_box::idYes)
        return;
    m_list.Clear();
    m_selection = -1;
    UpdateButtons();
    UpdateLayout();
}

void CFavoriteImagePage::TogglePreview()
{
    if (m_previewMode) {
        m_previewMode = false;
        // Leaving preview drops the loaded picture.
        m_preview.reset();
    } else if (m_selection >= 0) {
        auto picture = std::make_unique<CNewAlbumObj>();
        // The preview loads m_path, the path of the last picked entry, resolved from its stored
        // form; a failure shows a message and stays in list mode.
        const std::optional<std::filesystem::path> file = ResolveStoredPath(m_path);
        if (!file || picture->LoadFromFile(*file) != CNewAlbumObj::adopted) {
            message_box::Show(string_table::Load(own_string::kFavoritePreviewFailed), message_box::iconExclamation,
                              {}, this);
            return;
        }
        m_preview = std::move(picture);
        m_previewMode = true;
    }
    UpdateButtons();
    m_frame->update();
}

int32_t CFavoriteImagePage::HitTest(QPoint point) const
{
    const QPoint inside = point - m_frame->contentsRect().topLeft();
    return thumb_grid::HitTest(m_layout, m_thumb, m_list.Count(), inside.x(), inside.y());
}

void CFavoriteImagePage::Pick(int32_t index)
{
    m_selection = index;
    UpdateButtons();
    // The path is copied from the entry; lists other than illustrations apply it through the host
    // at once, illustrations wait for a double click.
    m_path = m_list.Entries()[std::size_t(index)]->Path();
    if (!IsIllustrations())
        m_host.ApplyImageFile(m_path);
}

void CFavoriteImagePage::OnPress(QPoint point, Qt::MouseButton button, bool doubleClick)
{
    // In preview mode no hit test is made, so a click cannot pick from the hidden grid.
    const int32_t index = m_previewMode ? -1 : HitTest(point);
    if (button == Qt::RightButton) {
        // The right button works only on illustrations and backgrounds: it picks the entry under
        // it, then toggles preview for the selection, so a right click on empty space previews the
        // earlier selection, and in preview returns to the grid.
        if (!IsImageList())
            return;
        if (index >= 0)
            Pick(index);
        if (m_selection >= 0)
            TogglePreview();
        return;
    }
    // Left presses are ignored in preview mode.
    if (button != Qt::LeftButton || m_previewMode)
        return;
    if (index >= 0)
        Pick(index);
    m_frame->update();
    // The double-click event arrives after the first press already picked the entry; it inserts
    // m_path for illustrations only.
    if (doubleClick && IsIllustrations() && m_selection >= 0)
        m_host.InsertChosenPicture(m_path);
}

void CFavoriteImagePage::Paint(QPainter& painter)
{
    const QRect area = m_frame->contentsRect();
    if (m_previewMode) {
        if (m_preview)
            PaintThumbPreview(painter, area, *m_preview);
        return;
    }
    const FavoriteListInfo& info = InfoOf(m_list.Kind());
    ThumbGridStyle style;
    if (IsImageList())
        style.background = m_list.Count() ? QColor(Qt::white) : palette().color(QPalette::Window);
    else
        style.background = QColor(0xE0, 0xE0, 0xE0);
    // Captions are drawn when the kind adds 28 pixels to the cell height; smoothing is off for
    // kinds with newEntries.
    style.captions = info.cellHeightExtra == 28;
    style.smooth = !info.newEntries;
    PaintThumbGrid(painter, area, m_layout, m_thumb, m_list.Entries(), m_selection, style);
}
