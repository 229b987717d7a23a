/*
 * Holds a working copy of the card's background and turns each edit into a new background handed
 * to the Target's commit. Every commit path ends in Commit. On success the card owns the handed
 * object and the working copy is reloaded as a deep copy of it, so a pointer from Working() taken
 * before a commit no longer points at the current copy. A picture file is decoded into a fresh
 * background that takes the working copy's fill, the adjustment page's style and a fit chosen by
 * aspect. A missing file below the program's BKG folder is looked for on the disc.
 */
#include "app/panes/background/BackGroundSheetLogic.h"

#include "framework/bitmap/Dib.h"
#include "framework/bitmap/ImageEffect.h"
#include "framework/params/GradientFill.h"
#include "framework/parts/BackGround.h"
#include "pictures/PhotoCdSettings.h"
#include "pictures/SelPcd.h"
#include "platform/core/Cp932.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/Profile.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "platform/core/PathText.h"

#include <QString>

namespace {
constexpr COLORREF kPrintOnlyTransparent = 0xFEFEFE;

std::unique_ptr<CVxBackGround> DeepCopy(const CVxBackGround& background)
{
    // Clone is not const, hence the cast; the result is cast down to a background.
    std::unique_ptr<CVxParts> copy = const_cast<CVxBackGround&>(background).Clone(0);
    return std::unique_ptr<CVxBackGround>(static_cast<CVxBackGround*>(copy.release()));
}

// The program's own background folder, as the start of the paths below it.
QString OwnFolderPrefix()
{
    // The trailing '/' keeps a sibling such as "BKG2/x.bmp" from matching the "BKG/" prefix.
    return path_text::ForQt((ProgramFolders::ProgramDataFolder() / "BKG").lexically_normal()) + '/';
}

const CDIB* DecodedPicture(const CVxBackGround& background)
{
    const auto& item = background.GetImageItem();
    return item ? item->GetDib() : nullptr;
}
} // namespace

BackGroundSheetLogic::BackGroundSheetLogic(Target target) : m_target(std::move(target))
{
    // Working() is never null, even before the first Load.
    m_working = std::make_unique<CVxBackGround>();
}

BackGroundSheetLogic::~BackGroundSheetLogic() = default;

void BackGroundSheetLogic::Load(const CVxBackGround& background)
{
    // When the copy fails, the previous working copy stays.
    if (auto copy = DeepCopy(background))
        m_working = std::move(copy);
}

int32_t BackGroundSheetLogic::FitByAspect(const DRect& card, int32_t w, int32_t h, int32_t fallback)
{
    // With a card or picture of no size, the caller's fallback is used.
    if (w <= 0 || h <= 0 || card.Width() <= 0 || card.Height() <= 0)
        return fallback;
    // Compared as products: a picture of the card's exact proportions must
    // not fall either way by a rounding of the two quotients.
    return card.Width() * h <= double(w) * card.Height() ? CVxBackGround::fitHeight : CVxBackGround::fitWidth;
}

void BackGroundSheetLogic::ExplicitFit()
{
    const CDIB* dib = DecodedPicture(*m_working);
    if (!dib || m_working->GetFitMode() != CVxBackGround::fitCover)
        return;
    m_working->SetFitMode(FitByAspect(m_target.cardRect(), dib->Width(), dib->Height(), CVxBackGround::fitCover));
}

int32_t BackGroundSheetLogic::Commit(std::unique_ptr<CVxBackGround> background)
{
    // The raw pointer is taken first; when commit fails or the pointer is null, the unique_ptr
    // deletes the background on return.
    CVxBackGround* handed = background.get();
    if (!handed || !m_target.commit(handed))
        return 0;
    (void)background.release(); // the card's now
    // Once the card owns the object, the working copy becomes a separate deep copy, so later edits
    // never touch the card's background.
    Load(*handed);
    return 1;
}

int32_t BackGroundSheetLogic::CommitPageChange()
{
    std::unique_ptr<CVxBackGround> background = DeepCopy(*m_working);
    // The style goes into the copy that is committed; the working copy receives it through Load in
    // Commit.
    if (background && storeStyle)
        storeStyle(*background);
    return Commit(std::move(background));
}

int32_t BackGroundSheetLogic::CommitAdjusted(std::unique_ptr<CVxBackGround> background)
{
    return Commit(std::move(background));
}

