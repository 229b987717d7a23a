// The picture object's working pictures (preview and processed picture) and
// its drawing: straight into the DC, or off screen through the render cache
// when the object has transparency or a softened edge.
#include "pictures/ImageParts.h"

#include "framework/bitmap/DibQImage.h"
#include "framework/dc/VxFDC.h"
#include "framework/geometry/RectCentre.h"
#include "framework/render/DrawImage.h"
#include "pictures/ImageEffectRecord.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "platform/ui/WaitCursor.h"

#include <cmath>
#include <cstring>

namespace {

// One setting for every picture object, changed through SetUseSmallImage.
bool g_useSmallImage = false;
// Handed to MaskPicture together with its replacement when a frame is recoloured. The same value
// is DefaultFrameFill's patternColor.
constexpr COLORREF kFrameKey = 0xFEFEFE;
constexpr COLORREF kFrameKeyReplacement = 0xFEFFFE;

// Compares the packed bytes, so a difference in any stored field counts.
bool SameBytes(const ImageEffect& a, const ImageEffect& b) { return a.Pack() == b.Pack(); }

// What a picture object's rendering was made from, beyond its geometry.
class CStockParamImageParts : public CStockParam {
public:
    // Snapshot of what a cached off-screen rendering was made from. The item and processed picture
    // are kept as addresses, and the effect records and polygons as copies.
    CStockParamImageParts(const CVxImageParts& part)
        : item(part.GetItem()), effect(part.GetEffect()), lastApplied(part.GetLastApplied()),
          processed(part.GetProcessed()), polygons(part.GetMaskPolygons())
    {
    }
    bool Matches(const CStockParam& other) const override
    {
        // A record of another type never matches. Items and processed pictures must be the same
        // objects, the records must be byte-equal, and the polygons must agree point by point in
        // the same order.
        const auto* o = dynamic_cast<const CStockParamImageParts*>(&other);
        if (!o || o->item != item || o->processed != processed || !SameBytes(o->effect, effect)
            || !SameBytes(o->lastApplied, lastApplied) || o->polygons.size() != polygons.size())
            return false;
        for (std::size_t i = 0; i < polygons.size(); ++i) {
            if (polygons[i].size() != o->polygons[i].size())
                return false;
            for (std::size_t k = 0; k < polygons[i].size(); ++k)
                if (polygons[i][k].x != o->polygons[i][k].x || polygons[i][k].y != o->polygons[i][k].y)
                    return false;
        }
        return true;
    }

private:
    const CVxImageItem* item;
    ImageEffect effect;
    ImageEffect lastApplied;
    const CDIB* processed;
    CutoutPolygonList polygons;
};

// The record as the renderer may take it: a cut-out of 0 % has no extent
// and is drawn as no cut-out.
ImageEffect Drawable(const ImageEffect& effect)
{
    // Only the shape is changed, so the stored record keeps its cut-out values.
    ImageEffect e = effect;
    if (e.CutoutShape != kCutoutNone && (e.cutoutWidth <= 0 || e.cutoutHeight <= 0))
        e.CutoutShape = kCutoutNone;
    return e;
}

} // namespace

void CVxImageParts::SetUseSmallImage(bool on) { g_useSmallImage = on; }
bool CVxImageParts::UseSmallImage() { return g_useSmallImage; }

// --- Working pictures ----------------------------------------------------------------

void CVxImageParts::SetQuickProcessing(bool on)
{
    if (on == m_quickProcessing)
        return;
    m_quickProcessing = on;
    // Switching quick processing on keeps the current pictures. Switching it off in small-image
    // mode keeps them too, since previews stay in use. Otherwise the preview and processed picture
    // are dropped and remade from the whole picture.
    if (on || g_useSmallImage)
        return;
    m_preview.reset();
    m_processed.reset();
    UpdateProcessedDib();
}

void CVxImageParts::UpdatePreview()
{
    const CDIB* dib = GetDib();
    int32_t w = 0;
    int32_t h = 0;
    // The target size stays 0 unless small images or quick processing are on and a picture exists,
    // and a size of 0 drops any preview.
    if ((g_useSmallImage || m_quickProcessing) && dib)
        SmallDisplaySize(dib->Width(), dib->Height(), w, h);
    // A preview of the right size is kept; a preview of any other size is dropped and made again.
    if (m_preview && (w == 0 || m_preview->Width() != w || m_preview->Height() != h))
        m_preview.reset();
    if (w == 0 || m_preview)
        return;
    WaitCursor wait;
    ImageEffect unused;
    // The record that SmallDisplayPicture fills in is not used.
    m_preview = SmallDisplayPicture(*dib, unused);
}

