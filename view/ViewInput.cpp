// The editing view's mouse, keyboard and context menu: card view hands
// every event to the tool set in document units; sheet view picks labels
// and steps through them with the arrow keys.
#include "view/MainWindowServices.h"
#include "app/document/EditGesture.h"
#include "app/document/Kadri7Doc.h"
#include "framework/parts/Parts.h"
#include "framework/parts/PartsPage.h"
#include "framework/tools/ToolInput.h"
#include "platform/core/WinMath.h"
#include "text/FrameItemInfo.h"
#include "text/FrameParts.h"
#include "view/ContextMenuItems.h"
#include "view/Kadri7Event.h"
#include "view/Kadri7View.h"
#include "view/PartKinds.h"
#include "view/ViewCursors.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace {
// The Windows virtual-key codes for Shift and Control, which OnKeyDown and OnKeyUp compare keys
// against.
constexpr uint32_t kVkShift = 16, kVkControl = 17;

// Shift and Control map to fixed codes; every other key goes through ToolVirtualKey, and 0 means
// no tool code.
uint32_t KeyCodeOf(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Shift: return kVkShift;
    case Qt::Key_Control: return kVkControl;
    default: return ToolVirtualKey(event);
    }
}

// Reads the present modifier state from the application, not from an event, so a reposted move
// carries the keys held now.
uint32_t KeyboardFlags()
{
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    return ((modifiers & Qt::ShiftModifier) ? MK_SHIFT : 0u) | ((modifiers & Qt::ControlModifier) ? MK_CONTROL : 0u);
}
} // namespace

// --- Qt events -----------------------------------------------------------------------------

void CKadri7View::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Only the left and right buttons reach the handlers; other buttons are accepted and dropped.
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(ToolKeyFlags(*event), POINT{at.x(), at.y()});
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(ToolKeyFlags(*event), POINT{at.x(), at.y()});
    event->accept();
}

void CKadri7View::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(ToolKeyFlags(*event), POINT{at.x(), at.y()});
    event->accept();
}

void CKadri7View::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(ToolKeyFlags(*event), POINT{at.x(), at.y()});
    event->accept();
}

