// Drawing a frame's text on the general road: the character cells of the
// layout filled solid, hatched inside the glyphs or with a gradient clipped
// to the glyphs; the shadow and main passes; the block effect through the
// off-screen renderer.
#include "text/FrameParts.h"

#include "text/FramePlacedText.h"

#include "framework/dc/VxFDC.h"
#include "framework/params/GradientFill.h"
#include "framework/parts/EventDefine.h"
#include "framework/render/DrawImage.h"
#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/ClippedFill.h"
#include "platform/gdi/DrawnGlyphTexts.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GlyphRuns.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <cmath>
#include <optional>

namespace {

// Qt's brush of a GDI hatch style.
Qt::BrushStyle QtHatch(int32_t style)
{
    switch (style) {
    case HS_VERTICAL: return Qt::VerPattern;
    case HS_BDIAGONAL: return Qt::BDiagPattern;
    case HS_FDIAGONAL: return Qt::FDiagPattern;
    case HS_CROSS: return Qt::CrossPattern;
    case HS_DIAGCROSS: return Qt::DiagCrossPattern;
    default: return Qt::HorPattern;
    }
}

QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

// Logical (document) units to the DC's device pixels.
QTransform LogicalToDevice(GdiDC& dc)
{
    QTransform toDevice;
    const QPointF zero = dc.MapToDevice(0, 0);
    toDevice.translate(zero.x(), zero.y());
    toDevice.scale(dc.ScaleX(), dc.ScaleY());
    return toDevice;
}


// On paper and in PDF the outlines are drawn as they are on screen; beneath
// them every line is also written as invisible text, so that the document's
// text can be found and copied.
void WriteInvisibleText(GdiDC& dc, const FRAME_FONT& face, double charSize, bool vertical,
                        const std::vector<FrameTextLine>& lines)
{
    QPainter& painter = dc.Painter();
    QFont font(ResolveFaceName(face.face));
    font.setPixelSize(std::max(1, int(std::lround(charSize * std::abs(dc.ScaleY())))));
    painter.save();
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0, 0));
    for (const FrameTextLine& line : lines) {
        // A column runs down from its first cell's top right.
        const QPointF at = vertical ? dc.MapToDevice(line.first.right, line.first.top)
                                    : dc.MapToDevice(line.first.left, line.first.bottom);
        painter.save();
        painter.translate(at);
        if (vertical)
            painter.rotate(90);
        const QString text = cp932::ToQString(line.text);
        if (DrawnGlyphTexts* texts = dc.GlyphTexts())
            texts->Add(font, text);
        painter.drawText(QPointF(0, 0), text);
        painter.restore();
    }
    painter.restore();
}

// The text and style a frame's text rendering was made with.
class FrameTextRecord : public CStockParam {
public:
    FrameTextRecord(std::string textValue, const FRAME_TEXT_STYLE& styleValue)
        : text(std::move(textValue)), style(styleValue)
    {
    }
    bool Matches(const CStockParam& other) const override
    {
        const auto* record = dynamic_cast<const FrameTextRecord*>(&other);
        return record && record->text == text && record->style == style;
    }
    std::string text;
    FRAME_TEXT_STYLE style;
};

} // namespace

