// Geometry and glyph operations of a frame's text: angles, corner and text
// boxes, picture placement, glyph outlines, the layout preparation, the
// character cells along a line and the underline.
#include "text/FrameParts.h"

#include "framework/outline/TTBezier.h"
#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <cmath>

// Packs a character's code into one number. A CP932 lead byte followed by another byte gives lead
// * 256 + trail, so bytes 0x88 0x9F give 0x889F. A single byte, or a lead byte with nothing after
// it, is returned alone, and empty text gives 0.
uint32_t GetFirstCharCode(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto lead = uint8_t(text[0]);
    if (cp932::IsLeadByte(lead) && text.size() > 1)
        return lead * 256u + uint8_t(text[1]);
    return lead;
}

double CVxFrameParts::GetDrawAngle(double angle)
{
    // Only with both mirror flags set does the drawing angle change: flipping both ways is a half
    // turn, so 30 degrees becomes 210. A single flip leaves the angle as given.
    if ((m_mirror & (kMirrorLeftRight | kMirrorTopBottom)) == (kMirrorLeftRight | kMirrorTopBottom))
        return NormalizeAngle360(angle - 180);
    return angle;
}

void CVxFrameParts::GetCornerExtent(double& top, double& left, double& bottom, double& right)
{
    Corners c;
    CVxParts::GetBoundCorners(c, 0);
    // Only an exact single mirror flag reorders the corners: left-right exchanges pairs 0/1 and
    // 2/3, and top-bottom exchanges pairs 0/2 and 1/3. With both flags or none, the corners stay
    // in bound order.
    if (m_mirror == kMirrorLeftRight) {
        std::swap(c[0], c[1]);
        std::swap(c[2], c[3]);
    } else if (m_mirror == kMirrorTopBottom) {
        std::swap(c[0], c[2]);
        std::swap(c[1], c[3]);
    }
    // -1 marks an unset value: it gives way to the next coordinate, and a
    // later -1 wins wherever the comparison prefers it.
    auto take = [](double& running, double value, bool smaller) {
        if (running == -1.0 || (smaller ? value < running : value > running))
            running = value;
    };
    top = c[0].y;
    left = c[0].x;
    bottom = c[0].y;
    right = c[0].x;
    for (int i = 1; i < 4; ++i) {
        take(top, c[i].y, true);
        take(left, c[i].x, true);
        take(bottom, c[i].y, false);
        take(right, c[i].x, false);
    }
}

const DRect& CVxFrameParts::GetCornerBox()
{
    double top = 0, left = 0, bottom = 0, right = 0;
    GetCornerExtent(top, left, bottom, right);
    // The result is a reference to m_cornerBox, so a later GetCornerBox or GetTextBox call
    // overwrites what it refers to.
    m_cornerBox = {left, top, right, bottom};
    return m_cornerBox;
}

double CVxFrameParts::GetTextBox()
{
    // Both boxes are rebuilt from the current points on each call. The returned turn is the angle
    // in degrees by which the corner box was rotated: -m_angle, plus a quarter turn for vertical
    // writing.
    m_box = BoundingBox(GetPoints(), int32_t(GetPointCount()));
    double turn = -m_angle;
    if (m_style.direction == 0) {
        // The box turned a quarter about its centre: along the column is
        // its width from now on.
        const DRect whole{std::trunc(m_box.left), std::trunc(m_box.top), std::trunc(m_box.right),
                          std::trunc(m_box.bottom)};
        // Edges are truncated first, so the centre and the swapped sides come from whole
        // coordinates: a box of x 0..100, y 0..40 becomes x 30..70, y -30..70.
        const DPoint centre = whole.CenterPoint();
        m_box = {centre.x - whole.Height() / 2, centre.y - whole.Width() / 2, centre.x + whole.Height() / 2,
                 centre.y + whole.Width() / 2};
        turn = -m_angle + 90;
    }
    m_cornerBox = m_box;
    // Only a positive turn rotates the corners about the box centre; at zero or a negative turn,
    // the corner box stays the unturned text box.
    if (turn > 0) {
        Corners c;
        const DPoint centre = m_box.CenterPoint();
        RectCorners(m_box.left, m_box.top, m_box.right, m_box.bottom, c);
        RotatePoints(DegToRad(turn), centre.x, centre.y, c.data(), 4);
        m_cornerBox = {c[0].x, c[0].y, c[1].x, c[3].y};
    }
    return turn;
}

