// The address road of a frame's text: address fields rewritten into their
// lines, fitted as one line and laid out unit by unit, with house numbers
// that may stand across a vertical column.
#include "text/FrameParts.h"

#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "text/AddressLines.h"

#include <new>

namespace {

// A missing font gives a zero extent, so a unit whose font could not be made adds no length and
// gets an empty cell instead of failing the layout.
DPoint ExtentOf(const GdiFont* font, std::string_view unit)
{
    if (!font)
        return {0.0, 0.0};
    const SIZE size = font->GetTextExtent(unit);
    return {double(size.cx), double(size.cy)};
}

} // namespace

// The line flag is not used; the split follows the frame's style and hyphen text as they stand
// when this is called.
void CVxFrameParts::SplitAddressLines(std::string_view text, std::vector<std::string>& lines, int32_t) const
{
    ::SplitAddressLines(text, lines, AddressLineOptions::FromStyle(m_style, m_hyphenText));
}

// The total of units over all lines, which is also the number of cell rectangles the glyph layout
// pushes, one per unit.
int32_t CVxFrameParts::CountUnitsInLines(const std::vector<std::string>& lines)
{
    int32_t count = 0;
    for (const std::string& line : lines)
        count += CountUnits(line);
    return count;
}

// Null face pointers mean the style's own faces. The result is the sum of the units' advances plus
// the spacing percentage of every advance but the last, e.g. three units of 10 at spacing 20 give
// 30 + 0.2 × 20 = 34.
double CVxFrameParts::MeasureAddressLine(std::string_view line, const LOGFONTA* japanese, const LOGFONTA* alpha,
                                         double size, double width, double spacing) const
{
    std::optional<GdiFont> j;
    std::optional<GdiFont> a;
    CreateLayoutFont(j, japanese ? *japanese : StyleLogFont(m_style.fontJapanese), size, width, m_angle, 0);
    CreateLayoutFont(a, alpha ? *alpha : StyleLogFont(m_style.fontAlpha), size, width, m_angle, 0);
    const bool vertical = m_style.direction == 0;
    double advances = 0.0;
    double last = 0.0;
    std::string unit;
    int32_t singleByte = 0;
    // Direction 0 is treated as vertical writing throughout this file.
    while (NextUnit(line, unit, singleByte)) {
        const DPoint extent = ExtentOf(singleByte ? (a ? &*a : nullptr) : (j ? &*j : nullptr), unit);
        // A run standing across a column takes one line height of room.
        last = singleByte && vertical ? extent.y : extent.x;
        advances += last;
    }
    // Spacing falls only between units, so the last unit's advance is left out of the spaced part.
    return advances + spacing / 100.0 * (advances - last);
}

// Only the first line is measured. The log fonts are taken once outside the measure, which the fit
// may call many times; an empty split leaves the style as it was.
void CVxFrameParts::FitAddressLine(int32_t lineFlag, std::string_view text, std::vector<std::string>& lines)
{
    SplitAddressLines(text, lines, lineFlag);
    if (lines.empty())
        return;
    const LOGFONTA japanese = StyleLogFont(m_style.fontJapanese);
    const LOGFONTA alpha = StyleLogFont(m_style.fontAlpha);
    FitAddressStyle(m_style, m_layout.charSpacing, TextFitBox(), [&](double size, double width, double spacing) {
        return MeasureAddressLine(lines.front(), &japanese, &alpha, size, width, spacing);
    });
}

void CVxFrameParts::PrepareAddressLine(std::string_view text, std::vector<std::string>& lines, int32_t lineFlag)
{
    // In size mode 2 the fit may shrink the size but never leaves it larger than it was before the
    // call.
    const int16_t remembered = m_style.size;
    FitAddressLine(lineFlag, text, lines);
    if (m_style.sizeMode == 2 && m_style.size > remembered)
        m_style.size = remembered;
    ResetLayoutValues();
    if (lines.empty())
        return;
    const bool vertical = m_style.direction == 0;
    const FitBox box = TextFitBox();
    // One line's height is considered, also when there are two lines.
    if (m_style.linePosition != 2 && box.across - m_layout.charSize > 0)
        m_layout.firstLineOffset = (box.across - m_layout.charSize) / (m_style.linePosition == 1 ? 2 : 1);
    // Justified lines (alignment 3) are measured without spacing because the spacing is worked out
    // again below from the slack.
    const double w = MeasureAddressLine(lines.front(), nullptr, nullptr, m_layout.charSize, m_layout.widthRatio,
                                        m_style.alignment == 3 ? 0 : m_style.LayoutCharSpacing());
    // A line longer than the box has no slack and starts at 0 whatever the alignment.
    const double slack = std::max(box.along - w, 0.0);
    double along = 0.0;
    if (m_style.alignment == 1) {
        along = slack / 2;
    } else if (m_style.alignment == 2) {
        along = slack;
    } else if (m_style.alignment == 3) {
        const int32_t units = CountUnits(lines.front());
        if (units > 1 && w > 0)
            m_layout.charSpacing = units * slack / ((units - 1) * w) * 100.0;
    }
    (vertical ? m_layout.offsetY : m_layout.offsetX) = along;
}

