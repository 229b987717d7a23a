#pragma once
// The rules of the even-spaced name road: fitting a name of a family and a
// given part into a frame's box with its three gaps, and the character
// cells of the spaced name. Plain arithmetic over a length function and
// character extents, so that the frame's layout and the tests share it.
#include "framework/geometry/Geometry.h"
#include "text/FrameFit.h"
#include "text/NameAlignTable.h"

#include <cstdint>
#include <functional>
#include <vector>

struct FRAME_TEXT_STYLE;

// The gaps of a name: the row's, or 10, 10, 10 without one.
struct NameGaps {
    double family = 10.0;
    double name = 10.0;
    double given = 10.0;
    static NameGaps Of(const NAME_ALIGN_ENTRY* entry);
};

// The length of a spaced name at size s (document units) and width
// percentage w.
using NameLengthMeasure = std::function<double(double size, double width)>;

// Fits the name into the box (one line): the size fills the box across,
// shrunk (automatic mode, or a given size too big across) or narrowed (fit
// to frame, given size) in steps of 0.1 % until the name is no longer than
// the box; a short name is never stretched. Writes the size and width
// percentage into the style and returns the name's last measured length.
double FitSpacedNameStyle(FRAME_TEXT_STYLE& style, const FitBox& box, const NameLengthMeasure& length);

// The cells of a spaced name: one rectangle per character of the family
// name, then of the given name, then an empty one at the next start; the
// first starts at (0, 0). Extents are the characters' (cx, cy); the run goes
// right (horizontal) or down (vertical). After each character the position
// grows by its cx and, inside a part, by cx × the part's gap %; after a
// non-empty family name by width % × size × name gap %.
std::vector<DRect> LayoutNameCells(const std::vector<DPoint>& family, const std::vector<DPoint>& given,
                                   const NameGaps& gaps, double size, double widthPercent, bool vertical);
