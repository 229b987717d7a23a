#pragma once
// Glyph outlines in the native form of the GDI glyph-outline call: per contour
// a 16-byte header (DWORD byte size of the contour, DWORD type 24, start point
// as two 16.16 fixed values) followed by curve records (WORD type, WORD point
// count k, k points of two fixed values). Line records (type 1) list on-curve
// points; quadratic spline records (type 2) list control points whose inner
// on-curve points are the midpoints of neighbours, the last point on the
// curve; cubic spline records (type 3, from CFF faces) list control, control,
// end triples. Coordinates are pixels of the em size with y upwards.
#include "platform/core/WinTypes.h"

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

constexpr WORD TT_PRIM_LINE = 1;
constexpr WORD TT_PRIM_QSPLINE = 2;
constexpr WORD TT_PRIM_CSPLINE = 3;
constexpr DWORD TT_POLYGON_TYPE = 24;

// 16.16 fixed point: signed integer part in the high half, fraction low.
using FIXED = int32_t;

struct GLYPHMETRICS {
    UINT gmBlackBoxX = 0;
    UINT gmBlackBoxY = 0;
    POINT gmptGlyphOrigin;
    int16_t gmCellIncX = 0;
    int16_t gmCellIncY = 0;
};

// The font an outline is asked of: a stored face name (CP932, resolved
// through the face substitution table) and the em height in pixels.
struct GlyphFont {
    std::string face;
    int32_t emHeight = 0;
};

// The installed font file that draws a family, or an empty string; each
// family is matched once a run.
std::string FontFileForFamily(const QString& family);

// The program's one FreeType library (FT_Library), open for the whole run.
struct FT_LibraryRec_;
FT_LibraryRec_* FreeTypeLibrary();

// The native outline of a Unicode character in the font: returns the
// outline bytes and fills the metrics; an empty result when the face cannot
// be found, the character has no glyph, or the glyph has no contours (a
// space).
std::vector<uint8_t> GetGlyphOutlineNative(const GlyphFont& font, char32_t character, GLYPHMETRICS& metrics);

// The native records of a FreeType outline (26.6 coordinates); empty when
// the outline is damaged or has no contour with a segment.
struct FT_Outline_;
std::vector<uint8_t> NativeOutlineOf(const FT_Outline_& outline);

// The Unicode character of a CP932 character code (a single byte, or lead
// byte × 256 + trail byte); 0 when the code is not a CP932 character.
char32_t Cp932CodeToUnicode(uint32_t code);
