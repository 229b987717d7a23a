/*
 * Turns the stored window placement to and from its ten comma-separated numbers. Also holds the
 * rules that size the window on first run, pull a saved rectangle back onto a screen and restore
 * the pane split. The normal rectangle is kept with exclusive right and bottom, which SetNormal
 * and Normal convert to and from QRect.
 */
#include "app/mainframe/WindowPlacement.h"

#include "platform/core/WinMath.h"

#include <algorithm>
#include <cstdio>

std::optional<WindowPlacement> WindowPlacement::Parse(const std::string& text)
{
    WindowPlacement p;
    int consumed = 0;
    // %n records how many characters the numbers took and does not count in the return value, so
    // count is 10 only when every number was read.
    const int count = std::sscanf(text.c_str(), "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d%n", &p.flags, &p.showCmd, &p.minX,
                                  &p.minY, &p.maxX, &p.maxY, &p.left, &p.top, &p.right, &p.bottom, &consumed);
    // Only spaces and tabs may follow; "0,1,-1,-1,-1,-1,10,20,810,620" gives a normal rectangle
    // from 10,20 to 810,620, while a trailing ",5" or a missing number gives nothing.
    if (count != 10 || text.find_first_not_of(" \t", size_t(consumed)) != std::string::npos)
        return std::nullopt;
    return p;
}

std::string WindowPlacement::Format() const
{
    char text[160];
    std::snprintf(text, sizeof text, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", flags, showCmd, minX, minY, maxX, maxY, left,
                  top, right, bottom);
    return text;
}

void WindowPlacement::SetNormal(const QRect& rect)
{
    left = rect.left();
    top = rect.top();
    // Right and bottom are exclusive: an 800-wide rectangle at left 10 stores right 810.
    right = rect.left() + rect.width();
    bottom = rect.top() + rect.height();
}

namespace window_rules {

WindowPlacement FirstRunPlacement(const QRect& screen)
{
    // A 1920 by 1080 screen gives 1728 by 972, placed 96 and 54 pixels in from the screen's
    // corner.
    const int32_t width = MulDiv(screen.width(), 90, 100);
    const int32_t height = MulDiv(screen.height(), 90, 100);
    WindowPlacement p;
    p.SetNormal(QRect(screen.left() + (screen.width() - width) / 2, screen.top() + (screen.height() - height) / 2,
                      width, height));
    return p;
}

QRect BringOnScreen(const QRect& window, const std::vector<QRect>& screens)
{
    if (screens.empty())
        return window;
    const QRect* target = &screens.front();
    // Strict greater-than keeps the first of equal overlaps, and with no overlap at all the first
    // screen stays the target.
    int64_t best = 0;
    for (const QRect& screen : screens) {
        const QRect overlap = screen.intersected(window);
        const int64_t area = int64_t(overlap.width()) * overlap.height();
        if (area > best) {
            best = area;
            target = &screen;
        }
    }
    // Shrinking to the screen first keeps the clamp bounds below from crossing; a 400-wide window
    // at x 1800 on a screen spanning 0 to 1919 moves to x 1520.
    QRect placed(window.topLeft(), window.size().boundedTo(target->size()));
    placed.moveLeft(std::clamp(placed.left(), target->left(), target->right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), target->top(), target->bottom() + 1 - placed.height()));
    return placed;
}

std::optional<int32_t> LeftPaneWidth(int32_t clientWidth, int32_t rightPaneWidth, int32_t barWidth)
{
    // A zero stored pane width or bar width leaves nothing to restore; client 1280, pane 300 and
    // bar 8 give 972, while a result of 0 or less gives nothing.
    if (rightPaneWidth == 0 || barWidth == 0)
        return std::nullopt;
    const int32_t left = clientWidth - rightPaneWidth - barWidth;
    if (left <= 0)
        return std::nullopt;
    return left;
}

std::optional<int32_t> ParsePaneSize(const std::string& text)
{
    int32_t width = 0, height = 0;
    // Only the first number is used; the second may be missing.
    if (std::sscanf(text.c_str(), "%d,%d", &width, &height) < 1)
        return std::nullopt;
    return width;
}

} // namespace window_rules
