/*
 * Builds the context menu as plain lines, each with a command id, UTF-8 text and child lines. The
 * sheet view gets only its resource menu. The card view starts from its resource menu, then adds
 * the stacking and alignment items whenever parts are selected. Exactly one selected part adds the
 * optional field-change popup and Properties; several selected parts add block alignment and
 * grouping.
 */
#include "view/ContextMenuItems.h"

#include "platform/core/Cp932.h"
#include "resources/CommandTable.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "text/FrameItemInfo.h"

namespace context_menu {
namespace {

constexpr int32_t kSheetMenu = 106, kCardMenu = 103;
constexpr int32_t kBringToFront = 32842, kBringForward = 32841, kSendBackward = 32839, kSendToBack = 32840,
                  kPositionAlign = 32832, kProperties = 32871, kBlockAlign = 32831, kGroup = 32834;

// A default line carries the separator id and no text.
ContextMenuLine Separator() { return {}; }

ContextMenuLine Item(int32_t id, uint32_t text) { return {id, string_table::LoadUtf8(text), {}}; }

void AddResourceMenu(std::vector<ContextMenuLine>& lines, int32_t resource)
{
    // Separator entries from the command table become the same empty separator lines that
    // Separator() makes.
    for (const command_table::MenuLine& line : command_table::ContextMenu(resource))
        lines.push_back(line.id == command_table::kSeparator ? Separator()
                                                             : ContextMenuLine{line.id, line.text, {}});
}

} // namespace

std::vector<ContextMenuLine> Lines(bool sheetView, int32_t selectedCount,
                                   const std::vector<FrameItemChoice>* fieldChoices)
{
    std::vector<ContextMenuLine> lines;
    if (sheetView) {
        AddResourceMenu(lines, kSheetMenu);
        return lines;
    }
    AddResourceMenu(lines, kCardMenu);
    // With nothing selected, or a negative count, the card menu stays as the resource defines it.
    if (selectedCount <= 0)
        return lines;
    lines.push_back(Separator());
    lines.push_back(Item(kBringToFront, own_string::kMenuBringToFront));
    lines.push_back(Item(kBringForward, own_string::kMenuBringForward));
    lines.push_back(Item(kSendBackward, own_string::kMenuSendBackward));
    lines.push_back(Item(kSendToBack, own_string::kMenuSendToBack));
    lines.push_back(Separator());
    lines.push_back(Item(kPositionAlign, own_string::kMenuPositionAlign));
    if (selectedCount == 1) {
        lines.push_back(Separator());
        // The popup and the separator after it are added only when there are choices.
        if (fieldChoices && !fieldChoices->empty()) {
            ContextMenuLine popup{ContextMenuLine::kPopup, string_table::LoadUtf8(own_string::kMenuChangeField), {}};
            for (const FrameItemChoice& choice : *fieldChoices)
                popup.children.push_back({choice.command, cp932::ToUtf8(choice.caption), {}});
            lines.push_back(std::move(popup));
            lines.push_back(Separator());
        }
        lines.push_back(Item(kProperties, own_string::kMenuProperties));
    } else {
        lines.push_back(Item(kBlockAlign, own_string::kMenuBlockAlign));
        lines.push_back(Separator());
        lines.push_back(Item(kGroup, own_string::kMenuGroup));
    }
    return lines;
}

} // namespace context_menu
