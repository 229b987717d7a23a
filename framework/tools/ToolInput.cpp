/*
 * Turns Qt mouse and key events into the tools' key flags, key codes and document points and calls
 * the matching event method of the tool set. Mouse positions go through the host's conversion, so
 * no event is passed on without a host. Events the tools do not handle answer false, leaving them
 * to the view.
 */
#include "framework/tools/ToolInput.h"

#include "framework/parts/EventDefine.h"
#include "framework/tools/ToolSet.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace {
// Only Shift and Ctrl are carried; Alt and other modifiers are dropped.
uint32_t ModifierFlags(Qt::KeyboardModifiers modifiers)
{
    uint32_t flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}
} // namespace

uint32_t ToolKeyFlags(const QMouseEvent& event)
{
    uint32_t flags = ModifierFlags(event.modifiers());
    // buttons() lists the buttons held during the event, so in a release the released button is
    // already absent.
    const Qt::MouseButtons buttons = event.buttons();
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    return flags;
}

uint32_t ToolKeyFlags(const QKeyEvent& event) { return ModifierFlags(event.modifiers()); }

uint32_t ToolVirtualKey(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    default:
        return 0;
    }
}

bool DispatchMouseEvent(CVxToolSet& tools, CVxPartsPage* page, const QMouseEvent& event)
{
    CVxEventDefine* host = tools.GetHost();
    // Without a host there is no conversion to document units, so the event is left unhandled.
    if (!host)
        return false;
    // The position is rounded to whole device pixels before conversion.
    const QPoint device = event.position().toPoint();
    DPoint point{double(device.x()), double(device.y())};
    host->DeviceToDocPoint(point);
    const uint32_t flags = ToolKeyFlags(event);
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        // Middle and other button presses are not tool events and answer false.
        if (event.button() == Qt::LeftButton)
            tools.OnLButtonDown(page, flags, point.x, point.y);
        else if (event.button() == Qt::RightButton)
            tools.OnRButtonDown(page, flags, point.x, point.y);
        else
            return false;
        return true;
    case QEvent::MouseButtonDblClick:
        if (event.button() != Qt::LeftButton)
            return false;
        tools.OnLButtonDblClk(page, flags, point.x, point.y);
        return true;
    case QEvent::MouseMove:
        // Moves are passed on whatever buttons are held; the flags tell the tool which ones.
        tools.OnMouseMove(page, flags, point.x, point.y);
        return true;
    case QEvent::MouseButtonRelease:
        if (event.button() != Qt::LeftButton)
            return false;
        tools.OnLButtonUp(page, flags, point.x, point.y);
        return true;
    default:
        return false;
    }
}

bool DispatchKeyEvent(CVxToolSet& tools, CVxPartsPage* page, const QKeyEvent& event)
{
    const uint32_t key = ToolVirtualKey(event);
    // Key releases and unknown keys answer false so the view may handle them.
    if (key == 0 || event.type() != QEvent::KeyPress)
        return false;
    // The repeat count is never passed below 1.
    tools.OnKeyDown(page, key, uint32_t(std::max(1, event.count())), ToolKeyFlags(event));
    return true;
}