DRect CVxFrameParts::PlacePicture(const DRect& box, double width, double height, int32_t fitMode)
{
    // Mode 2 picks the fit by aspect: a picture at least as wide for its height as the box fits
    // its width (mode 1), and a narrower one fits its height (mode 0).
    if (fitMode == 2 && height != 0 && box.Height() != 0)
        fitMode = width / height >= box.Width() / box.Height() ? 1 : 0;
    DRect out = box;
    // Mode 0 keeps the box's height and centres the scaled width; mode 1 keeps the width and
    // centres the scaled height. A 400x100 picture in a 200x100 box gets height 50, starting 25
    // below the top. A zero picture side, or any other mode, returns the box unchanged.
    if (fitMode == 0 && height != 0) {
        const double w = width * box.Height() / height;
        out.left = box.left + (box.Width() - w) / 2;
        out.right = out.left + w;
    } else if (fitMode == 1 && width != 0) {
        const double h = height * box.Width() / width;
        out.top = box.top + (box.Height() - h) / 2;
        out.bottom = out.top + h;
    }
    return out;
}

namespace {

// Adds the glyph's contours to the open path; 1 when all were added.
int32_t AddGlyphContours(GdiDC& dc, const GdiFont& font, uint32_t code, double x, double y, double mirrorX,
                         double mirrorY, uint16_t mirror)
{
    GLYPHMETRICS metrics;
    CTTBezier bezier;
    const int32_t contours = bezier.ConvertNative(font.GetGlyphOutline(code, metrics));
    // A contour count of zero or less adds nothing and reports 0.
    if (contours <= 0)
        return 0;
    // The origin is rounded half away from zero once, so every contour point shares the same
    // whole-unit offset.
    const int32_t ox = RoundHalfAway(x), oy = RoundHalfAway(y);
    const uint8_t* contour = bezier.Outline().data();
    std::vector<POINT> points;
    for (int32_t k = 0; k < contours; ++k) {
        const uint32_t n = ContourPointCount(contour);
        points.resize(n);
        std::vector<DPoint> placed(n);
        contour = OffsetContourFlipY(contour, placed.data(), ox, oy);
        for (uint32_t i = 0; i < n; ++i) {
            POINT p{RoundHalfAway(placed[i].x), RoundHalfAway(placed[i].y)};
            // Mirroring reflects each rounded point about mirrorX or mirrorY: with mirrorX 100, a
            // point at x 130 lands at 70.
            if (mirror & CVxRectParts::kMirrorLeftRight)
                p.x = RoundHalfAway(2 * mirrorX - p.x);
            if (mirror & CVxRectParts::kMirrorTopBottom)
                p.y = RoundHalfAway(2 * mirrorY - p.y);
            points[i] = p;
        }
        // Each contour becomes its own closed figure in the path, drawn as Bézier segments over
        // its n points.
        dc.PolyBezier(points.data(), int32_t(n));
        dc.CloseFigure();
    }
    return 1;
}

} // namespace

int32_t CVxFrameParts::AddGlyphOutline(GdiDC& dc, const GdiFont& font, uint32_t code, double x, double y,
                                       double mirrorX, double mirrorY)
{
    return AddGlyphContours(dc, font, code, x, y, mirrorX, mirrorY, m_mirror);
}

