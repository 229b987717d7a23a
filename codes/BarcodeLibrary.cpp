/*
 * Turns a barcode parameter block into rectangles and text lines in 0.1 mm document units, then
 * paints them through the DC. LayoutBarcode checks sizes and dispatches: the postal customer
 * barcode is built from a three-row module pattern, every other type from Encode's element list,
 * which LayoutLinear walks left to right adding margins, guard extensions, digit text and bearer
 * bars. BarcodeDraw unpacks the block, lays it out with snapping at the DC's resolution, folds
 * position, mirroring, turning and device mapping into one affine transform, draws every bar in a
 * single call, on a whole-number grid when one fits, and then centres the text lines over their
 * ranges.
 */
#include "codes/BarcodeLibrary.h"

#include "codes/LinearEncoders.h"
#include "framework/geometry/Geometry.h"
#include "platform/core/Cp932.h"
#include "platform/gdi/FontFaces.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PainterStateScope.h"
#include "platform/outside/ZintSymbols.h"

#include <QFontMetricsF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

namespace {

constexpr double kTextGap = 3;              // between the bars and the text line
constexpr double kCustomerMargin = 20;      // round the customer barcode
constexpr int32_t kCustomerModules = 133;

// Only these three use the block's wide-to-narrow ratio; the others are laid out and margined with
// ratio 1.
bool HasRatio(int32_t type) { return type == barcodeCode39 || type == barcodeNw7 || type == barcodeItf; }

bool Encode(const BARCODE_PARAM& param, LinearSymbol& symbol)
{
    const bool check = param.checkDigit != 0;
    switch (param.type) {
    case barcodeCode39: return EncodeCode39(param.data, check, symbol);
    case barcodeNw7: return EncodeNw7(param.data, symbol);
    case barcodeItf: return EncodeItf(param.data, check, symbol);
    case barcodeCode128:
        return EncodeCode128(param.data, check,
                             std::span<const int32_t>(param.specialCodes.data(), std::size_t(param.specialCount)),
                             symbol);
    default: return EncodeEanUpc(param.type, param.data, symbol);
    }
}

// Where the digits of EAN and UPC go: runs of text characters under module
// ranges; a range of -1 stands outside the bars on that side.
struct DigitRun {
    int32_t first, count;
    int32_t fromModule, toModule;
};

std::vector<DigitRun> DigitRuns(int32_t type)
{
    switch (type) {
    // For JAN-13, digit 0 sits left of the bars (from barsLeft minus outside up to module 0),
    // digits 1 to 6 span modules 3 to 45 and digits 7 to 12 modules 50 to 92.
    case barcodeJan13: return {{0, 1, -1, 0}, {1, 6, 3, 45}, {7, 6, 50, 92}};
    case barcodeJan8: return {{0, 4, 3, 31}, {4, 4, 36, 64}};
    case barcodeUpcA: return {{0, 1, -1, 0}, {1, 5, 10, 45}, {6, 5, 50, 85}, {11, 1, 95, -1}};
    case barcodeUpcE: return {{0, 1, -1, 0}, {1, 6, 3, 45}, {7, 1, 51, -1}};
    default: return {};
    }
}

void LayoutText(int32_t type, const LinearSymbol& symbol, double module, double outside, double textTop,
                BarcodeLayout& out)
{
    const std::vector<DigitRun> runs = DigitRuns(type);
    if (runs.empty()) {
        out.texts.push_back({symbol.text, out.barsLeft, out.barsRight, textTop});
        return;
    }
    for (const DigitRun& run : runs) {
        // A text shorter than the runs expect ends the layout at the first run it cannot fill;
        // later runs get no text.
        if (std::size_t(run.first + run.count) > symbol.text.size())
            break;
        const std::string digits = symbol.text.substr(std::size_t(run.first), std::size_t(run.count));
        // Module offsets scale by the narrow width: with a narrow width of 3.3 units, module 45
        // lies 148.5 units right of barsLeft.
        const double from = run.fromModule < 0 ? out.barsLeft - outside : out.barsLeft + run.fromModule * module;
        const double to = run.toModule < 0 ? out.barsRight + outside : out.barsLeft + run.toModule * module;
        out.texts.push_back({digits, from, to, textTop});
    }
}

bool LayoutLinear(const BARCODE_PARAM& param, bool snap, int32_t dpi, BarcodeLayout& out)
{
    LinearSymbol symbol;
    if (!Encode(param, symbol))
        return false;
    const int32_t type = param.type;
    const bool showText = param.showText != 0;
    const BarWidths widths = SnapBarWidths(type, param.narrowMm, HasRatio(type) ? param.ratio : 1.0, snap, dpi);
    // Millimetres times 10 give document units, as heightCm times 100 does on the next line: 1.5
    // cm is 150 units.
    const double n = widths.narrow * 10;
    const double w = widths.wide * 10;
    const double barHeight = LengthToUnits(param.heightCm, 100);
    if (showText) {
        out.textMetrics = MeasureBarcodeText(param.faceName, param.textSize);
        out.family = ResolveFaceName(param.faceName);
    }
    const double textHeight = out.textMetrics.height;
    // One average character plus one unit of room for a digit printed beside the bars; it is used
    // only when text is shown, as the metrics stay zero otherwise.
    const double outside = out.textMetrics.aveCharWidth + 1;

    double leftPad = 0;
    double rightPad = 0;
    if (param.margins) {
        // Quiet margins take the place of the outside-digit padding, equal on both sides.
        leftPad = rightPad = MarginUnits(HasRatio(type) ? param.ratio : 1.0, widths.narrow);
    } else if (showText) {
        // Digits printed outside the bars.
        if (type == barcodeJan13 || type == barcodeUpcA || type == barcodeUpcE)
            leftPad = outside;
        if (type == barcodeUpcA || type == barcodeUpcE)
            rightPad = outside;
    }
    const double textTop = barHeight + kTextGap;
    const double guardBottom = showText ? textTop + textHeight / 2 : barHeight;

    double x = leftPad;
    out.barsLeft = x;
    for (std::size_t i = 0; i < symbol.elements.size(); ++i) {
        const BarElement& e = symbol.elements[i];
        const double width = e.narrow * n + e.wide * w;
        // Even elements are bars and odd ones spaces; a space only moves x on.
        if (i % 2 == 0)
            out.bars.push_back({x, 0, x + width, e.guard ? guardBottom : barHeight});
        x += width;
    }
    out.barsRight = x;
    out.width = x + rightPad;
    out.height = barHeight + (showText ? textHeight + kTextGap : 0);
    if (showText)
        LayoutText(type, symbol, n, outside, textTop, out);
    if (param.bearerFrame) {
        // Bearer bars along the top and bottom of the bars and, beyond the
        // quiet margins, down the sides.
        const double thickness = 2 * n;
        // Bearers are two narrow widths thick; the top and bottom ones span the whole width,
        // margins included, and overlap the top and bottom of the bars.
        out.bars.push_back({0, 0, out.width, thickness});
        out.bars.push_back({0, barHeight - thickness, out.width, barHeight});
        if (param.margins) {
            out.bars.push_back({0, 0, thickness, barHeight});
            out.bars.push_back({out.width - thickness, 0, out.width, barHeight});
        }
    }
    return true;
}

bool LayoutCustomer(const BARCODE_PARAM& param, BarcodeLayout& out)
{
    zint_symbols::ModulePattern pattern;
    // The pattern must be exactly 133 modules wide, or the block is refused.
    if (!zint_symbols::EncodeJapanPost(param.data, pattern) || pattern.width != kCustomerModules)
        return false;
    const double module = param.narrowMm * 10;
    const double longBar = LengthToUnits(param.heightCm, 100);
    for (int32_t column = 0; column < pattern.width; ++column) {
        if (!pattern.Dark(1, column))
            continue; // every bar crosses the timing band
        // A dark top row takes the bar to the top and a dark bottom row to the bottom, otherwise
        // it stops a third in: with a long bar of 36 units, a timing-only bar runs from 12 to 24.
        const double top = pattern.Dark(0, column) ? 0 : longBar / 3;
        const double bottom = pattern.Dark(2, column) ? longBar : longBar * 2 / 3;
        const double x = kCustomerMargin + column * module;
        out.bars.push_back({x, kCustomerMargin + top, x + module, kCustomerMargin + bottom});
    }
    out.barsLeft = kCustomerMargin;
    out.barsRight = kCustomerMargin + pattern.width * module;
    out.width = out.barsRight + kCustomerMargin;
    out.height = longBar + 2 * kCustomerMargin;
    return true;
}

// The grid all bars lie on across, where there is one: a whole fraction
// (a half to a tenth, or all) of the narrowest bar, from the first bar's
// left edge. Bars counted in it are whole numbers, which paper and PDF
// carry in a few digits.
struct BarGrid {
    double origin;
    double unit;
};

std::optional<BarGrid> GridOfBars(const std::vector<BarcodeLayout::Box>& bars)
{
    if (bars.empty())
        return std::nullopt;
    double narrowest = bars.front().right - bars.front().left;
    for (const BarcodeLayout::Box& box : bars)
        narrowest = std::min(narrowest, box.right - box.left);
    // A zero or negative narrowest width gives no grid; the negated test also rejects NaN.
    if (!(narrowest > 0))
        return std::nullopt;
    const double origin = bars.front().left;
    // Keeps the first division of the narrowest width, from 1 to 10, under which every offset from
    // the first bar and every width is whole within 1e-6: with a narrowest of 3.3, offset 6.6 and
    // width 9.9 fit at 1, while a width of 4.95 first fits at 2.
    for (int32_t parts = 1; parts <= 10; ++parts) {
        const double unit = narrowest / parts;
        const auto whole = [unit](double length) {
            const double count = length / unit;
            return std::abs(count - std::round(count)) < 1e-6;
        };
        if (std::all_of(bars.begin(), bars.end(), [&](const BarcodeLayout::Box& box) {
                return whole(box.left - origin) && whole(box.right - box.left);
            }))
            return BarGrid{origin, unit};
    }
    return std::nullopt;
}

} // namespace

