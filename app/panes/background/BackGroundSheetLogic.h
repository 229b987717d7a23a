#pragma once
// BackGroundSheetLogic: the background sheet without widgets. It keeps a
// deep copy of the current card's background (the working copy); every
// change makes a new background from the copy and hands it to the card,
// which replaces its background after an undo snapshot. A picture chosen in
// a browser becomes a picture background fitted to the card by aspect.
#include "framework/params/DrawParams.h"
#include "platform/core/WinTypes.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class CVxBackGround;
class Profile;

class BackGroundSheetLogic {
public:
    struct Target {
        // Replaces the card's background after an undo snapshot and takes
        // ownership on success (non-zero).
        std::function<int32_t(CVxBackGround*)> commit;
        // The card rectangle of the editing view; empty without one.
        std::function<DRect()> cardRect;
        // Asks for the product disc holding BKG/bkg.idx; its root or empty.
        std::function<std::filesystem::path()> findDisc;
    };

    explicit BackGroundSheetLogic(Target target);
    ~BackGroundSheetLogic();

    // A deep copy of the background becomes the working copy.
    void Load(const CVxBackGround& background);
    // A picture background of fit mode "cover" is shown as fitting the
    // card's height or width by aspect.
    void ExplicitFit();
    CVxBackGround* Working() const { return m_working.get(); }

    // A copy of the working copy committed; the working copy follows it.
    int32_t CommitPageChange();
    // A background made elsewhere from the working copy, committed.
    int32_t CommitAdjusted(std::unique_ptr<CVxBackGround> background);
    // The working copy made a solid or gradient background and committed.
    int32_t CommitSolid(COLORREF colour);
    int32_t CommitGradient(const GRADIENT_PARAM& gradient);
    // The file (CP932) as a picture background; 0 when it is missing or
    // cannot be read, and nothing changes.
    int32_t ApplyImageFile(const std::string& path);

    // 0 fit the height, 1 fit the width: whichever covers the card; the
    // fallback when the card or the picture has no size.
    static int32_t FitByAspect(const DRect& card, int32_t w, int32_t h, int32_t fallback);
    // The adjustment page's settings, stored into every background made.
    std::function<void(CVxBackGround&)> storeStyle;

    // The Photo CD size and colour codes of the profile's choices.
    static void GetPcdOptions(const Profile& profile, int32_t& sizeCode, int32_t& colourCode);
    // Decodes a picture file into the background; 0 when it cannot.
    static int32_t LoadPictureFile(const std::filesystem::path& file, CVxBackGround& background);
    // A stored path below the program's BKG folder that is missing there:
    // the same path below the disc's BKG folder, or empty.
    std::filesystem::path OnDisc(const std::filesystem::path& file) const;

private:
    int32_t Commit(std::unique_ptr<CVxBackGround> background);

    Target m_target;
    std::unique_ptr<CVxBackGround> m_working;
};
