// Layout of the free text object: measuring, line breaking with the
// Japanese rules, alignment, stacking, box fitting and text scaling. All of
// it works on the expanded buffer in document units.
#include "framework/dc/FontFaceList.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiFont.h"
#include "text/Kinsoku.h"
#include "text/TextParts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {
constexpr int32_t kMinSize = 10;
constexpr int32_t kMaxSize = 9990;
constexpr double kRadToTenths = 1800.0 / 3.14159265358979323846;

// Truncates toward zero, then clamps: 10000.7 gives 9990 and 4.9 gives 10.
uint16_t ClampSize(double value) { return uint16_t(std::clamp(TruncToInt(value), kMinSize, kMaxSize)); }
uint16_t ClampPercent(double value, int32_t low = 10, int32_t high = 100)
{
    return uint16_t(std::clamp(TruncToInt(value), low, high));
}

// A font of a style at angle 0 for measuring, built once per style index.
class StyleFonts {
public:
    explicit StyleFonts(const CVxTextParts& part) : m_part(part) {}
    const GdiFont* For(const TEXT_STYLE& style, uint8_t index)
    {
        // Looked up by index only; the style matters just for the first build. A failed build is
        // stored empty, so it is not retried and For returns null.
        auto it = m_fonts.find(index);
        if (it == m_fonts.end())
            it = m_fonts.emplace(index, m_part.CreateStyleFont(style, 0.0)).first;
        return it->second ? &*it->second : nullptr;
    }

private:
    const CVxTextParts& m_part;
    std::map<uint8_t, std::optional<GdiFont>> m_fonts;
};
} // namespace

double CVxTextParts::GetSizeInUnits(const TEXT_STYLE& style) const
{
    // Unit 0 counts 720 per inch, unit 1 counts 254 per inch, any other is already in document
    // units: size 240 in unit 0 at 360 units per inch is 120.
    switch (style.sizeUnit) {
    case 0: return m_unitsPerInch * style.size / 720.0;
    case 1: return m_unitsPerInch * style.size / 254.0;
    default: return style.size;
    }
}

namespace {
double WidthInUnits(const TEXT_STYLE& style, double unitsPerInch)
{
    switch (style.sizeUnit) {
    case 0: return unitsPerInch * style.explicitWidth / 720.0;
    case 1: return unitsPerInch * style.explicitWidth / 254.0;
    default: return style.explicitWidth;
    }
}
} // namespace

double CVxTextParts::GetCrossSize(const TEXT_STYLE& style) const
{
    // The character's extent across its line: height for horizontal text, scaled by the height
    // percent in mode 2; width for vertical text, from the width percent in mode 1 or the explicit
    // width in mode 3.
    const double s = GetSizeInUnits(style);
    if (m_direction == kHorizontal)
        return style.widthMode == 2 ? s * style.heightPercent / 100.0 : s;
    if (style.widthMode == 1)
        return s * style.widthPercent / 100.0;
    if (style.widthMode == 3)
        return WidthInUnits(style, m_unitsPerInch);
    return s;
}

double CVxTextParts::GetLimitLength(int32_t along) const
{
    const DRect box = Box();
    // A non-zero argument asks for the length along the lines (width of a horizontal box, height
    // of a vertical one), 0 for the length across them.
    return (m_direction == kHorizontal) == (along != 0) ? box.Width() : box.Height();
}

