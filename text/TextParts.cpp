/*
 * Keeps a text object's CP932 text either as a compact byte block or as an expanded fixed-capacity
 * buffer, and moves between the two forms as needed. Serialize writes and reads the layout fields,
 * the two decorations and the block, checking a loaded block before keeping it. Each text
 * operation calls ExpandText first and, only if that call created the buffer, compacts or discards
 * it again at the end, so nested calls share one buffer. Editing calls re-split lines at line
 * feeds, then run PackStyles, MeasureAdvances and Reflow in that order. In-place editing keeps the
 * host it opened the editor on in m_editHost until the editor is closed.
 */
#include "text/TextParts.h"

#include "framework/parts/EventDefine.h"
#include "framework/parts/PartsPage.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"

#include <algorithm>
#include <cstring>
#include <utility>

KADRI_IMPLEMENT_CLASS(CVxTextParts, CVxRectParts, 9, true)

CVxTextParts::CVxTextParts() = default;

// Copies every stored field and the compact block, but not the expanded buffer, the drag state or
// the edit host, so a copy of an expanded object gets the text as last compacted.
CVxTextParts::CVxTextParts(const CVxTextParts& other)
    : CVxRectParts(other), m_block(other.m_block), m_unitsPerInch(other.m_unitsPerInch),
      m_reserved1(other.m_reserved1), m_direction(other.m_direction), m_alignment(other.m_alignment),
      m_crossAlignment(other.m_crossAlignment), m_charSpacing(other.m_charSpacing),
      m_lineSpacing(other.m_lineSpacing), m_faceDeco(other.m_faceDeco), m_shadowDeco(other.m_shadowDeco),
      m_reserved2(other.m_reserved2), m_currentStyle(other.m_currentStyle)
{
}

CVxTextParts::~CVxTextParts() = default;

// The share argument is ignored; the clone comes from the copy constructor, so it starts
// unexpanded.
std::unique_ptr<CVxParts> CVxTextParts::Clone(int32_t) { return std::unique_ptr<CVxParts>(new CVxTextParts(*this)); }

void CVxTextParts::Serialize(Archive& ar)
{
    CVxRectParts::Serialize(ar);
    uint8_t deco[TEXT_DECO::kStoredSize];
    if (ar.IsStoring()) {
        // Folds any expanded buffer into m_block first so the written block matches the current
        // text.
        CompactText();
        ar << m_reserved1 << m_unitsPerInch << m_direction << m_alignment << m_crossAlignment << m_charSpacing
           << m_lineSpacing;
        PackTextDeco(deco, m_faceDeco);
        ar.WriteBytes(deco, sizeof deco);
        PackTextDeco(deco, m_shadowDeco);
        ar.WriteBytes(deco, sizeof deco);
        // An empty text has no block, so three zero counts stand in for it; the loader reads
        // exactly these three counts back.
        if (m_block.empty())
            ar << uint16_t(0) << uint16_t(0) << uint16_t(0);
        else
            ar.WriteBytes(m_block.data(), m_block.size());
        ar << m_reserved2;
        return;
    }
    const uint32_t schema = ar.GetObjectSchema();
    ar.SetObjectSchema(schema);
    // Drops both forms before reading, so nothing from an earlier text survives a load that fails
    // part way.
    m_buffer.reset();
    m_block.clear();
    ar >> m_reserved1 >> m_unitsPerInch >> m_direction >> m_alignment >> m_crossAlignment >> m_charSpacing >>
        m_lineSpacing;
    // Files up to 0x400 hold the shorter face decoration block and no shadow decoration at all.
    if (ar.FileVersion() > 0x400) {
        ar.ReadBytes(deco, sizeof deco);
        m_faceDeco = UnpackTextDeco(deco);
        ar.ReadBytes(deco, sizeof deco);
        m_shadowDeco = UnpackTextDeco(deco);
    } else {
        ar.ReadBytes(deco, TEXT_DECO::kOldStoredSize);
        m_faceDeco = UnpackOldTextDeco(deco);
        m_shadowDeco = DefaultShadowDeco();
    }
    uint16_t n = 0, s = 0, l = 0;
    ar >> n >> s >> l;
    // Rejects counts beyond the buffer capacities before any size is computed or memory allocated.
    if (n > TEXT_BUFFER::kMaxBytes || s > TEXT_BUFFER::kMaxStyles || l > TEXT_BUFFER::kMaxLines)
        ar.Fail(ArchiveException::badIndex);
    const std::size_t size = CompactBlockSize(n, s, l);
    // All three counts zero means an empty text, which stays with no block.
    if (n != 0 || s != 0 || l != 0) {
        // Asks the archive for the remaining bytes before allocating, so a truncated stream fails
        // instead of allocating a block it cannot fill.
        ar.RequireBytes(size - 6);
        std::vector<uint8_t> block(size);
        // The counts already read are put back in front so the block has the same layout
        // CompactFromBuffer writes.
        block[0] = uint8_t(n), block[1] = uint8_t(n >> 8);
        block[2] = uint8_t(s), block[3] = uint8_t(s >> 8);
        block[4] = uint8_t(l), block[5] = uint8_t(l >> 8);
        ar.ReadBytes(block.data() + 6, size - 6);
        if (!CheckCompactBlock(block))
            ar.Fail(ArchiveException::badIndex);
        m_block = std::move(block);
    }
    m_reserved2 = 0;
    if (schema != Archive::kNoSchema && schema >= 2)
        ar >> m_reserved2;
    if (n > 0) {
        // Read from the block: expanding it costs the whole buffer.
        const std::vector<TEXT_STYLE> styles = CompactStyles(m_block);
        // The current style becomes the style of the first text byte; an index past the style
        // table falls back to a default style.
        const uint8_t first = CompactFirstStyleIndex(m_block);
        m_currentStyle = first < styles.size() ? styles[first] : TEXT_STYLE{};
    }
}

