#pragma once
// CDIB: the one picture class. A picture is one packed DIB (PackedDib.h)
// held in a block the picture owns, bottom-up, of 1, 4, 8 or 24 bits per
// pixel (16- and 32-bit blocks can be attached and stored; the operations
// refuse them). Every operation that changes the size or depth builds a new
// block and attaches it. Operations return 1 on success and 0 (picture
// unchanged) when the depth is not supported or memory runs out.
#include "framework/bitmap/ImageEffect.h"
#include "framework/bitmap/PackedDib.h"
#include "framework/bitmap/PictureIoResult.h"
#include "platform/core/Archive.h"
#include "platform/core/RuntimeClass.h"
#include "platform/core/WinTypes.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <QImage>
#include <QRegion>

class CVxFile;
class GdiDC;

// Three 256-entry lookup tables in the order red, green, blue.
using ToneTable = std::array<uint8_t, 768>;

class CDIB : public Serializable {
    KADRI_DECLARE_CLASS(CDIB)

public:
    // A turned or mirrored copy kept for drawing, with what it was made for.
    struct DrawCacheSlot {
        DibBlock copy;
        int32_t width = 1;
        int32_t height = 1;
        uint32_t mirrorFlags = 0;
        int32_t angle = 0;
    };
    // Angle in radians with its cosine and sine, set by the drawing code.
    struct RotationScratch {
        double angle = 0.0;
        double cosine = 1.0;
        double sine = 0.0;
    };

    CDIB() { Changed(); }
    ~CDIB() override = default;
    CDIB(const CDIB&) = delete;
    CDIB& operator=(const CDIB&) = delete;

    // --- The block -------------------------------------------------------
    // Frees the block and both drawing-cache copies; returns 0.
    BOOL Clear();
    // Takes the block when it is a valid picture (compression BI_RGB, a
    // 40-byte header, width and height at least 1, a known depth and at least
    // the packed size of bytes): sets biSizeImage, trims the block to its
    // packed size and records width, height and bits. Refused (badBlock):
    // the block is not moved from and stays the caller's. The picture is
    // cleared in either case.
    PictureIoResult Attach(DibBlock&& block);
    // A byte copy of the other picture; 1, or 0 when memory runs out (this
    // picture is then empty).
    BOOL Copy(const CDIB& other);
    // A new picture holding a copy of this block; null when empty or memory runs out.
    std::unique_ptr<CDIB> Clone() const;
    // Hands the block out and forgets it; the cache slots are untouched.
    DibBlock Detach();

    bool IsEmpty() const { return m_block.empty(); }
    // Changes with every change of the block: no two pictures, and no
    // picture before and after a change, have the same stamp, so that a
    // drawing may know a picture it drew before without comparing its bytes.
    uint64_t Stamp() const { return m_stamp; }
    const DibBlock& Block() const { return m_block; }
    uint32_t Size() const { return m_size; }
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    uint32_t Bits() const { return m_bits; }
    // Set to 1 by picture owners on the processed copies they make; never read here.
    int32_t OwnerMark() const { return m_ownerMark; }
    void SetOwnerMark(int32_t mark) { m_ownerMark = mark; }

    // Colour of pixel x in row y counted from the top; 0 outside the picture.
    COLORREF GetPixelColor(int32_t x, int32_t y) const;

    // --- Archive forms ---------------------------------------------------
    // Raw form: width, height, n (uint32), then the n bytes of the block.
    void Serialize(Archive& ar) override;
    // Compressed form: width, height, n, m, then m bytes of a zlib stream of
    // the block; a zlib failure while storing raises an archive exception.
    // Loading either form checks sizes before allocating. Damage inside the
    // stored bytes (a zlib error, a stream shorter than n, a block that is
    // no picture of the stored size, a size beyond the largest picture)
    // leaves the picture empty and the archive after the stored bytes; only
    // a form that runs past the end of the archive raises (end of file), as
    // the archive would lose its place.
    void SerializeCompressed(Archive& ar);

    // --- BMP files -------------------------------------------------------
    PictureIoResult ReadBmpFile(const std::filesystem::path& path);
    // Reads a BMP starting at the file's position.
    PictureIoResult ReadBmp(CVxFile& file);