std::optional<GdiFont> CVxTextParts::CreateStyleFont(const TEXT_STYLE& style, double angle) const
{
    const ENUMLOGFONTA* face = InstalledFaceList().Find(style.Face());
    if (!face)
        return std::nullopt;
    const bool vertical = m_direction == kVertical;
    // Tenths of a degree within one full turn: a stored angle may be any
    // number, and only its direction counts.
    const double tenths = std::fmod(angle * kRadToTenths, 3600.0);
    // Example: an angle of 7 radians is 4010.7 tenths, 410.7 after the wrap, rounded to 411; a
    // non-finite angle counts as 0.
    const int32_t turn = std::isfinite(tenths) ? RoundHalfAway(tenths) : 0;
    // Vertical text in a Shift-JIS face uses the face's "@" form, and for it height and width swap
    // roles below.
    const bool rotated = vertical && face->elfLogFont.lfCharSet == SHIFTJIS_CHARSET;
    int32_t t = RoundHalfAway(GetSizeInUnits(style));
    int32_t w = 0;
    LOGFONTA lf = face->elfLogFont;
    lf.lfWeight = (style.styleBits & TEXT_STYLE::kBold) ? 700 : FW_NORMAL;
    // An own slant angle is sheared onto the outlines instead.
    lf.lfItalic = (style.styleBits & TEXT_STYLE::kItalic) && style.slantMode != 1 ? 1 : 0;
    lf.lfUnderline = 0;
    lf.lfStrikeOut = 0;
    lf.lfQuality = 2;
    // The width modes start from the face's average character width at the plain height; for an
    // "@" face the values are swapped around the percentage, so the width percent scales the
    // height field. If the test font fails the width stays 0, the font's default. Example: height
    // 100, average width 50 and width percent 80 give width 40.
    if (style.widthMode != 0) {
        LOGFONTA test = lf;
        test.lfHeight = t;
        test.lfWidth = 0;
        if (const std::optional<GdiFont> font = GdiFont::Create(test))
            w = font->GetTextMetrics().tmAveCharWidth;
        if (rotated)
            std::swap(t, w);
        if (style.widthMode == 1)
            w = RoundHalfAway(w * style.widthPercent / 100.0);
        else if (style.widthMode == 2)
            t = RoundHalfAway(t * style.heightPercent / 100.0);
        else if (style.widthMode == 3)
            w = RoundHalfAway(WidthInUnits(style, m_unitsPerInch));
        if (rotated)
            std::swap(t, w);
    }
    lf.lfHeight = -t;
    lf.lfWidth = w;
    // Escapements are tenths of a degree counterclockwise; vertical text turns its baseline a
    // further 90 degrees clockwise.
    lf.lfEscapement = vertical ? -900 + turn : turn;
    lf.lfOrientation = turn;
    if (rotated)
        CopyFaceField(lf.lfFaceName, LF_FACESIZE, "@" + style.Face());
    else
        CopyFaceField(lf.lfFaceName, LF_FACESIZE, style.Face());
    return GdiFont::Create(lf);
}

void CVxTextParts::MeasureAdvances()
{
    TEXT_BUFFER& b = *m_buffer;
    StyleFonts fonts(*this);
    for (int32_t j = 0; j < b.lineCount; ++j) {
        const int32_t end = b.lines[std::size_t(j)].first + b.lines[std::size_t(j)].count;
        for (int32_t i = b.lines[std::size_t(j)].first; i < end;) {
            const int32_t bytes = CharBytes(i, end);
            const TEXT_STYLE& style = StyleAt(i);
            const GdiFont* font = fonts.For(style, b.styleIndex[std::size_t(i)]);
            // Advances are the font's pixel advance over its pixels per unit; with no font or a
            // zero advance a two-byte character takes the full size and a single byte half. The
            // second byte gets 0 so sums over bytes stay correct.
            double advance = font ? font->CharAdvancePixels(CharCode(i, end)) / font->PixelsPerUnit() : 0.0;
            if (advance == 0)
                advance = GetSizeInUnits(style) / (bytes == 2 ? 1.0 : 2.0);
            b.advances[std::size_t(i)] = advance;
            if (bytes == 2)
                b.advances[std::size_t(i) + 1] = 0;
            i += bytes;
        }
    }
}

namespace {
// The start of a character after one that ends at e with advance p.
double NextPosition(double e, double p, double a, double spacing)
{
    // Spacing is a percentage of the mean of both advances, and the start never falls more than
    // half the previous advance before its end: advances 100 and 100 at spacing 20 give e + 20; at
    // -150 the candidate e - 150 is raised to e - 50.
    const double candidate = spacing != 0 ? e + spacing * (p + a) / 200.0 : e;
    return std::max(candidate, e - p / 2);
}
} // namespace

double CVxTextParts::PlaceCharacter(int32_t i, int32_t previous, int32_t bytes, double spacing)
{
    TEXT_BUFFER& b = *m_buffer;
    const double a = b.advances[std::size_t(i)];
    double position = 0;
    if (previous >= 0) {
        const double p = b.advances[std::size_t(previous)];
        position = NextPosition(b.positions[std::size_t(previous)] + p, p, a, spacing);
    }
    b.positions[std::size_t(i)] = position;
    // The second byte of a two-byte character is given the character's end.
    if (bytes == 2)
        b.positions[std::size_t(i) + 1] = position + a;
    return position;
}

