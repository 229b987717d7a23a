/*
 * Supplies defaults, derived arrowhead values and archive readers and writers for the drawing
 * parameter blocks. Each block is written field by field in a fixed order, and its loader reads
 * the same order back. Loaders for older formats read fewer fields and fill in what is missing.
 * The fill block is a head shared by the current and old readers, then detail words, then, in
 * record form, a reserved word. Gradients also have a packed 112-byte form apart from the archive.
 */
#include "framework/params/DrawParams.h"

#include "framework/params/GradientFill.h"
#include "platform/core/Archive.h"
#include "platform/core/LittleEndian.h"

#include <algorithm>

// The first pair whose old colour matches wins; with no match or an empty list the colour comes
// back unchanged.
COLORREF MapColor(const ColorReplaceList& replacements, COLORREF color)
{
    for (const auto& [from, to] : replacements)
        if (from == color)
            return to;
    return color;
}

void InitDrawParams(LINE_PARAM* line, ARROW_PARAM* arrow, FILL_PARAM* fill)
{
    if (line)
        *line = LINE_PARAM{};
    if (arrow)
        *arrow = ARROW_PARAM{};
    // Stops 3 to 8 are copied from the old block into the defaults before assignment, so only the
    // first two stops and the other fields are reset.
    if (fill) {
        FILL_PARAM defaults;
        std::copy(fill->stopPositions + 2, fill->stopPositions + kMaxGradientStops, defaults.stopPositions + 2);
        std::copy(fill->stopColors + 2, fill->stopColors + kMaxGradientStops, defaults.stopColors + 2);
        *fill = defaults;
    }
}

void PackGradient(uint8_t* p, const GRADIENT_PARAM& g)
{
    // Zero-filling covers the two bytes after detailHalfWord, at offsets 110 and 111.
    std::fill(p, p + GRADIENT_PARAM::kStoredSize, uint8_t(0));
    WriteLe32(p, uint32_t(g.kind));
    WriteLe32(p + 4, uint32_t(g.tileSide));
    WriteLeDouble(p + 8, g.angle);
    WriteLeDouble(p + 16, g.center.x);
    WriteLeDouble(p + 24, g.center.y);
    WriteLe32(p + 32, uint32_t(g.stopCount));
    // All eight positions and colours are written whatever stopCount says: positions at 36 + 4i,
    // colours at 68 + 4i, the last colour ending at 100.
    for (int i = 0; i < kMaxGradientStops; ++i) {
        WriteLe32(p + 36 + 4 * i, uint32_t(g.stopPositions[i]));
        WriteLe32(p + 68 + 4 * i, g.stopColors[i]);
    }
    WriteLe32(p + 100, uint32_t(g.detailWord1));
    WriteLe32(p + 104, uint32_t(g.detailWord2));
    WriteLe16(p + 108, g.detailHalfWord);
}

GRADIENT_PARAM UnpackGradient(const uint8_t* p)
{
    GRADIENT_PARAM g;
    g.kind = int32_t(ReadLe32(p));
    g.tileSide = int32_t(ReadLe32(p + 4));
    g.angle = ReadLeDouble(p + 8);
    g.center = {ReadLeDouble(p + 16), ReadLeDouble(p + 24)};
    g.stopCount = int32_t(ReadLe32(p + 32));
    for (int i = 0; i < kMaxGradientStops; ++i) {
        g.stopPositions[i] = int32_t(ReadLe32(p + 36 + 4 * i));
        g.stopColors[i] = ReadLe32(p + 68 + 4 * i);
    }
    g.detailWord1 = int32_t(ReadLe32(p + 100));
    g.detailWord2 = int32_t(ReadLe32(p + 104));
    g.detailHalfWord = ReadLe16(p + 108);
    return g;
}

int32_t ArrowAngleDegrees(const ARROW_PARAM& arrow)
{
    static constexpr int32_t presets[] = {15, 30, 45, 60};
    // Presets 0 to 3 give 15, 30, 45 and 60 degrees; any other preset, such as the 4 set by
    // LoadArrowBlock, uses customAngle.
    return arrow.anglePreset >= 0 && arrow.anglePreset < 4 ? presets[arrow.anglePreset] : arrow.customAngle;
}

double ArrowLength(const ARROW_PARAM& arrow, double lineWidth)
{
    // The width is floored at 5. Example: width 2 in mode 1 gives 5 × 2 = 10, width 8 in mode 2
    // gives 24, and mode 3 ignores the width.
    const double base = std::max(lineWidth, 5.0);
    switch (arrow.lengthMode) {
    case 0: return base;
    case 2: return base * 3;
    case 3: return arrow.customLength;
    default: return base * 2;
    }
}

void StoreLineBlock(Archive& ar, const LINE_PARAM& block)
{
    ar.RequireStoring();
    ar << block.style << block.width << block.color;
}

void LoadLineBlock(Archive& ar, LINE_PARAM& block)
{
    ar.RequireLoading();
    ar >> block.style >> block.width >> block.color;
}

