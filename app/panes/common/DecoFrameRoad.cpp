/*
 * Finds a decorative frame's picture file and lays a new frame picture onto the document. Locate
 * accepts the path as given when it names a regular file, else asks the product-picture lookup
 * (which may use the disc), and shows a message only when the path is no product picture. Lay
 * builds the frame item with the see-through effect and the fill, hands it to the document, and
 * sets the pattern only after the picture is loaded.
 */
#include "app/panes/common/DecoFrameRoad.h"

#include "app/document/Kadri7Doc.h"
#include "library/DiscLookup.h"
#include "pictures/ImageParts.h"
#include "platform/core/Cp932.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "platform/core/PathText.h"

#include <memory>

namespace deco_frame {

ImageEffect PictureEffect()
{
    ImageEffect effect;
    effect.flags |= kEffectTransparent;
    effect.transparentColors[0] = 0xFEFEFE;
    return effect;
}

std::string Locate(const std::string& path, QWidget* parent)
{
    const std::filesystem::path file = path_text::FromCp932(path);
    // The error_code overload makes a missing or unreadable path yield false instead of throwing,
    // so it falls through to the product lookup.
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error))
        return path;
    const ProductPicture found = FindProductPictureWithDisc(file, kFrameCollection);
    switch (found.outcome) {
    case ProductPicture::Outcome::found: return path_text::ToCp932(found.file);
    // A refused lookup returns empty without the missing-file message below; only notProduct
    // reaches it.
    case ProductPicture::Outcome::refused: return {};
    case ProductPicture::Outcome::notProduct: break;
    }
    message_box::Show(string_table::Load(own_string::kPictureFileMissing), message_box::iconExclamation, {}, parent);
    return {};
}

CVxImageParts* Lay(CKadri7Doc& document, const std::string& path, const FILL_PARAM& fill, const CVxImageItem* pattern)
{
    auto frame = std::make_unique<CVxImageParts>();
    frame->SetPath(path);
    frame->SetDecoFrame(1);
    const ImageEffect effect = PictureEffect();
    frame->SetParam(propImageEffect, &effect, 0);
    frame->SetFrameFill(fill);
    // On failure the unique_ptr still owns the frame and deletes it, so null is returned with
    // nothing leaked.
    if (!document.LoadPictureAndInsert(frame.get()))
        return nullptr;
    CVxImageParts* laid = frame.release(); // the card's now
    // Loading the picture lets go of any pattern: it is given afterwards.
    if (pattern) {
        laid->SetFramePattern(*pattern);
        // Recolouring follows setting the pattern so the picture is redrawn with it.
        laid->RecolourFrame();
    }
    return laid;
}

} // namespace deco_frame