std::unique_ptr<CDIB> CVxImageParts::RecolouredFrame(const CDIB& picture) const
{
    auto copy = picture.Clone();
    if (!copy)
        return nullptr;
    const auto solid = [&] { copy->ReplaceColor(0x000000, m_frameFill.faceColor, 0); };
    // A gradient is rendered at the copy's size with its angle negated and a tile side of half the
    // width, then masked into the black pixels. A pattern fill masks the pattern picture in the
    // same way. Every other case, including fillPicture without a pattern, replaces black with the
    // face colour. If the fill or the pattern cannot be made, the copy stays unchanged.
    if (m_frameFill.mode == fillGradient) {
        FILL_PARAM gradient = m_frameFill;
        gradient.gradientAngle = -gradient.gradientAngle;
        gradient.tileSide = copy->Width() / 2;
        if (auto fill = RenderFillToDib(gradient, copy->Width(), copy->Height()))
            copy->MaskPicture(0x000000, *fill, kFrameKey, kFrameKeyReplacement, 0);
    } else if (m_frameFill.mode != fillSolid && m_framePattern && m_framePattern->GetDib()) {
        if (auto pattern = m_framePattern->GetDib()->Clone())
            copy->MaskPicture(0x000000, *pattern, kFrameKey, kFrameKeyReplacement, 0);
    } else {
        solid();
    }
    return copy;
}

void CVxImageParts::UpdateProcessedDib()
{
    // While the item's embedded file still waits to be decoded, only a mark is set, and Draw
    // finishes the work when the object is first drawn.
    if (m_item && m_item->DecodePending()) {
        m_processPending = true;
        return;
    }
    m_processPending = false;
    if (!m_item || !GetDib())
        return;
    UpdatePreview();
    // The preview, when one exists, is processed in place of the whole picture, so quick
    // processing stays fast.
    const CDIB& source = m_preview ? *m_preview : *GetDib();
    // A 1-bit frame is recoloured on every call, whatever the effect record.
    if (IsOneBitDecoFrame()) {
        m_processed.reset();
        m_processed = RecolouredFrame(source);
        m_lastApplied = m_effect;
        return;
    }
    // Without any effect no processed picture is kept, and DrawPlain draws the decoded picture or
    // preview directly.
    if (!HasImageEffect(m_effect)) {
        m_processed.reset();
        return;
    }
    // A processed picture made with a different record is dropped and made again below.
    if (ImageEffectChanged(m_effect, m_lastApplied))
        m_processed.reset();
    if (m_processed) {
        // The processed picture still matches the transparent colours it was made with.
        const ImageEffect previous = m_lastApplied;
        m_lastApplied = m_effect;
        if (m_effect.flags & kEffectTransparent) {
            m_lastApplied.transparentColors = previous.transparentColors;
            m_lastApplied.tolerance = previous.tolerance;
        }
        return;
    }
    // ApplyImageEffect takes m_lastApplied by reference, so the record that is kept is the one the
    // picture was made with.
    m_lastApplied = m_effect;
    m_processed = ApplyImageEffect(source, m_lastApplied);
    if (m_processed)
        m_processed->SetOwnerMark(1);
}

const CDIB* CVxImageParts::GetDrawDib(GdiDC& dc, ImageEffect& out, std::unique_ptr<CDIB>& made)
{
    out = m_lastApplied;
    // On screen, or when there is no preview, the processed picture is already the full one and
    // fits m_lastApplied.
    if (!dc.IsPrinting() || !m_preview)
        return m_processed.get();
    // When printing with a preview, the processed picture came from the small preview. The whole
    // picture is processed again into made for this print alone. If that fails, the code falls
    // back to the processed picture and its record.
    out = m_effect;
    if (IsOneBitDecoFrame()) {
        made = RecolouredFrame(*GetDib());
        return made.get();
    }
    if (HasImageEffect(m_effect, false)) {
        made = ApplyImageEffect(*GetDib(), out);
        if (made)
            return made.get();
        out = m_lastApplied;
    }
    return m_processed.get();
}

