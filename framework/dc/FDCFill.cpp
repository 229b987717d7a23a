// Fills: solid, hatch, gradient tiles computed in software and pattern
// pictures, stretched over a shape's bounds through a clip path.
#include "framework/dc/FDC.h"

#include "platform/core/WinMath.h"
#include "platform/gdi/PackedDib.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {
// Flag bits of detailWord1: the pattern kinds use sawtooth waves instead of triangle waves when
// this bit is set.
constexpr uint32_t kSharpWaves = 0x0001;
// Each mirror flag reflects the object angle before computing and flips the finished tile
// afterwards.
constexpr uint32_t kMirrorTopBottom = 0x0100;
constexpr uint32_t kMirrorLeftRight = 0x0200;
// Pattern kinds produce values in 0..10000, and this is the full length GradientColorAt measures
// them against.
constexpr double kPatternFull = 10000.0;

// An 8 x 8 black 1-bit picture, stretched through the shape's clip by the
// restricted-clip technique.
const std::vector<uint8_t>& BlackBlock()
{
    // 40 bytes after the header: two palette entries, then 8 rows padded to 4 bytes each. All
    // pixel bits stay 0 and so use palette entry 0, which is left zero (black); only entry 1 is
    // set to white.
    static const std::vector<uint8_t> block = [] {
        std::vector<uint8_t> dib(kDibHeaderSize + 8 + 8 * 4, 0);
        BITMAPINFOHEADER header;
        header.biWidth = 8;
        header.biHeight = 8;
        header.biBitCount = 1;
        header.biSizeImage = 32;
        WriteDibHeader(header, dib);
        dib[kDibHeaderSize + 4] = dib[kDibHeaderSize + 5] = dib[kDibHeaderSize + 6] = 0xFF; // colour 1 white
        return dib;
    }();
    return block;
}

// Reduces an angle into [0, 2π); for example −1 becomes 2π − 1.
double Wrap2Pi(double a)
{
    a = std::fmod(a, kTwoPi);
    return a < 0 ? a + kTwoPi : a;
}

// Tests the parity of the integer part, whatever the sign: 3.7 and −3.2 are odd, 2.9 is not.
bool IsOddTrunc(double x) { return std::fmod(std::trunc(x), 2.0) != 0.0; }
} // namespace

int32_t HatchStyleFromCode(int32_t code)
{
    switch (code) {
    case 1: return HS_VERTICAL;
    case 2: return HS_BDIAGONAL;
    case 3: return HS_FDIAGONAL;
    case 4: return HS_CROSS;
    case 5: return HS_DIAGCROSS;
    default: return HS_HORIZONTAL;
    }
}

// Only exact 0, 90, 180 and 270 run through the middle lines of the box. Every other value runs
// corner to corner by its quarter; for example 45 runs from bottom-left to top-right.
void LinearGradientAxis(double l, double t, double r, double b, double angle, DPoint& start, DPoint& end)
{
    const double mx = (l + r) / 2, my = (t + b) / 2;
    if (angle == 0) {
        start = {l, my}, end = {r, my};
    } else if (angle < 90) {
        start = {l, b}, end = {r, t};
    } else if (angle == 90) {
        start = {mx, b}, end = {mx, t};
    } else if (angle < 180) {
        start = {r, b}, end = {l, t};
    } else if (angle == 180) {
        start = {r, my}, end = {l, my};
    } else if (angle < 270) {
        start = {r, t}, end = {l, b};
    } else if (angle == 270) {
        start = {mx, t}, end = {mx, b};
    } else {
        start = {l, t}, end = {r, b};
    }
}

// For example, start 200, difference −100 and fraction 0.25 give 200 + trunc(−25) = 175.
int32_t LerpChannel(int32_t start, int32_t difference, double fraction)
{
    return std::clamp(start + TruncToInt(difference * fraction), 0, 255);
}

void CFDC::FillPolygon(const DPoint* points, int32_t count, const DRect& frame, double angle, double cx, double cy)
{
    // A single polygon passes its own count by address as a one-entry counts array.
    FillPolyPolygon(points, &count, 1, frame, angle, cx, cy);
}

