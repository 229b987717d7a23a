// The even-spaced name road of a frame's text: a person's name split into
// family and given name, spaced by the name-alignment table, fitted as one
// line, laid out character by character and drawn as outlines.
#include "text/FrameParts.h"
#include "text/FramePlacedText.h"

#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "text/NameSpacing.h"

#include <cmath>

namespace {

// The parts of a name and its row of the program's table; false when the
// name has no character.
bool FindNameEntry(std::string_view text, std::string& family, std::string& given, const NAME_ALIGN_ENTRY*& entry)
{
    NameAlignTable& table = NameAlignTable::Program();
    // The program's name-alignment table is loaded on first use.
    table.LoadIfEmpty();
    std::string spare;
    // The third part of the split is not used.
    SplitPersonName(text, family, given, spare);
    const int32_t familyCount = CVxFrameParts::CountChars(family);
    const int32_t givenCount = CVxFrameParts::CountChars(given);
    // Returns false only when both family and given name are empty; the row is then not looked up.
    if (familyCount < 1 && givenCount < 1)
        return false;
    entry = table.Find(familyCount, givenCount);
    return true;
}

// The characters of text, each as its own string.
std::vector<std::string> Characters(std::string_view text)
{
    std::vector<std::string> out;
    for (std::size_t pos = 0; pos < text.size();) {
        // Steps by CP932 character length, so each double-byte character stays whole.
        const std::size_t n = cp932::CharLength(text, pos);
        out.emplace_back(text.substr(pos, n));
        pos += n;
    }
    return out;
}

} // namespace

double CVxFrameParts::SpacedNameLength(std::string_view family, std::string_view given,
                                       const NAME_ALIGN_ENTRY* entry, double s, double w) const
{
    const NameGaps gaps = NameGaps::Of(entry);
    const LOGFONTA japanese = StyleLogFont(m_style.fontJapanese);
    const LOGFONTA alpha = StyleLogFont(m_style.fontAlpha);
    double length = 0.0;
    // Family and given name are measured separately, each with its own spacing from the table row.
    if (!family.empty())
        length += MeasureLine(family, japanese, alpha, s, w, gaps.family);
    if (!family.empty() && !given.empty())
        length += gaps.name / 100.0 * w / 100.0 * s;
    if (!given.empty())
        length += MeasureLine(given, japanese, alpha, s, w, gaps.given);
    return length;
}

void CVxFrameParts::FitSpacedName(std::string_view text)
{
    std::string family, given;
    const NAME_ALIGN_ENTRY* entry = nullptr;
    // A name with no characters leaves the style untouched.
    if (FindNameEntry(text, family, given, entry))
        FitSpacedNameText(family, given, entry);
}

double CVxFrameParts::FitSpacedNameText(std::string_view family, std::string_view given,
                                        const NAME_ALIGN_ENTRY* entry)
{
    // The fitter calls the lambda with each trial size and width ratio. The returned length is
    // what PrepareSpacedName uses for alignment.
    return FitSpacedNameStyle(m_style, TextFitBox(), [&](double s, double w) {
        return SpacedNameLength(family, given, entry, s, w);
    });
}

double CVxFrameParts::MeasureNameWidth(std::string_view family, std::string_view given,
                                       const NAME_ALIGN_ENTRY* entry) const
{
    // Measures at the current style size, converted to layout units without the floor of 1.
    return SpacedNameLength(family, given, entry, m_style.size * m_unitsPerInch / 720.0, m_style.widthRatio);
}

