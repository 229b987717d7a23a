/*
 * Connects the keyboard and input methods to TextEditRules for one free text object on the host's
 * current card. Each key press, paint and edit first looks the object up again by serial and hands
 * it to the rules; when it is gone, key presses and edits end the session through Finish. Caret
 * moves only repaint this window. Edits go through Change, which takes one undo snapshot before
 * the first edit of the session, then marks the document modified and redraws the view. The caret
 * is drawn here, converted from document to device units; the text itself is drawn by the view.
 */
#include "view/TextEditWindow.h"

#include "app/document/Kadri7Doc.h"
#include "framework/parts/PartsPage.h"
#include "text/TextParts.h"
#include "view/Kadri7Event.h"
#include "view/Kadri7View.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

CTextEditWindow::CTextEditWindow(CKadri7Event& host, CVxTextParts& part, QWidget* parent)
    : QWidget(parent), m_host(host), m_serial(part.GetSerial()), m_rules(&part)
{
    // Mouse clicks pass through to the view underneath, and the window covers the whole parent so
    // its caret can be drawn anywhere on it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(parent->rect());
    show();
    setFocus(Qt::OtherFocusReason);
}

// The object is found by serial on every use rather than kept as a pointer, since an undo puts a
// copy in its place.
CVxTextParts* CTextEditWindow::FindPart() const
{
    CKadri7View* view = m_host.GetHostView();
    CVxPartsPage* card = view ? view->GetCurrentCard() : nullptr;
    if (!card)
        return nullptr;
    for (CVxParts* part : card->GetPartList())
        if (part->GetSerial() == m_serial)
            return dynamic_cast<CVxTextParts*>(part);
    return nullptr;
}

void CTextEditWindow::Finish()
{
    // A second call returns at once, so the active part is cleared and close runs only once per
    // session.
    if (m_finished)
        return;
    m_finished = true;
    if (CVxTextParts* part = FindPart()) {
        if (CVxPartsPage* card = m_host.GetHostView()->GetCurrentCard(); card && card->GetActivePart() == part)
            card->SetActivePart(nullptr);
    }
    close();
}

void CTextEditWindow::Change(const std::function<bool()>& change)
{
    CVxTextParts* part = FindPart();
    if (!part) {
        Finish();
        return;
    }
    m_rules.SetPart(part);
    // Only the first change of a session pushes a snapshot; m_undoTaken stays set until the window
    // is gone, so later edits join the same undo step.
    if (!m_undoTaken) {
        m_host.PushUndo();
        m_undoTaken = true;
        // The snapshot is a copy; the card keeps the object being edited.
        m_rules.SetPart(FindPart());
    }
    // A change that reports false, such as Backspace at the start of the text, leaves the document
    // unmodified and unredrawn.
    if (change())
        Refresh();
}

void CTextEditWindow::Refresh()
{
    if (CKadri7View* view = m_host.GetHostView()) {
        // Modified flag and a full view redraw, because the text is drawn by the view, not by this
        // window.
        view->Document().SetModifiedFlag(1);
        view->InvalidateAll(true);
    }
    update();
}

bool CTextEditWindow::event(QEvent* event)
{
    // Accepting a ShortcutOverride makes Qt deliver the key here as a key press instead of firing
    // a window shortcut; Ctrl+B, for example, toggles bold rather than running a menu command
    // bound to it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        static constexpr int kEditingKeys[] = {Qt::Key_Escape, Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Home,
                                               Qt::Key_End,    Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return,
                                               Qt::Key_Enter};
        const bool control = key->modifiers() & Qt::ControlModifier;
        const bool editing = std::find(std::begin(kEditingKeys), std::end(kEditingKeys), key->key()) != std::end(kEditingKeys);
        const bool styling = control && (key->key() == Qt::Key_B || key->key() == Qt::Key_I || key->key() == Qt::Key_U ||
                                         key->key() == Qt::Key_A);
        // Printable text without Control counts as typing; Shift is already reflected in the text.
        const bool typing = !control && !key->text().isEmpty() && key->text().at(0).isPrint();
        if (editing || styling || typing) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void CTextEditWindow::keyPressEvent(QKeyEvent* event)
{
    CVxTextParts* part = FindPart();
    if (!part) {
        Finish();
        return;
    }
    m_rules.SetPart(part);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Escape: Finish(); return;
    // Caret moves only repaint the caret: no undo step and no modified flag.
    case Qt::Key_Left: m_rules.Move(-1, shift); update(); return;
    case Qt::Key_Right: m_rules.Move(1, shift); update(); return;
    case Qt::Key_Home: m_rules.MoveToEnd(false, shift); update(); return;
    case Qt::Key_End: m_rules.MoveToEnd(true, shift); update(); return;
    case Qt::Key_Backspace: Change([this] { return m_rules.Backspace(); }); return;
    case Qt::Key_Delete: Change([this] { return m_rules.Delete(); }); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: Change([this] { return m_rules.Type("\n"); }); return;
    default: break;
    }
    if (control) {
        // Codes 7, 8 and 9 are the rules' bold, italic and underline switches; other Control
        // combinations except Ctrl+A are swallowed.
        const int32_t code = event->key() == Qt::Key_B ? 7 : event->key() == Qt::Key_I ? 8 : event->key() == Qt::Key_U ? 9 : 0;
        if (code)
            Change([this, code] { return m_rules.ToggleFlag(code); });
        else if (event->key() == Qt::Key_A)
            m_rules.SelectAll(), update();
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint())
        Change([this, text] { return m_rules.Type(text.toStdString()); });
}

void CTextEditWindow::inputMethodEvent(QInputMethodEvent* event)
{
    // Only committed text is taken; pre-edit text is not shown.
    const QString text = event->commitString();
    if (!text.isEmpty())
        Change([this, text] { return m_rules.Type(text.toStdString()); });
    event->accept();
}

QVariant CTextEditWindow::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Reporting the input method as enabled lets the platform input method send its committed text
    // to this window.
    if (query == Qt::ImEnabled)
        return true;
    return QWidget::inputMethodQuery(query);
}

void CTextEditWindow::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // A menu, or another window made active, leaves the editing open: the
    // view hands the keyboard back when it gets the focus again.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        Finish();
}

void CTextEditWindow::paintEvent(QPaintEvent*)
{
    CVxTextParts* part = FindPart();
    if (!part)
        return;
    m_rules.SetPart(part);
    DPoint from, to;
    // CaretLine gives document units; both ends are converted to device points before drawing a
    // 2-pixel black line.
    const_cast<TextEditRules&>(m_rules).CaretLine(from, to);
    m_host.DocToDevicePoint(from);
    m_host.DocToDevicePoint(to);
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}
