#pragma once
// The state of a tool button and the picture it shows: normal, hot under
// the mouse, pressed, latched by the frame, disabled.
#include <cstdint>

enum ToolButtonState : int32_t { kNormal = 0, kHot = 1, kPressed = 2, kLatched = 3, kDisabled = 4 };

class ToolButtonStateRule {
public:
    ToolButtonState State() const { return m_state; }
    // The frame latches or releases the button. Releasing leaves a state
    // other than latched alone. True when the state changed.
    bool SetChecked(bool checked);
    // The button's command was enabled or disabled. Enabling makes a
    // disabled button normal (a latched one stays latched until disabled).
    bool SetEnabled(bool enabled);
    // The state to paint from the mouse: a latched button keeps its state.
    bool Update(bool disabled, bool hovering, bool holdsMouse, bool drawnDown);

private:
    bool Set(ToolButtonState state);
    ToolButtonState m_state = kNormal;
};
