/*
 * Runs the shared binding, first-show loading and edit-focus handling of the image adjustment
 * pages.
 */
#include "app/panes/dib/DibPage.h"

#include <QEvent>

void CDibPage::Bind(CDIB* picture, ImageEffect* record, PageChanged changed)
{
    m_picture = picture;
    m_record = record;
    m_changed = std::move(changed);
    // Before the first show there is nothing to reload, because showEvent loads from the record
    // then.
    if (m_initialised)
        Reload();
}

void CDibPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Loading waits for a bound record, so a page shown before Bind loads at a later show.
    if (!m_initialised && m_record != nullptr) {
        OnInitDialog();
        m_initialised = true;
    }
}

RECT CDibPage::PreviewArea(const QWidget* frame) const
{
    const QRect r = frame->geometry().adjusted(1, 1, -1, -1);
    // The adjusted rectangle drops the one-pixel border, and RECT's right and bottom are
    // exclusive. For example, geometry at x 10 with width 100 gives QRect right 109, inner right
    // 108 and RECT right 109.
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

void CDibPage::WatchEdit(QWidget* edit) { edit->installEventFilter(this); }

bool CDibPage::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && m_useEditAccelerators)
        m_useEditAccelerators(event->type() == QEvent::FocusIn ? 1 : 0);
    return QWidget::eventFilter(watched, event);
}
