/*
 * Computes the trimming preview's rectangles in page pixels. ImageRect fits the picture into the
 * preview with a 10-pixel margin. Reset places a reference box of the card's aspect, centred on
 * the picture and shifted by the stored offsets, and sizes the frame as percentages of it. Resize
 * and Move are const: they compute a new frame from the saved one and return it, so the caller
 * must store it in frame, and in saved when the drag ends. Store turns the current frame back into
 * percentages.
 */
#include "app/panes/background/TrimPreview.h"

#include "platform/core/WinMath.h"

#include <algorithm>

namespace {
int32_t Width(const RECT& r) { return r.right - r.left; }
int32_t Height(const RECT& r) { return r.bottom - r.top; }
// Adds 0.5 and truncates. That rounds non-negative values to the nearest integer, but a negative
// value moves toward zero, e.g. -1.7 gives -1.
int32_t Round(double v) { return int32_t(v + 0.5); }

// A handle dragged past the opposite edge gives crossed edges; swapping them keeps left <= right
// and top <= bottom.
RECT Normalised(RECT r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

void Offset(RECT& r, int32_t dx, int32_t dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}
} // namespace

RECT TrimPreview::FitSizeInRect(const RECT& rect, int32_t w, int32_t h)
{
    const int32_t rw = Width(rect), rh = Height(rect);
    // Only shrinks. For a 200x100 rect and a 400x100 box the scale is min(1, 0.5) = 0.5, giving
    // 200x50 placed 25 px below the top; a smaller box keeps its own size and is only centred.
    if (w > 0 && h > 0 && rw > 0 && rh > 0 && (w > rw || h > rh)) {
        const double scale = std::min(double(rh) / h, double(rw) / w);
        w = Round(w * scale);
        h = Round(h * scale);
    }
    const int32_t left = rect.left + (rw - w) / 2, top = rect.top + (rh - h) / 2;
    return RECT{left, top, left + w, top + h};
}

RECT TrimPreview::ImageRect(const RECT& preview, int32_t w, int32_t h)
{
    const RECT inset{preview.left + 10, preview.top + 10, preview.right - 10, preview.bottom - 10};
    // With no picture size the whole inset is used, because fitting the inset's own size changes
    // nothing.
    if (w <= 0 || h <= 0)
        return FitSizeInRect(inset, Width(inset), Height(inset));
    return FitSizeInRect(inset, w, h);
}

RECT TrimPreview::Place(RECT rect) const
{
    // The centre is the picture's centre moved by a percentage of the picture's size, e.g. 10 % of
    // a 200-px-wide picture moves it 20 px. The rectangle keeps its size.
    const int32_t cx = (picture.left + picture.right) / 2 + MulDiv(Width(picture), percent.offsetX, 100);
    const int32_t cy = (picture.top + picture.bottom) / 2 + MulDiv(Height(picture), percent.offsetY, 100);
    Offset(rect, cx - (rect.left + rect.right) / 2, cy - (rect.top + rect.bottom) / 2);
    return rect;
}

void TrimPreview::Reset(const RECT& pictureRect, double cw, double ch, const TrimPercent& p)
{
    picture = pictureRect;
    cardWidth = cw;
    cardHeight = ch;
    percent = p;
    if (cw <= 0 || ch <= 0)
        return; // no card to take the aspect of: the frame stays
    const int32_t pw = Width(picture), ph = Height(picture);
    // With an empty picture, reference and frame keep their old values, although picture, card
    // size and percent are already replaced.
    if (pw <= 0 || ph <= 0)
        return;
    // True when the card is at least as wide, in proportion, as the picture; the reference then
    // takes the full picture width. For a 200x100 picture and a 300x100 card, 1.5 >= 1, so the
    // reference is 200 x Round(66.7) = 67.
    const bool wide = cw / pw >= ch / ph;
    const int32_t rw = wide ? pw : Round(ph * cw / ch), rh = wide ? Round(pw * ch / cw) : ph;
    reference = Place(RECT{0, 0, rw, rh});
    // Zero or negative stored percentages count as 100.
    const int32_t pctW = p.width > 0 ? p.width : 100, pctH = p.height > 0 ? p.height : 100;
    // Frame and saved start equal, so the first drag starts from the loaded frame.
    frame = saved = Place(RECT{0, 0, MulDiv(rw, pctW, 100), MulDiv(rh, pctH, 100)});
}

TrimPercent TrimPreview::Store() const
{
    TrimPercent p;
    // Without a reference or a picture, the percentages last given to Reset come back unchanged.
    if (Width(reference) <= 0 || Height(reference) <= 0 || Width(picture) <= 0 || Height(picture) <= 0)
        return percent;
    // For a 100-px frame in a 200-px reference this gives 50; the size is never below 1. Offsets
    // can be negative.
    p.width = std::max(1, MulDiv(100, Width(frame), Width(reference)));
    p.height = std::max(1, MulDiv(100, Height(frame), Height(reference)));
    p.offsetX = MulDiv(100, (frame.left + frame.right) / 2 - (picture.left + picture.right) / 2, Width(picture));
    p.offsetY = MulDiv(100, (frame.top + frame.bottom) / 2 - (picture.top + picture.bottom) / 2, Height(picture));
    return p;
}

RECT TrimPreview::Resize(int32_t handle, POINT pt, const RECT& preview) const
{
    if (cardWidth <= 0 || cardHeight <= 0)
        return saved;
    // The photo variant's aspect comes from the saved frame itself; a saved frame without size
    // falls back to the card.
    const bool ownShape = frameProportions && Width(saved) > 0 && Height(saved) > 0;
    const double cw = ownShape ? Width(saved) : cardWidth, ch = ownShape ? Height(saved) : cardHeight;
    const int32_t x = std::clamp(pt.x, preview.left, preview.right), y = std::clamp(pt.y, preview.top, preview.bottom);
    const int32_t L = saved.left, T = saved.top, R = saved.right, B = saved.bottom;
    RECT r = saved;
    double sx = 0, sy = 0;
    // Handles run clockwise from the top-left: 0 top-left, 1 top, 2 top-right, 3 right, 4
    // bottom-right, 5 bottom, 6 bottom-left, 7 left, as in HandleRect. A corner handle takes the
    // smaller of the two scales, so the frame fits under the pointer with the aspect kept.
    switch (handle) {
    case 0:
        r.left = x, r.top = y, sy = (B - y) / ch, sx = (R - x) / cw;
        if (sy > sx)
            r.top = B - Round(sx * ch);
        else if (sy < sx)
            r.left = R - Round(cw * sy);
        break;
    case 1: r.top = y, r.right = r.left + Round((B - y) / ch * cw); break;
    case 2:
        r.right = x, r.top = y, sy = (B - y) / ch, sx = (x - L) / cw;
        if (sy > sx)
            r.top = B - Round(sx * ch);
        else if (sy < sx)
            r.right = L + Round(sy * cw);
        break;
    case 3: r.right = x, r.bottom = r.top + Round((x - L) / cw * ch); break;
    case 4:
        // Example: saved (0,0,100,50), card 200x100, pointer (60,40). Then sy = 0.4 and sx = 0.3,
        // so bottom = Round(0.3 * 100) = 30 and the frame is 60x30, still 2:1.
        r.right = x, r.bottom = y, sy = (y - T) / ch, sx = (x - L) / cw;
        if (sy > sx)
            r.bottom = T + Round(sx * ch);
        else if (sy < sx)
            r.right = L + Round(sy * cw);
        break;
    // An edge handle moves only its own side; the other dimension follows from the aspect,
    // anchored at the left or top.
    case 5: r.bottom = y, r.right = r.left + Round((y - T) / ch * cw); break;
    case 6:
        r.left = x, r.bottom = y, sy = (y - T) / ch, sx = (R - x) / cw;
        if (sy > sx)
            r.bottom = T + Round(sx * ch);
        else if (sy < sx)
            r.left = R - Round(cw * sy);
        break;
    case 7: r.left = x, r.bottom = r.top + Round((R - x) / cw * ch); break;
    default: return saved;
    }
    r = Normalised(r);
    // A frame with no size becomes 3 px wide and as high as the aspect gives, e.g. Round(0.5 * 3)
    // = 2 for a 2:1 card.
    if (Width(r) == 0 || Height(r) == 0) {
        r.right = r.left + 3;
        r.bottom = r.top + Round(ch / cw * 3);
    }
    // Back inside the preview, the size kept.
    if (r.left < preview.left)
        Offset(r, preview.left - r.left, 0);
    else if (r.right > preview.right)
        Offset(r, preview.right - r.right, 0);
    if (r.top < preview.top)
        Offset(r, 0, preview.top - r.top);
    else if (r.bottom > preview.bottom)
        Offset(r, 0, preview.bottom - r.bottom);
    return r;
}

RECT TrimPreview::Move(POINT start, POINT point) const
{
    // Only the pointer is held inside the picture; the moved frame keeps the saved size and is not
    // clamped itself.
    const int32_t x = std::clamp(point.x, picture.left, picture.right);
    const int32_t y = std::clamp(point.y, picture.top, picture.bottom);
    RECT r = saved;
    Offset(r, x - start.x, y - start.y);
    return r;
}

RECT TrimPreview::HandleRect(const RECT& f, int32_t index)
{
    const int32_t mx = (f.left + f.right) / 2, my = (f.top + f.bottom) / 2;
    // Each index gives a column and a row among left, middle and right, and top, middle and
    // bottom; index & 7 keeps the index within 0-7. Each handle is a 6x6 square around its point.
    static constexpr int kX[8] = {0, 1, 2, 2, 2, 1, 0, 0}, kY[8] = {0, 0, 0, 1, 2, 2, 2, 1};
    const int32_t xs[3] = {f.left, mx, f.right}, ys[3] = {f.top, my, f.bottom};
    const int32_t x = xs[kX[index & 7]], y = ys[kY[index & 7]];
    return RECT{x - 3, y - 3, x + 3, y + 3};
}

int32_t TrimPreview::HitTestHandle(POINT p) const
{
    for (int32_t i = 0; i < 8; ++i) {
        const RECT h = HandleRect(frame, i);
        // Left and top edges count as inside, right and bottom do not. Where squares overlap on a
        // small frame, the lowest index wins.
        if (p.x >= h.left && p.x < h.right && p.y >= h.top && p.y < h.bottom)
            return i;
    }
    return -1;
}
