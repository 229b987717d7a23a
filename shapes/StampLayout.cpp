// The seal's text layout: frame width, inner box, line counts, the seal
// font, measuring, the cells and the size that fits.
#include "framework/dc/FontFaceList.h"
#include "framework/strings/WidthConversion.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiFont.h"
#include "resources/StringTable.h"
#include "shapes/StampParts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// String-table id of the face used when the seal's face is not installed or cannot show Japanese
// text.
constexpr uint32_t kFallbackFace = 42047; // "ＭＳ 明朝"
// FitCharSize measures the font at this size and scales the result to the size wanted.
constexpr uint16_t kReferenceSize = 200;  // 20.0 pt
// The bounds Rescale clamps the text size to.
constexpr uint16_t kMinSize = 10, kMaxSize = 9990;

// The installed entry of a face that can show Japanese text, or null.
const ENUMLOGFONTA* JapaneseFace(const std::string& face)
{
    // A face is accepted only if it is installed and its installed charset is SHIFTJIS.
    const ENUMLOGFONTA* entry = InstalledFaceList().Find(face);
    return entry && entry->elfLogFont.lfCharSet == SHIFTJIS_CHARSET ? entry : nullptr;
}
} // namespace

double CVxStampParts::GetFrameWidth(double w, double h) const
{
    // Example: a 200 × 100 box gives a thin frame of 5/100 × 100 × 0.5 = 2.5, or 5 for a thick
    // frame.
    const double k = m_param.ThickFrame() ? 10 : 5;
    return k / 100 * std::min(w, h) * 0.5;
}

DRect CVxStampParts::InnerBox(double w, double h) const
{
    const double fw = GetFrameWidth(w, h);
    DRect box{fw, fw, w - fw, h - fw};
    // For shape 0 the box is pulled a quarter of the way toward its middle, so the text stays
    // inside a round frame. Example: 0..100 becomes 12.5..87.5.
    if (m_param.Shape() == 0) {
        const double mx = (box.left + box.right) / 2, my = (box.top + box.bottom) / 2;
        box = {(3 * box.left + mx) / 4, (3 * box.top + my) / 4, (3 * box.right + mx) / 4, (3 * box.bottom + my) / 4};
    }
    return box;
}

std::vector<uint16_t> CVxStampParts::CountLineChars() const
{
    std::vector<uint16_t> counts;
    // Counts follow SealLines, so they are in characters, not bytes, and the kMaxCells cap
    // applies.
    for (const auto& line : SealLines(m_param.Text()))
        counts.push_back(uint16_t(line.size()));
    return counts;
}

std::optional<GdiFont> CVxStampParts::CreateSealFont(std::optional<uint16_t> size) const
{
    std::string face = m_param.Face();
    const ENUMLOGFONTA* entry = JapaneseFace(face);
    // The fallback is tried once. If it is not usable either, entry stays null and the fixed
    // values below are used.
    if (!entry) {
        face = string_table::Load(kFallbackFace);
        entry = JapaneseFace(face);
    }
    LOGFONTA lf;
    // The size is scaled by 254/720 and rounded. Example: 140 gives lfHeight -49.
    lf.lfHeight = -MulDiv(254, size.value_or(m_param.Size()), 720);
    lf.lfWeight = (m_param.Style() & STAMP_PARAM::kBold) ? 700 : 400;
    lf.lfItalic = (m_param.Style() & STAMP_PARAM::kItalic) ? 1 : 0;
    // Without an entry the charset is still SHIFTJIS and the pitch is 0.
    lf.lfCharSet = entry ? entry->elfLogFont.lfCharSet : SHIFTJIS_CHARSET;
    lf.lfPitchAndFamily = entry ? entry->elfLogFont.lfPitchAndFamily : 0;
    const bool vertical = m_param.Horizontal() == 0;
    // For vertical writing the escapement is -900, in tenths of a degree.
    lf.lfEscapement = vertical ? -900 : 0;
    lf.lfQuality = 2; // proof
    // The "@" prefix selects GDI's vertical-writing form of the face, and only for a SHIFTJIS
    // charset.
    if (vertical && lf.lfCharSet == SHIFTJIS_CHARSET)
        face = "@" + face;
    std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return GdiFont::Create(lf);
}

std::pair<int32_t, int32_t> CVxStampParts::MeasureText()
{
    // When the font cannot be made, the cells are left unchanged and {0, 0} is returned.
    const std::optional<GdiFont> font = CreateSealFont();
    if (!font)
        return {0, 0};
    const TEXTMETRICA tm = font->GetTextMetrics();
    std::size_t index = 0;
    for (const auto& line : SealLines(m_param.Text()))
        for (const SealChar& c : line) {
            const SIZE extent = font->GetTextExtent(c.bytes);
            // Each cell temporarily holds the raw extent at the origin. LayoutCells reads it back
            // through Cell(index) as the extent to fit.
            m_param.SetCell(index++, {0, 0, double(extent.cx), double(extent.cy)});
        }
    return {tm.tmMaxCharWidth, tm.tmHeight};
}

