// Tone tables, colour adjustment, tinting, colour replacement, masking and
// resizing of pictures.
#include "framework/bitmap/Dib.h"
#include "platform/core/WinMath.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;

// TruncToInt comes first and the hold to 0..255 second, so 300.2 gives 255 and -4 gives 0.
uint8_t Clamp255(double v) { return uint8_t(std::clamp(TruncToInt(v), 0, 255)); }

// x 255 + 0.5, truncated.
uint8_t RoundChannel(double v) { return Clamp255(v * 255.0 + 0.5); }

COLORREF ThroughTable(const ToneTable& t, COLORREF c)
{
    // The table holds three 256-entry runs: red at 0, green at 256 and blue at 512, so each
    // channel is looked up in its own run.
    return RGB(t[GetRValue(c)], t[256 + GetGValue(c)], t[512 + GetBValue(c)]);
}

// Changes each colour of a picture in place: the colour-table entries of an
// 8-bit picture (of 1, 4 and 8 bits with anyIndexed), or every pixel of a
// 24-bit one. 0 for other depths.
template <class Map>
BOOL MapColours(const std::optional<DibView>& view, bool anyIndexed, Map map)
{
    if (!view)
        return 0;
    // Indexed pictures change only their colour table, so each entry is mapped once however many
    // pixels use it; 1- and 4-bit pictures qualify only with anyIndexed.
    if (view->Bits() == 8 || (anyIndexed && view->Bits() < 8)) {
        for (uint32_t i = 0; i < view->ColorCount(); ++i)
            view->SetColor(i, map(view->Color(i)));
        return 1;
    }
    if (view->Bits() != 24)
        return 0;
    for (int32_t y = 0; y < view->Height(); ++y) {
        uint8_t* p = view->Row(y);
        for (int32_t x = 0; x < view->Width(); ++x, p += 3) {
            // A 24-bit pixel stores blue, green and red in that byte order, which is why p[2] is
            // read as red and written back from GetRValue.
            const COLORREF c = map(RGB(p[2], p[1], p[0]));
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    }
    return 1;
}

// Steps of the nearest and interpolating resizers: (source - 1) / (new - 1),
// with the divisor 1 for a new size of 1.
double ScaleStep(int32_t from, int32_t to) { return double(from - 1) / double(to > 1 ? to - 1 : 1); }

// Adds 0.5 and truncates. From 5 to 3 the step is 2, so new index 1 picks source 2 and new index 2
// picks the last source index, 4.
int32_t NearestIndex(int32_t i, double step) { return TruncToInt(i * step + 0.5); }
} // namespace

int32_t CDIB::Lightness(COLORREF c)
{
    const int32_t r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    // The HLS lightness is the midpoint of the largest and smallest channel, halved in integers,
    // so (200, 100, 50) gives 125.
    return (std::max({r, g, b}) + std::min({r, g, b})) / 2;
}

// Walks the bins, adding counts until the running total passes half, and returns that bin, never
// beyond 254. With half 50 and 30 pixels in each of bins 0 and 1, bin 1 is returned.
int32_t MedianLightness(const std::array<uint32_t, 256>& counts, int64_t half)
{
    int64_t running = 0;
    int32_t bin = 0;
    for (; bin < 254; ++bin) {
        running += counts[std::size_t(bin)];
        if (running > half)
            break;
    }
    return bin;
}

BOOL CDIB::LightnessHistogram(std::array<uint32_t, 256>& counts) const
{
    // Zeroed first, so a picture without a view leaves an all-zero histogram and returns 0.
    counts.fill(0);
    const auto view = View();
    if (!view)
        return 0;
    for (int32_t y = 0; y < view->Height(); ++y) {
        // Pictures of other depths are counted as if every pixel had lightness 0.
        if (view->Bits() != 8 && view->Bits() != 24) {
            counts[0] += uint32_t(view->Width());
            continue;
        }
        for (int32_t x = 0; x < view->Width(); ++x)
            ++counts[Lightness(view->PixelColor(x, y))];
    }
    return 1;
}

