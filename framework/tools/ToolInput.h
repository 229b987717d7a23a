#pragma once
// Key codes and key flags as the tools read them, and their translation from
// Qt events. The editing view translates every event here, once, and hands
// the tool set plain numbers.
#include "framework/geometry/Geometry.h"

#include <cstdint>

class CVxEventDefine;
class CVxPartsPage;
class CVxToolSet;
class QKeyEvent;
class QMouseEvent;

// Key flags of a mouse message.
constexpr uint32_t MK_LBUTTON = 0x0001;
constexpr uint32_t MK_RBUTTON = 0x0002;
constexpr uint32_t MK_SHIFT = 0x0004;
constexpr uint32_t MK_CONTROL = 0x0008;
constexpr uint32_t MK_MBUTTON = 0x0010;

// Virtual-key codes the tools handle.
constexpr uint32_t VK_ESCAPE = 27;
constexpr uint32_t VK_SPACE = 32;
constexpr uint32_t VK_PRIOR = 33; // PageUp
constexpr uint32_t VK_NEXT = 34;  // PageDown
constexpr uint32_t VK_LEFT = 37;
constexpr uint32_t VK_UP = 38;
constexpr uint32_t VK_RIGHT = 39;
constexpr uint32_t VK_DOWN = 40;

// The key flags of a mouse event: buttons held and the Shift and Ctrl keys.
uint32_t ToolKeyFlags(const QMouseEvent& event);
// The key flags of a key event: Shift and Ctrl.
uint32_t ToolKeyFlags(const QKeyEvent& event);
// The virtual-key code of a key event; 0 for keys the tools do not know.
uint32_t ToolVirtualKey(const QKeyEvent& event);

// Hands a mouse event of the view to the tool set: the position (device
// pixels) goes through the host's DeviceToDocPoint. Left press, move, left
// release, left double click and right press are passed on; answers whether
// the event was one of them.
bool DispatchMouseEvent(CVxToolSet& tools, CVxPartsPage* page, const QMouseEvent& event);
// Hands a key press to the tool set; answers whether the key is one the
// tools know.
bool DispatchKeyEvent(CVxToolSet& tools, CVxPartsPage* page, const QKeyEvent& event);
