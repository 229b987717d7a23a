#pragma once
// CPartsListPage: the only page of the object list. A row per object of the
// current card, topmost first, with its kind icon and name and a check box
// that shows or hides it; selecting rows selects the objects, dragging a
// row restacks the card, and four buttons lock, unlock, group and ungroup
// the selection. Rows keep their objects by serial (parts_list::Rows) and
// are rebuilt whenever the card's objects change.
#include "app/document/CardContentsNotice.h"
#include "app/panes/partslist/PartsListRows.h"
#include "view/MainWindowServices.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

class CKadri7View;
class CMainFrame;
class CVxParts;
class CVxPartsPage;
class QItemSelection;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class CPartsListPage : public QWidget, public PartsListEdits {
    Q_OBJECT
public:
    static constexpr int32_t kListId = 1697;
    static constexpr int32_t kLockId = 2101, kUnlockId = 2102, kGroupId = 1177, kUngroupId = 2100;
    static constexpr int32_t kNoPrintId = 2104, kPrintId = 2103;
    // Interval of the auto-scroll while a row is dragged past the list.
    static constexpr int32_t kScrollInterval = 1000;

    CPartsListPage(CMainFrame& frame, CKadri7View& view, QWidget* parent = nullptr);
    ~CPartsListPage() override;

    // Rebuilds every row from the card (null: no rows).
    void LoadCard(CVxPartsPage* card);
    void RefreshList();
    void RefreshRows();
    void AddPart(CVxParts* part) override;
    void RemovePart(CVxParts* part, int32_t purge) override;
    void MoveToTop(CVxParts* part) override;
    void MoveUp(CVxParts* part) override;
    void MoveDown(CVxParts* part) override;
    void MoveToBottom(CVxParts* part) override;
    void SelectRow(int32_t row);
    void SyncSelection(CVxPartsPage* card);
    void UpdateButtons();
    // Follows the view's current card: rebuilds the rows when its objects
    // or their order changed, else brings selection and check boxes up to
    // date.
    void FollowCard();

    QListWidget* List() const { return m_list; }
    const parts_list::Rows& Rows() const { return m_rows; }
    bool IsDragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CVxPartsPage* Card() const;
    CVxParts* PartOfRow(int32_t row) const;
    // Moves the part's row by the rule and selects it there.
    void MoveRow(CVxParts* part, int32_t (parts_list::Rows::*move)(uint32_t));
    void FillRow(QListWidgetItem* item, int32_t row);
    void OnRowsSelected(const QItemSelection& selected, const QItemSelection& deselected);
    void OnCheckChanged(QListWidgetItem* item);
    void SetRowSelected(int32_t row, bool selected);
    // What the main window does for the list.
    void SetPartSelected(CVxParts* part, bool select);
    void SetPartShown(CVxParts* part, bool shown);
    void SetPartOrder();
    void EditSelectedPartPosition();

    bool BeginDrag(QPoint point);
    void MoveDrag(QPoint point);
    void Drop(QPoint point);
    void CancelDrag();
    void AutoScrollTick();
    void ShowContextMenu(QPoint global);

    CMainFrame& m_frame;
    CKadri7View& m_view;
    parts_list::Rows m_rows;
    QListWidget* m_list;
    QPushButton* m_lock;
    QPushButton* m_unlock;
    QPushButton* m_group;
    QPushButton* m_ungroup;
    // Set while the rows are written by code: row changes are not the user's.
    int32_t m_loading = 0;

    // The row drag.
    int32_t m_pressRow = -1;
    QPoint m_pressPoint;
    bool m_dragging = false;
    int32_t m_draggedRow = 0;
    int32_t m_hoverRow = 0;
    QPoint m_grabOffset;
    QLabel* m_dragImage = nullptr;
    QTimer m_scrollTimer;
    int32_t m_remainingScroll = 0;
    int32_t m_scrollStep = 0;
    bool m_wheelHidden = false;

    // The card the rows were loaded from; compared, never used.
    const CVxPartsPage* m_lastCard = nullptr;
    CardContentsNotice::Subscription m_cardContents;
};
