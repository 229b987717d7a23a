// Operations of the free text object: scaling and handle drags with their
// key modes, fitting, mirroring, the host's settings for a new object and
// style changes over the style table.
#include "framework/parts/EventDefine.h"
#include "platform/core/WinMath.h"
#include "text/TextParts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr uint32_t kKeyShift = 4;
constexpr uint32_t kKeyControl = 8;

// Keeps the text expanded for the life of an operation and compacts it at
// the end when this operation expanded it.
class Expanded {
public:
    // m_mine is true only when ExpandText returned non-zero for this guard, so a guard made while
    // the text is already expanded leaves compaction to whoever expanded it.
    explicit Expanded(CVxTextParts& part) : m_part(part), m_mine(part.ExpandText() != 0) {}
    ~Expanded()
    {
        if (m_mine)
            m_part.CompactText();
    }
    // Copying is deleted so one guard owns each compaction; a copy would compact the text a second
    // time.
    Expanded(const Expanded&) = delete;
    Expanded& operator=(const Expanded&) = delete;

private:
    CVxTextParts& m_part;
    bool m_mine;
};

// Corner indices run clockwise from top-left: 0 top-left, 1 top-right, 2 bottom-right, and any
// other value falls to bottom-left (for example 5 gives bottom-left).
DPoint CornerOf(const DRect& box, int32_t corner)
{
    switch (corner) {
    case 0: return {box.left, box.top};
    case 1: return {box.right, box.top};
    case 2: return {box.right, box.bottom};
    default: return {box.left, box.bottom};
    }
}
} // namespace

// With no event, or with direct handles, the points scale freely about (ax, ay). Otherwise the
// smaller factor is used on both axes in the frame turned by m_angle, so the text keeps its
// proportions. The text is scaled last, inside an expansion guard.
void CVxTextParts::Scale(CVxEventDefine* event, double sx, double sy, double ax, double ay)
{
    if (IsLocked())
        return;
    if (!event || HasDirectHandles(event)) {
        // Factors whose magnitudes differ by under 0.01 are made equal, taking sx's sign. For
        // example sx 2.0 and sy -2.005 become 2.0 and 2.0.
        if (std::fabs(std::fabs(sx) - std::fabs(sy)) < 0.01)
            sy = sx;
        ScalePoints(ax, ay, GetPoints(), sx, sy);
    } else {
        // Signed minimum: sx 1.5 and sy 0.8 give 0.8 for both axes.
        const double s = std::min(sx, sy);
        ScaleTurned(GetPoints(), {ax, ay}, m_angle, s, s);
        sx = sy = s;
    }
    CommitPoints(1);
    Expanded text(*this);
    // Absolute values keep glyph sizes positive even when a negative factor mirrored the points.
    ScaleText(std::fabs(sx), std::fabs(sy));
}

// DragHandle reports the scale that the handle move produced. Only when the box changed size does
// the text follow: Shift scales uniformly by sx, Control alone reflows at the same glyph size, and
// neither scales each axis on its own. m_dragKeys is cleared after every move, so SetDragKeys has
// to set it again before each step.
void CVxTextParts::MoveHandle(CVxEventDefine*, int32_t handle, double dx, double dy)
{
    if (IsLocked())
        return;
    // -1 marks no remembered handle; SetDragKeys only restores a handle when this value is 0 or
    // more.
    m_dragHandleMemory = -1;
    double sx = 1, sy = 1;
    DragHandle(handle, dx, dy, sx, sy);
    if (sx != 1 || sy != 1) {
        Expanded text(*this);
        if ((m_dragKeys & kKeyShift) || !(m_dragKeys & kKeyControl))
            ScaleText(sx, (m_dragKeys & kKeyShift) ? sx : sy);
        else
            Reflow();
    }
    m_dragKeys = 0;
}

