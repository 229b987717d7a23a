#include "app/panes/figure/LinePageFields.h"

#include <algorithm>

namespace line_page {
namespace {
constexpr double kMaxTenths = 100.0;
constexpr int32_t kMinAngle = 1, kMaxAngle = 80;

// "%.1f" of the text's value, 0 below nothing and "10.0" above 10 mm.
QString LimitedMillimetres(const QString& text)
{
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

void Gather(LinePageFields& fields, LINE_PARAM& line, ARROW_PARAM& arrow)
{
    if (!fields.widthText.isEmpty())
        fields.widthText = LimitedMillimetres(fields.widthText);
    if (fields.ends != 0) {
        if (!fields.angleText.isEmpty())
            fields.angleText = QString::number(std::clamp(fields.angleText.toInt(), kMinAngle, kMaxAngle));
        if (!fields.lengthText.isEmpty())
            fields.lengthText = LimitedMillimetres(fields.lengthText);
    }
    line.style = fields.style;
    if (fields.style != 0) {
        if (!fields.widthText.isEmpty())
            line.width = fields.widthText.toDouble() * 10.0;
        line.color = fields.colour;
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

bool ArrowsAllowed(int32_t kindMask, bool hasCurrent, bool openPath)
{
    using namespace figure_blocks;
    if (kindMask & kMaskFreehand)
        return false;
    if (!hasCurrent || kindMask == 0 || (kindMask & kMaskLine))
        return true;
    if ((kindMask == kMaskPolyline || kindMask == kMaskCurve) && openPath)
        return true;
    return (kindMask & kMaskArc) != 0;
}

LinePageEnabling Enabling(const LinePageFields& fields, bool hasCurrent, bool openPath)
{
    LinePageEnabling enabling;
    const bool freehand = (fields.kindMask & figure_blocks::kMaskFreehand) != 0;
    enabling.style = !freehand;
    enabling.colourAndWidth = !freehand && fields.style != 0;
    enabling.arrowChoices = ArrowsAllowed(fields.kindMask, hasCurrent, openPath);
    enabling.arrowSizes = enabling.arrowChoices && !(hasCurrent && fields.ends == 0);
    return enabling;
}

} // namespace line_page
