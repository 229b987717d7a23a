#pragma once
// Glyph outlines as closed chains of cubic Bezier segments in doubles.
//
// The converted block is a sequence of contours, each: DWORD point count
// n = 3 s + 1 for s segments, four zero bytes, then n points of two doubles
// (x, y): the start point, then per segment its two controls and its end.
// The last point equals the first. Coordinates are the outline's own, y up.
#include "framework/geometry/Geometry.h"
#include "platform/gdi/GlyphOutline.h"

#include <cstdint>
#include <span>
#include <vector>

class GdiDC;

// 16.16 fixed values to a point.
DPoint PointFxToDPoint(FIXED x, FIXED y);

// The point count of a converted contour and its points.
uint32_t ContourPointCount(const uint8_t* contour);
DPoint ContourPoint(const uint8_t* contour, uint32_t index);
// The contour after this one.
const uint8_t* NextContour(const uint8_t* contour);

// Writes (dx + x, dy - y) for every point of the contour; returns the
// address of the next contour.
const uint8_t* OffsetContourFlipY(const uint8_t* contour, DPoint* destination, double dx, double dy);

class CTTBezier {
public:
    CTTBezier() = default;

    // Converts the outline of a CP932 character code (a byte, or lead × 256 +
    // trail) in the font; returns the contour count, 0 when the character has
    // no outline (a space) or on any failure, in which case no block is kept.
    // out receives the first contour, valid until FreeOutline.
    int32_t GetGlyphBezier(const GlyphFont& font, uint32_t code, const uint8_t** out);
    void FreeOutline();

    // Converts a native outline (line, quadratic and cubic records) into the
    // block; returns the contour count (0 on damaged input or no contours,
    // the block then empty).
    int32_t ConvertNative(std::span<const uint8_t> native);

    // For each point: rounded half away from zero, y negated, device to
    // logical through the DC, then the origin added. Return the next contour.
    static const uint8_t* ContourToPoints(const GdiDC& dc, const uint8_t* contour, POINT* destination, int32_t ox,
                                          int32_t oy);
    static const uint8_t* ContourToDPoints(const GdiDC& dc, const uint8_t* contour, DPoint* destination, double ox,
                                           double oy);

    const std::vector<uint8_t>& Outline() const { return m_outline; }
    const GLYPHMETRICS& Metrics() const { return m_metrics; }
    const DPoint& BoxMin() const { return m_min; }
    const DPoint& BoxMax() const { return m_max; }

private:
    std::vector<uint8_t> m_outline;
    GLYPHMETRICS m_metrics;
    DPoint m_min;
    DPoint m_max;
};