// Runs before a drag step and returns at once, leaving keys unchanged, when the event has no
// direct handles. With Shift, or without Control, it only restores a handle remembered from an
// earlier Control drag. With Control alone it makes a trial drag and relayout to correct delta and
// choose the handle, then undoes the trial.
void CVxTextParts::SetDragKeys(CVxEventDefine* event, uint32_t keyFlags, int32_t& handle, DPoint& delta,
                               const DPoint&)
{
    if (!HasDirectHandles(event))
        return;
    m_dragKeys = keyFlags;
    if ((keyFlags & kKeyShift) || !(keyFlags & kKeyControl)) {
        if (m_dragHandleMemory >= 0)
            handle = m_dragHandleMemory;
        return;
    }
    const bool horizontal = m_direction == kHorizontal;
    // With Control, handles 1 and 5 of horizontal text and 3 and 7 of vertical text are frozen by
    // zeroing the delta.
    if ((horizontal && (handle == 1 || handle == 5)) || (!horizontal && (handle == 3 || handle == 7))) {
        delta = {0, 0};
        return;
    }
    // The buffer is discarded, not compacted, and only when this call expanded it, so the trial
    // changes to the text are dropped.
    const int32_t expanded = ExpandText();
    // A copy of the points lets the trial drag be undone after the remap.
    const std::vector<DPoint> points = m_points;
    double sx = 1, sy = 1;
    DragHandle(handle, delta.x, delta.y, sx, sy);
    AnchorAfterRelayout(handle, delta);
    // For example horizontal handle 3 becomes 4 and 7 becomes 6, while vertical 1 becomes 0 and 5
    // becomes 6. The original handle is kept in m_dragHandleMemory. Handles outside 0–7 stay as
    // they are.
    static constexpr int32_t kHorizontalRemap[8] = {0, 1, 2, 4, 4, 5, 6, 6};
    static constexpr int32_t kVerticalRemap[8] = {0, 0, 2, 3, 4, 6, 6, 7};
    if (handle >= 0 && handle < 8) {
        const int32_t remapped = (horizontal ? kHorizontalRemap : kVerticalRemap)[handle];
        if (remapped != handle) {
            m_dragHandleMemory = handle;
            handle = remapped;
        }
    }
    if (expanded)
        DiscardBuffer();
    m_points = points;
    RecalcPoints();
}

// Reflows the text, then shifts the new box so the sides the rule keeps match the old box. It adds
// to delta how far the followed corner moved, rotated by m_angle into the frame delta is given in.
void CVxTextParts::AnchorAfterRelayout(int32_t handle, DPoint& delta)
{
    const DRect before = Box();
    Reflow();
    DRect after = Box();
    const bool horizontal = m_direction == kHorizontal;
    // Which sides of the box before stay (left, right, bottom) and which
    // corner the drag follows.
    struct Rule {
        bool keepRight, keepLeft, keepBottom;
        int32_t corner;
    };
    // Every branch below replaces this default. No rule sets both keepRight and keepLeft; if one
    // did, keepLeft would win because it is applied second.
    Rule rule{false, false, false, 1};
    if (horizontal) {
        if (handle == 0)
            rule = {true, false, true, 0};
        else if (handle == 3 || handle == 4)
            rule = {false, false, false, 2};
        else if (handle == 6 || handle == 7)
            rule = {true, false, false, 3};
        else
            rule = {false, false, true, 1};
    } else {
        if (handle == 0 || handle == 1)
            rule = {false, false, true, 0};
        else if (handle == 4)
            rule = {false, true, false, 2};
        else if (handle == 5 || handle == 6)
            rule = {false, false, false, 3};
        else
            rule = {false, true, true, 1};
    }
    // Example: horizontal handle 0 keeps right and bottom. If the right edge was 100 and is 80
    // after the reflow, dx is 20 and the box moves back right by 20.
    double dx = 0, dy = 0;
    if (rule.keepRight)
        dx = before.right - after.right;
    if (rule.keepLeft)
        dx = before.left - after.left;
    if (rule.keepBottom)
        dy = before.bottom - after.bottom;
    after.Offset(dx, dy);
    SetBox(after);
    // Example: corner 2 at (100, 50) before and (120, 50) after gives a shift of (20, 0), which is
    // added to delta.
    DPoint shift{CornerOf(after, rule.corner).x - CornerOf(before, rule.corner).x,
                 CornerOf(after, rule.corner).y - CornerOf(before, rule.corner).y};
    // The shift is a displacement, so it is turned about the origin and not about the box.
    if (m_angle != 0)
        RotatePoint(DegToRad(m_angle), 0, 0, shift);
    delta.x += shift.x;
    delta.y += shift.y;
}

