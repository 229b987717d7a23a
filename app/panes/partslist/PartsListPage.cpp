/*
 * Shows the current card's objects as list rows, each with its kind's icon and name and a check
 * box for whether the object is shown. It keeps the rows, the card's selection and the card's
 * order in step. The rows come from parts_list::Rows, which holds serials and resolves them on the
 * card. The m_loading depth marks changes made by code, so the row signals skip them. Selecting,
 * checking and dragging rows select, show or hide, and reorder objects through the view and the
 * main frame. A change to the card's contents reloads or refreshes the rows on a later event loop
 * pass.
 */
#include "app/panes/partslist/PartsListPage.h"

#include "app/MainFrame.h"
#include "app/document/Kadri7Doc.h"
#include "resources/CommandIds.h"
#include "app/panes/partslist/PartsListIcons.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/PartsPage.h"
#include "platform/ui/ControlId.h"
#include "view/Kadri7Event.h"
#include "view/Kadri7View.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>

namespace {
constexpr int32_t kPartsListMenu = 140;

// Makes a push button with a UTF-8 caption and gives it the control id.
QPushButton* Button(int32_t id, const char* text, QWidget* parent)
{
    return control_id::Set(new QPushButton(QString::fromUtf8(text), parent), id);
}

// Guards code that writes rows: the list's row signals are not the user's then.
class Loading {
public:
    // Guards nest: each live guard adds one to the depth, so the rows stay guarded until the
    // outermost guard ends.
    explicit Loading(int32_t& depth) : m_depth(depth) { ++m_depth; }
    ~Loading() { --m_depth; }
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

private:
    int32_t& m_depth;
};
} // namespace

CPartsListPage::CPartsListPage(CMainFrame& frame, CKadri7View& view, QWidget* parent)
    : QWidget(parent), m_frame(frame), m_view(view), m_list(control_id::Set(new QListWidget(this), kListId)),
      m_lock(Button(kLockId, "固定する", this)), m_unlock(Button(kUnlockId, "固定解除", this)),
      m_group(Button(kGroupId, "グループ化", this)), m_ungroup(Button(kUngroupId, "グループ解除", this))
{
    setWindowTitle(QStringLiteral("オブジェクトリスト"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setIconSize(QSize(16, 16));
    m_list->setUniformItemSizes(true);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setMinimumHeight(240);
    // The viewport's mouse events drive the row drag; the list's own key events supply the Delete
    // key.
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);

    auto* lockBox = new QGroupBox(QStringLiteral("枠の固定"), this);
    auto* lockRow = new QHBoxLayout(lockBox);
    lockRow->addWidget(m_lock);
    lockRow->addWidget(m_unlock);
    auto* groupBox = new QGroupBox(QStringLiteral("グループ化"), this);
    auto* groupRow = new QHBoxLayout(groupBox);
    groupRow->addWidget(m_group);
    groupRow->addWidget(m_ungroup);
    // The print choice is kept in the page but never offered.
    auto* printBox = new QGroupBox(QStringLiteral("印刷"), this);
    auto* printRow = new QHBoxLayout(printBox);
    printRow->addWidget(Button(kNoPrintId, "印刷しない", printBox));
    printRow->addWidget(Button(kPrintId, "印刷する", printBox));
    printBox->setEnabled(false);
    printBox->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lockBox);
    buttons->addWidget(groupBox);
    layout->addLayout(buttons);
    layout->addWidget(printBox);

    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                if (!m_loading)
                    OnRowsSelected(selected, deselected);
            });
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_loading)
            OnCheckChanged(item);
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { EditSelectedPartPosition(); });
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowContextMenu(m_list->viewport()->mapToGlobal(at)); });
    // Each button runs the main frame's command on the selection, then rechecks which buttons
    // apply.
    connect(m_lock, &QPushButton::clicked, this, [this] { m_frame.LockFromPartsList(), UpdateButtons(); });
    connect(m_unlock, &QPushButton::clicked, this, [this] { m_frame.UnlockFromPartsList(), UpdateButtons(); });
    connect(m_group, &QPushButton::clicked, this, [this] { m_frame.GroupFromPartsList(), UpdateButtons(); });
    connect(m_ungroup, &QPushButton::clicked, this, [this] { m_frame.UngroupFromPartsList(), UpdateButtons(); });
    m_scrollTimer.setInterval(kScrollInterval);
    connect(&m_scrollTimer, &QTimer::timeout, this, [this] { AutoScrollTick(); });
    // The card's objects were replaced or deleted: the rows follow once the
    // change is complete (they hold serials only, never the objects).
    m_cardContents = m_view.Document().CardContents().Listen([this](const CardContentsChange&) {
        // A zero-interval single shot with this page as context runs FollowCard on a later pass of
        // the event loop, and never after the page is destroyed.
        QTimer::singleShot(0, this, [this] { FollowCard(); });
    });
    LoadCard(Card());
}

