// The picture filters. They work on 24-bit pictures in stored coordinates
// (rows counted from the bottom); channels are filtered independently.
#include "framework/bitmap/Dib.h"
#include "platform/core/WinMath.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {
// Far below one level, so it only lifts quotients within a billionth of the next whole value.
constexpr double kQuotientMargin = 1e-9;

uint8_t Clamp255(int32_t v) { return uint8_t(std::clamp(v, 0, 255)); }
// Converts with TruncToInt before clamping to 0..255; Solarize adds 0.5 first to round.
uint8_t Clamp255(double v) { return uint8_t(std::clamp(TruncToInt(v), 0, 255)); }

// One table for all three channels.
ToneTable SameForAllChannels(const std::array<uint8_t, 256>& t)
{
    // Three 256-entry channel tables follow one another: channel i, value v is entry 256 * i + v.
    ToneTable table;
    for (int i = 0; i < 3; ++i)
        std::copy(t.begin(), t.end(), table.begin() + 256 * i);
    return table;
}

// The pixel rows of a picture, copied to be read while the picture is rewritten.
class SourcePixels {
public:
    // Copies RowBytes x Height bytes, padding included; on bad_alloc the copy is left empty so Ok
    // reports false.
    explicit SourcePixels(const DibView& view) : m_rowBytes(view.RowBytes()), m_width(view.Width()), m_height(view.Height())
    {
        try {
            m_bytes.assign(view.Pixels(), view.Pixels() + m_rowBytes * std::size_t(view.Height()));
        } catch (const std::bad_alloc&) {
            m_bytes.clear();
        }
    }
    // A picture with no pixel bytes also reports false, so filters built on the copy return 0 for
    // it.
    bool Ok() const { return !m_bytes.empty(); }
    // Takes the picture's pixels again (the same picture).
    void Renew(const DibView& view) { std::copy_n(view.Pixels(), m_bytes.size(), m_bytes.begin()); }
    // x counts pixels of three bytes and y stored rows; there is no range check, so callers test
    // with Inside or stay in the interior.
    const uint8_t* At(int32_t x, int32_t y) const { return m_bytes.data() + m_rowBytes * std::size_t(y) + 3 * std::size_t(x); }
    bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

private:
    std::vector<uint8_t> m_bytes;
    std::size_t m_rowBytes;
    int32_t m_width;
    int32_t m_height;
};

// The 3 x 3 neighbourhood of one channel of an interior pixel.
struct Around {
    const SourcePixels& source;
    int32_t x;
    int32_t y;
    int ch;
    // Reads channel ch of the pixel at the offset; only interior pixels keep every offset inside
    // the copy.
    int32_t v(int dx, int dy) const { return source.At(x + dx, y + dy)[ch]; }
    int32_t Side4() const { return v(-1, 0) + v(1, 0) + v(0, -1) + v(0, 1); }
    int32_t Diagonal4() const { return v(-1, -1) + v(1, -1) + v(-1, 1) + v(1, 1); }
    int32_t All8() const { return Side4() + Diagonal4(); }
    // Horizontal and vertical gradients with centre weight w (1 Prewitt, 2 Sobel).
    int32_t Horizontal(int32_t w) const { return v(1, -1) + w * v(1, 0) + v(1, 1) - v(-1, -1) - w * v(-1, 0) - v(-1, 1); }
    // Row y + 1 minus row y - 1, weighting the middle column by w; Horizontal does the same for
    // columns x + 1 and x - 1.
    int32_t Vertical(int32_t w) const { return v(-1, 1) + w * v(0, 1) + v(1, 1) - v(-1, -1) - w * v(0, -1) - v(1, -1); }
};

// Runs body (picture, copy of its pixels) on a 24-bit picture; 0 for other
// depths or without memory for the copy.
template <class Body>
BOOL FilterFromCopy(const std::optional<DibView>& view, Body body)
{
    // A missing view returns 0 before any copy is made.
    if (!view)
        return 0;
    const SourcePixels source(*view);
    if (!source.Ok())
        return 0;
    // The body reads only the copy, so pixels it has already rewritten never feed later ones.
    body(*view, source);
    return 1;
}