namespace {

// Takes the laid-out cells in order: each moved by the first point and the
// offset, its top-left corner turned about the frame's centre; the first
// and last cell of every line are kept.
class CellPlacer {
public:
    // Also the frame's centre and its Japanese face, turned with the frame,
    // into out; nothing to place without cells.
    CellPlacer(CVxFrameParts& frame, const GdiDC& dc, double dx, double dy, FramePlacedText& out)
        : m_cells(frame.GetLayoutCache(dc)), m_angle(frame.GetAngle())
    {
        if (m_cells.empty() || frame.GetPointCount() == 0) {
            m_next = m_cells.size();
            return;
        }
        // The unturned box's first corner: the cells turn about the centre.
        const DPoint first = frame.GetStoredPoints()[0];
        m_offset = {first.x + dx, first.y + dy};
        m_centre = out.centre = BoundingBox(frame.GetPoints(), int32_t(frame.GetPointCount())).CenterPoint();
        const FrameLayoutValues& values = frame.LayoutValues();
        frame.CreateStyleFont(out.japanese, frame.Style().fontJapanese, values.charSize, values.widthRatio, m_angle,
                              0);
    }
    bool HasNext() const { return m_next < m_cells.size(); }
    DPoint Next()
    {
        DRect cell = m_cells[m_next++];
        cell.left += m_offset.x;
        cell.right += m_offset.x;
        cell.top += m_offset.y;
        cell.bottom += m_offset.y;
        if (!m_firstCell)
            m_firstCell = cell;
        m_lastCell = cell;
        DPoint corner{cell.left, cell.top};
        if (m_angle != 0)
            RotatePoint(DegToRad(m_angle), m_centre.x, m_centre.y, corner);
        return corner;
    }
    void EndLine(const std::string& text, std::vector<FrameTextLine>& lines)
    {
        if (m_firstCell)
            lines.push_back({*m_firstCell, m_lastCell, text});
        m_firstCell.reset();
    }

private:
    const std::vector<DRect>& m_cells;
    std::size_t m_next = 0;
    double m_angle;
    DPoint m_offset{};
    DPoint m_centre{};
    std::optional<DRect> m_firstCell;
    DRect m_lastCell;
};

// The address road's layout units placed in their cells: double-byte
// characters in the Japanese face, single-byte runs upright.
// In a vertical column a run of single-byte characters stands upright and
// takes exactly one character size: its font is made at the size times the
// width percentage and narrowed (or widened) until the run is one character
// size long. Null when the face gives no measure.
const GdiFont* ColumnUnitFont(CVxFrameParts& frame, const std::string& unit, FramePlacedText& out)
{
    const FrameLayoutValues& values = frame.LayoutValues();
    const FRAME_FONT& face = frame.Style().fontJapanese;
    const double size = values.charSize * values.widthRatio / 100.0;
    std::optional<GdiFont> trial;
    frame.CreateStyleFont(trial, face, size, 100.0, frame.GetAngle(), 1);
    const int32_t measured = trial ? trial->GetTextExtent(unit).cx : 0;
    if (measured <= 0)
        return nullptr;
    std::optional<GdiFont> font;
    frame.CreateStyleFont(font, face, size, values.charSize / measured * 100.0, frame.GetAngle(), 1);
    if (!font)
        return nullptr;
    out.unitFonts.push_back(std::move(*font));
    return &out.unitFonts.back();
}

void PlaceAddressText(CVxFrameParts& frame, GdiDC& dc, int32_t lineFlag, std::string_view text, double dx,
                      double dy, FramePlacedText& out)
{
    CellPlacer placer(frame, dc, dx, dy, out);
    if (!placer.HasNext())
        return;
    const FrameLayoutValues& values = frame.LayoutValues();
    const bool vertical = frame.Style().direction == 0;
    if (!vertical)
        frame.CreateStyleFont(out.upright, frame.Style().fontJapanese, values.charSize, values.widthRatio,
                              frame.GetAngle(), 1);
    std::vector<std::string> lines;
    frame.SplitAddressLines(text, lines, lineFlag);
    for (const std::string& line : lines) {
        std::string_view rest = line;
        std::string unit;
        int32_t singleByte = 0;
        while (placer.HasNext() && CVxFrameParts::NextUnit(rest, unit, singleByte)) {
            const DPoint corner = placer.Next();
            const GdiFont* font = !singleByte ? (out.japanese ? &*out.japanese : nullptr)
                                  : vertical  ? ColumnUnitFont(frame, unit, out)
                                              : (out.upright ? &*out.upright : nullptr);
            if (font)
                out.chars.push_back({unit, font, corner, int32_t(out.lines.size())});
        }
        placer.EndLine(line, out.lines);
    }
}

std::string CharacterOf(uint32_t code)
{
    return code > 0xFF ? std::string{char(code >> 8), char(code & 0xFF)} : std::string(1, char(code));
}

void PlaceGeneralText(CVxFrameParts& frame, GdiDC& dc, std::string_view text, double dx, double dy, FramePlacedText& out)
{
    CellPlacer placer(frame, dc, dx, dy, out);
    if (!placer.HasNext())
        return;
    const FRAME_TEXT_STYLE& style = frame.Style();
    const FrameLayoutValues& values = frame.LayoutValues();
    frame.CreateStyleFont(out.alpha, style.fontAlpha, values.charSize, values.widthRatio, frame.GetAngle(), 0);
    const bool switching = !(style.fontAlpha.flags & FRAME_FONT::kAlphaFaceUnused);
    std::vector<std::string> lines;
    frame.SplitLines(text, lines, 0, 0, nullptr, nullptr);
    out.chars.reserve(frame.GetLayoutCache(dc).size());
    for (const std::string& line : lines) {
        for (const uint32_t code : Cp932Codes(line)) {
            if (!placer.HasNext())
                break;
            const DPoint corner = placer.Next();
            const GdiFont* font = out.japanese ? &*out.japanese : nullptr;
            if (switching && code <= 0xFF && out.alpha)
                font = &*out.alpha;
            if (font)
                out.chars.push_back({CharacterOf(code), font, corner, int32_t(out.lines.size())});
        }
        placer.EndLine(line, out.lines);
    }
}

// The glyph outlines written from the placed corners by the turned fonts;
// with mirror flags reflected about the frame's centre.
QPainterPath OutlinePath(const FramePlacedText& placed, uint16_t mirrorFlags, int32_t line = -1)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const FramePlacedChar& c : placed.chars)
        if (line < 0 || c.line == line)
            path.addPath(c.font->TextPath(c.corner.x, c.corner.y, c.text));
    if (mirrorFlags) {
        QTransform reflect;
        reflect.translate(placed.centre.x, placed.centre.y);
        reflect.scale(mirrorFlags & CVxRectParts::kMirrorLeftRight ? -1 : 1,
                      mirrorFlags & CVxRectParts::kMirrorTopBottom ? -1 : 1);
        reflect.translate(-placed.centre.x, -placed.centre.y);
        path = reflect.map(path);
    }
    return path;
}

