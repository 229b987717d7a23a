/*
 * Shows a small tool-tip window with a single label. Show builds the window hidden and starts a
 * repeating timer. On the first OnTimer tick the window is sized to the text and shown; later
 * ticks count up until the window is hidden and the timer stops. Hide stops the timer and destroys
 * the window, which resets every flag so that Show can build the tip again.
 */
#include "view/ContentsTip.h"

#include "platform/core/Cp932.h"
#include "platform/ui/ControlId.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace {
constexpr int32_t kVisibleTicks = 9;
// Dialog units of the template at the tip's font: 64 x 14.
constexpr int32_t kHeight = 20;
constexpr int32_t kLabelLeft = 2;
} // namespace

CContentsTip::~CContentsTip() { Hide(); }

void CContentsTip::StartTimer()
{
    // The timeout is connected only once, so that repeated starts do not call OnTimer several
    // times per tick.
    if (!m_timerConnected) {
        m_timer.setInterval(kTimerMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { OnTimer(); });
        m_timerConnected = true;
    }
    m_timer.start();
}

int32_t CContentsTip::Show(QWidget* parent, const std::string& text)
{
    if (m_created)
        return 0;
    m_timer.stop();
    m_text = text;
    auto* window = new QWidget(parent ? parent : m_parent, Qt::ToolTip | Qt::FramelessWindowHint);
    window->setObjectName(QStringLiteral("CContentsTip"));
    window->setProperty(control_id::kProperty, kTemplateId);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    // The window is disabled, so the disabled text colour is also set to black to keep the text
    // readable.
    window->setEnabled(false);
    QPalette palette = window->palette();
    const QColor yellow(0xFF, 0xFF, 0xE1); // 0xE1FFFF as red, green, blue
    palette.setColor(QPalette::Window, yellow);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, Qt::black);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->setStyleSheet(QStringLiteral("QWidget#CContentsTip { border: 1px solid black; }"));
    m_label = control_id::Set(new QLabel(cp932::ToQString(m_text), window), kLabelId);
    m_label->setAutoFillBackground(true);
    m_label->setPalette(palette);
    const QSize size = MeasureText();
    m_label->setGeometry(kLabelLeft, 1, size.width() + 1, kHeight - 2);
    window->resize(2 * kLabelLeft + size.width() + 2, kHeight);
    m_window = window;
    StartTimer();
    m_created = 1;
    return 1;
}

void CContentsTip::Hide()
{
    m_timer.stop();
    m_ticks = 0;
    // Deleting the window also deletes the label, which is its child, so both pointers are
    // cleared.
    delete m_window.data();
    m_window = nullptr;
    m_label = nullptr;
    m_created = 0;
    m_textChanged = 0;
    m_visible = 0;
}

void CContentsTip::SetText(const std::string& text)
{
    m_text = text;
    if (m_label) {
        m_label->setText(cp932::ToQString(m_text));
        const QRect geometry = m_label->geometry();
        m_label->setGeometry(geometry.left(), geometry.top(), MeasureText().width() + 1, geometry.height());
    }
    m_textChanged = 1;
}

QSize CContentsTip::MeasureText() const
{
    const QFontMetrics metrics(m_label ? m_label->font() : QFont());
    const QRect box = metrics.boundingRect(cp932::ToQString(m_text));
    const int32_t left = m_label ? m_label->x() : kLabelLeft;
    // The width adds the label's left margin on both sides plus 2; text 50 pixels wide with the
    // label at x = 2 needs 56.
    return {2 * left + box.width() + 2, metrics.height()};
}

void CContentsTip::MoveTo(const QPoint& screen, int32_t width)
{
    if (!m_window)
        return;
    m_window->setGeometry(screen.x(), screen.y(), width + 4, m_window->height());
}

void CContentsTip::KeepVisible()
{
    // Setting the count back to 1 gives another nine ticks before the hide.
    m_ticks = 1;
    if (!m_timer.isActive())
        StartTimer();
}

void CContentsTip::OnTimer()
{
    if (!m_window)
        return;
    // A count of 0 marks the first tick since Show; the window appears only then.
    if (m_ticks == 0) {
        const int32_t width = MeasureText().width();
        m_window->resize(width + 4, m_window->height());
        m_window->show();
        m_ticks = 1;
        m_visible = 1;
        m_textChanged = 0;
        return;
    }
    // The window is shown at count 1 and hidden when the count reaches 10, nine ticks later.
    if (++m_ticks > kVisibleTicks) {
        m_timer.stop();
        m_ticks = 0;
        m_window->hide();
    }
}
