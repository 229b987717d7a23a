/*
 * Connects the renderer interface that the person-field passes call to the frame's own drawing
 * methods, and picks the road for a person field's text. Most overrides pass their arguments
 * straight to the frame. The name road wraps DrawSpacedName in the frame's ComposeText, so the
 * block effect applies to it. DrawPersonFieldText sends full-width address fields through
 * ComposeText and DrawAddressText, and every other field to DrawPersonItemText.
 */
#include "text/FrameTextDrawer.h"

#include "persons/ProfileStore.h"
#include "platform/gdi/GdiDC.h"
#include "text/FrameParts.h"

void FrameTextDrawer::DrawTextComposited(GdiDC& dc, CVxFrameParts& frame, const std::string& text)
{
    frame.DrawTextComposited(dc, text);
}

void FrameTextDrawer::DrawNameTextComposited(GdiDC& dc, CVxFrameParts& frame, const std::string& text)
{
    // The pass captures text by value, so it does not depend on the caller's string staying alive
    // while ComposeText runs it.
    frame.ComposeText(dc, text, [this, &frame, text](GdiDC& target) { DrawSpacedName(target, frame, *this, text); });
}

bool FrameTextDrawer::LayoutAddressGlyphs(GdiDC& dc, CVxFrameParts& frame, int32_t lineFlag, const std::string& text)
{
    // Any nonzero result from the frame counts as a successful layout.
    return frame.LayoutAddressGlyphs(dc, lineFlag, text) != 0;
}

void FrameTextDrawer::FillAddressText(GdiDC& dc, CVxFrameParts& frame, int32_t lineFlag, const std::string& text,
                                      const FRAME_FILL& fill, int32_t dx, int32_t dy, int32_t underline)
{
    frame.FillAddressText(dc, lineFlag, text, fill, dx, dy, underline);
}

void FrameTextDrawer::FillAddressTextGradient(GdiDC& dc, CVxFrameParts& frame, int32_t lineFlag,
                                              const std::string& text, const GRADIENT_PARAM& gradient, int32_t dx,
                                              int32_t dy)
{
    frame.FillAddressTextGradient(dc, lineFlag, text, gradient, dx, dy);
}

void FrameTextDrawer::FillNameText(GdiDC& dc, CVxFrameParts& frame, const std::string& text, const FRAME_FILL& fill,
                                   int32_t dx, int32_t dy, int32_t underline)
{
    frame.FillNameText(dc, text, fill, dx, dy, underline);
}

void FrameTextDrawer::FillNameTextGradient(GdiDC& dc, CVxFrameParts& frame, const std::string& text,
                                           const GRADIENT_PARAM& gradient, int32_t dx, int32_t dy)
{
    frame.FillNameTextGradient(dc, text, gradient, dx, dy);
}

void FrameTextDrawer::OutlineNameText(GdiDC& dc, CVxFrameParts& frame, const std::string& text,
                                      const DPoint& offset, int32_t joinKind)
{
    // The offset is split into separate x and y values for the frame's call.
    frame.OutlineNameText(dc, text, offset.x, offset.y, joinKind);
}

void DrawPersonFieldText(GdiDC& dc, CVxFrameParts& frame)
{
    FrameTextDrawer drawer;
    const int32_t kind = frame.GetFieldKind();
    // Only the two address kinds can take the address road, and only when the style asks for full
    // width. Address2 passes line flag 1 and address1 passes 0.
    const bool address = kind == kFieldAddress1 || kind == kFieldAddress2;
    if (address && frame.Style().toFullWidth) {
        const std::string text = frame.GetItemText();
        // The kind and the text are captured by value for the composited pass.
        frame.ComposeText(dc, text, [&frame, &drawer, kind, text](GdiDC& target) {
            DrawAddressText(target, frame, drawer, kind == kFieldAddress2 ? 1 : 0, text);
        });
        return;
    }
    DrawPersonItemText(dc, frame, drawer);
}