// The placed characters as the glyphs written to paper and PDF.
std::vector<PlacedGlyph> GlyphsOf(const FramePlacedText& placed)
{
    std::vector<PlacedGlyph> glyphs;
    glyphs.reserve(placed.chars.size());
    for (const FramePlacedChar& c : placed.chars)
        glyphs.push_back({c.text, c.font, c.corner.x, c.corner.y});
    return glyphs;
}

} // namespace

void CVxFrameParts::FillText(GdiDC& dc, std::string_view text, const FRAME_FILL& fill, double dx, double dy,
                             int32_t underline)
{
    FramePlacedText placed;
    PlaceGeneralText(*this, dc, text, dx, dy, placed);
    FillPlaced(dc, placed, fill, underline);
}

void CVxFrameParts::FillNameText(GdiDC& dc, std::string_view text, const FRAME_FILL& fill, double dx, double dy,
                                 int32_t underline)
{
    FramePlacedText placed;
    PlaceNameText(text, dx, dy, placed);
    FillPlaced(dc, placed, fill, underline);
}

void CVxFrameParts::FillNameTextGradient(GdiDC& dc, std::string_view text, const GRADIENT_PARAM& gradient, double dx,
                                         double dy)
{
    FramePlacedText placed;
    PlaceNameText(text, dx, dy, placed);
    FillPlacedGradient(dc, OutlinePath(placed, m_mirror), gradient);
}

void CVxFrameParts::FillAddressText(GdiDC& dc, int32_t lineFlag, std::string_view text, const FRAME_FILL& fill,
                                    double dx, double dy, int32_t underline)
{
    FramePlacedText placed;
    PlaceAddressText(*this, dc, lineFlag, text, dx, dy, placed);
    FillPlaced(dc, placed, fill, underline);
}

