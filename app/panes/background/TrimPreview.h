#pragma once
// TrimPreview: the geometry of the trimming preview shared by the
// background's and the photo's adjustment pages, in page pixels: the
// picture fitted into the preview, the reference box of the card's aspect
// (the frame of 100 %), the trimming frame placed by the stored percentages,
// its eight handles, and the frame resized with the card's aspect kept.
// Without a card size the frame is left as it is; a frame never shrinks to
// nothing.
#include "platform/core/WinTypes.h"

#include <cstdint>

struct TrimPercent {
    int32_t width = 100, height = 100; // of the reference box, 1 or more
    int32_t offsetX = 0, offsetY = 0;  // of the picture rectangle
};

class TrimPreview {
public:
    // The w x h box scaled down (never up) into the rectangle, centred.
    static RECT FitSizeInRect(const RECT& rect, int32_t w, int32_t h);
    // Where a w x h picture is shown in the preview rectangle.
    static RECT ImageRect(const RECT& preview, int32_t w, int32_t h);

    // The reference box and the frame from the percentages, for a card of
    // cw x ch; the frame is also the saved frame.
    void Reset(const RECT& picture, double cw, double ch, const TrimPercent& percent);
    // The percentages the frame stands for.
    TrimPercent Store() const;
    // The frame for a drag of handle 0-7 to the point from the saved frame,
    // inside the preview rectangle.
    RECT Resize(int32_t handle, POINT point, const RECT& preview) const;
    // The saved frame moved by the pointer's way since start, the pointer
    // kept in the picture.
    RECT Move(POINT start, POINT point) const;

    static RECT HandleRect(const RECT& frame, int32_t index);
    // The first handle whose square holds the point, or -1.
    int32_t HitTestHandle(POINT point) const;

    RECT picture{}, reference{}, frame{}, saved{};
    double cardWidth = 0, cardHeight = 0;
    // Resizing keeps the proportions of the saved frame rather than the
    // card's (the photo's page); a frame without size falls back to the card.
    bool frameProportions = false;
    TrimPercent percent;

private:
    RECT Place(RECT rect) const;
};
