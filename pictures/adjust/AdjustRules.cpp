/*
 * Holds the rules behind the picture-adjustment pages, apart from their widgets. Text fields are
 * read with ReadInt and ReadDouble, values are clamped or refused, and results go into the
 * ImageEffect record each rules object keeps in m_record. Tone covers contrast, brightness, gamma
 * and tint, fit places a picture in a frame box, and cutout converts between percentages and
 * preview rectangles and follows handle drags. Border keeps the outline width in tenths, and
 * transparency picks colours from the preview; the geometry works in integer preview pixels.
 */
#include "pictures/adjust/AdjustRules.h"

#include "framework/bitmap/Dib.h"
#include "platform/core/WinMath.h"

#include <algorithm>
#include <cmath>

namespace adjust {

namespace {
int32_t Width(const RECT& r) { return r.right - r.left; }
int32_t Height(const RECT& r) { return r.bottom - r.top; }

// An integer text, or nothing for an empty or unreadable one.
std::optional<int32_t> ReadInt(const QString& text)
{
    bool ok = false;
    const int32_t v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int32_t>(v) : std::nullopt;
}
std::optional<double> ReadDouble(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // Infinite or NaN results count as unreadable, so no caller has to clamp them.
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// r of size w x h centred in the box.
RECT CentredIn(const RECT& box, int32_t w, int32_t h)
{
    const int32_t cx = box.left + Width(box) / 2;
    const int32_t cy = box.top + Height(box) / 2;
    return {cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h};
}
} // namespace

RECT PlacePreview(const RECT& area, int32_t w, int32_t h)
{
    const int32_t aw = Width(area), ah = Height(area);
    if (w <= 0 || h <= 0 || aw <= 0 || ah <= 0)
        return {area.left, area.top, area.left, area.top};
    int32_t pw = w, ph = h;
    // Only a picture larger than the area is scaled, by the larger of the two ratios; a smaller
    // one keeps its size. For a 400 x 100 picture in a 200 x 100 area, sx 2 and sy 1 give 200 x
    // 50, placed 25 down.
    if (w > aw || h > ah) {
        const double sx = double(w) / aw, sy = double(h) / ah;
        if (sy <= sx) {
            pw = aw;
            ph = static_cast<int32_t>(h / sx + 0.5);
        } else {
            ph = ah;
            pw = static_cast<int32_t>(w / sy + 0.5);
        }
    }
    const int32_t dx = (aw - pw) / 2, dy = (ah - ph) / 2;
    return {area.left + dx, area.top + dy, area.left + dx + pw, area.top + dy + ph};
}

// ---- Tone -------------------------------------------------------------
int32_t ToneRules::Position(Track which) const
{
    return TrackPosition(which == Contrast ? m_record.contrast : m_record.brightness);
}

bool ToneRules::MoveTrack(Track which, int32_t position)
{
    // Positions 0-200 map to values -100 to 100; e.g. 150 becomes 50.
    const int32_t value = std::clamp(position, 0, 200) - 100;
    int32_t& field = which == Contrast ? m_record.contrast : m_record.brightness;
    if (field == value)
        return false;
    field = value;
    return true;
}

bool ToneRules::TypeGamma(const QString& text)
{
    const auto v = ReadDouble(text);
    // Out-of-range or unreadable text is refused and leaves the gamma unchanged.
    if (!v || *v < kMinGamma || *v > kMaxGamma)
        return false;
    m_gamma = *v;
    m_record.gamma = *v;
    return true;
}

bool ToneRules::Spin(int32_t delta)
{
    // Whole hundredths, so that repeated steps do not drift.
    const double next = std::clamp(std::round(m_gamma * 100 + delta) / 100, kMinGamma, kMaxGamma);
    if (next == m_gamma)
        return false;
    m_gamma = next;
    m_record.gamma = next;
    return true;
}

void ToneRules::Store(const QString& text)
{
    // Unreadable text keeps the previous gamma, which is still clamped.
    if (const auto v = ReadDouble(text))
        m_gamma = *v;
    m_gamma = std::clamp(m_gamma, kMinGamma, kMaxGamma);
    m_record.gamma = m_gamma;
}

void ToneRules::ChooseTint(int32_t mode)
{
    m_record.tint = mode;
    // Other modes keep the tint colour as it was.
    if (mode == TintMono)
        m_record.tintColor = 0x000000;
    else if (mode == TintSepia)
        m_record.tintColor = kSepia;
}

void ToneRules::Reset()
{
    m_record.contrast = 0;
    m_record.brightness = 0;
    m_gamma = 1.0;
    m_record.gamma = 1.0;
    m_record.tint = TintNone;
    m_record.tintColor = 0;
}

bool ApplyTonePreview(const CDIB& source, const ImageEffect& record, double gamma, CDIB& out)
{
    if (!out.Copy(source))
        return false;
    // The gamma is taken from the argument, not from record.gamma.
    out.AdjustTone(record.contrast, record.brightness, gamma, record.fade);
    if (record.tint != 0)
        out.Colorize(record.tintColor & 0xFF, (record.tintColor >> 8) & 0xFF, (record.tintColor >> 16) & 0xFF);
    return true;
}

// ---- Fit --------------------------------------------------------------
namespace fit {
// Swaps 2 and 3, keeps 1 and maps anything else to 0, so the same mapping also serves
// ModeFromIndex.
int32_t IndexFromMode(int32_t mode)
{
    switch (mode) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 2;
    default: return 0;
    }
}
int32_t ModeFromIndex(int32_t index) { return IndexFromMode(index); }

std::optional<RECT> FrameBox(const RECT& p, double bw, double bh)
{
    if (!(bw > 0) || !(bh > 0) || Width(p) <= 0 || Height(p) <= 0)
        return std::nullopt;
    int32_t w = Width(p), h = Height(p);
    // The frame takes the box's proportions within p: for p 100 x 100 with bw 2 and bh 1, the
    // height becomes 50 and the result is centred.
    if (bw / bh > double(w) / h)
        h = RoundToInt(w * bh / bw);
    else
        w = RoundToInt(h * bw / bh);
    return CentredIn(p, w, h);
}

RECT PictureInBox(const RECT& b, int32_t w, int32_t h, int32_t mode)
{
    if (w <= 0 || h <= 0)
        return b;
    const int32_t bw = Width(b), bh = Height(b);
    const auto byHeight = [&] { return CentredIn(b, RoundToInt(double(bh) * w / h), bh); };
    const auto byWidth = [&] { return CentredIn(b, bw, RoundToInt(double(bw) * h / w)); };
    switch (mode) {
    case 0: return byHeight();
    case 1: return byWidth();
    // Mode 2 fits the whole picture inside: a 400 x 100 picture in a 200 x 100 box is wider in
    // proportion, so it goes by width and becomes 200 x 50. Mode 0 fills the height and mode 1 the
    // width, even when the other side then overflows the box.
    case 2: return bh > 0 && double(w) / h >= double(bw) / bh ? byWidth() : byHeight();
    default: return b;
    }
}
} // namespace fit

// ---- Cut-out ----------------------------------------------------------
namespace cutout {
Texts TextsOf(const Values& v)
{
    return {QString::number(v.width), QString::number(v.height), QString::number(v.offsetX),
            QString::number(v.offsetY)};
}

Values StoreValues(const Texts& texts, int32_t shape)
{
    if (shape == kCutoutNone)
        return {};
    // Unreadable sizes become 10 and unreadable offsets 0 before clamping to 10-100 and -50 to 50.
    const auto size = [](const QString& t) { return std::clamp(ReadInt(t).value_or(10), 10, 100); };
    const auto offset = [](const QString& t) { return std::clamp(ReadInt(t).value_or(0), -50, 50); };
    return {size(texts.width), size(texts.height), offset(texts.offsetX), offset(texts.offsetY)};
}

DRect GrowToWholePicture(const DRect& box, int32_t w, int32_t h)
{
    // Width and height are percentages of the whole picture, with 0 counting as 100; a 50-wide box
    // at 50% grows by 25 on each side to 100.
    const double W = w == 0 ? 100 : w, H = h == 0 ? 100 : h;
    const double dx = box.Width() / W * (100 - W) / 2;
    const double dy = box.Height() / H * (100 - H) / 2;
    DRect out{box.left - dx, box.top - dy, box.right + dx, box.bottom + dy};
    out.NormalizeRect();
    return out;
}

DRect ShrinkToCutout(const DRect& box, int32_t shape, int32_t w, int32_t h)
{
    if (shape == kCutoutNone)
        return box;
    // For example, 50% of a 100-wide box removes 25 from each side; Intersect keeps the result
    // inside the box.
    const double sx = (100 - w) * box.Width() / 200;
    const double sy = (100 - h) * box.Height() / 200;
    DRect out;
    out.Intersect({box.left + sx, box.top + sy, box.right - sx, box.bottom - sy}, box);
    return out;
}

RECT CutRect(const RECT& picture, const Values& v)
{
    RECT r = picture;
    const int32_t pw = Width(picture), ph = Height(picture);
    // Each value is applied only inside its range, and one out of range leaves that side as it
    // was. For a 200-wide picture, width 50 takes 50 off each side and offset 10 then moves the
    // cut 20 right.
    if (v.width >= 10 && v.width <= 100) {
        const int32_t d = MulDiv(pw, 100 - v.width, 200);
        r.left += d;
        r.right -= d;
    }
    if (v.height >= 10 && v.height <= 100) {
        const int32_t d = MulDiv(ph, 100 - v.height, 200);
        r.top += d;
        r.bottom -= d;
    }
    if (v.offsetX >= -50 && v.offsetX <= 50) {
        const int32_t d = MulDiv(pw, v.offsetX, 100);
        r.left += d;
        r.right += d;
    }
    if (v.offsetY >= -50 && v.offsetY <= 50) {
        const int32_t d = MulDiv(ph, v.offsetY, 100);
        r.top += d;
        r.bottom += d;
    }
    return r;
}

Values ValuesOf(const RECT& picture, const RECT& cut)
{
    // The reverse of CutRect, with MulDiv rounding; a picture with no width or height is taken as
    // 1 wide or high.
    const int32_t pw = std::max(1, Width(picture)), ph = std::max(1, Height(picture));
    const int32_t pcx = (picture.left + picture.right) / 2, pcy = (picture.top + picture.bottom) / 2;
    const int32_t ccx = (cut.left + cut.right) / 2, ccy = (cut.top + cut.bottom) / 2;
    return {MulDiv(100, Width(cut), pw), MulDiv(100, Height(cut), ph), MulDiv(100, ccx - pcx, pw),
            MulDiv(100, ccy - pcy, ph)};
}

int32_t CellAt(const RECT& grid, int32_t x, int32_t y)
{
    // Cells start 5 pixels in and lie kCellPitch apart; the index counts along rows of kColumns,
    // and a point outside the columns or past kShapeCount gives -1.
    const int32_t column = (x - grid.left - 5) / kCellPitch;
    const int32_t row = (y - grid.top - 5) / kCellPitch;
    const int32_t index = column + kColumns * row;
    return column >= 0 && column < kColumns && row >= 0 && index < kShapeCount ? index : -1;
}

RECT CellFrame(const RECT& grid, int32_t index)
{
    const int32_t x = grid.left + 5 + kCellPitch * (index % kColumns);
    const int32_t y = grid.top + 5 + kCellPitch * (index / kColumns);
    return {x, y, x + 36, y + 36};
}

POINT HandlePoint(const RECT& r, int32_t handle)
{
    const int32_t mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
    // Handles run clockwise from the top-left: 0 top-left, 1 top middle, 2 top-right, 3 right
    // middle, 4 bottom-right, 5 bottom middle, 6 bottom-left, 7 left middle.
    static constexpr int8_t kX[8] = {0, 1, 2, 2, 2, 1, 0, 0}; // 0 left, 1 middle, 2 right
    static constexpr int8_t kY[8] = {0, 0, 0, 1, 2, 2, 2, 1};
    const auto pick = [](int8_t k, int32_t a, int32_t m, int32_t b) { return k == 0 ? a : k == 1 ? m : b; };
    return {pick(kX[handle], r.left, mx, r.right), pick(kY[handle], r.top, my, r.bottom)};
}

int32_t HandleAt(const RECT& r, int32_t x, int32_t y)
{
    for (int32_t n = 0; n < 8; ++n) {
        const POINT c = HandlePoint(r, n);
        // A handle catches a 6 x 6 square around its point; where squares overlap, the lower
        // number wins.
        if (x >= c.x - 3 && x < c.x + 3 && y >= c.y - 3 && y < c.y + 3)
            return n;
    }
    return -1;
}

bool ChooseShape(ImageEffect& record, int32_t kind)
{
    if (kind == record.CutoutShape)
        return false;
    record.CutoutShape = static_cast<int16_t>(kind);
    return true;
}

bool Drag::Move(POINT pointer)
{
    const int32_t dx = pointer.x - m_pointer.x, dy = pointer.y - m_pointer.y;
    const int32_t pw = std::max(1, Width(m_picture)), ph = std::max(1, Height(m_picture));
    const int32_t pcx = (m_picture.left + m_picture.right) / 2, pcy = (m_picture.top + m_picture.bottom) / 2;
    // Each axis is checked on its own against the picture: size 10-100% and centre offset -50 to
    // 50%. An axis that fails keeps its current edges, so the box stops at the limit on that axis
    // while the other axis still follows.
    const auto offsetOk = [](int32_t a, int32_t b, int32_t centre, int32_t size) {
        const int32_t o = MulDiv(100, (a + b) / 2 - centre, size);
        return o >= -50 && o <= 50;
    };
    const auto sizeOk = [](int32_t a, int32_t b, int32_t size) {
        const int32_t s = MulDiv(100, b - a, size);
        return s >= 10 && s <= 100;
    };
    RECT next = m_current;
    int32_t l = m_start.left, r = m_start.right, t = m_start.top, b = m_start.bottom;
    // A negative handle drags the whole box by the pointer's movement since the start; a handle
    // moves only its own edges to the pointer.
    if (m_handle < 0) {
        l += dx, r += dx, t += dy, b += dy;
        if (offsetOk(l, r, pcx, pw))
            next.left = l, next.right = r;
        if (offsetOk(t, b, pcy, ph))
            next.top = t, next.bottom = b;
    } else {
        const int32_t h = m_handle;
        if (h == 0 || h == 6 || h == 7)
            l = pointer.x;
        if (h == 2 || h == 3 || h == 4)
            r = pointer.x;
        if (h == 0 || h == 1 || h == 2)
            t = pointer.y;
        if (h == 4 || h == 5 || h == 6)
            b = pointer.y;
        if (sizeOk(l, r, pw) && offsetOk(l, r, pcx, pw))
            next.left = l, next.right = r;
        if (sizeOk(t, b, ph) && offsetOk(t, b, pcy, ph))
            next.top = t, next.bottom = b;
    }
    if (next == m_current)
        return false;
    m_current = next;
    return true;
}
} // namespace cutout

// ---- Border -----------------------------------------------------------
bool BorderRules::TypeWidth(const QString& text)
{
    if (text.trimmed().isEmpty())
        return false;
    const auto x = ReadDouble(text);
    // Widths are kept in tenths: "1.5" becomes 15; empty, unreadable or out-of-range text is
    // refused.
    if (!x || *x * 10 < 0 || *x * 10 > kMaxWidth)
        return false;
    m_record.outlineWidth = RoundToInt(*x * 10);
    return true;
}

int32_t BorderRules::Spin(const QString& text, int32_t delta)
{
    // Unlike TypeWidth this truncates: "1.27" gives 12 here but 13 there; unreadable text counts
    // as 0.
    const int32_t base = static_cast<int32_t>(ReadDouble(text).value_or(0) * 10);
    const int32_t v = std::clamp(base + delta, 0, kMaxWidth);
    m_record.outlineWidth = v;
    return v;
}

void BorderRules::Store(const QString& text)
{
    if (m_record.outline == 0)
        return;
    m_record.outlineWidth = std::clamp(RoundToInt(ReadDouble(text).value_or(0) * 10), 0, kMaxWidth);
}

// Scales a width by 10/24, e.g. 24 to 10 and 12 to 5.
int32_t BorderRules::PreviewPen(int32_t width) { return MulDiv(width, 10, 24); }

// ---- Transparency -----------------------------------------------------
bool TransparencyRules::ChooseRadio(int32_t index)
{
    if (index == RadioIndex())
        return false;
    // Radio 1 turns transparency off; any other turns it on and, when automatic, takes the
    // top-left pixel as the first colour.
    if (index == 1) {
        m_record.flags &= ~kEffectTransparent;
    } else {
        m_record.flags |= kEffectTransparent;
        if (Automatic())
            m_record.transparentColors[0] = m_pixel(0, 0);
    }
    return true;
}

bool TransparencyRules::SetAutomatic(bool on)
{
    if (on == Automatic())
        return false;
    if (on) {
        m_record.transparentColors[0] = m_pixel(0, 0);
        m_record.flags |= kAutomatic;
    } else {
        m_record.flags &= ~kAutomatic;
    }
    return true;
}

void TransparencyRules::ClearSelectedSlot()
{
    // Slot 0 returns to white, the others to kNoColor.
    m_record.transparentColors[m_selected] = m_selected == 0 ? 0xFFFFFF : kNoColor;
}

bool TransparencyRules::TypeTolerance(const QString& text)
{
    const auto v = ReadInt(text);
    if (!v || *v < 0 || *v > 100)
        return false;
    m_record.tolerance = *v;
    return true;
}

void TransparencyRules::Store(const QString& text)
{
    // Tolerance is stored only while some flag is set; unreadable text becomes 0.
    if (m_record.flags != 0)
        m_record.tolerance = std::clamp(ReadInt(text).value_or(0), 0, 100);
}

POINT TransparencyRules::PixelUnder(POINT p, const RECT& picture, int32_t pictureW, int32_t pictureH)
{
    // Maps a preview point to picture pixels: 25 pixels into a 100-wide preview of a 400-wide
    // picture is pixel 100.
    return {MulDiv(p.x - picture.left, pictureW, std::max(1, Width(picture))),
            MulDiv(p.y - picture.top, pictureH, std::max(1, Height(picture)))};
}

bool TransparencyRules::Click(POINT p, const RECT& picture, int32_t pictureW, int32_t pictureH,
                              const std::array<RECT, 4>& boxes)
{
    if (m_record.flags == 0)
        return false;
    const auto inside = [&p](const RECT& r) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; };
    // A click in the picture picks into the selected slot when CanPick allows; otherwise a click
    // in another slot's box selects that slot.
    if (inside(picture)) {
        if (!CanPick())
            return false;
        const POINT px = PixelUnder(p, picture, pictureW, pictureH);
        m_record.transparentColors[m_selected] = m_pixel(px.x, px.y);
        return true;
    }
    for (int32_t i = 0; i < 4; ++i) {
        if (i != m_selected && inside(boxes[i])) {
            m_selected = i;
            return true;
        }
    }
    return false;
}

} // namespace adjust
