#pragma once
// CScreen: an off-screen picture (24-bit colour) with an optional 8-bit
// coverage mask (255 opaque, 0 transparent), both packed DIBs in CMemory
// blocks, and the operations of off-screen rendering: capture of what lies
// under an area, the mask from a rendering on white and one on black,
// softening of the mask, and blending onto a background.
//
// Pictures are bottom-up packed DIBs: a 40-byte header, a colour table of
// IntPower(2, bits) entries for up to 8 bits, then rows of
// ((width · bits + 31) / 32) · 4 bytes.
#include "framework/render/Memory.h"
#include "platform/core/WinTypes.h"

#include <QImage>
#include <cstdint>
#include <stdexcept>

class GdiDC;

// Thrown when a bitmap for a capture cannot be made.
class ResourceException : public std::runtime_error {
public:
    ResourceException() : std::runtime_error("resource exception") {}
};

// x to the power n by repeated squaring (1 / x^|n| for negative n).
double IntPower(double x, int32_t n);

// Off-screen work is done in horizontal bands of at most this many bytes.
constexpr int64_t kBandBytes = 5242880;
// The number of bands for an area and the rows of each but the last.
int32_t BandCount(int64_t width, int64_t height, int32_t bytesPerPixel);
int32_t BandRows(int32_t height, int32_t bands);

class CScreen {
public:
    explicit CScreen(BOOL noAllocation = 0) : m_noAllocation(noAllocation) {}
    virtual ~CScreen();
    CScreen(const CScreen&) = delete;
    CScreen& operator=(const CScreen&) = delete;

    CMemory* NewMemory(int32_t size);
    void DeleteMemory(CMemory* block);

    // A 24-bit colour picture of width x height (the bit count is ignored)
    // and, with the flag, an 8-bit mask; headers written, the rest zero.
    // 1 when everything asked for exists, else both freed and 0.
    int32_t Create(int32_t width, int32_t height, int32_t bitCount, BOOL withMask);
    // Lines of a bitmap as a packed DIB of 1, 4, 8 or 24 bits (bit counts
    // below 2, 5 and 9 give 1, 4 and 8, others 24). firstLine counts from the
    // bottom; a line count of -1 takes all. The result becomes the colour
    // picture; null (colour picture cleared) when the lines cannot be read.
    CMemory* CreateFromBitmap(const QImage& bitmap, int32_t bitCount, int32_t firstLine, int32_t lineCount);

    const CMemory* GetColor() const { return m_color; }
    const CMemory* GetMask() const { return m_mask; }
    uint8_t* GetColorBits() const { return m_color ? m_color->GetData() : nullptr; }
    void AttachColorMemory(CMemory* block);
    void AttachMaskMemory(CMemory* block);
    // A deep copy of both pictures and the flag; 0 when memory is missing or
    // the other only refers to blocks it does not own.
    int32_t Copy(const CScreen& other);

    // A w x h picture of the source's depth and colours: rows first filled
    // with the fill byte, then the overlapping part of the source copied
    // (row y + i counted from the top; a negative x shifts the copy right).
    CMemory* CropDib(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t fill, const CMemory* picture = nullptr) const;
    // Colour and mask cropped from the other (fill 0); 1 when both exist.
    int32_t CropFrom(int32_t x, int32_t y, int32_t w, int32_t h, const CScreen& other);
    // Copies rows of the other's colour (and mask) pictures into this one,
    // rows counted from the top; count -1 runs to the other's end.
    int32_t CopyRows(const CScreen& other, int32_t row, int32_t otherRow, int32_t count);

    // The mask of two renderings of the same object, on white and on black:
    // (int)(255 - t · 2.55) where the blue bytes agree, else 0. It becomes
    // this screen's mask; null when the headers differ or memory is short.
    CMemory* MaskFromTwoRenderings(const CMemory& onWhite, const CMemory& onBlack, int32_t transparency);
    // Softens the mask's edges over passes of smoothing on a grid of cell
    // means reduced by the strength: coverage fades inwards and spreads
    // outwards alike. Sides whose flag is set (1 left, 2 top, 4 right,
    // 8 bottom) fade at the picture's border too; the others stay solid.
    // With its own mask, uncovered pixels first take the colour of the
    // nearest covered one. 0 (nothing changed) for a mask that is not 8-bit.
    int32_t SoftenMask(int32_t passes, int32_t strength, CMemory* mask, uint32_t edgeFlags);
    // The grid of SoftenMask along one side: cells of step pixels, count
    // cells.
    struct Sampling {
        int32_t step;
        int32_t count;
    };
    static Sampling SoftenSampling(int32_t length, int32_t strength);
    // How far (in pixels) SoftenMask spreads coverage past an edge.
    static int32_t SoftenReach(int32_t length, int32_t strength, int32_t passes);
    // Colour over background by the mask: (c · m + g · (256 - m)) >> 8, or
    // over white without a background: (m · (c - 255) + 65280) >> 8. Null
    // when the pictures do not fit together or memory is short.
    CMemory* BlendOnto(const CMemory* background, const CMemory* color = nullptr, const CMemory* mask = nullptr) const;
    // The same with colour and mask enlarged n times, from the background's
    // bottom-left corner; the enlarged picture must fit in the background.
    CMemory* BlendOntoScaled(const CMemory* background, int32_t n, const CMemory* color = nullptr,
                             const CMemory* mask = nullptr) const;

    // Captures the device pixels under a logical rectangle (image targets)
    // as the colour picture, in bands; 0 when the DC cannot be read back.
    int32_t CaptureDC(GdiDC& dc, const RECT& logical);
    // Stretches the picture (own colour when null) onto the DC.
    int32_t StretchTo(GdiDC& dc, const RECT& destination, const RECT& source, const CMemory* picture, DWORD rop) const;
    // Sets the picture's pixels 1:1 at a device position.
    void SetBitsTo(GdiDC& dc, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                   const CMemory* picture = nullptr) const;

    BOOL IsNoAllocation() const { return m_noAllocation; }

private:
    void ReplaceColor(CMemory* block);
    void ReplaceMask(CMemory* block);

    CMemory* m_color = nullptr;
    CMemory* m_mask = nullptr;
    BOOL m_noAllocation = 0;
};
