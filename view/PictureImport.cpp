// Pictures brought onto the card from files: the picture file named by a new
// picture object is loaded (a metafile becomes a metafile object) and either
// replaces the picture selected on the card or goes on the card as a new
// object at its natural size. The photo road turns and sizes a photo to
// cover the card. The decorative frame's fill is changed here too.
#include "app/document/Kadri7Doc.h"
#include "view/MainWindowServices.h"
#include "framework/parts/PartsPage.h"
#include "pictures/ImageParts.h"
#include "pictures/ImageReplaceDialog.h"
#include "pictures/PicturePath.h"
#include "pictures/SelPcd.h"
#include "pictures/WmfParts.h"
#include "platform/core/Profile.h"
#include "platform/ui/ModalRun.h"
#include "view/Kadri7Event.h"
#include "view/Kadri7View.h"
#include "view/PartKinds.h"
#include "view/PhotoOnCard.h"

#include <cmath>

namespace {
// Only raster pictures and metafile objects are offered as replacement candidates.
bool IsPictureOrMetafile(const CVxParts* part)
{
    return dynamic_cast<const CVxImageParts*>(part) || dynamic_cast<const CVxWmfParts*>(part);
}
// The object that takes old's place: old with the new picture data
// (keepProperties) or metafile, else the new object in old's geometry; the
// fit mode then restores the picture's proportions. Null when no object could
// be made. Nothing on the card changes.
std::unique_ptr<CVxParts> MakeReplacement(CVxParts& made, CVxParts& old, int32_t fit, int32_t keepProperties)
{
    std::unique_ptr<CVxParts> result;
    auto* newPicture = dynamic_cast<const CVxImageParts*>(&made);
    auto* oldPicture = dynamic_cast<const CVxImageParts*>(&old);
    auto* newMetafile = dynamic_cast<const CVxWmfParts*>(&made);
    auto* oldMetafile = dynamic_cast<const CVxWmfParts*>(&old);
    // Raster to raster keeps the old object's properties only when asked. Metafile to metafile
    // always tries. A failed copy falls through to the geometry route below.
    if (newPicture && oldPicture && keepProperties) {
        result = old.Clone(0);
        if (auto* clone = dynamic_cast<CVxImageParts*>(result.get()))
            clone->TakePictureCopy(*newPicture);
        else
            result.reset();
    } else if (newMetafile && oldMetafile) {
        result = old.Clone(0);
        auto* clone = dynamic_cast<CVxWmfParts*>(result.get());
        if (!clone || !clone->TakeMetafileCopy(*newMetafile))
            result.reset();
    }
    // Fallback: a clone of the new object placed where the old one was. Both objects must be
    // rectangle-based, else the result is null.
    if (!result) {
        result = made.Clone(0);
        auto* clone = dynamic_cast<CVxRectParts*>(result.get());
        auto* place = dynamic_cast<const CVxRectParts*>(&old);
        if (!clone || !place)
            return nullptr;
        clone->TakePlaceOf(*place);
    }
    // The fit mode is applied after the picture data is in place, whichever route made the object.
    result->FitToPictureAspect(fit, 0);
    return result;
}
} // namespace

int32_t CKadri7View::GetPhotoCdOptions(int32_t& resolution, int32_t& colour)
{
    return AskPhotoCdOptions(m_profile, window(), resolution, colour);
}