int32_t CVxTextParts::ExpandText()
{
    // Returns 0 when the buffer already exists, telling the caller not to compact it afterwards; 1
    // means this call created it.
    if (m_buffer)
        return 0;
    // With no block the buffer starts empty rather than being decoded.
    m_buffer = m_block.empty() ? std::make_unique<TEXT_BUFFER>() : BufferFromCompact(m_block);
    return 1;
}

int32_t CVxTextParts::CompactText()
{
    if (!m_buffer)
        return 1;
    // A buffer with no bytes compacts to no block at all, which IsEmpty and Serialize treat as the
    // empty text.
    if (m_buffer->byteCount == 0)
        m_block.clear();
    else
        m_block = CompactFromBuffer(*m_buffer);
    m_buffer.reset();
    return 1;
}

int32_t CVxTextParts::BeginEdit(CVxPartsPage* page, CVxEventDefine* event)
{
    if (!event || IsLocked())
        return 1;
    // m_editHost is set only when the host actually opened an editor; FocusEdit and CancelEdit do
    // nothing without it.
    if (event->OpenTextEditor(this, page)) {
        m_editHost = event;
        if (page)
            page->SetActivePart(this);
    }
    return 1;
}

void CVxTextParts::FocusEdit(CVxPartsPage* page)
{
    // Only the page's active part may take focus, so a stale host on an inactive part is left
    // alone.
    if (page && page->GetActivePart() == this && m_editHost)
        m_editHost->FocusTextEditor();
}

void CVxTextParts::EndEdit(CVxPartsPage* page)
{
    // Ending and cancelling share one path: close the host's editor, then let the base class
    // finish.
    CancelEdit(page);
}

void CVxTextParts::CancelEdit(CVxPartsPage* page)
{
    if (page && page->GetActivePart() == this && m_editHost)
        std::exchange(m_editHost, nullptr)->CloseTextEditor();
    CVxRectParts::EndEdit(page);
}

int32_t CVxTextParts::IsEmpty()
{
    // While expanded, the buffer is the current text; the block may be out of date.
    if (m_buffer)
        return m_buffer->byteCount == 0 ? 1 : 0;
    return m_block.empty() ? 1 : 0;
}

int32_t CVxTextParts::CanSetStandardRatio() { return !IsLocked() && m_alignment == 0 ? 1 : 0; }

DRect CVxTextParts::Box() const { return BoundingBox(m_points.data(), int32_t(m_points.size())); }

void CVxTextParts::SetBox(const DRect& box)
{
    m_points = {{box.left, box.top}, {box.right, box.bottom}};
    RecalcPoints();
}