void CVxFrameParts::PrepareSpacedName(std::string_view family, std::string_view given,
                                      const NAME_ALIGN_ENTRY* entry)
{
    // Remembered so that size mode 2 can forbid the fit from growing the name past the stored
    // size.
    const int16_t remembered = m_style.size;
    double length = FitSpacedNameText(family, given, entry);
    if (m_style.sizeMode == 2 && m_style.size > remembered) {
        // For example a stored size of 100 fitted up to 140 is put back to 100, and the length is
        // measured again at that size.
        m_style.size = remembered;
        length = MeasureNameWidth(family, given, entry);
    }
    const NameGaps gaps = NameGaps::Of(entry);
    // The layout values are reset fully, then filled from the fitted style and the table's gaps.
    m_layout = {};
    m_layout.charSize = std::max(m_style.size * m_unitsPerInch / 720.0, 1.0);
    m_layout.widthRatio = m_style.widthRatio;
    m_layout.familyGap = gaps.family;
    m_layout.nameGap = gaps.name;
    m_layout.givenGap = gaps.given;
    const bool vertical = m_style.direction == 0;
    const FitBox box = TextFitBox();
    if (m_style.linePosition != 2 && box.across - m_layout.charSize > 0)
        m_layout.firstLineOffset = (box.across - m_layout.charSize) / (m_style.linePosition == 1 ? 2 : 1);
    // Slack is never negative, so an overlong name starts at the box edge. Alignment 1 centres it,
    // 2 ends it at the far edge, and others start it at the near edge.
    const double slack = std::max(box.along - length, 0.0);
    const double along = m_style.alignment == 1 ? slack / 2 : m_style.alignment == 2 ? slack : 0.0;
    (vertical ? m_layout.offsetY : m_layout.offsetX) = along;
}

void CVxFrameParts::LayoutNameGlyphs(std::vector<DRect>& cells, std::string_view family,
                                     std::string_view given) const
{
    std::optional<GdiFont> japanese;
    std::optional<GdiFont> alpha;
    // Unlike LayoutGlyphs, these fonts are created at the frame's angle.
    CreateStyleFont(japanese, m_style.fontJapanese, m_layout.charSize, m_layout.widthRatio, m_angle, 0);
    CreateStyleFont(alpha, m_style.fontAlpha, m_layout.charSize, m_layout.widthRatio, m_angle, 0);
    auto extents = [&](std::string_view part) {
        std::vector<DPoint> out;
        for (const std::string& character : Characters(part)) {
            // One-byte characters are measured with the alpha font; a missing font gives a zero
            // extent.
            const std::optional<GdiFont>& font = character.size() == 1 ? alpha : japanese;
            const SIZE size = font ? font->GetTextExtent(character) : SIZE{0, 0};
            out.push_back({double(size.cx), double(size.cy)});
        }
        return out;
    };
    const NameGaps gaps{m_layout.familyGap, m_layout.nameGap, m_layout.givenGap};
    cells = LayoutNameCells(extents(family), extents(given), gaps, m_layout.charSize, m_layout.widthRatio,
                            m_style.direction == 0);
}

GdiPen CVxFrameParts::SetupOutlinePen(int32_t joinKind) const
{
    // The pen width scales with the character size and the outline width, and is converted to
    // device units through m_unitsPerInch.
    const double width = m_style.size * 25.4 / 72.0 * m_style.outline.width / 1000.0 / 254.0 * m_unitsPerInch;
    GdiPen pen = GdiPen::Create(PS_SOLID, std::max(TruncToInt(width), 1), m_style.outline.color);
    // Join kind 1 is miter, 2 is bevel, and anything else is round.
    pen.join = joinKind == 1 ? PenJoin::miter : joinKind == 2 ? PenJoin::bevel : PenJoin::round;
    return pen;
}

void CVxFrameParts::DrawGlyphOutline(GdiDC& dc, const GdiFont& font, uint32_t code, double x, double y,
                                     const GdiPen& pen)
{
    // A code above 0xFF is split back into its lead and trail bytes.
    const std::string character = code > 0xFF ? std::string{char(code >> 8), char(code & 0xFF)}
                                               : std::string(1, char(code));
    QPainterPath path = font.TextPath(x, y, character);
    if (path.isEmpty())
        return;
    // Mirroring flips the glyph path about the frame's centre in logical units, before the device
    // transform.
    if (m_mirror & (kMirrorLeftRight | kMirrorTopBottom)) {
        const DPoint centre = BoundingBox(GetPoints(), int32_t(GetPointCount())).CenterPoint();
        QTransform mirror;
        mirror.translate(centre.x, centre.y);
        mirror.scale(m_mirror & kMirrorLeftRight ? -1 : 1, m_mirror & kMirrorTopBottom ? -1 : 1);
        mirror.translate(-centre.x, -centre.y);
        path = mirror.map(path);
    }
    QTransform toDevice;
    const QPointF zero = dc.MapToDevice(0, 0);
    toDevice.translate(zero.x(), zero.y());
    toDevice.scale(dc.ScaleX(), dc.ScaleY());
    // The pen colour is a COLORREF, with red in the low byte.
    QPen qpen(QColor(int(pen.color & 0xFF), int((pen.color >> 8) & 0xFF), int((pen.color >> 16) & 0xFF)));
    // The pen width is scaled to device pixels along with the path.
    qpen.setWidthF(pen.width * std::abs(dc.ScaleX()));
    qpen.setJoinStyle(pen.join == PenJoin::miter ? Qt::MiterJoin
                      : pen.join == PenJoin::bevel ? Qt::BevelJoin
                                                   : Qt::RoundJoin);
    qpen.setMiterLimit(5.0);
    dc.PreparePainter();
    QPainter& painter = dc.Painter();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.strokePath(toDevice.map(path), qpen);
    painter.restore();
}