    // --- Tone, colour and size -------------------------------------------
    // (max + min) / 2 of the three channels.
    static int32_t Lightness(COLORREF color);
    // Contrast and brightness -100..100, gamma 0.01..5.0, level 0..3; the
    // contrast centres on this picture's median lightness.
    ToneTable BuildToneTable(int32_t contrast, int32_t brightness, double gamma, int32_t level) const;
    COLORREF AdjustColor(int32_t contrast, int32_t brightness, double gamma, int32_t level, COLORREF color) const;
    BOOL AdjustTone(int32_t contrast, int32_t brightness, double gamma, int32_t level);
    // 8 bits: the colour table; 24 bits: every pixel.
    BOOL ApplyLookupTable(const ToneTable& table);
    BOOL LightnessHistogram(std::array<uint32_t, 256>& counts) const;
    static COLORREF ColorizeColor(uint8_t tintRed, uint8_t tintGreen, uint8_t tintBlue, COLORREF color);
    BOOL Colorize(uint8_t tintRed, uint8_t tintGreen, uint8_t tintBlue);
    BOOL ReplaceColor(COLORREF from, COLORREF to, BOOL invert);
    // This picture is a shape; it becomes a 24-bit picture of key colour with
    // the pixels of picture (resized to this size and made 24-bit in place)
    // where the shape has shapeColor (or not, with invert).
    BOOL MaskPicture(COLORREF shapeColor, CDIB& picture, COLORREF keyColor, COLORREF replacement, BOOL invert);
    BOOL Resize(int32_t width, int32_t height);
    // 24 bits only; kind 0 nearest, 1 bilinear, 2 bicubic.
    BOOL Resample(int32_t width, int32_t height, int32_t kind);
    BOOL ConvertTo24Bit();

    // --- Filters (24 bits; Negative also 8 bits) ---------------------------
    BOOL Negative();
    BOOL ColorWash(COLORREF color, int32_t percent);
    BOOL Posterize(int32_t levels);
    BOOL Solarize(int32_t kind);
    BOOL Pale();
    // Scatters pixels by up to size; the same seed gives the same result.
    BOOL Spread(int32_t size, uint32_t seed = 1);
    BOOL Lens(COLORREF color, int32_t percent, int32_t radius);
    BOOL ZoomBlur(double zoom);
    BOOL Emboss();
    BOOL Blur(int32_t radius);
    BOOL FrostedGlass(int32_t radius, int32_t percent);
    // mode 1 block means, other modes block medians.
    BOOL Mosaic(int32_t blockSize, int32_t mode);
    BOOL OilPaint();
    BOOL Kuwahara(int32_t radius);
    BOOL Sharpen(int32_t kind);
    BOOL EdgeFilter(int32_t kind);
    BOOL HighPass();
    BOOL Outline();
    BOOL Watercolor();

    // --- State for the drawing code ------------------------------------------
    DrawCacheSlot& CacheSlot(int slot) { return m_cache[slot & 1]; }
    RotationScratch& Rotation() { return m_rotation; }

    // --- Drawing (DibDraw.cpp) -------------------------------------------------
    // Rectangles are left, top, right, bottom in the DC's logical units.
    // Mirror flags: bit 0 left-right, bit 1 top-bottom. Angles are integer
    // degrees; a positive angle turns the picture counter-clockwise on the
    // page. Cache slots are 0 or 1, -1 for none. The DCs are true-colour, so
    // there are no palettes to select.

    // The whole picture stretched into the rectangle; 0 when empty.
    BOOL Draw(GdiDC& dc, const RECT& rect);
    // The full renderer: turned, mirrored, with transparent colours left out
    // or cut out by the effect (effect may be null). xorPrint asks for the
    // XOR methods on printing DCs; freeFormPolygons are those of cut-out kind
    // 101; fadeOutside 2 shows the outside of a cut-out at 50 %, other
    // non-zero values at 75 % (screen only); blackCorners fills the corners
    // of a turned copy black instead of white. Draws nothing when a block
    // cannot be made. On targets without raster operations (printers, PDF)
    // the masked paths draw an image whose alpha channel is the mask.
    // On screens the picture is drawn from its screen copy (see ScreenCopy).
    void DrawPicture(GdiDC& dc, const RECT& rect, const ImageEffect* effect, uint32_t mirrorFlags, int32_t angle,
                     BOOL xorPrint, int32_t cacheSlot, const CutoutPolygonList* freeFormPolygons,
                     int32_t fadeOutside, BOOL blackCorners);
    // The block to draw for the angle and flags: the picture's own block when
    // it is drawn as it is, a cached or new turned or mirrored copy (new
    // copies without a slot go to made), null when a copy cannot be made.
    // rect becomes the rectangle the block must be drawn into.
    const DibBlock* GetDrawCopy(RECT& rect, uint32_t mirrorFlags, int32_t angle, int32_t cacheSlot,
                                BOOL blackCorners, DibBlock& made);
    // The slot's copy when it was made for exactly these values; otherwise
    // the slot is freed and null returned. Slot -1 frees both.
    const DibBlock* LookupDrawCache(int32_t width, int32_t height, uint32_t mirrorFlags, int32_t angle, int32_t slot);
    void FreeDrawCache(int32_t slot);
    // New blocks of 1, 4, 8 or 24 bits; empty when memory runs out (or, for
    // the turns, for other depths).
    static DibBlock MirrorDib(const DibBlock& block, uint32_t mirrorFlags);
    static DibBlock RotateQuarter(const DibBlock& block, uint32_t mirrorFlags, int32_t angle);
    // Turned by any angle into a picture fitted to the rectangle's aspect,
    // no larger than the picture itself.
    DibBlock RotateDib(const DibBlock& block, const RECT& rect, uint32_t mirrorFlags, int32_t angle, BOOL blackCorners);
    void SetRotation(double degrees);
    // Turned by the scratch angle about (cx, cy), truncated.
    POINT RotatePoint(int32_t x, int32_t y, int32_t cx, int32_t cy) const;
    // The bounding box of the rectangle turned by the scratch angle.
    void RotatedBounds(RECT& rect) const;
    // The device region a picture turned by angle covers; 0 (no region) at 0
    // and 180 degrees.
    BOOL MakeRotationClip(QRegion& region, const RECT& deviceRect, int32_t angle);
    // A copy whose colours matching the transparent colours are black.
    static DibBlock BlackenTransparentColours(const DibBlock& block, const ImageEffect& effect);

