/*
 * Keeps the guide lines of one area as corner pairs in guides and mirrors the current one into
 * values (width, height, x, y in millimetres) and shapeIndex, with current at -1 when there is no
 * line. LoadLine copies a line into the fields, and each accepted edit writes it back at once
 * through StoreCurrentLine, so the two stay in step. UpdateControlStates turns this state into
 * button flags, a caption and spin settings in tenths of a millimetre. OnClick converts line boxes
 * through whatever mapping the dc carries, such as the centred isotropic one MapArea sets.
 * CheckLines validates the whole list for OK.
 */
#include "paper/GuideLineEditLogic.h"

#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr uint32_t kAskDelete = 42106; // "選択されている補助線を削除します。よろしいですか？"
constexpr double kMinimumSize = 3.0;   // mm, the smallest size the spins offer

std::string Format(const char* format, double a, double b)
{
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Loads the resource format and inserts the 1-based line number; snprintf cuts the result at 255
// characters.
std::string Numbered(uint32_t id, int32_t number)
{
    char text[256];
    std::snprintf(text, sizeof text, string_table::Load(id).c_str(), number);
    return text;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
} // namespace

bool ParseDecimalText(const std::string& text, int32_t& value)
{
    // Blanks and tabs are trimmed from both ends first, so " 12\t" parses as 12.
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    std::size_t digits = begin;
    if (digits < end && (text[digits] == '-' || text[digits] == '+'))
        ++digits;
    // Empty text or a lone sign fails here.
    if (digits == end || digits - begin > 1)
        return false;
    int64_t number = 0;
    for (std::size_t i = digits; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        // Saturates at INT32_MAX instead of overflowing, so "99999999999" gives 2147483647 and
        // "-99999999999" gives -2147483647.
        number = std::min<int64_t>(number * 10 + (text[i] - '0'), INT32_MAX);
    }
    // A zero must be written with a leading '0': "0" and "00" pass, but "-0" and "+0" fail because
    // their first character is the sign.
    if (number == 0 && text[begin] != '0')
        return false;
    value = int32_t(text[begin] == '-' ? -number : number);
    return true;
}

std::string GuideLineEditLogic::AreaCaption() const
{
    return Format(labelMode ? Sjis("ﾗﾍﾞﾙの大きさ %.1f×%.1f (mm)").c_str() : Sjis("用紙の大きさ %.1f×%.1f (mm)").c_str(),
                  areaWidth, areaHeight);
}

void GuideLineEditLogic::OnInitDialog()
{
    // Starts on the first line, or on no line when the list is empty.
    current = guides.empty() ? -1 : 0;
    LoadLine();
}

void GuideLineEditLogic::LoadLine()
{
    // Without a valid current line the fields are zeroed and the shape shows as rectangle.
    if (current < 0 || std::size_t(current) >= guides.size()) {
        shapeIndex = 0;
        values = {};
        return;
    }
    const FORMDATA_DECO& line = guides[std::size_t(current)];
    // Any shape other than a rectangle shows as index 1.
    shapeIndex = line.shape == kFormShapeRect ? 0 : 1;
    // Corners (10, 20) and (40, 25) give width 30, height 5, x 10, y 20.
    values = {line.x2 - line.x1, line.y2 - line.y1, line.x1, line.y1};
}

void GuideLineEditLogic::StoreCurrentLine()
{
    // Does nothing without a current line, so edits made with current at -1 never reach guides.
    if (current < 0 || std::size_t(current) >= guides.size())
        return;
    FORMDATA_DECO& line = guides[std::size_t(current)];
    line.x1 = values[kX];
    line.y1 = values[kY];
    // The far corner is rebuilt from position plus size, so a non-negative size keeps x1 <= x2 and
    // y1 <= y2.
    line.x2 = values[kX] + values[kWidth];
    line.y2 = values[kY] + values[kHeight];
}

GuideLineEditLogic::States GuideLineEditLogic::UpdateControlStates() const
{
    States s;
    const int32_t count = int32_t(guides.size());
    // The add button is offered only below kAddLimit lines, which is lower than the kMaxLines
    // bound that AddLine itself checks.
    s.add = guides.size() < kAddLimit;
    if (count > 0 && current >= 0) {
        s.remove = true;
        // With 3 lines and current 2, first and previous are on, next and last are off, and the
        // caption reads "3 / 3".
        s.first = s.previous = count >= 2 && current != 0;
        s.next = s.last = count >= 2 && current != count - 1;
        s.fields = true;
        char caption[64];
        std::snprintf(caption, sizeof caption, "%d / %d", current + 1, count);
        s.switchCaption = Sjis("補助線の切換え (") + caption + Sjis("本目)");
    }
    // Spins work in tenths, so 91.0 mm becomes 910.
    const auto tenths = [](double mm) { return TruncToInt(mm * 10); };
    // Width and height spins start at 30 tenths, matching kMinimumSize; position spins start at 0.
    s.spinRanges = {{{30, tenths(areaWidth)}, {30, tenths(areaHeight)}, {0, tenths(areaWidth)}, {0, tenths(areaHeight)}}};
    for (std::size_t i = 0; i < values.size(); ++i)
        s.spinPositions[i] = tenths(values[i]);
    return s;
}

// Typed text is a whole number of millimetres; returns false without storing when there is no
// line, the text does not parse, or the value is unchanged.
bool GuideLineEditLogic::OnTextChanged(Field field, const std::string& text)
{
    int32_t number = 0;
    if (current < 0 || !ParseDecimalText(text, number))
        return false;
    const double value = number;
    // The upper limit is the area minus the other field on the same axis, so the line stays
    // inside: on a 100 mm area with x at 30, width may reach 70. Typing has no 3 mm floor, only 0.
    const double high = field == kWidth ? areaWidth - values[kX]
                      : field == kHeight ? areaHeight - values[kY]
                      : field == kX ? areaWidth - values[kWidth]
                                    : areaHeight - values[kHeight];
    if (value == values[std::size_t(field)] || value < 0 || value > high)
        return false;
    values[std::size_t(field)] = value;
    StoreCurrentLine();
    return true;
}

std::string GuideLineEditLogic::OnSpinDelta(Field field, int32_t delta)
{
    double& member = values[std::size_t(field)];
    const double low = field == kWidth || field == kHeight ? kMinimumSize : 0.0;
    const double high = field == kWidth ? areaWidth - values[kX]
                      : field == kHeight ? areaHeight - values[kY]
                      : field == kX ? areaWidth - values[kWidth]
                                    : areaHeight - values[kHeight];
    // One delta step is 0.1 mm. The upper bound is raised to low when needed so clamp keeps a
    // valid range: with x at 98 on a 100 mm area, high is 2 and the width stays at 3.
    const double value = std::clamp(member + delta * 0.1, low, std::max(low, high));
    // Without a current line nothing is stored, but the returned text still shows the field's
    // value.
    if (current >= 0 && value != member) {
        member = value;
        StoreCurrentLine();
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", member);
    return text;
}

void GuideLineEditLogic::OnShapeChanged(int32_t index)
{
    if (current < 0 || index == shapeIndex)
        return;
    shapeIndex = index;
    // Index 1 makes a straight line; any other index makes a rectangle.
    guides[std::size_t(current)].shape = index == 1 ? kFormShapeLine : kFormShapeRect;
}

void GuideLineEditLogic::AddLine()
{
    // New lines stop at kMaxLines; the new rectangle is appended and becomes current.
    if (guides.size() >= kMaxLines)
        return;
    guides.push_back(FORMDATA_DECO{kFormShapeRect, 0, 0, areaWidth / 2, areaHeight / 2});
    current = int32_t(guides.size()) - 1;
    LoadLine();
}

bool GuideLineEditLogic::DeleteLine()
{
    if (current < 0 || std::size_t(current) >= guides.size())
        return false;
    // The deletion needs a Yes to the confirmation; any other answer leaves the list unchanged.
    if (message_box::Show(string_table::Load(kAskDelete), uint32_t(message_box::yesNo) | message_box::iconQuestion)
        != message_box::idYes)
        return false;
    guides.erase(guides.begin() + current);
    // After a deletion the first remaining line becomes current, not a neighbour of the deleted
    // one.
    current = guides.empty() ? -1 : 0;
    LoadLine();
    return true;
}

void GuideLineEditLogic::SwitchLine(Switch which)
{
    const int32_t count = int32_t(guides.size());
    if (count == 0)
        return;
    // Previous and next are clamped to the ends, so Next on the last line of 3 targets that same
    // line and nothing is reloaded.
    const int32_t target = which == kFirst ? 0
                         : which == kPrevious ? std::max(0, current - 1)
                         : which == kNext ? std::min(count - 1, current + 1)
                                          : count - 1;
    if (target == current)
        return;
    current = target;
    LoadLine();
}

void GuideLineEditLogic::MapArea(GdiDC& dc, const RECT& target) const
{
    // The extents are truncated and kept at least 1 so the mapping never gets a zero extent. An
    // area of 91 x 55 on a target of 182 x 110 maps the area centre (45, 27) to the target centre
    // (91, 55) at a scale of 2.
    const int32_t w = std::max(1, TruncToInt(areaWidth)), h = std::max(1, TruncToInt(areaHeight));
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(w, h);
    dc.SetWindowOrg(w / 2, h / 2);
    dc.SetViewportExt(target.right - target.left, target.bottom - target.top);
    dc.SetViewportOrg((target.left + target.right) / 2, (target.top + target.bottom) / 2);
}

bool GuideLineEditLogic::OnClick(const GdiDC& dc, POINT point)
{
    for (std::size_t i = 0; i < guides.size(); ++i) {
        const FORMDATA_DECO& line = guides[i];
        // Min and max normalise the box, so lines drawn with reversed corners can still be hit.
        RECT rect{TruncToInt(std::min(line.x1, line.x2)), TruncToInt(std::min(line.y1, line.y2)),
                  TruncToInt(std::max(line.x1, line.x2)), TruncToInt(std::max(line.y1, line.y2))};
        // A zero-width or zero-height box, such as a straight line along one axis, is widened by
        // one logical unit on each side so it can be clicked.
        if (rect.left == rect.right)
            --rect.left, ++rect.right;
        if (rect.top == rect.bottom)
            --rect.top, ++rect.bottom;
        dc.LPtoDP(rect);
        // Right and bottom edges are exclusive, and the first line in list order that contains the
        // point wins.
        if (point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom) {
            current = int32_t(i);
            LoadLine();
            return true;
        }
    }
    return false;
}

std::string GuideLineEditLogic::CheckLines() const
{
    for (std::size_t i = 0; i < guides.size(); ++i) {
        const FORMDATA_DECO& line = guides[i];
        const double width = line.x2 - line.x1, height = line.y2 - line.y1;
        // A rectangle needs at least 3 mm in both directions; a straight line fails only when both
        // extents are zero.
        const bool badRect = line.shape == kFormShapeRect && (width < kMinimumSize || height < kMinimumSize);
        const bool badLine = line.shape != kFormShapeRect && width == 0 && height == 0;
        if (badRect || badLine)
            return Numbered(own_string::kGuideLineBadSize, int32_t(i + 1));
        // The bounds test uses the area's own millimetres, and labelMode chooses between the label
        // message and the sheet message.
        if (line.x1 < 0 || line.x2 > areaWidth || line.y1 < 0 || line.y2 > areaHeight)
            return Numbered(labelMode ? own_string::kGuideLineOffLabel : own_string::kGuideLineOffSheet,
                            int32_t(i + 1));
    }
    return {};
}
