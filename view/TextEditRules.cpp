/*
 * Keeps a caret and an anchor as byte offsets into the text part's CP932 text; the selection spans
 * the bytes between them. Each move steps over whole characters using cp932::CharLength, and edits
 * go through ReplaceText. Clamp pulls both offsets back inside the text after the part changes.
 * CaretLine turns the caret offset into a screen segment using the part's laid-out lines.
 */
#include "view/TextEditRules.h"

#include "platform/core/Cp932.h"
#include "text/TextParts.h"

#include <algorithm>

namespace {
// The start of the character before byte pos.
int32_t PreviousBoundary(const std::string& text, int32_t pos)
{
    // The scan runs from the start, since a character's start cannot be found walking backwards.
    // For example, with a one-byte character followed by a two-byte one, pos 3 visits 0, 1, 3 and
    // returns 1; pos 0 returns 0.
    int32_t at = 0, before = 0;
    while (at < pos) {
        before = at;
        at += int32_t(cp932::CharLength(text, std::size_t(at)));
    }
    return before;
}
} // namespace

TextEditRules::TextEditRules(CVxTextParts* part) : m_part(part)
{
    // A new editor starts with the caret at the end and no selection.
    MoveToEnd(true, false);
}

void TextEditRules::SetPart(CVxTextParts* part)
{
    m_part = part;
    // The offsets are kept and only limited to the new part's text length.
    Clamp();
}

void TextEditRules::Clamp()
{
    const int32_t n = m_part ? int32_t(m_part->GetText().size()) : 0;
    m_caret = std::clamp(m_caret, 0, n);
    m_anchor = std::clamp(m_anchor, 0, n);
}

bool TextEditRules::Type(const std::string& utf8)
{
    if (!m_part || utf8.empty())
        return false;
    // The input is converted first, so offsets count CP932 bytes, not UTF-8 bytes.
    const std::string text = cp932::FromUtf8(utf8);
    if (!m_part->ReplaceText(SelectionStart(), SelectionEnd(), text))
        return false;
    // SelectionStart still uses the unchanged caret and anchor, so the caret lands just after the
    // inserted text.
    m_caret = m_anchor = SelectionStart() + int32_t(text.size());
    Clamp();
    return true;
}

bool TextEditRules::Backspace()
{
    if (!m_part)
        return false;
    if (!HasSelection()) {
        if (m_caret == 0)
            return false;
        // Without a selection, the anchor moves back one character, so the range covers the
        // character before the caret.
        m_anchor = PreviousBoundary(m_part->GetText(), m_caret);
    }
    const int32_t start = SelectionStart();
    // ReplaceText's result is not checked here, and the caret moves to the start either way.
    m_part->ReplaceText(start, SelectionEnd(), {});
    m_caret = m_anchor = start;
    return true;
}

bool TextEditRules::Delete()
{
    if (!m_part)
        return false;
    if (!HasSelection()) {
        const std::string text = m_part->GetText();
        if (m_caret >= int32_t(text.size()))
            return false;
        // Selecting the next character lets Backspace delete it as a selection.
        m_anchor = m_caret + int32_t(cp932::CharLength(text, std::size_t(m_caret)));
    }
    return Backspace();
}

void TextEditRules::Move(int32_t characters, bool extend)
{
    if (!m_part)
        return;
    const std::string text = m_part->GetText();
    // Steps stop at either end of the text, and any unused count is dropped.
    for (; characters > 0 && m_caret < int32_t(text.size()); --characters)
        m_caret += int32_t(cp932::CharLength(text, std::size_t(m_caret)));
    for (; characters < 0 && m_caret > 0; ++characters)
        m_caret = PreviousBoundary(text, m_caret);
    if (!extend)
        m_anchor = m_caret;
}

void TextEditRules::MoveToEnd(bool end, bool extend)
{
    // MoveToEnd(false) and a null part both place the caret at 0.
    m_caret = end && m_part ? int32_t(m_part->GetText().size()) : 0;
    if (!extend)
        m_anchor = m_caret;
}

void TextEditRules::SelectAll()
{
    m_anchor = 0;
    // The anchor stays at 0 while the caret goes to the end, selecting everything.
    MoveToEnd(true, true);
}

bool TextEditRules::ToggleFlag(int32_t code)
{
    if (!m_part || !HasSelection())
        return false;
    // Code 7 tests the bold bit and code 8 the italic bit; any other code tests underline.
    const uint16_t mask = code == 7 ? TEXT_STYLE::kBold : code == 8 ? TEXT_STYLE::kItalic : TEXT_STYLE::kUnderline;
    bool all = true;
    // Each selected byte is tested. The style is turned off only when every byte already has it,
    // otherwise it is turned on.
    for (int32_t i = SelectionStart(); i < SelectionEnd(); ++i)
        all = all && (m_part->GetByteStyle(i).styleBits & mask);
    const int32_t on = all ? 0 : 1;
    int32_t status = 0;
    return m_part->ApplyStyleCodesToRange(true, SelectionStart(), SelectionEnd(), {{code, &on}}, &status) != 0;
}

void TextEditRules::CaretLine(DPoint& from, DPoint& to) const
{
    from = to = {};
    if (!m_part)
        return;
    const DRect box = m_part->Box();
    // The buffer is discarded afterwards only if this call expanded it, so an existing layout is
    // kept.
    const int32_t expanded = m_part->ExpandText();
    const TEXT_BUFFER& b = *m_part->Buffer();
    double along = 0, across = 0, size = m_part->GetCrossSize(m_part->GetCurrentStyle());
    for (int32_t j = 0; j < b.lineCount; ++j) {
        const TEXT_LINE& line = b.lines[std::size_t(j)];
        const int32_t end = line.first + line.count;
        const bool last = j + 1 == b.lineCount;
        // A caret at a line's end belongs to the next line, except on the last line. With no
        // lines, the caret sits at the box origin with the current style's cross size.
        if (m_caret < line.first || (m_caret >= end && !last))
            continue;
        across = line.across;
        size = line.crossSize;
        // A caret past the last line's characters sits at that line's extent.
        along = line.offset + (m_caret < end ? b.positions[std::size_t(m_caret)] : line.extent);
        break;
    }
    if (expanded)
        m_part->DiscardBuffer();
    // Horizontal text gets a downward segment of the line's cross size. Vertical text gets a
    // segment running leftward from the box's right edge.
    if (m_part->GetDirection() == CVxTextParts::kHorizontal) {
        from = {box.left + along, box.top + across};
        to = {box.left + along, box.top + across + size};
    } else {
        from = {box.right - across, box.top + along};
        to = {box.right - across - size, box.top + along};
    }
}
