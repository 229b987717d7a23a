/*
 * Edits a FRAME_OUTLINE that the caller owns, through a pointer set in Load, and keeps a selected
 * rim index plus the width number and colour shown for it. Changes to the rim array are bounded by
 * RimCount, which holds layerCount to 1..kMaxRims. They end in Select, which copies the chosen
 * rim's width and colour into widthNumber and colour and writes them back through ApplyWidth. Most
 * methods dereference the record without checking, so Load must come first.
 */
#include "app/panes/text/TextOutlineLogic.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {
// The narrowest first rim: 1 %.
constexpr uint16_t kMinFirstRim = 10;
} // namespace

void TextOutlineLogic::Load(FRAME_OUTLINE& outline)
{
    m_outline = &outline;
    // The selection resets on every load; SwitchOn picks rim 0 when the record is already on.
    m_selected = -1;
    if (IsOn())
        SwitchOn();
}

int32_t TextOutlineLogic::RimCount() const
{
    return m_outline ? std::clamp<int32_t>(m_outline->layerCount, 1, kMaxRims) : 0;
}

void TextOutlineLogic::SwitchOn()
{
    m_outline->mode = kRimMode;
    // The clamped count is written back, so a stored 0 becomes 1 and 12 becomes 10.
    m_outline->layerCount = uint16_t(RimCount());
    m_selected = 0;
    FRAME_OUTLINE_LAYER& first = m_outline->layers[0];
    // Only rim 0 is raised; for example, a width of 4 becomes 10.
    first.width = std::max(first.width, kMinFirstRim);
    LoadSelected();
}

void TextOutlineLogic::SwitchOff()
{
    m_outline->mode = 0;
    m_selected = -1;
}

void TextOutlineLogic::LoadSelected()
{
    const FRAME_OUTLINE_LAYER& rim = Rim(m_selected);
    // Per mille becomes whole percent by truncation, so 125 shows as 12.
    widthNumber = rim.width / 10;
    colour = rim.color;
    // The truncated width is written back, so selecting a rim of 125 stores 120.
    ApplyWidth(widthNumber);
}

void TextOutlineLogic::Select(int32_t index)
{
    // An index outside the rims leaves the selection as it was.
    if (!IsOn() || index < 0 || index >= RimCount())
        return;
    m_selected = index;
    LoadSelected();
}

int32_t TextOutlineLogic::ApplyWidth(int32_t number)
{
    widthNumber = number;
    if (IsOn() && m_selected >= 0) {
        FRAME_OUTLINE_LAYER& rim = m_outline->layers[std::size_t(m_selected)];
        // Numbers outside 1..50 leave the stored width alone but still set the colour; the answer
        // is clamped, so 70 answers 50.
        if (number >= kMinWidth && number <= kMaxWidth)
            rim.width = uint16_t(number * 10);
        rim.color = colour;
    }
    return std::clamp(number, kMinWidth, kMaxWidth);
}

void TextOutlineLogic::LinkWidths(int32_t index)
{
    const uint16_t width = Rim(index).width;
    // The source rim is included in the loop.
    for (int32_t i = 0; i < RimCount(); ++i)
        m_outline->layers[std::size_t(i)].width = width;
}

void TextOutlineLogic::Add()
{
    const int32_t count = RimCount();
    if (count >= kMaxRims)
        return;
    // The new rim copies the outermost one and becomes the selected rim.
    m_outline->layers[std::size_t(count)] = m_outline->layers[std::size_t(count - 1)];
    m_outline->layerCount = uint16_t(count + 1);
    Select(count);
}

void TextOutlineLogic::Delete()
{
    const int32_t count = RimCount();
    if (count < 2 || m_selected < 0)
        return;
    // Rims after the selected one move down one place; deleting rim 1 of 3 moves rim 2 into slot
    // 1.
    std::move(m_outline->layers.begin() + m_selected + 1, m_outline->layers.begin() + count,
              m_outline->layers.begin() + m_selected);
    m_outline->layerCount = uint16_t(count - 1);
    // The same index stays selected unless it was the last rim, in which case the new last rim is
    // chosen.
    Select(std::min(m_selected, count - 2));
}

void TextOutlineLogic::KeepSelected()
{
    if (RimCount() < 2 || m_selected < 0)
        return;
    // The selected rim becomes rim 0, and the others are dropped by the count alone.
    m_outline->layers[0] = m_outline->layers[std::size_t(m_selected)];
    m_outline->layerCount = 1;
    Select(0);
}

void TextOutlineLogic::MoveInward()
{
    if (m_selected < 1)
        return;
    // Swapping and then selecting the neighbour keeps the selection on the rim that moved.
    std::swap(m_outline->layers[std::size_t(m_selected)], m_outline->layers[std::size_t(m_selected - 1)]);
    Select(m_selected - 1);
}

void TextOutlineLogic::MoveOutward()
{
    if (m_selected < 0 || m_selected >= RimCount() - 1)
        return;
    std::swap(m_outline->layers[std::size_t(m_selected)], m_outline->layers[std::size_t(m_selected + 1)]);
    Select(m_selected + 1);
}

bool TextOutlineLogic::SetJoin(int32_t join)
{
    // Comparing before writing lets callers report a change only when the join actually differs.
    if (join == m_outline->joinKind)
        return false;
    m_outline->joinKind = uint16_t(join);
    return true;
}

TextOutlineLogic::Offered TextOutlineLogic::Buttons() const
{
    Offered offered;
    if (!IsOn())
        return offered;
    const int32_t count = RimCount();
    offered.add = count < kMaxRims;
    offered.remove = offered.keepSelected = count >= 2 && m_selected >= 0;
    offered.inward = m_selected > 0;
    offered.outward = m_selected >= 0 && m_selected < count - 1;
    offered.link = count >= 2;
    offered.width = m_selected >= 0;
    return offered;
}

std::string TextOutlineLogic::RimText(uint16_t width)
{
    char text[16];
    // Per mille is truncated to whole percent and padded to two places: 5 gives " 0 %" and 125
    // gives "12 %".
    std::snprintf(text, sizeof text, "%2d %%", width / 10);
    return text;
}