void CVxFrameParts::PlaceNameText(std::string_view text, double dx, double dy, FramePlacedText& out)
{
    std::string family, given;
    const NAME_ALIGN_ENTRY* entry = nullptr;
    if (!FindNameEntry(text, family, given, entry))
        return;
    PrepareSpacedName(family, given, entry);
    std::vector<DRect> cells;
    LayoutNameGlyphs(cells, family, given);
    const bool vertical = m_style.direction == 0;
    // Vertical columns move left of the right edge, while horizontal lines move down from the top.
    const double offsetX = dx + m_layout.offsetX - (vertical ? m_layout.firstLineOffset : 0.0);
    const double offsetY = dy + m_layout.offsetY + (vertical ? 0.0 : m_layout.firstLineOffset);

    CreateStyleFont(out.japanese, m_style.fontJapanese, m_layout.charSize, m_layout.widthRatio, m_angle, 0);
    CreateStyleFont(out.alpha, m_style.fontAlpha, m_layout.charSize, m_layout.widthRatio, m_angle, 0);
    const bool japaneseOnly = (m_style.fontAlpha.flags & FRAME_FONT::kAlphaFaceUnused) != 0;

    // Cells run from the box's top-left corner, or its top-right one in
    // vertical writing; a turned frame turns each cell's corner about the
    // box's centre.
    const DRect bound = BoundingBox(m_points.data(), int32_t(m_points.size()));
    out.centre = bound.CenterPoint();
    const DPoint anchor{vertical ? bound.right : bound.left, bound.top};
    // Offsets are rounded, and each cell below is truncated, so characters land on whole units.
    const DPoint move{anchor.x + RoundHalfAway(offsetX), anchor.y + RoundHalfAway(offsetY)};
    const std::vector<std::string> characters = Characters(family + given);
    std::optional<DRect> first;
    DRect last;
    // Stops at whichever runs out first, the characters or the cells.
    for (std::size_t i = 0; i < characters.size() && i < cells.size(); ++i) {
        const DRect cell{TruncToInt(cells[i].left) + move.x, TruncToInt(cells[i].top) + move.y,
                         TruncToInt(cells[i].right) + move.x, TruncToInt(cells[i].bottom) + move.y};
        if (!first)
            first = cell;
        last = cell;
        // One-byte characters use the alpha font unless the alpha face is flagged as unused.
        const std::optional<GdiFont>& font = characters[i].size() == 1 && !japaneseOnly ? out.alpha : out.japanese;
        if (!font)
            continue;
        DPoint corner{cell.left, cell.top};
        // The cell corner turns about the box centre, so the characters of a turned frame follow
        // its angle.
        if (m_angle != 0)
            RotatePoint(DegToRad(m_angle), out.centre.x, out.centre.y, corner);
        out.chars.push_back({characters[i], &*font, corner, 0});
    }
    // A line is recorded only when at least one cell was placed.
    if (first)
        out.lines.push_back({*first, last, family + given});
}

void CVxFrameParts::OutlineNameText(GdiDC& dc, std::string_view text, double dx, double dy, int32_t joinKind)
{
    FramePlacedText placed;
    PlaceNameText(text, dx, dy, placed);
    // Every character is stroked with the same pen, built once from the style's outline settings.
    const GdiPen pen = SetupOutlinePen(joinKind);
    for (const FramePlacedChar& c : placed.chars)
        DrawGlyphOutline(dc, *c.font, GetFirstCharCode(c.text), c.corner.x, c.corner.y, pen);
}
