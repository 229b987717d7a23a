/*
 * Implements the print sheet's rules as free functions over plain values, the document and the
 * view's frame settings. Typed counts pass through TypedNumber, which reads a leading decimal
 * number after spaces, before ClampTypedCount or CorrectedCountText bound it to 1..kMaxCount.
 * LoadFrameRecord and ApplyFrameRecord form a round trip: the page loads a record from the
 * document and the view, the user edits it, and it is written back, with the back-side words
 * written only when both sides print.
 */
#include "app/print/PrintSheetRules.h"

#include "app/document/Kadri7Doc.h"
#include "paper/FormData.h"
#include "paper/PaperSizes.h"
#include "platform/core/Cp932.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace print_sheet {
namespace {

// The number at the start of the text, as the edit reads it; nothing when
// the text does not start with one.
std::optional<long long> TypedNumber(const std::string& text)
{
    // Only plain spaces are skipped here. strtoll itself also skips other leading whitespace and
    // accepts a sign, so " -3" reads as -3.
    const char* begin = text.c_str();
    while (*begin == ' ')
        ++begin;
    char* end = nullptr;
    const long long value = std::strtoll(begin, &end, 10);
    // strtoll leaves end at its start when no digits follow, which is how "no number" is told
    // apart from a typed 0. Text such as "12abc" still reads as 12, and a number too large for
    // long long comes back as LLONG_MAX, which the callers still bound to 999.
    if (end == begin)
        return std::nullopt;
    return value;
}

std::string Printf(const char* format, double a, double b)
{
    // snprintf truncates to the buffer and always terminates it, so an oversized value only
    // shortens the text.
    std::array<char, 96> buffer{};
    std::snprintf(buffer.data(), buffer.size(), format, a, b);
    return buffer.data();
}

} // namespace

int32_t ClampTypedCount(const std::string& text)
{
    const std::optional<long long> value = TypedNumber(text);
    // Examples: "0" and "-5" give 1, "1500" gives 999, "abc" gives 1.
    if (!value || *value < 1)
        return 1;
    return int32_t(std::min<long long>(*value, kMaxCount));
}

std::optional<std::string> CorrectedCountText(const std::string& text)
{
    const std::optional<long long> value = TypedNumber(text);
    // Unlike ClampTypedCount, an in-range number answers nothing, so the edit keeps the user's own
    // text; for example, " 12x" stays as typed.
    if (!value || *value <= 0)
        return std::string("1");
    if (*value > kMaxCount)
        return std::to_string(kMaxCount);
    return std::nullopt;
}

std::string PaperSummary(const FORMDATA& paper, int32_t horizontal, int32_t offsetX, int32_t offsetY)
{
    // The fixed pieces are converted from UTF-8 literals, while the maker and product names are
    // appended as they are stored in the paper record.
    std::string text = cp932::FromUtf8("ﾒｰｶｰ : ") + paper.CompanyName + cp932::FromUtf8(" / 型番 : ") +
                       paper.ProductName + "\r\n";
    text += cp932::FromUtf8("用紙 : ") + PaperSizeName(paper.PaperSize);
    // The size text follows the unit code, and an unknown unit adds no size. With tenth-millimetre
    // units the values are divided by ten first, so a Width of 910 shows as 91.0.
    switch (paper.UnitCode) {
    case kFormUnitMm: text += cp932::FromUtf8(Printf(" / %.1f×%.1fmm", paper.Width, paper.Height)); break;
    case kFormUnitInch: text += cp932::FromUtf8(Printf(" / %.1f×%.1f", paper.Width, paper.Height)) + "inch"; break;
    case kFormUnitTenthMm:
        text += cp932::FromUtf8(Printf(" / %.1f×%.1f", paper.Width / 10, paper.Height / 10)) + " mm";
        break;
    default: break;
    }
    // Any horizontal value other than 1 gives the second orientation text.
    text += cp932::FromUtf8(horizontal == 1 ? " / 縦置き\r\n" : " / 横置き\r\n");
    // Offsets are in 0.1 mm, so offsetX 15 and offsetY -5 show as 1.5 and -0.5.
    if (offsetX != 0 || offsetY != 0)
        text += cp932::FromUtf8(Printf("印刷位置微調整\t 横=%.1f, 縦=%.1f", offsetX / 10.0, offsetY / 10.0));
    else
        text += cp932::FromUtf8("印刷位置微調整\t指定なし");
    return text;
}

int32_t ScrollOffset(int32_t value, int32_t code, int32_t position)
{
    switch (code) {
    case kLineUp: value -= 1; break;
    case kLineDown: value += 1; break;
    case kPageUp: value -= 5; break;
    case kPageDown: value += 5; break;
    case kThumbPosition:
    case kThumbTrack: value = position; break;
    case kTop: value = 0; break;
    case kBottom: value = kMaxOffset; break;
    default: break;
    }
    // Relative steps and thumb positions can both leave the range, and the clamp brings every
    // result back. For example, value 198 with kPageDown gives 203 and then 200. kEndScroll and
    // unknown codes leave the value as it is, only clamped.
    return std::clamp(value, -kMaxOffset, kMaxOffset);
}

std::string OffsetText(int32_t tenths)
{
    std::array<char, 32> buffer{};
    // Example: -15 tenths gives "-1.5mm".
    std::snprintf(buffer.data(), buffer.size(), "%.1fmm", tenths / 10.0);
    return buffer.data();
}

bool CropMarksEnabled(const CKadri7Doc& doc) { return doc.Paper().LayoutKind != kFormLayoutPlain; }

PrintFrameRecord LoadFrameRecord(const CKadri7Doc& doc, const FramePrintSettings& view)
{
    PrintFrameRecord record;
    // The frame settings are copied from the view, and copies stays at the record's default of 1.
    record.frame = view;
    if (!CropMarksEnabled(doc))
        record.frame.cropMarks = 0;
    // A stored side outside 0..2 is clamped, and both flags are normalised to 0 or 1. alternate is
    // the inverse of the stored not-alternating word.
    record.side = std::clamp(doc.Print().printSide, 0, 2);
    record.startWithBack = doc.Print().startWithBack != 0 ? 1 : 0;
    record.alternate = doc.Print().noAlternateSides == 0 ? 1 : 0;
    return record;
}

FramePrintSettings ApplyFrameRecord(const PrintFrameRecord& record, CKadri7Doc& doc)
{
    doc.Print().printSide = record.side;
    // With one side printing, the start-with-back and not-alternating words keep their old values
    // in the document, so switching back to both sides finds them unchanged.
    if (record.side == 2) {
        doc.Print().startWithBack = record.startWithBack;
        doc.Print().noAlternateSides = record.alternate ? 0 : 1;
    }
    return record.frame;
}

} // namespace print_sheet
