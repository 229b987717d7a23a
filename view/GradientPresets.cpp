/*
 * Holds the gradient dialog's fixed tables and the rules that read them: a grid of style cells,
 * each with a shown entry and further entries it recognises, and a list of colour presets written
 * as 0xRRGGBB. Style cells are matched on kind and the three detail fields, and they are applied
 * by copying entry 0 into a GRADIENT_PARAM. BuildColourPresets expands the colour presets into
 * full gradients that keep the current style, and FindColourPreset searches that expanded list,
 * not the raw table. The scroll helpers keep a chosen preset inside the window of kShownPresets,
 * while ReverseColours and ResetGradient edit a gradient in place.
 */
#include "view/GradientPresets.h"

#include <algorithm>

namespace gradient_presets {
namespace {

// One style cell and the entries it recognises. Only the first count entries take part in
// matching, and entries past the initialisers of a row are zero.
struct StyleCellEntries {
    int32_t count; // the entries in use; the rest repeat them or are zero
    // Entry 0 supplies every field that ApplyStyleCell writes; the later entries only let
    // FindStyleCell recognise more gradients as this cell.
    std::array<StyleEntry, kRecognisedEntries> entries;
};

// Row by row; entry 0 is what the cell shows and sets.
const std::array<StyleCellEntries, kStyleCells> kCells{{
    {1, {{{0, 0, 0, 0, 0x0, 0, 0}}}}, // 0, 0
    {1, {{{1, 180, 50, 50, 0x0, 0, 0}}}}, // 0, 1
    {1, {{{2, 180, 50, 50, 0x0, 0, 0}}}}, // 0, 2
    {1, {{{3, 45, 50, 50, 0x0, 0, 0}}}}, // 0, 3
    {6, {{{6, 180, 50, 50, 0xA0000, 50, 0},
      {6, 180, 50, 50, 0x140000, 50, 0},
      {6, 180, 50, 50, 0x1E0000, 50, 0},
      {6, 180, 50, 50, 0x320000, 50, 0},
      {6, 180, 50, 50, 0x280000, 20, 0},
      {6, 180, 50, 50, 0x140000, 20, 0}}}}, // 0, 4
    {7, {{{8, 45, 50, 50, 0x1E0001, 50, 0},
      {8, 45, 50, 50, 0x3C0001, 30, 0},
      {8, 45, 50, 50, 0x320001, 50, 0},
      {8, 45, 50, 50, 0x320001, 10, 0},
      {8, 45, 50, 50, 0xE0001, 50, 0},
      {8, 45, 50, 50, 0x90001, 50, 0},
      {8, 45, 50, 50, 0xA0000, 50, 0}}}}, // 0, 5
    {3, {{{7, 180, 50, 50, 0x140000, 0, 0},
      {7, 180, 50, 50, 0x280000, 0, 0},
      {7, 180, 50, 50, 0x280001, 0, 0}}}}, // 1, 0
    {4, {{{12, 180, 50, 50, 0x640000, 20, 0},
      {12, 180, 50, 50, 0x640000, 50, 0},
      {12, 180, 50, 50, 0x640001, 20, 0},
      {12, 180, 50, 50, 0x640001, 50, 0}}}}, // 1, 1
    {6, {{{5, 135, 50, 50, 0x320000, 0, 0},
      {5, 135, 50, 50, 0x500000, 0, 0},
      {5, 135, 50, 50, 0x1E0000, 0, 0},
      {5, 135, 50, 50, 0x320001, 0, 0},
      {5, 135, 50, 50, 0x500001, 0, 0},
      {5, 135, 50, 50, 0x1C0001, 0, 0}}}}, // 1, 2
    {8, {{{11, 180, 50, 50, 0x2D0000, 1, 0},
      {11, 180, 50, 50, 0x140000, 1, 0},
      {11, 180, 50, 50, 0x220000, 1, 0},
      {11, 180, 50, 50, 0x130000, 1, 0},
      {11, 180, 50, 50, 0x2D0001, 1, 0},
      {11, 180, 50, 50, 0x140001, 1, 0},
      {11, 180, 50, 50, 0x220001, 1, 0},
      {11, 180, 50, 50, 0x130001, 1, 0}}}}, // 1, 3
    {6, {{{11, 180, 50, 50, 0x320000, 6, 0},
      {11, 180, 50, 50, 0x190000, 6, 0},
      {11, 180, 50, 50, 0x190000, 11, 0},
      {11, 180, 50, 50, 0x320001, 6, 0},
      {11, 180, 50, 50, 0x190001, 6, 0},
      {11, 180, 50, 50, 0x190001, 11, 0}}}}, // 1, 4
    {8, {{{9, 180, 50, 50, 0x320000, 11, 0},
      {9, 180, 50, 50, 0x1F0000, 11, 0},
      {9, 180, 50, 50, 0x320000, 21, 0},
      {9, 180, 50, 50, 0x1F0000, 6, 0},
      {9, 180, 50, 50, 0x320001, 11, 0},
      {9, 180, 50, 50, 0x1F0001, 11, 0},
      {9, 180, 50, 50, 0x320001, 21, 0},
      {9, 180, 50, 50, 0x1F0001, 6, 0}}}}, // 1, 5
    {8, {{{11, 145, 50, 50, 0x0, 26, 0},
      {11, 145, 50, 50, 0x0, 41, 0},
      {11, 145, 50, 50, 0x140000, 26, 0},
      {11, 145, 50, 50, 0x140000, 41, 0},
      {11, 145, 50, 50, 0x1, 26, 0},
      {11, 145, 50, 50, 0x1, 41, 0},
      {11, 145, 50, 50, 0x140001, 26, 0},
      {11, 145, 50, 50, 0x140001, 41, 0}}}}, // 2, 0
    {5, {{{10, 180, 50, 50, 0x280000, 50, 0},
      {10, 180, 50, 50, 0x3C0000, 50, 0},
      {10, 180, 50, 50, 0x500000, 50, 0},
      {10, 180, 50, 50, 0x140000, 50, 0},
      {10, 180, 50, 50, 0x70000, 50, 0}}}}, // 2, 1
    {8, {{{13, 180, 50, 50, 0x2B0000, 25, 0},
      {13, 180, 50, 50, 0x2B0000, 50, 0},
      {13, 180, 50, 50, 0x3C0000, 15, 0},
      {13, 180, 50, 50, 0x3C0000, 37, 0},
      {13, 180, 50, 50, 0x5A0000, 21, 0},
      {13, 180, 50, 50, 0x1C0000, 5, 0},
      {13, 180, 50, 50, 0x1E0000, 14, 0},
      {13, 180, 50, 50, 0x1C0000, 50, 0}}}}, // 2, 2
    {8, {{{4, 180, 50, 50, 0x0, 0, 0},
      {4, 180, 50, 50, 0x0, 50, 0},
      {4, 180, 50, 50, 0x0, 80, 0},
      {4, 180, 50, 50, 0x0, 100, 0},
      {4, 180, 50, 50, 0x4B0000, 0, 0},
      {4, 180, 50, 50, 0x4B0000, 80, 0},
      {4, 180, 50, 50, 0x5A0000, 50, 0},
      {4, 180, 50, 50, 0x5A0000, 100, 0}}}}, // 2, 3
    {8, {{{0, 0, 50, 0, 0x1, 0, 0},
      {0, 0, 50, 0, 0x2, 0, 0},
      {0, 0, 50, 0, 0x3, 0, 0},
      {0, 0, 50, 0, 0x4, 0, 0},
      {0, 0, 50, 0, 0x5, 0, 0},
      {0, 0, 50, 0, 0x6, 0, 0},
      {0, 0, 50, 0, 0x7, 0, 0},
      {0, 0, 50, 0, 0x8, 0, 0}}}}, // 2, 4
    {8, {{{1, 225, 25, 0, 0x1, 0, 0},
      {1, 225, 25, 0, 0x2, 0, 0},
      {1, 225, 25, 0, 0x3, 0, 0},
      {1, 225, 25, 0, 0x4, 0, 0},
      {1, 225, 25, 0, 0x5, 0, 0},
      {1, 225, 25, 0, 0x6, 0, 0},
      {1, 225, 25, 0, 0x7, 0, 0},
      {1, 225, 25, 0, 0x8, 0, 0}}}}, // 2, 5
}};

// Colour presets in table order. Each count equals the number of colours listed, from 2 to 7, and
// each colour is 0xRRGGBB, turned into a COLORREF by FromRgb. Where two rows are identical,
// FindColourPreset reports the lower index.
const std::array<ColourPreset, 126> kPresets{{
    {4, {0xFF5500, 0x990000, 0xFF0000, 0x0E0E0E}}, // 0
    {3, {0xBFFFDF, 0x00E673, 0xBFFFDF}}, // 1
    {3, {0xFFFFFF, 0xF230F2, 0xCC7A29}}, // 2
    {5, {0x54990F, 0xBFFF80, 0xFFFFFF, 0xBFFF80, 0x54990F}}, // 3
    {7, {0x0000FF, 0x00FF00, 0x00FFFF, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x0000FF}}, // 4
    {3, {0xFF8000, 0x80FF00, 0xFFFFFF}}, // 5
    {2, {0x00FFFF, 0x007373}}, // 6
    {3, {0xFFBFDF, 0xE60073, 0xFFBFDF}}, // 7
    {3, {0xFFFFFF, 0x30F230, 0x297ACC}}, // 8
    {5, {0x540F99, 0xBF80FF, 0xFFFFFF, 0xBF80FF, 0x540F99}}, // 9
    {2, {0xFFFF66, 0x66FFB3}}, // 10
    {4, {0x0080FF, 0x8000FF, 0xFF0080, 0xFFFFFF}}, // 11
    {2, {0xFF0000, 0x730000}}, // 12
    {3, {0xBFFFDF, 0x00E673, 0xBFFFDF}}, // 13
    {3, {0xFFFFFF, 0xF230F2, 0xCC7A29}}, // 14
    {5, {0x54990F, 0xBFFF80, 0xFFFFFF, 0xBFFF80, 0x54990F}}, // 15
    {2, {0x6666FF, 0xFF66B3}}, // 16
    {5, {0xFF8000, 0x80FF00, 0x00FF80, 0x0080FF, 0xFFFFFF}}, // 17
    {2, {0x00FFFF, 0x007373}}, // 18
    {3, {0xFFBFDF, 0xE60073, 0xFFBFDF}}, // 19
    {3, {0xFFFFFF, 0x30F230, 0x297ACC}}, // 20
    {5, {0x540F99, 0xBF80FF, 0xFFFFFF, 0xBF80FF, 0x540F99}}, // 21
    {2, {0xFFFF66, 0x66FFB3}}, // 22
    {6, {0x0080FF, 0x8000FF, 0xFF0080, 0xFF8000, 0x80FF00, 0xFFFFFF}}, // 23
    {2, {0xFF0000, 0x730000}}, // 24
    {3, {0xBFFFDF, 0x00E673, 0xBFFFDF}}, // 25
    {3, {0xFFFFFF, 0xF230F2, 0xCC7A29}}, // 26
    {5, {0x54990F, 0xBFFF80, 0xFFFFFF, 0xBFFF80, 0x54990F}}, // 27
    {2, {0x6666FF, 0xFF66B3}}, // 28
    {3, {0xFF8000, 0x80FF00, 0xFFFFFF}}, // 29
    {2, {0x00FFFF, 0x007373}}, // 30
    {3, {0xFFBFDF, 0xE60073, 0xFFBFDF}}, // 31
    {3, {0xFFFFFF, 0x30F230, 0x297ACC}}, // 32
    {5, {0x540F99, 0xBF80FF, 0xFFFFFF, 0xBF80FF, 0x540F99}}, // 33
    {2, {0xFFFF66, 0x66FFB3}}, // 34
    {4, {0x0080FF, 0x8000FF, 0xFF0080, 0xFFFFFF}}, // 35
    {2, {0xFF0000, 0x730000}}, // 36
    {3, {0xBFFFDF, 0x00E673, 0xBFFFDF}}, // 37
    {3, {0xFFFFFF, 0xF230F2, 0xCC7A29}}, // 38
    {5, {0x54990F, 0xBFFF80, 0xFFFFFF, 0xBFFF80, 0x54990F}}, // 39
    {2, {0x6666FF, 0xFF66B3}}, // 40
    {5, {0xFF8000, 0x80FF00, 0x00FF80, 0x0080FF, 0xFFFFFF}}, // 41
    {2, {0x00FFFF, 0x007373}}, // 42
    {3, {0xFFBFDF, 0xE60073, 0xFFBFDF}}, // 43
    {3, {0xFFFFFF, 0x30F230, 0x297ACC}}, // 44
    {5, {0x540F99, 0xBF80FF, 0xFFFFFF, 0xBF80FF, 0x540F99}}, // 45
    {2, {0xFFFF66, 0x66FFB3}}, // 46
    {6, {0x0080FF, 0x8000FF, 0xFF0080, 0xFF8000, 0x80FF00, 0xFFFFFF}}, // 47
    {2, {0xFF0000, 0x730000}}, // 48
    {3, {0xBFFFDF, 0x00E673, 0xBFFFDF}}, // 49
    {3, {0xFFFFFF, 0xF230F2, 0xCC7A29}}, // 50
    {5, {0x54990F, 0xBFFF80, 0xFFFFFF, 0xBFFF80, 0x54990F}}, // 51
    {2, {0x6666FF, 0xFF66B3}}, // 52
    {3, {0xFF8000, 0x80FF00, 0xFFFFFF}}, // 53
    {2, {0x00FFFF, 0x007373}}, // 54
    {3, {0xFFBFDF, 0xE60073, 0xFFBFDF}}, // 55
    {3, {0xFFFFFF, 0x30F230, 0x297ACC}}, // 56
    {5, {0x540F99, 0xBF80FF, 0xFFFFFF, 0xBF80FF, 0x540F99}}, // 57
    {2, {0xFFFF66, 0x66FFB3}}, // 58
    {4, {0x0080FF, 0x8000FF, 0xFF0080, 0xFFFFFF}}, // 59
    {2, {0xFF0000, 0x730000}}, // 60
    {3, {0xBFFFDF, 0x00E673, 0xBFFFDF}}, // 61
    {3, {0xFFFFFF, 0xF230F2, 0xCC7A29}}, // 62
    {5, {0x54990F, 0xBFFF80, 0xFFFFFF, 0xBFFF80, 0x54990F}}, // 63
    {2, {0x53DDFF, 0xBBFFA4}}, // 64
    {5, {0xFF8000, 0x80FF00, 0x00FF80, 0x0080FF, 0xFFFFFF}}, // 65
    {2, {0x00FFFF, 0x007373}}, // 66
    {3, {0xFFBFDF, 0xE60073, 0xFFBFDF}}, // 67
    {3, {0xFFFFFF, 0x30F230, 0x297ACC}}, // 68
    {5, {0x540F99, 0xBF80FF, 0xFFFFFF, 0xBF80FF, 0x540F99}}, // 69
    {2, {0xFFFF66, 0x66FFB3}}, // 70
    {6, {0x0080FF, 0x8000FF, 0xFF0080, 0xFF8000, 0x80FF00, 0xFFFFFF}}, // 71
    {2, {0xFF0000, 0x730000}}, // 72
    {3, {0xBFFFDF, 0x00E673, 0xBFFFDF}}, // 73
    {3, {0xFFFFFF, 0xF230F2, 0xCC7A29}}, // 74
    {5, {0x54990F, 0xBFFF80, 0xFFFFFF, 0xBFFF80, 0x54990F}}, // 75
    {2, {0x6666FF, 0xFF66B3}}, // 76
    {3, {0xFF8000, 0x80FF00, 0xFFFFFF}}, // 77
    {2, {0x00FFFF, 0x007373}}, // 78
    {3, {0xFFBFDF, 0xE60073, 0xFFBFDF}}, // 79
    {3, {0xFFFFFF, 0x30F230, 0x297ACC}}, // 80
    {5, {0x540F99, 0xBF80FF, 0xFFFFFF, 0xBF80FF, 0x540F99}}, // 81
    {2, {0xFFFF66, 0x66FFB3}}, // 82
    {4, {0x0080FF, 0x8000FF, 0xFF0080, 0xFFFFFF}}, // 83
    {2, {0xFF0000, 0x730000}}, // 84
    {3, {0xBFFFDF, 0x00E673, 0xBFFFDF}}, // 85
    {3, {0xFFFFFF, 0xF230F2, 0xCC7A29}}, // 86
    {5, {0x54990F, 0xBFFF80, 0xFFFFFF, 0xBFFF80, 0x54990F}}, // 87
    {2, {0x6666FF, 0xFF66B3}}, // 88
    {5, {0xFF8000, 0x80FF00, 0x00FF80, 0x0080FF, 0xFFFFFF}}, // 89
    {2, {0x00FFFF, 0x007373}}, // 90
    {3, {0xFFBFDF, 0xE60073, 0xFFBFDF}}, // 91
    {3, {0xFFFFFF, 0x30F230, 0x297ACC}}, // 92
    {5, {0x540F99, 0xBF80FF, 0xFFFFFF, 0xBF80FF, 0x540F99}}, // 93
    {2, {0xFFFF66, 0x66FFB3}}, // 94
    {6, {0x0080FF, 0x8000FF, 0xFF0080, 0xFF8000, 0x80FF00, 0xFFFFFF}}, // 95
    {2, {0xFF0000, 0x730000}}, // 96
    {3, {0xBFFFDF, 0x00E673, 0xBFFFDF}}, // 97
    {3, {0xFFFFFF, 0xF230F2, 0xCC7A29}}, // 98
    {5, {0x54990F, 0xBFFF80, 0xFFFFFF, 0xBFFF80, 0x54990F}}, // 99
    {2, {0x6666FF, 0xFF66B3}}, // 100
    {3, {0xFF8000, 0x80FF00, 0xFFFFFF}}, // 101
    {2, {0x00FFFF, 0x007373}}, // 102
    {3, {0xFFBFDF, 0xE60073, 0xFFBFDF}}, // 103
    {3, {0xFFFFFF, 0x30F230, 0x297ACC}}, // 104
    {5, {0x540F99, 0xBF80FF, 0xFFFFFF, 0xBF80FF, 0x540F99}}, // 105
    {2, {0xFFFF66, 0x66FFB3}}, // 106
    {4, {0x0080FF, 0x8000FF, 0xFF0080, 0xFFFFFF}}, // 107
    {2, {0xFF0000, 0x730000}}, // 108
    {3, {0xBFFFDF, 0x00E673, 0xBFFFDF}}, // 109
    {3, {0xFFFFFF, 0xF230F2, 0xCC7A29}}, // 110
    {5, {0x54990F, 0xBFFF80, 0xFFFFFF, 0xBFFF80, 0x54990F}}, // 111
    {2, {0x6666FF, 0xFF66B3}}, // 112
    {5, {0xFF8000, 0x80FF00, 0x00FF80, 0x0080FF, 0xFFFFFF}}, // 113
    {2, {0x00FFFF, 0x007373}}, // 114
    {3, {0xFFBFDF, 0xE60073, 0xFFBFDF}}, // 115
    {3, {0xFFFFFF, 0x30F230, 0x297ACC}}, // 116
    {5, {0x540F99, 0xBF80FF, 0xFFFFFF, 0xBF80FF, 0x540F99}}, // 117
    {2, {0xFFFF66, 0x66FFB3}}, // 118
    {6, {0x0080FF, 0x8000FF, 0xFF0080, 0xFF8000, 0x80FF00, 0xFFFFFF}}, // 119
    {2, {0xFF0000, 0x730000}}, // 120
    {3, {0xBFFFDF, 0x00E673, 0xBFFFDF}}, // 121
    {3, {0xFFFFFF, 0xF230F2, 0xCC7A29}}, // 122
    {5, {0x54990F, 0xBFFF80, 0xFFFFFF, 0xBFFF80, 0x54990F}}, // 123
    {2, {0x6666FF, 0xFF66B3}}, // 124
    {5, {0xCC8928, 0xFFFFFF, 0x006A90, 0x009FD9, 0xFFFFFF}}, // 125
}};

// Swaps the red and blue bytes into the COLORREF layout 0x00BBGGRR, so 0xFF5500 becomes 0x0055FF;
// bits above the low 24 are dropped.
COLORREF FromRgb(uint32_t rgb) { return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16); }

// A gradient matches an entry on kind and the three detail fields only. Angle and centre are not
// compared, so gradients that differ only in those match the same entry. detail3 is narrowed to 16
// bits, as in ApplyStyleCell.
bool Matches(const StyleEntry& entry, const GRADIENT_PARAM& gradient)
{
    return gradient.kind == entry.kind && gradient.detailWord1 == entry.detail1 &&
           gradient.detailWord2 == entry.detail2 && gradient.detailHalfWord == uint16_t(entry.detail3);
}

// Looks for a stop with exactly this position and colour anywhere among the preset's stops, so the
// order of the stops does not matter.
bool HoldsStop(const GRADIENT_PARAM& preset, int32_t position, COLORREF colour)
{
    for (int32_t i = 0; i < preset.stopCount; ++i)
        if (preset.stopPositions[i] == position && preset.stopColors[i] == colour)
            return true;
    return false;
}
} // namespace