int32_t BackGroundSheetLogic::CommitSolid(COLORREF colour)
{
    // The mode and colour are set on the working copy itself, so they stay there even when the
    // commit fails.
    FILL_PARAM fill = m_working->GetFill();
    fill.mode = fillSolid;
    fill.faceColor = colour;
    m_working->SetFill(fill);
    return CommitPageChange();
}

int32_t BackGroundSheetLogic::CommitGradient(const GRADIENT_PARAM& gradient)
{
    FILL_PARAM fill = m_working->GetFill();
    fill.mode = fillGradient;
    GRADIENT_PARAM value = gradient;
    value.tileSide = fill.tileSide;
    PutGradient(fill, value);
    m_working->SetFill(fill);
    return CommitPageChange();
}

void BackGroundSheetLogic::GetPcdOptions(const Profile& profile, int32_t& sizeCode, int32_t& colourCode)
{
    const PhotoCdSettings settings = PhotoCdSettings::Read(profile);
    int32_t size = settings.imageSize;
    // Only sizes 0 to 3 are converted; any other stored size is passed on as it is.
    if (size >= 0 && size <= 3)
        size = ReadablePhotoCdSize(size);
    PhotoCdCodesOfChoices(size, settings.colour, sizeCode, colourCode);
}

int32_t BackGroundSheetLogic::LoadPictureFile(const std::filesystem::path& file, CVxBackGround& background)
{
    // Defaults for every file that is not a Photo CD picture; only a ".pcd" extension, in any
    // case, reads the user's profile.
    int32_t sizeCode = 3, colourCode = 11;
    if (path_text::ForQt(file.extension()).compare(".pcd", Qt::CaseInsensitive) == 0)
        GetPcdOptions(Profile::User(), sizeCode, colourCode);
    return background.LoadPictureOrMetafile(file, sizeCode, colourCode);
}

std::filesystem::path BackGroundSheetLogic::OnDisc(const std::filesystem::path& file) const
{
    const QString own = OwnFolderPrefix();
    const QString text = path_text::ForQt(file.lexically_normal());
    // Example: "<program data>/BKG/sea/a.bmp" becomes "<disc root>/BKG/sea/a.bmp"; a path outside
    // the folder, or no disc root, gives an empty path.
    if (!text.startsWith(own, Qt::CaseInsensitive))
        return {};
    const std::filesystem::path root = m_target.findDisc ? m_target.findDisc() : std::filesystem::path();
    return root.empty() ? root : root / "BKG" / path_text::FromQt(text.mid(own.size()));
}

int32_t BackGroundSheetLogic::ApplyImageFile(const std::string& path)
{
    auto background = std::make_unique<CVxBackGround>();
    std::filesystem::path file = path_text::FromCp932(path);
    std::error_code error;
    // The error_code overload makes an unreadable path count as missing instead of throwing.
    if (!std::filesystem::exists(file, error)) {
        // A picture of the product disc is looked for there; any other
        // missing file is told.
        const QString own = OwnFolderPrefix();
        if (!path_text::ForQt(file.lexically_normal()).startsWith(own, Qt::CaseInsensitive)) {
            message_box::Show(string_table::Load(own_string::kPictureFileMissing), message_box::iconExclamation);
            return 0;
        }
        // When no disc is found, this returns 0 without the missing-file message.
        if ((file = OnDisc(file)).empty())
            return 0;
    }
    if (!LoadPictureFile(file, *background))
        return 0;
    // The stored path is the file actually read, so a disc path replaces the program-folder path.
    background->SetPath(path_text::ToCp932(file));
    ImageEffect effect = ImageEffect::Unpack(background->GetPictureBlock());
    // Every new picture gets these effect flags and one transparent colour, with the other three
    // slots empty.
    effect.flags = 1;
    effect.transparentColors = {kPrintOnlyTransparent, kNoColor, kNoColor, kNoColor};
    background->SetPictureBlock(effect.Pack());
    // The colour and gradient set before stay for a later switch back.
    FILL_PARAM fill = m_working->GetFill();
    fill.mode = fillPicture;
    background->SetFill(fill);
    // The style is stored first, so the fit set below overrides the page's fit choice.
    if (storeStyle)
        storeStyle(*background);
    const CDIB* dib = DecodedPicture(*background);
    // Without a decoded picture, or when FitByAspect has no sizes, the fit is stretch.
    background->SetFitMode(dib ? FitByAspect(m_target.cardRect(), dib->Width(), dib->Height(), CVxBackGround::fitStretch)
                               : int32_t(CVxBackGround::fitStretch));
    return Commit(std::move(background));
}
