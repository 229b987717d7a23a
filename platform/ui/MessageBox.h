#pragma once
// The one message box of the program. Every message to the user goes through
// ShowMessage; tests install an answerer so that no test waits on a dialog.
#include "platform/ui/ScopedAnswerer.h"

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace message_box {

// Button sets and icons, with the values of the original flags.
constexpr uint32_t ok = 0x0, okCancel = 0x1, abortRetryIgnore = 0x2, yesNoCancel = 0x3, yesNo = 0x4, retryCancel = 0x5;
constexpr uint32_t noIcon = 0x0, iconStop = 0x10, iconQuestion = 0x20, iconExclamation = 0x30, iconInformation = 0x40;
constexpr uint32_t kDefaultButton2 = 0x100;
// Answers, with the values of the original.
enum Answer : int32_t { idOk = 1, idCancel = 2, idAbort = 3, idRetry = 4, idIgnore = 5, idYes = 6, idNo = 7 };

struct Request {
    std::string text;    // CP932
    std::string caption; // CP932; empty: the application title
    uint32_t style = ok; // buttons | icon | default button
};

// Shows the message; returns the button pressed.
int32_t Show(const std::string& text, uint32_t style = ok, const std::string& caption = {}, QWidget* parent = nullptr);

// Tests: every message goes to the answerer instead of a dialog.
using Answerer = std::function<int32_t(const Request&)>;
// Installs an answerer and returns the one it replaces.
Answerer SetAnswerer(Answerer answerer);

// Answers messages while it lives, then puts the previous answerer back.
using ScopedAnswerer = ScopedAnswererOf<Answerer, SetAnswerer>;

} // namespace message_box