int32_t CVxFrameParts::FillGlyphOutline(GdiDC& dc, const GdiFont& font, uint32_t code, double x, double y,
                                        double mirrorX, double mirrorY)
{
    GLYPHMETRICS metrics;
    // The outline is fetched here only to test for an empty glyph, which returns 0 without opening
    // a path; AddGlyphContours fetches it again.
    if (font.GetGlyphOutline(code, metrics).empty())
        return 0;
    // The path bracket surrounds all contours, so StrokeAndFillPath draws them as one shape;
    // AbortPath afterwards discards whatever path the DC still holds.
    dc.BeginPath();
    const int32_t result = AddGlyphContours(dc, font, code, x, y, mirrorX, mirrorY, m_mirror);
    dc.EndPath();
    dc.StrokeAndFillPath();
    dc.AbortPath();
    return result;
}

int32_t CVxFrameParts::PrepareLayout(std::string_view text, std::vector<std::string>& lines)
{
    // FitText may change the size. In size mode 2 the stored size may shrink, but it never ends
    // above what it was before fitting.
    const int16_t remembered = m_style.size;
    FitText(text, lines);
    if (m_style.sizeMode == 2 && m_style.size > remembered)
        m_style.size = remembered;
    ResetLayoutValues();
    const int32_t n = int32_t(lines.size());
    if (m_style.linePosition != 2) {
        const DRect bound = BoundingBox(GetPoints(), int32_t(GetPointCount()));
        // Lines stack across the box: sideways for vertical writing (direction 0), downwards
        // otherwise.
        const double across = m_style.direction == 0 ? bound.Width() : bound.Height();
        const double size = m_layout.charSize;
        // Free space across the box after n lines and n - 1 gaps. Across 300, size 50, line
        // spacing 20 and three lines leave 300 - (20 + 150) = 130, so centring (position 1)
        // offsets the first line by 65, and any other position except 2 offsets it by the whole
        // 130. When there is no free space, the reset offset is kept.
        const double free = across - (size * m_layout.lineSpacing / 100 * (n - 1) + size * n);
        if (free > 0)
            m_layout.firstLineOffset = m_style.linePosition == 1 ? free / 2 : free;
    }
    return n;
}

void CVxFrameParts::GetLineBox(double& position, const DPoint& cellSize, DRect& out, int32_t line) const
{
    // The frame is unturned here: lines run right (horizontal) or down
    // (vertical), and successive lines go down or to the left.
    const bool vertical = m_style.direction == 0;
    const DRect bound = BoundingBox(m_points.data(), int32_t(m_points.size()));
    // Vertical lines start at the right edge, moved left by the first-line offset; horizontal ones
    // start at the top, moved down by it.
    const DPoint origin = vertical ? DPoint{bound.right - m_layout.firstLineOffset, bound.top}
                                   : DPoint{bound.left, bound.top + m_layout.firstLineOffset};
    // The line pitch is the size plus its line-spacing percent: size 50 at 20 percent gives 60 per
    // line.
    const double pitch = m_layout.charSize * (1 + m_layout.lineSpacing / 100);
    double d = 0;
    if (m_style.alignment == 3) {
        // Justified: the widths before and the even gap after each of them.
        d = position;
        // position is passed in and out: each call returns one cell and advances the running
        // offset. In justified text, charSpacing is the absolute gap set by MeasureJustifySpacing.
        position += cellSize.x + m_layout.charSpacing;
    } else {
        // Otherwise charSpacing is a percent that stretches the offset: position 100 at 10 percent
        // places the cell at 110. The line offset is added for every alignment but 0.
        d = position * (1 + m_layout.charSpacing / 100);
        if (m_style.alignment != 0)
            d += m_lineOffset;
        position += cellSize.x;
    }
    const DPoint along = vertical ? DPoint{0, d} : DPoint{d, 0};
    const DPoint across = vertical ? DPoint{-line * pitch, 0} : DPoint{0, line * pitch};
    out.left = origin.x + along.x + across.x;
    out.top = origin.y + along.y + across.y;
    out.right = out.left + cellSize.x;
    out.bottom = out.top + cellSize.y;
}

