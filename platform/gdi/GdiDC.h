#pragma once
// GdiDC: the one device context every drawing in the program goes through.
// It keeps the state of a GDI device context (map mode, window and viewport
// origins and extents, pen, brush, background, raster operation, fill mode,
// clip, current position, path) and draws with QPainter on any paint device:
// a window back-buffer image, a QImage, a printer or a PDF page.
//
// Coordinates given to the drawing operations are integer logical units. They
// are mapped to device pixels with the window/viewport mapping and rounded
// half away from zero, then drawn without antialiasing at device-pixel
// precision, so that hit tests, XOR feedback and pixel tests see the same
// pixels as GDI would draw:
//  - lines exclude their last pixel (LineTo, Polyline);
//  - Rectangle and Ellipse cover [left, right) x [top, bottom); with the null
//    pen a Rectangle fills one pixel less to the right and bottom;
//  - FillRect fills [left, right) x [top, bottom) and ignores the raster
//    operation;
//  - cosmetic pens (width 0, or one device pixel or less) draw the five dash
//    styles in device pixels (dash 18/6, dot 3/3, dash-dot 9/6/3/6,
//    dash-dot-dot 9/3/3/3/3/3); wider pens are solid with round ends and
//    joins, and a zero-length line with such a pen draws a round dot;
//  - hatches are 8 x 8 device-pixel cells aligned to the brush origin,
//    whatever the mapping.
//
// Raster operations (SetROP2 other than R2_COPYPEN, blits other than
// SRCCOPY, InvertRect, DrawFocusRect) are exact on 32-bit image targets
// (RGB32, ARGB32, ARGB32_Premultiplied): drawing the same XOR figure twice
// restores every pixel. Targets without read-back (printers, PDF, other image
// formats) report CanRasterOp() false; there every raster operation draws as a
// plain copy, except R2_NOP, which draws nothing.
#include "platform/gdi/GdiTypes.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class DrawnGlyphTexts;
class JobPictures;
class QPaintDevice;

struct SIZE {
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const SIZE&, const SIZE&) = default;
};

class GdiDC {
public:
    // A DC drawing on an image; raster operations and read-back are exact on
    // 32-bit formats. The resolution comes from the image's dots per metre
    // (96 dpi when unset).
    explicit GdiDC(QImage& image);
    // A DC on any paint device. Printers (QPrinter, also in PDF format)
    // report "printing", their resolution, printable size and offset; 32-bit
    // images allow raster operations. Pass caps to describe the device
    // yourself; rasterOps is honoured only for 32-bit QImage devices.
    explicit GdiDC(QPaintDevice& device, const std::optional<GdiDeviceCaps>& caps = std::nullopt);
    // A DC on a painter somebody else keeps open (a printer across pages).
    // The painter's state is saved here and restored by the destructor.
    GdiDC(QPainter& painter, const GdiDeviceCaps& caps);
    ~GdiDC();
    GdiDC(const GdiDC&) = delete;
    GdiDC& operator=(const GdiDC&) = delete;

    // ---- Device ------------------------------------------------------------
    const GdiDeviceCaps& Caps() const { return m_caps; }
    int32_t GetDeviceCaps(int32_t index) const;
    bool IsPrinting() const { return m_caps.printing; }
    // The drawable area in device pixels.
    QRect DeviceBounds() const;
    bool CanRasterOp() const { return m_caps.rasterOps; }
    // The image drawn on, or null for other devices.
    QImage* Image() const { return m_image; }
    // The painter, for code that draws what GDI cannot express (text, smooth
    // output). It is set up for device pixels; callers restore what they
    // change, the clip included.
    QPainter& Painter() { return *m_painter; }
    // Brings the painter's clip up to the DC's and sets plain copying, for
    // code that then draws on Painter() itself.
    void PreparePainter();
    // The print job's pictures (JobPictures.h), which the job keeps across
    // its pages; none by default. The DC draws a picture it was given
    // before as the image it drew then.
    void SetJobPictures(JobPictures* pictures) { m_jobPictures = pictures; }
    // The image make() builds from bytes by recipe, made once per job when
    // the DC draws for one (JobPictures::Find), else every time.
    QImage JobImage(std::string_view recipe, std::span<const uint8_t> bytes, const std::function<QImage()>& make) const;
    // The record of the characters the glyphs written as text stand for
    // (DrawnGlyphTexts.h), which a PDF job keeps across its pages; none by
    // default, and then nothing is recorded.
    void SetGlyphTexts(DrawnGlyphTexts* texts) { m_glyphTexts = texts; }
    DrawnGlyphTexts* GlyphTexts() const { return m_glyphTexts; }

