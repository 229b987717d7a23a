#pragma once
// The one way a modal dialog is run: tests install an answerer that receives
// the dialog, sets its controls and returns the result, so that no test
// waits in exec().
#include <cstdint>
#include <functional>

class QDialog;

namespace modal_dialog {

// Runs the dialog modally and returns its result (exec()'s value, or what
// the answerer returns).
int32_t Run(QDialog& dialog);

using Answerer = std::function<int32_t(QDialog&)>;
// Installs an answerer (empty: run for real) and returns the one replaced.
Answerer SetAnswerer(Answerer answerer);

// Answers dialogs while it lives, then puts the previous answerer back.
class ScopedAnswerer {
public:
    explicit ScopedAnswerer(Answerer answerer) : m_previous(SetAnswerer(std::move(answerer))) {}
    ~ScopedAnswerer() { SetAnswerer(std::move(m_previous)); }
    ScopedAnswerer(const ScopedAnswerer&) = delete;
    ScopedAnswerer& operator=(const ScopedAnswerer&) = delete;

private:
    Answerer m_previous;
};

} // namespace modal_dialog
