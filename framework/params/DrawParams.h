#pragma once
// The parameter blocks of lines, arrowheads, fills, block effects and figure
// shapes, shared by the shape objects, their property pages and the drawing
// device context, and the property codes through which they are exchanged.
#include "framework/geometry/Geometry.h"
#include "platform/core/WinTypes.h"

#include <cstdint>
#include <utility>
#include <vector>

class Archive;

enum LineStyle : int32_t { lineNone = 0, lineSolid = 1, lineDot = 2, lineDash = 3, lineDashDot = 4, lineDashDotDot = 5 };
enum ArrowHeadKind : int32_t { arrowOpenV = 0, arrowTriangle = 1, arrowFourPoint = 2, arrowCircle = 3 };
enum ArrowEnds : int32_t { arrowNoEnds = 0, arrowStart = 1, arrowEnd = 2, arrowBoth = 3 };
enum FillMode : int32_t { fillNone = 0, fillSolid = 1, fillHatch = 2, fillGradient = 3, fillPicture = 4 };

enum PartsPropertyCode : int32_t {
    propFaceNames = 1,
    propFill = 10,
    propFillColorCount = 11,
    propFillColor = 12,
    propColorReplace = 13,
    propLine = 20,
    propArrow = 30,
    propFigShape = 40,
    propBlockEffect = 50,
    propImageEffect = 60,
    propFitBlock = 70,
};

struct LINE_PARAM {
    int32_t style = lineSolid;
    double width = 0.0;
    COLORREF color = 0;
};
static_assert(sizeof(LINE_PARAM) == 24);

struct ARROW_PARAM {
    int32_t kind = arrowOpenV;
    int32_t ends = arrowNoEnds;
    int32_t anglePreset = 1;
    int32_t customAngle = 30;
    int32_t lengthMode = 1;
    double customLength = 15.0;
};
static_assert(sizeof(ARROW_PARAM) == 32);

constexpr int kMaxGradientStops = 8;

struct FILL_PARAM {
    int32_t mode = fillNone;
    int32_t hatchKind = 0;
    COLORREF faceColor = 0xFFFFFF;
    COLORREF patternColor = 0x0080FF;
    // Gradient sub-block.
    int32_t gradientKind = 0;
    int32_t tileSide = 256;
    double gradientAngle = 0.0;
    DPoint gradientCenter{0.0, 0.0};
    int32_t stopCount = 2;
    int32_t stopPositions[kMaxGradientStops] = {0, 100};
    COLORREF stopColors[kMaxGradientStops] = {0xFFFFFF, 0x0080FF};
    int32_t detailWord1 = 0; // flags in bits 0-15, scale value in bits 16-31
    int32_t detailWord2 = 0; // shape value in bits 0-15
    uint16_t detailHalfWord = 0;
    uint16_t reserved126 = 0; // no meaning; kept as stored
};
static_assert(sizeof(FILL_PARAM) == 128);

// A gradient on its own: the layout of bytes 16-127 of FILL_PARAM, used by
// the text and shadow gradients of text styles.
struct GRADIENT_PARAM {
    int32_t kind = 0;
    int32_t tileSide = 256;
    double angle = 0.0;
    DPoint center{0.0, 0.0};
    int32_t stopCount = 2;
    int32_t stopPositions[kMaxGradientStops] = {0, 100};
    COLORREF stopColors[kMaxGradientStops] = {0x000000, 0xFFFFFF};
    int32_t detailWord1 = 0;
    int32_t detailWord2 = 0;
    uint16_t detailHalfWord = 0;
    static constexpr std::size_t kStoredSize = 112;
    friend bool operator==(const GRADIENT_PARAM&, const GRADIENT_PARAM&) = default;
};
// The stored 112 bytes at p, little-endian, padding zero.
void PackGradient(uint8_t* p, const GRADIENT_PARAM& gradient);
GRADIENT_PARAM UnpackGradient(const uint8_t* p);

struct BLOCK_EFFECT_PARAM {
    int32_t transparency = 0; // percent 0-99
    int32_t edgeBlur = 0;     // 0-40
    uint16_t edgeFlags = 0;   // bit 0 left, 1 top, 2 right, 3 bottom
};
static_assert(sizeof(BLOCK_EFFECT_PARAM) == 12);

enum EdgeFlags : uint16_t { edgeLeft = 1, edgeTop = 2, edgeRight = 4, edgeBottom = 8, edgeAll = 15 };

struct FIGSHAPE_PARAM {
    DPoint point1;
    DPoint point2;
    DPoint point3;
    int32_t value1 = 0;
    int32_t value2 = 0;
    double ratio = 0.0;
};
static_assert(sizeof(FIGSHAPE_PARAM) == 64);

// (old, new) colour pairs of property code 13, searched from the head.
using ColorReplaceList = std::vector<std::pair<COLORREF, COLORREF>>;
COLORREF MapColor(const ColorReplaceList& replacements, COLORREF color);

// Writes the defaults into every block given; fill stops 3 to 8 are kept.
void InitDrawParams(LINE_PARAM* line, ARROW_PARAM* arrow, FILL_PARAM* fill);

// Derived arrowhead values the drawing DC uses.
int32_t ArrowAngleDegrees(const ARROW_PARAM& arrow);
double ArrowLength(const ARROW_PARAM& arrow, double lineWidth);

void StoreLineBlock(Archive& ar, const LINE_PARAM& block);   // 16 bytes
void LoadLineBlock(Archive& ar, LINE_PARAM& block);
void StoreArrowBlock(Archive& ar, const ARROW_PARAM& block); // 24 bytes
void LoadArrowBlock(Archive& ar, ARROW_PARAM& block);
void StoreFillBlock(Archive& ar, const FILL_PARAM& block);   // 126 bytes
void LoadFillBlock(Archive& ar, FILL_PARAM& block);
void LoadFillBlockOld(Archive& ar, FILL_PARAM& block);       // 116 bytes, up to file version 0x400
// The whole 128-byte block, as picture objects and backgrounds store it:
// the 126 bytes above and the reserved word.
void StoreFillRecord(Archive& ar, const FILL_PARAM& block);
void LoadFillRecord(Archive& ar, FILL_PARAM& block);
// Chooses the fill reader by the archive's file version.
void LoadFillBlockForVersion(Archive& ar, FILL_PARAM& block);
void StoreFigShapeBlock(Archive& ar, const FIGSHAPE_PARAM& block); // 64 bytes
void LoadFigShapeBlock(Archive& ar, FIGSHAPE_PARAM& block);
void StoreBlockEffect(Archive& ar, const BLOCK_EFFECT_PARAM& block); // 10 bytes
void LoadBlockEffect(Archive& ar, BLOCK_EFFECT_PARAM& block);
// 8 bytes of object schema 4: no edge flags; a blurred edge then softens all sides.
void LoadBlockEffectOld(Archive& ar, BLOCK_EFFECT_PARAM& block);
