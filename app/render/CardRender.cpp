// One card at its label: background, objects from the bottom of the z-order
// to the top, handles on screen, then the outline and the guide lines.
#include "app/document/Kadri7Doc.h"
#include "app/render/DocumentRenderer.h"
#include "framework/dc/VxFDC.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/EventDefine.h"
#include "framework/parts/Parts.h"
#include "framework/parts/PartsPage.h"
#include "framework/render/DeviceCopy.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"
#include "shapes/ShapeCommon.h"
#include "text/TextFrameFields.h"

#include <QPainterPath>
#include <algorithm>
#include <bit>
#include <cmath>

namespace {
// Keeps the host's clip mode at 0 while a card's content is drawn.
class ClipModeReset {
public:
    // The clip mode is zeroed on entry and again on exit, so the host leaves the card with 0
    // whatever the drawn parts set it to.
    explicit ClipModeReset(CVxEventDefine* host) : m_host(host)
    {
        if (m_host)
            m_host->m_clipMode = 0;
    }
    ~ClipModeReset()
    {
        if (m_host)
            m_host->m_clipMode = 0;
    }
    ClipModeReset(const ClipModeReset&) = delete;
    ClipModeReset& operator=(const ClipModeReset&) = delete;

private:
    CVxEventDefine* m_host;
};

// Whether every corner lies within the reach in which a region of the outline
// is quick to make.
bool WithinRegionReach(const Corners& c)
{
    constexpr double kReach = 1 << 15; // 3.2 m in 0.1 mm units
    // NaN coordinates also fail this test, because the comparison is written negated.
    for (const DPoint& p : c)
        if (!(std::fabs(p.x) < kReach && std::fabs(p.y) < kReach))
            return false;
    return true;
}
} // namespace

// Without a view there is no host, so PrintImage and PlainImage answer false.
CVxEventDefine* DocumentRenderer::Host() const { return m_view ? m_view->GetHost() : nullptr; }

bool DocumentRenderer::PrintImage() const
{
    const CVxEventDefine* host = Host();
    return host && host->m_printImage != 0;
}

bool DocumentRenderer::PlainImage() const
{
    const CVxEventDefine* host = Host();
    return host && host->m_plainImage != 0;
}

// With no view the front side counts as shown.
bool DocumentRenderer::FrontShown() const { return !m_view || m_view->IsFrontSideShown() != 0; }

int32_t DocumentRenderer::GetFrameLineKind(const GdiDC& dc) const
{
    // The view's frame settings apply only when printing or drawing a print image. Otherwise the
    // screen gets a solid frame, guides on, crop marks off and no bleed.
    if (m_view && (dc.IsPrinting() || PrintImage()))
        return m_view->GetFramePrintSettings().frameLineKind;
    return kFrameSolid;
}

int32_t DocumentRenderer::GetPrintGuides(const GdiDC& dc) const
{
    if (m_view && (dc.IsPrinting() || PrintImage()))
        return m_view->GetFramePrintSettings().printGuides;
    return 1;
}

int32_t DocumentRenderer::GetCropMarks(const GdiDC& dc) const
{
    if (m_view && (dc.IsPrinting() || PrintImage()))
        return m_view->GetFramePrintSettings().cropMarks;
    return 0;
}

int32_t DocumentRenderer::GetBleed(const GdiDC& dc) const
{
    return m_view && (dc.IsPrinting() || PrintImage()) && m_view->GetFramePrintSettings().bleed ? 30 : 0;
}

const FormLabelBase* DocumentRenderer::LabelRecordOf(const CVxPartsPage* card) const
{
    const FORMDATA& paper = m_doc.Paper();
    // A null card or a plain sheet has no label record, and a fixed sheet asks the document.
    if (!card || paper.IsPlain())
        return nullptr;
    if (paper.IsFixed())
        return m_doc.GetLabelRecordOfCard(card);
    // On a free layout, the card's index among the front cards, or else among the back cards,
    // picks the label on the same side. An index past that side's labels gives null.
    const auto find = [card](const CardList& cards) {
        const auto it = std::find_if(cards.begin(), cards.end(), [card](const auto& c) { return c.get() == card; });
        return it == cards.end() ? -1 : int32_t(it - cards.begin());
    };
    int32_t index = find(m_doc.FrontCards());
    const std::vector<FORMDATA_FREE>* labels = &paper.Front.labels;
    if (index < 0) {
        index = find(m_doc.BackCards());
        labels = &paper.Back.labels;
    }
    return index >= 0 && std::size_t(index) < labels->size() ? &(*labels)[index] : nullptr;
}

