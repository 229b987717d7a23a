/*
 * Wraps one content widget in a frameless, vertically scrolling area whose size hints follow the
 * content but never pass Limit(). Limit is the smaller of 1280 x 720 and the available size of the
 * widget's screen. m_reserved is taken off its height, but the height never drops below 120.
 */
#include "app/ui/controls/ScreenFitScroll.h"

#include <QScreen>
#include <QScrollBar>

ScreenFitScroll::ScreenFitScroll(QWidget* content, int reserved, QWidget* parent)
    : QScrollArea(parent), m_reserved(reserved)
{
    setFrameShape(QFrame::NoFrame);
    // The content follows the area's width, and with the horizontal bar off only its height can
    // scroll.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(content);
}

QSize ScreenFitScroll::Limit() const
{
    QSize screen(kScreenWidth, kScreenHeight);
    if (const QScreen* shown = this->screen())
        screen = screen.boundedTo(shown->availableSize());
    return QSize(screen.width(), std::max(screen.height() - m_reserved, 120));
}

QSize ScreenFitScroll::sizeHint() const
{
    const QSize full = widget() ? widget()->sizeHint() : QSize();
    const QSize limit = Limit();
    // A scrolled content needs its bar beside it.
    const int bar = full.height() > limit.height() ? verticalScrollBar()->sizeHint().width() : 0;
    // Content of 600 x 900 with a limit of 1280 x 640 and a 17-pixel bar gives 617 x 640.
    return QSize(std::min(full.width() + bar, limit.width()), std::min(full.height(), limit.height()));
}

QSize ScreenFitScroll::minimumSizeHint() const
{
    const QSize least = widget() ? widget()->minimumSizeHint() : QSize();
    // The minimum width always counts the scroll bar.
    return QSize(std::min(least.width() + verticalScrollBar()->sizeHint().width(), Limit().width()),
                 std::min(least.height(), Limit().height()));
}
