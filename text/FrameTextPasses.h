#pragma once
// The drawing passes of a frame's person-field text: which road a field
// takes (general, spaced name, address), the shadow pass before the main
// pass, and the layers of a layered outline. The roads' own drawing is the
// text renderer's; these functions only decide what it draws, in which
// order, with which fill and offset.
#include "framework/geometry/Geometry.h"
#include "text/FrameTextStyle.h"

#include <cstdint>
#include <string>

class CVxFrameParts;
class GdiDC;

// What the passes ask of the text rendering. Offsets are document units.
class FrameTextRenderer {
public:
    virtual ~FrameTextRenderer() = default;
    // The general road with its own shadow and outline handling.
    virtual void DrawTextComposited(GdiDC& dc, CVxFrameParts& frame, const std::string& text) = 0;
    // A spaced name with its composition; it draws through DrawSpacedName.
    virtual void DrawNameTextComposited(GdiDC& dc, CVxFrameParts& frame, const std::string& text) = 0;
    // The address road's character cells; false when nothing can be drawn.
    virtual bool LayoutAddressGlyphs(GdiDC& dc, CVxFrameParts& frame, int32_t lineFlag, const std::string& text) = 0;
    virtual void FillAddressText(GdiDC& dc, CVxFrameParts& frame, int32_t lineFlag, const std::string& text,
                                 const FRAME_FILL& fill, int32_t dx, int32_t dy, int32_t underline) = 0;
    virtual void FillAddressTextGradient(GdiDC& dc, CVxFrameParts& frame, int32_t lineFlag, const std::string& text,
                                         const GRADIENT_PARAM& gradient, int32_t dx, int32_t dy) = 0;
    virtual void FillNameText(GdiDC& dc, CVxFrameParts& frame, const std::string& text, const FRAME_FILL& fill,
                              int32_t dx, int32_t dy, int32_t underline) = 0;
    virtual void FillNameTextGradient(GdiDC& dc, CVxFrameParts& frame, const std::string& text,
                                      const GRADIENT_PARAM& gradient, int32_t dx, int32_t dy) = 0;
    // One outline of the style's current single outline (mode 1, width,
    // colour) around the name; with join kind 1 mitred joins with a miter
    // limit of 5.
    virtual void OutlineNameText(GdiDC& dc, CVxFrameParts& frame, const std::string& text, const DPoint& offset,
                                 int32_t joinKind) = 0;
};

// Pass numbers: the shadow is drawn first, then the text.
constexpr int32_t kShadowPass = 1;
constexpr int32_t kMainPass = 0;

// The person field's road by its field kind.
void DrawPersonItemText(GdiDC& dc, CVxFrameParts& frame, FrameTextRenderer& renderer);
void DrawAddressText(GdiDC& dc, CVxFrameParts& frame, FrameTextRenderer& renderer, int32_t lineFlag,
                     const std::string& text);
void DrawAddressPass(GdiDC& dc, CVxFrameParts& frame, FrameTextRenderer& renderer, int32_t lineFlag,
                     const std::string& text, int32_t pass);
void DrawSpacedName(GdiDC& dc, CVxFrameParts& frame, FrameTextRenderer& renderer, const std::string& text);
void DrawSpacedNamePass(GdiDC& dc, CVxFrameParts& frame, FrameTextRenderer& renderer, const std::string& text,
                        int32_t pass);