// The box keeps its top-left but takes the fitted size. The whole object is then offset so the
// top-left of the rotated bounding box stays where it was. Fitting along the text runs only when
// m_alignment is 0.
void CVxTextParts::SetStandardRatio()
{
    if (IsLocked())
        return;
    Corners corners;
    GetBoundCorners(corners, 0);
    const DRect boundBefore = BoundingBox(corners.data(), 4);
    const DRect before = Box();
    {
        Expanded text(*this);
        if (m_alignment == 0)
            FitAlong();
        FitAcross(1);
    }
    const DRect fitted = Box();
    SetBox({before.left, before.top, before.left + fitted.Width(), before.top + fitted.Height()});
    GetBoundCorners(corners, 0);
    const DRect boundAfter = BoundingBox(corners.data(), 4);
    Offset(boundBefore.left - boundAfter.left, boundBefore.top - boundAfter.top);
}

void CVxTextParts::Flip(CVxEventDefine*, int32_t leftRight) { FlipFoldingHalfTurns(leftRight); }

// Each null pointer in settings skips its field. Without an event, units per inch falls back to a
// fixed 254.
void CVxTextParts::ApplyTextSettings(CVxEventDefine* event, const TextSettings* settings)
{
    if (!settings)
        return;
    m_unitsPerInch = event ? event->GetUnitsPerInch() : 254.0;
    if (settings->values) {
        m_direction = settings->values[0];
        m_alignment = settings->values[1];
        m_crossAlignment = settings->values[2];
        // values[3] packs character spacing in its low 16 bits and line spacing in its high 16.
        // For example 0x00050003 gives charSpacing 3 and lineSpacing 5.
        m_charSpacing = int16_t(uint32_t(settings->values[3]) & 0xFFFF);
        m_lineSpacing = int16_t(uint32_t(settings->values[3]) >> 16);
    }
    if (settings->faceDeco)
        m_faceDeco = *settings->faceDeco;
    if (settings->shadowDeco)
        m_shadowDeco = *settings->shadowDeco;
    if (settings->style)
        m_currentStyle = *settings->style;
    if (settings->rect)
        SetInitialBox(*settings->rect);
}

// Kinds 1, 2 and 4 apply style codes 1, 2 and 23 (face, size, face colour) with relayout. Kind 3
// turns on or off the codes 7, 8, 9 and 41 (bold, italic, underline, shadow) without relayout.
// Kind 5 sets the alignment, and kind 6 picks vertical when its value is non-zero. The style kinds
// return 1 only when something changed and the status stayed done.
int32_t CVxTextParts::ChangeStyle(int32_t kind, const void* value, const void* argument, int32_t* status)
{
    int32_t local = kStatusDone;
    // result binds to the caller's status, or to a local when status is null, so the code below
    // can write it unconditionally.
    int32_t& result = status ? *status : local;
    result = kStatusDone;
    switch (kind) {
    case 1:
    case 2:
    case 4: {
        const TextStyleCodeList list{{kind == 1 ? 1 : kind == 2 ? 2 : 23, value}};
        return ApplyStyleCodes(true, list, &result) && result == kStatusDone ? 1 : 0;
    }
    case 3: {
        const auto* flags = static_cast<const int32_t*>(value);
        const auto* switches = static_cast<const int32_t*>(argument);
        static constexpr int32_t kCodes[4] = {7, 8, 9, 41};
        TextStyleCodeList list;
        // value and argument are read as four-entry arrays; only entries whose switch is non-zero
        // go into the list.
        for (int i = 0; i < 4; ++i)
            if (switches && switches[i])
                list.push_back({kCodes[i], &flags[i]});
        // With a null argument or no switch on, nothing is touched and 0 is returned.
        if (list.empty())
            return 0;
        return ApplyStyleCodes(false, list, &result) && result == kStatusDone ? 1 : 0;
    }
    case 5:
        return ApplyLayoutSettings(m_direction, *static_cast<const int32_t*>(value), m_crossAlignment, m_charSpacing,
                                   m_lineSpacing);
    case 6:
        return ApplyLayoutSettings(*static_cast<const int32_t*>(value) ? kVertical : kHorizontal, m_alignment,
                                   m_crossAlignment, m_charSpacing, m_lineSpacing);
    default: return 0;
    }
}

