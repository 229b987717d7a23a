#pragma once
// CImeState: puts a window's input method into the mode a field needs and
// the user's own state back afterwards.
//
// What Qt offers on Linux is per widget: whether the widget takes input
// method input at all (the "open" state here) and input method hints. So
// the alphanumeric mode becomes the Latin-only hints, and the hiragana and
// katakana modes clear them; Qt has no way to ask an input method for kana
// or katakana conversion, or for full-width or half-width input, so those
// parts of a mode are kept in the saved state but reach no input method.
#include <QPointer>
#include <QWidget>
#include <cstdint>

class CImeState {
public:
    static constexpr int32_t kKatakana = 1;
    static constexpr int32_t kHiragana = 2;

    CImeState(QWidget* window, int32_t saveAtOnce, int32_t extra);
    ~CImeState();
    CImeState(const CImeState&) = delete;
    CImeState& operator=(const CImeState&) = delete;

    // Keeps the window's current state; 0 when one is already kept or there
    // is no window.
    int32_t Save();
    // Puts the kept state back once.
    void Restore();
    // Enables (1) or disables (0) the window's input method; 0.
    int32_t SetOpen(int32_t open);
    // Opens the input method and asks for the mode (1 full katakana, 2
    // hiragana, else alphanumeric) on the window given or the bound one;
    // the first call keeps the state found before it. 1 on success, 0
    // without a window.
    int32_t SetMode(int32_t mode, int32_t fullWidth, QWidget* window = nullptr);

    bool IsSaved() const { return m_saved; }

private:
    static void Apply(QWidget& window, bool open, Qt::InputMethodHints hints);

    QPointer<QWidget> m_window;
    bool m_savedOpen = false;
    Qt::InputMethodHints m_savedHints;
    bool m_saved = false;
};
