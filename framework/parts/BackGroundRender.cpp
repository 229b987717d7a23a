// Drawing of the card background: a solid colour or a gradient over the
// card rectangle, or a picture fitted to it by the fit mode.
#include "framework/bitmap/Dib.h"
#include "framework/bitmap/ImageEffect.h"
#include "framework/dc/VxFDC.h"
#include "framework/geometry/RectCentre.h"
#include "framework/parts/BackGround.h"
#include "framework/parts/EventDefine.h"
#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <cmath>

namespace {
// The services that picture effects are processed through. While this is null, RenderPicture skips
// the effect step and draws the picture without it.
BackGroundPictureServices* g_services = nullptr;

constexpr COLORREF kPrintOnlyTransparent = 0xFEFEFE;
constexpr double kQuarterTurn = 90.0;

// This is the maker handed to m_turned. It turns the picture's block by 90 into a new CDIB and
// ignores the effect record. A failed attach gives null, and RenderPicture then keeps the unturned
// picture.
std::unique_ptr<CDIB> TurnQuarter(const CDIB& picture, ImageEffect&)
{
    auto turned = std::make_unique<CDIB>();
    if (turned->Attach(CDIB::RotateQuarter(picture.Block(), 0, 90)) != PictureIoResult::ok)
        return nullptr;
    return turned;
}

// The effect record's values that ask for a processed picture.
bool NeedsProcessing(const ImageEffect& e)
{
    // Any contrast, brightness, tint or fade, a gamma other than 1, or a cutout shape together
    // with a cut process sends the picture through the services' effect step.
    return e.contrast != 0 || e.brightness != 0 || e.tint != 0 || e.gamma != 1.0 ||
           (e.CutoutShape != 0 && e.cutProcess != 0) || e.fade != 0;
}
} // namespace

void SetBackGroundPictureServices(BackGroundPictureServices* services) { g_services = services; }

BackGroundPictureServices* GetBackGroundPictureServices() { return g_services; }

void CVxBackGround::PictureDestination(const DRect& card, int32_t w, int32_t h, DRect& out, int32_t& rotation) const
{
    rotation = 0;
    // This is the picture's aspect ratio. RenderPicture calls this method only with a positive
    // width and height, so the ratio is finite.
    const double m = double(w) / h;
    const double W = card.Width(), H = card.Height();
    const DPoint c = card.CenterPoint();
    const ImageEffect e = ImageEffect::Unpack(m_pictureBlock);
    switch (m_fitMode) {
    // With fitHeight the picture takes the card's height and is centred across. For example, a
    // 200x100 picture on a card 300 tall gets a rectangle 600 wide, wider or narrower than the
    // card whatever its width.
    case fitHeight: out = {c.x - m * H / 2, card.top, c.x + m * H / 2, card.bottom}; return;
    case fitWidth: out = {card.left, c.y - W * h / w / 2, card.right, c.y + W * h / w / 2}; return;
    case fitStretch: out = card; return;
    case fitTrimming: {
        const int32_t wi = int32_t(W + 0.5), hi = int32_t(H + 0.5);
        // A stored percentage of 0 or below (a damaged document) means all of it.
        const int32_t pw = e.cutoutWidth > 0 ? e.cutoutWidth : 100, ph = e.cutoutHeight > 0 ? e.cutoutHeight : 100;
        // The card size in whole units, scaled up by the cutout percentages, gives the picture
        // size. For example, a 400-wide card with cutoutWidth 50 gives ew = 800. The side that is
        // short for the aspect ratio is then lengthened, so the picture covers that rectangle.
        int32_t ew = MulDiv(wi, 100, pw), dh = MulDiv(hi, 100, ph);
        if (dh != 0 && double(ew) / dh <= m)
            ew = int32_t(m * dh);
        else
            dh = int32_t(ew / m);
        // The enlarged picture is centred on the card, then moved by the offset percentages of its
        // own size. Positive offsets move it left and up.
        const int32_t x = (wi - ew) / 2 - MulDiv(ew, e.cutoutOffsetX, 100);
        const int32_t y = (hi - dh) / 2 - MulDiv(dh, e.cutoutOffsetY, 100);
        const int32_t px = TruncToInt(card.left + x), py = TruncToInt(card.top + y);
        out = {double(px), double(py), double(px) + ew, double(py) + dh};
        // The rotation is cut to whole degrees and reduced modulo 360 with its sign kept. For
        // example, 450.7 gives 90 and -370 gives -10.
        rotation = int32_t(std::fmod(std::trunc(e.rotation), 360.0));
        return;
    }
    default:
        // fitCover and any unknown mode: when the card is relatively narrower than the picture,
        // the heights match and the picture overhangs at the sides; otherwise the widths match.
        // For example, a 300x200 card (1.5) with a 2:1 picture gets 400x200.
        if (W / H <= m)
            out = {c.x - m * H / 2, c.y - H / 2, c.x + m * H / 2, c.y + H / 2};
        else
            out = {c.x - W / 2, c.y - W / m / 2, c.x + W / 2, c.y + W / m / 2};
        return;
    }
}

