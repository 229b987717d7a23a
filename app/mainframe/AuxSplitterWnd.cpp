/*
 * A horizontal QSplitter whose custom handle tracks whether a left-button press was followed by
 * movement. On release the handle flags the splitter and calls RecalcLayout. RecalcLayout writes
 * both widths to the user profile only when that flag is set and there are exactly two panes, then
 * clears the flag. Panes cannot be collapsed.
 */
#include "app/mainframe/AuxSplitterWnd.h"

#include "platform/core/Profile.h"

#include <QMouseEvent>
#include <QSplitterHandle>

// The bar between the panes: notes a finished drag for the splitter.
class AuxSplitterHandle : public QSplitterHandle {
public:
    AuxSplitterHandle(Qt::Orientation orientation, CAuxSplitterWnd* splitter)
        : QSplitterHandle(orientation, splitter), m_splitter(splitter)
    {
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Only a left-button press starts tracking.
        m_tracking = event->button() == Qt::LeftButton;
        m_moved = false;
        QSplitterHandle::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (m_tracking && (event->buttons() & Qt::LeftButton))
            m_moved = true;
        QSplitterHandle::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A click without movement sets nothing, so the widths are saved only after a real drag.
        if (m_tracking && m_moved && event->button() == Qt::LeftButton)
            m_splitter->m_dragFinished = true;
        m_tracking = m_moved = false;
        QSplitterHandle::mouseReleaseEvent(event);
        // Called after the base release handling, so sizes() already holds the final pane widths.
        m_splitter->RecalcLayout();
    }

private:
    CAuxSplitterWnd* m_splitter;
    bool m_tracking = false;
    bool m_moved = false;
};

CAuxSplitterWnd::CAuxSplitterWnd(QWidget* parent) : QSplitter(Qt::Horizontal, parent)
{
    setChildrenCollapsible(false);
}

QSplitterHandle* CAuxSplitterWnd::createHandle() { return new AuxSplitterHandle(orientation(), this); }

void CAuxSplitterWnd::RecalcLayout()
{
    if (m_dragFinished && count() == 2) {
        const QList<int> widths = sizes();
        Profile& profile = Profile::User();
        profile.WriteInt("Settings", "RightPaneWidth", widths[1]);
        // widths[1] is the right pane. BarWidth is the part of the window the two panes do not
        // take: a 1000-pixel window with panes of 700 and 290 gives 10.
        profile.WriteInt("Settings", "BarWidth", window()->width() - widths[0] - widths[1]);
    }
    // Cleared on every call, so a later layout change that was not a drag writes nothing.
    m_dragFinished = false;
}