// Returns 0 when no value differs. Turning non-empty text swaps the box's width and height about
// its top-left, so 200×40 becomes 40×200. If any style has a non-zero widthMode, the text is
// refitted without shrinking below the old box; otherwise it is relaid at a minimum length.
int32_t CVxTextParts::ApplyLayoutSettings(int32_t direction, int32_t alignment, int32_t crossAlignment,
                                          int16_t charSpacing, int16_t lineSpacing)
{
    if (direction == m_direction && alignment == m_alignment && crossAlignment == m_crossAlignment &&
        charSpacing == m_charSpacing && lineSpacing == m_lineSpacing)
        return 0;
    Expanded text(*this);
    const DRect before = Box();
    bool refit = false;
    const bool turned = direction != m_direction;
    if (turned && !IsEmpty()) {
        SetBox({before.left, before.top, before.left + before.Height(), before.top + before.Width()});
        for (int32_t i = 0; i < m_buffer->styleCount; ++i)
            refit |= m_buffer->styles[std::size_t(i)].widthMode != 0;
    }
    m_direction = direction;
    m_alignment = alignment;
    m_crossAlignment = crossAlignment;
    m_charSpacing = charSpacing;
    m_lineSpacing = lineSpacing;
    if (refit) {
        // The box keeps at least the size it had before the exchange.
        MeasureAdvances();
        FitAlongNoSmallerThan(before);
        ComputeLinePositions(0);
        FitAcross(1);
    } else {
        // Vertical faces measure along the column.
        if (turned)
            MeasureAdvances();
        EnsureMinimumAlong();
        RelayoutLines(0);
        FitAcross(0);
    }
    return 1;
}

// The byte count is read under its own guard, so the range covers every byte;
// ApplyStyleCodesToRange expands the text again itself.
int32_t CVxTextParts::ApplyStyleCodes(bool relayout, const TextStyleCodeList& list, int32_t* status)
{
    const int32_t bytes = [&] {
        Expanded text(*this);
        return int32_t(m_buffer->byteCount);
    }();
    return ApplyStyleCodesToRange(relayout, 0, bytes, list, status);
}

// Each character (one or two bytes, from CharBytes) gets a copy of its style with the codes
// applied. The copy is matched or added in the table, and both bytes of a two-byte character take
// that index. A full table sets kStatusStylesFull and stops, leaving earlier characters changed.
// Relayout runs only when requested and when a code from 1 to 7 changed something.
int32_t CVxTextParts::ApplyStyleCodesToRange(bool relayout, int32_t from, int32_t to, const TextStyleCodeList& list,
                                             int32_t* status)
{
    int32_t local = kStatusDone;
    int32_t& result = status ? *status : local;
    result = kStatusDone;
    Expanded text(*this);
    TEXT_BUFFER& b = *m_buffer;
    // from is kept in 0..byteCount and to in from..byteCount. For example -3..999 over 10 bytes
    // becomes 0..10. An empty range skips the loop but still packs.
    from = std::clamp(from, 0, int32_t(b.byteCount));
    to = std::clamp(to, from, int32_t(b.byteCount));
    int32_t changed = 0;
    bool needsLayout = false;
    for (int32_t i = from; i < to;) {
        const int32_t bytes = CharBytes(i, to);
        TEXT_STYLE style = StyleAt(i);
        changed |= ApplyCodesToStyle(style, list, needsLayout);
        const int32_t index = FindOrAddStyle(style);
        if (index < 0) {
            result = kStatusStylesFull;
            break;
        }
        b.styleIndex[std::size_t(i)] = uint8_t(index);
        if (bytes == 2)
            b.styleIndex[std::size_t(i) + 1] = uint8_t(index);
        i += bytes;
    }
    PackStyles();
    // min covers a range starting at the end: with from 10 of 10 bytes, the style of byte 9 is
    // used.
    if (b.byteCount > 0)
        m_currentStyle = StyleAt(std::min(from, b.byteCount - 1));
    if (needsLayout && relayout)
        RelayoutAfterStyle();
    return changed;
}

