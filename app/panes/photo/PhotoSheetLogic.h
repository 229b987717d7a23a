#pragma once
// PhotoSheetLogic: the photo sheet without widgets. It keeps the edited
// background, a deep copy of the card's background that the pages read and
// write, and turns each change the pages report into a change of the card's
// background: a new photo, the photo removed, or the adjustments applied.
// Every change is one undo step; a change of the photo the card already
// shows changes the card's background object in place.
#include "framework/params/DrawParams.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CVxBackGround;

class PhotoSheetLogic {
public:
    struct Target {
        // The current card's background, or null.
        std::function<CVxBackGround*()> currentBackground;
        // Replaces the card's background after an undo snapshot (a
        // background without fill removes it); non-zero on success, and
        // the card owns a background with a fill.
        std::function<int32_t(CVxBackGround*)> commit;
        // After an undo snapshot the card's background takes the settings
        // of the given one and is fitted to the card again.
        std::function<int32_t(const CVxBackGround&)> commitInPlace;
        // The card rectangle of the editing view; empty without one.
        std::function<DRect()> cardRect;
    };
    // What the pages answer.
    struct Pages {
        // The photo file page's selected path into path (CP932); with
        // reset the edited background's fill kind follows it. False before
        // the page was made.
        std::function<bool(std::string& path, bool reset)> copySelectedPath;
        // The adjustment page's controls into the edited background.
        std::function<void()> storeStyle;
        // A new photo is about to be applied (the adjustment page may
        // reset its crop).
        std::function<void(bool hasPath)> onNewPicture;
    };
    enum Kind : int32_t { kPhotoFile = 0, kFrame = 1, kAdjusted = 2, kFrameFill = 3, kFavoritePhoto = 9, kFavoriteFrame = 10 };

    explicit PhotoSheetLogic(Target target, Pages pages = Pages());
    void SetPages(Pages pages) { m_pages = std::move(pages); }
    ~PhotoSheetLogic();

    // A path no file can have: "keep the current photo".
    static const std::string& PathMarker();
    // 0 fit the height, 1 fit the width (whichever covers the card); the
    // fallback when the card or the picture has no size.
    static int32_t FitByAspect(const DRect& card, int32_t w, int32_t h, int32_t fallback);

    // The card's background (or none) copied into the edited background; a
    // photo whose fit was never decided is decided by aspect, in the card's
    // own background too.
    void LoadBackground(CVxBackGround* cardBackground);
    CVxBackGround* Edited() const { return m_edited.get(); }

    // Fills out from the edited background after the pages stored into it;
    // path in/out as the pages' selected path.
    void BuildBackground(CVxBackGround& out, std::string& path);
    // Kinds 0 (the file page's photo), 2 (adjustments), 9 (the favourite
    // photo at favouritePath). 1 when the card changed.
    int32_t ChangePhoto(int32_t kind, const std::string& favoritePath);

private:
    Target m_target;
    Pages m_pages;
    std::unique_ptr<CVxBackGround> m_edited;
};
