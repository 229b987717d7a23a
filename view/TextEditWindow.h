#pragma once
// CTextEditWindow: the in-place editor of a free text object on the card.
// A transparent child of the view's drawing area that takes the keyboard:
// typed and input-method text goes into the object, arrows move the caret
// (Shift extends the selection), Backspace and Delete remove, Return breaks
// the line, Ctrl+B / Ctrl+I / Ctrl+U switch bold, italic and underline on
// the selected characters, Escape or moving the focus to another control ends
// the editing; another window made active leaves it open.
// The first change of an editing session is one undo step.
#include "view/TextEditRules.h"

#include <QWidget>
#include <functional>

class CKadri7Event;
class CVxPartsPage;
class CVxTextParts;

class CTextEditWindow : public QWidget {
    Q_OBJECT
public:
    CTextEditWindow(CKadri7Event& host, CVxTextParts& part, QWidget* parent);

    const TextEditRules& Rules() const { return m_rules; }
    // Ends the editing: the window closes and deletes itself.
    void Finish();

protected:
    // Keys the editor takes are not shortcuts of the window around it.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The object being edited on the host's current card (an undo puts a
    // copy with the same serial in its place); null when it is gone.
    CVxTextParts* FindPart() const;
    // Runs a change of the text, taking the undo snapshot before the first.
    void Change(const std::function<bool()>& change);
    void Refresh();

    CKadri7Event& m_host;
    uint32_t m_serial;
    TextEditRules m_rules;
    bool m_undoTaken = false;
    bool m_finished = false;
};
