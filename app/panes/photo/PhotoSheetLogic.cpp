/*
 * Turns what the photo sheet's pages report into changes of the card's background. LoadBackground
 * copies the card's background into m_edited. The pages write into m_edited through storeStyle,
 * and BuildBackground reads it back into a fresh background. ChangePhoto loads a chosen photo,
 * shares its picture into both that fresh background and m_edited, then edits the card's
 * background in place, replaces it or removes it through the Target callbacks. The Pages callbacks
 * are tested before each call, but the Target callbacks are called directly, so all four must be
 * set before LoadBackground or ChangePhoto.
 */
#include "app/panes/photo/PhotoSheetLogic.h"

#include "app/panes/background/BackGroundSheetLogic.h"
#include "framework/bitmap/Dib.h"
#include "framework/parts/BackGround.h"
#include "platform/core/Cp932.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"

#include <QString>

namespace {
constexpr uint32_t kPhotoNotLoaded = 42244; // "写真の読み込ができません。"

// Moves the clone out of its CVxParts holder into a CVxBackGround holder without freeing it in
// between; share is passed to Clone as given.
std::unique_ptr<CVxBackGround> Copy(const CVxBackGround& background, int32_t share)
{
    std::unique_ptr<CVxParts> copy = const_cast<CVxBackGround&>(background).Clone(share);
    return std::unique_ptr<CVxBackGround>(static_cast<CVxBackGround*>(copy.release()));
}

// Null when the background has no image item or the item has no bitmap; callers test for null
// before reading sizes.
const CDIB* DecodedPicture(const CVxBackGround& background)
{
    const auto& item = background.GetImageItem();
    return item ? item->GetDib() : nullptr;
}

// Only the last four characters count, in any case: "photo.pcd" gives ".PCD" and matches, while a
// path shorter than four characters never does.
bool IsPhotoCdPath(const std::string& path)
{
    return path.size() >= 4 && QString::fromLatin1(path.substr(path.size() - 4).c_str()).toUpper() == ".PCD";
}

// The picture of source shared by target, which becomes a picture background.
void SharePicture(CVxBackGround& target, const CVxBackGround& source, const std::string& path)
{
    target.SetImageItem(source.GetImageItem() ? source.GetImageItem()->ClonePicture() : nullptr);
    // Only the fill mode is changed; the other FILL_PARAM settings of target stay as they were.
    FILL_PARAM fill = target.GetFill();
    fill.mode = fillPicture;
    target.SetFill(fill);
    target.SetPath(path);
}

// Whether the card's background shows the edited background's picture, so
// that the change goes into it in place.
bool ShowsSamePicture(const CVxBackGround& current, const CVxBackGround& edited)
{
    // A colour fill or no fill on either side means the card is replaced rather than edited in
    // place.
    if (current.GetFill().mode != fillPicture || edited.GetFill().mode != fillPicture)
        return false;
    // Paths are converted from CP932 to UTF-8 first, so the case-insensitive comparison works on
    // characters rather than CP932 bytes.
    if (QString::fromStdString(cp932::ToUtf8(current.GetPath()))
            .compare(QString::fromStdString(cp932::ToUtf8(edited.GetPath())), Qt::CaseInsensitive) != 0)
        return false;
    // An equal path is not enough: both pictures must be decoded and agree in byte block size,
    // width and height.
    const CDIB* a = DecodedPicture(current);
    const CDIB* b = DecodedPicture(edited);
    return a && b && a->Block().size() == b->Block().size() && a->Width() == b->Width() &&
           a->Height() == b->Height();
}
} // namespace

// m_edited starts non-null, so Edited() can be read before LoadBackground.
PhotoSheetLogic::PhotoSheetLogic(Target target, Pages pages)
    : m_target(std::move(target)), m_pages(std::move(pages)), m_edited(std::make_unique<CVxBackGround>())
{
}

PhotoSheetLogic::~PhotoSheetLogic() = default;

// The explicit length keeps all 14 bytes, including both control bytes; the static is built once
// on first use.
const std::string& PhotoSheetLogic::PathMarker()
{
    static const std::string marker("\x01<keep photo>\x01", 14);
    return marker;
}

int32_t PhotoSheetLogic::FitByAspect(const DRect& card, int32_t w, int32_t h, int32_t fallback)
{
    return BackGroundSheetLogic::FitByAspect(card, w, h, fallback);
}

void PhotoSheetLogic::LoadBackground(CVxBackGround* card)
{
    // Without a card, the edited background starts empty and what was edited before is dropped.
    if (!card) {
        m_edited = std::make_unique<CVxBackGround>();
        return;
    }
    // Only a decoded picture fill still set to fitCover is refitted. The card's own background is
    // changed before the copy, so card and copy agree.
    if (const CDIB* dib = DecodedPicture(*card);
        dib && card->GetFill().mode == fillPicture && card->GetFitMode() == CVxBackGround::fitCover)
        card->SetFitMode(FitByAspect(m_target.cardRect(), dib->Width(), dib->Height(), card->GetFitMode()));
    m_edited = Copy(*card, 1);
}

