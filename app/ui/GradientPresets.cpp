/*
 * Holds the gradient style grid and the colour presets with the rules that move a GRADIENT_PARAM
 * to and from them. ApplyStyleCell writes a cell's entry 0 into the shape fields, and
 * FindStyleInGrid maps a gradient back to a cell using all the entries that cell recognises.
 * BuildSamples turns each colour preset into a full gradient that keeps the caller's shape, and
 * MatchSample finds which of those the current stops equal. FirstShownFor and PresetScrollMaximum
 * place the shown window of presets; ReverseColours and ResetGradient rewrite the stops in place.
 */
#include "app/ui/GradientPresets.h"

#include <algorithm>

namespace gradient_presets {
namespace {

// One style cell: the first count entries take part in recognition, while only entry 0 is ever
// applied.
struct StyleCellEntries {
    int32_t count; // the entries in use; the rest repeat them or are zero
    std::array<StyleEntry, kRecognisedEntries> entries;
};

// Row by row; entry 0 is what the cell shows and sets.
const std::array<StyleCellEntries, kStyleCells> GradStyleTable{{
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

// 126 schemes: 50 of two colours (73-117 fade from a tone to white), 10 of
// three, 39 of four, 11 of five, 11 of six, 1 of seven and 4 of eight.
const std::array<ColourPreset, 126> GradColorSamples{{
    {4, {0xFF5500, 0x990000, 0xFF0000, 0x0E0E0E}}, // 0
    {4, {0x00E9FF, 0x007FFF, 0x0000FF, 0x000000}}, // 1
    {3, {0x00FFE9, 0x00FF6A, 0x0E0E0E}}, // 2
    {4, {0xFFE900, 0xFF7F00, 0xFF0000, 0x0E0E0E}}, // 3
    {7, {0x0000FF, 0x00FF00, 0x00FFFF, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x0000FF}}, // 4
    {2, {0xFF1919, 0xB2923E}}, // 5
    {2, {0xFF7B19, 0xA2B23E}}, // 6
    {3, {0xFFDD19, 0xA0FF59, 0x12B241}}, // 7
    {3, {0xBFFF19, 0x5AFF59, 0x12B285}}, // 8
    {3, {0x5DFF19, 0x59FFA0, 0x129BB2}}, // 9
    {3, {0x19FF37, 0x59FFE6, 0x1257B2}}, // 10
    {3, {0x19FF99, 0x59D1FF, 0x1212B2}}, // 11
    {4, {0x00FFFA, 0x5CBFE6, 0x0F4999, 0x36384C}}, // 12
    {4, {0x0097FF, 0x5C84E6, 0x100F99, 0x3D364C}}, // 13
    {4, {0x002AFF, 0x6E5CE6, 0x4B0F99, 0x46364C}}, // 14
    {4, {0x4200FF, 0xA95CE6, 0x860F99, 0x4C3649}}, // 15
    {4, {0xAF00FF, 0xE45CE6, 0x990F72, 0x4C363F}}, // 16
    {4, {0xFF00E2, 0xE65CAD, 0x990F37, 0x4C3636}}, // 17
    {4, {0xFF0076, 0xE65C72, 0x99220F, 0x4C4036}}, // 18
    {4, {0xFF0009, 0xE6805C, 0x995D0F, 0x4C4936}}, // 19
    {4, {0xFF6300, 0xE6BB5C, 0x99980F, 0x464C36}}, // 20
    {4, {0xFFD000, 0xD6E65C, 0x60990F, 0x3C4C36}}, // 21
    {4, {0xC1FF00, 0x9BE65C, 0x25990F, 0x364C39}}, // 22
    {4, {0x55FF00, 0x60E65C, 0x0F9934, 0x364C43}}, // 23
    {4, {0x00FF18, 0x5CE692, 0x0F996F, 0x364C4C}}, // 24
    {4, {0x00FF85, 0x5CE6CD, 0x0F8899, 0x36434C}}, // 25
    {4, {0x00FFF1, 0x5CC4E6, 0x0F4E99, 0x36394C}}, // 26
    {4, {0x00A0FF, 0x5C89E6, 0x0F1399, 0x3C364C}}, // 27
    {4, {0x0034FF, 0x695CE6, 0x460F99, 0x46364C}}, // 28
    {4, {0x3900FF, 0xA45CE6, 0x810F99, 0x4C364A}}, // 29
    {5, {0xA122E6, 0xFFFFFF, 0xE62257, 0xFFFFFF, 0xE6C022}}, // 30
    {5, {0xE622D7, 0xFFFFFF, 0xE64122, 0xFFFFFF, 0xB7E622}}, // 31
    {5, {0xE62284, 0xFFFFFF, 0xE69422, 0xFFFFFF, 0x64E622}}, // 32
    {5, {0xE62230, 0xFFFFFF, 0xE4E622, 0xFFFFFF, 0x22E634}}, // 33
    {5, {0xE66722, 0xFFFFFF, 0x91E622, 0xFFFFFF, 0x22E687}}, // 34
    {6, {0xE6BB22, 0xFFFFFF, 0x3EE622, 0xFFFFFF, 0x22E6DA, 0xFFFFFF}}, // 35
    {6, {0xBDE622, 0xFFFFFF, 0x22E65A, 0xFFFFFF, 0x229EE6, 0xFFFFFF}}, // 36
    {6, {0x6AE622, 0xFFFFFF, 0x22E6AD, 0xFFFFFF, 0x224BE6, 0xFFFFFF}}, // 37
    {6, {0x22E62E, 0xFFFFFF, 0x22CBE6, 0xFFFFFF, 0x4D22E6, 0xFFFFFF}}, // 38
    {6, {0x22E681, 0xFFFFFF, 0x2277E6, 0xFFFFFF, 0xA022E6, 0xFFFFFF}}, // 39
    {8, {0x00FFE8, 0x003BFF, 0x9F00FF, 0xFF0084, 0xFF5600, 0xCDFF00, 0x00FF0D, 0x00FFE8}}, // 40
    {8, {0x00A9FF, 0x3100FF, 0xFF00F2, 0xFF0018, 0xFFC300, 0x60FF00, 0x00FF7A, 0x00A9FF}}, // 41
    {2, {0x1950FF, 0x763EB2}}, // 42
    {2, {0x4519FF, 0xA83EB2}}, // 43
    {3, {0xA619FF, 0xFF59C8, 0xB21B12}}, // 44
    {3, {0xFF19F6, 0xFF5981, 0xB25F12}}, // 45
    {3, {0xFF1994, 0xFF7859, 0xB2A312}}, // 46
    {3, {0xFF1932, 0xFFBF59, 0x7DB212}}, // 47
    {4, {0xFF5100, 0xE6B15C, 0x998E0F, 0x474C36}}, // 48
    {4, {0xFFBE00, 0xDFE65C, 0x6A990F, 0x3E4C36}}, // 49
    {4, {0xD4FF00, 0xA5E65C, 0x2F990F, 0x364C37}}, // 50
    {4, {0x67FF00, 0x6AE65C, 0x0F992A, 0x364C41}}, // 51
    {4, {0x00FF06, 0x5CE688, 0x0F9965, 0x364C4B}}, // 52
    {4, {0x00FF72, 0x5CE6C3, 0x0F9299, 0x36454C}}, // 53
    {4, {0x00FFDF, 0x5CCEE6, 0x0F5899, 0x363B4C}}, // 54
    {4, {0x00B3FF, 0x5C93E6, 0x0F1D99, 0x3A364C}}, // 55
    {4, {0x0046FF, 0x5F5CE6, 0x3C0F99, 0x44364C}}, // 56
    {4, {0x2700FF, 0x9A5CE6, 0x770F99, 0x4C364B}}, // 57
    {4, {0x9300FF, 0xD55CE6, 0x990F80, 0x4C3642}}, // 58
    {4, {0xFF00FE, 0xE65CBC, 0x990F46, 0x4C3638}}, // 59
    {4, {0xFF0091, 0xE65C81, 0x99130F, 0x4C3D36}}, // 60
    {4, {0xFF0025, 0xE6715C, 0x994E0F, 0x4C4736}}, // 61
    {4, {0xFF4800, 0xE6AC5C, 0x99890F, 0x484C36}}, // 62
    {4, {0xFFB500, 0xE4E65C, 0x6F990F, 0x3F4C36}}, // 63
    {2, {0x53DDFF, 0xBBFFA4}}, // 64
    {4, {0xDDFF00, 0xAAE65C, 0x34990F, 0x364C36}}, // 65
    {4, {0x70FF00, 0x6FE65C, 0x0F9925, 0x364C40}}, // 66
    {5, {0x25E622, 0xFFFFFF, 0x22D9E6, 0xFFFFFF, 0x3F22E6}}, // 67
    {5, {0x22E673, 0xFFFFFF, 0x2286E6, 0xFFFFFF, 0x9222E6}}, // 68
    {5, {0x22E6C6, 0xFFFFFF, 0x2232E6, 0xFFFFFF, 0xE522E6}}, // 69
    {5, {0x22B2E6, 0xFFFFFF, 0x6622E6, 0xFFFFFF, 0xE62293}}, // 70
    {5, {0x225FE6, 0xFFFFFF, 0xB922E6, 0xFFFFFF, 0xE62240}}, // 71
    {2, {0xFAFCCE, 0xFFFFFF}}, // 72
    {2, {0xD65B74, 0xFFFFFF}}, // 73
    {2, {0x3F8CBF, 0xFFFFFF}}, // 74
    {2, {0xFABBBB, 0xFFFFFF}}, // 75
    {2, {0xD9C462, 0xFFFFFF}}, // 76
    {2, {0x69BF39, 0xFFFFFF}}, // 77
    {2, {0xBBFAD9, 0xFFFFFF}}, // 78
    {2, {0x62B6D9, 0xFFFFFF}}, // 79
    {2, {0x4839BF, 0xFFFFFF}}, // 80
    {2, {0xF6BBFA, 0xFFFFFF}}, // 81
    {2, {0xD9627F, 0xFFFFFF}}, // 82
    {2, {0xBF8639, 0xFFFFFF}}, // 83
    {2, {0xE1FABB, 0xFFFFFF}}, // 84
    {2, {0x62D97C, 0xFFFFFF}}, // 85
    {2, {0x39BABF, 0xFFFFFF}}, // 86
    {2, {0xBBC4FA, 0xFFFFFF}}, // 87
    {2, {0xB362D9, 0xFFFFFF}}, // 88
    {2, {0xBF397B, 0xFFFFFF}}, // 89
    {2, {0xFAD0BB, 0xFFFFFF}}, // 90
    {2, {0xC7D962, 0xFFFFFF}}, // 91
    {2, {0x3DBF39, 0xFFFFFF}}, // 92
    {2, {0xBBFAED, 0xFFFFFF}}, // 93
    {2, {0x628FD9, 0xFFFFFF}}, // 94
    {2, {0x7439BF, 0xFFFFFF}}, // 95
    {2, {0xFABBEA, 0xFFFFFF}}, // 96
    {2, {0xD96C62, 0xFFFFFF}}, // 97
    {2, {0xBFB339, 0xFFFFFF}}, // 98
    {2, {0xCCFABB, 0xFFFFFF}}, // 99
    {2, {0x62D9A3, 0xFFFFFF}}, // 100
    {2, {0x398DBF, 0xFFFFFF}}, // 101
    {2, {0xC8BBFA, 0xFFFFFF}}, // 102
    {2, {0xD962D7, 0xFFFFFF}}, // 103
    {2, {0xBF394F, 0xFFFFFF}}, // 104
    {2, {0xFAE5BB, 0xFFFFFF}}, // 105
    {2, {0x9FD962, 0xFFFFFF}}, // 106
    {2, {0x39BF62, 0xFFFFFF}}, // 107
    {2, {0xBBF2FA, 0xFFFFFF}}, // 108
    {2, {0x6268D9, 0xFFFFFF}}, // 109
    {2, {0xA039BF, 0xFFFFFF}}, // 110
    {2, {0xFABBD5, 0xFFFFFF}}, // 111
    {2, {0xD99362, 0xFFFFFF}}, // 112
    {2, {0xA0BF39, 0xFFFFFF}}, // 113
    {2, {0xBBFABF, 0xFFFFFF}}, // 114
    {2, {0x62D9CA, 0xFFFFFF}}, // 115
    {2, {0x3961BF, 0xFFFFFF}}, // 116
    {6, {0x3922E6, 0xFFFFFF, 0xE622BF, 0xFFFFFF, 0xE65822, 0xFFFFFF}}, // 117
    {6, {0x8C22E6, 0xFFFFFF, 0xE6226C, 0xFFFFFF, 0xE6AB22, 0xFFFFFF}}, // 118
    {6, {0xDF22E6, 0xFFFFFF, 0xE62C22, 0xFFFFFF, 0xCDE622, 0xFFFFFF}}, // 119
    {6, {0xE62299, 0xFFFFFF, 0xE67F22, 0xFFFFFF, 0x79E622, 0xFFFFFF}}, // 120
    {6, {0xE62246, 0xFFFFFF, 0xE6D222, 0xFFFFFF, 0x26E622, 0xFFFFFF}}, // 121
    {6, {0xE65222, 0xFFFFFF, 0xA6E622, 0xFFFFFF, 0x22E672, 0xFFFFFF}}, // 122
    {8, {0xFFAB00, 0x78FF00, 0x00FF63, 0x00C1FF, 0x1A00FF, 0xF400FF, 0xFF002F, 0xFFAB00}}, // 123
    {8, {0xE6FF00, 0x0BFF00, 0x00FFCF, 0x0054FF, 0x8600FF, 0xFF009D, 0xFF3D00, 0xE6FF00}}, // 124
    {5, {0xCC8928, 0xFFFFFF, 0x006A90, 0x009FD9, 0xFFFFFF}}, // 125
}};

// Swaps bits 0-7 with bits 16-23, keeps bits 8-15 and drops bits 24-31: 0x123456 becomes 0x563412,
// and so does 0xAB123456.
COLORREF FromRgb(uint32_t rgb) { return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16); }

// Kind and the three detail values must agree; angle and centre are not compared, so a gradient
// turned or moved away from the cell's values still finds its cell. detail3 is cut to 16 bits
// first, so only its low half counts.
bool Matches(const StyleEntry& entry, const GRADIENT_PARAM& gradient)
{
    return gradient.kind == entry.kind && gradient.detailWord1 == entry.detail1 &&
           gradient.detailWord2 == entry.detail2 && gradient.detailHalfWord == uint16_t(entry.detail3);
}

// True when any of the preset's first stopCount stops has exactly this position and this colour;
// where it stands among them does not matter.
bool HoldsStop(const GRADIENT_PARAM& preset, int32_t position, COLORREF colour)
{
    for (int32_t i = 0; i < preset.stopCount; ++i)
        if (preset.stopPositions[i] == position && preset.stopColors[i] == colour)
            return true;
    return false;
}
} // namespace

// Entry 0 of the cell, after clamping: -1 reads cell 0 and a cell past the end reads the last one.
const StyleEntry& CellStyle(int32_t cell) { return GradStyleTable[std::size_t(std::clamp(cell, 0, kStyleCells - 1))].entries[0]; }

// Scans by entry rank across all cells: every cell's entry 0 is tried, then every cell's entry 1,
// and so on. A gradient equal to entry 0 of one cell and entry 2 of an earlier cell is thus given
// the first one. Entries at or past a cell's count are skipped, so the padding after them never
// matches.
int32_t FindStyleInGrid(const GRADIENT_PARAM& gradient)
{
    for (int32_t entry = 0; entry < kRecognisedEntries; ++entry)
        for (int32_t cell = 0; cell < kStyleCells; ++cell)
            if (entry < GradStyleTable[std::size_t(cell)].count && Matches(GradStyleTable[std::size_t(cell)].entries[std::size_t(entry)], gradient))
                return cell;
    // -1 when no cell recognises the gradient.
    return -1;
}

// Only the shape fields are set; the stops stay as they are, so picking a style keeps the current
// colours.
void ApplyStyleCell(GRADIENT_PARAM& gradient, int32_t cell)
{
    const StyleEntry& style = CellStyle(cell);
    gradient.kind = style.kind;
    gradient.angle = style.angle;
    // The entry's whole-number centre becomes the double centre as it is.
    gradient.center = DPoint{double(style.centreX), double(style.centreY)};
    gradient.detailWord1 = style.detail1;
    gradient.detailWord2 = style.detail2;
    // Cut to 16 bits, the same way Matches compares it, so an applied cell is found again by
    // FindStyleInGrid.
    gradient.detailHalfWord = uint16_t(style.detail3);
}

// A view of the fixed table, which lives for the whole run.
std::span<const ColourPreset> ColourPresets() { return GradColorSamples; }

// One gradient per colour preset, in table order, each a copy of current with its stops replaced,
// so the samples show the caller's kind, angle and centre. Stops are spread evenly: the first at
// 0, the last at 100 and stop i at 100 / (count - 1) * i cut to an integer. For count 4 that gives
// 0, 33, 66, 100; for count 2 the inner loop does not run.
std::vector<GRADIENT_PARAM> BuildSamples(const GRADIENT_PARAM& current)
{
    std::vector<GRADIENT_PARAM> presets;
    presets.reserve(GradColorSamples.size());
    for (const ColourPreset& preset : GradColorSamples) {
        // Stop slots past count keep whatever current held.
        GRADIENT_PARAM copy = current;
        const int32_t count = preset.count;
        copy.stopCount = count;
        copy.stopPositions[0] = 0;
        // Table values pass through FromRgb, so the stops hold COLORREF byte order.
        copy.stopColors[0] = FromRgb(preset.rgb[0]);
        for (int32_t i = 1; i <= count - 2; ++i) {
            // 100.0 / 3 * 2 is 66.66..., stored as 66.
            copy.stopPositions[i] = int32_t(100.0 / (count - 1) * i);
            copy.stopColors[i] = FromRgb(preset.rgb[std::size_t(i)]);
        }
        copy.stopPositions[count - 1] = 100;
        copy.stopColors[count - 1] = FromRgb(preset.rgb[std::size_t(count - 1)]);
        presets.push_back(copy);
    }
    return presets;
}

// Answers the first preset whose stop count equals current's and which holds each of current's
// stops, as a position and colour pair, somewhere among its own; -1 if none does. Order is not
// compared, and two equal stops in current are both satisfied by one stop in the preset. Current
// with (100, B) then (0, A) matches a two-stop preset holding (0, A) then (100, B).
int32_t MatchSample(std::span<const GRADIENT_PARAM> presets, const GRADIENT_PARAM& current)
{
    // Clamped so the loop never reads past the stop arrays, whatever stopCount holds.
    const int32_t count = std::clamp(current.stopCount, 0, kMaxGradientStops);
    for (std::size_t p = 0; p < presets.size(); ++p) {
        // A preset with another count is passed over without looking at its stops.
        if (presets[p].stopCount != current.stopCount)
            continue;
        bool all = true;
        // Checking stops as soon as one is missing.
        for (int32_t i = 0; i < count && all; ++i)
            all = HoldsStop(presets[p], current.stopPositions[i], current.stopColors[i]);
        if (all)
            return int32_t(p);
    }
    return -1;
}

// Zero when all presets fit in the shown window, so there is nothing to scroll; otherwise (count -
// 7) / kPresetsPerRow.
int32_t PresetScrollMaximum(int32_t count) { return count > kShownPresets ? (count - 7) / kPresetsPerRow : 0; }

// Keeps the window when there is no preset (negative) or it is already in view. Otherwise the
// window starts at the first preset of the preset's row; when fewer than kShownPresets presets
// remain from there, it starts at count - kShownPresets so the last ones fill it, and never below
// 0.
int32_t FirstShownFor(int32_t preset, int32_t firstShown, int32_t count)
{
    if (preset < 0 || (preset >= firstShown && preset < firstShown + kShownPresets))
        return firstShown;
    const int32_t first = preset / kPresetsPerRow * kPresetsPerRow;
    return count - first < kShownPresets ? std::max(0, count - kShownPresets) : first;
}

// Mirrors the stops: stop i takes the colour of stop count - 1 - i and 100 minus its position.
// Stops 0/A, 30/B, 100/C become 0/C, 70/B, 100/A. Slots past count are untouched.
void ReverseColours(GRADIENT_PARAM& gradient)
{
    // Reading from a copy is needed: writing in place would overwrite stops from the far end
    // before they are read.
    const GRADIENT_PARAM source = gradient;
    const int32_t count = std::clamp(source.stopCount, 0, kMaxGradientStops);
    for (int32_t i = 0; i < count; ++i) {
        gradient.stopPositions[i] = 100 - source.stopPositions[count - 1 - i];
        gradient.stopColors[i] = source.stopColors[count - 1 - i];
    }
}

// Turns the block into a plain two-stop gradient from first at 0 to last at 100: kind 0, no angle,
// centre at the origin and the detail values zeroed. Fields not named here keep their values.
void ResetGradient(GRADIENT_PARAM& gradient, COLORREF first, COLORREF last)
{
    gradient.kind = 0;
    gradient.angle = 0.0;
    gradient.center = DPoint{0.0, 0.0};
    gradient.stopCount = 2;
    // Every slot is cleared, so nothing of the old stops survives; stopPositions[0] stays 0 from
    // this fill.
    std::fill(std::begin(gradient.stopPositions), std::end(gradient.stopPositions), 0);
    std::fill(std::begin(gradient.stopColors), std::end(gradient.stopColors), COLORREF(0));
    gradient.stopPositions[1] = 100;
    gradient.stopColors[0] = first;
    gradient.stopColors[1] = last;
    gradient.detailWord1 = 0;
    gradient.detailWord2 = 0;
    gradient.detailHalfWord = 0;
}

} // namespace gradient_presets