    // ---- Mapping -----------------------------------------------------------
    int32_t SetMapMode(int32_t mode);
    int32_t GetMapMode() const { return m_state.mapMode; }
    POINT SetWindowOrg(int32_t x, int32_t y);
    POINT GetWindowOrg() const { return m_state.windowOrg; }
    POINT OffsetWindowOrg(int32_t dx, int32_t dy);
    POINT SetViewportOrg(int32_t x, int32_t y);
    POINT GetViewportOrg() const { return m_state.viewportOrg; }
    POINT OffsetViewportOrg(int32_t dx, int32_t dy);
    // Extents are used in MM_ISOTROPIC and MM_ANISOTROPIC only; isotropic
    // mode shrinks the viewport extent so both axes get the same scale.
    SIZE SetWindowExt(int32_t cx, int32_t cy);
    SIZE GetWindowExt() const { return m_state.windowExt; }
    SIZE SetViewportExt(int32_t cx, int32_t cy);
    SIZE GetViewportExt() const { return m_state.viewportExt; }

    // Logical to device and back, rounded half away from zero.
    void LPtoDP(POINT* points, int32_t count) const;
    void DPtoLP(POINT* points, int32_t count) const;
    void LPtoDP(RECT& rect) const;
    void DPtoLP(RECT& rect) const;
    // Lengths: no origins, scaled by the magnitudes of the extents with
    // MulDiv rounding, so the signs of the axes do not matter.
    void LPtoDP(SIZE& size) const;
    void DPtoLP(SIZE& size) const;
    POINT LPtoDP(POINT point) const;
    POINT DPtoLP(POINT point) const;
    // Unrounded mapping of double coordinates.
    QPointF MapToDevice(double x, double y) const;
    QPointF MapToLogical(double x, double y) const;
    // Device pixels per logical unit along x and y (signed).
    double ScaleX() const;
    double ScaleY() const;

