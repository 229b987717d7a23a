/*
 * Maps the detail dialog's slider rows onto a gradient block's fields and keeps the state of the
 * colour-stop bar. Two packed words carry row values: the high word of detailWord1 holds the
 * proportion, whose bit 0 of the low word is the sharp flag, and the low word of detailWord2 holds
 * the amount. StopBar keeps a copy of the block plus an unsorted list of up to six intermediate
 * stops. Edits (new stops, drags, colours, deletes, equalising) change that list or copy, and
 * CopyStopsTo writes them into a block. Load must come first.
 */
#include "app/ui/GradientRules.h"

#include "platform/core/NumberText.h"
#include "platform/core/WinMath.h"

#include <algorithm>

namespace gradient_rules {

namespace {
uint16_t ProportionWord(const GRADIENT_PARAM& g) { return uint16_t(uint32_t(g.detailWord1) >> 16); }
uint16_t AmountWord(const GRADIENT_PARAM& g) { return uint16_t(uint32_t(g.detailWord2) & 0xFFFF); }

void SetProportionWord(GRADIENT_PARAM& g, int32_t word)
{
    // Keeps the low word, including the sharp bit. Example: 0x00320001 with word 70 becomes
    // 0x00460001.
    g.detailWord1 = int32_t((uint32_t(g.detailWord1) & 0xFFFF) | (uint32_t(uint16_t(word)) << 16));
}

void SetAmountWord(GRADIENT_PARAM& g, int32_t word)
{
    // Keeps the high word of detailWord2.
    g.detailWord2 = int32_t((uint32_t(g.detailWord2) & 0xFFFF0000) | uint16_t(word));
}

// Half-open: the right and bottom edges are outside.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

int32_t Channel(COLORREF c, int shift) { return int32_t((c >> shift) & 0xFF); }
} // namespace

std::vector<RowKind> RowsOfKind(int32_t kind)
{
    // Every kind except 4 starts with the two move rows and rotation.
    const std::vector<RowKind> moveTurn{rowHorizontal, rowVertical, rowRotation};
    auto with = [&](std::initializer_list<RowKind> more) {
        std::vector<RowKind> rows = moveTurn;
        rows.insert(rows.end(), more);
        return rows;
    };
    switch (kind) {
    case 4: return {rowAmount, rowProportion};
    case 5: case 7: case 10: return with({rowZoom});
    case 6: case 8: case 12: return with({rowZoom, rowAspect});
    case 9: return with({rowZoom, rowReverse});
    case 11: return with({rowZoom, rowRadial});
    case 13: return with({rowZoom, rowChange});
    default: return moveTurn;
    }
}

bool HasSharpBox(int32_t kind)
{
    switch (kind) {
    case 5: case 7: case 8: case 9: case 11: case 12: return true;
    default: return false;
    }
}

RowRange RangeOf(RowKind row, int32_t kind)
{
    switch (row) {
    case rowRotation: return {0, 360, 45};
    // Kind 12 stores its aspect tenfold (see ReadRow), so its slider runs only 0-10.
    case rowAspect: return kind == 12 ? RowRange{0, 10, 1} : RowRange{0, 100, 10};
    case rowReverse: return {0, 10, 1};
    case rowRadial: return {0, 20, 2};
    default: return {0, 100, 10};
    }
}

const char* CaptionOf(RowKind row)
{
    switch (row) {
    case rowHorizontal: return "横移動";
    case rowVertical: return "縦移動";
    case rowRotation: return "回転";
    case rowZoom: return "拡大";
    case rowAmount: return "色の量";
    case rowProportion: return "割合";
    case rowAspect: return "縦横比";
    case rowReverse: return "反転間隔";
    case rowRadial: return "放射数";
    case rowChange: return "変化間隔";
    default: return "";
    }
}

int32_t ReadRow(const GRADIENT_PARAM& g, RowKind row)
{
    switch (row) {
    case rowHorizontal: return TruncToInt(g.center.x);
    case rowVertical: return TruncToInt(g.center.y);
    case rowRotation: return TruncToInt(g.angle);
    // Zoom is the proportion word inverted. Example: word 30 shows 70, and WriteRow of 70 stores
    // 30 again.
    case rowZoom: return 100 - ProportionWord(g);
    case rowProportion: return ProportionWord(g);
    // Integer division truncates. Example: amount word 13 shows 1 as kind 12 aspect or reverse,
    // and 2 as radial, so writing back changes the word to 10.
    case rowAspect: return g.kind == 12 ? AmountWord(g) / 10 : AmountWord(g);
    case rowReverse: return AmountWord(g) / 10;
    case rowRadial: return AmountWord(g) / 5;
    case rowAmount: case rowChange: return AmountWord(g);
    default: return 0;
    }
}

void WriteRow(GRADIENT_PARAM& g, RowKind row, int32_t value)
{
    switch (row) {
    case rowHorizontal: g.center.x = value; break;
    case rowVertical: g.center.y = value; break;
    case rowRotation: g.angle = value; break;
    // WriteRow does no range check; TypeRow does that before calling it.
    case rowZoom: SetProportionWord(g, 100 - value); break;
    case rowProportion: SetProportionWord(g, value); break;
    case rowAspect: SetAmountWord(g, g.kind == 12 ? value * 10 : value); break;
    case rowReverse: SetAmountWord(g, value * 10); break;
    case rowRadial: SetAmountWord(g, value * 5); break;
    case rowAmount: case rowChange: SetAmountWord(g, value); break;
    default: break;
    }
}

bool TypeRow(GRADIENT_PARAM& g, RowKind row, std::string_view text)
{
    const int32_t value = c_number::ToInt(text);
    const RowRange range = RangeOf(row, g.kind);
    // One unsigned comparison tests both bounds. Example: rotation 370 gives 370 > 360 and is
    // rejected, while 360 is accepted.
    if (uint32_t(value - range.minimum) > uint32_t(range.maximum - range.minimum))
        return false;
    WriteRow(g, row, value);
    return true;
}

// The sharp flag shares detailWord1 with the proportion word, which is why SetProportionWord keeps
// the low word.
bool IsSharp(const GRADIENT_PARAM& g) { return g.detailWord1 & 1; }

void SetSharp(GRADIENT_PARAM& g, bool sharp) { g.detailWord1 = sharp ? g.detailWord1 | 1 : g.detailWord1 & ~1; }

// The stop count, positions and colours are deliberately not copied.
void ResetExceptStops(GRADIENT_PARAM& g, const GRADIENT_PARAM& saved)
{
    g.kind = saved.kind;
    g.tileSide = saved.tileSide;
    g.angle = saved.angle;
    g.center = saved.center;
    g.detailWord1 = saved.detailWord1;
    g.detailWord2 = saved.detailWord2;
    g.detailHalfWord = saved.detailHalfWord;
}

// --- Geometry -------------------------------------------------------------------

int32_t BarGeometry::StopX(int32_t position) const
{
    // Positions outside 0-100 pin to the strip's edges.
    if (position <= 0)
        return strip.left;
    if (position >= 100)
        return strip.right;
    // Rounded half up. Example: strip 10-210, position 33 gives 200 / 100 * 33 + 0.5 = 66.5,
    // truncated to 66, so x is 76.
    return strip.left + TruncToInt((strip.right - strip.left) / 100.0 * position + 0.5);
}

std::array<POINT, 3> BarGeometry::Marker(int32_t x) const
{
    // Half the marker width is a thirtieth of the strip. Example: a 300 pixel strip gives markers
    // 20 pixels wide.
    const int32_t half = (strip.right - strip.left) / 30;
    return {POINT{x - half, strip.top}, POINT{x + half, strip.top}, POINT{x, strip.bottom}};
}

RECT BarGeometry::MarkerBox(int32_t x) const
{
    const std::array<POINT, 3> m = Marker(x);
    return RECT{m[0].x, m[0].y, m[1].x, m[2].y};
}

double BarGeometry::RelativeX(int32_t x) const
{
    const int32_t width = all.right - all.left;
    // Measured across the union rectangle, not the strip that StopX uses. A zero or negative width
    // gives 0.
    return width > 0 ? (x - all.left) / (width / 100.0) : 0.0;
}

int32_t BarGeometry::PositionFromX(int32_t x) const
{
    // The result stays 1-99, so a placed or dragged stop never sits on an end position.
    if (x >= all.right)
        return 99;
    if (x <= all.left)
        return 1;
    const double p = RelativeX(x);
    if (p > 99)
        return 99;
    if (p < 1)
        return 1;
    // Truncates. Example: 45.9 percent gives 45.
    return TruncToInt(p);
}

// --- The bar --------------------------------------------------------------------

void StopBar::Load(const GRADIENT_PARAM& gradient)
{
    m_gradient = gradient;
    m_count = 0;
    // Fewer than two stops leave no intermediates. Otherwise stops 1 to count - 2 are taken,
    // capped at six.
    if (gradient.stopCount > 1) {
        m_count = std::min(gradient.stopCount - 2, kMaxIntermediate);
        for (int32_t i = 0; i < m_count; ++i) {
            m_positions[i] = gradient.stopPositions[i + 1];
            m_colours[i] = gradient.stopColors[i + 1];
        }
    }
    // Clears every selection, so the SelectStartIfNone call always ends with the start selected.
    m_draggedStop = m_selectedStop = -1;
    m_selectedEnd = 0;
    SelectStartIfNone();
}

bool StopBar::AreEndsValid() const { return StartColour() != kNoColour && EndColour() != kNoColour; }

COLORREF StopBar::EndColour() const
{
    // The clamp keeps the index inside the array. A count of 0 or 1 reads the start colour.
    return m_gradient.stopColors[std::clamp(m_gradient.stopCount, 1, kMaxGradientStops) - 1];
}

COLORREF StopBar::ColorAtPosition(int32_t p) const
{
    if (p <= 0)
        return StartColour();
    if (p >= 100)
        return EndColour();
    // Takes the nearest stops strictly below and strictly above p, defaulting to the ends. A stop
    // exactly at p is ignored, and since lowPosition < p < highPosition the division below never
    // hits zero.
    int32_t lowPosition = 0, highPosition = 100;
    COLORREF low = StartColour(), high = EndColour();
    for (int32_t i = 0; i < m_count; ++i) {
        if (m_positions[i] < p && m_positions[i] > lowPosition) {
            lowPosition = m_positions[i];
            low = m_colours[i];
        } else if (m_positions[i] > p && m_positions[i] < highPosition) {
            highPosition = m_positions[i];
            high = m_colours[i];
        }
    }
    auto mix = [&](int shift) {
        const int32_t a = Channel(low, shift), b = Channel(high, shift);
        // Example: low channel 0 at 0, high channel 255 at 100, p 40 gives 0 + trunc(255 / 100 *
        // 40) = 102.
        return uint32_t(uint8_t(a + TruncToInt(double(b - a) / (highPosition - lowPosition) * (p - lowPosition))));
    };
    return mix(0) | mix(8) << 8 | mix(16) << 16;
}

// m_selectedEnd 0 means no end is selected.
bool StopBar::SelectStartIfNone()
{
    if (m_selectedEnd != 0)
        return false;
    m_selectedEnd = 1;
    return true;
}

void StopBar::SelectEnd(int32_t end)
{
    m_selectedEnd = end;
    m_selectedStop = m_draggedStop = -1;
}

COLORREF StopBar::SelectedColour() const
{
    if (m_selectedStop >= 0)
        return m_colours[m_selectedStop];
    if (m_selectedEnd == 1)
        return StartColour();
    if (m_selectedEnd == 2)
        return EndColour();
    return kNoColour;
}

// End colours go straight into the block copy and intermediates into the list. Both reach a block
// only through CopyStopsTo.
bool StopBar::SetSelectedColour(COLORREF colour)
{
    if (m_selectedStop >= 0)
        m_colours[m_selectedStop] = colour;
    else if (m_selectedEnd == 1)
        m_gradient.stopColors[0] = colour;
    else if (m_selectedEnd == 2)
        m_gradient.stopColors[std::clamp(m_gradient.stopCount, 1, kMaxGradientStops) - 1] = colour;
    else
        return false;
    return true;
}

int32_t StopBar::HitStop(const BarGeometry& geometry, POINT point) const
{
    // The first stop in list order wins, either by exact position or by the pointer lying in its
    // marker box.
    const int32_t position = geometry.PositionFromX(point.x);
    for (int32_t i = 0; i < m_count; ++i)
        if (m_positions[i] == position || Inside(geometry.MarkerBox(geometry.StopX(m_positions[i])), point))
            return i;
    return -1;
}

int32_t StopBar::HitEnd(const BarGeometry& geometry, POINT point) const
{
    // A pointer beyond the union or within one percent of either side counts as that end before
    // the marker boxes are tried.
    const double relative = geometry.RelativeX(point.x);
    if (point.x >= geometry.all.right || relative > 99)
        return 2;
    if (point.x <= geometry.all.left || relative < 1)
        return 1;
    if (Inside(geometry.MarkerBox(geometry.StopX(0)), point))
        return 1;
    if (Inside(geometry.MarkerBox(geometry.StopX(100)), point))
        return 2;
    return 0;
}

// The stop is appended, so the list stays unsorted. A start position of -1 marks it as new for
// EndDrag.
bool StopBar::BeginNewStop(int32_t position)
{
    if (m_count >= kMaxIntermediate)
        return false;
    const COLORREF colour = ColorAtPosition(position);
    m_positions[m_count] = position;
    m_colours[m_count] = colour;
    ++m_count;
    m_draggedStop = m_selectedStop = m_count - 1;
    m_selectedEnd = 0;
    m_dragStartPosition = -1;
    m_dragStartColour = colour;
    return true;
}

void StopBar::BeginDrag(int32_t stop)
{
    if (stop < 0 || stop >= m_count)
        return;
    m_draggedStop = m_selectedStop = stop;
    m_selectedEnd = 0;
    m_dragStartPosition = m_positions[stop];
    m_dragStartColour = m_colours[stop];
}

bool StopBar::DragTo(int32_t position)
{
    if (m_draggedStop < 0 || m_positions[m_draggedStop] == position)
        return false;
    m_positions[m_draggedStop] = position;
    return true;
}

bool StopBar::EndDrag()
{
    const int32_t stop = m_draggedStop;
    if (stop < 0)
        return false;
    m_draggedStop = -1;
    // Only a collision with another stop's exact position undoes the drop.
    for (int32_t i = 0; i < m_count; ++i) {
        if (i == stop || m_positions[i] != m_positions[stop])
            continue;
        // A new stop is removed outright; an existing one gets back its position and colour from
        // before the drag.
        if (m_dragStartPosition == -1) {
            DeleteStop(stop);
            m_selectedStop = -1;
        } else {
            m_positions[stop] = m_dragStartPosition;
            m_colours[stop] = m_dragStartColour;
        }
        return false;
    }
    return true;
}

void StopBar::DeleteStop(int32_t stop)
{
    if (stop < 0 || stop >= m_count)
        return;
    // Shifts later stops down to keep list order, then blanks the freed slot with kNoColour and 0.
    std::copy(m_positions.begin() + stop + 1, m_positions.begin() + m_count, m_positions.begin() + stop);
    std::copy(m_colours.begin() + stop + 1, m_colours.begin() + m_count, m_colours.begin() + stop);
    --m_count;
    m_colours[m_count] = kNoColour;
    m_positions[m_count] = 0;
}

bool StopBar::DeleteSelectedStop()
{
    if (m_selectedStop < 0)
        return false;
    DeleteStop(m_selectedStop);
    m_selectedStop = -1;
    m_selectedEnd = 0;
    SelectStartIfNone();
    return true;
}

void StopBar::Equalise()
{
    // The rank is 1 plus the number of stops earlier in position order, with ties broken by list
    // index, so ranks run 1 to count. Example: 70, 20, 20 rank 3, 1, 2.
    std::array<int32_t, kMaxIntermediate> rank{};
    for (int32_t i = 0; i < m_count; ++i) {
        rank[i] = 1;
        for (int32_t j = 0; j < m_count; ++j)
            if (m_positions[j] < m_positions[i] || (m_positions[j] == m_positions[i] && j < i))
                ++rank[i];
    }
    // Integer step. Example: three stops give 25, so 70, 20, 20 become 75, 25, 50. Six stops give
    // 14, that is 14 to 84.
    const int32_t step = 100 / (m_count + 1);
    for (int32_t i = 0; i < m_count; ++i)
        m_positions[i] = step * rank[i];
    m_selectedEnd = 0;
    m_selectedStop = -1;
    SelectStartIfNone();
}

void StopBar::CopyStopsTo(GRADIENT_PARAM& block)
{
    // A negative stop count leaves both blocks unchanged.
    if (m_gradient.stopCount < 0)
        return;
    // Read before the loop, because writing intermediates can overwrite the old end slot. Example:
    // a two-stop block keeps its end at index 1, which the first new stop replaces.
    const COLORREF end = EndColour();
    block.stopPositions[0] = m_gradient.stopPositions[0];
    block.stopColors[0] = m_gradient.stopColors[0];
    for (int32_t i = 0; i < m_count; ++i) {
        block.stopPositions[1 + i] = m_gradient.stopPositions[1 + i] = m_positions[i];
        block.stopColors[1 + i] = m_gradient.stopColors[1 + i] = m_colours[i];
    }
    // The start keeps its stored position, but the end is always forced to 100.
    block.stopPositions[m_count + 1] = m_gradient.stopPositions[m_count + 1] = 100;
    block.stopColors[m_count + 1] = m_gradient.stopColors[m_count + 1] = end;
    block.stopCount = m_gradient.stopCount = m_count + 2;
}

GRADIENT_PARAM StopBar::BandGradient() const
{
    // A fixed plain block with tile side 64, so only the stops vary. Stops stay in list order,
    // even when unsorted.
    GRADIENT_PARAM band;
    band.kind = 0;
    band.tileSide = 64;
    band.angle = 0;
    band.center = {0, 0};
    band.detailWord1 = band.detailWord2 = 0;
    band.detailHalfWord = 0;
    band.stopPositions[0] = 0;
    band.stopColors[0] = StartColour();
    for (int32_t i = 0; i < m_count; ++i) {
        band.stopPositions[1 + i] = m_positions[i];
        band.stopColors[1 + i] = m_colours[i];
    }
    band.stopPositions[m_count + 1] = 100;
    band.stopColors[m_count + 1] = EndColour();
    band.stopCount = m_count + 2;
    return band;
}

} // namespace gradient_rules
