/*
 * Keeps a window's input-method state (enabled flag and hints), switches it for kana or Latin
 * entry and puts the kept state back on Restore or destruction. Save and SetMode record only when
 * nothing is kept yet, so the first state seen is the one restored; Restore clears the record so a
 * later Save takes a new one.
 */
#include "platform/ui/ImeState.h"

#include <QGuiApplication>
#include <QInputMethod>

namespace {
constexpr Qt::InputMethodHints kLatinHints = Qt::ImhLatinOnly | Qt::ImhPreferLatin;
} // namespace

// extra is kept by the original for its callers; nothing here reads it.
CImeState::CImeState(QWidget* window, int32_t saveAtOnce, int32_t) : m_window(window)
{
    if (saveAtOnce)
        Save();
}

CImeState::~CImeState() { Restore(); }

int32_t CImeState::Save()
{
    // Answers 0 when a state is already kept or there is no window.
    if (m_saved || !m_window)
        return 0;
    m_savedOpen = m_window->testAttribute(Qt::WA_InputMethodEnabled);
    m_savedHints = m_window->inputMethodHints();
    m_saved = true;
    return 1;
}

void CImeState::Restore()
{
    if (m_saved && m_window)
        Apply(*m_window, m_savedOpen, m_savedHints);
    // Cleared even without a window, so the destructor restores at most once.
    m_saved = false;
}

int32_t CImeState::SetOpen(int32_t open)
{
    if (m_window)
        Apply(*m_window, open != 0, m_window->inputMethodHints());
    return 0;
}

int32_t CImeState::SetMode(int32_t mode, int32_t, QWidget* window)
{
    QWidget* target = window ? window : m_window.data();
    if (!target)
        return 0;
    const bool wasOpen = target->testAttribute(Qt::WA_InputMethodEnabled);
    const Qt::InputMethodHints old = target->inputMethodHints();
    if (!m_saved) {
        m_savedOpen = wasOpen;
        m_savedHints = old;
        m_saved = true;
    }
    // Kana modes drop the Latin hints; every other mode adds them; input is enabled in both.
    const Qt::InputMethodHints hints = mode == kKatakana || mode == kHiragana ? old & ~kLatinHints : old | kLatinHints;
    Apply(*target, true, hints);
    return 1;
}

void CImeState::Apply(QWidget& window, bool open, Qt::InputMethodHints hints)
{
    // Computed before the setters, since afterwards the two states always agree.
    const bool changed = window.testAttribute(Qt::WA_InputMethodEnabled) != open || window.inputMethodHints() != hints;
    window.setAttribute(Qt::WA_InputMethodEnabled, open);
    window.setInputMethodHints(hints);
    // Only a focused widget makes the input method read the enabled flag and hints again.
    if (changed && window.hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
}