void CVxFrameParts::FillPlaced(GdiDC& dc, const FramePlacedText& placed, const FRAME_FILL& fill, int32_t underline)
{
    if (placed.chars.empty())
        return;
    const bool hatch = fill.kind == 2;
    // Paper and PDF get solid text as text, the screen and pictures as
    // outlines.
    if (hatch || dc.Image() || !WriteGlyphRuns(dc, GlyphsOf(placed), fill.color)) {
        const QPainterPath device = LogicalToDevice(dc).map(OutlinePath(placed, hatch ? m_mirror : 0));
        QPainter& painter = dc.Painter();
        dc.PreparePainter();
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setRenderHint(QPainter::Antialiasing, !hatch && !m_aliasedText);
        if (hatch) {
            // Hatch lines of the fill colour on its background, inside the glyphs.
            FillPathInClip(painter, device, ToQColor(fill.background));
            FillPathInClip(painter, device, QBrush(ToQColor(fill.color), QtHatch(HatchStyleFromCode(fill.hatchKind))));
        } else {
            FillPathInClip(painter, device, ToQColor(fill.color));
        }
        painter.restore();
        if (!dc.Image())
            WriteInvisibleText(dc, m_style.fontJapanese, m_layout.charSize, m_style.direction == 0, placed.lines);
    }
    if (!underline || !(m_style.fontJapanese.style & 4))
        return;
    for (const FrameTextLine& line : placed.lines)
        DrawCellUnderline(dc, line.first, line.last);
}

void CVxFrameParts::FillTextGradient(GdiDC& dc, std::string_view text, const GRADIENT_PARAM& gradient, double dx,
                                     double dy)
{
    FramePlacedText placed;
    PlaceGeneralText(*this, dc, text, dx, dy, placed);
    FillPlacedGradient(dc, OutlinePath(placed, m_mirror), gradient);
}

void CVxFrameParts::FillAddressTextGradient(GdiDC& dc, int32_t lineFlag, std::string_view text,
                                            const GRADIENT_PARAM& gradient, double dx, double dy)
{
    // Every line its own gradient over its own box.
    FramePlacedText placed;
    PlaceAddressText(*this, dc, lineFlag, text, dx, dy, placed);
    for (int32_t line = 0; line < int32_t(placed.lines.size()); ++line)
        FillPlacedGradient(dc, OutlinePath(placed, m_mirror, line), gradient);
}

void CVxFrameParts::FillPlacedGradient(GdiDC& dc, const QPainterPath& path, const GRADIENT_PARAM& gradient)
{
    if (path.isEmpty())
        return;
    const QPainterPath device = LogicalToDevice(dc).map(path);
    const QRegion region = QRegion(device.boundingRect().toAlignedRect()).isEmpty()
                               ? QRegion()
                               : [&device] {
                                     QRegion r;
                                     for (const QPolygonF& polygon : device.toFillPolygons())
                                         r += QRegion(polygon.toPolygon(), Qt::WindingFill);
                                     return r;
                                 }();
    if (region.isEmpty())
        return;
    const int32_t saved = dc.SaveDC();
    dc.ExtSelectClipRgn(&region, RGN_AND);
    const QRectF box = path.boundingRect();
    GRADIENT_PARAM copy = gradient;
    if (m_angle != 0)
        copy.angle = NormalizeAngle360(copy.angle - m_angle);
    FILL_PARAM fill;
    fill.mode = fillGradient;
    fill.hatchKind = 0;
    fill.faceColor = 0;
    fill.patternColor = 0xFFFFFF;
    PutGradient(fill, copy);
    fill.gradientAngle = -copy.angle;
    fill.tileSide = 256;
    CVxFDC fdc(dc);
    fdc.SetClipContext(m_host ? intptr_t(m_host->m_clipMode) : 0);
    fdc.SetDrawParams(nullptr, nullptr, &fill, nullptr);
    const DPoint centre{box.center().x(), box.center().y()};
    fdc.DrawRect(box.left(), box.top(), box.right(), box.bottom(), 0, centre.x, centre.y);
    dc.RestoreDC(saved);
}