// Sets every channel of the interior pixels to value(neighbourhood); the
// first and last rows and columns stay.
template <class Value>
BOOL FilterInterior(const std::optional<DibView>& view, Value value)
{
    return FilterFromCopy(view, [&](const DibView& picture, const SourcePixels& source) {
        // Rows and columns run from 1 to size - 2, so a picture narrower or lower than three
        // pixels is left unchanged yet reports 1.
        for (int32_t y = 1; y < picture.Height() - 1; ++y) {
            uint8_t* out = picture.Row(y);
            for (int32_t x = 1; x < picture.Width() - 1; ++x)
                for (int ch = 0; ch < 3; ++ch)
                    out[3 * x + ch] = Clamp255(value(Around{source, x, y, ch}));
        }
    });
}

int32_t EdgeValue(const Around& a, int32_t kind)
{
    // Kind 2 is the four-neighbour Laplacian, 3 the eight-neighbour one, 4 the Sobel magnitude,
    // clamped later by FilterInterior; any other kind uses Prewitt weights, or Sobel weights for
    // kind 1.
    switch (kind) {
    case 2: return a.Side4() - 4 * a.v(0, 0);
    case 3: return a.All8() - 8 * a.v(0, 0);
    case 4: {
        const double h = a.Horizontal(2), v = a.Vertical(2);
        return TruncToInt(std::sqrt(h * h + v * v));
    }
    default: {
        const int32_t w = kind == 1 ? 2 : 1;
        const int32_t h = a.Horizontal(w), v = a.Vertical(w);
        // One of each clamped pair is 0, so this is the bitwise or of |h| and |v| each capped at
        // 255: h 20, v -5 gives 20 | 5 = 21, and h 300 gives 255.
        return Clamp255(h) | Clamp255(-h) | Clamp255(v) | Clamp255(-v);
    }
    }
}
} // namespace

double BlurWeight(int32_t offset, int32_t radius)
{
    const int64_t r = radius;
    return std::exp(double(int64_t(offset) * offset / (-2 * r * r)));
}

uint8_t MedianByte(uint8_t* bytes, int32_t count)
{
    // Sorts the caller's buffer in place; count must be positive, and for an even count the upper
    // middle value is taken, e.g. index 2 of 4.
    std::sort(bytes, bytes + count);
    return bytes[count / 2];
}

BOOL CDIB::Negative()
{
    std::array<uint8_t, 256> t;
    for (int v = 0; v < 256; ++v)
        t[v] = uint8_t(255 - v);
    return ApplyLookupTable(SameForAllChannels(t));
}