ToneTable CDIB::BuildToneTable(int32_t contrast, int32_t brightness, double gamma, int32_t level) const
{
    const int32_t c = std::clamp(contrast, -100, 100);
    const int32_t b = std::clamp(brightness, -100, 100);
    const double g = std::clamp(gamma, 0.01, 5.0);
    std::array<int32_t, 256> entry;
    for (int32_t v = 0; v < 256; ++v)
        entry[v] = v;
    if (c != 0) {
        // Contrast stretches or squeezes the range around the picture's median lightness, or
        // around 128 when no histogram can be made.
        int32_t median = 128;
        std::array<uint32_t, 256> counts;
        if (LightnessHistogram(counts))
            median = MedianLightness(counts, int64_t(m_width) * int64_t(m_height) / 2);
        // With contrast 20 and median 125, low is 25 and high is 255 - 26 = 229. Positive contrast
        // maps 25..229 onto 0..255, and negative contrast maps 0..255 into 25..229.
        const int32_t low = MulDiv(median, std::abs(c), 100);
        const int32_t high = 255 - MulDiv(255 - median, std::abs(c), 100);
        for (int32_t v = 0; v < 256; ++v) {
            int32_t e;
            // Contrast 100 makes low and high both equal the median, which turns the table into a
            // threshold at that value.
            if (c < 0)
                e = low + MulDiv(high - low, v, 255);
            else if (low == high)
                e = v < low ? 0 : 255;
            else
                e = MulDiv(255, v - low, high - low);
            entry[v] = std::clamp(e, 0, 255);
        }
    }
    ToneTable table;
    for (int32_t v = 0; v < 256; ++v) {
        // Brightness is added in table units before the gamma. A negative sum gives 0, and a sum
        // over 255 goes above 1 and is held to 255 at the end.
        const double x = double(entry[v] + b) / 255.0;
        // Gamma 2 turns entry 64 into sqrt(64 / 255) × 255 + 0.5 = 128.25, truncated to 128.
        int64_t y = x < 0 ? 0 : TruncToInt(std::pow(x, 1.0 / g) * 255.0 + 0.5);
        // The pages set levels 1 to 3; a stored record may hold any level,
        // which moves the table as far and is held to 0..255 below.
        if (level != 0)
            y = y / 2 + int64_t(level) * 16 + 112;
        // Level 1 turns 128 into 64 + 16 + 112 = 192. The same value goes into all three runs, so
        // red, green and blue change alike.
        table[v] = table[256 + v] = table[512 + v] = uint8_t(std::clamp<int64_t>(y, 0, 255));
    }
    return table;
}

COLORREF CDIB::AdjustColor(int32_t contrast, int32_t brightness, double gamma, int32_t level, COLORREF color) const
{
    // Builds the whole table on every call, including a pass over every pixel when contrast is
    // nonzero.
    return ThroughTable(BuildToneTable(contrast, brightness, gamma, level), color);
}

BOOL CDIB::AdjustTone(int32_t contrast, int32_t brightness, double gamma, int32_t level)
{
    // Only 8- and 24-bit pictures change; MapColours returns 0 for other depths.
    return ApplyLookupTable(BuildToneTable(contrast, brightness, gamma, level));
}

BOOL CDIB::ApplyLookupTable(const ToneTable& t)
{
    return MapColours(View(), false, [&t](COLORREF c) { return ThroughTable(t, c); });
}

// Channels are in 0..1, and the hue comes out in radians from 0 to 2π. Pure red (1, 0, 0) gives
// lightness 0.5, saturation 1 and hue 0; pure green gives hue 2π/3. A grey returns before
// saturation and hue are set.
HLS RgbToHls(double r, double g, double b)
{
    HLS hls;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    hls.lightness = (max + min) / 2.0;
    if (max == min)
        return hls;
    const double delta = max - min;
    hls.saturation = hls.lightness <= 0.5 ? delta / (max + min) : delta / (2.0 - max - min);
    double hue;
    if (r == max)
        hue = (g - b) / delta;
    else if (g == max)
        hue = 2.0 + (b - r) / delta;
    else
        hue = 4.0 + (r - g) / delta;
    hue *= kPi / 3.0;
    if (hue < 0)
        hue += 2.0 * kPi;
    hls.hue = hue;
    return hls;
}

double HueToRgb(double m1, double m2, double h)
{
    // One turn brings h back into 0..2π, which is enough for the ±2π/3 offsets that HlsToRgb adds.
    if (h < 0)
        h += 2.0 * kPi;
    else if (h > 2.0 * kPi)
        h -= 2.0 * kPi;
    // The channel rises from m1 to m2 over the first sixth of the circle, holds m2 up to π, falls
    // back until 4π/3 and stays at m1 after that.
    if (h < kPi / 3.0)
        return m1 + (m2 - m1) * h / (kPi / 3.0);
    if (h < kPi)
        return m2;
    if (h < 4.0 * kPi / 3.0)
        return m1 + (m2 - m1) * (4.0 * kPi / 3.0 - h) / (kPi / 3.0);
    return m1;
}

