// Drawing a frame's text on the general road: the character cells of the
// layout filled solid, hatched inside the glyphs or with a gradient clipped
// to the glyphs; the shadow and main passes; the block effect through the
// off-screen renderer.
#include "text/FrameParts.h"

#include "framework/dc/VxFDC.h"
#include "framework/parts/EventDefine.h"
#include "framework/render/DrawImage.h"
#include "platform/core/Cp932.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <QPainter>
#include <cmath>
#include <cstring>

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

// A laid-out line: its first and last cells, placed, and its text.
struct TextLine {
    DRect first;
    DRect last;
    std::string text;
};

// On paper and in PDF the outlines are drawn as they are on screen; beneath
// them every line is also written as invisible text, so that the document's
// text can be found and copied.
void WriteInvisibleText(GdiDC& dc, const FRAME_FONT& face, double charSize, bool vertical,
                        const std::vector<TextLine>& lines)
{
    QPainter& painter = dc.Painter();
    QFont font(ResolveFaceName(face.face));
    font.setPixelSize(std::max(1, int(std::lround(charSize * std::abs(dc.ScaleY())))));
    painter.save();
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0, 0));
    for (const TextLine& line : lines) {
        // A column runs down from its first cell's top right.
        const QPointF at = vertical ? dc.MapToDevice(line.first.right, line.first.top)
                                    : dc.MapToDevice(line.first.left, line.first.bottom);
        painter.save();
        painter.translate(at);
        if (vertical)
            painter.rotate(90);
        painter.drawText(QPointF(0, 0), cp932::ToQString(line.text));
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

// The glyph outlines of the general road's characters, placed in their cells
// (moved by the first point and the offset, the cell's corner turned about
// the frame's centre with the frame) and written from there by the turned
// font. With mirror set the outlines are reflected about the frame's centre
// by the mirror flags. Empty when nothing is laid out.
static QPainterPath GeneralTextPath(CVxFrameParts& frame, GdiDC& dc, std::string_view text, double dx, double dy,
                                    bool mirror, std::vector<TextLine>* lineEnds)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const std::vector<DRect>& cells = frame.GetLayoutCache(dc);
    if (cells.empty() || frame.GetPointCount() == 0)
        return path;
    const FRAME_TEXT_STYLE& style = frame.Style();
    const FrameLayoutValues& values = frame.LayoutValues();
    const double angle = frame.GetAngle();
    std::optional<GdiFont> japanese;
    std::optional<GdiFont> alpha;
    frame.CreateStyleFont(japanese, style.fontJapanese, values.charSize, values.widthRatio, angle, 0);
    frame.CreateStyleFont(alpha, style.fontAlpha, values.charSize, values.widthRatio, angle, 0);
    const bool switching = !(style.fontAlpha.flags & FRAME_FONT::kAlphaFaceUnused);
    const DPoint first = frame.GetPoints()[0];
    const DRect bound = BoundingBox(frame.GetPoints(), int32_t(frame.GetPointCount()));
    const DPoint centre = bound.CenterPoint();
    std::vector<std::string> lines;
    frame.SplitLines(text, lines, 0, 0, nullptr, nullptr);
    std::size_t next = 0;
    for (const std::string& line : lines) {
        std::optional<DRect> firstCell;
        DRect lastCell;
        for (const uint32_t code : Cp932Codes(line)) {
            if (next >= cells.size())
                break;
            DRect cell = cells[next++];
            cell.left += first.x + dx;
            cell.right += first.x + dx;
            cell.top += first.y + dy;
            cell.bottom += first.y + dy;
            if (!firstCell)
                firstCell = cell;
            lastCell = cell;
            DPoint corner{cell.left, cell.top};
            if (angle != 0)
                RotatePoint(DegToRad(angle), centre.x, centre.y, corner);
            const GdiFont* font = japanese ? &*japanese : nullptr;
            if (switching && code <= 0xFF && alpha)
                font = &*alpha;
            if (!font)
                continue;
            const std::string character =
                code > 0xFF ? std::string{char(code >> 8), char(code & 0xFF)} : std::string(1, char(code));
            path.addPath(font->TextPath(corner.x, corner.y, character));
        }
        if (lineEnds && firstCell)
            lineEnds->push_back({*firstCell, lastCell, line});
    }
    if (mirror && frame.GetMirror()) {
        QTransform reflect;
        reflect.translate(centre.x, centre.y);
        reflect.scale(frame.GetMirror() & CVxRectParts::kMirrorLeftRight ? -1 : 1,
                      frame.GetMirror() & CVxRectParts::kMirrorTopBottom ? -1 : 1);
        reflect.translate(-centre.x, -centre.y);
        path = reflect.map(path);
    }
    return path;
}

void CVxFrameParts::FillText(GdiDC& dc, std::string_view text, const FRAME_FILL& fill, double dx, double dy,
                             int32_t underline)
{
    std::vector<TextLine> lineEnds;
    const bool hatch = fill.kind == 2;
    const QPainterPath path = GeneralTextPath(*this, dc, text, dx, dy, hatch, &lineEnds);
    if (path.isEmpty())
        return;
    const QPainterPath device = LogicalToDevice(dc).map(path);
    QPainter& painter = dc.Painter();
    dc.PreparePainter();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, !hatch);
    if (hatch) {
        // Hatch lines of the fill colour on its background, inside the glyphs.
        painter.fillPath(device, ToQColor(fill.background));
        QBrush brush(ToQColor(fill.color), QtHatch(HatchStyleFromCode(fill.hatchKind)));
        painter.fillPath(device, brush);
    } else {
        painter.fillPath(device, ToQColor(fill.color));
    }
    painter.restore();
    if (!dc.Image())
        WriteInvisibleText(dc, m_style.fontJapanese, m_layout.charSize, m_style.direction == 0, lineEnds);
    if (!underline || !(m_style.fontJapanese.style & 4))
        return;
    const double saved = m_angle;
    for (const TextLine& line : lineEnds)
        DrawCellUnderline(dc, line.first, line.last);
    m_angle = saved;
}

void CVxFrameParts::FillTextGradient(GdiDC& dc, std::string_view text, const GRADIENT_PARAM& gradient, double dx,
                                     double dy)
{
    const QPainterPath path = GeneralTextPath(*this, dc, text, dx, dy, true, nullptr);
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
    static_assert(sizeof(GRADIENT_PARAM) == sizeof(FILL_PARAM) - offsetof(FILL_PARAM, gradientKind));
    std::memcpy(&fill.gradientKind, &copy, sizeof copy);
    fill.gradientAngle = -copy.angle;
    fill.tileSide = 256;
    CVxFDC fdc(dc);
    fdc.SetClipContext(m_host ? intptr_t(m_host->m_clipMode) : 0);
    fdc.SetDrawParams(nullptr, nullptr, &fill, nullptr);
    const DPoint centre{box.center().x(), box.center().y()};
    fdc.DrawRect(box.left(), box.top(), box.right(), box.bottom(), 0, centre.x, centre.y);
    dc.RestoreDC(saved);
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
    drawing.draw = passes;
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