void CVxFrameParts::MeasureJustifySpacing(std::string_view text)
{
    // The alpha font is used only when the text splits into one code per byte; the Japanese font
    // is used otherwise.
    m_layout.widthRatio = m_style.widthRatio;
    const bool alphanumeric = !text.empty() && Cp932Codes(text).size() == text.size();
    std::optional<GdiFont> font;
    CreateStyleFont(font, alphanumeric ? m_style.fontAlpha : m_style.fontJapanese, m_layout.charSize,
                    m_layout.widthRatio, 0, 0);
    const int32_t count = CountChars(text);
    // Without a font, the text counts as zero wide. The gap is the box's leftover width shared
    // among count - 1 gaps: a box of 500 and text of 440 over four characters give 20, which
    // GetLineBox adds after each cell. One character or none gives 0.
    const double width = font ? font->GetTextExtent(text).cx : 0;
    // The text box is turned for vertical writing: its width runs along.
    m_layout.charSpacing = count > 1 ? (m_box.Width() - width) / (count - 1) : 0;
}

DRect CVxFrameParts::PlaceSingleLine(std::string_view text, const GdiFont* japanese, const GdiFont* alpha,
                                     int32_t line)
{
    // Called for its effect of refreshing m_cornerBox from the current corners.
    GetCornerBox();
    m_lineOffset = 0;
    // Along the line the text box is as long as its width (it is turned
    // for vertical writing).
    const double along = m_box.Width();
    const double length = MeasureLineRun(text, japanese, alpha, m_style.alignment == 3 ? 0 : m_layout.charSpacing);
    if (m_style.alignment == 1)
        m_lineOffset = (along - length) / 2;
    else if (m_style.alignment == 2)
        m_lineOffset = along - length;
    // A zero-wide first cell at position 0 gives the line's start, already moved by m_lineOffset,
    // which therefore has to be set first.
    double position = 0;
    DRect first;
    GetLineBox(position, {0, m_layout.charSize}, first, line);
    // The line's box: from its first cell along the line's length, across
    // the truncated character size.
    const double extent = m_style.alignment == 3 ? along : length;
    const double size = TruncToInt(m_layout.charSize);
    DRect box = first;
    // Direction 0 is vertical writing, so its line runs down and its width is the size.
    if (m_style.direction == 0) {
        box.right = box.left + size;
        box.bottom = box.top + extent;
    } else {
        box.right = box.left + extent;
        box.bottom = box.top + size;
    }
    return box;
}

void CVxFrameParts::DrawUnderline(GdiDC& dc, double x1, double y1, double x2, double y2)
{
    // One stroke is drawn per whole 5 percent of the character size: size 60 gives n = 3. n / 2
    // divides integers, so h is 1, not 1.5.
    const int32_t n = TruncToInt(m_layout.charSize * 0.05);
    const double h = n / 2;
    double a = m_angle;
    if (m_style.direction == 0)
        a += 90;
    const double sinA = std::sin(DegToRad(a)), cosA = std::cos(DegToRad(a));
    // One document unit wide.
    const GdiPen old = dc.SelectPen(GdiPen::Create(PS_SOLID, 1, m_style.fill.color));
    // Both ends first move h units along (sinA, -cosA). Each stroke i is then drawn i units
    // further along (sinA, cosA), so the one-unit pen builds a band n strokes deep.
    x1 += sinA * h;
    y1 -= cosA * h;
    x2 += sinA * h;
    y2 -= cosA * h;
    for (int32_t i = 0; i < std::max(n, 1); ++i) {
        // With n = 0 the one line as given.
        dc.MoveTo(TruncToInt(x1 + sinA * i), TruncToInt(y1 + cosA * i));
        dc.LineTo(TruncToInt(x2 + sinA * i), TruncToInt(y2 + cosA * i));
    }
    dc.SelectPen(old);
}