CPartsListPage::~CPartsListPage() = default;

CVxPartsPage* CPartsListPage::Card() const { return m_view.GetCurrentCard(); }

CVxParts* CPartsListPage::PartOfRow(int32_t row) const
{
    CVxPartsPage* card = Card();
    return card ? m_rows.PartOf(*card, row) : nullptr;
}

// --- Rows ------------------------------------------------------------------------------------

void CPartsListPage::FillRow(QListWidgetItem* item, int32_t row)
{
    CVxParts* part = PartOfRow(row);
    // A null part is passed to KindOf as well; its row is then unchecked.
    const parts_list::KindOfPart kind = parts_list::KindOf(part, m_frame.IsPhotoMode() != 0);
    item->setText(QString::fromUtf8(kind.name));
    item->setIcon(QIcon(QPixmap::fromImage(parts_list::KindIcon(kind.icon))));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(part && part->IsShown() ? Qt::Checked : Qt::Unchecked);
}

void CPartsListPage::LoadCard(CVxPartsPage* card)
{
    // The card is remembered so FollowCard can tell a switch of card from a change on the same
    // card.
    m_lastCard = card;
    if (card)
        m_rows.Load(*card);
    else
        m_rows = {};
    RefreshList();
    if (card)
        SyncSelection(card);
    UpdateButtons();
}

void CPartsListPage::RefreshList()
{
    {
        // Clearing the list changes the selection; the guard keeps that from reaching the card.
        const Loading loading(m_loading);
        m_list->clear();
        for (int32_t row = 0; row < m_rows.Count(); ++row) {
            auto* item = new QListWidgetItem;
            FillRow(item, row);
            m_list->addItem(item);
        }
    }
    UpdateButtons();
}

void CPartsListPage::RefreshRows()
{
    // A changed row count cannot be refilled in place, so the whole list is rebuilt.
    if (m_list->count() != m_rows.Count()) {
        RefreshList();
        return;
    }
    // Refilling in place emits itemChanged for each row. The guard keeps OnCheckChanged from
    // showing or hiding objects again.
    const Loading loading(m_loading);
    for (int32_t row = 0; row < m_rows.Count(); ++row)
        FillRow(m_list->item(row), row);
}

void CPartsListPage::AddPart(CVxParts* part)
{
    // Only a serial that Rows actually adds rebuilds the list. A null part or a refused serial
    // changes nothing.
    if (!part || !m_rows.Add(part->GetSerial(), dynamic_cast<CVxBackGround*>(part) != nullptr))
        return;
    RefreshList();
}

void CPartsListPage::RemovePart(CVxParts* part, int32_t purge)
{
    m_rows.Remove(part ? part->GetSerial() : 0, purge != 0);
    // Only a purge rebuilds the list; otherwise the list widget keeps its rows and only the
    // buttons are rechecked.
    if (purge)
        RefreshList();
    UpdateButtons();
}

void CPartsListPage::MoveRow(CVxParts* part, int32_t (parts_list::Rows::*move)(uint32_t))
{
    // The member-function pointer picks the Rows move, which returns the serial's new row. A
    // negative result leaves the list alone; otherwise the list is rebuilt and that row selected.
    if (const int32_t row = part ? (m_rows.*move)(part->GetSerial()) : -1; row >= 0) {
        RefreshList();
        SelectRow(row);
    }
}

void CPartsListPage::MoveToTop(CVxParts* part) { MoveRow(part, &parts_list::Rows::MoveToTop); }
void CPartsListPage::MoveUp(CVxParts* part) { MoveRow(part, &parts_list::Rows::MoveUp); }
void CPartsListPage::MoveDown(CVxParts* part) { MoveRow(part, &parts_list::Rows::MoveDown); }
void CPartsListPage::MoveToBottom(CVxParts* part) { MoveRow(part, &parts_list::Rows::MoveToBottom); }