// Needs the expanded buffer; i is a byte index whose style index picks the entry in the style
// table.
const TEXT_STYLE& CVxTextParts::StyleAt(int32_t i) const { return m_buffer->styles[m_buffer->styleIndex[std::size_t(i)]]; }

int32_t CVxTextParts::CharBytes(int32_t i, int32_t end) const
{
    // A lead byte counts as two bytes only when its trail byte lies before end; a lead byte in the
    // last position of a line is taken as one byte.
    return i + 1 < end && cp932::IsLeadByte(m_buffer->text[std::size_t(i)]) ? 2 : 1;
}

uint32_t CVxTextParts::CharCode(int32_t i, int32_t end) const
{
    const uint32_t lead = m_buffer->text[std::size_t(i)];
    // A two-byte character packs as lead << 8 | trail; a single byte is its own code.
    return CharBytes(i, end) == 2 ? lead << 8 | m_buffer->text[std::size_t(i) + 1] : lead;
}

int32_t CVxTextParts::GetParam(int32_t code, void* block, int32_t)
{
    switch (code) {
    case propFaceNames: {
        auto& names = *static_cast<FaceNameList*>(block);
        const std::vector<TEXT_STYLE> styles =
            m_buffer ? std::vector<TEXT_STYLE>(m_buffer->styles.begin(), m_buffer->styles.begin() + m_buffer->styleCount)
                     : CompactStyles(m_block);
        // Only consecutive repeats are dropped: faces A, A, B, A give A, B, A. Names are appended
        // to whatever the list already holds.
        for (std::size_t i = 0; i < styles.size(); ++i)
            if (i == 0 || styles[i].Face() != styles[i - 1].Face())
                names.push_back(styles[i].Face());
        return 1;
    }
    case propTextSize:
    case propTextFlags:
    case propTextColor: return GetStyleValue(code, block);
    case propTextAlignment: *static_cast<int32_t*>(block) = m_alignment; return 1;
    case propTextVertical: *static_cast<int32_t*>(block) = m_direction == kVertical ? 1 : 0; return 1;
    default: return 0;
    }
}

int32_t CVxTextParts::SetParam(int32_t code, const void* block, int32_t)
{
    if (code != propFaceNames)
        return 0;
    const auto& pairs = *static_cast<const FaceNameReplaceList*>(block);
    // Each style whose face matches the first pair with that old name is renamed; the text is not
    // laid out again.
    const int32_t expanded = ExpandText();
    for (int32_t i = 0; i < m_buffer->styleCount; ++i) {
        TEXT_STYLE& style = m_buffer->styles[std::size_t(i)];
        const std::string face = style.Face();
        const auto pair = std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == face; });
        if (pair != pairs.end())
            style.SetFace(pair->second);
    }
    if (expanded)
        CompactText();
    return 1;
}

bool CVxTextParts::SetContent(const std::string& text, const std::vector<uint8_t>& indexes,
                              const std::vector<TEXT_STYLE>& styles)
{
    // Styles may not be empty, every byte needs exactly one index, and each index must name an
    // existing style.
    if (text.size() > std::size_t(TEXT_BUFFER::kMaxBytes) || styles.size() > std::size_t(TEXT_BUFFER::kMaxStyles) ||
        indexes.size() != text.size() || styles.empty())
        return false;
    for (uint8_t index : indexes)
        if (index >= styles.size())
            return false;
    const int32_t expanded = ExpandText();
    TEXT_BUFFER& b = *m_buffer;
    // The whole buffer is reset, so lines, advances and positions from the previous text do not
    // survive.
    b = TEXT_BUFFER{};
    b.styleCount = uint16_t(styles.size());
    std::copy(styles.begin(), styles.end(), b.styles.begin());
    m_currentStyle = styles.front();
    std::memcpy(b.text.data(), text.data(), text.size());
    std::copy(indexes.begin(), indexes.end(), b.styleIndex.begin());
    b.byteCount = uint16_t(text.size());
    const bool fits = SplitLinesAtLineFeeds();
    if (fits) {
        PackStyles();
        MeasureAdvances();
        Reflow();
    } else {
        // When the line limit is exceeded the object is left empty rather than half installed.
        b = TEXT_BUFFER{};
    }
    if (expanded)
        CompactText();
    return fits;
}