double CVxTextParts::PlaceLine(int32_t j)
{
    TEXT_BUFFER& b = *m_buffer;
    TEXT_LINE& line = b.lines[std::size_t(j)];
    // A spread line keeps the spacing SpreadLine gave it; any other line uses the object's
    // spacing.
    const double spacing = line.mode == TEXT_LINE::kOwnSpacing ? line.spacing : m_charSpacing;
    const int32_t end = line.first + line.count;
    double extent = 0;
    int32_t previous = -1;
    for (int32_t i = line.first; i < end;) {
        const int32_t bytes = CharBytes(i, end);
        const double a = b.advances[std::size_t(i)];
        const double position = PlaceCharacter(i, previous, bytes, spacing);
        extent = b.text[std::size_t(i)] == '\n' ? position : position + a;
        previous = i;
        i += bytes;
    }
    line.extent = extent;
    // Only the last line writes its extent into the slot just past its bytes, so the text's end
    // has a position too.
    if (j == b.lineCount - 1)
        b.positions[std::size_t(end)] = extent;
    return extent;
}

void CVxTextParts::InsertLine(int32_t after)
{
    TEXT_BUFFER& b = *m_buffer;
    std::move_backward(b.lines.begin() + after + 1, b.lines.begin() + b.lineCount, b.lines.begin() + b.lineCount + 1);
    b.lines[std::size_t(after) + 1] = TEXT_LINE{};
    ++b.lineCount;
}

void CVxTextParts::RemoveLine(int32_t index)
{
    TEXT_BUFFER& b = *m_buffer;
    std::move(b.lines.begin() + index + 1, b.lines.begin() + b.lineCount, b.lines.begin() + index);
    --b.lineCount;
}

int32_t CVxTextParts::BreakLine(int32_t j)
{
    TEXT_BUFFER& b = *m_buffer;
    TEXT_LINE& line = b.lines[std::size_t(j)];
    line.offset = 0;
    line.mode = 0;
    line.spacing = m_charSpacing;
    // The line is placed afresh with the object's spacing and split at the first character after
    // the line's first whose end passes the limit, so a line always keeps its first character.
    // Returns 1 when the rest became line j + 1. Example: a limit of 1000 and rule-free characters
    // 100 long keep ten; the eleventh ends at 1100 and starts the next line.
    const double limit = GetLimitLength(1);
    const int32_t first = line.first;
    const int32_t end = first + line.count;
    int32_t previous = -1;
    int32_t kept = -1;
    for (int32_t i = first; i < end;) {
        const int32_t bytes = CharBytes(i, end);
        const double a = b.advances[std::size_t(i)];
        const double position = PlaceCharacter(i, previous, bytes, m_charSpacing);
        const bool lineFeed = b.text[std::size_t(i)] == '\n';
        line.extent = lineFeed ? position : position + a;
        if (previous >= 0 && !lineFeed && position + a > limit) {
            // A run of characters that may not start a line stays together:
            // squeezed in with the line, or moved on with the character
            // before it.
            int32_t runEnd = i + bytes;
            if (kinsoku::MayNotStartLine(CharCode(i, end)))
                while (runEnd < end && b.text[std::size_t(runEnd)] != '\n' &&
                       kinsoku::MayNotStartLine(CharCode(runEnd, end)))
                    runEnd += CharBytes(runEnd, end);
            const int32_t upTo = runEnd - first;
            int32_t decision = CheckKinsoku(j, CharCode(previous, end), CharCode(i, end), upTo);
            // A character that may not start a line still takes the previous one with it when
            // squeezing is refused, unless that one is the line's first.
            if (decision == 0 && kinsoku::MayNotStartLine(CharCode(i, end)) && previous > first)
                decision = 2;
            // Decision 1 squeezes the run in by spreading the line to the limit; 2 moves the
            // previous character on and spreads the rest; otherwise the line breaks before the
            // overflowing character.
            switch (decision) {
            case 1:
                line.extent = SpreadLine(j, upTo);
                kept = upTo;
                break;
            case 2:
                line.extent = SpreadLine(j, previous - first);
                kept = previous - first;
                break;
            default:
                line.extent = b.positions[std::size_t(previous)] + b.advances[std::size_t(previous)];
                kept = i - first;
                break;
            }
            break;
        }
        previous = i;
        i += bytes;
    }
    // No split when nothing was held back (the line fits, or decision 1 kept it whole) or the line
    // table is full.
    if (kept < 0 || kept >= line.count) {
        if (j == b.lineCount - 1)
            b.positions[std::size_t(end)] = line.extent;
        return 0;
    }
    if (b.lineCount >= TEXT_BUFFER::kMaxLines)
        return 0;
    const uint16_t count = line.count;
    InsertLine(j);
    TEXT_LINE& head = b.lines[std::size_t(j)];
    TEXT_LINE& rest = b.lines[std::size_t(j) + 1];
    head.count = uint16_t(kept);
    rest.first = uint16_t(first + kept);
    rest.count = uint16_t(count - kept);
    rest.spacing = m_charSpacing;
    return 1;
}