void CPartsListPage::SelectRow(int32_t row) { SetRowSelected(row, true); }

void CPartsListPage::SetRowSelected(int32_t row, bool selected)
{
    // A row already in the wanted state is skipped. Otherwise the guard keeps the change from
    // echoing back to the card.
    if (QListWidgetItem* item = m_list->item(row); item && item->isSelected() != selected) {
        const Loading loading(m_loading);
        item->setSelected(selected);
    }
}

void CPartsListPage::SyncSelection(CVxPartsPage* card)
{
    if (!card)
        return;
    int32_t first = -1;
    // Bounded by both counts, so a list not yet rebuilt is never indexed past its end.
    for (int32_t row = 0; row < m_rows.Count() && row < m_list->count(); ++row) {
        // Background rows are not matched to the card's selection; they keep whatever state they
        // have.
        if (m_rows.Get()[std::size_t(row)].background)
            continue;
        CVxParts* part = m_rows.PartOf(*card, row);
        const bool selected = part && card->IsSelected(part);
        SetRowSelected(row, selected);
        if (selected && first < 0)
            first = row;
    }
    // The first selected row is scrolled into view.
    if (first >= 0)
        m_list->scrollToItem(m_list->item(first));
    UpdateButtons();
}

void CPartsListPage::UpdateButtons()
{
    m_lock->setEnabled(m_frame.HasUnlockedSelection() != 0);
    m_unlock->setEnabled(m_frame.HasLockedSelection() != 0);
    m_group->setEnabled(m_frame.CanGroupSelection() != 0);
    m_ungroup->setEnabled(m_frame.CanUngroupSelection() != 0);
}

void CPartsListPage::FollowCard()
{
    // A drag in progress refers to row numbers that may no longer hold, so it is dropped first.
    if (m_dragging)
        CancelDrag();
    CVxPartsPage* card = Card();
    // No card, a different card, or rows that no longer match the card's objects need a full
    // reload. Otherwise only the texts, icons, checks and selection are refreshed.
    if (!card || card != m_lastCard || !m_rows.Matches(*card)) {
        LoadCard(card);
        return;
    }
    RefreshRows();
    SyncSelection(card);
}

// --- What the user does with the rows -------------------------------------------------------

void CPartsListPage::OnRowsSelected(const QItemSelection& selected, const QItemSelection& deselected)
{
    for (const QModelIndex& index : selected.indexes()) {
        const int32_t row = index.row();
        CVxParts* part = PartOfRow(row);
        // A row whose object is hidden or cannot be resolved is unselected again at once.
        if (!part || !part->IsShown())
            SetRowSelected(row, false); // a hidden object cannot be picked
        else if (!m_rows.Get()[std::size_t(row)].background)
            SetPartSelected(part, true);
    }
    for (const QModelIndex& index : deselected.indexes()) {
        const int32_t row = index.row();
        // The count check guards against rows beyond the current rows.
        if (row < m_rows.Count() && !m_rows.Get()[std::size_t(row)].background)
            if (CVxParts* part = PartOfRow(row))
                SetPartSelected(part, false);
    }
    UpdateButtons();
}

void CPartsListPage::OnCheckChanged(QListWidgetItem* item)
{
    const int32_t row = m_list->row(item);
    CVxParts* part = PartOfRow(row);
    if (!part)
        return;
    const bool shown = item->checkState() == Qt::Checked;
    // When the check already matches the object nothing is done, so no undo step is pushed.
    if (shown == (part->IsShown() != 0))
        return;
    SetPartShown(part, shown);
    // A hidden object cannot stay selected, either on the card or in the list.
    if (!shown) {
        if (!m_rows.Get()[std::size_t(row)].background)
            SetPartSelected(part, false);
        SetRowSelected(row, false);
    }
    UpdateButtons();
}

void CPartsListPage::SetPartSelected(CVxParts* part, bool select)
{
    CVxPartsPage* card = Card();
    if (!card || !part)
        return;
    if (select) {
        // If the card refuses the selection, the object is not redrawn and the commands are not
        // updated.
        if (!card->Select(part, 0))
            return;
    } else if (card->IsSelected(part)) {
        card->Deselect(part);
    } else {
        m_frame.UpdateCommands();
        return;
    }
    m_view.InvalidatePart(part);
    m_frame.UpdateCommands();
}