BOOL CDIB::ColorWash(COLORREF color, int32_t percent)
{
    if (!View24())
        return 0;
    // q is the share of the picture kept: percent 25, colour channel 200 and value 100 give 0.75 *
    // 200 + 0.25 * 100 = 175.
    const double q = std::clamp(percent, 0, 100) / 100.0;
    const uint8_t channel[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    ToneTable table;
    for (int i = 0; i < 3; ++i)
        for (int v = 0; v < 256; ++v)
            table[256 * i + v] = Clamp255((1.0 - q) * channel[i] + q * v);
    return ApplyLookupTable(table);
}

BOOL CDIB::Posterize(int32_t levels)
{
    if (!View24())
        return 0;
    // v / (256 / n) truncated is the level 0..n-1, spread evenly over 0..255: n 4 makes bands of
    // 64, so v 100 is level 1 and becomes 85.
    const int32_t n = std::clamp(levels, 2, 128);
    std::array<uint8_t, 256> t;
    for (int v = 0; v < 256; ++v)
        t[v] = Clamp255((255.0 / (n - 1)) * TruncToInt(v / (256.0 / n)));
    return ApplyLookupTable(SameForAllChannels(t));
}

BOOL CDIB::Solarize(int32_t kind)
{
    if (!View24())
        return 0;
    std::array<uint8_t, 256> t;
    // Kind 2 is one tent: 0 and 255 map to 0, 127 and 128 to 255.
    if (kind == 2) {
        for (int v = 0; v < 128; ++v)
            t[v] = t[255 - v] = Clamp255(v * 255.0 / 127.0 + 0.5);
    } else {
        // Other kinds are two tents of 128 values each: t[0], t[127], t[128] and t[255] are 0, and
        // t[63], t[64], t[191], t[192] are 255.
        for (int k = 0; k < 64; ++k)
            t[k] = t[127 - k] = t[128 + k] = t[255 - k] = Clamp255(k * 255.0 / 63.0 + 0.5);
    }
    return ApplyLookupTable(SameForAllChannels(t));
}

BOOL CDIB::Pale()
{
    const auto view = View24();
    if (!view)
        return 0;
    for (int32_t y = 0; y < view->Height(); ++y) {
        uint8_t* p = view->Row(y);
        for (int32_t x = 0; x < view->Width(); ++x, p += 3) {
            // Each channel moves halfway toward the pixel's mean: (200, 100, 0) has mean 100 and
            // becomes (150, 100, 50).
            const int32_t a = (p[0] + p[1] + p[2]) / 3;
            for (int ch = 0; ch < 3; ++ch)
                p[ch] = uint8_t((p[ch] + a) / 2);
        }
    }
    return 1;
}

BOOL CDIB::Spread(int32_t size, uint32_t seed)
{
    return FilterFromCopy(View24(), [&](const DibView& view, const SourcePixels& source) {
        CrtRandom random(seed);
        // r from 0 to kMax maps to -size up to about 1.01 * size, truncated: size 100 gives -100
        // at r 0 and 101 at kMax.
        auto offset = [&](int32_t r) { return TruncToInt(size * (r * 2.01 / CrtRandom::kMax - 1.0)); };
        for (int32_t y = 0; y < view.Height(); ++y) {
            uint8_t* out = view.Row(y);
            for (int32_t x = 0; x < view.Width(); ++x) {
                const int32_t dx = offset(random.Next());
                const int32_t dy = offset(random.Next());
                // Each axis is checked alone: an offset leaving the picture falls back to the
                // pixel's own column or row without giving up the other.
                const int32_t sx = source.Inside(x + dx, 0) ? x + dx : x;
                const int32_t sy = source.Inside(0, y + dy) ? y + dy : y;
                std::copy_n(source.At(sx, sy), 3, out + 3 * x);
            }
        }
    });
}

BOOL CDIB::Lens(COLORREF color, int32_t percent, int32_t radius)
{
    const auto view = View24();
    if (!view)
        return 0;
    // A radius below one pixel would divide by zero: the clear spot is a pixel.
    const double r = std::max(radius, 1);
    const double q = std::clamp(percent, 0, 100) / 100.0;
    const uint8_t channel[3] = {GetBValue(color), GetGValue(color), GetRValue(color)}; // pixel byte order
    uint8_t tint[3][256];
    for (int ch = 0; ch < 3; ++ch)
        for (int v = 0; v < 256; ++v)
            tint[ch][v] = Clamp255(v * (q + (1.0 - q) * channel[ch] / 255.0));
    // Width and height are halved as integers, so the centre lies on a whole pixel.
    const double cx = view->Width() / 2;
    const double cy = view->Height() / 2;
    for (int32_t y = 0; y < view->Height(); ++y) {
        uint8_t* p = view->Row(y);
        for (int32_t x = 0; x < view->Width(); ++x, p += 3) {
            const double d = std::hypot(x - cx, y - cy);
            // Within the radius the tint fades in as (d / r)^5: the centre keeps its colour, and
            // at half the radius only 1/32 of the tint applies.
            const double f = d > r ? 1.0 : std::pow(d / r, 5);
            for (int ch = 0; ch < 3; ++ch)
                p[ch] = d > r ? tint[ch][p[ch]] : Clamp255(f * tint[ch][p[ch]] + (1.0 - f) * p[ch]);
        }
    }
    return 1;
}

BOOL CDIB::ZoomBlur(double zoom)
{
    return FilterFromCopy(View24(), [&](const DibView& view, const SourcePixels& source) {
        const double cx = view.Width() / 2;
        const double cy = view.Height() / 2;
        for (int32_t y = 0; y < view.Height(); ++y) {
            uint8_t* out = view.Row(y);
            for (int32_t x = 0; x < view.Width(); ++x) {
                const double length = std::hypot(x - cx, y - cy);
                const double angle = std::atan2(y - cy, x - cx);
                // Samples grow with distance from the centre; where fewer than two would be taken
                // the pixel stays. Length 50 and zoom 1 give n 5: the pixel and up to four steps
                // toward the centre.
                const int32_t n = TruncToInt(length * zoom * 0.1);
                if (n < 2)
                    continue;
                const double c = std::cos(angle), s = std::sin(angle);
                // This output pixel is not yet rewritten, so it still equals the source.
                int32_t sum[3] = {out[3 * x], out[3 * x + 1], out[3 * x + 2]};
                int32_t count = 1;
                for (int32_t k = 1; k < n; ++k) {
                    const int32_t px = TruncToInt(cx + c * (length - k));
                    const int32_t py = TruncToInt(cy + s * (length - k));
                    // Stepping stops at the first sample outside the picture, and count keeps the
                    // mean true.
                    if (!source.Inside(px, py))
                        break;
                    for (int ch = 0; ch < 3; ++ch)
                        sum[ch] += source.At(px, py)[ch];
                    ++count;
                }
                for (int ch = 0; ch < 3; ++ch)
                    out[3 * x + ch] = uint8_t(sum[ch] / count);
            }
        }
    });
}

BOOL CDIB::Emboss()
{
    // The centre minus its neighbour one column right and one stored row down, plus 127 so flat
    // areas turn mid grey.
    return FilterInterior(View24(), [](const Around& a) { return a.v(0, 0) - a.v(1, -1) + 127; });
}

BOOL CDIB::Blur(int32_t radius)
{
    const auto view = View24();
    if (!view)
        return 0;
    if (radius < 1)
        return 1; // no blur without a radius
    const int32_t w = view->Width();
    const int32_t h = view->Height();
    // Offsets beyond the picture are never used.
    const int32_t reach = int32_t(std::min<int64_t>(3 * int64_t(radius), std::max(w, h)));
    // Weights are indexed by the distance from the centre pixel.
    std::vector<double> weight(std::size_t(reach) + 1);
    for (int32_t i = 0; i <= reach; ++i)
        weight[i] = BlurWeight(i, radius);
    SourcePixels source(*view);
    if (!source.Ok())
        return 0;
    // One pass along a line of count pixels, step bytes apart.
    auto pass = [&](const uint8_t* in, uint8_t* out, int32_t count, std::size_t step) {
        for (int32_t i = 0; i < count; ++i) {
            // The window is cut at the line's ends and the sum divided by the weights actually
            // used, so edges are not darkened.
            const int32_t from = std::max(-reach, -i);
            const int32_t to = std::min(reach, count - 1 - i);
            double sum[3] = {};
            double weights = 0.0;
            for (int32_t k = from; k <= to; ++k) {
                const double wk = weight[std::abs(k)];
                const uint8_t* p = in + step * std::size_t(i + k);
                sum[0] += wk * p[0];
                sum[1] += wk * p[1];
                sum[2] += wk * p[2];
                weights += wk;
            }
            // The sum of weighted values can fall an ulp short of the exact
            // quotient: without the margin a flat area would darken by one.
            for (int ch = 0; ch < 3; ++ch)
                out[step * std::size_t(i) + ch] = Clamp255(sum[ch] / weights + kQuotientMargin);
        }
    };
    for (int32_t y = 0; y < h; ++y)
        pass(source.At(0, y), view->Row(y), w, 3);
    // Without renewing, the vertical pass would read the unblurred rows and discard the horizontal
    // pass.
    source.Renew(*view);
    for (int32_t x = 0; x < w; ++x)
        pass(source.At(x, 0), view->Row(0) + 3 * std::size_t(x), h, view->RowBytes());
    return 1;
}

BOOL CDIB::FrostedGlass(int32_t radius, int32_t percent)
{
    // The wash runs only when the blur succeeds; percent is the share of the blurred picture kept
    // against near-white.
    return Blur(radius) && ColorWash(RGB(0xF4, 0xF4, 0xF4), percent);
}

BOOL CDIB::Mosaic(int32_t blockSize, int32_t mode)
{
    const auto view = View24();
    if (!view)
        return 0;
    if (blockSize <= 1)
        return 1;
    // Blocks are capped at 32 so the value buffer holds one block; blocks at the right and top
    // edges are cut to fit.
    const int32_t n = std::min(blockSize, 32);
    std::vector<uint8_t> values(std::size_t(n) * n);
    for (int32_t by = 0; by < view->Height(); by += n) {
        const int32_t bh = std::min(n, view->Height() - by);
        for (int32_t bx = 0; bx < view->Width(); bx += n) {
            const int32_t bw = std::min(n, view->Width() - bx);
            const int32_t count = bw * bh;
            for (int ch = 0; ch < 3; ++ch) {
                int32_t sum = 0;
                int32_t i = 0;
                for (int32_t y = by; y < by + bh; ++y)
                    for (int32_t x = bx; x < bx + bw; ++x, ++i)
                        sum += values[i] = view->Row(y)[3 * x + ch];
                // Mode 1 takes the truncated mean, any other mode the median of the collected
                // values, which MedianByte sorts in place.
                const uint8_t result = mode == 1 ? uint8_t(sum / count) : MedianByte(values.data(), count);
                for (int32_t y = by; y < by + bh; ++y)
                    for (int32_t x = bx; x < bx + bw; ++x)
                        view->Row(y)[3 * x + ch] = result;
            }
        }
    }
    return 1;
}

BOOL CDIB::OilPaint()
{
    return FilterFromCopy(View24(), [](const DibView& view, const SourcePixels& source) {
        for (int32_t y = 0; y < view.Height(); ++y) {
            uint8_t* out = view.Row(y);
            for (int32_t x = 0; x < view.Width(); ++x) {
                int32_t counts[3][16] = {};
                // A 5 x 5 neighbourhood, cut at the picture's edges, is counted into 16 bins of 16
                // levels per channel.
                for (int32_t ny = std::max(y - 2, 0); ny <= std::min(y + 2, view.Height() - 1); ++ny)
                    for (int32_t nx = std::max(x - 2, 0); nx <= std::min(x + 2, view.Width() - 1); ++nx)
                        for (int ch = 0; ch < 3; ++ch)
                            ++counts[ch][source.At(nx, ny)[ch] / 16];
                for (int ch = 0; ch < 3; ++ch) {
                    // The start is the pixel's own bin with count 1, so it stays only when no bin
                    // holds two or more pixels; otherwise the lowest bin with the highest count
                    // wins, and the output is 16 * bin.
                    int32_t best = out[3 * x + ch] / 16;
                    int32_t bestCount = 1;
                    for (int32_t bin = 0; bin < 16; ++bin)
                        if (counts[ch][bin] > bestCount)
                            best = bin, bestCount = counts[ch][bin];
                    out[3 * x + ch] = uint8_t(16 * best);
                }
            }
        }
    });
}

BOOL CDIB::Kuwahara(int32_t radius)
{
    const auto picture = View24();
    // A zero or negative radius returns 1 only for a 24-bit picture; other depths still fail
    // through FilterFromCopy.
    if (picture && radius < 1)
        return 1; // one-pixel windows: every pixel stays
    return FilterFromCopy(picture, [radius](const DibView& view, const SourcePixels& source) {
        const int32_t r = radius;
        // Each window is (r + 1) x (r + 1) pixels, 16 for r 3.
        const int32_t area = (r + 1) * (r + 1);
        // Columns and rows of the four windows relative to the pixel.
        const int32_t left[4] = {-r, 0, 0, -r};
        // Window 0 lies left of and below the pixel, 1 right and below, 2 right and above, 3 left
        // and above; each has the pixel as a corner.
        const int32_t bottom[4] = {-r, -r, 0, 0};
        for (int32_t y = 0; y < view.Height(); ++y) {
            uint8_t* out = view.Row(y);
            for (int32_t x = 0; x < view.Width(); ++x) {
                int32_t bestScore = 1000;
                int32_t bestSum[3] = {};
                bool found = false;
                for (int w = 0; w < 4; ++w) {
                    const int32_t x0 = x + left[w], y0 = y + bottom[w];
                    if (!source.Inside(x0, y0) || !source.Inside(x0 + r, y0 + r))
                        continue; // scores 1000: never better than a window inside
                    int32_t sum[3] = {}, low[3] = {255, 255, 255}, high[3] = {};
                    for (int32_t wy = y0; wy <= y0 + r; ++wy) {
                        for (int32_t wx = x0; wx <= x0 + r; ++wx) {
                            const uint8_t* p = source.At(wx, wy);
                            for (int ch = 0; ch < 3; ++ch) {
                                sum[ch] += p[ch];
                                low[ch] = std::min<int32_t>(low[ch], p[ch]);
                                high[ch] = std::max<int32_t>(high[ch], p[ch]);
                            }
                        }
                    }
                    // The score is the summed range of the three channels; the window with the
                    // lowest score gives its mean, and the first of equal windows is kept.
                    const int32_t score = (high[0] - low[0]) + (high[1] - low[1]) + (high[2] - low[2]);
                    if (!found || score < bestScore) {
                        found = true;
                        bestScore = score;
                        std::copy_n(sum, 3, bestSum);
                    }
                }
                // No window inside a picture smaller than the window: the pixel stays.
                if (found)
                    for (int ch = 0; ch < 3; ++ch)
                        out[3 * x + ch] = Clamp255(bestSum[ch] / area);
            }
        }
    });
}

BOOL CDIB::Sharpen(int32_t kind)
{
    const auto view = View24();
    if (!view)
        return 0;
    // Kinds 3 and 4 sharpen only where a clone's edge filter, Prewitt or eight-neighbour
    // Laplacian, exceeds 200 in that channel.
    if (kind == 3 || kind == 4) {
        const auto edges = Clone();
        if (!edges || !edges->EdgeFilter(kind == 3 ? 0 : 3))
            return 0;
        const ConstDibView edge = *ConstDibView::Of(edges->Block());
        return FilterInterior(view, [&](const Around& a) {
            return edge.Row(a.y)[3 * a.x + a.ch] > 200 ? 5 * a.v(0, 0) - a.Side4() : a.v(0, 0);
        });
    }
    return FilterInterior(view, [kind](const Around& a) {
        switch (kind) {
        // Kind 1 uses all eight neighbours, kind 2 adds the diagonals and takes twice the sides;
        // every kernel sums to one, so flat areas stay.
        case 1: return 9 * a.v(0, 0) - a.All8();
        case 2: return 5 * a.v(0, 0) + a.Diagonal4() - 2 * a.Side4();
        default: return 5 * a.v(0, 0) - a.Side4();
        }
    });
}

BOOL CDIB::EdgeFilter(int32_t kind)
{
    return FilterInterior(View24(), [kind](const Around& a) { return EdgeValue(a, kind); });
}

BOOL CDIB::HighPass()
{
    // The kernel sums to zero, so flat areas give 255 and only detail darkens.
    return FilterInterior(View24(), [](const Around& a) { return 8 * a.v(0, 0) - a.All8() + 255; });
}

BOOL CDIB::Outline()
{
    if (!View24())
        return 0;
    const auto detail = Clone();
    // The clone holds the high-pass detail while this picture gets the Sobel magnitude, then is
    // negated.
    if (!detail || !detail->Colorize(0, 0, 0) || !detail->HighPass())
        return 0;
    if (!Colorize(0, 0, 0) || !EdgeFilter(4) || !Negative())
        return 0;
    const DibView view = *View();
    const ConstDibView other = *ConstDibView::Of(detail->Block());
    for (int32_t y = 0; y < view.Height(); ++y) {
        uint8_t* p = view.Row(y);
        const uint8_t* q = other.Row(y);
        for (std::size_t i = 0; i < 3 * std::size_t(view.Width()); ++i)
            p[i] = Clamp255(255.0 - std::sqrt(double(p[i]) * q[i]));
    }
    return Negative();
}

// Spread runs only when Kuwahara succeeds.
BOOL CDIB::Watercolor() { return Kuwahara(3) && Spread(2); }