int32_t DocumentRenderer::PassesPartFilter(CVxParts* part, int32_t filter)
{
    if (filter == kFilterAll)
        return 1;
    const auto* frame = dynamic_cast<const TextFrameFields*>(part);
    const bool phoneBook = frame && frame->IsPhoneBookItem();
    // With any filter other than kFilterAll, kFilterPhoneBookOnly passes only phone-book items,
    // and every other filter passes only the remaining parts.
    return (filter == kFilterPhoneBookOnly) == phoneBook ? 1 : 0;
}

void DocumentRenderer::RenderBackground(GdiDC& dc, CVxPartsPage* card, CVxEventDefine* host, int32_t bleed)
{
    CVxBackGround* background = card->GetBackGround();
    const BLOCK_EFFECT_PARAM& effect = background->GetBlockEffect();
    // Without an edge blur, the background is drawn straight onto the DC with the bleed.
    if (effect.edgeBlur == 0) {
        background->Render(dc, host, bleed);
        return;
    }
    // A soft edge: the background rendered off screen on white and on black
    // inside the card shape, its mask made with the transparency and
    // softened on the sides of the edge word, then blended over white. The
    // screen keeps the blended pixels while the zoom, the card shape, the
    // picture and its settings stay: repaints copy them.
    const std::vector<DPoint>& corners = background->GetStoredPoints();
    // The off-screen area is the box around the stored points, widened by the bleed on each side.
    const RECT whole = BoundingBox(corners.data(), int32_t(corners.size())).ToRect();
    DRect box{double(whole.left), double(whole.top), double(whole.right), double(whole.bottom)};
    box.Inflate(bleed, bleed);
    OffScreenDrawing drawing;
    drawing.area = &box;
    // Inside the off-screen drawing the bleed is 0, because the area itself already includes it.
    drawing.draw = [this, card, background, host](GdiDC& target) {
        int32_t shape = kFormShapeRect;
        ClipToCardShape(target, card, shape);
        background->Render(target, host, 0);
    };
    // These bytes stand for the picture and its settings in the screen copy's records: fill,
    // picture block, path, image item address, fit mode, bleed and angle. Each number is stored as
    // eight bytes, low byte first.
    drawing.records = [background, bleed] {
        std::vector<uint8_t> bytes;
        shape::AppendBytes(bytes, background->GetFill());
        const CVxBackGround::PictureBlock& block = background->GetPictureBlock();
        bytes.insert(bytes.end(), block.begin(), block.end());
        const std::string& path = background->GetPath();
        bytes.insert(bytes.end(), path.begin(), path.end());
        const auto item = reinterpret_cast<uintptr_t>(background->GetImageItem().get());
        for (uint64_t value : {uint64_t(item), uint64_t(uint32_t(background->GetFitMode())), uint64_t(uint32_t(bleed)),
                               uint64_t(std::bit_cast<uint64_t>(background->GetAngle()))})
            for (int i = 0; i < 8; ++i)
                bytes.push_back(uint8_t(value >> (8 * i)));
        StockParams records;
        records.push_back(std::make_unique<CStockParamBlocks>(std::move(bytes)));
        return records;
    };
    drawing.softenPasses = 50;
    drawing.edgeFlags = effect.edgeFlags;
    // The blend first fills the box with white, which is what the softened picture is blended
    // over.
    const auto blended = [&drawing, background, box](GdiDC& target) {
        target.FillSolidRect(box.ToRect(), 0xFFFFFF);
        DrawOffScreen(target, *background, drawing);
    };
    // The look record is appended to the picture record, so the copied pixels are also tied to the
    // edge effect and to the label's shape and size.
    StockParams records = drawing.records();
    std::vector<uint8_t> look;
    const FormLabelBase* label = LabelRecordOf(card);
    // Each value is widened to double and stored as its eight bytes, low byte first. Without a
    // label record, the rectangle shape and zero sizes are used.
    for (double value : {double(effect.transparency), double(effect.edgeBlur), double(effect.edgeFlags),
                         double(label ? label->shape : kFormShapeRect), label ? label->width : 0.0,
                         label ? label->height : 0.0, label ? label->innerDiameter : 0.0})
        for (int i = 0; i < 8; ++i)
            look.push_back(uint8_t(std::bit_cast<uint64_t>(value) >> (8 * i)));
    records.push_back(std::make_unique<CStockParamBlocks>(std::move(look)));
    Corners area;
    RectCorners(box.left, box.top, box.right, box.bottom, area);
    background->GetRenderCache().ScreenCopy().Draw(dc, area, std::move(records), blended);
}

