/*
 * Computes the sizes in 0.1 mm document units that a barcode's layout rests on: element widths,
 * optionally snapped to whole printer dots, closed-form bar widths per symbology, quiet margins
 * and text metrics. FormulaBarWidth takes a narrow and wide pair such as SnapBarWidths returns
 * and, for CODE 128, counts modules by walking the data through the set changes.
 */
#include "codes/BarcodeMetrics.h"

#include "codes/BarcodeParam.h"
#include "codes/LinearEncoders.h"
#include "platform/core/NumberText.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/FontFaces.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {
bool IsSnappable(int32_t type)
{
    return type == barcodeCode39 || type == barcodeCode128 || type == barcodeNw7 || type == barcodeItf;
}
} // namespace

BarWidths SnapBarWidths(int32_t type, double narrowMm, double ratio, bool snap, int32_t dpi)
{
    if (!snap || dpi <= 0 || !IsSnappable(type))
        return {narrowMm, narrowMm * ratio};
    // The narrow element becomes at least one whole dot: 0.33 mm at 600 dpi is 7.8 dots, rounded
    // to 8, giving 0.3387 mm.
    const int32_t narrowDots = std::max(1, RoundHalfAway(narrowMm * dpi / 25.4));
    const double narrow = narrowDots * 25.4 / dpi;
    if (type == barcodeCode128)
        return {narrow, narrow};
    // With 8 narrow dots, ratio 2.2 rounds to 18 (2.25), raised to 20; ratio 3.5 gives 28, lowered
    // to 24.
    int32_t wideDots = RoundHalfAway(ratio * narrowDots);
    if (double(wideDots) / narrowDots < 2.5)
        wideDots = TruncToInt(narrowDots * 2.5 + 0.5);
    else if (double(wideDots) / narrowDots > 3)
        wideDots = 3 * narrowDots;
    return {narrow, wideDots * 25.4 / dpi};
}

int32_t Code128ModuleCount(std::string_view data, bool check, std::span<const int32_t> specials)
{
    int32_t set = Code128StartSet(data, specials);
    int32_t modules = 24;
    std::size_t special = 0;
    for (const char c : data) {
        const auto byte = static_cast<unsigned char>(c);
        bool present = true;
        // Marker bytes use up the special codes in order; once they run out, a marker counts as
        // present.
        if (byte == kCode128Marker)
            present = special < specials.size() ? Code128SetHasSpecial(set, specials[special++]) : true;
        else
            present = Code128SetHasByte(set, byte);
        modules += present ? 11 : 22;
        // A byte missing from the current set flips to the other set, so the next byte is tested
        // against that one.
        if (!present)
            set = 1 - set;
    }
    return modules + (check ? 11 : 0);
}

int32_t FormulaBarWidth(int32_t type, std::string_view data, const BarWidths& widths, bool check,
                        std::span<const int32_t> specials)
{
    const double n = widths.narrow * 10;
    const double w = widths.wide * 10;
    const double c = check ? 1 : 0;
    const double length = double(data.size());
    double width = 0;
    switch (type) {
    case barcodeJan13:
    case barcodeUpcA: width = n * 95; break;
    case barcodeJan8: width = n * 67; break;
    // Start and stop count as characters, with one narrow gap between characters: 4 bytes without
    // check make 6 characters and 5 gaps.
    case barcodeCode39: width = (w * 3 + n * 6) * (c + length + 2) + n * (c + length + 1); break;
    case barcodeCode128: width = n * Code128ModuleCount(data, check, specials); break;
    case barcodeNw7: {
        const double d = double(std::count_if(data.begin(), data.end(), [](char ch) {
            return (ch >= '0' && ch <= '9') || ch == '-' || ch == '$';
        }));
        // Digits, "-" and "$" take 2 wide and 5 narrow elements, other characters 3 wide and 4
        // narrow, with a narrow gap between each two characters.
        width = n * (length - 1) + (w * 2 + n * 5) * d + (w * 3 + n * 4) * (length - d);
        break;
    }
    case barcodeItf: {
        int32_t pairs = int32_t(c + length);
        // Digits go in pairs, so an odd count, check digit included, is rounded up: 5 digits
        // without check become 6.
        pairs += pairs % 2;
        width = w + n * 6 + (w * 2 + n * 3) * pairs;
        break;
    }
    default: width = n * 51; break;
    }
    return RoundHalfAway(width);
}

int32_t LengthToUnits(double value, double unitsPerValue)
{
    // The product is formatted with no decimals and read back, so it rounds as that formatting
    // does: 0.36 cm times 100 gives 36.
    return c_number::ToInt(c_number::Fixed(value * unitsPerValue, 0));
}

int32_t MarginUnits(double ratio, double narrowMm) { return LengthToUnits(std::max(6.5, 10 * ratio * narrowMm), 10); }

BarcodeTextMetrics MeasureBarcodeText(const std::string& faceName, int32_t textSize)
{
    // Measured on a large font and scaled down, so that the result does not
    // depend on the hinting of small sizes.
    constexpr int kProbePixels = 1000;
    BarcodeTextMetrics metrics;
    // Size 100 (10 pt) gives 25400 / 720 = 35.28, so 35 units; a zero size returns zeroed metrics.
    metrics.emHeight = std::abs(MulDiv(254, textSize, 720));
    if (metrics.emHeight <= 0)
        return metrics;
    QFont font(ResolveFaceName(faceName));
    font.setPixelSize(kProbePixels);
    font.setWeight(QFont::Normal);
    const QFontMetricsF probe(font);
    const double scale = metrics.emHeight / kProbePixels;
    metrics.ascent = RoundHalfAway(probe.ascent() * scale);
    // Ascent and descent are rounded apart, so the height can differ by one from rounding their
    // sum.
    metrics.height = metrics.ascent + RoundHalfAway(probe.descent() * scale);
    metrics.aveCharWidth = RoundHalfAway(probe.averageCharWidth() * scale);
    return metrics;
}
