#pragma once
// A frame's text placed for drawing: each character at the corner of its
// cell (moved and turned with the frame) with the font it is written with,
// and the first and last cells of every line.
#include "framework/geometry/Geometry.h"
#include "platform/gdi/GdiFont.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

// A laid-out line: its first and last cells, placed, and its text.
struct FrameTextLine {
    DRect first;
    DRect last;
    std::string text;
};

// A character (or a unit of the address road) at its place: the font it is
// written with, the top-left corner of its cell, moved and turned, and its
// line.
struct FramePlacedChar {
    std::string text; // one character, or a run of single-byte characters
    const GdiFont* font;
    DPoint corner;
    int32_t line;
};

// The characters of a road placed in their cells (moved by the first point
// and the offset, the cell's corner turned about the frame's centre with
// the frame), with the turned fonts they are written with.
struct FramePlacedText {
    std::optional<GdiFont> japanese;
    std::optional<GdiFont> alpha;
    std::optional<GdiFont> upright;
    // Fonts of single units, such as an upright run squeezed into one
    // character of a vertical column; a deque keeps their addresses.
    std::deque<GdiFont> unitFonts;
    std::vector<FramePlacedChar> chars;
    std::vector<FrameTextLine> lines;
    DPoint centre;
};