int32_t CVxTextParts::CheckKinsoku(int32_t j, uint32_t previous, uint32_t code, int32_t bytes)
{
    const TEXT_BUFFER& b = *m_buffer;
    const TEXT_LINE& line = b.lines[std::size_t(j)];
    // The line up to the run's end is placed as if at spacing -50; 1 means it then ends within the
    // limit. Example: eleven characters 100 long step by 50 and end at 600. Otherwise 2 when the
    // previous character may not end a line and the bytes up to the run's end are more than these
    // two characters, 0 for a plain break.
    if (kinsoku::MayNotStartLine(code)) {
        const int32_t end = line.first + bytes;
        double position = 0, advance = 0;
        bool firstChar = true;
        for (int32_t i = line.first; i < end; i += CharBytes(i, end)) {
            const double a = b.advances[std::size_t(i)];
            if (!firstChar) {
                const double e = position + advance;
                position = std::max(e - (advance + a) * 50.0 / 200.0, e - advance / 2);
            }
            advance = a;
            firstChar = false;
        }
        return position + advance <= GetLimitLength(1) ? 1 : 0;
    }
    const int32_t pair = (previous > 0xFF ? 2 : 1) + (code > 0xFF ? 2 : 1);
    if (kinsoku::MayNotEndLine(previous) && bytes != pair)
        return 2;
    return 0;
}

double CVxTextParts::SpreadLine(int32_t j, int32_t bytes)
{
    TEXT_BUFFER& b = *m_buffer;
    TEXT_LINE& line = b.lines[std::size_t(j)];
    const int32_t end = line.first + bytes;
    int32_t characters = 0;
    double total = 0;
    for (int32_t i = line.first; i < end; i += CharBytes(i, end)) {
        ++characters;
        total += b.advances[std::size_t(i)];
    }
    const double firstAdvance = bytes > 0 ? b.advances[line.first] : 0.0;
    // Spreads the first bytes so they end at the limit; the formula is exact when all advances
    // match: eight characters of 100 on 1000 give (1000 − 800) × 200 / (800 + 100 × 6) ≈ 28.6,
    // seven gaps filling the 200. A run too long gets negative spacing, under two characters 0.
    const double divisor = total + firstAdvance * (characters - 2);
    const double spacing =
        characters < 2 || divisor == 0 ? 0.0 : (GetLimitLength(1) - total) * 200.0 / divisor;
    double position = 0, advance = 0;
    bool firstChar = true;
    for (int32_t i = line.first; i < end;) {
        const int32_t n = CharBytes(i, end);
        const double a = b.advances[std::size_t(i)];
        if (!firstChar)
            position = position + advance + spacing * (advance + a) / 200.0;
        b.positions[std::size_t(i)] = position;
        if (n == 2)
            b.positions[std::size_t(i) + 1] = position + a;
        advance = a;
        firstChar = false;
        i += n;
    }
    // Marked so that placing reuses this spacing and justifying leaves the line as it is.
    line.mode = TEXT_LINE::kOwnSpacing;
    line.spacing = spacing;
    return position + advance;
}

void CVxTextParts::AlignLine(int32_t j)
{
    TEXT_BUFFER& b = *m_buffer;
    TEXT_LINE& line = b.lines[std::size_t(j)];
    const double limit = GetLimitLength(1);
    const double free = std::max(limit - line.extent, 0.0);
    // Alignment 1 centres, 2 pushes to the far end, 3 justifies; any other leaves the offset. Free
    // space never goes below 0, so an overlong line is not shifted back.
    switch (m_alignment) {
    case 1: line.offset = free / 2; break;
    case 2: line.offset = free; break;
    case 3: {
        if (line.mode == TEXT_LINE::kOwnSpacing)
            break;
        const int32_t end = line.first + line.count;
        int32_t characters = 0;
        for (int32_t i = line.first; i < end && b.text[std::size_t(i)] != '\n'; i += CharBytes(i, end))
            ++characters;
        if (characters < 2) {
            line.offset = free / 2;
            break;
        }
        int32_t k = 0;
        for (int32_t i = line.first; i < end;) {
            const int32_t n = CharBytes(i, end);
            // Character k moves by k × free / (n − 1), capped at the last character so a trailing
            // line feed moves with it: three characters with 100 free move by 0, 50 and 100.
            const double shift = std::min(k, characters - 1) * free / (characters - 1);
            b.positions[std::size_t(i)] += shift;
            if (n == 2)
                b.positions[std::size_t(i) + 1] += shift;
            ++k;
            i += n;
        }
        line.extent = limit;
        break;
    }
    default: break;
    }
}