void PhotoSheetLogic::BuildBackground(CVxBackGround& out, std::string& path)
{
    // The marker means "keep the current photo": path is emptied for copySelectedPath to fill, and
    // reset is false so the fill kind stays. Any other path, empty included, makes the fill kind
    // follow the page.
    const bool reset = path != PathMarker();
    if (!reset)
        path.clear();
    if (m_pages.copySelectedPath)
        m_pages.copySelectedPath(path, reset);
    // The adjustment page stores its controls into m_edited before the fields below are read from
    // it, so out gets the latest settings.
    if (m_pages.storeStyle)
        m_pages.storeStyle();
    // Only fill, picture block, fit mode and block effect are copied; the image item and path are
    // left to the caller.
    out.SetFill(m_edited->GetFill());
    out.SetPictureBlock(m_edited->GetPictureBlock());
    out.SetFitMode(m_edited->GetFitMode());
    out.SetBlockEffect(m_edited->GetBlockEffect());
}

int32_t PhotoSheetLogic::ChangePhoto(int32_t kind, const std::string& favoritePath)
{
    // Kinds 0 and 9 bring a new photo; every other kind only rebuilds from the edited background.
    const bool newPhoto = kind == kPhotoFile || kind == kFavoritePhoto;
    std::unique_ptr<CVxBackGround> loaded;
    if (newPhoto) {
        std::string photo = favoritePath;
        // For the file page, favoritePath is ignored and the page's selection is used; photo stays
        // empty if the page is not made yet.
        if (kind == kPhotoFile) {
            photo.clear();
            if (m_pages.copySelectedPath)
                m_pages.copySelectedPath(photo, false);
        }
        // An empty path loads nothing and leaves loaded null, so the change below is handled like
        // an adjustment or removal, not a new picture.
        if (!photo.empty()) {
            loaded = std::make_unique<CVxBackGround>();
            // A load that reports success but leaves no image item also fails, and 0 is returned
            // before the card or m_edited is touched.
            if (!BackGroundSheetLogic::LoadPictureFile(cp932::ToUtf8(photo), *loaded) || !loaded->GetImageItem()) {
                // The Photo CD reader tells of its own failures.
                if (!IsPhotoCdPath(photo))
                    message_box::Show(string_table::Load(kPhotoNotLoaded), message_box::iconExclamation);
                return 0;
            }
        }
        // Runs before the picture is shared into m_edited, so at this point m_edited still holds
        // the previous photo's path.
        if (m_pages.onNewPicture)
            m_pages.onNewPicture(!photo.empty());
    }

    auto background = std::make_unique<CVxBackGround>();
    // Kind 2 passes the marker, so BuildBackground keeps the fill kind. Other kinds pass an empty
    // path, which lets the fill kind follow the page.
    std::string path = kind == kAdjusted ? PathMarker() : std::string();
    BuildBackground(*background, path);
    // A favourite's own path replaces whatever the file page reported.
    if (kind == kFavoritePhoto)
        path = favoritePath;
    // The loaded photo goes into m_edited too, so later adjustments start from it. The fit is
    // stretch unless the card rectangle has a size; for example, an empty rectangle leaves
    // stretch.
    if (newPhoto && loaded && !path.empty()) {
        SharePicture(*background, *loaded, path);
        SharePicture(*m_edited, *loaded, path);
        background->SetFitMode(CVxBackGround::fitStretch);
        const DRect card = m_target.cardRect();
        if (const CDIB* dib = DecodedPicture(*loaded); dib && card.Width() > 0 && card.Height() > 0) {
            background->SetFitMode(FitByAspect(card, dib->Width(), dib->Height(), CVxBackGround::fitStretch));
            m_edited->SetFitMode(background->GetFitMode());
        }
    } else if (background->GetFill().mode == fillPicture && m_edited->GetImageItem()) {
        // Adjustments while the card shows another background: the edited
        // photo with its settings.
        background->SetImageItem(m_edited->GetImageItem()->ClonePicture());
        background->SetPath(m_edited->GetPath());
        background->SetFill(m_edited->GetFill());
    }
    // A background left with fillNone means the card's background is removed.
    const bool keep = background->GetFill().mode != fillNone;

    CVxBackGround* current = m_target.currentBackground();
    // Because m_edited already carries a new photo's path here, in-place editing happens only when
    // the card shows that same file with an equal picture size; background is then freed on
    // return.
    if (keep && current && ShowsSamePicture(*current, *m_edited))
        return m_target.commitInPlace(*background) ? 1 : 0;
    // Removing when the card has no background, or only an unfilled one, changes nothing and
    // returns 0 without any undo step.
    if (!keep && (!current || current->GetFill().mode == fillNone))
        return 0;
    if (!m_target.commit(background.get()))
        return 0;
    // A kept background now belongs to the card and must not be freed; a removal's background is
    // freed on return.
    if (keep)
        (void)background.release(); // the card's now
    return 1;
}
