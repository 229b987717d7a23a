/*
 * Installs one application-wide event filter. A plain F1 press in any widget of a dialog becomes a
 * click on that dialog's help button, found by its control id.
 */
#include "app/dialogs/DialogHelpKey.h"

#include "platform/ui/ControlId.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

namespace {
constexpr int32_t kHelpButton = 57670;
}

void DialogHelpKey::Install()
{
    // The static pointer makes a second Install do nothing, so keys are never filtered twice; qApp
    // owns the filter.
    static DialogHelpKey* filter = nullptr;
    if (filter)
        return;
    filter = new DialogHelpKey(qApp);
    qApp->installEventFilter(filter);
}

bool DialogHelpKey::eventFilter(QObject* watched, QEvent* event)
{
    // Only F1 with no modifiers is taken; Shift+F1 and all other keys pass through.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
        static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier || !watched->isWidgetType())
        return false;
    auto* dialog = qobject_cast<QDialog*>(static_cast<QWidget*>(watched)->window());
    QAbstractButton* help = dialog ? control_id::Find<QAbstractButton>(dialog, kHelpButton) : nullptr;
    // A hidden or disabled button leaves F1 to normal handling. Returning true after the click
    // stops the key from going further.
    if (!help || !help->isVisible() || !help->isEnabled())
        return false;
    help->click();
    return true;
}
