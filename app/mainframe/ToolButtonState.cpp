/*
 * Keeps one tool button's state and tells the caller whether each call changed it, so the caller
 * repaints only on a change. Latched and disabled are set from outside; the remaining states come
 * from the mouse.
 */
#include "app/mainframe/ToolButtonState.h"

bool ToolButtonStateRule::Set(ToolButtonState state)
{
    const bool changed = state != m_state;
    m_state = state;
    return changed;
}

bool ToolButtonStateRule::SetChecked(bool checked)
{
    if (checked)
        return Set(kLatched);
    // Releasing only clears a latch; a hot, pressed or disabled state is left as it is.
    return m_state == kLatched ? Set(kNormal) : false;
}

bool ToolButtonStateRule::SetEnabled(bool enabled)
{
    if (enabled)
        return m_state == kDisabled ? Set(kNormal) : false;
    return Set(kDisabled);
}

bool ToolButtonStateRule::Update(bool disabled, bool hovering, bool holdsMouse, bool drawnDown)
{
    if (m_state == kLatched)
        return false;
    // Hovering while holding and drawn down gives pressed; hovering while holding but not drawn
    // down gives normal.
    ToolButtonState state = kNormal;
    if (disabled)
        state = kDisabled;
    else if (hovering && !holdsMouse)
        state = kHot;
    else if (hovering && drawnDown)
        state = kPressed;
    return Set(state);
}