void CPartsListPage::SetPartShown(CVxParts* part, bool shown)
{
    // Showing or hiding is a change of the card: one step of its history.
    m_view.Event().PushUndo();
    part->SetShown(shown ? 1 : 0);
    m_view.InvalidateAll(true);
    m_view.SetDocModified();
}

void CPartsListPage::SetPartOrder()
{
    CVxPartsPage* card = Card();
    if (!card)
        return;
    std::vector<CVxParts*> parts;
    // The card order is taken from the rows top to bottom, skipping background rows and objects
    // that no longer resolve.
    for (int32_t row = 0; row < m_rows.Count(); ++row)
        if (!m_rows.Get()[std::size_t(row)].background)
            if (CVxParts* part = m_rows.PartOf(*card, row))
                parts.push_back(part);
    m_view.SetPartOrder(parts);
    m_frame.UpdateCommands();
}

void CPartsListPage::EditSelectedPartPosition()
{
    CVxPartsPage* card = Card();
    // A double-click opens the properties only when the first selected object is unlocked.
    if (card && !card->GetSelection().empty() && !card->GetSelection().front()->IsLocked())
        m_frame.RunCommand(cmd::kProperties);
}

void CPartsListPage::ShowContextMenu(QPoint global)
{
    // The menu is created for each request and deleted when exec returns.
    const std::unique_ptr<QMenu> menu(m_frame.CreateContextMenu(kPartsListMenu, this));
    menu->exec(global);
}

// --- Dragging a row ---------------------------------------------------------------------------