// An out-of-range cell is clamped: -1 reads cell 0, and kStyleCells reads the last cell.
const StyleEntry& CellStyle(int32_t cell) { return kCells[std::size_t(std::clamp(cell, 0, kStyleCells - 1))].entries[0]; }

// Searches entry by entry across all cells rather than cell by cell. A match on entry 0 of a later
// cell therefore wins over a match on entry 1 of an earlier one, and within one entry index the
// lowest cell wins. Returns -1 when no cell matches.
int32_t FindStyleCell(const GRADIENT_PARAM& gradient)
{
    for (int32_t entry = 0; entry < kRecognisedEntries; ++entry)
        for (int32_t cell = 0; cell < kStyleCells; ++cell)
            if (entry < kCells[std::size_t(cell)].count && Matches(kCells[std::size_t(cell)].entries[std::size_t(entry)], gradient))
                return cell;
    return -1;
}

// Overwrites the style fields from the cell's entry 0 and leaves the stops untouched, so the
// colours survive a change of style. The whole-number centre from the table is stored as doubles.
void ApplyStyleCell(GRADIENT_PARAM& gradient, int32_t cell)
{
    const StyleEntry& style = CellStyle(cell);
    gradient.kind = style.kind;
    gradient.angle = style.angle;
    gradient.center = DPoint{double(style.centreX), double(style.centreY)};
    gradient.detailWord1 = style.detail1;
    gradient.detailWord2 = style.detail2;
    gradient.detailHalfWord = uint16_t(style.detail3);
}

