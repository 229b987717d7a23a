#pragma once
// The main window's placement as the profile keeps it ("WindowsPosition":
// flags, show state, minimised x, y, maximised x, y, normal left, top,
// right, bottom) and the rules that place the window and its panes.
#include <QRect>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct WindowPlacement {
    static constexpr int32_t kShowNormal = 1, kShowMinimized = 2, kShowMaximized = 3;

    uint32_t flags = 0;
    uint32_t showCmd = kShowNormal;
    int32_t minX = -1, minY = -1, maxX = -1, maxY = -1;
    int32_t left = 0, top = 0, right = 0, bottom = 0;

    // Nothing unless all ten numbers are present.
    static std::optional<WindowPlacement> Parse(const std::string& text);
    std::string Format() const;
    QRect Normal() const { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }
    void SetNormal(const QRect& rect);
};

namespace window_rules {
// First run: 90 % of the screen, centred.
WindowPlacement FirstRunPlacement(const QRect& screen);
// The window whole on the screen it overlaps most (else the first): no
// larger than the screen's area, moved only as far as it must.
QRect BringOnScreen(const QRect& window, const std::vector<QRect>& screens);
// The width of the left column that keeps the side pane at its stored
// width; nothing when no width is stored or it does not fit.
std::optional<int32_t> LeftPaneWidth(int32_t clientWidth, int32_t rightPaneWidth, int32_t barWidth);
// "WndPaneSize": the width of the left column ("%d,%d", the first number).
std::optional<int32_t> ParsePaneSize(const std::string& text);
} // namespace window_rules