bool LayoutBarcode(const BARCODE_PARAM& param, bool snap, int32_t dpi, BarcodeLayout& out)
{
    // Cleared first, so any refused block leaves an empty layout.
    out = {};
    if (param.narrowMm <= 0 || param.heightCm <= 0 || param.narrowMm > 1000 || param.heightCm > 1000)
        return false;
    // The customer barcode is tested before the type range and the empty-data check, so its data
    // go straight to its own encoder.
    if (param.type == barcodeCustomer)
        return LayoutCustomer(param, out);
    if (param.type < barcodeJan8 || param.type > barcodeItf || param.data.empty())
        return false;
    return LayoutLinear(param, snap, dpi, out);
}

int32_t BarcodeDraw(GdiDC& dc, int32_t printerFlag, const BARCODE_PARAM::Block& block, int32_t left, int32_t top,
                    int32_t mirrorLeftRight, int32_t mirrorTopBottom, int32_t angleTenths, int32_t)
{
    const std::optional<BARCODE_PARAM> param = BARCODE_PARAM::Unpack(block);
    BarcodeLayout layout;
    if (!param || !LayoutBarcode(*param, printerFlag != 0, dc.Caps().dpiX, layout))
        return 0;

    // Symbol units -> logical units (mirrored and turned about the centre of
    // the natural box) -> device pixels, as one affine map.
    const double cx = left + (layout.width - 1) / 2;
    const double cy = top + (layout.height - 1) / 2;
    const double angle = DegToRad(angleTenths / 10.0);
    // Each point is offset by left and top, reflected about the box centre, turned unless the
    // angle is a whole number of turns, and mapped to device pixels.
    const auto toDevice = [&](double x, double y) {
        DPoint p{left + x, top + y};
        if (mirrorLeftRight)
            p.x = 2 * cx - p.x;
        if (mirrorTopBottom)
            p.y = 2 * cy - p.y;
        if (angleTenths % 3600 != 0)
            RotatePoint(angle, cx, cy, p);
        return dc.MapToDevice(p.x, p.y);
    };
    // The three samples give the map's two axis columns and its offset.
    const QPointF origin = toDevice(0, 0);
    const QPointF alongX = toDevice(1, 0) - origin;
    const QPointF alongY = toDevice(0, 1) - origin;
    const QTransform transform(alongX.x(), alongX.y(), alongY.x(), alongY.y(), origin.x(), origin.y());

    dc.PreparePainter();
    QPainter& painter = dc.Painter();
    // The painter's state is restored when kept leaves scope; its saved transform is composed
    // after the symbol map, so what the DC had set still applies.
    const PainterStateScope kept(painter);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // All bars in one call: rectangles, not one path of many (far slower),
    // and on paper and PDF one transform for them all.
    const std::optional<BarGrid> grid = GridOfBars(layout.bars);
    QList<QRectF> bars;
    bars.reserve(qsizetype(layout.bars.size()));
    for (const BarcodeLayout::Box& box : layout.bars) {
        // On a grid, x and width become whole counts of grid units while y stays in symbol units;
        // gridToSymbol scales x back by unit and shifts it by origin.
        if (grid)
            bars.append(QRectF(std::round((box.left - grid->origin) / grid->unit), box.top,
                               std::round((box.right - box.left) / grid->unit), box.bottom - box.top));
        else
            bars.append(QRectF(box.left, box.top, box.right - box.left, box.bottom - box.top));
    }
    const QTransform gridToSymbol = grid ? QTransform(grid->unit, 0, 0, 1, grid->origin, 0) : QTransform();
    // QTransform products apply left to right: grid to symbol, symbol to device, then the
    // painter's earlier transform.
    painter.setTransform(gridToSymbol * transform * kept.Transform());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRects(bars);
    // The grid is dropped again for the text, which is placed in symbol units.
    painter.setTransform(transform * kept.Transform());

    // Skipped when the em height is under one unit, which also covers layouts made without text,
    // whose metrics stay zero.
    if (!layout.texts.empty() && layout.textMetrics.emHeight >= 1) {
        QFont font(layout.family);
        // The pixel size is in symbol units, as the painter's transform scales it to the device.
        font.setPixelSize(int(layout.textMetrics.emHeight));
        font.setWeight(QFont::Normal);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QFontMetricsF metrics(font);
        for (const BarcodeLayout::Text& text : layout.texts) {
            const QString line = cp932::ToQString(text.text);
            const double x = (text.left + text.right) / 2 - metrics.horizontalAdvance(line) / 2;
            // Each line is centred on the midpoint of its range, its baseline one ascent below the
            // text top.
            painter.drawText(QPointF(x, text.top + layout.textMetrics.ascent), line);
        }
    }
    return 1;
}
