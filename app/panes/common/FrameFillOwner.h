#pragma once
// What the decorative-frame fill page needs of the sheet that hosts it: the
// frame object on the card (to reload the fill from and to tell whether it
// can be recoloured) and where its changes go.
#include <cstdint>

class CVxImageParts;

class CFrameFillOwner {
public:
    // PageChanged kind of a new frame fill; the owner reads the page's fill
    // back with GetFill and applies it to its frame.
    static constexpr int32_t kFrameFillChanged = 3;

    // The current decorative frame on the card, or null.
    virtual CVxImageParts* GetCurrentFrame() = 0;
    virtual void PageChanged(int32_t kind, int32_t argument) = 0;

protected:
    ~CFrameFillOwner() = default;
};