void CKadri7View::keyPressEvent(QKeyEvent* event)
{
    const uint32_t key = KeyCodeOf(*event);
    // Keys without a tool code go to the scroll area's own handling.
    if (key == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    OnKeyDown(key, ToolKeyFlags(*event));
    event->accept();
}

void CKadri7View::keyReleaseEvent(QKeyEvent* event)
{
    // Releases pass even code 0; OnKeyUp reacts only to Shift and Control.
    OnKeyUp(KeyCodeOf(*event));
    event->accept();
}

void CKadri7View::focusInEvent(QFocusEvent* event)
{
    // The document may have replaced its cards while the view had no focus.
    EnsureCurrentCard();
    // With an in-place edit open, the focus goes to the active part's editor instead of the view.
    if (m_card && m_card->GetActivePart()) {
        m_card->GetActivePart()->FocusEdit(m_card);
        return;
    }
    QAbstractScrollArea::focusInEvent(event);
}

void CKadri7View::contextMenuEvent(QContextMenuEvent* event)
{
    // A menu asked for from the keyboard is placed near the viewport's corner instead of at the
    // pointer.
    OnContextMenu(event->globalPos(), event->reason() == QContextMenuEvent::Keyboard);
    event->accept();
}

// --- Handlers -------------------------------------------------------------------------------

namespace {
DPoint ToDocument(CVxEventDefine& host, POINT device)
{
    // Device pixels become document units through the host, which knows scroll and zoom.
    DPoint point{double(device.x), double(device.y)};
    host.DeviceToDocPoint(point);
    return point;
}
} // namespace

void CKadri7View::OnLButtonDown(uint32_t keyFlags, POINT device)
{
    // A press on the card ends any gesture on a pane's control.
    EditGesture::Current().Close();
    // Reset on every press; only a press that switches labels sets it to 1.
    m_labelSwitched = 0;
    m_leftDown = true;
    m_lastMouse = device;
    DPoint point = ToDocument(*m_host, device);
    if (m_sheetView) {
        // Click mode 1 zooms in and 2 zooms out around the pressed point; without continuous mode
        // one click ends the mode and the arrow returns.
        if (m_clickMode == 1 || m_clickMode == 2) {
            SetViewCursor(m_clickMode == 1 ? view_cursor::zoomIn : view_cursor::zoomOut);
            m_clickMode == 1 ? ZoomIn(&point) : ZoomOut(&point);
            if (!m_continuous) {
                m_clickMode = 0;
                SetViewCursor(view_cursor::arrow);
            }
            return;
        }
        int32_t index = -1;
        SaveMergeFlags();
        CVxPartsPage* card = m_doc.HitTestCard(&point, &index);
        RestoreMergeFlags();
        if (card && index != m_cardIndex) {
            // The earlier index is kept only for the first change: at label 2, pressing 5 then 7
            // leaves m_previousCardIndex at 2.
            if (!m_labelChanged)
                m_previousCardIndex = m_cardIndex;
            m_labelSwitched = 1;
            m_card = card;
            m_cardIndex = index;
            m_labelChanged = 1;
            InvalidateAll(false);
        }
        // A press on a label whose design can be copied begins a label drag.
        if (card && CanCopyLabels()) {
            m_labelDrag = 1;
            m_dropIndex = -1;
            // Capture keeps the release coming here even when it happens outside the view, so the
            // drag always ends in OnLButtonUp.
            SetCapture();
        }
        return;
    }
    if (!m_card)
        return;
    bool handled = false;
    // With the free text rectangle tool, a press on an existing free text edits it instead of
    // starting a new one; any page editing ends first, and BeginEdit runs only when that part is
    // not already being edited.
    if (m_tools.GetMode() == CVxToolSet::rectMode && part_kind::IsFreeText(m_tools.RectTool().GetTemplate())) {
        for (CVxParts* part : m_card->GetPartList()) {
            if (!part_kind::IsFreeText(part) || !part->HitTest(point.x, point.y, m_host.get()))
                continue;
            m_tools.EndPageEditing(m_card, false);
            Activate();
            if (part != m_card->GetActivePart()) {
                part->BeginEdit(m_card, m_host.get());
                if (!m_continuous)
                    SetCapture();
            }
            handled = true;
            break;
        }
    }
    // The click time is recorded whether the press went to a free text or to the tools.
    m_lastClickTime = QDateTime::currentMSecsSinceEpoch();
    if (!handled) {
        m_tools.OnLButtonDown(m_card, keyFlags, point.x, point.y);
        // While the tools resize a part, the size of its feedback box is shown straight away.
        if (m_tools.IsResizing())
            if (CVxParts* part = m_tools.GetCurrentTool()->GetPart())
                ShowSizeText(part->GetFeedbackBox().Width(), part->GetFeedbackBox().Height());
    }
    // The last press point in document units, anchored for pasting.
    m_pasteAnchor = point;
    m_pasteAnchored = true;
}

void CKadri7View::OnMouseMove(uint32_t keyFlags, POINT device)
{
    m_lastMouse = device;
    // During a resize the status shows the feedback box's size instead of the pointer position.
    if (!m_sheetView && m_tools.IsResizing()) {
        if (CVxParts* part = m_tools.GetCurrentTool()->GetPart())
            ShowSizeText(part->GetFeedbackBox().Width(), part->GetFeedbackBox().Height());
    } else {
        ShowCursorPosition(device, !m_sheetView);
    }
    if (m_sheetView && m_labelDrag) {
        // Holding Control while dragging a label shows the copy cursor, and the drop feedback
        // follows the pointer.
        SetViewCursor(keyFlags & MK_CONTROL ? view_cursor::copyMove : view_cursor::move);
        MoveDropFeedback(device);
        return;
    }
    if (m_sheetView) {
        // In sheet view the cursor only shows the click mode and nothing reaches the tools.
        SetViewCursor(m_clickMode == 1 ? view_cursor::zoomIn : m_clickMode == 2 ? view_cursor::zoomOut : view_cursor::arrow);
        return;
    }
    if (!m_card)
        return;
    const DPoint point = ToDocument(*m_host, device);
    m_tools.OnMouseMove(m_card, keyFlags, point.x, point.y);
}

void CKadri7View::OnLButtonUp(uint32_t keyFlags, POINT device)
{
    m_leftDown = false;
    m_lastMouse = device;
    if (m_sheetView && m_labelDrag) {
        m_labelDrag = 0;
        // The drop feedback is drawn once more at the last index before the index is cleared.
        DrawDropFeedback(m_dropIndex);
        m_dropIndex = -1;
        ReleaseCapture();
        DPoint point = ToDocument(*m_host, device);
        int32_t index = -1;
        SaveMergeFlags();
        CVxPartsPage* card = m_doc.HitTestCard(&point, &index);
        RestoreMergeFlags();
        // A drop on a different label copies its design, with flag 1 when Control is held and 0
        // otherwise, and the backgrounds are refitted afterwards.
        if (card && index != m_cardIndex && CanCopyLabels()) {
            DropLabel(card, m_card, keyFlags & MK_CONTROL ? 1 : 0);
            m_doc.RefitBackgrounds();
        }
        return;
    }
    if (m_sheetView || !m_card)
        return;
    const DPoint point = ToDocument(*m_host, device);
    const int32_t mode = m_tools.GetMode();
    if (mode == CVxToolSet::rectMode && part_kind::IsFreeText(m_tools.RectTool().GetTemplate())) {
        // No active part means the press did not start an edit, so the rectangle tool finishes on
        // its own; with an edit begun and no continuous mode, the view goes back to select mode
        // and the tools never see this release.
        if (!m_card->GetActivePart()) {
            m_tools.RectTool().Finish(0, m_card, 0);
        } else if (!m_continuous) {
            m_tools.SetMode(CVxToolSet::selectMode, nullptr, nullptr);
            ReleaseCapture();
            return;
        }
    }
    m_tools.OnLButtonUp(m_card, keyFlags, point.x, point.y);
    m_host->RedrawGroupFeedback(m_card, 0);
    // While a new line, figure or polyline is being drawn the panes wait.
    const int32_t now = m_tools.GetMode();
    // Read after OnLButtonUp, so it reflects the mode left by the release: a line still being
    // drawn with the rectangle tool keeps the panes from updating.
    const bool drawing = (now == CVxToolSet::rectMode && m_tools.RectTool().GetTemplate() &&
                          !part_kind::IsFreeText(m_tools.RectTool().GetTemplate())) ||
                         (now == CVxToolSet::pointMode && m_tools.PointTool().GetTemplate());
    if (!drawing)
        OnSelectionChanged();
}

void CKadri7View::OnLButtonDblClk(uint32_t keyFlags, POINT device)
{
    m_lastMouse = device;
    DPoint point = ToDocument(*m_host, device);
    if (m_sheetView) {
        // Double-clicks in a zoom click mode are ignored; otherwise the card under the point, or
        // the current one when none is hit, opens in card view.
        if (m_clickMode == 1 || m_clickMode == 2)
            return;
        int32_t index = -1;
        if (CVxPartsPage* card = m_doc.HitTestCard(&point, &index)) {
            m_card = card;
            m_cardIndex = index;
        }
        ToggleSheetView();
        return;
    }
    if (!m_card)
        return;
    // Any mode other than select takes the double-click as it is.
    if (m_tools.GetMode() != CVxToolSet::selectMode) {
        m_tools.OnLButtonDblClk(m_card, keyFlags, point.x, point.y);
        return;
    }
    CVxParts* hit = m_card->PartFromPoint(point.x, point.y, m_host.get());
    if (hit && m_card->IsSelected(hit)) {
        m_tools.OnLButtonDblClk(m_card, keyFlags, point.x, point.y);
        // In continuous mode a free text that became active starts the free text tool again; a
        // single selected polyline instead toggles polyline editing.
        if (part_kind::IsFreeText(m_card->GetActivePart()) && m_continuous &&
            m_tools.GetMode() != CVxToolSet::rectMode) {
            // Placing texts one after another: the next press starts a new one.
            StartFreeTextTool();
        } else if (m_card->GetSelection().size() == 1 && part_kind::IsPolyline(hit)) {
            m_polylineEdit = !m_polylineEdit;
            InvalidatePart(hit);
        }
        return;
    }
    if (hit && !m_card->GetSelection().empty() && part_kind::IsFreeText(hit)) {
        // The selection is copied because Deselect changes it while the loop runs.
        const std::vector<CVxParts*> selected = m_card->GetSelection();
        const std::unique_ptr<GdiDC> dc = m_host->GetPreparedClientDC();
        for (CVxParts* part : selected) {
            m_card->Deselect(part);
            // Without a client DC the handles are not redrawn, but the deselection and the parts
            // list update still happen.
            if (dc)
                m_host->DrawHandles(*dc, part, m_card, 0);
            m_doc.PartsListAddPart(part, 0, 1);
        }
        m_card->Select(hit, 0);
        if (dc)
            m_host->DrawHandles(*dc, hit, m_card, 0);
        m_tools.OnLButtonDblClk(m_card, keyFlags, point.x, point.y);
        // The parts list gets 0 for each deselected part and 1 for the free text now selected.
        m_doc.PartsListAddPart(hit, 1, 1);
    }
}

void CKadri7View::OnRButtonDown(uint32_t keyFlags, POINT device)
{
    m_lastMouse = device;
    // Clears the click mode and the host's context menu flag, and a point mode with no template
    // falls back to select mode.
    const auto endClickMode = [this] {
        if (m_clickMode == 0)
            return;
        m_clickMode = 0;
        m_host->m_contextMenu = 0;
        if (m_tools.GetMode() == CVxToolSet::pointMode && !m_tools.PointTool().GetTemplate())
            m_tools.SetMode(CVxToolSet::selectMode, m_card, nullptr);
    };
    if (m_sheetView) {
        endClickMode();
        return;
    }
    if (!m_card)
        return;
    // A right press during free text editing only ends that edit; nothing reaches the tools.
    if (part_kind::IsFreeText(m_card->GetActivePart())) {
        m_tools.EndPageEditing(m_card, true);
        return;
    }
    endClickMode();
    const DPoint point = ToDocument(*m_host, device);
    m_tools.OnRButtonDown(m_card, keyFlags, point.x, point.y);
}

void CKadri7View::OnKeyDown(uint32_t key, uint32_t keyFlags)
{
    const bool modifier = key == kVkShift || key == kVkControl;
    if (!m_sheetView) {
        // Shift or Control while dragging reposts the last move, so the tool sees the new
        // modifiers at once; every key also goes to the tools.
        if (modifier)
            RepostMouseMove(0);
        if (m_card)
            m_tools.OnKeyDown(m_card, key, 1, keyFlags);
        return;
    }
    if (modifier) {
        // In sheet view a modifier reposts the move only while the view holds the mouse, as during
        // a label drag.
        if (HasMouseCapture())
            RepostMouseMove(0);
        return;
    }
    if (key != VK_UP && key != VK_DOWN)
        return;
    SaveMergeFlags();
    const int32_t count = m_doc.ShownLabelCount();
    if (count <= 0) {
        RestoreMergeFlags();
        return;
    }
    int32_t index = m_cardIndex;
    // Wraps around: with 3 labels, Down from index 2 goes to 0 and Up from 0 goes to 2.
    if (key == VK_UP)
        index = index <= 0 ? count - 1 : index - 1;
    else
        index = index >= count - 1 ? 0 : index + 1;
    // When no card is found at the new index, the current card and index stay.
    if (CVxPartsPage* card = m_doc.GetCardAt(index)) {
        m_card = card;
        m_cardIndex = index;
    }
    InvalidateAll(true);
    RestoreMergeFlags();
}

void CKadri7View::OnKeyUp(uint32_t key)
{
    if (key == kVkShift || key == kVkControl)
        RepostMouseMove(0);
}

void CKadri7View::RepostMouseMove(uint32_t keyFlags)
{
    // Reposts only while the left button is held, combining the given flags with the present
    // keyboard state.
    if (!m_leftDown)
        return;
    const uint32_t flags = (keyFlags & ~(MK_SHIFT | MK_CONTROL)) | KeyboardFlags();
    Qt::KeyboardModifiers modifiers;
    if (flags & MK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (flags & MK_CONTROL)
        modifiers |= Qt::ControlModifier;
    const QPointF at(m_lastMouse.x, m_lastMouse.y);
    // A synthetic move at the last mouse position with the left button held, posted so it arrives
    // through the normal event queue.
    QCoreApplication::postEvent(viewport(), new QMouseEvent(QEvent::MouseMove, at, viewport()->mapToGlobal(at),
                                                            Qt::NoButton, Qt::LeftButton, modifiers));
}

bool CKadri7View::HasMouseCapture() const { return QWidget::mouseGrabber() == viewport(); }

void CKadri7View::SetViewCursor(view_cursor::Id cursor)
{
    // unchanged leaves the cursor as it is; any other id is remembered in m_cursor and set on the
    // viewport.
    if (cursor == view_cursor::unchanged)
        return;
    m_cursor = cursor;
    viewport()->setCursor(view_cursor::CursorFor(cursor));
}

// --- Context menu ---------------------------------------------------------------------------

QMenu* CKadri7View::BuildContextMenu()
{
    std::vector<FrameItemChoice> choices;
    const std::vector<FrameItemChoice>* fieldChoices = nullptr;
    // In sheet view the menu is built as if nothing were selected.
    const int32_t selected = m_card && !m_sheetView ? int32_t(m_card->GetSelection().size()) : 0;
    // Field choices are offered only when exactly one frame is selected and it is bound to a
    // person.
    if (selected == 1)
        if (const auto* frame = dynamic_cast<const CVxFrameParts*>(m_card->GetSelection().front()))
            if (frame->IsBoundToPerson()) {
                CFrameItemInfo::ListOtherItems(*frame, choices);
                fieldChoices = &choices;
            }
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ViewContextMenu"));
    // A std::function so that popup lines can fill their submenus recursively.
    std::function<void(QMenu*, const std::vector<ContextMenuLine>&)> fill = [&](QMenu* into,
                                                                                const std::vector<ContextMenuLine>& lines) {
        for (const ContextMenuLine& line : lines) {
            if (line.id == ContextMenuLine::kSeparator) {
                into->addSeparator();
            } else if (line.id == ContextMenuLine::kPopup) {
                fill(into->addMenu(QString::fromStdString(line.text)), line.children);
            } else {
                QAction* action = into->addAction(QString::fromStdString(line.text));
                action->setData(line.id);
                // The main window's command runs, enabled as it is there.
                if (QAction* command = m_frame ? m_frame->Action(line.id) : nullptr)
                    action->setEnabled(command->isEnabled());
                const int32_t id = line.id;
                connect(action, &QAction::triggered, this, [this, id] {
                    if (IsMergeFieldCommand(id))
                        OnMergeFieldCommand(id);
                    else
                        RunFrameCommand(id);
                });
            }
        }
    };
    // Commands are updated first so the enabled states copied into the menu are current.
    if (m_frame)
        m_frame->UpdateCommands();
    fill(menu, context_menu::Lines(m_sheetView != 0, selected, fieldChoices));
    return menu;
}

void CKadri7View::OnContextMenu(QPoint screen, bool keyboard)
{
    // With no focus widget, the view takes the focus and no menu is shown.
    if (!QApplication::focusWidget()) {
        setFocus();
        return;
    }
    // While the host's flag is 0, a request only sets it to 1 and shows no menu; from then on
    // menus open.
    if (m_host->m_contextMenu == 0) {
        m_host->m_contextMenu = 1;
        return;
    }
    // An open in-place edit ends before the menu appears.
    if (m_card && m_card->GetActivePart())
        m_tools.EndPageEditing(m_card, true);
    const QPoint at = keyboard ? viewport()->mapToGlobal(QPoint(5, 5)) : screen;
    // exec blocks until the menu closes, and the unique_ptr then deletes it.
    const std::unique_ptr<QMenu> menu(BuildContextMenu());
    menu->exec(at);
}

void CKadri7View::RunFrameCommand(int32_t id)
{
    if (m_frame)
        m_frame->RunCommand(id);
}

// --- Ending in-place work, undo and redo ----------------------------------------------------

void CKadri7View::EndInPlaceWork()
{
    // Ends an open in-place edit; otherwise in card view the tools get an Escape key.
    if (m_card && m_card->GetActivePart()) {
        m_tools.EndPageEditing(m_card, false);
        return;
    }
    if (!m_sheetView && m_card)
        m_tools.OnKeyDown(m_card, VK_ESCAPE, 1, 0);
}

int32_t CKadri7View::CanUndoNow() const
{
    // Undo is offered only in card view, with a card and no in-place edit open.
    return !m_sheetView && m_card && !m_card->GetActivePart() && m_host->CanUndo() ? 1 : 0;
}

int32_t CKadri7View::CanRedoNow() const
{
    return !m_sheetView && m_card && !m_card->GetActivePart() && m_host->CanRedo() ? 1 : 0;
}

void CKadri7View::UndoLastChange() { StepHistory(true); }

void CKadri7View::RedoLastChange() { StepHistory(false); }

void CKadri7View::StepHistory(bool undo)
{
    if (!(undo ? CanUndoNow() : CanRedoNow()))
        return;
    // A gesture on a pane still open ends here: what the user does next is
    // a step of its own.
    EditGesture::Current().Close();
    // Tools and handle frames drop their part pointers before the history replaces the card's
    // parts.
    LetGoOfParts();
    // Contents are reported replaced only when a step actually happened.
    if (undo ? m_host->Undo() : m_host->Redo())
        m_doc.CardContents().ContentsReplaced(m_card);
    OnSelectionChanged();
    InvalidateAll(true);
}

void CKadri7View::LetGoOfParts()
{
    // The tools and the handle frames keep pointers to parts of the card:
    // they let go before its parts are replaced.
    const int32_t mode = m_tools.GetMode();
    // Select and rotate modes are set again with no card; any other current tool is finished with
    // none.
    if (mode == CVxToolSet::selectMode || mode == CVxToolSet::rotateMode)
        m_tools.SetMode(mode, nullptr, nullptr);
    else if (m_tools.GetCurrentTool())
        m_tools.GetCurrentTool()->Finish(0, nullptr, 0);
    m_host->ForgetFrames();
}

void CKadri7View::OnCardContentsChanged(const CardContentsChange& change)
{
    // A null card means the whole document's cards were replaced, so the history is cleared.
    if (change.kind == CardContentsChange::contentsReplaced && !change.card) {
        // Every card may be new: nothing of the history fits any more.
        m_host->ClearHistory();
        LetGoOfParts();
        EnsureCurrentCard();
    }
    InvalidateAll(true);
}

void CKadri7View::OnHistoryChanged()
{
    if (!m_frame || m_commandsUpdatePending)
        return;
    // Several history changes before the event loop runs lead to one queued UpdateCommands.
    m_commandsUpdatePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_commandsUpdatePending = false;
            m_frame->UpdateCommands();
        },
        Qt::QueuedConnection);
}

void CKadri7View::OnSelectionChanged()
{
    SyncSidePane();
    // An empty selection also ends polyline editing.
    if (m_card && m_card->GetSelection().empty())
        m_polylineEdit = 0;
    if (m_frame)
        m_frame->UpdateCommands();
}