RGBDouble HlsToRgb(double hue, double s, double l)
{
    if (s == 0)
        return {l, l, l};
    // For lightness 0.5 and saturation 1, m2 is 1 and m1 is 0, so hue 0 gives red 1, green 0 and
    // blue 0.
    const double m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double m1 = 2.0 * l - m2;
    return {HueToRgb(m1, m2, hue + 2.0 * kPi / 3.0), HueToRgb(m1, m2, hue), HueToRgb(m1, m2, hue - 2.0 * kPi / 3.0)};
}

namespace {
COLORREF TintAt(const HLS& tint, double lightness)
{
    const RGBDouble c = HlsToRgb(tint.hue, tint.saturation, lightness);
    return RGB(RoundChannel(c.red), RoundChannel(c.green), RoundChannel(c.blue));
}

HLS TintOf(uint8_t r, uint8_t g, uint8_t b) { return RgbToHls(r / 255.0, g / 255.0, b / 255.0); }
} // namespace

COLORREF CDIB::ColorizeColor(uint8_t tintRed, uint8_t tintGreen, uint8_t tintBlue, COLORREF color)
{
    // The tint colour sets hue and saturation, and the colour's own lightness sets the result's,
    // so a dark grey stays dark in the tint.
    return TintAt(TintOf(tintRed, tintGreen, tintBlue), Lightness(color) / 255.0);
}

BOOL CDIB::Colorize(uint8_t tintRed, uint8_t tintGreen, uint8_t tintBlue)
{
    const auto view = View();
    // 1- and 4-bit pictures are refused here, unlike in ReplaceColor.
    if (!view || (view->Bits() != 8 && view->Bits() != 24))
        return 0;
    const HLS tint = TintOf(tintRed, tintGreen, tintBlue);
    std::array<COLORREF, 256> byLightness;
    // Holds one colour per integer lightness, so each pixel or table entry costs a lookup instead
    // of an HLS conversion.
    for (int32_t l = 0; l < 256; ++l)
        byLightness[l] = TintAt(tint, l / 255.0);
    return MapColours(view, false, [&](COLORREF c) { return byLightness[Lightness(c)]; });
}

BOOL CDIB::ReplaceColor(COLORREF from, COLORREF to, BOOL invert)
{
    // Only from is cut to its low 24 bits. With invert, every colour except from becomes to.
    from &= 0x00FFFFFF;
    return MapColours(View(), true, [&](COLORREF c) { return (c == from) != bool(invert) ? to : c; });
}

BOOL CDIB::MaskPicture(COLORREF shapeColor, CDIB& picture, COLORREF keyColor, COLORREF replacement, BOOL invert)
{
    const auto shape = View();
    if (!shape || (shape->Bits() != 1 && shape->Bits() != 4 && shape->Bits() != 8 && shape->Bits() != 24))
        return 0;
    // The result starts as a 24-bit picture of this picture's size filled with keyColor. The
    // picture passed in is itself resized to that size and turned to 24 bits in place.
    DibBlock result = CreateSolidDib24(m_width, m_height, keyColor);
    if (result.empty() || !picture.Resize(m_width, m_height) || !picture.ConvertTo24Bit())
        return 0;
    shapeColor &= 0x00FFFFFF;
    bool anySelected = true;
    uint32_t shapeIndex = 0;
    // An indexed shape is matched through the first table entry equal to shapeColor; when no entry
    // is equal, the row loop does not run and the result stays all keyColor.
    if (shape->Bits() <= 8) {
        anySelected = false;
        for (uint32_t i = 0; i < shape->ColorCount() && !anySelected; ++i)
            if (shape->Color(i) == shapeColor)
                shapeIndex = i, anySelected = true;
    }
    const DibView out = *DibView::Of(result);
    const ConstDibView source = *ConstDibView::Of(picture.m_block);
    for (int32_t y = 0; anySelected && y < m_height; ++y) {
        const uint8_t* shapeRow = shape->Row(y);
        for (int32_t x = 0; x < m_width; ++x) {
            const bool same = shape->Bits() <= 8 ? shape->IndexAt(shapeRow, x) == shapeIndex
                                                 : shape->PixelColor(x, y) == shapeColor;
            // Shape-coloured pixels (or, with invert, all the others) take the picture's colour,
            // and the picture's keyColor pixels become replacement.
            if (same == bool(invert))
                continue;
            COLORREF c = source.PixelColor(x, y);
            if (c == (keyColor & 0x00FFFFFF))
                c = replacement;
            uint8_t* p = out.Row(y) + 3 * x;
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    }
    return Replace(std::move(result));
}

namespace {
// A new block of the given size whose pixel (x, y) is the source's pixel
// (column(x), row(y)); header and colour table copied.
template <typename Index>
DibBlock ScaleDibByIndex(const DibBlock& block, int32_t width, int32_t height, const Index& index)
{
    // index(i, sourceSize, newSize) gives the source position, held to the last row or column;
    // columns are worked out once. Depths under 8 bits go through index reads and writes, and the
    // others copy Bits/8 bytes per pixel.
    const auto source = ConstDibView::Of(block);
    if (!source || width < 1 || height < 1)
        return {};
    DibBlock result = MakeDib(source->Header(), width, height, uint16_t(source->Bits()), source->ColorTable(),
                              source->ColorCount());
    if (result.empty())
        return result;
    const DibView target = *DibView::Of(result);
    const uint32_t bits = source->Bits();
    std::vector<int32_t> column(width);
    for (int32_t x = 0; x < width; ++x)
        column[x] = std::min(index(x, source->Width(), width), source->Width() - 1);
    const std::size_t pixelBytes = bits / 8;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* in = source->Row(std::min(index(y, source->Height(), height), source->Height() - 1));
        uint8_t* out = target.Row(y);
        for (int32_t x = 0; x < width; ++x) {
            if (bits < 8)
                DibView::SetIndexAt(out, x, bits, source->IndexAt(in, column[x]));
            else
                std::copy_n(in + pixelBytes * column[x], pixelBytes, out + pixelBytes * x);
        }
    }
    return result;
}
} // namespace

