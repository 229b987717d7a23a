// Pictures brought onto the card from files: the picture file named by a new
// picture object is loaded (a metafile becomes a metafile object), sized to
// its natural size within the card and added at the card's centre.
#include "app/document/Kadri7Doc.h"
#include "framework/parts/PartsPage.h"
#include "pictures/ImageParts.h"
#include "pictures/MissingPicture.h"
#include "pictures/SelPcd.h"
#include "pictures/WmfParts.h"
#include "platform/core/Profile.h"
#include "view/Kadri7Event.h"
#include "view/Kadri7View.h"

int32_t CKadri7View::GetPhotoCdOptions(int32_t& resolution, int32_t& colour)
{
    return AskPhotoCdOptions(m_profile, window(), resolution, colour);
}

int32_t CKadri7View::LoadPictureIntoPart(CVxParts* part)
{
    auto* picture = dynamic_cast<CVxImageParts*>(part);
    if (!picture || !m_card || picture->GetDib() || picture->GetPath().empty())
        return 0;
    const std::string stored = picture->GetPath();
    const std::string extension = PictureExtension(stored);
    std::unique_ptr<CVxWmfParts> metafile;
    CVxParts* placed = picture;
    if (extension == ".WMF" || extension == ".EMF") {
        metafile = std::make_unique<CVxWmfParts>();
        if (!metafile->LoadFile(StoredPathToFile(stored, PictureSearchBases())))
            return 0;
        placed = metafile.get();
    } else {
        const CVxImageItem::PhotoCdOptions options = [this](int32_t& resolution, int32_t& colour) {
            return GetPhotoCdOptions(resolution, colour);
        };
        if (!picture->LoadPicture(stored, &options))
            return 0;
        if (m_profile.GetInt("Config", "ImageLUTrans", 0) != 0)
            picture->MakeTopLeftTransparent();
    }
    m_host->PushUndo();
    // A selected picture is not offered for replacement: the replacement
    // dialog is not part of this program yet, so the picture always comes
    // as a new object.
    // Within the card, in the sheet view too.
    const DPoint maximum = m_doc.GetCardSize(m_card);
    placed->FitNaturalSize(&maximum, m_host.get());
    AddInsertedPart(placed, true, true);
    if (metafile) {
        (void)metafile.release(); // the card's now
        return 2;
    }
    return 1;
}
