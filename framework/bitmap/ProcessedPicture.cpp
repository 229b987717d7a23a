/*
 * Caches one picture made from a source by a caller-supplied process, and remakes it only when the
 * source's stamp, the effect values that shape the result, or the detail key change. Get compares
 * a packed copy of those values with the last ones. Rotation, outline and, unless a cut-out is
 * processed, cut-out placement are masked out, so changing them causes no new work. ForScreen
 * reuses the same cache with a reducing process keyed on the target size.
 */
#include "framework/bitmap/ProcessedPicture.h"

#include "platform/gdi/GdiDC.h"

#include <cstdlib>

namespace {
// Width goes in the high 32 bits and height in the low, so 640 × 480 becomes 640 << 32 | 480 and
// each size gets its own key.
uint64_t PackedSize(int32_t width, int32_t height) { return uint64_t(uint32_t(width)) << 32 | uint32_t(height); }
} // namespace

ImageEffect::Block ProcessedPicture::ProcessingValues(const ImageEffect& effect)
{
    ImageEffect values = effect;
    values.rotation = 0.0;
    values.outline = 0;
    values.outlineColor = 0;
    values.outlineWidth = 0;
    // Fixed values replace the placement here, so moving an unprocessed cut-out never triggers a
    // remake.
    if (values.CutoutShape == kCutoutNone || values.cutProcess == 0) {
        // Without a processed cut-out its placement is the drawing's (or the trimming's).
        values.cutoutWidth = values.cutoutHeight = 100;
        values.cutoutOffsetX = values.cutoutOffsetY = 0;
    }
    return values.Pack();
}

CDIB* ProcessedPicture::Get(const CDIB& source, ImageEffect& effect, const Process& process, uint64_t detail)
{
    const ImageEffect::Block values = ProcessingValues(effect);
    // m_tried caches a null result as well, so a failed process is not retried until one of its
    // inputs changes.
    if (!m_tried || m_sourceStamp != source.Stamp() || m_values != values || m_detail != detail) {
        Clear();
        // The process adjusts this copy; the caller's record takes on those changes only when a
        // picture is made.
        m_madeWith = effect;
        m_picture = process(source, m_madeWith);
        m_sourceStamp = source.Stamp();
        m_values = values;
        m_detail = detail;
        m_tried = true;
    }
    if (!m_picture)
        return nullptr;
    // The drawing's values are the caller's; the made picture's its own.
    m_madeWith.rotation = effect.rotation;
    m_madeWith.outline = effect.outline;
    m_madeWith.outlineColor = effect.outlineColor;
    m_madeWith.outlineWidth = effect.outlineWidth;
    m_madeWith.cutoutWidth = effect.cutoutWidth;
    m_madeWith.cutoutHeight = effect.cutoutHeight;
    m_madeWith.cutoutOffsetX = effect.cutoutOffsetX;
    m_madeWith.cutoutOffsetY = effect.cutoutOffsetY;
    // The caller gets the process's adjustments merged with its own drawing values.
    effect = m_madeWith;
    return m_picture.get();
}

void ProcessedPicture::Clear()
{
    m_picture.reset();
    m_tried = false;
}

CDIB* ProcessedPicture::ForScreen(const GdiDC& dc, CDIB& picture, const RECT& rect)
{
    const POINT a = dc.LPtoDP(POINT{rect.left, rect.top});
    const POINT b = dc.LPtoDP(POINT{rect.right, rect.bottom});
    // abs keeps the size positive when the mapping flips an axis.
    const int32_t width = std::abs(b.x - a.x), height = std::abs(b.y - a.y);
    ImageEffect none;
    const auto reduce = [width, height](const CDIB& source, ImageEffect&) {
        return ReducedPicture(source, width, height);
    };
    CDIB* reduced = Get(picture, none, reduce, PackedSize(width, height));
    // When no reduced picture is made, the original is drawn.
    return reduced ? reduced : &picture;
}