    // ---- Attributes --------------------------------------------------------
    GdiPen SelectPen(const GdiPen& pen);       // returns the previous pen
    GdiBrush SelectBrush(const GdiBrush& brush);
    const GdiPen& GetPen() const { return m_state.pen; }
    const GdiBrush& GetBrush() const { return m_state.brush; }
    int32_t SetROP2(int32_t rop);              // returns the previous mode
    int32_t GetROP2() const { return m_state.rop2; }
    int32_t SetBkMode(int32_t mode);
    int32_t GetBkMode() const { return m_state.bkMode; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_state.bkColor; }
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_state.textColor; }
    int32_t SetPolyFillMode(int32_t mode);
    int32_t GetPolyFillMode() const { return m_state.polyFillMode; }
    int32_t SetStretchBltMode(int32_t mode);
    int32_t GetStretchBltMode() const { return m_state.stretchMode; }
    POINT SetBrushOrg(int32_t x, int32_t y); // device pixels
    POINT GetBrushOrg() const { return m_state.brushOrg; }

    // Saves the whole state; returns the new level (1 for the first save).
    int32_t SaveDC();
    // Restores a saved level: a negative value counts back from the last
    // save (-1 the last). False when no such level exists.
    bool RestoreDC(int32_t level);

    // ---- Lines and shapes (logical coordinates) ----------------------------
    POINT MoveTo(int32_t x, int32_t y); // returns the previous position
    POINT GetCurrentPosition() const { return m_state.position; }
    void LineTo(int32_t x, int32_t y);
    void Polyline(const POINT* points, int32_t count);
    void PolylineTo(const POINT* points, int32_t count);
    // Cubic Bezier chains: 3n + 1 points (anchor, control, control, anchor …);
    // the To form starts from the current position and takes 3n points.
    void PolyBezier(const POINT* points, int32_t count);
    void PolyBezierTo(const POINT* points, int32_t count);
    // Filled with the brush by the polygon fill mode, outlined with the pen.
    void Polygon(const POINT* points, int32_t count);
    void PolyPolygon(const POINT* points, const int32_t* counts, int32_t polygons);
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Fills with the brush by copy, whatever the raster operation.
    void FillRect(const RECT& rect, const GdiBrush& brush);
    void FillSolidRect(const RECT& rect, COLORREF color) { FillRect(rect, GdiBrush::Solid(color)); }
    // Inverts every pixel of the rectangle (image targets).
    void InvertRect(const RECT& rect);
    // The dotted focus frame: every other pixel of the one-pixel border
    // inverted, so a second call removes it (image targets).
    void DrawFocusRect(const RECT& rect);
    void SetPixel(int32_t x, int32_t y, COLORREF color);
    // The colour at a logical point; kNoColor outside the image or on
    // targets without read-back.
    COLORREF GetPixel(int32_t x, int32_t y) const;

    // ---- Paths -------------------------------------------------------------
    // Between BeginPath and EndPath the line and shape operations add their
    // outlines to the path instead of drawing.
    void BeginPath();
    void EndPath();
    void AbortPath();
    void CloseFigure();
    bool HasPath() const { return m_pathState == PathState::closed; }
    void FillPath();        // fills and discards the path
    void StrokePath();      // outlines and discards it
    void StrokeAndFillPath();
    // Combines the path (by the polygon fill mode) with the clip and discards
    // it; false when there is no closed path.
    bool SelectClipPath(int32_t mode);

    // ---- Regions and clipping ----------------------------------------------
    // Regions are pixel sets in device coordinates.
    static QRegion CreateRectRgn(const RECT& deviceRect);
    static QRegion CreatePolygonRgn(const POINT* devicePoints, int32_t count, int32_t fillMode);
    // Region of logical points, mapped to device pixels.
    QRegion PolygonRgnFromLogical(const POINT* points, int32_t count, int32_t fillMode) const;
    // A null region selects "no clip" for RGN_COPY.
    void SelectClipRgn(const QRegion* region) { ExtSelectClipRgn(region, RGN_COPY); }
    void ExtSelectClipRgn(const QRegion* region, int32_t mode);
    void IntersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void ExcludeClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // The bounds of the drawable area in logical units (the device when
    // there is no clip).
    RECT GetClipBox() const;
    bool HasClip() const { return m_state.clip.has_value(); }
    // The clip as a device-coordinate path, if any.
    const std::optional<QPainterPath>& DeviceClip() const { return m_state.clip; }
    bool PtVisible(int32_t x, int32_t y) const;
    void FillRgn(const QRegion& region, const GdiBrush& brush);
    void InvertRgn(const QRegion& region);

    // ---- Pictures ----------------------------------------------------------
    // Stretches the source rectangle of a packed DIB onto the destination
    // rectangle (logical units; negative extents mirror), nearest pixel, with
    // SRCCOPY, SRCINVERT, SRCAND, SRCPAINT, NOTSRCCOPY, DSTINVERT, BLACKNESS or
    // WHITENESS. Source y counts from the last row of a bottom-up picture, as
    // in GDI (from the top of a top-down one). Only the part of the source
    // rectangle inside the picture is drawn. Printers and PDF get the
    // picture at no more than the device's resolution and never above its
    // own; their viewers scale it the rest of the way. Returns the
    // number of lines drawn, 0 when the block is not a usable picture.
    int32_t StretchDIBits(int32_t xDest, int32_t yDest, int32_t wDest, int32_t hDest, int32_t xSrc, int32_t ySrc,
                          int32_t wSrc, int32_t hSrc, std::span<const uint8_t> packedDib, DWORD rop);
    // The same for a picture already in memory as an image.
    void StretchImage(int32_t xDest, int32_t yDest, int32_t wDest, int32_t hDest, const QImage& source,
                      const QRect& sourceRect, DWORD rop);
    // Draws an image with an alpha channel over what is there (source over),
    // stretched by the nearest pixel like StretchImage: how transparency
    // composed off screen reaches printers and PDF.
    void BlendImage(int32_t xDest, int32_t yDest, int32_t wDest, int32_t hDest, const QImage& source);
    // Draws an image with an alpha channel over what is there, pixel for
    // pixel, its first pixel at the device point.
    void BlendDeviceImage(const QPoint& topLeft, const QImage& source);

