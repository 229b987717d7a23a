#pragma once
// CContentsTip: the small light-yellow tip beside the pointer that names the
// person-data field of the merge frame under it ("個人：住所"). It appears
// one timer tick (500 ms) after Show and hides again nine ticks (4.5 s)
// after it appeared; KeepVisible starts a new visible period.
#include <QPointer>
#include <QString>
#include <QTimer>
#include <string>

class QLabel;
class QWidget;

class CContentsTip {
public:
    static constexpr int32_t kTemplateId = 859;
    static constexpr int32_t kLabelId = 2510;
    static constexpr int32_t kTimerMs = 500;
    static constexpr uint32_t kBackground = 0xE1FFFF; // COLORREF

    explicit CContentsTip(QWidget* parent = nullptr) : m_parent(parent) {}
    ~CContentsTip();
    CContentsTip(const CContentsTip&) = delete;
    CContentsTip& operator=(const CContentsTip&) = delete;

    // Creates the (still hidden) tip with the text and starts the timer;
    // 0 when the tip already exists (the text is then not used).
    int32_t Show(QWidget* parent, const std::string& text);
    // Stops the timer and destroys the tip.
    void Hide();
    // A new text (CP932) in the label, sized to it.
    void SetText(const std::string& text);
    // Width and height the text needs in the tip's font.
    QSize MeasureText() const;
    // A new visible period starts.
    void KeepVisible();
    std::string GetText() const { return m_text; }

    int32_t IsCreated() const { return m_created; }
    int32_t IsVisible() const { return m_visible; }
    int32_t IsTextChanged() const { return m_textChanged; }
    bool IsTimerRunning() const { return m_timer.isActive(); }
    // The tip's window (null before Show and after Hide).
    QWidget* Window() const { return m_window; }
    // Places the window (screen coordinates) with the measured width.
    void MoveTo(const QPoint& screen, int32_t width);
    // One timer tick; the timer calls it.
    void OnTimer();

private:
    void StartTimer();

    QWidget* m_parent;
    QPointer<QWidget> m_window;
    QLabel* m_label = nullptr;
    QTimer m_timer;
    bool m_timerConnected = false;
    int32_t m_created = 0;
    int32_t m_visible = 0;
    int32_t m_textChanged = 0;
    int32_t m_ticks = 0;
    std::string m_text;
};
