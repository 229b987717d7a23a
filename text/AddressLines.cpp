/*
 * Turns an address frame's text into display lines, then fits and places its characters.
 * SplitAddressLines widens the text, takes the first non-blank line as the address, joins the
 * later lines into a remainder, and splits around the lot number. It then normalises dashes and
 * rewrites digits as kanji or ASCII according to AddressLineOptions. FitAddressStyle changes a
 * style's size, width ratio and character spacing until a caller-supplied measure of the longest
 * line fits the box. AddressUnitPlacer then lays out each unit on lines offset by the line
 * spacing, running right to left in vertical mode.
 */
#include "text/AddressLines.h"

#include "persons/AddressNumbers.h"
#include "framework/strings/WidthConversion.h"
#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"
#include "text/FrameTextStyle.h"

#include <algorithm>
#include <cmath>

namespace {

// Full-width spaces and stray half-width ones trimmed off both ends.
std::string TrimSpaces(std::string_view line)
{
    // Leading spaces of either width are removed in any order until neither kind starts the view.
    static const std::string wideSpace = Sjis("　");
    for (;;) {
        if (line.starts_with(' '))
            line.remove_prefix(1);
        else if (line.starts_with(wideSpace))
            line.remove_prefix(wideSpace.size());
        else
            break;
    }
    for (;;) {
        // A trailing full-width space goes only when cp932::CharLength reports a two-byte
        // character two bytes from the end, so a tail byte of another character is not taken for
        // one.
        if (line.ends_with(' '))
            line.remove_suffix(1);
        else if (line.size() >= 2 && line.ends_with(wideSpace)
                 && cp932::CharLength(line, line.size() - 2) == 2)
            line.remove_suffix(wideSpace.size());
        else
            break;
    }
    return std::string(line);
}

// Splits on CRLF only and always keeps the piece after the last break, so "a\r\nb\r\n" gives "a",
// "b" and "". The views point into the caller's string, which must outlive them.
std::vector<std::string_view> SplitAtLineBreaks(std::string_view text)
{
    std::vector<std::string_view> parts;
    for (std::size_t pos = text.find("\r\n"); pos != std::string_view::npos; pos = text.find("\r\n")) {
        parts.push_back(text.substr(0, pos));
        text.remove_prefix(pos + 2);
    }
    parts.push_back(text);
    return parts;
}

// For example, "１２３" counts, but "１" and "１２３４５" do not.
bool IsMarkedRun(const std::string& part)
{
    const int32_t run = LongestFullWidthDigitRun(part);
    return run >= 2 && run <= 4;
}

} // namespace

AddressLineOptions AddressLineOptions::FromStyle(const FRAME_TEXT_STYLE& style, const std::string& hyphenText)
{
    // Vertical means direction 0. The dash is the style's hyphen text only when hyphenReplace is
    // set; otherwise it is a fixed CP932 dash.
    return {style.direction == 0, style.toKanjiDigits != 0, style.kanjiVerticalOnly != 0,
            style.lotNumbersHorizontal != 0, style.hyphenReplace ? hyphenText : Sjis("‐")};
}

void SplitAddressLines(std::string_view text, std::vector<std::string>& lines, const AddressLineOptions& options)
{
    lines.clear();
    std::string work(text);
    ToFullWidth(work);

    // The address line is the first line with content; the lines after it
    // are joined into the remainder.
    std::string addressLine;
    std::string remainder;
    // Without any CRLF, the whole widened text is the address line, untrimmed.
    if (work.find("\r\n") == std::string::npos) {
        addressLine = work;
    } else {
        bool found = false;
        // Blank lines before the address are skipped. Every line after it is appended with its
        // break dropped, blank lines included.
        for (std::string_view line : SplitAtLineBreaks(work)) {
            if (found)
                remainder += line;
            else if (std::string trimmed = TrimSpaces(line); !trimmed.empty()) {
                addressLine = std::move(trimmed);
                found = true;
            }
        }
    }

    std::string before, number, rest;
    SplitAddressAtNumber(addressLine, before, number, rest);
    bool numberMarked = false, restMarked = false, remainderMarked = false;
    // Digit runs are marked only for vertical text that keeps its digits and sets lot numbers
    // horizontal, so ASCII conversion below happens only in that case.
    if (options.vertical && !options.toKanjiDigits && options.lotNumbersHorizontal) {
        numberMarked = IsMarkedRun(number);
        restMarked = IsMarkedRun(rest);
        remainderMarked = IsMarkedRun(remainder);
    }

    std::string whole = before + number + rest;
    if (!remainder.empty())
        whole += "\r\n" + remainder;
    ToFullWidth(whole);
    // The line-aware splitter overwrites the pieces from the first split.
    SplitAddressAtNumberLines(whole, before, number, rest);

    // With toKanjiDigits set but kanji false, neither branch runs, and the number keeps its line
    // breaks and full-width digits.
    const bool kanji = options.toKanjiDigits && (options.vertical || !options.kanjiVerticalOnly);
    ToFullWidth(number);
    NormalizeAddressDashes(number, options.dash);
    if (kanji) {
        StripAddressLineBreaks(number);
        NormalizeAddressDashes(number, options.dash);
        FullWidthDigitsToKanji(number);
    } else if (!options.toKanjiDigits) {
        StripAddressLineBreaks(number);
        NormalizeAddressDashes(number, options.dash);
        if (numberMarked)
            FullWidthDigitsToAscii(number);
    }

    ToFullWidth(rest);
    NormalizeAddressDashes(rest, options.dash);
    const auto convertDigits = [&](std::string& part) {
        if (kanji)
            FullWidthDigitsToKanji(part);
        else if (!options.toKanjiDigits && (restMarked || remainderMarked))
            FullWidthDigitsToAscii(part);
    };
    convertDigits(rest);
    if (!remainder.empty())
        convertDigits(number);

    whole = before + number + rest;
    // Empty lines are dropped, so blank remainder lines produce no output.
    for (std::string_view line : SplitAtLineBreaks(whole))
        if (!line.empty())
            lines.emplace_back(line);
}