void CVxFrameParts::StrokeTextOutline(GdiDC& dc, std::string_view text, double width, COLORREF colour,
                                      int32_t joinKind, bool widen)
{
    FramePlacedText placed;
    PlaceGeneralText(*this, dc, text, 0, 0, placed);
    const QPainterPath path = OutlinePath(placed, 0);
    if (path.isEmpty())
        return;
    QPen pen(ToQColor(colour), std::max(width * std::abs(dc.ScaleX()), 1.0));
    pen.setJoinStyle(joinKind == 1 ? Qt::MiterJoin : joinKind == 2 ? Qt::BevelJoin : Qt::RoundJoin);
    pen.setMiterLimit(5.0);
    QPainter& painter = dc.Painter();
    dc.PreparePainter();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, !m_aliasedText);
    const QPainterPath device = LogicalToDevice(dc).map(path);
    if (widen) {
        // Every closed figure of the widened contours filled on its own:
        // the outer edge of each rim with all that lies inside it.
        QPainterPathStroker stroker(pen);
        for (const QPolygonF& figure : stroker.createStroke(device).toSubpathPolygons()) {
            if (figure.size() < 2 || !figure.isClosed())
                continue;
            QPainterPath filled;
            filled.addPolygon(figure);
            painter.fillPath(filled, pen.color());
        }
    } else {
        painter.strokePath(device, pen);
    }
    painter.restore();
}

void CVxFrameParts::DrawLayeredOutline(GdiDC& dc, std::string_view text)
{
    // The widest, outermost layer first: each layer twice as wide as the
    // layers up to it together, in thousandths of the character size.
    const FRAME_OUTLINE& outline = m_style.outline;
    const int32_t layers = std::clamp<int32_t>(outline.layerCount, 0, int32_t(outline.layers.size()));
    double width = 0;
    for (int32_t i = 0; i < layers; ++i)
        width += outline.layers[std::size_t(i)].width;
    // Rims of 10 % and more together are widened and filled unless the
    // outline asks for strokes only (word 468).
    for (int32_t i = layers - 1; i >= 0; --i) {
        StrokeTextOutline(dc, text, 2 * width * m_layout.charSize / 1000.0, outline.layers[std::size_t(i)].color,
                          outline.joinKind, 2 * width >= 200 && outline.strokeOnly == 0);
        width -= outline.layers[std::size_t(i)].width;
    }
}

void CVxFrameParts::DrawTextPass(GdiDC& dc, std::string_view text, int32_t shadowPass)
{
    const FRAME_FILL* fill = &m_style.fill;
    const GRADIENT_PARAM* gradient = &m_style.gradient;
    double dx = 0, dy = 0;
    if (shadowPass) {
        if (!m_style.shadow.on)
            return;
        fill = &m_style.shadow.fill;
        gradient = &m_style.shadow.gradient;
        dx = m_style.shadow.dx;
        dy = m_style.shadow.dy;
    }
    const DRect savedBox = m_box;
    const DRect savedCornerBox = m_cornerBox;
    if (LayoutGlyphs(dc, text)) {
        if (!shadowPass && m_style.outline.mode == 2)
            DrawLayeredOutline(dc, text);
        if (fill->kind == 3)
            FillTextGradient(dc, text, *gradient, dx, dy);
        else
            FillText(dc, text, *fill, dx, dy, shadowPass ? 0 : 1);
    }
    ClearLayoutCache(&dc);
    m_box = savedBox;
    m_cornerBox = savedCornerBox;
}

void CVxFrameParts::DrawTextComposited(GdiDC& dc, std::string_view text)
{
    const std::string owned(text);
    ComposeText(dc, owned, [this, owned](GdiDC& target) {
        DrawTextPass(target, owned, 1);
        DrawTextPass(target, owned, 0);
    });
}

void CVxFrameParts::ComposeText(GdiDC& dc, const std::string& text, const std::function<void(GdiDC&)>& passes)
{
    if (text.empty())
        return;
    const BLOCK_EFFECT_PARAM& effect = GetBlockEffect();
    if (effect.transparency == 0 && effect.edgeBlur == 0) {
        passes(dc);
        return;
    }
    OffScreenDrawing drawing;
    // Off screen the coverage comes from two renderings whose pixels must
    // agree where the text is: the glyphs are drawn without smoothing.
    drawing.draw = [this, &passes](GdiDC& band) {
        m_aliasedText = true;
        passes(band);
        m_aliasedText = false;
    };
    drawing.softenPasses = 1;
    drawing.edgeFlags = 15;
    // The rendering is kept only for the same text in the same style.
    drawing.records = [this, text] {
        StockParams records;
        records.push_back(std::make_unique<CStockParamRectParts>(m_angle, int32_t(m_mirror)));
        records.push_back(std::make_unique<FrameTextRecord>(text, m_style));
        return records;
    };
    DrawOffScreen(dc, *this, drawing);
}
