/*
 * Copies an object's line, arrowhead and fill parameter blocks into the inherited CFDC drawing
 * state, then normalises that state. Blocks that are absent leave the pen, arrows and fill
 * switched off. ResetDrawParams sets the fixed feedback state instead.
 */
#include "framework/dc/VxFDC.h"

#include <algorithm>

int32_t CVxFDC::SetDrawParams(const LINE_PARAM* line, const ARROW_PARAM* arrow, const FILL_PARAM* fill,
                              const CVxDibSource* pattern)
{
    // These three are cleared first so that a missing block means no line, no arrows or no fill.
    // Other fields keep their earlier values.
    penStyle = lineNone;
    arrowEnds = arrowNoEnds;
    fillMode = fillNone;
    if (line) {
        penStyle = line->style;
        penWidth = line->width;
        penColor = line->color;
        if (arrow) {
            arrowKind = arrow->kind;
            arrowEnds = arrow->ends;
            arrowAngle = double(ArrowAngleDegrees(*arrow));
            arrowLength = ArrowLength(*arrow, line->width);
        }
    }
    if (fill) {
        fillMode = fill->mode;
        hatchKind = fill->hatchKind;
        // The face colour is taken only for solid and hatch fills, and the pattern colour only for
        // hatch. Other modes leave the previous colours in place.
        if (fill->mode == fillSolid || fill->mode == fillHatch)
            faceColor = fill->faceColor;
        if (fill->mode == fillHatch)
            patternColor = fill->patternColor;
        gradientKind = fill->gradientKind;
        tileSide = fill->tileSide;
        gradientAngle = fill->gradientAngle;
        gradientCenterX = fill->gradientCenter.x;
        gradientCenterY = fill->gradientCenter.y;
        stopCount = fill->stopCount;
        detailWord1 = uint32_t(fill->detailWord1);
        detailWord2 = uint32_t(fill->detailWord2);
        detailHalfWord = fill->detailHalfWord;
        // stopCount is stored as given, but only a count clamped to 0 through kMaxGradientStops is
        // copied, so the fixed stop arrays are never overrun.
        const int32_t stops = std::clamp(fill->stopCount, 0, kMaxGradientStops);
        std::copy(fill->stopPositions, fill->stopPositions + stops, stopPositions);
        std::copy(fill->stopColors, fill->stopColors + stops, stopColors);
        // Without a pattern source, patternPicture keeps its previous value.
        if (pattern)
            patternPicture = pattern->GetDibHandle();
    }
    return NormalizeState();
}

int32_t CVxFDC::ResetDrawParams()
{
    penWidth = 0.0;
    penStyle = lineDot;
    penColor = 0xFFFFFF;
    arrowEnds = arrowNoEnds;
    fillMode = fillNone;
    return 0;
}
