/*
 * Implements the colour tip. CColTip owns a ColTipWindow, a frameless tool-tip window holding a
 * swatch frame and three value labels. Show builds the window hidden and starts a single-shot
 * timer, and OnTimer shows it once the delay passes. Hide stops the timer and destroys the window,
 * so a tip hidden before the delay never appears. SetColor and MoveTo act only on an existing
 * window, but the colour is kept and copied into each new window.
 */
#include "app/ui/controls/ColTip.h"

#include "app/ui/controls/DialogFont.h"
#include "app/ui/controls/PaletteGrid.h"
#include "platform/ui/ControlId.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace {
constexpr int kSwatchId = 1398;
constexpr int kValueIds[3] = {2506, 2507, 2508};
constexpr int kCaptionIds[3] = {2509, 2510, 2511};
const char* const kCaptions[3] = {"R :", "G :", "B :"};
// The tip's background, 0xEEF3F4 as a COLORREF.
const QColor kBackground(0xF4, 0xF3, 0xEE);
constexpr QSize kTipSize(96, 58);
} // namespace

// The tip's window: a swatch on the left, the three values on the right.
class ColTipWindow : public QWidget {
public:
    explicit ColTipWindow(QWidget* owner) : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        // Disabled so the tip takes no input. The disabled text colour is set to black below, so
        // the labels still read black.
        setEnabled(false);
        setFixedSize(kTipSize);
        setFont(DialogFont("MS UI Gothic", 8));
        m_swatch = control_id::Set(new QFrame(this), kSwatchId);
        m_swatch->setGeometry(5, 5, 38, 48);
        for (int i = 0; i < 3; ++i) {
            auto* caption = control_id::Set(new QLabel(QString::fromLatin1(kCaptions[i]), this), kCaptionIds[i]);
            caption->setGeometry(49, 5 + i * 16, 18, 16);
            m_values[i] = control_id::Set(new QLabel(QStringLiteral("255"), this), kValueIds[i]);
            m_values[i]->setGeometry(67, 5 + i * 16, 26, 16);
            m_values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        QPalette colours = palette();
        colours.setColor(QPalette::Window, kBackground);
        colours.setColor(QPalette::WindowText, Qt::black);
        colours.setColor(QPalette::Disabled, QPalette::WindowText, Qt::black);
        setPalette(colours);
        setAutoFillBackground(true);
    }

    void SetColour(COLORREF colour)
    {
        m_colour = colour;
        // A COLORREF holds red in its low byte, then green, then blue, so byte i fills label i.
        // For example, 0x00FF8040 shows R 64, G 128, B 255.
        for (int i = 0; i < 3; ++i)
            m_values[i]->setText(QString::number((colour >> (8 * i)) & 0xFF));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        FrameRect(painter, rect(), QColor(0x80, 0x80, 0x80));
        const QRect swatch = m_swatch->geometry();
        // The tip paints the swatch itself, inside the QFrame child's rectangle.
        FrameRect(painter, swatch, Qt::black);
        painter.fillRect(swatch.adjusted(1, 1, -1, -1),
                         QColorOf(m_colour));
    }

private:
    QFrame* m_swatch = nullptr;
    QLabel* m_values[3] = {};
    COLORREF m_colour = 0xFFFFFF;
};

CColTip::CColTip()
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { OnTimer(); });
}

CColTip::~CColTip() { Hide(); }

int32_t CColTip::Show(QWidget* owner)
{
    // A second Show while the tip exists leaves the window, timer and owner unchanged.
    if (m_created)
        return 0;
    m_owner = owner;
    m_timer.stop();
    m_window = std::make_unique<ColTipWindow>(owner);
    m_window->SetColour(m_colour);
    m_timer.start(m_delay);
    m_created = true;
    return 1;
}

void CColTip::Hide()
{
    m_timer.stop();
    m_window.reset();
    m_created = false;
    m_visible = false;
}

void CColTip::SetColor(COLORREF colour)
{
    m_colour = colour;
    if (m_window)
        m_window->SetColour(colour);
}

void CColTip::MoveTo(QPoint screenPoint)
{
    if (m_window)
        m_window->move(screenPoint);
}

QSize CColTip::Size() { return kTipSize; }

QWidget* CColTip::Window() const { return m_window.get(); }

void CColTip::OnTimer()
{
    // There is nothing to show once Hide has destroyed the window.
    if (!m_window)
        return;
    m_window->show();
    m_visible = true;
}