void DocumentRenderer::DrawCardBackground(GdiDC& dc, CVxPartsPage* card, CVxEventDefine* host)
{
    if (!card || !card->HasBackGround() || !card->GetBackGround())
        return;
    // The bleed is only asked for when there is a host; without one it is 0.
    const int32_t bleed = host ? GetBleed(dc) : 0;
    // RestoreDC undoes the clip to the card shape, so the clip does not reach later drawing.
    dc.SaveDC();
    int32_t shape = kFormShapeRect;
    ClipToCardShape(dc, card, shape);
    RenderBackground(dc, card, host, bleed);
    dc.RestoreDC(-1);
}

bool DocumentRenderer::IsPartDrawn(const GdiDC& dc, CVxEventDefine* host, CVxParts* part)
{
    if (!m_doc.IsPartShown(host, part))
        return false;
    // The view's display switches hide parts on its screen only: never on
    // paper, in a print image or in the document's preview picture.
    const bool screen = host && !dc.IsPrinting() && !host->m_printImage && !host->m_plainImage;
    return !screen || m_doc.IsPartDisplayed(part) != 0;
}

void DocumentRenderer::DrawCardParts(GdiDC& dc, CVxPartsPage* card, CVxEventDefine* host, int32_t filter,
                                     const PartLayer& layer)
{
    // The clip box is widened by one unit on every side, so parts touching its edge are still
    // tested as visible. The QRect uses inclusive corners, hence right - 1 and bottom - 1.
    RECT clip = dc.GetClipBox();
    clip = RECT{clip.left - 1, clip.top - 1, clip.right + 1, clip.bottom + 1};
    const QRect clipRect(QPoint(clip.left, clip.top), QPoint(clip.right - 1, clip.bottom - 1));
    const std::vector<CVxParts*> parts = card->GetPartList(); // top first
    // The list is top first, so walking it in reverse draws from bottom to top. For a split layer,
    // the split part bounds the walk: under draws the parts below it, and upper starts at it. A
    // split that is not found gives rend, so under then draws every part and upper draws none.
    auto bottom = parts.rbegin(), top = parts.rend();
    if (layer.side != PartLayer::all) {
        const auto split = std::find(parts.rbegin(), parts.rend(), layer.split);
        (layer.side == PartLayer::under ? top : bottom) = split;
    }
    for (auto it = bottom; it != top; ++it) {
        CVxParts* part = *it;
        if (!IsPartDrawn(dc, host, part) || !PassesPartFilter(part, filter))
            continue;
        Corners c;
        part->GetExtentCorners(c, 0);
        // On screen, a part not in point edit is tested by its axis-aligned box rather than by its
        // turned outline.
        if (host && !dc.IsPrinting() && host->IsPointEdit(part) == 0) {
            const DRect box = BoundingBox(c.data(), 4);
            RectCorners(box.left, box.top, box.right, box.bottom, c);
        }
        if (!WithinRegionReach(c)) {
            // A region of an outline reaching far off the card would take as
            // long to make as its area is large: its path is tested instead.
            QPainterPath outline;
            outline.addPolygon(QPolygonF({QPointF(c[0].x, c[0].y), QPointF(c[1].x, c[1].y),
                                          QPointF(c[2].x, c[2].y), QPointF(c[3].x, c[3].y)}));
            if (outline.intersects(QRectF(clipRect)))
                part->Draw(dc, host);
            continue;
        }
        // The corners are converted to integer device points before the region is made.
        const POINT corners[4] = {c[0].ToPoint(), c[1].ToPoint(), c[2].ToPoint(), c[3].ToPoint()};
        const QRegion region = GdiDC::CreatePolygonRgn(corners, 4, ALTERNATE);
        if (!region.isEmpty()) {
            if (!region.intersects(clipRect))
                continue;
        } else {
            // A flat outline (a straight line) has no area: its box, one unit
            // wider on every side, is tested instead.
            DRect box = BoundingBox(c.data(), 4);
            box.Inflate(1, 1);
            const QRect partRect(QPoint(TruncToInt(box.left), TruncToInt(box.top)),
                                 QPoint(TruncToInt(box.right) - 1, TruncToInt(box.bottom) - 1));
            if (!partRect.intersects(clipRect))
                continue;
        }
        part->Draw(dc, host);
    }
}