void CFDC::FillPolyPolygon(const DPoint* points, const int32_t* counts, int32_t polygons, const DRect& frame,
                           double angle, double cx, double cy)
{
    if (fillMode == fillNone || faceColor == kNoColor || polygons <= 0)
        return;
    // Negative counts add nothing to the total; only the first total points are rounded and
    // bounded.
    int32_t total = 0;
    for (int32_t i = 0; i < polygons; ++i)
        total += std::max(counts[i], 0);
    if (total <= 0)
        return;
    std::vector<POINT> rounded(total);
    for (int32_t i = 0; i < total; ++i)
        rounded[i] = RoundToPoint(points[i].x, points[i].y);
    const DRect bounds = BoundingBox(points, total);

    // The fill is drawn with the null pen so it leaves no outline; the outline is a separate pass.
    const GdiPen oldPen = m_dc.SelectPen(StockPen(NULL_PEN));
    auto draw = [&] {
        if (polygons == 1)
            m_dc.Polygon(rounded.data(), total);
        else
            m_dc.PolyPolygon(rounded.data(), counts, polygons);
    };
    switch (fillMode) {
    case fillSolid: {
        const GdiBrush oldBrush = m_dc.SelectBrush(GdiBrush::Solid(faceColor));
        draw();
        m_dc.SelectBrush(oldBrush);
        break;
    }
    case fillHatch: {
        const GdiBrush oldBrush = m_dc.SelectBrush(GdiBrush::Hatch(HatchStyleFromCode(hatchKind), patternColor));
        // With OPAQUE background mode, the hatch lines take the pattern colour and the gaps
        // between them take the face colour.
        const COLORREF oldColor = m_dc.SetBkColor(faceColor);
        const int32_t oldMode = m_dc.SetBkMode(OPAQUE);
        draw();
        m_dc.SetBkMode(oldMode);
        m_dc.SetBkColor(oldColor);
        m_dc.SelectBrush(oldBrush);
        break;
    }
    case fillGradient:
    case fillPicture:
        // The shape is drawn into a path, which is then intersected with the current clip. SaveDC
        // comes first so that RestoreDC(−1) removes the clip again. If selecting the clip path
        // fails, nothing is filled.
        m_dc.BeginPath();
        draw();
        m_dc.CloseFigure();
        m_dc.EndPath();
        m_dc.SaveDC();
        if (m_dc.SelectClipPath(RGN_AND)) {
            if (fillMode == fillPicture)
                FillTexture(bounds, angle, cx, cy);
            else
                FillGradient(bounds, frame, angle, cx, cy);
        }
        m_dc.RestoreDC(-1);
        break;
    default: break;
    }
    m_dc.SelectPen(oldPen);
}

// A zero-width or zero-height target would make the tile mapping divide by zero, so it is skipped.
void CFDC::FillGradient(const DRect& target, const DRect& frame, double angle, double cx, double cy)
{
    if (target.Width() == 0 || target.Height() == 0)
        return;
    const std::vector<uint8_t> tile = ComputeTile(target, frame, angle, cx, cy);
    if (!tile.empty())
        StretchThroughClip(target, tile);
}

// The angle and centre are unused: the picture is stretched unrotated over the bounds, and only
// after its header reads and it converts to an image.
void CFDC::FillTexture(const DRect& target, double, double, double)
{
    if (target.Width() == 0 || target.Height() == 0 || !patternPicture)
        return;
    BITMAPINFOHEADER header;
    if (!ReadDibHeader(*patternPicture, header) || PackedDibToImage(*patternPicture).isNull())
        return;
    StretchThroughClip(target, *patternPicture);
}

