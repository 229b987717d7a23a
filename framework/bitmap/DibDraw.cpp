// Drawing pictures: turned and mirrored copies with their cache, transparent
// colours, cut-outs and the faded outside of a cut-out.
#include "framework/bitmap/Dib.h"

#include "platform/core/WinMath.h"
#include "platform/gdi/GdiDC.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

namespace {

bool CanTurn(uint32_t bits)
{
    // Depths the pixel-by-pixel copy handles. 16- and 32-bit pictures are refused by the turning
    // helpers, and MirrorDib copies their rows whole.
    return bits == 1 || bits == 4 || bits == 8 || bits == 24;
}

// Copies one pixel between pictures of the same depth (1, 4, 8 or 24 bits).
void CopyPixel(const ConstDibView& source, int32_t sx, int32_t sourceRow, const DibView& target, int32_t tx,
               int32_t targetRow)
{
    const uint8_t* s = source.Row(sourceRow);
    uint8_t* t = target.Row(targetRow);
    // 24-bit pixels are copied as their 3 bytes. Other depths copy the colour-table index, which
    // is valid because source and target share a table.
    if (source.Bits() == 24)
        std::memcpy(t + 3 * tx, s + 3 * sx, 3);
    else
        DibView::SetIndexAt(t, tx, source.Bits(), source.IndexAt(s, sx));
}

// A new picture of the source's depth, header and colour table.
DibBlock SameKind(const ConstDibView& source, int32_t width, int32_t height)
{
    return MakeDib(source.Header(), width, height, uint16_t(source.Bits()), source.ColorTable(), source.ColorCount());
}

// Colours within the tolerance of one of the effect's transparent colours.
class TransparentColours {
public:
    explicit TransparentColours(const ImageEffect& effect)
    {
        // Each transparent colour becomes a box of plus or minus t per channel, clipped to 0..255.
        // For example, RGB(250,10,10) with tolerance 10 gives low (240,0,0) and high (255,20,20).
        const int32_t t = std::clamp(effect.tolerance, 0, 100);
        for (std::size_t i = 0; i < effect.transparentColors.size(); ++i) {
            const COLORREF c = effect.transparentColors[i];
            // The first entry is kept even when it is kNoColor. Later kNoColor entries are
            // skipped.
            if (i > 0 && c == kNoColor)
                continue;
            Box box;
            const int32_t channels[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
            for (int k = 0; k < 3; ++k) {
                box.low[k] = std::max(0, channels[k] - t);
                box.high[k] = std::min(255, channels[k] + t);
            }
            m_boxes.push_back(box);
        }
    }

    // True when all three channels of c lie inside at least one box. With no boxes, it is never
    // true.
    bool Match(COLORREF c) const
    {
        const int32_t channels[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
        return std::any_of(m_boxes.begin(), m_boxes.end(), [&](const Box& box) {
            for (int k = 0; k < 3; ++k)
                if (channels[k] < box.low[k] || channels[k] > box.high[k])
                    return false;
            return true;
        });
    }

private:
    struct Box {
        int32_t low[3];
        int32_t high[3];
    };
    std::vector<Box> m_boxes;
};

bool BothViewportExtentsNegative(const GdiDC& dc)
{
    const SIZE e = dc.GetViewportExt();
    return e.cx < 0 && e.cy < 0;
}

// Where a whole picture goes: the rectangle, or its right-bottom corner with
// negative extents (which keeps a picture upright when both viewport extents
// are negative).
struct Placement {
    int32_t x, y, w, h;
    // For r = {10,20,110,70} drawn from the corner, this gives x=110, y=70, w=-100, h=-50.
    Placement(const RECT& r, bool fromCorner)
        : x(fromCorner ? r.right : r.left), y(fromCorner ? r.bottom : r.top),
          w(fromCorner ? r.left - r.right : r.right - r.left), h(fromCorner ? r.top - r.bottom : r.bottom - r.top)
    {
    }
};

void Blit(GdiDC& dc, const Placement& at, const DibBlock& block, DWORD rop)
{
    const BITMAPINFOHEADER header = HeaderOf(block.data());
    // The whole source picture is stretched over the placement, with its height taken as a
    // magnitude.
    dc.StretchDIBits(at.x, at.y, at.w, at.h, 0, 0, header.biWidth, std::abs(header.biHeight), block, rop);
}

// The picture as an image whose alpha is 0 where the same-sized mask is
// white (what lies underneath shows) and 255 elsewhere; null on a mismatch.
QImage ComposeThroughMask(const DibBlock& colour, const DibBlock& mask)
{
    QImage picture = PackedDibToImage(colour);
    const QImage cover = PackedDibToImage(mask);
    if (picture.isNull() || cover.size() != picture.size())
        return {};
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* p = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const auto* m = reinterpret_cast<const QRgb*>(cover.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((m[x] & 0xFFFFFF) != 0)
                p[x] = 0;
    }
    return picture;
}

// What a picture's transparent colours make of it, as a recipe of JobImage.
std::string TransparencyRecipe(const ImageEffect& effect)
{
    // For example, tolerance 10 with colours 255 and 0 gives "transparent 10 255 0". The string
    // serves as the key of the job's cached image.
    std::string recipe = "transparent " + std::to_string(effect.tolerance);
    for (const COLORREF colour : effect.transparentColors)
        recipe += " " + std::to_string(colour);
    return recipe;
}

void BlendThroughMask(GdiDC& dc, const Placement& at, const DibBlock& colour, const DibBlock& mask)
{
    const QImage composed = ComposeThroughMask(colour, mask);
    if (!composed.isNull())
        dc.BlendImage(at.x, at.y, at.w, at.h, composed);
}

// The DC's clip box in device units, for drawing outside the caller's clip.
QRegion ClipBoxRegion(const GdiDC& dc)
{
    RECT box = dc.GetClipBox();
    // Logical rectangles may run upward or leftward, so the box is normalised before being
    // converted to device units.
    if (box.left > box.right)
        std::swap(box.left, box.right);
    if (box.top > box.bottom)
        std::swap(box.top, box.bottom);
    dc.LPtoDP(box);
    return GdiDC::CreateRectRgn(box);
}

// XOR the block inside the clip box (ignoring the caller's clip).
void InvertInClipBox(GdiDC& dc, const QRegion& box, const Placement& at, const DibBlock& block)
{
    // SelectClipRgn replaces the caller's clip only until RestoreDC, so drawing outside the
    // caller's clip is limited to this call.
    dc.SaveDC();
    dc.SelectClipRgn(&box);
    Blit(dc, at, block, SRCINVERT);
    dc.RestoreDC(-1);
}

// The block inside the caller's clip and the old content outside it, by XOR
// and an all-black blit, which printers that clip fills but not pictures also
// get right; elsewhere a clipped copy.
void DrawClippedXor(GdiDC& dc, const Placement& at, const DibBlock& block)
{
    if (!dc.CanRasterOp()) {
        Blit(dc, at, block, SRCCOPY);
        return;
    }
    // An 8 by 8 one-bit picture that Blit stretches over the whole placement.
    const DibBlock black = MakeDib(BITMAPINFOHEADER{}, 8, 8, 1, nullptr, 2);
    if (black.empty())
        return;
    const QRegion box = ClipBoxRegion(dc);
    // Inside the caller's clip, the destination becomes D^B, is overwritten by the black copy, and
    // ends as B. Outside it but inside the box, the two XORs cancel to D.
    InvertInClipBox(dc, box, at, block);
    Blit(dc, at, black, SRCCOPY);
    InvertInClipBox(dc, box, at, block);
}

} // namespace

// ---- Cache and copies -------------------------------------------------------

void CDIB::FreeDrawCache(int32_t slot)
{
    // A negative slot empties both cache entries. Otherwise only the low bit of the slot chooses
    // one of the two.
    if (slot < 0)
        m_cache = {};
    else
        m_cache[std::size_t(slot & 1)] = {};
}

const DibBlock* CDIB::LookupDrawCache(int32_t width, int32_t height, uint32_t mirrorFlags, int32_t angle, int32_t slot)
{
    // A negative slot means no caching, and any held copies are dropped.
    if (slot < 0) {
        FreeDrawCache(-1);
        return nullptr;
    }
    const DrawCacheSlot& s = m_cache[std::size_t(slot & 1)];
    // A hit needs the same destination size, mirror flags and angle. A miss empties the slot, so
    // it never holds a stale copy.
    if (!s.copy.empty() && s.width == width && s.height == height && s.mirrorFlags == mirrorFlags && s.angle == angle)
        return &s.copy;
    FreeDrawCache(slot);
    return nullptr;
}

const DibBlock* CDIB::GetDrawCopy(RECT& rect, uint32_t mirrorFlags, int32_t angle, int32_t cacheSlot,
                                  BOOL blackCorners, DibBlock& made)
{
    if (IsEmpty())
        return nullptr;
    // Bit 1 mirrors horizontally and bit 2 vertically. Higher bits are dropped.
    uint32_t flags = mirrorFlags & 3;
    angle = NormaliseAngle(angle);
    // Mirroring both ways equals a half turn, so it folds into the angle. For example, 90 degrees
    // with both flags becomes 270 with none.
    if (angle != 0 && flags == 3) {
        angle = (angle + 180) % 360;
        flags = 0;
    }
    // The cache key uses the requested size, taken before rect is moved to the turned position
    // below.
    const int32_t w = rect.right - rect.left;
    const int32_t h = rect.bottom - rect.top;
    // A half turn equals mirroring both ways. For example, 180 degrees with flag 1 becomes angle 0
    // with flag 2.
    if (angle == 180) {
        flags ^= 3;
        angle = 0;
    }
    if (angle == 0 && flags == 0) {
        if (cacheSlot < 0)
            FreeDrawCache(-1);
        return &m_block;
    }
    const DibBlock* cached = LookupDrawCache(w, h, flags, angle, cacheSlot);
    if (angle == 90 || angle == 270) {
        // The turned picture keeps the rectangle's centre with width and height swapped. For
        // example, {0,0,100,40} becomes {30,-30,70,20}.
        const int32_t left = (rect.left + rect.right + 1) / 2 - h / 2;
        const int32_t top = (rect.top + rect.bottom + 1) / 2 - w / 2;
        if (!cached)
            made = RotateQuarter(m_block, flags, angle);
        rect = {left, top, left + h, top + w};
    } else if (angle != 0) {
        // RotatedBounds depends on the angle that SetRotation stores. RotateDib is still given the
        // unturned rect, because it needs the destination's aspect.
        SetRotation(-angle);
        RECT bounds = rect;
        RotatedBounds(bounds);
        if (!cached)
            made = RotateDib(m_block, rect, flags, angle, blackCorners);
        rect = bounds;
    } else if (!cached) {
        made = MirrorDib(m_block, flags);
    }
    if (cached)
        return cached;
    if (made.empty())
        return nullptr;
    // Without a slot, the copy is owned by the caller's made and is valid only while that lives.
    if (cacheSlot < 0)
        return &made;
    DrawCacheSlot& slot = m_cache[std::size_t(cacheSlot & 1)];
    slot = {std::move(made), w, h, flags, angle};
    return &slot.copy;
}

DibBlock CDIB::MirrorDib(const DibBlock& block, uint32_t mirrorFlags)
{
    const auto source = ConstDibView::Of(block);
    if (!source)
        return {};
    DibBlock result = SameKind(*source, source->Width(), source->Height());
    if (result.empty())
        return result;
    const DibView target = *DibView::Of(result);
    const int32_t width = source->Width(), height = source->Height();
    // Horizontal mirroring goes pixel by pixel and needs a depth CanTurn accepts. For other
    // depths, rows are copied whole, so only the vertical flag takes effect.
    const bool pixels = (mirrorFlags & 1) && CanTurn(source->Bits());
    for (int32_t row = 0; row < height; ++row) {
        const int32_t from = (mirrorFlags & 2) ? height - 1 - row : row;
        if (!pixels) {
            std::memcpy(target.Row(row), source->Row(from), source->RowBytes());
            continue;
        }
        for (int32_t x = 0; x < width; ++x)
            CopyPixel(*source, width - 1 - x, from, target, x, row);
    }
    return result;
}

DibBlock CDIB::RotateQuarter(const DibBlock& block, uint32_t mirrorFlags, int32_t angle)
{
    const auto source = ConstDibView::Of(block);
    if (!source || !CanTurn(source->Bits()))
        return {};
    const int32_t oldWidth = source->Width(), oldHeight = source->Height();
    // The result swaps width and height. Target row i is taken from a single source column.
    DibBlock result = SameKind(*source, oldHeight, oldWidth);
    if (result.empty())
        return result;
    const DibView target = *DibView::Of(result);
    // Angles past 180 reverse both directions. Each mirror flag then flips one of them again, so
    // the two combine as XOR.
    const bool late = NormaliseAngle(angle) > 180;
    const bool reverseColumns = late != bool(mirrorFlags & 2);
    const bool forwardRows = late != bool(mirrorFlags & 1);
    for (int32_t i = 0; i < oldWidth; ++i) {
        const int32_t column = reverseColumns ? oldWidth - 1 - i : i;
        for (int32_t j = 0; j < oldHeight; ++j)
            CopyPixel(*source, column, forwardRows ? j : oldHeight - 1 - j, target, j, i);
    }
    return result;
}

DibBlock CDIB::RotateDib(const DibBlock& block, const RECT& rect, uint32_t mirrorFlags, int32_t angle, BOOL blackCorners)
{
    const auto source = ConstDibView::Of(block);
    if (!source || !CanTurn(source->Bits()))
        return {};
    const int32_t w0 = source->Width(), h0 = source->Height();
    // Background: the first white (black) colour-table entry, or bytes 255 (0).
    const COLORREF corner = blackCorners ? 0 : 0xFFFFFF;
    uint32_t background = 0;
    // The background index is the first table entry equal to the corner colour, or 0 when there is
    // none. 24-bit pictures fill bytes directly below instead.
    for (uint32_t i = 0; i < source->ColorCount(); ++i)
        if (source->Color(i) == corner) {
            background = i;
            break;
        }
    // The picture fitted to the destination's aspect (its magnitude: logical
    // rectangles may run upwards); a flat destination keeps the picture's.
    const int32_t dw = std::abs(rect.right - rect.left), dh = std::abs(rect.bottom - rect.top);
    const double aspect = dw > 0 && dh > 0 ? double(dh) / dw : double(h0) / w0;
    int32_t vw = w0, vh = h0;
    // One side of the picture is rescaled into a virtual grid of the destination's aspect, with at
    // least 2 pixels. For example, 200 by 100 into a square destination gives vw=100 and vh=100.
    if (double(h0) / w0 >= aspect)
        vh = std::max(2, TruncToInt(aspect * w0 + 0.5));
    else
        vw = std::max(2, TruncToInt(h0 / aspect + 0.5));
    SetRotation(-angle);
    RECT bounds{0, 0, vw, vh};
    RotatedBounds(bounds);
    DibBlock result = SameKind(*source, bounds.right - bounds.left, bounds.bottom - bounds.top);
    if (result.empty())
        return result;
    const DibView target = *DibView::Of(result);
    const int32_t cx = (vw + 1) / 2, cy = (vh + 1) / 2;
    for (int32_t y = bounds.top; y < bounds.bottom; ++y) {
        const int32_t row = y - bounds.top;
        uint8_t* out = target.Row(row);
        for (int32_t x = bounds.left; x < bounds.right; ++x) {
            // Each target pixel is mapped back into the virtual grid by the stored rotation,
            // mirrored there, then scaled to source pixels with MulDiv.
            POINT s = RotatePoint(x, y, cx, cy);
            if (mirrorFlags & 1)
                s.x = vw - s.x - 1;
            if (mirrorFlags & 2)
                s.y = vh - s.y - 1;
            const int32_t sx = MulDiv(s.x, w0, vw), sy = MulDiv(s.y, h0, vh);
            const int32_t tx = x - bounds.left;
            // Points that fall outside the source take the background, which fills the corners of
            // a turned picture.
            if (s.x >= 0 && s.y >= 0 && sx >= 0 && sx < w0 && sy >= 0 && sy < h0)
                CopyPixel(*source, sx, sy, target, tx, row);
            else if (source->Bits() == 24)
                std::memset(out + 3 * tx, blackCorners ? 0 : 255, 3);
            else
                DibView::SetIndexAt(out, tx, source->Bits(), background);
        }
    }
    return result;
}

// ---- Rotation scratch --------------------------------------------------------

void CDIB::SetRotation(double degrees)
{
    // Stores the angle in radians with its cosine and sine. RotatePoint and RotatedBounds read
    // these, so SetRotation must be called before them.
    m_rotation.angle = degrees * std::numbers::pi / 180.0;
    m_rotation.cosine = std::cos(m_rotation.angle);
    m_rotation.sine = std::sin(m_rotation.angle);
}

POINT CDIB::RotatePoint(int32_t x, int32_t y, int32_t cx, int32_t cy) const
{
    // Turns (x,y) about (cx,cy) and truncates to whole pixels.
    const double dx = x - cx, dy = y - cy;
    return {TruncToInt(dx * m_rotation.cosine - dy * m_rotation.sine + cx),
            TruncToInt(dy * m_rotation.cosine + dx * m_rotation.sine + cy)};
}

void CDIB::RotatedBounds(RECT& rect) const
{
    // The rectangle is turned about its own centre, and the result is the box around its four
    // turned corners.
    const int32_t cx = (rect.left + rect.right + 1) / 2, cy = (rect.top + rect.bottom + 1) / 2;
    const POINT corners[4] = {RotatePoint(rect.left, rect.top, cx, cy), RotatePoint(rect.right, rect.top, cx, cy),
                              RotatePoint(rect.right, rect.bottom, cx, cy), RotatePoint(rect.left, rect.bottom, cx, cy)};
    rect = {corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const POINT& p : corners) {
        rect.left = std::min(rect.left, p.x);
        rect.top = std::min(rect.top, p.y);
        rect.right = std::max(rect.right, p.x);
        rect.bottom = std::max(rect.bottom, p.y);
    }
}

BOOL CDIB::MakeRotationClip(QRegion& region, const RECT& deviceRect, int32_t angle)
{
    angle = NormaliseAngle(angle);
    // Returning 0 means no extra clip. Half turns are handled as mirroring, so the picture stays
    // inside the rectangle.
    if (angle == 0 || angle == 180)
        return 0;
    const RECT& r = deviceRect;
    const int32_t cx = (r.left + r.right + 1) / 2, cy = (r.top + r.bottom + 1) / 2;
    if (angle == 90 || angle == 270) {
        const int32_t w = r.right - r.left, h = r.bottom - r.top;
        // A quarter turn clips to the rectangle with its width and height swapped about the same
        // centre, matching the target GetDrawCopy computes.
        const int32_t left = cx - h / 2, top = cy - w / 2;
        region = GdiDC::CreateRectRgn(RECT{left, top, left + h, top + w});
        return 1;
    }
    SetRotation(-angle);
    const POINT corners[4] = {RotatePoint(r.left, r.top, cx, cy), RotatePoint(r.right, r.top, cx, cy),
                              RotatePoint(r.right, r.bottom, cx, cy), RotatePoint(r.left, r.bottom, cx, cy)};
    region = GdiDC::CreatePolygonRgn(corners, 4, ALTERNATE);
    return 1;
}

// ---- Transparency and fading --------------------------------------------------

DibBlock MakeTransparencyMask(const DibBlock& block, const ImageEffect& effect)
{
    const auto source = ConstDibView::Of(block);
    if (!source)
        return {};
    // Two colour-table entries for the 1-bit mask. Pixels whose colour matches the effect get
    // index 1.
    const uint8_t table[8] = {0, 0, 0, 0, 255, 255, 255, 0};
    DibBlock mask = MakeDib(source->Header(), source->Width(), source->Height(), 1, table, 2);
    if (mask.empty())
        return mask;
    const DibView target = *DibView::Of(mask);
    const TransparentColours transparent(effect);
    for (int32_t row = 0; row < source->Height(); ++row) {
        uint8_t* out = target.Row(row);
        for (int32_t x = 0; x < source->Width(); ++x)
            if (transparent.Match(source->PixelColor(x, row)))
                DibView::SetIndexAt(out, x, 1, 1);
    }
    return mask;
}

DibBlock CDIB::BlackenTransparentColours(const DibBlock& block, const ImageEffect& effect)
{
    const auto source = ConstDibView::Of(block);
    if (!source || !CanTurn(source->Bits()))
        return {};
    DibBlock copy = AllocateDib(block.size());
    if (copy.empty())
        return copy;
    std::memcpy(copy.data(), block.data(), block.size());
    const DibView view = *DibView::Of(copy);
    const TransparentColours transparent(effect);
    if (view.Bits() != 24) {
        // Palette pictures are blackened by changing matching table entries, so every pixel that
        // uses such an entry turns black without touching the pixels.
        for (uint32_t i = 0; i < view.ColorCount(); ++i)
            if (transparent.Match(view.Color(i)))
                view.SetColor(i, 0);
        return copy;
    }
    for (int32_t row = 0; row < view.Height(); ++row) {
        uint8_t* p = view.Row(row);
        for (int32_t x = 0; x < view.Width(); ++x, p += 3)
            if (transparent.Match(RGB(p[2], p[1], p[0])))
                p[0] = p[1] = p[2] = 0;
    }
    return copy;
}

DibBlock FadeDib24(const DibBlock& block, int32_t percent, bool useMedian)
{
    const auto source = ConstDibView::Of(block);
    if (!source || source->Bits() != 24)
        return {};
    DibBlock copy = AllocateDib(block.size());
    if (copy.empty())
        return copy;
    std::memcpy(copy.data(), block.data(), block.size());
    int32_t median = 128;
    if (useMedian) {
        // The copy is lent to a temporary picture for its histogram, then taken back by Detach.
        CDIB picture;
        std::array<uint32_t, 256> counts;
        if (picture.Attach(std::move(copy)) == PictureIoResult::ok && picture.LightnessHistogram(counts)) {
            median = MedianLightness(
                counts, MulDiv(int32_t(int64_t(source->Width()) * source->Height() - counts[255]), 50, 100));
        }
        copy = picture.Detach();
    }
    std::array<uint8_t, 256> table;
    // Light pictures (median above 128) are darkened and others made paler. For percent 75, dark
    // is 255-64 = 191, so 255 maps to 191. Pale is 191, so 0 maps to 191 and 255 stays 255.
    const int32_t dark = 255 - MulDiv(255, 100 - percent, 100);
    const int32_t pale = MulDiv(255, percent, 100);
    for (int32_t v = 0; v < 256; ++v)
        table[std::size_t(v)] = uint8_t(median > 128 ? MulDiv(dark, v, 255) : pale + MulDiv(255 - pale, v, 255));
    const DibView view = *DibView::Of(copy);
    for (int32_t row = 0; row < view.Height(); ++row) {
        uint8_t* p = view.Row(row);
        // Each of the 3*width bytes of a row goes through the same table. Row padding is left
        // unchanged.
        for (int32_t i = 0; i < 3 * view.Width(); ++i)
            p[i] = table[p[i]];
    }
    return copy;
}

// ---- Drawing --------------------------------------------------------------------

BOOL CDIB::Draw(GdiDC& dc, const RECT& rect)
{
    if (IsEmpty())
        return 0;
    const int32_t oldMode = dc.SetStretchBltMode(COLORONCOLOR);
    // When printing with both viewport extents negative, the picture is placed from its corner so
    // that it stays upright.
    Blit(dc, Placement(rect, dc.IsPrinting() && BothViewportExtentsNegative(dc)), m_block, SRCCOPY);
    dc.SetStretchBltMode(oldMode);
    return 1;
}

void CDIB::DrawTransparent(GdiDC& dc, const RECT& rect, const DibBlock& block, const ImageEffect& effect,
                           bool xorMethod)
{
    const Placement at(rect, BothViewportExtentsNegative(dc));
    // This path is for DCs without raster operations, where the picture is blended through an
    // alpha image instead of being combined with AND and OR.
    if (!dc.CanRasterOp()) {
        // The picture with its transparent colours left out is made once per
        // print job for every label that draws it. The picture's own block is
        // known again by its content serial, without comparing its bytes on
        // every label; a copy made to draw (or a picture made again for each
        // label) by its bytes.
        const std::string recipe = TransparencyRecipe(effect);
        const auto byBytes = [&] {
            return dc.JobImage(recipe, block, [&] {
                const DibBlock mask = MakeTransparencyMask(block, effect);
                return mask.empty() ? QImage() : ComposeThroughMask(block, mask);
            });
        };
        const QImage composed =
            &block == &m_block ? dc.JobImage(recipe + " of content " + std::to_string(m_stamp), {}, byBytes)
                               : byBytes();
        if (!composed.isNull())
            dc.BlendImage(at.x, at.y, at.w, at.h, composed);
        return;
    }
    const DibBlock mask = MakeTransparencyMask(block, effect);
    if (mask.empty())
        return;
    const DibBlock blackened = BlackenTransparentColours(block, effect);
    if (blackened.empty())
        return;
    if (!xorMethod) {
        // AND with the mask clears the areas where the picture will show. OR with the blackened
        // copy then adds it, and its black transparent colours leave the background as it is.
        Blit(dc, at, mask, SRCAND);
        Blit(dc, at, blackened, SRCPAINT);
        return;
    }
    const QRegion box = ClipBoxRegion(dc);
    // Where the mask keeps the background, the blackened copy is black, so the two XORs restore
    // it. Elsewhere, AND clears to black and the second XOR leaves the copy. Outside the caller's
    // clip, the XORs cancel.
    InvertInClipBox(dc, box, at, blackened);
    Blit(dc, at, mask, SRCAND);
    InvertInClipBox(dc, box, at, blackened);
}

BOOL CDIB::DrawCutoutFadedOutside(GdiDC& dc, const RECT& rect, const DibBlock& block, const ImageEffect& effect,
                                  const CutoutPolygonList* freeFormPolygons, int32_t fadeOutside)
{
    const DibBlock copy = ConvertDibTo24Bit(block);
    if (copy.empty())
        return 0;
    const BITMAPINFOHEADER header = HeaderOf(copy.data());
    const DibBlock mask = MakeCutoutMask(effect, header.biWidth, header.biHeight, freeFormPolygons);
    // Setting 2 fades by 50 percent, and any other non-zero setting by 75.
    const DibBlock faded = FadeDib24(copy, fadeOutside == 2 ? 50 : 75, true);
    if (mask.empty() || faded.empty())
        return 0;
    const Placement at(rect, false);
    Blit(dc, at, faded, SRCCOPY);
    if (!dc.CanRasterOp()) {
        BlendThroughMask(dc, at, copy, mask);
        return 1;
    }
    // XOR, AND with the mask, XOR: faded pixels stay where the mask is white, and the unfaded copy
    // shows where it is black.
    Blit(dc, at, copy, SRCINVERT);
    Blit(dc, at, mask, SRCAND);
    Blit(dc, at, copy, SRCINVERT);
    return 1;
}

void CDIB::DrawPicture(GdiDC& dc, const RECT& rect, const ImageEffect* effect, uint32_t mirrorFlags, int32_t angle,
                       BOOL xorPrint, int32_t cacheSlot, const CutoutPolygonList* freeFormPolygons,
                       int32_t fadeOutside, BOOL blackCorners)
{
    // Drawing falls back to DrawDirect only when DrawFromScreenCopy returns false.
    if (!DrawFromScreenCopy(dc, rect, effect, mirrorFlags, angle, cacheSlot, freeFormPolygons, fadeOutside,
                            blackCorners))
        DrawDirect(dc, rect, effect, mirrorFlags, angle, xorPrint, cacheSlot, freeFormPolygons, fadeOutside,
                   blackCorners);
}

void CDIB::DrawDirect(GdiDC& dc, const RECT& rect, const ImageEffect* effect, uint32_t mirrorFlags, int32_t angle,
                      BOOL xorPrint, int32_t cacheSlot, const CutoutPolygonList* freeFormPolygons,
                      int32_t fadeOutside, BOOL blackCorners)
{
    // Free-form polygons are passed on only when the effect's cutout shape is free form.
    const CutoutPolygonList* freeForm =
        effect != nullptr && effect->CutoutShape == kCutoutFreeForm ? freeFormPolygons : nullptr;
    RECT target = rect;
    DibBlock made;
    const DibBlock* block = GetDrawCopy(target, mirrorFlags, angle, cacheSlot, blackCorners, made);
    if (block == nullptr)
        return;
    const bool transparent = effect != nullptr && (effect->flags & kEffectTransparent);
    const bool cutout = effect != nullptr && effect->CutoutShape != kCutoutNone;
    const bool printXor = dc.IsPrinting() && xorPrint;
    const int32_t oldMode = dc.SetStretchBltMode(COLORONCOLOR);
    // The faded outside is drawn only on screen, for cutouts without transparency. If it fails,
    // drawing continues by the plain path below.
    if (cutout && !transparent && fadeOutside != 0 && !dc.IsPrinting() &&
        DrawCutoutFadedOutside(dc, target, *block, *effect, freeForm, fadeOutside)) {
        dc.SetStretchBltMode(oldMode);
        return;
    }
    // Clip regions are device pixels; the picture stands upright on the
    // page, so the region is built on the normalised device rectangle.
    RECT device = rect;
    dc.LPtoDP(device);
    if (device.left > device.right)
        std::swap(device.left, device.right);
    if (device.top > device.bottom)
        std::swap(device.top, device.bottom);
    QRegion clip;
    // The clip comes from the unturned rectangle. A cutout region takes the place of the rotation
    // clip, and MakeCutoutRegion is also given the mirror flags and angle.
    const BOOL clipped = cutout ? MakeCutoutRegion(clip, device, *effect, mirrorFlags, angle, freeForm)
                                : MakeRotationClip(clip, device, angle);
    dc.SaveDC();
    // ANDed with the caller's clip, and undone by RestoreDC together with any clip that the
    // drawing helpers change.
    if (clipped)
        dc.ExtSelectClipRgn(&clip, RGN_AND);
    if (transparent)
        DrawTransparent(dc, target, *block, *effect, printXor);
    else if (printXor)
        DrawClippedXor(dc, Placement(target, BothViewportExtentsNegative(dc)), *block);
    else
        Blit(dc, Placement(target, dc.IsPrinting() && BothViewportExtentsNegative(dc)), *block, SRCCOPY);
    dc.RestoreDC(-1);
    dc.SetStretchBltMode(oldMode);
}