    // --- Cut-out shapes (CutShapes.cpp) ----------------------------------------
    // The shape's outline in device units for the rectangle; empty when a
    // Bezier outline cannot be flattened.
    static std::vector<POINT> BuildCutoutPolygon(const RECT& deviceRect, const ImageEffect& effect,
                                                 uint32_t mirrorFlags, int32_t angle);
    // The shape as a region (alternate fill); 0 when none results (kind 101
    // without polygons, a failed polygon).
    static BOOL MakeCutoutRegion(QRegion& region, const RECT& deviceRect, const ImageEffect& effect,
                                 uint32_t mirrorFlags, int32_t angle,
                                 const CutoutPolygonList* freeFormPolygons = nullptr);
    // 1-bit picture of width x height: white, the shape (unturned, not
    // mirrored) black; all black when the shape has no region.
    static DibBlock MakeCutoutMask(const ImageEffect& effect, int32_t width, int32_t height,
                                   const CutoutPolygonList* freeFormPolygons = nullptr);

    // What a screen showed of the picture: drawn once from the picture
    // reduced to the screen's resolution, every masking, turn and cut-out
    // applied, with alpha 0 where the drawing left the screen as it was.
    // Repaints draw it as it is; it is made again when the picture, the
    // drawing's values or the screen's scale change. Moving the picture on
    // the screen keeps it.
    struct ScreenCopyKey {
        uint64_t stamp = 0;
        int32_t width = 0, height = 0;             // the rectangle, logical units
        int32_t deviceWidth = 0, deviceHeight = 0; // the rectangle, device pixels (signed)
        double scaleX = 0.0, scaleY = 0.0;
        uint32_t mirrorFlags = 0;
        int32_t angle = 0;
        int32_t fadeOutside = 0;
        BOOL blackCorners = 0;
        bool hasEffect = false;
        ImageEffect::Block effect{};
        CutoutPolygonList polygons;
        friend bool operator==(const ScreenCopyKey&, const ScreenCopyKey&) = default;
    };
    struct ScreenCopy {
        ScreenCopyKey key;
        QImage image;
        QPoint offset; // of the image from the rectangle's first corner, device pixels
    };
    // Largest screen copy kept (pixels); larger drawings go straight to the screen.
    static constexpr int64_t kMaxScreenCopyPixels = 4 << 20;
    // Two copies are kept, for two views of the picture at different
    // scales (the card and its miniature); the last one used comes first.
    const ScreenCopy& GetScreenCopy() const { return m_screenCopies[0]; }

private:
    // A new stamp, the screen copies and nothing else forgotten: called by
    // every operation that changes or replaces the block.
    void Changed();
    // DrawPicture on a screen: false when the DC is no screen or the copy
    // would be too large.
    bool DrawFromScreenCopy(GdiDC& dc, const RECT& rect, const ImageEffect* effect, uint32_t mirrorFlags,
                            int32_t angle, int32_t cacheSlot, const CutoutPolygonList* freeFormPolygons,
                            int32_t fadeOutside, BOOL blackCorners);
    // The screen copy of box (device pixels of dc) drawn from the picture at
    // no more than the rectangle's device size; null when memory runs out.
    QImage RenderScreenCopy(const GdiDC& dc, const QRect& box, const RECT& rect, const ImageEffect* effect,
                            uint32_t mirrorFlags, int32_t angle, int32_t cacheSlot,
                            const CutoutPolygonList* freeFormPolygons, int32_t fadeOutside, BOOL blackCorners);
    // DrawPicture drawing into the DC itself.
    void DrawDirect(GdiDC& dc, const RECT& rect, const ImageEffect* effect, uint32_t mirrorFlags, int32_t angle,
                    BOOL xorPrint, int32_t cacheSlot, const CutoutPolygonList* freeFormPolygons,
                    int32_t fadeOutside, BOOL blackCorners);
    // The block as a view; none when empty.
    std::optional<DibView> View();
    std::optional<ConstDibView> View() const;
    // A view when the picture has 24 bits.
    std::optional<DibView> View24();
    // Replaces the picture by a block built from it; 0 when the block is empty
    // or refused.
    BOOL Replace(DibBlock&& block);
    void Adopt(DibBlock&& block, uint64_t packedSize);
    // Keeps a block read from an archive when it is a picture of the stored
    // width and height; otherwise the picture stays empty.
    void KeepLoadedBlock(int32_t width, int32_t height, DibBlock&& block);
    // Drawing paths of DrawPicture.
    void DrawTransparent(GdiDC& dc, const RECT& rect, const DibBlock& block, const ImageEffect& effect, bool xorMethod);
    BOOL DrawCutoutFadedOutside(GdiDC& dc, const RECT& rect, const DibBlock& block, const ImageEffect& effect,
                                const CutoutPolygonList* freeFormPolygons, int32_t fadeOutside);

