#pragma once
// CVxCodeParts: what the code objects (barcodes, QR codes and postal
// customer barcodes) share: a box the code is fitted to whenever it is
// scaled or dragged, the natural size on demand, the stored box as the
// natural size, flipping by mirror bits and the crossed box of a code too
// small for its box.
#include "framework/parts/TurnableParts.h"

#include <cstdint>

class GdiDC;

// A size in document units.
struct CodeSize {
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const CodeSize&, const CodeSize&) = default;
};

// A screen DC for measuring codes where no view's DC is at hand.
GdiDC& BarcodeScreenDC();

class CVxCodeParts : public CVxTurnableParts {
public:
    CVxCodeParts() = default;

    // Unless locked: the box is scaled or dragged as a rectangle's, then the
    // code is fitted to the old box size times the factors.
    void Scale(CVxEventDefine* event, double sx, double sy, double ax, double ay) override;
    void MoveHandle(CVxEventDefine* event, int32_t handle, double dx, double dy) override;
    // The box back to the natural size, the top-left of the bounds kept.
    void SetStandardRatio() override;
    // The second corner at the first plus the stored box.
    void FitNaturalSize(const DPoint* bound, CVxEventDefine* event) override;
    void Flip(CVxEventDefine* event, int32_t leftRight) override;
    // The dotted outlines of a handle drag and a turn, as the mirrored code
    // will be: with one mirror bit the handles read 6 minus their number and
    // the drag offset turns along each mirrored axis; a turn goes against the
    // angle with one mirror bit.
    void DrawMoveHandleFeedback(CVxEventDefine* event, int32_t index, double dx, double dy) override;
    void DrawRotateFeedback(CVxEventDefine* event, double degrees) override;

    // The code's natural size measured on the screen, and its fitting to a
    // box on the screen.
    virtual CodeSize NaturalSizeOnScreen() = 0;
    virtual void FitToBoxOnScreen(int32_t width, int32_t height) = 0;

    int32_t boxWidth = 0;
    int32_t boxHeight = 0;

    // Whether the crossed box of a code that cannot be drawn shows: on the
    // screen, outside an image of print; paper gets nothing.
    static bool ShowsCrossedBox(const GdiDC& dc, CVxEventDefine* event);

protected:
    CVxCodeParts(const CVxCodeParts& other) = default;
    // The outline with both diagonals, black pen, no brush.
    static void DrawCrossedBox(GdiDC& dc, const DRect& box);

private:
    void FitAfterDrag(const DRect& old, double sx, double sy);
};
