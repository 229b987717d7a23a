/*
 * Turns a style word into a Qt message box's buttons, icon and default button, runs the box, and
 * maps the pressed button back to an answer number. While a test answerer is installed, Show
 * passes it the request instead and returns its value. ButtonsOf is the one button table, and
 * IsQuestion, ClosedAnswer and SafeAnswer all read it, so their answers always match the buttons a
 * box would show.
 */
#include "platform/ui/MessageBox.h"
#include "platform/ui/SafeAnswer.h"

#include "platform/core/Cp932.h"

#include <QApplication>
#include <QMessageBox>

namespace message_box {
namespace {
Answerer& CurrentAnswerer()
{
    // Built on first use and shared by Show and SetAnswerer; while empty, Show opens real dialogs.
    static Answerer answerer;
    return answerer;
}

struct ButtonChoice {
    QMessageBox::StandardButton button;
    Answer answer;
};

std::vector<ButtonChoice> ButtonsOf(uint32_t style)
{
    // The low four bits pick the button set; any other value, such as 0x6, gets OK alone. The list
    // order is the order buttons are added and the index the default button uses.
    switch (style & 0xF) {
    case okCancel: return {{QMessageBox::Ok, idOk}, {QMessageBox::Cancel, idCancel}};
    case abortRetryIgnore:
        return {{QMessageBox::Abort, idAbort}, {QMessageBox::Retry, idRetry}, {QMessageBox::Ignore, idIgnore}};
    case yesNoCancel: return {{QMessageBox::Yes, idYes}, {QMessageBox::No, idNo}, {QMessageBox::Cancel, idCancel}};
    case yesNo: return {{QMessageBox::Yes, idYes}, {QMessageBox::No, idNo}};
    case retryCancel: return {{QMessageBox::Retry, idRetry}, {QMessageBox::Cancel, idCancel}};
    default: return {{QMessageBox::Ok, idOk}};
    }
}

QMessageBox::Icon IconOf(uint32_t style)
{
    // Bits 4 to 7 pick the icon; kDefaultButton2 and kYesIsSafe lie outside both this mask and
    // ButtonsOf's.
    switch (style & 0xF0) {
    case iconStop: return QMessageBox::Critical;
    case iconQuestion: return QMessageBox::Question;
    case iconExclamation: return QMessageBox::Warning;
    case iconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}
// The window a box is centred on: the parent's own window when it is shown,
// else the nearest shown window above it (a dialog asking while it is being
// set up is not on the screen yet; centring on it would put the box at the
// screen's corner).
QWidget* ShownOwner(QWidget* parent)
{
    // If no window up the chain is shown, the parent comes back as given, null included.
    for (QWidget* widget = parent; widget; widget = widget->parentWidget())
        if (widget->window()->isVisible())
            return widget->window();
    return parent;
}
} // namespace

bool IsQuestion(uint32_t style) { return ButtonsOf(style).size() > 1; }

int32_t ClosedAnswer(uint32_t style)
{
    const auto buttons = ButtonsOf(style);
    // Cancel wins over No, and No over Abort: yesNoCancel gives idCancel, yesNo gives idNo,
    // abortRetryIgnore gives idAbort, and ok gives idOk.
    for (const int32_t answer : {int32_t(idCancel), int32_t(idNo), int32_t(idAbort)})
        for (const auto& choice : buttons)
            if (choice.answer == answer)
                return answer;
    return idOk;
}

// yesNo | kYesIsSafe gives idYes; ok | kYesIsSafe has one button, so it gives ClosedAnswer's idOk.
int32_t SafeAnswer(uint32_t style) { return (style & kYesIsSafe) && IsQuestion(style) ? idYes : ClosedAnswer(style); }

int32_t Show(const std::string& text, uint32_t style, const std::string& caption, QWidget* parent)
{
    if (CurrentAnswerer())
        return CurrentAnswerer()(Request{text, caption, style});

    QMessageBox box(ShownOwner(parent));
    box.setIcon(IconOf(style));
    box.setText(cp932::ToQString(text));
    box.setWindowTitle(caption.empty() ? QApplication::applicationDisplayName() : cp932::ToQString(caption));
    const auto buttons = ButtonsOf(style);
    for (const auto& choice : buttons)
        box.addButton(choice.button);
    // The second button becomes the default only when one exists, so a one-button box never reads
    // buttons[1].
    const std::size_t defaultIndex = (style & kDefaultButton2) && buttons.size() > 1 ? 1 : 0;
    box.setDefaultButton(buttons[defaultIndex].button);
    const int result = box.exec();
    // A result that matches none of the added buttons falls through to ClosedAnswer.
    for (const auto& choice : buttons)
        if (choice.button == result)
            return choice.answer;
    return ClosedAnswer(style);
}

Answerer SetAnswerer(Answerer answerer)
{
    // The replaced answerer is handed back so that ScopedAnswerer can reinstall it.
    Answerer previous = std::move(CurrentAnswerer());
    CurrentAnswerer() = std::move(answerer);
    return previous;
}

} // namespace message_box