// The raw table in the order that BuildColourPresets follows, so indices agree between the two.
std::span<const ColourPreset> ColourPresets() { return kPresets; }

// Each preset becomes a copy of the current gradient with only its stops replaced, so kind, angle,
// centre and detail fields carry over. Positions are spread evenly from 0 to 100 and truncated:
// four colours give 0, 33, 66 and 100, and three give 0, 50 and 100. Stops past count keep the
// current gradient's values.
std::vector<GRADIENT_PARAM> BuildColourPresets(const GRADIENT_PARAM& current)
{
    std::vector<GRADIENT_PARAM> presets;
    presets.reserve(kPresets.size());
    for (const ColourPreset& preset : kPresets) {
        GRADIENT_PARAM copy = current;
        const int32_t count = preset.count;
        copy.stopCount = count;
        copy.stopPositions[0] = 0;
        copy.stopColors[0] = FromRgb(preset.rgb[0]);
        // Only the inner stops are computed here; the ends are fixed at 0 and 100 so truncation
        // never moves them.
        for (int32_t i = 1; i <= count - 2; ++i) {
            copy.stopPositions[i] = int32_t(100.0 / (count - 1) * i);
            copy.stopColors[i] = FromRgb(preset.rgb[std::size_t(i)]);
        }
        copy.stopPositions[count - 1] = 100;
        copy.stopColors[count - 1] = FromRgb(preset.rgb[std::size_t(count - 1)]);
        presets.push_back(copy);
    }
    return presets;
}

