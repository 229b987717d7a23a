#pragma once
// Document geometry: positions and sizes in units of 0.1 mm as doubles,
// y pointing down, angles in radians counter-clockwise as seen on screen.
#include "platform/core/WinTypes.h"

#include <array>

class Archive;

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kUnitsPerInch = 254.0;

inline double DegToRad(double degrees) { return degrees * kPi / 180.0; }

struct DPoint {
    double x = 0.0;
    double y = 0.0;

    POINT ToPoint() const;
    BOOL IsEqual(double px, double py) const { return x == px && y == py; }
    friend bool operator==(const DPoint&, const DPoint&) = default;
};

struct DRect {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    DPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    RECT ToRect() const;
    void NormalizeRect();
    void Inflate(double dx, double dy);
    void InflateRect(double l, double t, double r, double b);
    void InflateRect(const DRect& by) { InflateRect(by.left, by.top, by.right, by.bottom); }
    void Offset(double dx, double dy);
    BOOL UnionRect(const DRect& a, const DRect& b);
    BOOL Intersect(const DRect& a, const DRect& b);
    BOOL IsEqual(const DRect& other) const { return *this == other; }
    BOOL PtInRect(double x, double y) const { return left <= x && x < right && top <= y && y < bottom; }
    friend bool operator==(const DRect&, const DRect&) = default;
};

// Corners in the order top-left, top-right, bottom-right, bottom-left of the
// unturned box; each keeps its role after turning.
using Corners = std::array<DPoint, 4>;

int32_t RoundToInt(double x);
double NormalizeAngle2Pi(double radians);
double NormalizeAngle360(double degrees);
double VectorAngle(double dx, double dy);
double DirectionAngle(double x1, double y1, double x2, double y2);
void RotatePoint(double angle, double cx, double cy, DPoint& point);
void RotatePoints(double angle, double cx, double cy, DPoint* points, int32_t count);
void RectCorners(double l, double t, double r, double b, Corners& out);
DRect BoundingBox(const DPoint* points, int32_t count);
// A box of the given size centred on the origin (a card or a sheet).
inline DRect CentredRect(const DPoint& size) { return DRect{-size.x / 2, -size.y / 2, size.x / 2, size.y / 2}; }
void RotatedRectCorners(double angle, double l, double t, double r, double b, Corners& out);
void QuarterTurnCorners(int32_t degrees, double l, double t, double r, double b, Corners& out);
void RotatedRectFromDiagonal(double angle, const DRect& diagonal, Corners& out, BOOL pointIsCorner0);
DRect AngleFittedRect(double angle, const DRect& box);
double TriangleSin(double x);
double TriangleCos(double x);
double SawtoothWave(double x);
double SawtoothWaveShifted(double x);

void StoreDPoint(Archive& ar, const DPoint& point);
void LoadDPoint(Archive& ar, DPoint& point);
void StoreDRect(Archive& ar, const DRect& rect);
void LoadDRect(Archive& ar, DRect& rect);

// Rounds through text: mode 0 RoundToInt, mode 2 "%.2f", other modes "%.1f"
// (locale-free).
DPoint RoundDPoint(double x, double y, int32_t mode);
