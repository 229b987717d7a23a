/*
 * Converts between stored coordinates and the page's texts: stored values are divided by 10 for
 * display and multiplied by 10 on the way back. EdgeText formats a value, reads it back and
 * formats it again. MoveToText compares against that same string, so an unedited left or top text
 * yields a move of zero.
 */
#include "view/PositionRules.h"

#include "platform/core/NumberText.h"
#include "platform/core/WinMath.h"

#include <cmath>

namespace position_rules {

std::string Text(double value) { return c_number::Fixed(value, 1); }

namespace {
// Formatted, read back and formatted again, as the page's texts are made.
std::string EdgeText(double value) { return Text(c_number::ToDouble(Text(value))); }
} // namespace

PositionTexts PageTexts(const DRect& box, const DRect& extent, double angle, bool showsAngle, const DRect& card)
{
    PositionTexts texts;
    // The card edge is truncated to whole units here and in MoveToText, so the two agree.
    texts.x = EdgeText((extent.left - std::trunc(card.left)) / 10);
    texts.y = EdgeText((extent.top - std::trunc(card.top)) / 10);
    texts.width = Text(box.Width() / 10);
    texts.height = Text(box.Height() / 10);
    const int32_t tenths = showsAngle ? TruncToInt(angle * 10) : 0;
    // The text shows the reversed direction: a stored 90.0 is 900 tenths, (3600 - 900) % 3600 =
    // 2700, shown as "270.0". A stored 0 stays "0.0".
    texts.angle = Text(((3600 - tenths) % 3600) / 10.0);
    return texts;
}

double AngleFromText(std::string_view text)
{
    const int32_t tenths = TruncToInt(c_number::ToDouble(text) * 10);
    // Applying the same mapping again reverses it: "270" gives 2700 tenths, which maps back to
    // 90.0.
    return ((3600 - tenths) % 3600) / 10.0;
}

DPoint TurnedResizeDrag(const DRect& box, double angle, double dW, double dH)
{
    const DPoint centre = box.CenterPoint();
    DPoint before{box.right, box.bottom};
    DPoint after{box.right + dW, box.bottom + dH};
    // Both corners are turned about the same centre, so their difference is the drag in the turned
    // frame.
    RotatePoint(DegToRad(angle), centre.x, centre.y, before);
    RotatePoint(DegToRad(angle), centre.x, centre.y, after);
    return {after.x - before.x, after.y - before.y};
}

double MoveToText(std::string_view text, double value, double cardEdge)
{
    const double card = std::trunc(cardEdge);
    // For example, edge 123.4 and card 0 both show "12.3", so the move is 0. A typed "15.0"
    // instead moves by 150 - 123.4 = 26.6.
    if (Text(c_number::ToDouble(text)) == EdgeText((value - card) / 10))
        return 0.0;
    return c_number::ToDouble(text) * 10 + card - value;
}

} // namespace position_rules
