#pragma once
// The settings block of a decorated text: engine and shape, 3-D extrusion,
// font and style, outline and fill, and the text with its measured extent
// and per-character metrics. The block is copied whole between the pages,
// the object and the engines, and written raw into documents: its layout is
// a file format (little-endian, packed on 2-byte boundaries).
#include "platform/core/WinTypes.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

static_assert(std::endian::native == std::endian::little, "the block is stored as it lies in memory");

constexpr int kArtTextMaxBytes = 64;
constexpr int kArtTextMaxChars = 64;
constexpr int kArtEnvelopeRows = 31;
constexpr std::size_t kArtTextAttrSize = 668;
constexpr std::size_t kOldArtTextAttrSize = 660;

enum ArtEngine : uint8_t { artEngineCurve = 0, artEngineEnvelope = 1 };
enum ArtOrientation : uint8_t { artStandard = 0, artUpright = 1 };
enum ArtDirection : uint8_t { artVertical = 0, artHorizontal = 1 };
enum ArtFontStyle : uint8_t { artBold = 1, artItalic = 2, artUnderline = 4 };

#pragma pack(push, 2)

// The gradient of the text: the layout of bytes 16-127 of FILL_PARAM, the
// angle stored with the opposite sign.
struct ArtGradient {
    int32_t kind;
    int32_t tileSide;
    double angle;
    double centerX;
    double centerY;
    int32_t stopCount;
    int32_t stopPositions[8];
    COLORREF stopColors[8];
    int32_t detail1;
    int32_t detail2;
    uint16_t detail3;
    uint16_t padding;
};

struct ARTTEXT_STYLE {
    char faceName[32];
    uint16_t size; // tenths of a point
    uint8_t fontStyle;
    uint8_t padding35;
    uint16_t outline; // 1: outlined
    uint16_t outlineWidth; // points
    COLORREF outlineColor;
    uint16_t fillKind; // 0 none, 1 solid, 2 hatch, 3 gradient
    uint16_t hatchKind; // 0-5
    COLORREF faceColor;
    COLORREF patternColor;
    ArtGradient gradient;
};

struct ARTTEXT_ATTR {
    uint8_t engine;
    uint8_t padding1;
    uint16_t shape; // curve kind or envelope row
    uint8_t orientation;
    uint8_t padding5;
    int32_t threeD;
    COLORREF sideColor;
    double depth;
    double angleX;
    double angleY;
    ARTTEXT_STYLE style;
    uint8_t direction;
    uint8_t padding207;
    int32_t extentCx;
    int32_t extentCy;
    uint16_t byteCount;
    uint16_t charCount;
    char text[kArtTextMaxBytes];
    uint16_t advances[kArtTextMaxChars];
    int32_t descents[kArtTextMaxChars];
};

#pragma pack(pop)

static_assert(sizeof(ArtGradient) == 112);
static_assert(offsetof(ArtGradient, angle) == 8 && offsetof(ArtGradient, stopCount) == 32);
static_assert(offsetof(ArtGradient, stopPositions) == 36 && offsetof(ArtGradient, stopColors) == 68);
static_assert(offsetof(ArtGradient, detail1) == 100 && offsetof(ArtGradient, detail3) == 108);

static_assert(sizeof(ARTTEXT_STYLE) == 168);
static_assert(offsetof(ARTTEXT_STYLE, size) == 32 && offsetof(ARTTEXT_STYLE, fontStyle) == 34);
static_assert(offsetof(ARTTEXT_STYLE, outline) == 36 && offsetof(ARTTEXT_STYLE, outlineWidth) == 38);
static_assert(offsetof(ARTTEXT_STYLE, outlineColor) == 40 && offsetof(ARTTEXT_STYLE, fillKind) == 44);
static_assert(offsetof(ARTTEXT_STYLE, hatchKind) == 46 && offsetof(ARTTEXT_STYLE, faceColor) == 48);
static_assert(offsetof(ARTTEXT_STYLE, patternColor) == 52 && offsetof(ARTTEXT_STYLE, gradient) == 56);

static_assert(sizeof(ARTTEXT_ATTR) == kArtTextAttrSize);
static_assert(offsetof(ARTTEXT_ATTR, shape) == 2 && offsetof(ARTTEXT_ATTR, orientation) == 4);
static_assert(offsetof(ARTTEXT_ATTR, threeD) == 6 && offsetof(ARTTEXT_ATTR, sideColor) == 10);
static_assert(offsetof(ARTTEXT_ATTR, depth) == 14 && offsetof(ARTTEXT_ATTR, angleX) == 22);
static_assert(offsetof(ARTTEXT_ATTR, angleY) == 30 && offsetof(ARTTEXT_ATTR, style) == 38);
static_assert(offsetof(ARTTEXT_ATTR, direction) == 206 && offsetof(ARTTEXT_ATTR, extentCx) == 208);
static_assert(offsetof(ARTTEXT_ATTR, extentCy) == 212 && offsetof(ARTTEXT_ATTR, byteCount) == 216);
static_assert(offsetof(ARTTEXT_ATTR, charCount) == 218 && offsetof(ARTTEXT_ATTR, text) == 220);
static_assert(offsetof(ARTTEXT_ATTR, advances) == 284 && offsetof(ARTTEXT_ATTR, descents) == 412);

// Zeroes the whole block (padding included), then sets the defaults of a new
// decorated text: 20-point gothic, solid black, no outline, no 3-D, curve
// kind 0, horizontal.
void ResetArtTextAttr(ARTTEXT_ATTR& attr);
ARTTEXT_ATTR DefaultArtTextAttr();

// The 660-byte block of older documents into the 668-byte form: the three
// gradient detail values become zero and everything from the writing
// direction on moves 8 bytes up.
void ConvertOldArtTextAttr(ARTTEXT_ATTR& destination, const uint8_t* source660);

// Stores a CP932 text: at most 64 bytes, cut on a character boundary, the
// rest of the field zero, with its byte and character counts. The derived
// metrics are left to the next measurement.
void SetArtText(ARTTEXT_ATTR& attr, std::string_view cp932Text);
std::string_view ArtText(const ARTTEXT_ATTR& attr);
// The characters that are measured and drawn: those of the text's bytes (at
// most byteCount and 64), whatever the stored character count says.
int32_t ArtCharCount(const ARTTEXT_ATTR& attr);

// Whether a block read from a document holds counts in their ranges: at
// most 64 bytes and 64 characters. The character count is kept as stored
// and not used.
bool IsArtTextAttrSound(const ARTTEXT_ATTR& attr);