// set converts the value to the field's type and writes it, and counts a change, only when it
// differs. Entries with a null value are skipped and unknown codes are ignored. Code 1 reads a
// NUL-terminated string, code 2 a uint16_t, and the rest an int32_t or a double.
int32_t CVxTextParts::ApplyCodesToStyle(TEXT_STYLE& s, const TextStyleCodeList& list, bool& relayout) const
{
    int32_t changed = 0;
    auto set = [&](auto& field, auto value, int32_t code) {
        using Field = std::remove_reference_t<decltype(field)>;
        if (field == Field(value))
            return;
        field = Field(value);
        changed = 1;
        // For example bold (code 7) asks for relayout, while underline (code 9) changes the style
        // but does not.
        relayout |= code >= 1 && code <= 7;
    };
    auto bit = [&](uint16_t mask, int32_t on, int32_t code) {
        set(s.styleBits, on ? s.styleBits | mask : s.styleBits & ~mask, code);
    };
    for (const TextStyleCode& entry : list) {
        if (!entry.value)
            continue;
        const auto i32 = [&] { return *static_cast<const int32_t*>(entry.value); };
        const auto dbl = [&] { return *static_cast<const double*>(entry.value); };
        const auto word = [&] { return RoundHalfAway(dbl()); };
        switch (entry.code) {
        case 1: {
            const std::string face(static_cast<const char*>(entry.value));
            if (face != s.Face()) {
                s.SetFace(face);
                changed = 1;
                relayout = true;
            }
            break;
        }
        case 2: set(s.size, *static_cast<const uint16_t*>(entry.value), 2); break;
        case 3: set(s.widthMode, i32(), 3); break;
        case 4: set(s.widthPercent, word(), 4); break;
        case 5: set(s.heightPercent, word(), 5); break;
        case 6: set(s.explicitWidth, word(), 6); break;
        case 7: bit(TEXT_STYLE::kBold, i32(), 7); break;
        case 8: bit(TEXT_STYLE::kItalic, i32(), 8); break;
        case 9: bit(TEXT_STYLE::kUnderline, i32(), 9); break;
        case 10: set(s.slantMode, i32(), 10); break;
        case 11: set(s.slantAngle, dbl(), 11); break;
        case 21: set(s.faceFill, i32(), 21); break;
        case 22: set(s.faceHatch, i32(), 22); break;
        case 23: set(s.faceColor, uint32_t(i32()), 23); break;
        case 24: set(s.faceHatchBack, uint32_t(i32()), 24); break;
        case 25: set(s.value80, i32(), 25); break;
        case 26: set(s.outlineOn, i32() ? 1 : 0, 26); break;
        case 27: set(s.value88, i32(), 27); break;
        case 28: set(s.outlineWidth, word(), 28); break;
        case 29: set(s.outlineColor, uint32_t(i32()), 29); break;
        case 41: set(s.shadowOn, i32() ? 1 : 0, 41); break;
        case 42: set(s.shadowX, word(), 42); break;
        case 43: set(s.shadowY, word(), 43); break;
        case 44: set(s.shadowFill, i32(), 44); break;
        case 45: set(s.shadowHatch, i32(), 45); break;
        case 46: set(s.shadowColor, uint32_t(i32()), 46); break;
        case 47: set(s.shadowHatchBack, uint32_t(i32()), 47); break;
        case 48: set(s.value128, i32(), 48); break;
        default: break;
        }
    }
    return changed;
}