// A preset matches when its stop count equals the current one and every current stop, by position
// and colour, is found among the preset's stops. The index of the first such preset is returned,
// or -1 if there is none. The presets carry the current style, so only the stops decide the match.
int32_t FindColourPreset(std::span<const GRADIENT_PARAM> presets, const GRADIENT_PARAM& current)
{
    // The clamp bounds the loop over the stop arrays; the count comparison below still uses the
    // unclamped value.
    const int32_t count = std::clamp(current.stopCount, 0, kMaxGradientStops);
    for (std::size_t p = 0; p < presets.size(); ++p) {
        if (presets[p].stopCount != current.stopCount)
            continue;
        bool all = true;
        for (int32_t i = 0; i < count && all; ++i)
            all = HoldsStop(presets[p], current.stopPositions[i], current.stopColors[i]);
        if (all)
            return int32_t(p);
    }
    return -1;
}

// Zero when every preset fits in the shown window; otherwise a number of rows, reached by integer
// division by kPresetsPerRow.
int32_t PresetScrollMaximum(int32_t count) { return count > kShownPresets ? (count - 7) / kPresetsPerRow : 0; }

// Returns the first shown index that makes the preset visible, and moves the view only when
// needed. A negative preset, or one already within firstShown to firstShown + kShownPresets - 1,
// leaves the view where it is.
int32_t FirstShownFor(int32_t preset, int32_t firstShown, int32_t count)
{
    if (preset < 0 || (preset >= firstShown && preset < firstShown + kShownPresets))
        return firstShown;
    // Integer division rounds the preset down to the first index of its row.
    const int32_t first = preset / kPresetsPerRow * kPresetsPerRow;
    // Near the end of the list, the window is pulled back so that it stays full and ends at the
    // last preset, but it never starts before index 0.
    return count - first < kShownPresets ? std::max(0, count - kShownPresets) : first;
}