int32_t CVxFrameParts::LayoutAddressGlyphs(const GdiDC& dc, int32_t lineFlag, std::string_view text)
{
    // The cache is cleared first, so any early return below leaves no cells from an earlier
    // layout.
    ClearLayoutCache(&dc);
    const AtOrigin atOrigin(*this);

    std::vector<std::string> lines;
    PrepareAddressLine(text, lines, lineFlag);
    const int32_t count = CountUnitsInLines(lines);
    if (count < 1)
        return 0;
    std::vector<DRect>& cells = GetLayoutCache(dc);
    try {
        // A failed reservation ends the layout with 0, the same result as an empty address.
        cells.reserve(std::size_t(count));
    } catch (const std::bad_alloc&) {
        return 0; // no cache, nothing drawn
    }

    const bool vertical = m_style.direction == 0;
    const FrameLayoutValues& v = m_layout;
    const AddressUnitPlacer placer(BoundingBox(m_points.data(), int32_t(m_points.size())), vertical, v.charSize,
                                   v.lineSpacing, v.charSpacing);
    // Every unit takes the Japanese face; runs stand upright.
    std::optional<GdiFont> characters;
    std::optional<GdiFont> runs;
    CreateStyleFont(characters, m_style.fontJapanese, v.charSize, v.widthRatio, 0, 0);
    CreateStyleFont(runs, m_style.fontJapanese, v.charSize, v.widthRatio, 0, 1);
    // The first-line offset moves a vertical column left from the right edge and a horizontal line
    // down; both offsets are rounded half away from zero.
    const double dx = RoundHalfAway(v.offsetX - (vertical ? v.firstLineOffset : 0.0));
    const double dy = RoundHalfAway(v.offsetY + (vertical ? 0.0 : v.firstLineOffset));
    for (int32_t k = 0; k < int32_t(lines.size()); ++k) {
        std::string_view rest = lines[std::size_t(k)];
        std::string unit;
        int32_t singleByte = 0;
        double position = 0.0;
        // Before the first unit a character's height stands for the
        // column's width, so that a line that begins with a run across the
        // column still centres it on the column.
        DPoint previous{0.0, characters ? double(characters->GetTextMetrics().tmHeight) : v.charSize};
        while (NextUnit(rest, unit, singleByte)) {
            DPoint extent;
            if (vertical && singleByte) {
                // The run squeezed to one character's width, upright across the column.
                const double size = v.charSize * v.widthRatio / 100.0;
                std::optional<GdiFont> font;
                CreateStyleFont(font, m_style.fontJapanese, size, 100.0, 0, 1);
                // The run is measured at full width, then its width ratio is set so its length
                // equals one character size, e.g. natural 20 against size 10 gives 50 %.
                const double natural = ExtentOf(font ? &*font : nullptr, unit).x;
                if (natural > 0)
                    CreateStyleFont(font, m_style.fontJapanese, size, v.charSize / natural * 100.0, 0, 1);
                extent = ExtentOf(font ? &*font : nullptr, unit);
            } else {
                const std::optional<GdiFont>& font = singleByte ? runs : characters;
                extent = ExtentOf(font ? &*font : nullptr, unit);
            }
            // The placer advances position itself; previous then carries this unit's extent into
            // the next placement.
            DRect cell = placer.PlaceAddressUnit(position, extent, previous, k, singleByte != 0);
            cell.Offset(dx, dy);
            cells.push_back(cell);
            previous = extent;
        }
    }
    return 1;
}
