#pragma once
// A picture made from another one by work that reads an effect record
// (turning, tone, tint, fading), kept while the source picture and the
// record's values that the work reads stay the same, so that repaints do not
// repeat the work.
#include "framework/bitmap/Dib.h"

#include <functional>
#include <memory>

class ProcessedPicture {
public:
    // Makes the picture from the source; may adjust the record it is given
    // (the transparent colours of the made picture). Null when none is made.
    using Process = std::function<std::unique_ptr<CDIB>(const CDIB& source, ImageEffect& effect)>;

    // The picture process made from source with effect, made again only when
    // the source changed (its stamp), a value of the record other than the
    // drawing's turn and placement, or detail (anything else the work reads,
    // such as a size); effect becomes the record the picture was made with.
    // Null (effect unchanged) when process makes none.
    CDIB* Get(const CDIB& source, ImageEffect& effect, const Process& process, uint64_t detail = 0);
    void Clear();
    // The picture reduced to the device size of rect on the screen dc, or
    // the picture itself when it is no larger (see ReducedPicture).
    CDIB* ForScreen(const GdiDC& dc, CDIB& picture, const RECT& rect);

private:
    // The record's values that decide the made picture.
    static ImageEffect::Block ProcessingValues(const ImageEffect& effect);

    uint64_t m_sourceStamp = 0;
    uint64_t m_detail = 0;
    ImageEffect::Block m_values{};
    ImageEffect m_madeWith;
    std::unique_ptr<CDIB> m_picture;
    bool m_tried = false;
};