// Mirrors the gradient: stop i takes the colour of stop count-1-i, and 100 minus that stop's
// position. Positions 0, 30 and 100 with colours A, B and C become 0, 70 and 100 with C, B and A.
void ReverseColours(GRADIENT_PARAM& gradient)
{
    // Reads from a copy because the loop overwrites stops that it has yet to read from the other
    // end.
    const GRADIENT_PARAM source = gradient;
    const int32_t count = std::clamp(source.stopCount, 0, kMaxGradientStops);
    for (int32_t i = 0; i < count; ++i) {
        gradient.stopPositions[i] = 100 - source.stopPositions[count - 1 - i];
        gradient.stopColors[i] = source.stopColors[count - 1 - i];
    }
}

// Returns to a plain two-stop gradient, from black at 0 to white at 100, with every other field
// zero; stops past the second are zeroed too.
void ResetGradient(GRADIENT_PARAM& gradient)
{
    gradient.kind = 0;
    gradient.angle = 0.0;
    gradient.center = DPoint{0.0, 0.0};
    gradient.stopCount = 2;
    std::fill(std::begin(gradient.stopPositions), std::end(gradient.stopPositions), 0);
    std::fill(std::begin(gradient.stopColors), std::end(gradient.stopColors), COLORREF(0));
    gradient.stopPositions[1] = 100;
    gradient.stopColors[1] = 0xFFFFFF;
    gradient.detailWord1 = 0;
    gradient.detailWord2 = 0;
    gradient.detailHalfWord = 0;
}

} // namespace gradient_presets