DibBlock ScaleDibNearest(const DibBlock& block, int32_t width, int32_t height)
{
    // Nearest sampling that puts the first and last new pixels on the first and last source
    // pixels.
    return ScaleDibByIndex(block, width, height, [](int32_t i, int32_t from, int32_t to) {
        return NearestIndex(i, ScaleStep(from, to));
    });
}

DibBlock ScaleDibAtCentres(const DibBlock& block, int32_t width, int32_t height)
{
    // Samples the source at the centre of each new pixel: 10 columns reduced to 4 pick 1, 3, 6 and
    // 8.
    return ScaleDibByIndex(block, width, height, [](int32_t i, int32_t from, int32_t to) {
        return int32_t((2 * int64_t(i) + 1) * from / (2 * int64_t(to)));
    });
}

bool SmallDisplaySize(int32_t width, int32_t height, int32_t& smallWidth, int32_t& smallHeight)
{
    // The longer side becomes kSmallDisplaySide, and the other side is scaled in proportion,
    // truncated and kept at 2 or more.
    if (width <= kSmallDisplaySide && height <= kSmallDisplaySide)
        return false;
    if (height > width) {
        smallWidth = std::max(width * kSmallDisplaySide / height, 2);
        smallHeight = kSmallDisplaySide;
    } else {
        smallWidth = kSmallDisplaySide;
        smallHeight = std::max(height * kSmallDisplaySide / width, 2);
    }
    return true;
}

std::unique_ptr<CDIB> SmallDisplayPicture(const CDIB& picture, ImageEffect&)
{
    int32_t w = 0, h = 0;
    auto small = std::make_unique<CDIB>();
    if (!SmallDisplaySize(picture.Width(), picture.Height(), w, h)
        || small->Attach(ScaleDibNearest(picture.Block(), w, h)) != PictureIoResult::ok)
        return nullptr;
    return small;
}

std::unique_ptr<CDIB> ReducedPicture(const CDIB& picture, int32_t width, int32_t height)
{
    // The target is held between 1 and the picture's size, so the picture is only ever reduced;
    // null comes back when that leaves the size unchanged.
    width = std::clamp(width, 1, std::max(picture.Width(), 1));
    height = std::clamp(height, 1, std::max(picture.Height(), 1));
    if (width == picture.Width() && height == picture.Height())
        return nullptr;
    auto reduced = std::make_unique<CDIB>();
    if (reduced->Attach(ScaleDibAtCentres(picture.Block(), width, height)) != PictureIoResult::ok)
        return nullptr;
    return reduced;
}

BOOL CDIB::Resize(int32_t width, int32_t height) { return Replace(ScaleDibNearest(m_block, width, height)); }