void CVxBackGround::Render(GdiDC& dc, CVxEventDefine* host, double bleed)
{
    if (m_points.size() != 2)
        return;
    DRect rect = BoundingBox(m_points.data(), 2);
    // A quarter-turned solid or picture fill uses the bounding box of the turned corners. A
    // gradient keeps the unturned rectangle and gets m_angle through DrawRect instead.
    if (m_angle == kQuarterTurn && m_fill.mode != fillGradient) {
        Corners c;
        QuarterTurnCorners(int32_t(kQuarterTurn), rect.left, rect.top, rect.right, rect.bottom, c);
        rect = BoundingBox(c.data(), 4);
    }
    if (bleed != 0)
        rect.Inflate(bleed, bleed);
    // The corners are truncated to integers. The centre is taken from the integer rectangle and
    // truncated again for DrawRect.
    const int32_t l = TruncToInt(rect.left), t = TruncToInt(rect.top);
    const int32_t r = TruncToInt(rect.right), b = TruncToInt(rect.bottom);
    const DPoint centre = CentreOf(RECT{l, t, r, b});
    const int32_t cx = TruncToInt(centre.x), cy = TruncToInt(centre.y);
    const intptr_t clipMode = host ? host->m_clipMode : 0;
    switch (m_fill.mode) {
    case fillSolid: {
        CVxFDC fdc(dc);
        fdc.SetDrawParams(nullptr, nullptr, &m_fill, nullptr);
        fdc.DrawRect(l, t, r, b, 0, cx, cy);
        return;
    }
    case fillGradient: {
        FILL_PARAM fill = m_fill;
        // The gradient angle is negated and the tile side set on a copy, so m_fill keeps its
        // stored values.
        fill.gradientAngle = -fill.gradientAngle;
        fill.tileSide = 256;
        CVxFDC fdc(dc);
        fdc.SetClipContext(clipMode);
        fdc.SetDrawParams(nullptr, nullptr, &fill, nullptr);
        fdc.DrawRect(l, t, r + 1, b + 1, m_angle, cx, cy);
        return;
    }
    case fillPicture:
        // A picture draws only when the item has both a DIB and a handle; otherwise nothing is
        // drawn.
        if (m_item && m_item->GetDib() && m_item->GetDibHandle())
            RenderPicture(dc, host, DRect{double(l), double(t), double(r), double(b)});
        return;
    default: return;
    }
}

void CVxBackGround::RenderPicture(GdiDC& dc, CVxEventDefine*, const DRect& rect)
{
    // The record is unpacked on every draw, so the screen-only change to the transparency flag
    // never reaches m_pictureBlock.
    ImageEffect effect = ImageEffect::Unpack(m_pictureBlock);
    const auto& colours = effect.transparentColors;
    // The near-white of decorative frames is left out on the printer only.
    if (!dc.IsPrinting() && (effect.flags & kEffectTransparent) && colours[0] == kPrintOnlyTransparent &&
        colours[1] == kNoColor && colours[2] == kNoColor && colours[3] == kNoColor)
        effect.flags &= ~kEffectTransparent;

    CDIB* picture = m_item->GetDib();
    if (m_angle == kQuarterTurn) {
        ImageEffect unturned;
        if (CDIB* turned = m_turned.Get(*picture, unturned, TurnQuarter))
            picture = turned;
    }
    // A picture with no pixels is skipped, which also keeps PictureDestination from dividing by a
    // zero height.
    if (picture->Width() <= 0 || picture->Height() <= 0)
        return;
    DRect destination;
    int32_t rotation = 0;
    PictureDestination(rect, picture->Width(), picture->Height(), destination, rotation);
    // On screen the picture is reduced to the destination size before the effects, so the effects
    // run on the smaller copy. The printer gets the full picture.
    if (!dc.IsPrinting())
        picture = m_screenSized.ForScreen(dc, *picture, destination.ToRect());
    if (NeedsProcessing(effect) && g_services) {
        const auto process = [](const CDIB& source, ImageEffect& record) {
            return g_services->ApplyImageEffect(source, record);
        };
        // The printer and the screen keep separate processed copies, since their sources differ:
        // the screen's source is the reduced picture.
        ProcessedPicture& processed = dc.IsPrinting() ? m_printProcessed : m_screenProcessed;
        if (CDIB* made = processed.Get(*picture, effect, process))
            picture = made;
    }

    // The clip to the card rectangle trims destinations that overhang it, such as cover, height,
    // width or trimming. RestoreDC(-1) drops the clip again.
    dc.SaveDC();
    dc.IntersectClipRect(TruncToInt(rect.left), TruncToInt(rect.top), TruncToInt(rect.right), TruncToInt(rect.bottom));
    picture->DrawPicture(dc, destination.ToRect(), &effect, 0, rotation, 0, -1, nullptr, 0, 0);
    dc.RestoreDC(-1);
}