std::unique_ptr<CDIB> RenderFillToDib(const FILL_PARAM& fill, int32_t width, int32_t height)
{
    // Returns null for a size of 0 or less, for an image that cannot be allocated, and for a
    // failed conversion.
    if (width <= 0 || height <= 0)
        return nullptr;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    image.fill(Qt::white);
    {
        GdiDC dc(image);
        CVxFDC fdc(dc);
        fdc.SetDrawParams(nullptr, nullptr, &fill, nullptr);
        fdc.DrawRect(0, 0, width, height, 0.0, width / 2.0, height / 2.0);
    }
    auto dib = std::make_unique<CDIB>();
    if (dib->Attach(DibFromQImage(image)) != PictureIoResult::ok)
        return nullptr;
    return dib;
}

// --- Drawing -------------------------------------------------------------------------

RECT CVxImageParts::GetPictureRect() const
{
    // Without a cut-out this is just the stored rectangle. With one, the rectangle grows back to
    // the whole picture, the reverse of ConvertOldCutoutRect. Example: 70,10 to 170,90 at 50 % by
    // 80 % gives gx = 50 and gy = 10, so 20,0 to 220,100. An X offset of 10 then shifts it by 20
    // to 0,0 to 200,100. Drawable turns cut-outs of 0 % into none, so the divisions never divide
    // by 0.
    DRect r{m_points[0].x, m_points[0].y, m_points[1].x, m_points[1].y};
    const ImageEffect e = Drawable(m_effect);
    if (e.CutoutShape != kCutoutNone) {
        const DPoint centre = r.CenterPoint();
        const double w = r.Width();
        const double h = r.Height();
        const double gx = (100 - e.cutoutWidth) * (w / e.cutoutWidth) / 2;
        const double gy = (100 - e.cutoutHeight) * (h / e.cutoutHeight) / 2;
        r = {r.left - gx, r.top - gy, r.right + gx, r.bottom + gy};
        r.NormalizeRect();
        r.Offset(-MulDiv(TruncToInt(r.Width()), e.cutoutOffsetX, 100), -MulDiv(TruncToInt(r.Height()), e.cutoutOffsetY, 100));
        // The whole picture's centre is turned about the cut-out's centre, so its rectangle sits
        // where the turned picture does.
        if (m_angle != 0) {
            DPoint moved = r.CenterPoint();
            const DPoint before = moved;
            RotatePoint(DegToRad(m_angle), centre.x, centre.y, moved);
            r.Offset(moved.x - before.x, moved.y - before.y);
        }
    }
    return {TruncToInt(r.left), TruncToInt(r.top), TruncToInt(r.right), TruncToInt(r.bottom)};
}

int32_t CVxImageParts::GetDrawAngle() const
{
    // Whole turns off first, so that a stored angle of any size stays in range.
    int32_t angle = TruncToInt(std::fmod(m_angle, 360.0));
    const bool lr = m_mirror & kMirrorLeftRight;
    const bool tb = m_mirror & kMirrorTopBottom;
    // A single mirror reverses the turning direction; mirroring both ways does not. Example: an
    // angle of 390 becomes 30, and with only left-right mirroring 330.
    if (lr != tb)
        angle = 360 - angle;
    return NormaliseAngle(angle);
}

void CVxImageParts::DrawPlain(GdiDC& dc)
{
    const RECT rect = GetPictureRect();
    const int32_t angle = GetDrawAngle();
    // A free-form cut-out with an empty polygon list passes no polygons.
    const CutoutPolygonList* polygons =
        m_effect.CutoutShape == kCutoutFreeForm && !m_maskPolygons.empty() ? &m_maskPolygons : nullptr;
    // The slot is -1 when printing or when the picture was made only for this call, and 0
    // otherwise.
    const int32_t slot = dc.IsPrinting() ? -1 : 0;
    // Without a processed picture the preview is drawn on screen and the whole picture when
    // printing.
    if (!m_processed) {
        CDIB* dib = m_preview && !dc.IsPrinting() ? m_preview.get() : GetDib();
        const ImageEffect e = Drawable(m_effect);
        if (dib)
            dib->DrawPicture(dc, rect, &e, m_mirror, angle, 0, slot, polygons, 0, 0);
    } else {
        ImageEffect record;
        std::unique_ptr<CDIB> made;
        const CDIB* dib = GetDrawDib(dc, record, made);
        record = Drawable(record);
        if (dib)
            const_cast<CDIB*>(dib)->DrawPicture(dc, rect, &record, m_mirror, angle, 0, made ? -1 : slot, polygons,
                                                0, 0);
    }
    // The outline follows the current record, not the one last applied.
    if (m_effect.outline)
        DrawOutline(dc, rect, Drawable(m_effect), m_mirror, angle);
}

