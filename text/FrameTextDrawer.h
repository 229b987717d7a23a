#pragma once
// The text rendering the person-field passes draw through: the general road
// with its fills and block effect, the address road over its layout units,
// the spaced name's outline layers. The spaced name's fills still take the
// general road's cells.
#include "text/FrameTextPasses.h"

class FrameTextDrawer : public FrameTextRenderer {
public:
    void DrawTextComposited(GdiDC& dc, CVxFrameParts& frame, const std::string& text) override;
    void DrawNameTextComposited(GdiDC& dc, CVxFrameParts& frame, const std::string& text) override;
    bool LayoutAddressGlyphs(GdiDC& dc, CVxFrameParts& frame, int32_t lineFlag, const std::string& text) override;
    void FillAddressText(GdiDC& dc, CVxFrameParts& frame, int32_t lineFlag, const std::string& text,
                         const FRAME_FILL& fill, int32_t dx, int32_t dy, int32_t underline) override;
    void FillAddressTextGradient(GdiDC& dc, CVxFrameParts& frame, int32_t lineFlag, const std::string& text,
                                 const GRADIENT_PARAM& gradient, int32_t dx, int32_t dy) override;
    void FillNameText(GdiDC& dc, CVxFrameParts& frame, const std::string& text, const FRAME_FILL& fill, int32_t dx,
                      int32_t dy, int32_t underline) override;
    void FillNameTextGradient(GdiDC& dc, CVxFrameParts& frame, const std::string& text,
                              const GRADIENT_PARAM& gradient, int32_t dx, int32_t dy) override;
    void OutlineNameText(GdiDC& dc, CVxFrameParts& frame, const std::string& text, const DPoint& offset,
                         int32_t joinKind) override;
};

// A person field's text by its road; the address lines too go through the
// block effect.
void DrawPersonFieldText(GdiDC& dc, CVxFrameParts& frame);
