/*
 * Runs a dialog with exec(), unless a test answerer is installed, which then receives the dialog
 * and supplies its result.
 */
#include "platform/ui/ModalRun.h"

#include <QDialog>

namespace modal_dialog {
namespace {
Answerer& Current()
{
    static Answerer answerer;
    return answerer;
}
} // namespace

int32_t Run(QDialog& dialog)
{
    if (Current())
        return Current()(dialog);
    return dialog.exec();
}

Answerer SetAnswerer(Answerer answerer)
{
    // The replaced answerer is returned so that ScopedAnswerer can put it back.
    Answerer previous = std::move(Current());
    Current() = std::move(answerer);
    return previous;
}

} // namespace modal_dialog