void StoreArrowBlock(Archive& ar, const ARROW_PARAM& block)
{
    ar.RequireStoring();
    // anglePreset is not stored; LoadArrowBlock derives it from customAngle.
    ar << block.kind << block.ends << block.customAngle << block.lengthMode << block.customLength;
}

void LoadArrowBlock(Archive& ar, ARROW_PARAM& block)
{
    ar.RequireLoading();
    ar >> block.kind >> block.ends >> block.customAngle >> block.lengthMode >> block.customLength;
    // An angle outside 1 to 80 becomes 30. The preset is then chosen from the angle. Example: a
    // stored 0 becomes 30 and preset 1, while 20 keeps preset 4.
    if (block.customAngle <= 0 || block.customAngle > 80)
        block.customAngle = 30;
    switch (block.customAngle) {
    case 15: block.anglePreset = 0; break;
    case 30: block.anglePreset = 1; break;
    case 45: block.anglePreset = 2; break;
    case 60: block.anglePreset = 3; break;
    default: block.anglePreset = 4; break;
    }
}

namespace {
// Writes the 116-byte head: six 32-bit fields, three doubles for angle and centre, the stop count,
// and then all eight positions and all eight colours.
void StoreFillHead(Archive& ar, const FILL_PARAM& block)
{
    ar << block.mode << block.hatchKind << block.faceColor << block.patternColor << block.gradientKind
       << block.tileSide << block.gradientAngle << block.gradientCenter.x << block.gradientCenter.y << block.stopCount;
    for (int32_t position : block.stopPositions)
        ar << position;
    for (COLORREF color : block.stopColors)
        ar << color;
}

void LoadFillHead(Archive& ar, FILL_PARAM& block)
{
    ar >> block.mode >> block.hatchKind >> block.faceColor >> block.patternColor >> block.gradientKind
       >> block.tileSide >> block.gradientAngle >> block.gradientCenter.x >> block.gradientCenter.y >> block.stopCount;
    // The count is checked before the arrays. The arrays are always read in full, eight entries
    // each, because every stored head holds all of them.
    block.stopCount = CheckStopCount(ar, block.stopCount, block.mode == fillGradient);
    for (int32_t& position : block.stopPositions)
        ar >> position;
    for (COLORREF& color : block.stopColors)
        ar >> color;
}
} // namespace

void StoreFillBlock(Archive& ar, const FILL_PARAM& block)
{
    ar.RequireStoring();
    StoreFillHead(ar, block);
    ar << block.detailWord1 << block.detailWord2 << block.detailHalfWord;
}

void LoadFillBlock(Archive& ar, FILL_PARAM& block)
{
    ar.RequireLoading();
    LoadFillHead(ar, block);
    ar >> block.detailWord1 >> block.detailWord2 >> block.detailHalfWord;
}

void StoreFillRecord(Archive& ar, const FILL_PARAM& block)
{
    StoreFillBlock(ar, block);
    ar << block.reserved126;
}

// Reads the 126-byte block and then the reserved word, 128 bytes in all.
void LoadFillRecord(Archive& ar, FILL_PARAM& block)
{
    LoadFillBlock(ar, block);
    ar >> block.reserved126;
}

// Reads only the head. The detail words and reserved word keep whatever the block held before.
void LoadFillBlockOld(Archive& ar, FILL_PARAM& block)
{
    ar.RequireLoading();
    LoadFillHead(ar, block);
}

void LoadFillBlockForVersion(Archive& ar, FILL_PARAM& block)
{
    // Versions up to 0x400 have only the 116-byte head.
    if (ar.FileVersion() > 0x400)
        LoadFillBlock(ar, block);
    else
        LoadFillBlockOld(ar, block);
}

void StoreFigShapeBlock(Archive& ar, const FIGSHAPE_PARAM& block)
{
    ar.RequireStoring();
    StoreDPoint(ar, block.point1);
    StoreDPoint(ar, block.point2);
    StoreDPoint(ar, block.point3);
    ar << block.value1 << block.value2 << block.ratio;
}

void LoadFigShapeBlock(Archive& ar, FIGSHAPE_PARAM& block)
{
    ar.RequireLoading();
    LoadDPoint(ar, block.point1);
    LoadDPoint(ar, block.point2);
    LoadDPoint(ar, block.point3);
    ar >> block.value1 >> block.value2 >> block.ratio;
}

void StoreBlockEffect(Archive& ar, const BLOCK_EFFECT_PARAM& block)
{
    ar.RequireStoring();
    ar << block.transparency << block.edgeBlur << block.edgeFlags;
}

void LoadBlockEffect(Archive& ar, BLOCK_EFFECT_PARAM& block)
{
    ar.RequireLoading();
    ar >> block.transparency >> block.edgeBlur >> block.edgeFlags;
}

// Any nonzero blur softens all four edges; no blur sets no edge.
void LoadBlockEffectOld(Archive& ar, BLOCK_EFFECT_PARAM& block)
{
    ar.RequireLoading();
    ar >> block.transparency >> block.edgeBlur;
    block.edgeFlags = block.edgeBlur != 0 ? edgeAll : 0;
}