// Searches linearly with SameTextStyle. When nothing matches, it packs first to free unused slots
// and then appends. It returns -1 when all kMaxStyles slots are still in use.
int32_t CVxTextParts::FindOrAddStyle(const TEXT_STYLE& style)
{
    TEXT_BUFFER& b = *m_buffer;
    for (int32_t i = 0; i < b.styleCount; ++i)
        if (SameTextStyle(b.styles[std::size_t(i)], style))
            return i;
    PackStyles();
    if (b.styleCount >= TEXT_BUFFER::kMaxStyles)
        return -1;
    b.styles[b.styleCount] = style;
    return b.styleCount++;
}

// Moves each style that some byte references down, keeping order, and rewrites every byte's index.
// For example, with styles 0–2 where only 0 and 2 are used, 2 becomes 1 and the count becomes 2.
// Every styleIndex must be below kMaxStyles.
void CVxTextParts::PackStyles()
{
    TEXT_BUFFER& b = *m_buffer;
    bool used[TEXT_BUFFER::kMaxStyles] = {};
    for (int32_t i = 0; i < b.byteCount; ++i)
        used[b.styleIndex[std::size_t(i)]] = true;
    uint8_t renumber[TEXT_BUFFER::kMaxStyles] = {};
    int32_t kept = 0;
    for (int32_t i = 0; i < b.styleCount; ++i) {
        if (!used[i])
            continue;
        renumber[i] = uint8_t(kept);
        b.styles[std::size_t(kept++)] = b.styles[std::size_t(i)];
    }
    for (int32_t i = 0; i < b.byteCount; ++i)
        b.styleIndex[std::size_t(i)] = renumber[b.styleIndex[std::size_t(i)]];
    b.styleCount = uint16_t(kept);
}

void CVxTextParts::RelayoutAfterStyle()
{
    MeasureAdvances();
    const DRect noted = Box();
    FitAlongNoSmallerThan(noted);
    // If fitting pushed the right edge past the noted box, line positions are computed anew;
    // otherwise the lines are only relaid.
    if (Box().right > noted.right)
        ComputeLinePositions(0);
    else
        RelayoutLines(0);
    FitAcross(1);
}

// Empty text returns 1 without writing block. For size or colour, block takes the first
// character's value even when the return is 0, and 0 means some byte differs. Other codes return
// 0.
int32_t CVxTextParts::GetStyleValue(int32_t code, void* block)
{
    Expanded text(*this);
    const TEXT_BUFFER& b = *m_buffer;
    if (b.byteCount == 0)
        return 1;
    const TEXT_STYLE& first = StyleAt(0);
    switch (code) {
    case propTextSize:
    case propTextColor: {
        if (code == propTextSize)
            *static_cast<uint16_t*>(block) = first.size;
        else
            *static_cast<COLORREF*>(block) = first.faceColor;
        for (int32_t i = 1; i < b.byteCount; ++i) {
            const TEXT_STYLE& s = StyleAt(i);
            if (code == propTextSize ? s.size != first.size : s.faceColor != first.faceColor)
                return 0;
        }
        return 1;
    }
    case propTextFlags: {
        auto& out = *static_cast<TextFlagValues*>(block);
        auto flags = [](const TEXT_STYLE& s) {
            return std::array<int32_t, 4>{(s.styleBits & TEXT_STYLE::kBold) ? 1 : 0,
                                          (s.styleBits & TEXT_STYLE::kItalic) ? 1 : 0,
                                          (s.styleBits & TEXT_STYLE::kUnderline) ? 1 : 0, s.shadowOn ? 1 : 0};
        };
        const auto head = flags(first);
        for (int k = 0; k < 4; ++k) {
            out.value[k] = head[std::size_t(k)];
            out.uniform[k] = 1;
        }
        for (int32_t i = 1; i < b.byteCount; ++i) {
            const auto f = flags(StyleAt(i));
            for (int k = 0; k < 4; ++k)
                if (out.uniform[k] && f[std::size_t(k)] != head[std::size_t(k)]) {
                    out.uniform[k] = 0;
                    // A flag that differs anywhere is reported as not uniform with value 1. For
                    // example, bold on the first byte and off on the third gives uniform 0 and
                    // value 1.
                    out.value[k] = 1;
                }
        }
        return 1;
    }
    default: return 0;
    }
}