bool CPartsListPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list->viewport()) {
        // Delete on the list itself deletes the selection unless a drag is in progress, and the
        // key is consumed so the list does not handle it.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
            !m_dragging) {
            m_frame.DeleteSelection();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A right press during a drag cancels the drag and is consumed.
        if (mouse->button() == Qt::RightButton && m_dragging) {
            CancelDrag();
            return true;
        }
        if (mouse->button() == Qt::LeftButton) {
            // A left press only records the point and the row; the drag begins on movement.
            m_pressPoint = mouse->position().toPoint();
            m_pressRow = m_list->indexAt(m_pressPoint).row();
        }
        break;
    }
    case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (m_dragging) {
            MoveDrag(at);
            return true;
        }
        // A drag starts only after the cursor moves the platform's start-drag distance from a
        // press on a row. If BeginDrag refuses, the press is forgotten so later moves do not
        // retry.
        if (m_pressRow >= 0 && (at - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
            if (BeginDrag(m_pressPoint)) {
                MoveDrag(at);
                return true;
            }
            m_pressRow = -1;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_pressRow = -1;
            if (m_dragging) {
                Drop(static_cast<QMouseEvent*>(event)->position().toPoint());
                return true;
            }
        }
        break;
    case QEvent::Wheel:
        // The list scrolls under the image: it is shown again at the next move.
        if (m_dragging && m_dragImage) {
            m_dragImage->hide();
            m_wheelHidden = true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool CPartsListPage::BeginDrag(QPoint point)
{
    const int32_t row = m_pressRow;
    // Only one non-background row can be dragged, and only when no more than one row is selected
    // and the press fell inside that row's rectangle.
    if (m_list->selectedItems().size() > 1 || row < 0 || row >= m_rows.Count() ||
        m_rows.Get()[std::size_t(row)].background)
        return false;
    const QRect bounds = m_list->visualItemRect(m_list->item(row));
    if (!bounds.contains(point))
        return false;
    m_dragging = true;
    m_draggedRow = row;
    m_hoverRow = row;
    // The grab offset keeps the image at the same place under the cursor as it moves.
    m_grabOffset = point - bounds.topLeft();
    m_dragImage = new QLabel(m_list->viewport());
    m_dragImage->setObjectName(QStringLiteral("PartsListDragImage"));
    // The image is a snapshot of the row's pixels. It is a child of the viewport that ignores the
    // mouse, so events still reach the viewport.
    m_dragImage->setPixmap(m_list->viewport()->grab(bounds));
    m_dragImage->setWindowOpacity(0.7);
    m_dragImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dragImage->move(bounds.topLeft());
    m_dragImage->show();
    return true;
}

void CPartsListPage::MoveDrag(QPoint point)
{
    // Any running scroll stops on each move and restarts below if the cursor is still past an
    // edge.
    m_scrollTimer.stop();
    if (!m_dragImage)
        return;
    if (m_wheelHidden) {
        m_dragImage->show();
        m_wheelHidden = false;
    }
    m_dragImage->move(point - m_grabOffset);
    // Over empty space the last hovered row is kept.
    if (const int32_t row = m_list->indexAt(point).row(); row >= 0)
        m_hoverRow = row;
    // Past the top or the bottom the list scrolls by the distance at once,
    // then by a row per tick while more is left to scroll.
    QScrollBar* bar = m_list->verticalScrollBar();
    const int32_t height = m_list->viewport()->height();
    int32_t distance = 0;
    // For example, with the cursor 30 pixels above the viewport and the bar at 100 of 0 to 500,
    // the distance is -30 and the bar goes to 70. The 70 pixels left are then scrolled a row
    // height per tick until the next move.
    if (point.y() < 0)
        distance = std::max(point.y(), bar->minimum() - bar->value());
    else if (point.y() > height)
        distance = std::min(point.y() - height, bar->maximum() - bar->value());
    if (distance == 0)
        return;
    bar->setValue(bar->value() + distance);
    const int32_t rest = distance < 0 ? bar->value() - bar->minimum() : bar->maximum() - bar->value();
    // The row height comes from the first row and is at least 1, so the step is never zero.
    const int32_t rowHeight = m_list->count() ? std::max(1, m_list->visualItemRect(m_list->item(0)).height()) : 1;
    if (rest > 0) {
        m_remainingScroll = rest;
        m_scrollStep = distance < 0 ? -rowHeight : rowHeight;
        m_scrollTimer.start();
    }
}

void CPartsListPage::AutoScrollTick()
{
    // The last tick takes only what remains, so the remaining count ends at zero and the timer
    // stops.
    const int32_t step = std::min(m_remainingScroll, std::abs(m_scrollStep));
    QScrollBar* bar = m_list->verticalScrollBar();
    bar->setValue(bar->value() + (m_scrollStep < 0 ? -step : step));
    m_remainingScroll -= step;
    if (m_remainingScroll <= 0)
        m_scrollTimer.stop();
}

void CPartsListPage::CancelDrag()
{
    m_scrollTimer.stop();
    delete m_dragImage;
    m_dragImage = nullptr;
    m_dragging = false;
    m_wheelHidden = false;
    // Clearing the press means a later move or release cannot start another drag.
    m_pressRow = -1;
}

void CPartsListPage::Drop(QPoint point)
{
    // The dragged row is saved before CancelDrag clears the drag state.
    const int32_t dragged = m_draggedRow;
    CancelDrag();
    // Nothing moves if there are no rows, or if the list and the rows disagree in count, as when
    // the card changed during the drag.
    if (m_list->count() != m_rows.Count() || m_rows.Count() == 0)
        return;
    const int32_t rowHeight = m_list->visualItemRect(m_list->item(0)).height();
    // The dragged row's centre is the cursor less the grab offset plus half a row. For example,
    // with rows 20 high, a grab at y 5 and a release at y 47, y = 47 + 10 - 5 = 52.
    const int32_t y = point.y() + rowHeight / 2 - m_grabOffset.y();
    std::vector<int32_t> tops;
    for (int32_t row = 0; row < m_list->count(); ++row)
        tops.push_back(m_list->visualItemRect(m_list->item(row)).top());
    // The bounds handed to DropRow are each row's top plus one past the last row's bottom.
    tops.push_back(m_list->visualItemRect(m_list->item(m_list->count() - 1)).bottom() + 1);
    // Rows::Drop gives the dragged row's new index; a negative result means there is nothing to
    // apply.
    const int32_t now = m_rows.Drop(dragged, parts_list::DropRow(y, tops));
    if (now < 0)
        return;
    {
        const Loading loading(m_loading);
        // The old list selection is cleared under the guard, so clearing it does not reach the
        // card.
        m_list->clearSelection();
    }
    RefreshRows();
    // The card's order is rewritten from the new rows. The moved row is then selected in the list
    // and its object on the card.
    SetPartOrder();
    SelectRow(now);
    SetPartSelected(PartOfRow(now), true);
    UpdateButtons();
}
