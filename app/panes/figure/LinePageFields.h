#pragma once
// The fields of the figure sheet's line page and their rules, apart from
// the widgets: filling them from the sheet's blocks, reading them back with
// the texts limited to their ranges, and which controls the edited object's
// kind allows.
#include "platform/core/WinTypes.h"
#include "shapes/FigureBlocks.h"

#include <QString>

struct LinePageFields {
    int32_t style = -1;
    QString widthText;
    int32_t headKind = -1;
    int32_t ends = -1;
    int32_t anglePreset = 1;
    QString angleText;
    int32_t lengthMode = 3;
    QString lengthText;
    int32_t kindMask = 0;
    COLORREF colour = 0xFFFFFFFF;
};

// What the page enables.
struct LinePageEnabling {
    bool style = true;
    bool colourAndWidth = true;
    bool arrowChoices = true; // head kinds and ends
    bool arrowSizes = true;   // angle and length
};

namespace line_page {

// A width or length in 0.1 mm as the page shows it in millimetres.
QString MillimetreText(double tenths);
LinePageFields FromBlocks(const FigureBlocks& blocks);
// A line's style, width text and colour into its block: the width text
// limited to 0-10 mm and shown "%.1f"; style 0 keeps width and colour.
void GatherLine(int32_t style, QString& widthText, COLORREF colour, LINE_PARAM& line);
// The texts limited to their ranges (the fields show them so), then the
// blocks: with style 0 the line keeps its width and colour, with no ends the
// arrowhead keeps its kind, angle and length.
void Gather(LinePageFields& fields, LINE_PARAM& line, ARROW_PARAM& arrow);
// hasCurrent and openPath as figure_blocks::ArrowsAllowed takes them.
LinePageEnabling Enabling(const LinePageFields& fields, bool hasCurrent, bool openPath);

} // namespace line_page
