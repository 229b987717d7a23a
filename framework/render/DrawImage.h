#pragma once
// The render cache of a part (CDrawImage): its last off-screen rendering
// with the parameters it was made with (the CStockParam records), and the
// rendering protocol of parts with transparency or a softened edge.
#include "framework/geometry/Geometry.h"
#include "framework/params/DrawParams.h"
#include "framework/render/Screen.h"

#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CDeviceCopy;
class CVxParts;
class GdiDC;

// Parameters a rendering was made with; a record matches one of the same
// kind whose values give the same picture.
class CStockParam {
public:
    virtual ~CStockParam() = default;
    virtual bool Matches(const CStockParam& other) const = 0;
};

// The part's block effect, the rendering size and the point offsets.
class CStockParamParts : public CStockParam {
public:
    CStockParamParts() = default;
    CStockParamParts(const BLOCK_EFFECT_PARAM& effect, int32_t width, int32_t height, const std::vector<DPoint>& points);
    // Equal effect and size, the same number of points and every point at the
    // same offset from the first (a part only moved still matches).
    bool Matches(const CStockParam& other) const override;

    uint32_t transparency = 0;
    uint32_t blur = 0;
    uint32_t edgeFlags = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<DPoint> points;
};

// Angle and mirror bits of a rectangle-based part.
class CStockParamRectParts : public CStockParam {
public:
    CStockParamRectParts(double angleValue, int32_t mirrorBits) : angle(angleValue), mirror(mirrorBits) {}
    bool Matches(const CStockParam& other) const override;

    double angle = 0.0;
    int32_t mirror = 0;
};

// A kind's drawing blocks (line, arrowheads, fill, kind-specific), kept as
// their bytes and compared byte for byte.
class CStockParamBlocks : public CStockParam {
public:
    explicit CStockParamBlocks(std::vector<uint8_t> blockBytes) : bytes(std::move(blockBytes)) {}
    bool Matches(const CStockParam& other) const override;

    std::vector<uint8_t> bytes;
};

using StockParams = std::vector<std::unique_ptr<CStockParam>>;

class CDrawImage {
public:
    CDrawImage();
    virtual ~CDrawImage();
    CDrawImage(const CDrawImage&) = delete;
    CDrawImage& operator=(const CDrawImage&) = delete;

    // Deletes the rendering, every record and the screen copy.
    void Clear();
    // The rendering when every record matches the given ones, else null.
    const CScreen* Find(const StockParams& records) const;
    // Keeps a copy of the rendering with the records (replacing the old);
    // false when the copy cannot be made (the cache is then empty).
    bool Store(const CScreen& rendering, StockParams records);

    const CScreen* GetRendering() const { return m_rendering.get(); }
    std::size_t GetRecordCount() const { return m_records.size(); }
    // The pixels the part last showed on the screen (kept empty until used).
    CDeviceCopy& ScreenCopy();

private:
    std::unique_ptr<CScreen> m_rendering;
    StockParams m_records;
    std::unique_ptr<CDeviceCopy> m_screenCopy;
};

// Set by the view from its begin-printing to its end-printing: renderings
// made for other DCs meanwhile are not cached.
void SetPrintJobRunning(bool running);
bool IsPrintJobRunning();

// Renderings for the screen are reduced while above this many pixels, any
// rendering while above this many bytes at 4 bytes per pixel.
constexpr int64_t kMaxScreenPixels = 1228800;
constexpr int64_t kMaxRenderBytes = 33554432;

// The rendering size of a device area and the factor it was reduced by.
struct RenderSize {
    int32_t width;
    int32_t height;
    int32_t factor;
};
RenderSize ReduceRenderSize(int32_t width, int32_t height, bool printing);

// The device pixels a logical area's corners cover (whole pixels around
// them); null when they lie beyond any device or cover nothing.
std::optional<QRect> DeviceBoundsOf(const GdiDC& dc, const Corners& corners);
// A device area cut to what a rendering for the DC may need: the device
// with as much again on every side (unchanged when the device's size is
// unknown).
QRect CutToRenderBounds(const GdiDC& dc, const QRect& area);
// True when every kept record matches the asked one in order.
bool RecordsMatch(const StockParams& kept, const StockParams& asked);

// How a part is rendered off screen.
struct OffScreenDrawing {
    // Draws the part onto a DC mapped like the target.
    std::function<void(GdiDC&)> draw;
    // Records after the base record: the rectangle record for rectangle
    // kinds, then the kind's record.
    std::function<StockParams()> records;
    int32_t softenPasses = 50;
    uint32_t edgeFlags = edgeAll;
    // The area rendered, in logical units; null: the part's painted extent
    // with a margin of 5, grown on the fading sides of an edge blur by as
    // far as the softening spreads.
    const DRect* area = nullptr;
};

// Draws a part with transparency or an edge blur: rendered on white and on
// black (or taken from the cache), masked, softened and blended over what
// lies under it on image targets; composed into an image with the mask as
// alpha on printers and PDF. The rendering is kept in the part's render
// cache. Returns 1 when drawn, 0 when nothing could be.
int32_t DrawOffScreen(GdiDC& dc, CVxParts& part, const OffScreenDrawing& drawing);
