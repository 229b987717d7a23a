#pragma once
// The free-form cut-out's polygons follow the picture's cut-out shape.
#include "framework/bitmap/ImageEffect.h"

// A picture that leaves the free-form cut-out for another shape drops its
// polygons: they belong to the free-form shape alone.
inline void DropPolygonsLeavingFreeForm(const ImageEffect& before, const ImageEffect& after,
                                        CutoutPolygonList& polygons)
{
    if (before.CutoutShape == kCutoutFreeForm && after.CutoutShape != kCutoutFreeForm)
        polygons.clear();
}
