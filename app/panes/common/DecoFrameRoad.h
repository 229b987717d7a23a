#pragma once
// The decorative frame's road onto the card, shared by the photo sheet and
// the design sheet: the frame file found (the product's frames may be on
// the disc), and a new frame picture laid over the whole card with its fill.
#include "framework/bitmap/ImageEffect.h"
#include "framework/params/DrawParams.h"

#include <string>

class CKadri7Doc;
class CVxImageItem;
class CVxImageParts;
class QWidget;

namespace deco_frame {

// The effect record of a frame picture: 0xFEFEFE see-through, no other effect.
ImageEffect PictureEffect();
// The file of a frame path (CP932): the path itself, else the product's
// frame on its disc; empty after telling the user when there is none.
std::string Locate(const std::string& path, QWidget* parent);
// A new decorative frame of the file, turned and sized to the card and laid
// on top of it with the fill and pattern; null when it could not be loaded.
CVxImageParts* Lay(CKadri7Doc& document, const std::string& path, const FILL_PARAM& fill,
                   const CVxImageItem* pattern);

} // namespace deco_frame
