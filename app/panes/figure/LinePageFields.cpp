/*
 * Converts the line and arrow values, held in tenths of a millimetre, to and from the millimetre
 * texts the line page shows. The texts are limited to their ranges as they are read back.
 */
#include "app/panes/figure/LinePageFields.h"

#include <algorithm>

namespace line_page {
namespace {
constexpr double kMaxTenths = 100.0;
constexpr int32_t kMinAngle = 1, kMaxAngle = 80;

// "%.1f" of the text's value, 0 below nothing and "10.0" above 10 mm.
QString LimitedMillimetres(const QString& text)
{
    // Example: "12.3" is 123 tenths, above 100, and becomes "10.0"; "3.1" stays "3.1"; a value of
    // minus a tenth or lower becomes "0".
    const double value = text.toDouble();
    const int tenths = int(value * 10.0);
    if (tenths < 0)
        return QStringLiteral("0");
    if (tenths > int(kMaxTenths))
        return QStringLiteral("10.0");
    return QString::asprintf("%.1f", value);
}

int32_t AnglePresetOf(const QString& text)
{
    // Only the exact angles 15, 30, 45 and 60 give presets 0 to 3; an empty text or any other
    // angle gives 4.
    if (text.isEmpty())
        return 4;
    switch (text.toInt()) {
    case 15: return 0;
    case 30: return 1;
    case 45: return 2;
    case 60: return 3;
    default: return 4;
    }
}
} // namespace

QString MillimetreText(double tenths)
{
    // Example: 25 tenths shows "2.5", and zero shows "0" with no decimal.
    return tenths == 0.0 ? QStringLiteral("0") : QString::asprintf("%.1f", tenths / 10.0);
}

LinePageFields FromBlocks(const FigureBlocks& blocks)
{
    LinePageFields fields;
    fields.kindMask = blocks.kindMask;
    fields.style = blocks.line.style;
    fields.colour = blocks.line.color;
    fields.widthText = MillimetreText(blocks.line.width);
    fields.ends = blocks.arrow.ends;
    fields.headKind = blocks.arrow.kind;
    fields.anglePreset = blocks.arrow.anglePreset;
    fields.angleText = QString::number(blocks.arrow.customAngle);
    fields.lengthMode = blocks.arrow.lengthMode;
    fields.lengthText = QString::asprintf("%.1f", blocks.arrow.customLength / 10.0);
    return fields;
}

void GatherLine(int32_t style, QString& widthText, COLORREF colour, LINE_PARAM& line)
{
    // The text is limited even with style 0, but then the block's width and colour stay. An empty
    // width text keeps the width, and "2.5" is stored as 25.
    if (!widthText.isEmpty())
        widthText = LimitedMillimetres(widthText);
    line.style = style;
    if (style != 0) {
        if (!widthText.isEmpty())
            line.width = widthText.toDouble() * 10.0;
        line.color = colour;
    }
}

void Gather(LinePageFields& fields, LINE_PARAM& line, ARROW_PARAM& arrow)
{
    GatherLine(fields.style, fields.widthText, fields.colour, line);
    // The arrow texts are limited only when ends are set; the angle is clamped to 1 to 80, so "90"
    // becomes "80".
    if (fields.ends != 0) {
        if (!fields.angleText.isEmpty())
            fields.angleText = QString::number(std::clamp(fields.angleText.toInt(), kMinAngle, kMaxAngle));
        if (!fields.lengthText.isEmpty())
            fields.lengthText = LimitedMillimetres(fields.lengthText);
    }
    arrow.ends = fields.ends;
    if (fields.ends != 0) {
        arrow.kind = fields.headKind;
        arrow.anglePreset = AnglePresetOf(fields.angleText);
        if (!fields.angleText.isEmpty())
            arrow.customAngle = fields.angleText.toInt();
        arrow.lengthMode = fields.lengthMode;
        if (!fields.lengthText.isEmpty())
            arrow.customLength = fields.lengthText.toDouble() * 10.0;
    }
}

LinePageEnabling Enabling(const LinePageFields& fields, bool hasCurrent, bool openPath)
{
    LinePageEnabling enabling;
    const bool freehand = (fields.kindMask & figure_blocks::kMaskFreehand) != 0;
    enabling.style = !freehand;
    enabling.colourAndWidth = !freehand && fields.style != 0;
    enabling.arrowChoices = figure_blocks::ArrowsAllowed(fields.kindMask, hasCurrent, openPath);
    // Angle and length stay off for a bound object without ends, even when the head choices are
    // on.
    enabling.arrowSizes = enabling.arrowChoices && !(hasCurrent && fields.ends == 0);
    return enabling;
}

} // namespace line_page
