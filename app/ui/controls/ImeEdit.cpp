/*
 * Connects a line edit to a dialog so that readings caught from input method events reach it.
 * Attach places the edit and remembers the dialog. inputMethodEvent feeds each event to the
 * ImeReadingCapture, and when a reading comes out it stores it as CP932 and forwards it before the
 * line edit itself handles the event.
 */
#include "app/ui/controls/ImeEdit.h"

#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"

#include <QComboBox>
#include <QInputMethodEvent>

bool CImeEdit::Attach(int32_t controlId, QWidget* dialog, int32_t how)
{
    if (!dialog)
        return false;
    if (how == 0) {
        setParent(dialog);
        control_id::Set(this, controlId);
        // The dialog hears the reading even when a layout moves the edit
        // into a page or scroll area of it.
        m_target = dialog;
        return true;
    }
    if (how != 1)
        return false;
    auto* combo = control_id::Find<QComboBox>(dialog, controlId);
    if (!combo)
        return false;
    combo->setEditable(true);
    combo->setLineEdit(this);
    m_target = dialog;
    return true;
}

void CImeEdit::ForwardReading(const std::string& reading)
{
    // The QPointer becomes null once the dialog is destroyed, and then the parent is used instead.
    // A receiver that is not an ImeReadingTarget gets nothing.
    QWidget* receiver = m_target ? m_target.data() : parentWidget();
    if (auto* target = dynamic_cast<ImeReadingTarget*>(receiver))
        target->OnImeReading(reading);
}

void CImeEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (const std::optional<QString> reading = m_capture.OnInputMethod(event->preeditString(), event->commitString())) {
        m_reading = cp932::FromQString(*reading);
        ForwardReading(m_reading);
    }
    QLineEdit::inputMethodEvent(event);
}
