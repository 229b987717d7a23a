#pragma once
// Text written to paper and PDF as text of the installed faces: glyph runs
// at the cells a layout placed the characters in, so the document's text
// can be searched and copied and looks as the screen's outlines do.
#include "platform/core/WinTypes.h"

#include <string>
#include <vector>

class GdiDC;
class GdiFont;

// A character (or a run of single-byte characters) at the top-left corner
// of its cell, in the DC's logical units, with the font it is written with.
struct PlacedGlyph {
    std::string text; // CP932
    const GdiFont* font;
    double x;
    double y;
};

// Writes the characters in colour: runs of one font along an unturned line
// as one glyph run, each glyph at its cell, through the DC's painter as it
// stands. False, with nothing written, when the text cannot be written so
// (vertical, turned or italic faces, bold faces with a bold member of their
// own, whose glyphs differ from the screen's emboldened ones, or a face Qt
// does not know); the caller then draws outlines.
bool WriteGlyphRuns(GdiDC& dc, const std::vector<PlacedGlyph>& glyphs, COLORREF colour);
