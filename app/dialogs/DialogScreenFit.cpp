#include "app/dialogs/DialogScreenFit.h"

#include "app/mainframe/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QShowEvent>

void DialogScreenFit::Install()
{
    static DialogScreenFit* filter = nullptr;
    if (filter)
        return;
    filter = new DialogScreenFit(qApp);
    qApp->installEventFilter(filter);
}

bool DialogScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    // The show event comes once the dialog has its size, before it reaches
    // the screen and before the dialog places itself over its parent (which
    // keeps it on the screen) unless it was placed already.
    if (event->type() != QEvent::Show || static_cast<QShowEvent*>(event)->spontaneous())
        return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow() || !dialog->screen())
        return false;
    const QRect area = dialog->screen()->availableGeometry();
    const QRect frame = dialog->frameGeometry();
    if (area.contains(frame))
        return false;
    // The window frame keeps its margins around the dialog; a dialog that
    // cannot be as small as the area keeps its top left corner on it.
    const QRect fitted = window_rules::BringOnScreen(frame, {area});
    dialog->resize(fitted.size() - (frame.size() - dialog->size()));
    if (dialog->testAttribute(Qt::WA_Moved))
        dialog->move(fitted.topLeft());
    return false;
}
