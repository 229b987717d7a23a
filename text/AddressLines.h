#pragma once
// The rules of the address road of a merge frame: how an address field is
// rewritten into the lines it is set in (house-number digits as kanji or
// half-width, dashes between digits replaced), and where each layout unit
// of those lines goes. Plain text and geometry, without fonts, so that the
// frame's layout and the tests share them.
#include "framework/geometry/Geometry.h"
#include "text/FrameFit.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct FRAME_TEXT_STYLE;

struct AddressLineOptions {
    bool vertical = false;
    bool toKanjiDigits = false;
    bool kanjiVerticalOnly = false;
    bool lotNumbersHorizontal = false;
    std::string dash; // what a dash between digits becomes

    // The options of a frame's style; dash is hyphenText with hyphenReplace
    // on, else ‐.
    static AddressLineOptions FromStyle(const FRAME_TEXT_STYLE& style, const std::string& hyphenText);
};

// Fills lines with the address lines of text: the first non-empty line
// with its house number rewritten, then (as a second line) every further
// line joined. In vertical writing with lotNumbersHorizontal and without
// kanji digits, a house number whose longest digit run has two to four
// digits gets half-width digits, which the layout sets across the column.
void SplitAddressLines(std::string_view text, std::vector<std::string>& lines, const AddressLineOptions& options);

// Places the units of address lines in a frame's box (document units).
class AddressUnitPlacer {
public:
    // size: the working character size; spacings in percent.
    AddressUnitPlacer(const DRect& box, bool vertical, double size, double lineSpacing, double charSpacing);

    // The rectangle of the next unit of line k with extent (cx, cy);
    // previous is the extent of the line's previous unit; an x extent of 0
    // marks the line's first unit, whose y extent still stands for the
    // column's width. position runs along the line from 0 and grows by the unit's
    // advance. Vertical writing anchors rectangles at the column's right
    // edge; a single-byte run there stands upright, centred on the column.
    DRect PlaceAddressUnit(double& position, DPoint extent, DPoint previous, int32_t line, bool singleByteRun) const;

    // Distance of line k from the first line: the second line sits one
    // character size and two line gaps away.
    double LineOffset(int32_t line) const;

private:
    DRect m_box;
    bool m_vertical;
    double m_size;
    double m_lineSpacing;
    double m_charSpacing;
};

// Fits an address line (the first line of the address road) into the box:
// the size fills the box across without rounding; a line that is too long
// gives up spacing first (fit to frame and given size), then size
// (automatic, or a given size too big across) or width in steps of 0.1 %;
// when the narrowed line ends shorter than the box, the spacing grows back
// by whole percents. Never stretched. measure: the line's length at a size,
// width percentage and spacing. Writes size, width and spacing into the
// style and the working spacing.
void FitAddressStyle(FRAME_TEXT_STYLE& style, double& workingSpacing, const FitBox& box,
                     const LongestLineMeasure& measure);
