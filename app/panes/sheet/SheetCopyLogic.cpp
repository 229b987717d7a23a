/*
 * Turns the document's design and persons settings into the sheet-copy pane's button state. It
 * also keeps the label picker's per-label flags: at most one source label is fixed, and the others
 * toggle between chosen and not. Fills maps those flags to preview colours.
 */
#include "app/panes/sheet/SheetCopyLogic.h"

#include <algorithm>

namespace sheet_copy {

namespace {
constexpr uint32_t kCopyText = 42213;        // "コピー(&C)"
constexpr uint32_t kCopyOrDragText = 42214;  // "コピー(移動は左の画面でドラッグしてください)(&C)"
constexpr uint32_t kDeleteText = 42167;      // "削除"
constexpr uint32_t kAllCardsText = 42168;    // "全ての名刺"
} // namespace

PaneState Decide(int32_t oneDesign, int32_t severalPersons)
{
    PaneState state;
    state.oneDesign = oneDesign != 0;
    // Copy is enabled only when there is no single design and severalPersons is zero, so Decide(0,
    // 0) enables copy and delete with the long caption, while any nonzero oneDesign disables both
    // and hides delete-all.
    state.copyEnabled = !state.oneDesign && severalPersons == 0;
    state.copyCaption = state.copyEnabled ? kCopyOrDragText : kCopyText;
    state.deleteText = state.oneDesign ? kAllCardsText : kDeleteText;
    state.deleteEnabled = !state.oneDesign;
    state.deleteAllShown = !state.oneDesign;
    return state;
}

LabelPick::LabelPick(std::vector<uint32_t> flags, bool plainSheet) : m_flags(std::move(flags)), m_plain(plainSheet)
{
    if (m_plain)
        return;
    // Only the first source flag becomes m_source; on a plain sheet it stays -1, so Fills colours
    // no label as the source.
    const auto it = std::find(m_flags.begin(), m_flags.end(), kSource);
    if (it != m_flags.end())
        m_source = int32_t(it - m_flags.begin());
}

bool LabelPick::Toggle(int32_t label)
{
    if (m_plain || label < 0 || std::size_t(label) >= m_flags.size() || m_flags[std::size_t(label)] == kSource)
        return false;
    uint32_t& flag = m_flags[std::size_t(label)];
    flag = flag == kChosen ? 0 : kChosen;
    return true;
}

void LabelPick::ChooseAll(bool chosen)
{
    for (uint32_t& flag : m_flags)
        if (flag != kSource)
            flag = chosen ? kChosen : 0;
}

std::vector<COLORREF> LabelPick::Fills(COLORREF none) const
{
    std::vector<COLORREF> fills;
    for (std::size_t label = 0; label < m_flags.size(); ++label)
        fills.push_back(int32_t(label) == m_source ? kSourceFill : m_flags[label] == kChosen ? kChosenFill : none);
    return fills;
}

} // namespace sheet_copy