int32_t CVxTextParts::RelayoutLines(int32_t m)
{
    TEXT_BUFFER& b = *m_buffer;
    m = std::max(m, 0);
    // From line m on, lines not ending in a line feed are joined with the next, undoing soft
    // breaks; then each line is broken and aligned again, and lines BreakLine inserts are handled
    // by the same loop.
    for (int32_t j = m; j + 1 < b.lineCount;) {
        const TEXT_LINE& line = b.lines[std::size_t(j)];
        if (line.count > 0 && b.text[std::size_t(line.first + line.count - 1)] == '\n') {
            ++j;
            continue;
        }
        b.lines[std::size_t(j)].count = uint16_t(line.count + b.lines[std::size_t(j) + 1].count);
        RemoveLine(j + 1);
    }
    for (int32_t j = m; j < b.lineCount; ++j) {
        BreakLine(j);
        AlignLine(j);
        // Reaching the line limit drops the last line and cuts byteCount to the end of the new
        // last line, so the text past it is lost; 0 is returned.
        if (b.lineCount >= TEXT_BUFFER::kMaxLines) {
            --b.lineCount;
            const TEXT_LINE& last = b.lines[std::size_t(b.lineCount) - 1];
            b.byteCount = uint16_t(last.first + last.count);
            ComputeLinePositions(m);
            return 0;
        }
    }
    ComputeLinePositions(m);
    return 1;
}

double CVxTextParts::GetLineCrossSize(int32_t j)
{
    const TEXT_BUFFER& b = *m_buffer;
    const TEXT_LINE& line = b.lines[std::size_t(j)];
    // The largest cross size over every byte; an empty line takes the style of the previous line's
    // last byte, or the current style.
    if (line.count == 0) {
        const TEXT_LINE* before = j > 0 ? &b.lines[std::size_t(j) - 1] : nullptr;
        if (before && before->count > 0)
            return GetCrossSize(StyleAt(before->first + before->count - 1));
        return GetCrossSize(m_currentStyle);
    }
    double size = 0;
    for (int32_t i = line.first; i < line.first + line.count; ++i)
        size = std::max(size, GetCrossSize(StyleAt(i)));
    return size;
}

void CVxTextParts::ComputeLinePositions(int32_t m)
{
    TEXT_BUFFER& b = *m_buffer;
    for (int32_t i = std::max(m, 0); i < b.lineCount; ++i) {
        TEXT_LINE& line = b.lines[std::size_t(i)];
        line.crossSize = GetLineCrossSize(i);
        if (i == 0) {
            line.across = 0;
            continue;
        }
        const TEXT_LINE& before = b.lines[std::size_t(i) - 1];
        line.across = before.across + before.crossSize;
        if (m_lineSpacing != 0)
            line.across += (before.crossSize + line.crossSize) * m_lineSpacing / 200.0;
    }
}

int32_t CVxTextParts::EnsureMinimumAlong()
{
    const TEXT_BUFFER& b = *m_buffer;
    // The along side must be at least the largest style size and at least 1: a horizontal box
    // widens rightward, a vertical one grows upward from its bottom. Returns 1 when the box
    // changed.
    double m = 1.0;
    for (int32_t i = 0; i < b.styleCount; ++i)
        m = std::max(m, GetSizeInUnits(b.styles[std::size_t(i)]));
    DRect box = Box();
    if (m_direction == kHorizontal) {
        if (box.left + m <= box.right)
            return 0;
        box.right = box.left + m;
    } else {
        if (box.bottom - m >= box.top)
            return 0;
        box.top = box.bottom - m;
    }
    SetBox(box);
    return 1;
}

