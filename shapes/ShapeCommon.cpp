/*
 * Helpers shared by the shape parts. DrawnFill and PaintAllowance adapt a part's parameters for
 * drawing and for its painted margin. The AppendBytes overloads flatten parameter blocks field by
 * field through AppendRaw into one growing byte vector. TurnGradient and MirrorGradient rewrite a
 * fill's gradient angle and centre after the geometry changes. DrawChangedCopy previews an edit by
 * XOR-drawing a changed clone. No helper keeps state between calls.
 */
#include "shapes/ShapeCommon.h"

#include "framework/parts/EventDefine.h"
#include "framework/params/GradientFill.h"
#include "framework/parts/Parts.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace shape {

namespace {
template <class T>
void AppendRaw(std::vector<uint8_t>& out, const T& value)
{
    // Copies the value's object representation in native byte order. Each caller passes a single
    // field, so no struct padding reaches the output.
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

constexpr int32_t kGradientLinear = 0;
constexpr int32_t kGradientCircle = 1;
constexpr int32_t kGradientCone = 3;
} // namespace

FILL_PARAM DrawnFill(const FILL_PARAM& fill, const GdiDC& dc)
{
    FILL_PARAM drawn = fill;
    // Example: a stored angle of 30 reaches the DC as -30.
    drawn.gradientAngle = -fill.gradientAngle;
    // The tile side is only overridden on screen; when printing, the stored tile side passes
    // through unchanged.
    if (!dc.IsPrinting())
        drawn.tileSide = 256;
    return drawn;
}

double PaintAllowance(const LINE_PARAM& line, const ARROW_PARAM& arrow, bool withArrows)
{
    // Example: width 10 gives 6; with arrowheads at length mode 1 this becomes 6 + 2 × max(10, 5)
    // = 26. Width 2 with mode 0 gives 1.2 + 5 = 6.2.
    double allowance = line.width * 0.6;
    if (withArrows && arrow.ends != arrowNoEnds) {
        const double base = std::max(line.width, 5.0);
        switch (arrow.lengthMode) {
        // Only length modes 0 to 2 scale the base; any other mode adds customLength as it stands.
        case 0: allowance += base; break;
        case 1: allowance += base * 2; break;
        case 2: allowance += base * 3; break;
        default: allowance += arrow.customLength; break;
        }
    }
    return allowance;
}

void AppendBytes(std::vector<uint8_t>& out, const LINE_PARAM& line)
{
    AppendRaw(out, line.style);
    AppendRaw(out, line.width);
    AppendRaw(out, line.color);
}

void AppendBytes(std::vector<uint8_t>& out, const ARROW_PARAM& arrow)
{
    AppendRaw(out, arrow.kind);
    AppendRaw(out, arrow.ends);
    AppendRaw(out, arrow.anglePreset);
    AppendRaw(out, arrow.customAngle);
    AppendRaw(out, arrow.lengthMode);
    AppendRaw(out, arrow.customLength);
}

void AppendBytes(std::vector<uint8_t>& out, const FILL_PARAM& fill)
{
    AppendRaw(out, fill.mode);
    AppendRaw(out, fill.hatchKind);
    AppendRaw(out, fill.faceColor);
    AppendRaw(out, fill.patternColor);
    // The gradient is appended in its packed form of kStoredSize bytes rather than field by field.
    uint8_t packed[GRADIENT_PARAM::kStoredSize];
    PackGradient(packed, GetGradient(fill));
    out.insert(out.end(), packed, packed + sizeof packed);
}

void AppendBytes(std::vector<uint8_t>& out, const FIGSHAPE_PARAM& shape)
{
    // The order is point1 to point3 (x then y), then value1, value2 and ratio. Comparison is byte
    // for byte, so this order must stay fixed.
    for (const DPoint& p : {shape.point1, shape.point2, shape.point3}) {
        AppendRaw(out, p.x);
        AppendRaw(out, p.y);
    }
    AppendRaw(out, shape.value1);
    AppendRaw(out, shape.value2);
    AppendRaw(out, shape.ratio);
}

void AppendBytes(std::vector<uint8_t>& out, int32_t value) { AppendRaw(out, value); }

void TurnGradient(FILL_PARAM& fill, double degrees, const DRect& oldBox, const DRect& newBox)
{
    // Example: an angle of 30 turned by 90 gives 30 - 90 + 360 = 300 before normalizing. The +360
    // keeps the argument non-negative for turns up to the angle plus 360.
    fill.gradientAngle = NormalizeAngle360(fill.gradientAngle - degrees + 360);
    // Linear gradients (kind 0) and kinds above 3 stop here with only the angle turned.
    if (fill.gradientKind < kGradientCircle || fill.gradientKind > kGradientCone)
        return;
    // The centre goes from percent to absolute in the old box. Example: left 0, width 200,
    // centre.x 25 gives x = 50.
    DPoint centre{oldBox.left + oldBox.Width() * fill.gradientCenter.x / 100,
                  oldBox.top + oldBox.Height() * fill.gradientCenter.y / 100};
    const DPoint middle = oldBox.CenterPoint();
    // The centre turns about the old box's middle, as the shape does.
    RotatePoint(DegToRad(degrees), middle.x, middle.y, centre);
    const auto percent = [](double at, double from, double size) {
        // A zero-size axis gives 50 percent. Otherwise the result is clamped to 0..100. Example:
        // newBox left 10, width 100, x = 60 gives 50.
        return size == 0 ? 50.0 : std::clamp((at - from) * 100 / size, 0.0, 100.0);
    };
    fill.gradientCenter.x = percent(centre.x, newBox.left, newBox.Width());
    fill.gradientCenter.y = percent(centre.y, newBox.top, newBox.Height());
}

void MirrorGradient(FILL_PARAM& fill, bool leftRight)
{
    // Left-right gives 180 - angle (30 becomes 150); top-bottom gives 360 - angle (30 becomes
    // 330).
    const double mirroredAngle = leftRight ? 180 - fill.gradientAngle : 360 - fill.gradientAngle;
    // Binds to the centre coordinate on the mirrored axis, so the cases below change only that
    // axis.
    double& centre = leftRight ? fill.gradientCenter.x : fill.gradientCenter.y;
    switch (fill.gradientKind) {
    case kGradientLinear: fill.gradientAngle = NormalizeAngle360(mirroredAngle); break;
    // Circle gradients move only their centre; the angle is left as it was.
    case kGradientCircle: centre = 100 - centre; break;
    // Kinds 2 and 3 have both their centre and their angle mirrored.
    case 2:
    case kGradientCone:
        centre = 100 - centre;
        fill.gradientAngle = NormalizeAngle360(mirroredAngle);
        break;
    default: break;
    }
}

} // namespace shape

namespace shape {
DRect DrawChangedCopy(CVxParts& part, CVxEventDefine* host, const std::function<void(CVxParts&)>& change)
{
    // With no host nothing is drawn and an empty rect is returned.
    if (!host)
        return {};
    // Only the clone receives the change, so the part itself stays as it was; the clone is
    // released on return.
    const std::unique_ptr<CVxParts> copy = part.Clone(1);
    change(*copy);
    host->DrawXorFeedback([&](GdiDC& dc) { copy->DrawOutline(dc, nullptr); });
    Corners c;
    copy->GetBoundCorners(c, 0);
    // The box is built from the four bound corners of the changed copy, so a turned copy gets its
    // full axis-aligned extent.
    return BoundingBox(c.data(), 4);
}
} // namespace shape

namespace shape {
int32_t FillColorByIndex(const FILL_PARAM& fill, int32_t& value)
{
    // Example: value 1 is replaced by patternColor and the call returns 1. Value 5 is left
    // unchanged and the call returns 0.
    if (value == 0)
        value = int32_t(fill.faceColor);
    else if (value == 1)
        value = int32_t(fill.patternColor);
    else
        return 0;
    return 1;
}
} // namespace shape
