/*
 * Chooses how a person field's text is drawn from its field kind and the frame's style, then
 * drives the renderer through a shadow pass and a main pass for addresses and spaced names. Both
 * passes read the same FRAME_TEXT_STYLE held by the frame. The spaced-name main pass rewrites the
 * style's outline for a moment and restores it before filling. The address passes lay out the
 * glyphs again for each pass and clear the frame's layout cache afterwards.
 */
#include "text/FrameTextPasses.h"

#include "persons/ProfileStore.h"
#include "platform/gdi/GdiDC.h"
#include "text/FrameParts.h"

#include <algorithm>

void DrawPersonItemText(GdiDC& dc, CVxFrameParts& frame, FrameTextRenderer& renderer)
{
    const std::string& text = frame.GetItemText();
    const int32_t kind = frame.GetFieldKind();
    // Only bit 0 of nameArrange selects the spaced-name road. Any other bits fall through to the
    // general road.
    if (kind == kFieldName && (frame.Style().nameArrange & 1))
        renderer.DrawNameTextComposited(dc, frame, text);
    else if (kind == kFieldAddress1 || kind == kFieldAddress2)
        DrawAddressText(dc, frame, renderer, kind == kFieldAddress2 ? 1 : 0, text);
    else
        renderer.DrawTextComposited(dc, frame, text);
}

void DrawAddressText(GdiDC& dc, CVxFrameParts& frame, FrameTextRenderer& renderer, int32_t lineFlag,
                     const std::string& text)
{
    // Without full-width conversion the address takes the general road, which handles its own
    // shadow.
    if (!frame.Style().toFullWidth) {
        renderer.DrawTextComposited(dc, frame, text);
        return;
    }
    // The shadow goes first so the main text paints over it.
    DrawAddressPass(dc, frame, renderer, lineFlag, text, kShadowPass);
    DrawAddressPass(dc, frame, renderer, lineFlag, text, kMainPass);
}

void DrawAddressPass(GdiDC& dc, CVxFrameParts& frame, FrameTextRenderer& renderer, int32_t lineFlag,
                     const std::string& text, int32_t pass)
{
    const FRAME_TEXT_STYLE& style = frame.Style();
    FRAME_FILL fill = style.fill;
    GRADIENT_PARAM gradient = style.gradient;
    int32_t dx = 0, dy = 0;
    // The shadow pass returns before any layout when the shadow is off, so no cache clearing
    // happens for it. Otherwise it uses the shadow's own fill, gradient and offset instead of the
    // style's.
    if (pass == kShadowPass) {
        if (!style.shadow.on)
            return;
        dx = style.shadow.dx;
        dy = style.shadow.dy;
        fill = style.shadow.fill;
        gradient = style.shadow.gradient;
    }
    // When layout fails nothing is filled and the cache is not cleared.
    if (!renderer.LayoutAddressGlyphs(dc, frame, lineFlag, text))
        return;
    if (fill.kind == 3)
        renderer.FillAddressTextGradient(dc, frame, lineFlag, text, gradient, dx, dy);
    else
        renderer.FillAddressText(dc, frame, lineFlag, text, fill, dx, dy, pass == kMainPass ? 1 : 0);
    // The cache is cleared after each pass, so the next pass lays out afresh.
    frame.ClearLayoutCache(&dc);
}

void DrawSpacedName(GdiDC& dc, CVxFrameParts& frame, FrameTextRenderer& renderer, const std::string& text)
{
    DrawSpacedNamePass(dc, frame, renderer, text, kShadowPass);
    DrawSpacedNamePass(dc, frame, renderer, text, kMainPass);
}

void DrawSpacedNamePass(GdiDC& dc, CVxFrameParts& frame, FrameTextRenderer& renderer, const std::string& text,
                        int32_t pass)
{
    // The style is taken as non-const because the layered outline rewrites style.outline during
    // this pass.
    FRAME_TEXT_STYLE& style = frame.Style();
    if (pass == kShadowPass) {
        // The shadow of a spaced name is always filled plainly.
        if (style.shadow.on)
            renderer.FillNameText(dc, frame, text, style.shadow.fill, style.shadow.dx, style.shadow.dy, 0);
        return;
    }
    if (style.outline.mode == 2) {
        // Layered outline: the widest, outermost layer first; each layer is
        // drawn twice as wide as the layers up to it together.
        const FRAME_OUTLINE saved = style.outline;
        // layerCount is held to 0..10. At 0 no outline is drawn and only the fill follows.
        const int32_t layers = std::clamp<int32_t>(saved.layerCount, 0, int32_t(saved.layers.size()));
        int32_t width = 0;
        for (int32_t i = 0; i < layers; ++i)
            width += saved.layers[std::size_t(i)].width;
        // With layer widths 10, 20, 30 and count 3, width starts at 60. Layer 2 is drawn at 120,
        // layer 1 at 60 and layer 0 at 20.
        for (int32_t i = layers - 1; i >= 0; --i) {
            style.outline.mode = 1;
            style.outline.width = uint16_t(2 * width);
            style.outline.color = saved.layers[std::size_t(i)].color;
            renderer.OutlineNameText(dc, frame, text, {0, 0}, saved.joinKind);
            width -= saved.layers[std::size_t(i)].width;
        }
        // Restoring leaves the stored style as it was before drawing.
        style.outline = saved;
    }
    // The fill comes after the outlines so the text sits on top, always without offset.
    if (style.fill.kind == 3)
        renderer.FillNameTextGradient(dc, frame, text, style.gradient, 0, 0);
    else
        renderer.FillNameText(dc, frame, text, style.fill, 0, 0, 1);
}