void CVxTextParts::FitAlong()
{
    const TEXT_BUFFER& b = *m_buffer;
    double longest = 0;
    for (int32_t j = 0; j < b.lineCount; ++j) {
        // Lines are re-placed and aligned without re-breaking, against the box length before
        // resizing; the box then gets the longest line plus 2 along.
        PlaceLine(j);
        AlignLine(j);
        longest = std::max(longest, b.lines[std::size_t(j)].extent);
    }
    const double length = longest + 2.0;
    if (length == GetLimitLength(1))
        return;
    DRect box = Box();
    if (m_direction == kHorizontal)
        box.right = box.left + length;
    else
        box.bottom = box.top + length;
    SetBox(box);
}

void CVxTextParts::FitAlongNoSmallerThan(const DRect& floor)
{
    FitAlong();
    DRect box = Box();
    box.right = std::max(box.right, floor.right);
    box.bottom = std::max(box.bottom, floor.bottom);
    SetBox(box);
}

int32_t CVxTextParts::FitAcross(int32_t force)
{
    const TEXT_BUFFER& b = *m_buffer;
    if (b.lineCount == 0)
        return 0;
    const TEXT_LINE& last = b.lines[std::size_t(b.lineCount) - 1];
    const double needed = last.across + last.crossSize;
    // The box across must reach the last line's far edge; without force it only grows, with force
    // it is set exactly. Vertical boxes move their left edge, since their lines stack leftward
    // from the right. A zero side becomes 1.
    if (GetLimitLength(0) >= needed && !force)
        return 0;
    const DRect before = Box();
    DRect box = before;
    if (m_direction == kHorizontal)
        box.bottom = box.top + needed;
    else
        box.left = box.right - needed;
    if (box.Width() == 0)
        box.right = box.left + 1;
    if (box.Height() == 0)
        box.bottom = box.top + 1;
    SetBox(box);
    return box == before ? 0 : 1;
}

int32_t CVxTextParts::Reflow()
{
    // The along side is fixed first so breaking uses it, then all lines are relaid, then the box
    // across is forced to them; returns 1 if the along side grew.
    const int32_t grew = EnsureMinimumAlong();
    RelayoutLines(0);
    FitAcross(1);
    return grew;
}

void CVxTextParts::SetInitialBox(const DRect& r)
{
    const double s = GetSizeInUnits(m_currentStyle);
    const bool horizontal = m_direction == kHorizontal;
    DRect box = Box();
    // A box under a tenth of an inch both ways is sized from r: with its corner inside r it
    // stretches to r's far edges, otherwise it takes r's size; across it then holds 5.4 character
    // sizes.
    if (box.Width() < 0.1 * m_unitsPerInch && box.Height() < 0.1 * m_unitsPerInch) {
        const bool inside = box.left >= r.left && box.left < r.right && box.top >= r.top && box.top < r.bottom;
        if (inside) {
            (horizontal ? box.right : box.left) = horizontal ? r.right : r.left;
            box.bottom = r.bottom;
        } else if (horizontal) {
            box.right = box.left + r.Width();
            box.bottom = box.top + r.Height();
        } else {
            box.right = box.left;
            box.left = box.right - r.Width();
            box.bottom = box.top + r.Height();
        }
        box.NormalizeRect();
        if (horizontal)
            box.bottom = box.top + 5.4 * s;
        else
            box.left = box.right - 5.4 * s;
    }
    // Either way the box ends at least an inch along and one character size across; vertical boxes
    // keep their right edge.
    if (horizontal) {
        box.right = box.left + std::max(m_unitsPerInch, box.Width());
        box.bottom = box.top + std::max(s, box.Height());
    } else {
        box.left = box.right - std::max(s, box.Width());
        box.bottom = box.top + std::max(m_unitsPerInch, box.Height());
    }
    SetBox(box);
}

void CVxTextParts::ScaleText(double sx, double sy)
{
    if (sx != sy)
        ScaleNonUniform(sx, sy);
    else
        ScaleUniform(sx);
}

void CVxTextParts::ScaleSizes(double x)
{
    TEXT_BUFFER& b = *m_buffer;
    for (int32_t i = 0; i < b.styleCount; ++i) {
        TEXT_STYLE& style = b.styles[std::size_t(i)];
        style.size = ClampSize(x * style.size + 0.5);
        if (style.widthMode == 3)
            style.explicitWidth = ClampSize(x * style.explicitWidth + 0.5);
    }
}