AddressUnitPlacer::AddressUnitPlacer(const DRect& box, bool vertical, double size, double lineSpacing,
                                     double charSpacing)
    : m_box(box), m_vertical(vertical), m_size(size), m_lineSpacing(lineSpacing), m_charSpacing(charSpacing)
{
}

double AddressUnitPlacer::LineOffset(int32_t line) const
{
    if (line == 0)
        return 0.0;
    return m_lineSpacing / 100.0 * m_size * (line + 1) + m_size * line;
}

DRect AddressUnitPlacer::PlaceAddressUnit(double& position, DPoint extent, DPoint previous, int32_t line,
                                          bool singleByteRun) const
{
    const double offset = LineOffset(line);
    // With no previous unit (previous.x is zero) the unit starts at 0; otherwise the running
    // position is stretched by the spacing percent, so position 30 with spacing 20 gives 36.
    const double along = previous.x == 0.0 ? 0.0 : position + m_charSpacing / 100.0 * position;
    DRect rect;
    if (!m_vertical) {
        rect = {m_box.left + along, m_box.top + offset, m_box.left + along + extent.x, m_box.top + offset + extent.y};
        position += extent.x;
        return rect;
    }
    // Vertical lines move leftwards from the right edge. A single-byte run is shifted by half of
    // extent.x minus previous.y, less its own width, and advances by its height.
    double x = m_box.right - offset;
    if (singleByteRun)
        x += (extent.x - previous.y) / 2.0 - extent.x;
    const double y = m_box.top + along;
    rect = {x, y, x + extent.x, y + extent.y};
    position += singleByteRun ? extent.y : extent.x;
    return rect;
}

void FitAddressStyle(FRAME_TEXT_STYLE& style, double& workingSpacing, const FitBox& box,
                     const LongestLineMeasure& measure)
{
    const double A = box.along;
    // Converts box units to style.size units at 720 per inch.
    const double toPoints = 720.0 / box.unitsPerInch;
    const auto truncTenth = [](double value) { return std::trunc(10.0 * value) / 10.0; };
    double c = style.LayoutCharSpacing();
    double w = 100.0;
    if (style.sizeMode == 1)
        workingSpacing = c;
    // In mode 2, a given size is used only if it fits across; otherwise it counts as too big and
    // is rewritten.
    double s = box.across;
    bool tooBig = false;
    if (style.sizeMode == 2) {
        const double given = truncTenth(style.size / toPoints);
        if (given <= box.across)
            s = given;
        else
            tooBig = true;
    }
    const bool storesSize = style.sizeMode != 2 || tooBig;
    auto store = [&] {
        if (storesSize)
            style.size = int16_t(TruncToInt(s * toPoints));
        style.widthRatio = std::max(1.0, truncTenth(w));
    };
    const double L = measure(s, 100.0, c);
    if (L <= A) {
        store();
        return;
    }
    // L − L0 is positive because L > A ≥ L0. The spacing is scaled linearly, so A 90, L0 80, L 100
    // and c 20 give 10.
    if (style.sizeMode != 0 && c > 0) {
        const double L0 = measure(s, 100.0, 0.0);
        if (L0 <= A) {
            // Less spacing alone makes the line fit.
            style.charSpacing = int16_t(TruncToInt((A - L0) * c / (L - L0)));
            workingSpacing = style.charSpacing;
            store();
            return;
        }
        c = 0.0;
        style.charSpacing = 0;
        workingSpacing = 0.0;
    }
    // Mode 0 and an oversized mode 2 shrink the size by A/L; the other modes narrow the width
    // ratio instead.
    if (style.sizeMode == 0 || tooBig)
        s = s * A / L;
    else
        w = A / L * 100.0;
    store();

    // Uses the stored, truncated size, so later measures match what the style holds.
    const double sp = style.size / toPoints;
    if (style.sizeMode == 0) {
        if (const double again = measure(sp, 100.0, c); again > A) {
            s = sp * A / again;
            store();
        }
        return;
    }
    // Narrower in tenths from a tenth below the proportional width while
    // the line is too long, then wider spacing while it is short.
    // Counted in whole tenths.
    const double tenths = std::round(10.0 * style.widthRatio);
    // The width is stepped in tenths of a percent, and the count stops at 1.0: a widthRatio of
    // 80.0 starts at 799 and takes at most 789 steps, down to 10.
    w = FirstStepWhere(tenths - 1.0, -1.0, int32_t(std::max(0.0, tenths - 11.0)),
                       [&](double t) { return measure(sp, t / 10.0, c) > A && t > 10.0; })
        / 10.0;
    style.widthRatio = std::max(1.0, w);
    // Spacing rises by 1 from c+1, taking at most 100−c steps, and is capped at 100 when stored.
    if (measure(sp, style.widthRatio, c) < A)
        c = FirstStepWhere(c + 1.0, 1.0, int32_t(std::max(0.0, 100.0 - c)),
                           [&](double x) { return x < 100.0 && measure(sp, style.widthRatio, x) < A; });
    style.charSpacing = int16_t(TruncToInt(std::min(c, 100.0)));
    workingSpacing = style.charSpacing;
}