// Returns 0 when nothing changed, 1 when the given picture itself went onto the card, and 2 when a
// replacement was placed or a metafile object was added instead of the picture.
int32_t CKadri7View::LoadPictureIntoPart(CVxParts* part)
{
    auto* picture = dynamic_cast<CVxImageParts*>(part);
    // Loads only a picture that has a stored path but no pixels yet, and only while a card is
    // current.
    if (!picture || !m_card || picture->GetDib() || picture->GetPath().empty())
        return 0;
    const std::string stored = picture->GetPath();
    const std::optional<std::filesystem::path> file = ResolvePictureFile(stored, PictureFolder());
    if (!file)
        return 0;
    std::unique_ptr<CVxWmfParts> metafile;
    CVxParts* loaded = picture;
    // A metafile path loads into a separate metafile object. The picture part itself stays
    // unloaded, and the new object is held here until it is placed.
    if (IsMetafilePath(stored)) {
        metafile = std::make_unique<CVxWmfParts>();
        if (!metafile->LoadFile(*file))
            return 0;
        loaded = metafile.get();
    } else {
        const CVxImageItem::PhotoCdOptions options = [this](int32_t& resolution, int32_t& colour) {
            return GetPhotoCdOptions(resolution, colour);
        };
        if (!picture->LoadPicture(stored, *file, &options))
            return 0;
        // Applies only to raster loads, and only when the profile's Config/ImageLUTrans entry is
        // nonzero.
        if (m_profile.GetInt("Config", "ImageLUTrans", 0) != 0)
            picture->MakeTopLeftTransparent();
    }

    // The first unlocked picture of the selection is offered for replacement;
    // every other selected object is deselected.
    CVxParts* candidate = nullptr;
    // Loops over a copy because Deselect changes the selection during the loop.
    for (CVxParts* selected : std::vector<CVxParts*>(m_card->GetSelection())) {
        InvalidatePart(selected);
        if (!candidate && !selected->IsLocked() && IsPictureOrMetafile(selected))
            candidate = selected;
        else
            m_card->Deselect(selected);
    }
    // Defaults handed to the dialog: fit mode 2 and keep properties on. They matter only when a
    // candidate exists.
    int32_t fit = 2;
    int32_t keepProperties = 1;
    if (candidate) {
        CImageReplaceDialog dialog(window());
        dialog.m_fit = fit;
        dialog.m_keepProperties = keepProperties;
        dialog.ShowChoices();
        const bool replace = modal_dialog::Run(dialog) == QDialog::Accepted;
        fit = dialog.m_fit;
        keepProperties = dialog.m_keepProperties;
        // The candidate is deselected whether or not the replacement is accepted. A refusal falls
        // through to inserting the loaded object as a new part.
        m_card->Deselect(candidate);
        InvalidatePart(candidate);
        if (!replace)
            candidate = nullptr;
    }
    if (candidate) {
        // The snapshot is taken once the replacement exists: a failed one leaves no empty undo step.
        std::unique_ptr<CVxParts> made = MakeReplacement(*loaded, *candidate, fit, keepProperties);
        if (!made)
            return 0;
        m_host->PushUndo();
        // The replacement takes old's place in the stacking order and is selected before old is
        // removed.
        CVxParts* replacement = PlaceReplacement(std::move(made), *candidate);
        InvalidatePart(candidate);
        m_host->ForgetFrames();
        PartsListEdits* list = m_frame ? m_frame->ShownPartsList() : nullptr;
        if (list)
            list->RemovePart(candidate, 1);
        m_card->RemovePart(candidate, 1);
        m_doc.CardContents().PartDeleted(candidate);
        // The cached rendering is cleared, and a raster replacement's processed image rebuilt, so
        // it is drawn from the new data.
        replacement->GetRenderCache().Clear();
        if (auto* replaced = dynamic_cast<CVxImageParts*>(replacement))
            replaced->RebuildProcessed();
        InvalidatePart(replacement);
        SetDocModified();
        if (list)
            list->AddPart(replacement);
        OnSelectionChanged();
        return 2;
    }
    // No replacement: the loaded object, picture or metafile, is added as a new part, sized to fit
    // within the card.
    m_host->PushUndo();
    // Within the card, in the sheet view too.
    const DPoint maximum = m_doc.GetCardSize(m_card);
    loaded->FitNaturalSize(&maximum, m_host.get());
    AddInsertedPart(loaded, true, true);
    if (metafile) {
        (void)metafile.release(); // the card's now
        return 2;
    }
    return 1;
}

CVxParts* CKadri7View::PlaceReplacement(std::unique_ptr<CVxParts> replacement, CVxParts& old)
{
    replacement->SetPage(m_card);
    // The reference part is the one just before old. It is null when old is at index 0 or not
    // found (-1).
    const int32_t index = m_card->IndexOfPart(&old);
    CVxParts* placed = replacement.release();
    m_card->InsertPartBelow(placed, index > 0 ? m_card->GetPartAt(index - 1) : nullptr);
    m_card->Select(placed, 0);
    return placed;
}