void CVxTextParts::ScaleUniform(double x)
{
    ScaleSizes(x);
    MeasureAdvances();
    const int32_t lines = m_buffer->lineCount;
    RelayoutLines(0);
    // Up to 50 rounds nudge every size 5 % up when the text breaks into fewer lines, or down when
    // into more, to regain the original line count; the loop can end with the count still
    // different.
    for (int32_t round = 0; round < 50 && m_buffer->lineCount != lines; ++round) {
        ScaleSizes(m_buffer->lineCount < lines ? 1.05 : 0.95);
        MeasureAdvances();
        RelayoutLines(0);
    }
}

void CVxTextParts::ScaleNonUniform(double sx, double sy)
{
    const bool horizontal = m_direction == kHorizontal;
    bool measure = false;
    // Advances are measured again only when the stretched axis runs along the lines (x for
    // horizontal text, y for vertical).
    if (sx != 1) {
        StretchStylesX(sx);
        measure |= horizontal;
    }
    if (sy != 1) {
        StretchStylesY(sy);
        measure |= !horizontal;
    }
    if (measure)
        MeasureAdvances();
    FitAlongNoSmallerThan(Box());
    const DRect o = Box();
    ComputeLinePositions(0);
    FitAcross(1);
    const DRect bb = Box();
    // The box keeps its fitted size unless the lines need more across; then the larger size is
    // applied from the original top (horizontal) or left (vertical) edge.
    DRect result = o;
    if (horizontal && o.Height() < bb.Height())
        result = {bb.left, o.top, bb.right, o.top + bb.Height()};
    else if (!horizontal && o.Width() < bb.Width())
        result = {o.left, bb.top, o.left + bb.Width(), bb.bottom};
    SetBox(result);
}

double CVxTextParts::FontMetric(const TEXT_STYLE& style, int32_t metric) const
{
    // Measured as horizontal writing: the metrics of the upright face.
    CVxTextParts probe;
    probe.m_unitsPerInch = m_unitsPerInch;
    const std::optional<GdiFont> font = probe.CreateStyleFont(style, 0.0);
    if (!font)
        return GetSizeInUnits(style) / (metric == 0 ? 1.0 : 2.0);
    const TEXTMETRICA tm = font->GetTextMetrics();
    return metric == 0 ? tm.tmHeight : tm.tmAveCharWidth;
}

int32_t CVxTextParts::FindSizeForMetric(const TEXT_STYLE& style, double target, int32_t metric)
{
    TEXT_STYLE probe = style;
    probe.widthMode = 0;
    auto at = [&](int32_t size) {
        probe.size = uint16_t(size);
        return FontMetric(probe, metric);
    };
    // The size is estimated by straight-line interpolation between the metrics at kMinSize and at
    // the style's size, then stepped by 10 across the target. Example: 5 at 10 and 50 at 100 with
    // target 100 give x ≈ 2.11 and a first try of 200.
    const int32_t s0 = style.size;
    const double m10 = at(kMinSize);
    const double m0 = at(s0);
    const double x = (target - m10) / (m0 == m10 ? 1.0 : m0 - m10);
    if (x < 1 && s0 == kMinSize)
        return kMinSize;
    if (x > 1 && s0 == kMaxSize)
        return kMaxSize;
    int32_t n = std::clamp(TruncToInt(x * (s0 - kMinSize) + 0.5) + kMinSize, kMinSize, kMaxSize);
    double measured = at(n);
    if (measured > target) {
        while (n > kMinSize && measured > target) {
            n -= 10;
            measured = at(std::max(n, kMinSize));
        }
    } else if (measured < target) {
        while (n < kMaxSize && measured < target) {
            n += 10;
            measured = at(std::min(n, kMaxSize));
        }
        // Stepping up ends one below the first size reaching the target; stepping down ends at the
        // first size at or below it.
        n -= 1;
    }
    return std::clamp(n, kMinSize, kMaxSize);
}

namespace {
uint16_t& PercentOf(TEXT_STYLE& style, int32_t mode) { return mode == 1 ? style.widthPercent : style.heightPercent; }
} // namespace