double CubicKernel(double t)
{
    // Cubic kernel with weight 1 at 0 and weight 0 at distances 1 and 2; distance 0.5 weighs 0.625
    // and 1.5 weighs -0.125.
    const double u = std::fabs(t);
    if (u < 1.0)
        return 1.0 - 2.0 * u * u + u * u * u;
    if (u < 2.0)
        return 4.0 - 8.0 * u + 5.0 * u * u - u * u * u;
    return 0.0;
}

BOOL CDIB::Resample(int32_t width, int32_t height, int32_t kind)
{
    const auto source = View24();
    if (!source)
        return 0;
    // Kind 1 interpolates linearly and kind 2 with the cubic kernel; any other kind falls back to
    // nearest Resize.
    if (kind != 1 && kind != 2)
        return Resize(width, height);
    if (width < 1 || height < 1)
        return 0;
    DibBlock result = MakeDib(source->Header(), width, height, 24, nullptr, 0);
    if (result.empty())
        return 0;
    const DibView target = *DibView::Of(result);
    const double sx = ScaleStep(source->Width(), width);
    const double sy = ScaleStep(source->Height(), height);
    const int32_t sw = source->Width();
    const int32_t sh = source->Height();
    // Per column: integer part, fraction and (bicubic) the four weights.
    struct Tap {
        int32_t i;
        double f;
        double fraction;
        double w[4];
    };
    // For each new column or row: the source position n × step, its integer part, its fraction
    // and, for kind 2, the kernel weights of source positions i-1 to i+2.
    auto taps = [kind](int32_t count, double step) {
        std::vector<Tap> list(static_cast<std::size_t>(count));
        for (int32_t n = 0; n < count; ++n) {
            Tap& t = list[n];
            t.f = n * step;
            t.i = TruncToInt(t.f);
            t.fraction = t.f - t.i;
            if (kind == 2)
                for (int k = 0; k < 4; ++k)
                    t.w[k] = CubicKernel((t.i - 1 + k) - t.f);
        }
        return list;
    };
    std::vector<Tap> xs, ys;
    try {
        xs = taps(width, sx);
        ys = taps(height, sy);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    const int32_t reach = kind == 2 ? 2 : 1;
    auto at = [&](int32_t x, int32_t y) { return source->Row(y) + 3 * std::size_t(x); };
    for (int32_t y = 0; y < height; ++y) {
        const Tap& ty = ys[y];
        uint8_t* out = target.Row(y);
        for (int32_t x = 0; x < width; ++x, out += 3) {
            const Tap& tx = xs[x];
            // Where the neighbourhood would leave the picture (i of 0, or within reach of the last
            // row or column), source pixel i, held to the last, is copied unfiltered.
            if (tx.i < 1 || tx.i + reach >= sw || ty.i < 1 || ty.i + reach >= sh) {
                const uint8_t* p = at(std::min(tx.i, sw - 1), std::min(ty.i, sh - 1));
                std::copy_n(p, 3, out);
                continue;
            }
            for (int ch = 0; ch < 3; ++ch) {
                double sum;
                if (kind == 1) {
                    const double dx = tx.fraction, dy = ty.fraction;
                    // Weighs four neighbours by the fractions: dx 0.25 between 100 and 200 on one
                    // row gives 125 + 0.5, truncated to 125.
                    sum = 0.5 + dy * ((1 - dx) * at(tx.i, ty.i + 1)[ch] + dx * at(tx.i + 1, ty.i + 1)[ch])
                          + (1 - dy) * ((1 - dx) * at(tx.i, ty.i)[ch] + dx * at(tx.i + 1, ty.i)[ch]);
                } else {
                    sum = 0.0;
                    for (int j = 0; j < 4; ++j) {
                        // Sixteen source pixels, rows ty.i-1..ty.i+2 and columns tx.i-1..tx.i+2,
                        // each weighed by its row weight times its column weight.
                        const uint8_t* row = at(tx.i - 1, ty.i - 1 + j);
                        for (int k = 0; k < 4; ++k)
                            sum += ty.w[j] * tx.w[k] * row[3 * k + ch];
                    }
                    sum += 0.5;
                }
                out[ch] = Clamp255(sum);
            }
        }
    }
    return Replace(std::move(result));
}

BOOL CDIB::ConvertTo24Bit()
{
    if (IsEmpty())
        return 0;
    if (m_bits == 24)
        return 1;
    // 16- and 32-bit pictures are refused; 1- to 8-bit ones are expanded through
    // ConvertDibTo24Bit.
    if (m_bits > 8)
        return 0;
    return Replace(ConvertDibTo24Bit(m_block));
}
