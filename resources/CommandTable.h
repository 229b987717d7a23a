#pragma once
// The main window's commands as resources: the main menu and the context
// menus as item lists, the tool tip of every command, and the two
// accelerator tables. Texts are UTF-8.
#include <cstdint>
#include <span>

namespace command_table {

// One line of a menu. Depth 0 lines are the drop-downs of the menu bar;
// a line with id kSubMenu opens a sub-menu that holds the deeper lines
// after it; kSeparator is a separator line.
constexpr int32_t kSubMenu = 0;
constexpr int32_t kSeparator = -1;
struct MenuLine {
    int8_t depth;
    int32_t id;
    const char* text;
};

// The main menu (resource 104).
std::span<const MenuLine> MainMenu();
// Context menus 103, 140 and 106 (their lines all have depth 0); empty for others.
std::span<const MenuLine> ContextMenu(int32_t resourceId);

// Every command of the main window with its tool tip (may be empty).
struct Command {
    int32_t id;
    const char* tip;
};
std::span<const Command> Commands();
// The tip of a command, or "" when it has none or is unknown.
const char* Tip(int32_t id);

// A key of the accelerator tables, in the notation of QKeySequence
// ("Ctrl+Z"). inEditTable: the key stays with the command while an edit
// field of a side pane has the focus (table 105); the others go to the field.
struct Accelerator {
    const char* key;
    int32_t id;
    bool inEditTable;
};
std::span<const Accelerator> Accelerators();

} // namespace command_table