    int32_t m_ownerMark = 0;
    DibBlock m_block;
    uint32_t m_size = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    uint32_t m_bits = 0;
    RotationScratch m_rotation;
    std::array<DrawCacheSlot, 2> m_cache;
    uint64_t m_stamp = 0;
    std::array<ScreenCopy, 2> m_screenCopies;
};

// Hue in radians [0, 2 pi), lightness and saturation 0..1, from channels 0..1.
struct HLS {
    double hue = 0.0;
    double lightness = 0.0;
    double saturation = 0.0;
};
HLS RgbToHls(double red, double green, double blue);
struct RGBDouble {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
};
RGBDouble HlsToRgb(double hue, double saturation, double lightness);
double HueToRgb(double m1, double m2, double hue);

// A new block of the given size (at least 1 each way) whose pixels are the
// nearest source pixels; header and colour table copied. Empty on failure.
DibBlock ScaleDibNearest(const DibBlock& block, int32_t width, int32_t height);
// The same sampling each pixel's centre, as screens stretch pictures.
DibBlock ScaleDibAtCentres(const DibBlock& block, int32_t width, int32_t height);
// The small display picture of a picture of width x height: no more than
// kSmallDisplaySide pixels a side, in proportion, each side at least 2;
// false (nothing wanted) for a picture no larger than that.
constexpr int32_t kSmallDisplaySide = 256;
bool SmallDisplaySize(int32_t width, int32_t height, int32_t& smallWidth, int32_t& smallHeight);
// The picture reduced (nearest pixel) to its small display size; null when
// it is no larger or memory runs out. The record is not read.
std::unique_ptr<CDIB> SmallDisplayPicture(const CDIB& picture, ImageEffect&);
// The picture reduced (ScaleDibAtCentres) to no more than width x height
// (each at least 1); null when it is no larger or memory runs out.
std::unique_ptr<CDIB> ReducedPicture(const CDIB& picture, int32_t width, int32_t height);
// 1 - 2u^2 + u^3 below 1, 4 - 8u + 5u^2 - u^3 below 2, else 0 (u = |t|).
double CubicKernel(double t);
// The first lightness at which the running count of the histogram exceeds
// half, looking no further than 254.
int32_t MedianLightness(const std::array<uint32_t, 256>& counts, int64_t half);
// The value at index count / 2 after sorting ascending; the bytes are sorted.
uint8_t MedianByte(uint8_t* bytes, int32_t count);
// The weight of Blur at offset i (0 .. 3 r): e to the power of
// (i x i) / (-2 r r) in integer division (truncated toward zero).
double BlurWeight(int32_t offset, int32_t radius);

// Degrees brought into [0, 360).
inline int32_t NormaliseAngle(int32_t angle)
{
    angle %= 360;
    return angle < 0 ? angle + 360 : angle;
}

// 1-bit picture of the block's size, colour table black and white, bit 1
// where the pixel's colour matches one of the effect's transparent colours
// within its tolerance. Empty for an invalid block or when memory runs out.
DibBlock MakeTransparencyMask(const DibBlock& block, const ImageEffect& effect);
// A faded copy of a 24-bit block (percent 0..100): paler, or darker when
// useMedian finds the picture light. Empty for other depths.
DibBlock FadeDib24(const DibBlock& block, int32_t percent, bool useMedian);