DRect CVxStampParts::FitCharInCell(const DRect& extent, const DRect& cell, bool vertical)
{
    const double cx = extent.right - extent.left, cy = extent.bottom - extent.top;
    // The fitted width g and height o are limited to the cell and to the extent, with a minimum of
    // 1.
    double g = std::max(std::min(cell.right - cell.left, cx), 1.0);
    double o = std::max(std::min(cell.bottom - cell.top, cy), 1.0);
    const double ratio = std::max(cx, 1.0) / std::max(cy, 1.0);
    // Vertical writing shrinks the height to keep the glyph's ratio; horizontal writing shrinks
    // the width. Example (horizontal): extent 40 × 50 in a 60 × 40 cell gives g = o = 40 and ratio
    // 0.8, so g becomes 32.
    if (vertical) {
        if (g / o < ratio)
            o = g / ratio;
    } else if (g / o > ratio) {
        g = o * ratio;
    }
    // The fitted box is centred in the cell.
    const double left = (cell.left + cell.right) / 2 - g / 2;
    const double top = (cell.top + cell.bottom) / 2 - o / 2;
    return {left, top, left + g, top + o};
}

void CVxStampParts::LayoutCells(const std::vector<uint16_t>& counts, double w, double h)
{
    // With no text the cells are left as they were.
    if (counts.empty())
        return;
    const DRect inner = InnerBox(w, h);
    const bool vertical = m_param.Horizontal() == 0;
    const double n = double(counts.size());
    std::size_t index = 0;
    // Vertical writing fills columns from right to left, n columns across the inner width.
    // Horizontal writing fills rows from top to bottom. Each line's k characters share its column
    // or row equally.
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const uint16_t k = counts[i];
        // The index runs across lines and stops at kMaxCells, so cell order matches the character
        // order of SealLines that DrawCharacters uses.
        for (uint16_t j = 0; j < k && index < STAMP_PARAM::kMaxCells; ++j, ++index) {
            DRect cell;
            if (vertical) {
                const double cw = inner.Width() / n, ch = inner.Height() / k;
                const double x = inner.right - double(i + 1) * cw;
                cell = {x, inner.top + j * ch, x + cw, inner.top + (j + 1) * ch};
            } else {
                const double rh = inner.Height() / n, cw = inner.Width() / k;
                const double y = inner.top + double(i) * rh;
                cell = {inner.left + j * cw, y, inner.left + (j + 1) * cw, y + rh};
            }
            m_param.SetCell(index, FitCharInCell(m_param.Cell(index), cell, vertical));
        }
    }
}

void CVxStampParts::LayoutInBox()
{
    // MeasureText must store the extents first, because LayoutCells reads them from the cells.
    MeasureText();
    const DRect box = Box();
    LayoutCells(CountLineChars(), box.Width(), box.Height());
}

uint16_t CVxStampParts::FitCharSize(double w, double h) const
{
    const std::vector<uint16_t> counts = CountLineChars();
    if (counts.empty())
        return m_param.Size(); // nothing to fit: the size stays
    const double n = double(counts.size());
    const double m = *std::max_element(counts.begin(), counts.end());
    const DRect inner = InnerBox(w, h);
    const bool vertical = m_param.Horizontal() == 0;
    // Vertical writing has n columns across and m rows down; horizontal writing swaps them. c is
    // the smaller side of the cell.
    const double cellW = inner.Width() / (vertical ? n : m), cellH = inner.Height() / (vertical ? m : n);
    const double c = std::min(cellW, cellH);
    const std::optional<GdiFont> font = CreateSealFont(kReferenceSize);
    if (!font)
        return m_param.Size();
    const TEXTMETRICA tm = font->GetTextMetrics();
    // The larger of the height and the widest character at the reference size.
    const double reference = std::max(tm.tmHeight, tm.tmMaxCharWidth);
    if (reference <= 0 || !std::isfinite(c))
        return m_param.Size();
    // The size is proportional. Example: c = 30 and reference = 60 give 200 × 30 / 60 = 100.
    const double size = RoundHalfAway(kReferenceSize * c / reference);
    // This only clamps to the 16-bit range; the 10..9990 bounds are not applied here.
    return uint16_t(std::clamp(size, 0.0, 65535.0));
}

void CVxStampParts::Rescale(double, double sy)
{
    // Only sy scales the type; sx is not used. Example: size 140 with sy 1.5 becomes 210.
    if (sy != 1) {
        const double size = RoundHalfAway(m_param.Size() * sy);
        m_param.SetSize(uint16_t(std::clamp(size, double(kMinSize), double(kMaxSize))));
    }
    LayoutInBox();
    const DRect box = Box();
    // The natural size follows the box after every rescale.
    m_ptNatural = {box.Width(), box.Height()};
}

void CVxStampParts::Relayout(const DPoint* size, bool refit)
{
    std::string text = m_param.Text();
    ToFullWidth(text);
    m_param.SetText(text); // a full-width form longer than the field is cut
    if (!JapaneseFace(m_param.Face()))
        m_param.SetFace(string_table::Load(kFallbackFace));
    // When a size is given and there are two points, the second point moves to the first plus that
    // size.
    if (size && m_points.size() >= 2) {
        m_ptNatural = *size;
        m_points[1] = {m_points[0].x + size->x, m_points[0].y + size->y};
        RecalcPoints();
    }
    // Refitting uses the natural size, not the current box.
    if (refit)
        m_param.SetSize(FitCharSize(m_ptNatural.x, m_ptNatural.y));
    LayoutInBox();
}