private:
    enum class PathState { none, open, closed };
    struct State {
        int32_t mapMode = MM_TEXT;
        POINT windowOrg;
        POINT viewportOrg;
        SIZE windowExt{1, 1};
        SIZE viewportExt{1, 1};
        GdiPen pen;
        GdiBrush brush;
        int32_t rop2 = R2_COPYPEN;
        int32_t bkMode = OPAQUE;
        COLORREF bkColor = 0xFFFFFF;
        COLORREF textColor = 0;
        int32_t polyFillMode = ALTERNATE;
        int32_t stretchMode = BLACKONWHITE;
        POINT brushOrg;
        POINT position;
        std::optional<QPainterPath> clip; // device coordinates
    };

    void Init();
    QPoint ToDevice(int32_t x, int32_t y) const;
    QPolygon ToDevice(const POINT* points, int32_t count) const;
    QRect ToDeviceRect(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
    // The device rectangle of a logical one; a and b get its mapped corners.
    QRect DeviceTarget(int32_t x, int32_t y, int32_t w, int32_t h, QPoint& a, QPoint& b) const;
    // The source rectangle of an image mirrored for the device corners a and
    // b; on targets without raster operations, smoothly reduced to the device
    // size when it has more pixels (never enlarged), and made once per job
    // for a picture the job keeps.
    QImage ImageForTarget(const QImage& source, const QRect& sourceRect, QPoint a, QPoint b, bool keepAlpha) const;
    bool IsWidePen() const;
    double DevicePenWidth() const;
    // Sets up the painter for the pen; false when the pen draws nothing.
    bool BeginStroke(COLORREF& color);
    // Draws a device path: filled with the brush, outlined with the pen.
    void DrawDevicePath(const QPainterPath& fillPath, const QPainterPath* outline, bool closedOutline);
    void StrokeDevicePolyline(const QPolygon& polygon, bool closed);
    void FillDevicePath(const QPainterPath& path, const GdiBrush& brush, int32_t rop2);
    void ApplyClip();
    bool PrepareRop(int32_t rop2, COLORREF& color);
    QPen MakeQPen(COLORREF color) const;
    QBrush MakeQBrush(const GdiBrush& brush, COLORREF& color) const;
    void CombineClip(const QPainterPath& path, int32_t mode);
    void AddToPath(const QPainterPath& devicePath);
    void DrawFromPath(bool fill, bool stroke);

    QImage* m_image = nullptr;
    std::unique_ptr<QPainter> m_ownPainter;
    QPainter* m_painter = nullptr;
    GdiDeviceCaps m_caps;
    JobPictures* m_jobPictures = nullptr;
    DrawnGlyphTexts* m_glyphTexts = nullptr;
    State m_state;
    std::vector<State> m_saved;
    bool m_clipDirty = true; // the painter's clip is not yet the state's
    PathState m_pathState = PathState::none;
    QPainterPath m_path; // device coordinates
};
