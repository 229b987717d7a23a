#pragma once
// The numbers behind the position and size dialog of an object: the texts
// the page shows for its box, the angle the angle text stands for, the
// handle drag that resizes a turned box, and how far a typed left or top
// moves the object.
#include "framework/geometry/Geometry.h"
#include "view/PositionPageLogic.h"

#include <string_view>

namespace position_rules {

// "%.1f" of a value, as the page shows numbers.
std::string Text(double value);

// The page's texts: left and top of the turned extent against the card's
// (whole-unit) left and top, the size of the unturned box, and the angle as
// the page shows it (clockwise; lines always 0.0), all in mm and degrees.
PositionTexts PageTexts(const DRect& box, const DRect& extent, double angle, bool showsAngle, const DRect& card);

// The stored angle for an angle text: ((3600 - t) mod 3600) / 10 with t the
// text in tenths, truncated.
double AngleFromText(std::string_view text);

// The bottom-right handle drag that grows a box turned by angle degrees by
// (dW, dH) in its own axes.
DPoint TurnedResizeDrag(const DRect& box, double angle, double dW, double dH);

// How far to move so that an extent edge at value (card edge at cardEdge)
// shows the typed text: 0 when the text is what the page shows for the
// current edge, so that an untouched text never moves the object.
double MoveToText(std::string_view text, double value, double cardEdge);

} // namespace position_rules