// The photo route: loads a raster picture (metafile paths refused), turns and sizes it to cover
// the card, shifts it by half its size and adds it to the card.
int32_t CKadri7View::LoadPictureAndInsert(CVxParts* part)
{
    auto* picture = dynamic_cast<CVxImageParts*>(part);
    if (!picture || !m_card || picture->GetDib() || picture->GetPath().empty() || IsMetafilePath(picture->GetPath()))
        return 0;
    const std::optional<std::filesystem::path> file = ResolvePictureFile(picture->GetPath(), PictureFolder());
    const CVxImageItem::PhotoCdOptions options = [this](int32_t& resolution, int32_t& colour) {
        return GetPhotoCdOptions(resolution, colour);
    };
    if (!file || !picture->LoadPicture(picture->GetPath(), *file, &options))
        return 0;
    m_host->PushUndo();
    for (CVxParts* selected : std::vector<CVxParts*>(m_card->GetSelection()))
        InvalidatePart(selected);
    m_card->Deselect(nullptr);
    // Angle and box come from the same card and picture sizes, so the exchanged sides match the
    // chosen turn.
    OrientPictureToCard(picture);
    SizePictureToCard(picture);
    const DRect box = picture->GetRectPoints();
    // Shifts by minus half the box, truncated. For a 91 by 55 box this moves it by -45 and -27,
    // centring it on its former top-left corner.
    picture->Offset(std::trunc(-box.Width() / 2), std::trunc(-box.Height() / 2));
    picture->SetPage(m_card);
    m_card->AddPart(picture);
    // In the sheet view the whole view is repainted, otherwise only the picture's area.
    if (m_sheetView)
        InvalidateAll(true);
    else
        InvalidatePart(picture);
    SetDocModified();
    if (PartsListEdits* list = m_frame ? m_frame->ShownPartsList() : nullptr)
        list->AddPart(picture);
    OnSelectionChanged();
    return 1;
}

void CKadri7View::OrientPictureToCard(CVxParts* part)
{
    auto* picture = dynamic_cast<CVxImageParts*>(part);
    if (!picture || !m_card || !picture->GetDib())
        return;
    const CDIB& dib = *picture->GetDib();
    picture->SetAngle(PhotoAngleOnCard(m_doc.GetCardSize(m_card), dib.Width(), dib.Height()));
}

void CKadri7View::SizePictureToCard(CVxParts* part)
{
    auto* picture = dynamic_cast<CVxImageParts*>(part);
    if (!picture || !m_card || !picture->GetDib())
        return;
    const CDIB& dib = *picture->GetDib();
    const DPoint size = PhotoBoxOnCard(m_doc.GetCardSize(m_card), dib.Width(), dib.Height());
    const DRect box = picture->GetRectPoints();
    picture->SetRectPoints({box.left, box.top, box.left + size.x, box.top + size.y});
}

int32_t CKadri7View::InsertScannedImage()
{
    if (!m_card || !m_frame)
        return 0;
    DibBlock scanned = m_frame->AcquireFromScanner(window());
    // The window is reactivated after the scanner interaction, even when nothing was scanned.
    window()->activateWindow();
    if (scanned.empty())
        return 0;
    auto picture = std::make_unique<CVxImageParts>();
    if (!picture->SetPictureDib(std::move(scanned)))
        return 0;
    // The undo snapshot is taken only once the scan has produced a usable picture.
    m_host->PushUndo();
    if (m_profile.GetInt("Config", "ImageLUTrans", 0) != 0)
        picture->MakeTopLeftTransparent();
    const DPoint maximum = m_doc.GetCardSize(m_card);
    picture->FitNaturalSize(&maximum, m_host.get());
    // The raw pointer is handed to AddInsertedPart; the unique_ptr gives up ownership.
    AddInsertedPart(picture.release(), true, true);
    return 1;
}

void CKadri7View::SelectTwainSource()
{
    if (m_frame)
        m_frame->ChooseScanner(window());
}

int32_t CKadri7View::IsDecoFramePicture(CVxParts* part) { return part_kind::IsDecoFrame(part) ? 1 : 0; }

// Returns 0 for anything that is not a decorative-frame picture. A given item also sets the
// pattern before the frame is recoloured.
int32_t CKadri7View::SetDecoFrameFill(CVxParts* part, const FILL_PARAM& fill, CVxImageItem* item)
{
    auto* frame = dynamic_cast<CVxImageParts*>(part);
    if (!frame || !frame->IsDecoFrame())
        return 0;
    m_host->PushUndo();
    frame->SetFrameFill(fill);
    if (item)
        frame->SetFramePattern(*item);
    frame->RecolourFrame();
    if (m_sheetView)
        InvalidateAll(true);
    else
        InvalidatePart(frame);
    return 1;
}