void CFDC::StretchThroughClip(const DRect& target, const std::vector<uint8_t>& dib)
{
    BITMAPINFOHEADER header;
    if (!ReadDibHeader(dib, header))
        return;
    const int32_t left = TruncToInt(target.left), top = TruncToInt(target.top);
    const int32_t width = TruncToInt(target.Width()), height = TruncToInt(target.Height());
    const int32_t srcWidth = header.biWidth, srcHeight = std::abs(header.biHeight);
    // With COLORONCOLOR, stretching drops or repeats pixels instead of blending them, which keeps
    // the XOR passes below exact.
    const int32_t oldMode = m_dc.SetStretchBltMode(COLORONCOLOR);
    // The restricted-clip technique needs raster operations; where the
    // device has none the shape's clip path alone keeps the picture inside.
    if (m_clipMode == 0 || !m_dc.CanRasterOp()) {
        m_dc.StretchDIBits(left, top, width, height, 0, 0, srcWidth, srcHeight, dib, SRCCOPY);
    } else {
        // The clip box is converted to device units because clip regions are given in device
        // coordinates, unlike the path clip.
        RECT box = m_dc.GetClipBox();
        m_dc.LPtoDP(box);
        const QRegion region = GdiDC::CreateRectRgn(box);
        auto invertThroughBox = [&] {
            m_dc.SaveDC();
            m_dc.SelectClipRgn(&region);
            m_dc.StretchDIBits(left, top, width, height, 0, 0, srcWidth, srcHeight, dib, SRCINVERT);
            m_dc.RestoreDC(-1);
        };
        // First, the picture is XORed over the whole clip box. Then black is copied through the
        // shape's clip only. The second XOR restores everything outside the shape (x ^ P ^ P = x)
        // and leaves the picture inside it (black ^ P = P).
        invertThroughBox();
        m_dc.StretchDIBits(left, top, width, height, 0, 0, 8, 8, BlackBlock(), SRCCOPY);
        invertThroughBox();
    }
    m_dc.SetStretchBltMode(oldMode);
}

std::vector<uint8_t> CFDC::MakeGradientDib(double tl, double tt, double tr, double tb, double fl, double ft, double fr,
                                           double fb, double angle, double cx, double cy)
{
    return ComputeTile(DRect{tl, tt, tr, tb}, DRect{fl, ft, fr, fb}, angle, cx, cy);
}

// Maps each percent to a segment: −1 before the first stop, i between stops i and i + 1, and count
// − 1 from the last stop on. Positions below an earlier one are raised to it. For example, stops
// at 20 and 60 give −1 for 0..19, 0 for 20..59 and 1 for 60..100.
void CFDC::BuildPercentTable()
{
    const int32_t count = std::clamp(stopCount, 1, kMaxGradientStops);
    int32_t p0 = 0;
    int32_t segment = -1;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t position = std::min(std::max(stopPositions[k], p0), 100);
        for (int32_t p = p0; p < position; ++p)
            m_percentTable[p] = segment;
        p0 = position;
        ++segment;
    }
    for (int32_t p = p0; p <= 100; ++p)
        m_percentTable[p] = count - 1;
}

COLORREF CFDC::GradientColorAt(double fullLength, double distance) const
{
    const int32_t count = std::clamp(stopCount, 1, kMaxGradientStops);
    // NaN (0 / 0) truncates to 0 and an infinite ratio saturates, so a zero
    // full length cannot fail.
    const int32_t p = std::clamp(TruncToInt(distance * 100 / fullLength), 0, 100);
    // This depends on BuildPercentTable having run for the current stops.
    const int32_t i = m_percentTable[p];
    if (i < 0)
        return stopColors[0] & 0xFFFFFF;
    if (i >= count - 1)
        return stopColors[count - 1] & 0xFFFFFF;
    // Interpolation uses the real stop positions, not the percent table. For example, black at 20
    // and white at 60 with full 200 and distance 80 give a = 40, b = 120 and f = 0.5, so each
    // channel is 127.
    const double a = fullLength * stopPositions[i] / 100;
    const double b = fullLength * stopPositions[i + 1] / 100;
    double f = b == a ? 0.0 : (distance - a) / (b - a);
    f = f >= 0.0 ? std::min(f, 1.0) : 0.0; // NaN becomes 0
    const COLORREF c0 = stopColors[i], c1 = stopColors[i + 1];
    return RGB(uint8_t(LerpChannel(GetRValue(c0), GetRValue(c1) - GetRValue(c0), f)),
               uint8_t(LerpChannel(GetGValue(c0), GetGValue(c1) - GetGValue(c0), f)),
               uint8_t(LerpChannel(GetBValue(c0), GetBValue(c1) - GetBValue(c0), f)));
}

