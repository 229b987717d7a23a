#pragma once
// The lines of the editing view's context menus, built without widgets:
// the sheet view's menu, and the card view's menu with the lines the
// selection adds (order, alignment, the merge-field choices of a bound
// frame, properties, block alignment and grouping).
#include <cstdint>
#include <string>
#include <vector>

struct FrameItemChoice;

struct ContextMenuLine {
    static constexpr int32_t kSeparator = -1;
    static constexpr int32_t kPopup = 0;
    int32_t id = kSeparator;
    std::string text; // UTF-8
    std::vector<ContextMenuLine> children; // a popup's lines
};

namespace context_menu {
// fieldChoices: the choices of the one selected part when it is a merge
// frame bound to a person field (CP932 captions); null otherwise.
std::vector<ContextMenuLine> Lines(bool sheetView, int32_t selectedCount,
                                   const std::vector<FrameItemChoice>* fieldChoices);
} // namespace context_menu