void DocumentRenderer::RenderCard(GdiDC& dc, CVxPartsPage* card, int32_t mode, CVxEventDefine* host,
                                  const LabelPlace* place, int32_t highlight, int32_t filter, int32_t skipOutline)
{
    // Every exit restores the window origin and the DC level saved here, since
    // SetOriginToLabelCentre moves the origin.
    const int32_t level = dc.SaveDC();
    const POINT origin = dc.GetWindowOrg();
    const DRect sheet = m_doc.GetSheetRect();
    const bool printing = dc.IsPrinting();
    const bool printImage = host && host->m_printImage != 0;
    if (place)
        SetOriginToLabelCentre(dc, origin, sheet, *place);

    if (card && (mode == kCardContent || mode == kCardCurrent)) {
        const RECT clip = dc.GetClipBox();
        // An empty clip box means nothing of the card can show, so the content, outline and guides
        // are all skipped.
        if (clip.right <= clip.left || clip.bottom <= clip.top) {
            dc.SetWindowOrg(origin.x, origin.y);
            dc.RestoreDC(level);
            return;
        }
        const ClipModeReset clipMode(host);
        const PartLayer layer = mode == kCardCurrent ? m_layer : PartLayer{};
        CVxBackGround* background = card->GetBackGround();
        // The background is drawn unless only the upper layer is asked for, only phone-book items
        // are drawn, a nonzero user value hides it on paper or in a print image, or the current
        // card is drawn outside a print image.
        if (layer.side != PartLayer::upper && card->HasBackGround() && background && background->IsShown() &&
            filter != kFilterPhoneBookOnly &&
            (background->GetUserValue() == 0 || !(printing || printImage)) &&
            (mode != kCardCurrent || printImage))
            RenderBackground(dc, card, host, GetBleed(dc));
        DrawCardParts(dc, card, host, filter, layer);
        // The under layer ends here; handles, header and footer, outline and guides are left for
        // the upper pass.
        if (layer.side == PartLayer::under) {
            dc.SetWindowOrg(origin.x, origin.y);
            dc.RestoreDC(level);
            return;
        }
        // Handles are drawn only on the live screen, in the same bottom-to-top order and with the
        // same filters as the parts.
        if (host && !host->m_plainImage && !printImage && !printing) {
            const std::vector<CVxParts*> parts = card->GetPartList();
            for (auto it = parts.rbegin(); it != parts.rend(); ++it)
                if (IsPartDrawn(dc, host, *it) && PassesPartFilter(*it, filter) && card->IsSelected(*it))
                    (*it)->DrawHandles(dc, host, card, 0);
        }
        // The header and footer are drawn on a plain sheet's card only when the card is not drawn
        // from the sheet walk.
        if (m_doc.Paper().IsPlain() && filter != kFilterPhoneBookOnly && host && !m_inSheetWalk)
            DrawSheetHeaderFooter(dc);
    }

    if (place && filter != kFilterPhoneBookOnly) {
        dc.SelectClipRgn(nullptr);
        // In a print image the clip is limited to the printable area, shifted into the
        // label-centred coordinates by the label's centre on the sheet plus the print offset.
        if (printImage && m_view) {
            const RECT area = m_view->GetPrintableArea();
            const int32_t dx = TruncToInt(place->x + sheet.left + place->w / 2) + m_doc.Print().offsetX;
            const int32_t dy = TruncToInt(place->y + sheet.top + place->h / 2) + m_doc.Print().offsetY;
            dc.IntersectClipRect(area.left - dx, area.top - dy, area.right - dx, area.bottom - dy);
        }
        const int32_t kind = GetFrameLineKind(dc);
        // A negative highlight first draws the outline with that value; the normal outline then
        // follows with highlight 0.
        if (highlight < 0) {
            DrawCardShape(dc, card, highlight, kind, nullptr);
            highlight = 0;
        }
        // On paper, skipOutline leaves the outline out, while the guides still follow their own
        // setting.
        if (!(printing && skipOutline))
            DrawCardShape(dc, card, highlight, kind, nullptr);
        if (GetPrintGuides(dc))
            DrawLabelGuides(dc, card, DPoint{place->w, place->h}, nullptr);
    }
    dc.SetWindowOrg(origin.x, origin.y);
    dc.RestoreDC(level);
}