bool CVxTextParts::SplitLinesAtLineFeeds()
{
    TEXT_BUFFER& b = *m_buffer;
    const int32_t total = b.byteCount;
    b.lineCount = 0;
    if (total == 0)
        return true;
    int32_t start = 0;
    // Runs one step past the end so the text after the last line feed also closes a line.
    for (int32_t i = 0; i <= total; ++i) {
        if (i < total && b.text[std::size_t(i)] != '\n')
            continue;
        // Refuses a line that would fill the last slot, so at most kMaxLines - 1 lines are made.
        if (b.lineCount + 1 >= TEXT_BUFFER::kMaxLines)
            return false;
        // Each line keeps its own line feed: "ab\nc" gives lines [0,3) and [3,4); "ab\n" gives
        // [0,3) and an empty line [3,3).
        const int32_t end = i == total ? total : i + 1;
        TEXT_LINE line;
        line.first = uint16_t(start);
        line.count = uint16_t(end - start);
        line.spacing = m_charSpacing;
        b.lines[b.lineCount++] = line;
        start = end;
    }
    return true;
}

std::string CVxTextParts::GetText()
{
    const int32_t expanded = ExpandText();
    std::string text(reinterpret_cast<const char*>(m_buffer->text.data()), m_buffer->byteCount);
    // Nothing changed, so the buffer is dropped instead of compacted; the block is still intact.
    if (expanded)
        DiscardBuffer();
    return text;
}

TEXT_STYLE CVxTextParts::GetByteStyle(int32_t index)
{
    const int32_t expanded = ExpandText();
    const TEXT_STYLE style = index >= 0 && index < m_buffer->byteCount ? StyleAt(index) : m_currentStyle;
    if (expanded)
        DiscardBuffer();
    return style;
}

bool CVxTextParts::ReplaceText(int32_t from, int32_t to, const std::string& text)
{
    const int32_t expanded = ExpandText();
    TEXT_BUFFER& b = *m_buffer;
    const int32_t n = b.byteCount;
    // Out-of-range bounds are pulled inside the text: with 5 bytes, from -2 and to 9 become 0 and
    // 5.
    from = std::clamp(from, 0, n);
    to = std::clamp(to, from, n);
    const int32_t inserted = int32_t(text.size());
    const int32_t total = n - (to - from) + inserted;
    int32_t lineFeeds = 0;
    // Counts the line feeds that will remain outside the replaced range plus those being inserted,
    // to predict the line count before touching the buffer.
    for (int32_t i = 0; i < n; ++i)
        lineFeeds += (i < from || i >= to) && b.text[std::size_t(i)] == '\n';
    lineFeeds += int32_t(std::count(text.begin(), text.end(), '\n'));
    bool fits = total <= TEXT_BUFFER::kMaxBytes && lineFeeds < TEXT_BUFFER::kMaxLines - 1;
    int32_t style = -1;
    if (fits && inserted > 0) {
        // Inserted bytes take the style of the byte before the range, else the byte after it, else
        // the current style added to the table; -1 from FindOrAddStyle means the table is full.
        if (from > 0)
            style = b.styleIndex[std::size_t(from) - 1];
        else if (to < n)
            style = b.styleIndex[std::size_t(to)];
        else
            style = FindOrAddStyle(m_currentStyle);
        fits = style >= 0;
    }
    if (fits) {
        // Move the tail, then write the new bytes in.
        const std::size_t tail = std::size_t(n - to);
        // memmove because the tail's source and destination overlap when the text grows or
        // shrinks.
        std::memmove(&b.text[std::size_t(from + inserted)], &b.text[std::size_t(to)], tail);
        std::memmove(&b.styleIndex[std::size_t(from + inserted)], &b.styleIndex[std::size_t(to)], tail);
        std::memcpy(&b.text[std::size_t(from)], text.data(), text.size());
        // With nothing inserted the count is zero, so a style of -1 is never written.
        std::fill_n(&b.styleIndex[std::size_t(from)], inserted, uint8_t(std::max(style, 0)));
        b.byteCount = uint16_t(total);
        SplitLinesAtLineFeeds();
        PackStyles();
        MeasureAdvances();
        Reflow();
    }
    if (expanded)
        CompactText();
    return fits;
}
