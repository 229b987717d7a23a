#pragma once
// CVxFDC: the drawing DC through which every drawing object paints itself.
// It loads an object's line, arrowhead and fill blocks (and its pattern
// picture) into the CFDC state in one call.
#include "framework/dc/FDC.h"
#include "framework/params/DrawParams.h"

#include <cstdint>
#include <vector>

// What the DC needs of a picture item: its decoded picture as a packed
// bitmap, or null when it holds none. The picture item of the picture objects
// implements it; the block is not owned by the caller.
class CVxDibSource {
public:
    virtual ~CVxDibSource() = default;
    virtual const std::vector<uint8_t>* GetDibHandle() const = 0;
};

class CVxFDC : public CFDC {
public:
    explicit CVxFDC(GdiDC& dc) : CFDC(dc) {}

    // Clears pen, arrow ends and fill, then copies what each given block
    // says (arrowheads only together with a line block, the pattern picture
    // only together with a fill block) and normalises the state.
    int32_t SetDrawParams(const LINE_PARAM* line, const ARROW_PARAM* arrow, const FILL_PARAM* fill,
                          const CVxDibSource* pattern);
    // The drag feedback state: a thin white dotted pen, no arrows, no fill.
    // Drawn in R2_XORPEN mode it inverts what lies under it.
    int32_t ResetDrawParams();
};