void CVxImageParts::Draw(GdiDC& dc, CVxEventDefine* event)
{
    // Nothing is drawn without a decoded picture. GetDib also triggers a pending decode, so the
    // pending processing can run next.
    if (!m_item || !GetDib())
        return;
    if (m_processPending)
        UpdateProcessedDib();
    // A damaged embedded file shows as a crossed-out box instead of a picture.
    if (m_item->DecodeFailed()) {
        DrawUnreadable(dc);
        DrawGuide(dc, event);
        return;
    }
    // Transparency or a softened edge needs off-screen drawing. The records let DrawOffScreen
    // reuse an earlier rendering while the geometry and picture inputs still match.
    if (m_blockEffect.transparency == 0 && m_blockEffect.edgeBlur == 0) {
        DrawPlain(dc);
    } else {
        OffScreenDrawing drawing;
        drawing.draw = [this](GdiDC& target) { DrawPlain(target); };
        drawing.records = [this] {
            StockParams records;
            records.push_back(std::make_unique<CStockParamRectParts>(m_angle, m_mirror));
            records.push_back(std::make_unique<CStockParamImageParts>(*this));
            return records;
        };
        drawing.edgeFlags = m_blockEffect.edgeFlags;
        DrawOffScreen(dc, *this, drawing);
    }
    DrawGuide(dc, event);
}

void CVxImageParts::DrawOutline(GdiDC& dc, const RECT& rect, const ImageEffect& effect, uint32_t mirror, int32_t angle)
{
    // The DC state is saved and restored, so the pen and brush chosen here do not leak to later
    // drawing.
    dc.SaveDC();
    dc.SelectPen(GdiPen::Create(PS_SOLID, effect.outlineWidth, effect.outlineColor));
    dc.SelectBrush(GdiBrush::Null());
    std::vector<POINT> polygon = CDIB::BuildCutoutPolygon(rect, effect, mirror, angle);
    // Shapes that give no cut-out polygon are outlined along the turned rectangle.
    if (polygon.empty())
        polygon = TurnedCorners(rect, angle);
    dc.Polygon(polygon.data(), int32_t(polygon.size()));
    dc.RestoreDC(-1);
}

std::vector<POINT> CVxImageParts::TurnedCorners(const RECT& rect, int32_t angle)
{
    // The corners run from the top-left around the rectangle, so entries 0 and 2 and entries 1 and
    // 3 are diagonals.
    DPoint corners[4] = {{double(rect.left), double(rect.top)},
                         {double(rect.right), double(rect.top)},
                         {double(rect.right), double(rect.bottom)},
                         {double(rect.left), double(rect.bottom)}};
    const DPoint centre = CentreOf(rect);
    RotatePoints(DegToRad(angle), centre.x, centre.y, corners, 4);
    std::vector<POINT> polygon;
    for (const DPoint& c : corners)
        polygon.push_back({TruncToInt(c.x), TruncToInt(c.y)});
    return polygon;
}

void CVxImageParts::DrawUnreadable(GdiDC& dc)
{
    constexpr COLORREF kStandIn = RGB(128, 128, 128);
    const std::vector<POINT> corners = TurnedCorners(GetPictureRect(), GetDrawAngle());
    dc.SaveDC();
    dc.SelectPen(GdiPen::Create(PS_SOLID, 0, kStandIn));
    dc.SelectBrush(GdiBrush::Null());
    dc.Polygon(corners.data(), int32_t(corners.size()));
    // The two diagonals cross the box out.
    for (const auto& [from, to] : {std::pair{corners[0], corners[2]}, std::pair{corners[1], corners[3]}}) {
        dc.MoveTo(from.x, from.y);
        dc.LineTo(to.x, to.y);
    }
    dc.RestoreDC(-1);
}