// A failed allocation returns an empty tile, and FillGradient then draws nothing.
std::vector<uint8_t> CFDC::ComputeTile(const DRect& target, const DRect& frame, double angle, double cx, double cy)
{
    const int32_t n = std::clamp(tileSide, 16, 512);
    std::vector<uint8_t> dib;
    try {
        dib = MakePackedDib24(n, n);
    } catch (const std::bad_alloc&) {
        return {};
    }
    // The percent table must be rebuilt before any GradientColorAt call, since the stops may have
    // changed since the last tile.
    BuildPercentTable();
    const uint32_t flags = detailWord1 & 0xFFFF;
    const double scaleK = double(detailWord1 >> 16);
    const double shapeM = double(detailWord2 & 0xFFFF);
    // Setting both mirror flags reflects the angle twice, which leaves it unchanged; the pixel
    // flips at the end still apply.
    double phi = angle;
    if (flags & kMirrorTopBottom)
        phi = 360 - phi;
    if (flags & kMirrorLeftRight)
        phi = 360 - phi;
    const double psi = DegToRad(phi + gradientAngle);
    const double phiRad = DegToRad(NormalizeAngle360(phi));
    const double cosPhi = std::cos(phiRad), sinPhi = std::sin(phiRad);
    const double wrapped = NormalizeAngle360(gradientAngle);
    // A kind outside 1..13 is drawn as the linear gradient, kind 0.
    const int32_t kind = gradientKind >= 1 && gradientKind <= 13 ? gradientKind : 0;
    const double cxp = gradientCenterX, cyp = gradientCenterY;
    const bool sharp = flags & kSharpWaves;

    // A frame point turned with the object and mapped into the tile.
    auto frameToTile = [&](double x, double y) {
        const DPoint p = TurnPoint(x, y, cosPhi, sinPhi, cx, cy);
        return DPoint{(p.x - target.left) * n / target.Width(), (p.y - target.top) * n / target.Height()};
    };

    // Rows are padded to DibRowBytes and stored bottom-up, so row 0 is written to the last stored
    // row, with bytes in blue, green, red order.
    const int64_t rowBytes = DibRowBytes(n, 24);
    auto put = [&](int32_t col, int32_t row, COLORREF color) {
        uint8_t* p = dib.data() + kDibHeaderSize + rowBytes * (n - 1 - row) + 3 * col;
        p[0] = GetBValue(color);
        p[1] = GetGValue(color);
        p[2] = GetRValue(color);
    };
    auto fillAll = [&](auto&& colorAt) {
        for (int32_t row = 0; row < n; ++row)
            for (int32_t col = 0; col < n; ++col)
                put(col, row, colorAt(col, row));
    };

    if (kind == 0) {
        DPoint start, end;
        if (phi == 0) {
            LinearGradientAxis(0, 0, n, n, wrapped, start, end);
        } else {
            LinearGradientAxis(frame.left, frame.top, frame.right, frame.bottom, wrapped, start, end);
            start = frameToTile(start.x, start.y);
            end = frameToTile(end.x, end.y);
        }
        // The centre percentages slide both ends along the axis: 50 moves them by half the axis
        // vector.
        const double shiftX = (end.x - start.x) * cxp / 100, shiftY = (end.y - start.y) * cyp / 100;
        start = {start.x + shiftX, start.y + shiftY};
        end = {end.x + shiftX, end.y + shiftY};
        // When t is a multiple of 180, colour depends only on the column. Other multiples of 90
        // depend only on the row. Otherwise, lines of equal colour have slope m, and distance is
        // measured horizontally from the line through start.
        const double t = -wrapped - phi;
        if (std::fmod(t, 180.0) == 0) {
            const double full = std::fabs(end.x - start.x);
            fillAll([&](int32_t col, int32_t) { return GradientColorAt(full, std::fabs(col - start.x)); });
        } else if (std::fmod(t, 90.0) == 0) {
            const double full = std::fabs(end.y - start.y);
            fillAll([&](int32_t, int32_t row) { return GradientColorAt(full, std::fabs(row - start.y)); });
        } else {
            const double m = -std::tan(DegToRad(t));
            const double full = std::fabs(end.x - start.x) + std::fabs((end.y - start.y) * m);
            fillAll([&](int32_t col, int32_t row) {
                return GradientColorAt(full, std::fabs(col - (start.x + (row - start.y) * m)));
            });
        }
    } else if (kind <= 3) {
        // Kind 1 is radial distance over half the tile. Kind 2 is the larger of the two distances
        // along axes turned by rho, which gives squares. Kind 3 is the angle around the centre,
        // folded into 0..180 degrees.
        const DPoint centre = phi == 0 ? DPoint{n * cxp / 100, n * cyp / 100}
                                       : frameToTile(frame.left + frame.Width() * cxp / 100,
                                                     frame.top + frame.Height() * cyp / 100);
        const double rho = DegToRad(-phi - wrapped);
        const double cosRho = std::cos(rho), sinRho = std::sin(rho);
        const double half = n / 2.0;
        fillAll([&](int32_t col, int32_t row) {
            const double dx = col - centre.x, dy = row - centre.y;
            if (kind == 1)
                return GradientColorAt(half, std::sqrt(dx * dx + dy * dy));
            if (kind == 2) {
                const double a = rho != 0 ? cosRho * dx + sinRho * dy : dx;
                const double b = rho != 0 ? cosRho * dy - sinRho * dx : dy;
                return GradientColorAt(half, std::max(std::fabs(a), std::fabs(b)));
            }
            const double d = NormalizeAngle360(VectorAngle(dx, dy) * 180.0 / kPi + rho * 180.0 / kPi);
            return GradientColorAt(180.0, d > 180 ? 360 - d : d);
        });
    } else if (kind == 4) {
        // Shape values above 100 would make the grain size zero or negative.
        const double g = TruncToInt(n * (100 - std::min(shapeM, 100.0)) / 200 + 1);
        // Larger scale values shrink q, so the same random value maps to a larger distance; any
        // distance past g takes the last stop's colour. A new random value is drawn for each
        // pixel, so each tile differs.
        const double q = (32767 - 32767 * scaleK / 100 + 1) / g;
        fillAll([&](int32_t, int32_t) { return GradientColorAt(g, TruncToInt(CrtRand() / q + 0.5)); });
    } else {
        // Centre percentages map to −1..1 (50 gives 0); V and W are the negated centre turned by
        // −phi.
        const double uc = cxp / 50 - 1, vc = cyp / 50 - 1;
        const double V = std::cos(-phiRad) * -uc - std::sin(-phiRad) * -vc;
        const double W = std::sin(-phiRad) * -uc + std::cos(-phiRad) * -vc;
        // A zero scale is replaced by a tiny value so the step s never becomes zero. The tile
        // spans 2h in pattern space: scale 50 with n = 256 gives h = 1 and s = 2/256.
        const double h = (scaleK == 0 ? 1e-30 : scaleK) / 50;
        const double s = 2 * h / n;
        const double cosPsi = std::cos(psi), sinPsi = std::sin(psi);
        // These kinds rotate their sample coordinates by psi; the polar kinds add psi to theta
        // instead.
        const bool turned = kind == 5 || kind == 6 || kind == 7 || kind == 8 || kind == 12;
        // Only kind 11 scales the centre offset by h.
        const double u0 = kind == 11 ? h * V - h : V - h;
        const double v0 = kind == 11 ? h * W - h : W - h;
        auto wc = [&](double x) { return sharp ? SawtoothWaveShifted(x) : TriangleCos(x); };
        auto ws = [&](double x) { return sharp ? SawtoothWave(x) : TriangleSin(x); };
        fillAll([&](int32_t col, int32_t row) {
            const double u = u0 + col * s, v = v0 + row * s;
            const double x = turned ? cosPsi * u - sinPsi * v : u;
            const double y = turned ? sinPsi * u + cosPsi * v : v;
            const bool polar = kind == 9 || kind == 10 || kind == 11 || kind == 13;
            const double r = polar ? std::sqrt(x * x + y * y) : 0.0;
            const double theta = polar ? std::atan2(y, x) + psi + kTwoPi : 0.0;
            double value = 0;
            switch (kind) {
            case 5:
                value = sharp ? 5000 + 5000 * SawtoothWaveShifted(3 * kPi * std::fabs(4 * x * y) + kPi)
                              : 5000 - 5000 * TriangleCos(1.5 * kPi * 4 * x * y);
                break;
            case 6: value = 5000 - 2500 * (std::cos(5 * kPi * x) + std::cos(kPi * (shapeM / 10) * y)); break;
            case 7: value = 5000 - 5000 * wc(5 * kPi * x); break;
            case 8: value = 5000 + 2500 * (wc(5 * kPi * x) + wc(kPi * (shapeM / 10) * y)); break;
            case 9: {
                // The integer part of 4r/k alternates between bands, and odd bands reverse the
                // direction in which theta winds.
                const double k = std::trunc(shapeM / 10 + 1);
                const bool even = !IsOddTrunc(4 * kPi * r / (k * kPi));
                if (sharp)
                    value = 5000 + 5000 * (even ? -SawtoothWaveShifted(4 * kPi * r - theta)
                                                : SawtoothWaveShifted(4 * kPi * r + theta));
                else
                    value = 5000 + 5000 * TriangleCos(even ? 4 * kPi * r - theta : 4 * kPi * r + theta);
                break;
            }
            case 10: value = 5000 + 2500 * (ws(4 * kPi * r - theta) + ws(2 * kPi * r + theta)); break;
            case 11: {
                // The number of spiral arms is the shape value divided by 5, truncated.
                const double arms = std::trunc(shapeM / 5);
                value = sharp ? 5000 + 5000 * SawtoothWaveShifted(4 * kPi * r + arms * theta + kPi)
                              : 5000 - 5000 * TriangleCos(4 * kPi * r + arms * theta);
                break;
            }
            case 12: {
                const double k = std::trunc(shapeM / 10);
                const double p = k * kPi * x, q2 = 2 * kPi * y;
                // e follows the parity of the integer part of x, flipping the wave between
                // neighbouring columns of bands; with k = 0 it is always true.
                const bool e = k == 0 || (x >= 0 ? !IsOddTrunc(x) : IsOddTrunc(x));
                if (!sharp)
                    value = 5000 + 5000 * TriangleCos(e ? p - q2 : p + q2);
                else
                    value = e ? 5000 - 5000 * SawtoothWaveShifted(p - q2) : 5000 + 5000 * SawtoothWaveShifted(p + q2);
                break;
            }
            default: {
                // Rings 0..4 repeat with the radius, and each ring twists the angle by ring ×
                // shapeM / 50 × π. With shapeM 50, ring 2 twists by 2π and so matches ring 0.
                const double ring = std::fmod(std::trunc(5 * r / 1.4142136), 5.0);
                const double a = Wrap2Pi(std::atan2(y, x) + psi + kTwoPi + ring * (shapeM / 50) * kPi);
                value = 10000 * a / kTwoPi;
                break;
            }
            }
            // Values run 0..10000, so a value of 5000 picks the colour at 50 percent of the stop
            // table.
            return GradientColorAt(kPatternFull, value);
        });
    }

    // The flips run on the finished pixels: top-bottom swaps whole padded rows, and left-right
    // swaps 3-byte pixels within each row.
    if (flags & (kMirrorTopBottom | kMirrorLeftRight)) {
        uint8_t* pixels = dib.data() + kDibHeaderSize;
        if (flags & kMirrorTopBottom)
            for (int32_t row = 0; row < n / 2; ++row)
                std::swap_ranges(pixels + rowBytes * row, pixels + rowBytes * (row + 1),
                                 pixels + rowBytes * (n - 1 - row));
        if (flags & kMirrorLeftRight)
            for (int32_t row = 0; row < n; ++row)
                for (int32_t col = 0; col < n / 2; ++col)
                    std::swap_ranges(pixels + rowBytes * row + 3 * col, pixels + rowBytes * row + 3 * col + 3,
                                     pixels + rowBytes * row + 3 * (n - 1 - col));
    }
    return dib;
}
