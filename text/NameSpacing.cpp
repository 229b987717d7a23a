/*
 * Turns a table row into three gap percentages, fits a spaced name's size and width percentage
 * into a box, and lays out one cell per character. FitSpacedNameStyle learns lengths only through
 * the caller's measure, calling it with trial sizes and widths and writing the outcome into the
 * style; LayoutNameCells walks family extents, name gap and given extents along one running
 * position.
 */
#include "text/NameSpacing.h"

#include "platform/core/WinMath.h"
#include "text/FrameTextStyle.h"

#include <algorithm>
#include <cmath>

namespace {

// Cuts toward zero to one decimal: 12.37 gives 12.3 and -1.25 gives -1.2.
double TruncTenth(double value) { return std::trunc(10.0 * value) / 10.0; }

} // namespace

NameGaps NameGaps::Of(const NAME_ALIGN_ENTRY* entry)
{
    if (!entry)
        return {};
    return {double(entry->familyGap), double(entry->nameGap), double(entry->givenGap)};
}

double FitSpacedNameStyle(FRAME_TEXT_STYLE& style, const FitBox& box, const NameLengthMeasure& length)
{
    const double A = box.along;
    const double toPoints = 720.0 / box.unitsPerInch;
    double s = box.across;
    bool tooBig = false;
    if (style.sizeMode == 2) {
        const double given = TruncTenth(style.size / toPoints);
        if (box.across >= given)
            s = given;
        else
            tooBig = true;
    }
    // A given size that fits across is left as stored; every other case rewrites style.size
    // truncated, and the shrink pass reads that stored value back, so the final measure uses the
    // size as stored.
    const bool storesSize = style.sizeMode != 2 || tooBig;
    const double L = length(s, 100.0);
    const bool shrink = L > A;
    // Example: across 50, along 200 and length(50, 100) = 250 in automatic mode give s = 50 × 200
    // / 250 = 40.
    if (shrink && (style.sizeMode == 0 || tooBig))
        s = s * A / L;
    if (storesSize)
        style.size = int16_t(TruncToInt(s * toPoints));
    style.widthRatio = 100.0;
    if (shrink) {
        double sp = style.size / toPoints;
        double w = 100.0;
        if (style.sizeMode == 0) {
            if (const double again = length(sp, 100.0); again > A)
                sp = sp * A / again;
        } else {
            // Down from 100 % in tenths to the first width at which the name
            // fits (or 1 %); counted in whole tenths.
            w = FirstStepWhere(999.0, -1.0, 989, [&](double t) { return length(sp, t / 10.0) > A && t > 10.0; }) / 10.0;
        }
        if (storesSize)
            style.size = int16_t(TruncToInt(sp * toPoints));
        style.widthRatio = std::max(1.0, TruncTenth(w));
    }
    // The length as the name is drawn: at the stored size and width.
    return length(style.size / toPoints, style.widthRatio);
}

std::vector<DRect> LayoutNameCells(const std::vector<DPoint>& family, const std::vector<DPoint>& given,
                                   const NameGaps& gaps, double size, double widthPercent, bool vertical)
{
    std::vector<DRect> cells;
    cells.reserve(family.size() + given.size() + 1);
    double p = 0.0;
    DPoint start{0.0, 0.0};
    auto moveTo = [&](double along) {
        if (vertical)
            start.y = along;
        else
            start.x = along;
    };
    auto part = [&](const std::vector<DPoint>& extents, double gap) {
        for (std::size_t i = 0; i < extents.size(); ++i) {
            const DPoint e = extents[i];
            cells.push_back({start.x, start.y, start.x + e.x, start.y + e.y});
            p += e.x;
            if (i + 1 < extents.size())
                p += e.x * gap / 100.0;
            moveTo(p);
        }
    };
    // Example: two family extents of (20, 30) with family gap 10 give cells from 0 to 20 and from
    // 22 to 42; a name gap of 10 at 100 % and size 30 adds 3, so the given name starts at 45.
    part(family, gaps.family);
    if (!family.empty()) {
        p += widthPercent / 100.0 * size * gaps.name / 100.0;
        moveTo(p);
    }
    part(given, gaps.given);
    cells.push_back({start.x, start.y, start.x, start.y});
    return cells;
}