// Stretching along one axis of the page: for x the width percent (mode 1)
// carries the stretch and the height percent (mode 2) keeps the other
// metric; y is the mirror image.
static void StretchStyles(CVxTextParts& part, TEXT_BUFFER& b, double c, bool axisX,
                          const std::function<double(const TEXT_STYLE&, int32_t)>& metric,
                          const std::function<int32_t(const TEXT_STYLE&, double, int32_t)>& findSize)
{
    const bool horizontal = part.GetDirection() == CVxTextParts::kHorizontal;
    // For horizontal text stretched along x, O is the average width that carries the stretch and M
    // the height kept; the roles swap for y and for vertical text.
    const int32_t mMetric = horizontal == axisX ? 0 : 1; // M: height or average width
    const int32_t oMetric = 1 - mMetric;
    const int32_t stretchMode = axisX ? 1 : 2;
    const int32_t keepMode = axisX ? 2 : 1;
    for (int32_t i = 0; i < b.styleCount; ++i) {
        TEXT_STYLE& st = b.styles[std::size_t(i)];
        // Explicit-width styles scale the explicit width for x and the size for y, without
        // metrics.
        if (st.widthMode == 3) {
            uint16_t& field = axisX ? st.explicitWidth : st.size;
            field = ClampSize(c * field + 0.5);
            continue;
        }
        TEXT_STYLE natural = st;
        natural.widthMode = 0;
        // Growing a style already narrowed on this axis first undoes the narrowing: a width of
        // about 50 % stretched by 1.5 becomes 75 %; past 100 % the size grows instead.
        if (c > 1) {
            double h = c;
            if (st.widthMode == stretchMode) {
                const double ratio = c * metric(st, oMetric) / metric(natural, oMetric);
                if (ratio < 1) {
                    PercentOf(st, stretchMode) = ClampPercent(ratio * 100);
                    continue;
                }
                h = ratio;
            }
            const double oldM = metric(st, mMetric);
            st.size = ClampSize(h * st.size);
            st.widthMode = 0;
            const double newM = metric(st, mMetric);
            // A larger size also grew M, so the keep percent brings it back: a height of 100 that
            // becomes 200 is held at 50 %.
            if (newM > 0 && oldM / newM < 1) {
                st.widthMode = keepMode;
                PercentOf(st, keepMode) = uint16_t(std::max(TruncToInt(oldM / newM * 100), 10));
            }
            continue;
        }
        // Shrinking a plain style narrows it by c, at least 10 %: c = 0.6 gives 60 %.
        if (st.widthMode == 0) {
            st.widthMode = stretchMode;
            PercentOf(st, stretchMode) = uint16_t(std::max(TruncToInt(c * 100), 10));
        } else if (st.widthMode == stretchMode) {
            const double naturalO = metric(natural, oMetric);
            if (naturalO > 0)
                PercentOf(st, stretchMode) =
                    uint16_t(std::max(TruncToInt(c * metric(st, oMetric) / naturalO * 100), 10));
        } else {
            // Another mode first finds the plain size with the same M, then narrows O if still
            // wider than the target, or grows the size to reach the target and holds M with the
            // keep percent.
            const double target = c * metric(st, oMetric);
            const double oldM = metric(st, mMetric);
            const uint16_t oldSize = st.size;
            st.size = uint16_t(findSize(natural, oldM, mMetric));
            st.widthMode = 0;
            const double other = metric(st, oMetric);
            if (other > target && other > 0) {
                const int32_t percent = TruncToInt(target / other * 100);
                if (percent < 10) {
                    st.widthMode = stretchMode;
                    PercentOf(st, stretchMode) = 10;
                } else if (percent >= 100) {
                    PercentOf(st, stretchMode) = 100;
                } else {
                    st.widthMode = stretchMode;
                    PercentOf(st, stretchMode) = uint16_t(percent);
                }
            } else if (other < target) {
                TEXT_STYLE sized = st;
                st.size = uint16_t(findSize(sized, target, oMetric));
                const double newM = metric(st, mMetric);
                int32_t percent = newM > 0 ? std::min(TruncToInt(oldM / newM * 100), 100) : 100;
                // When M would fall under 10 %, the percent stays 10 and the size does not exceed
                // the old size.
                if (percent <= 9) {
                    percent = 10;
                    st.size = std::min(st.size, oldSize);
                }
                st.widthMode = keepMode;
                PercentOf(st, keepMode) = uint16_t(percent);
            }
        }
    }
}

void CVxTextParts::StretchStylesX(double c)
{
    StretchStyles(*this, *m_buffer, c, true, [this](const TEXT_STYLE& s, int32_t m) { return FontMetric(s, m); },
                  [this](const TEXT_STYLE& s, double t, int32_t m) { return FindSizeForMetric(s, t, m); });
}

void CVxTextParts::StretchStylesY(double c)
{
    StretchStyles(*this, *m_buffer, c, false, [this](const TEXT_STYLE& s, int32_t m) { return FontMetric(s, m); },
                  [this](const TEXT_STYLE& s, double t, int32_t m) { return FindSizeForMetric(s, t, m); });
}
