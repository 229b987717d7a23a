#pragma once
// PhotoFrameStyleLogic: the rules of the decorative-frame fill page without
// its widgets: the choice (solid colour, gradient or pattern picture), the
// current colour, the page's own fill block and pattern picture, and the
// gradient being edited with its style cell and colour samples. Angle and
// centre are kept as whole numbers.
#include "app/ui/controls/GradientPickerModel.h"
#include "framework/params/DrawParams.h"
#include "pictures/ImageItem.h"

#include <filesystem>
#include <memory>

class PhotoFrameStyleLogic {
public:
    enum Choice : int32_t { kSolid = 0, kGradient = 1, kPicture = 2 };
    static constexpr COLORREF kNoColour = 0xFFFFFFFF;
    // The two stops a reset gives.
    static constexpr COLORREF kResetFirst = 0x090000, kResetLast = 0xFFFFFF;

    PhotoFrameStyleLogic();

    // A frame's fill into the page: the block copied, a copy of the pattern
    // item (or none), the choice by the fill type (types other than solid,
    // gradient and picture leave it), the colour and the gradient with its
    // style cell.
    void SetFill(const FILL_PARAM& fill, const CVxImageItem* pattern);
    // The page's choice written into a block the caller prepared: the fill
    // type and, by the choice, the colour or the gradient (all but the
    // bitmap side); with the picture choice the page's pattern item (the
    // page keeps it), else pattern is left alone.
    void WriteFill(FILL_PARAM& fill, CVxImageItem*& pattern) const;

    // A radio chosen: true when the choice changed.
    bool Choose(int32_t newChoice);
    bool HasPatternPicture() const { return pattern && pattern->GetDib(); }
    // A change is reported to the owner unless the picture choice has no
    // picture yet.
    bool ShouldNotify() const { return choice != kPicture || HasPatternPicture(); }
    // The page can be left unless the picture choice has no pattern item.
    bool CanLeave() const { return choice != kPicture || pattern; }
    // The picture file loaded as the pattern; a failed load changes nothing.
    bool LoadPattern(const std::filesystem::path& file);

    int32_t choice = kSolid;
    COLORREF colour = kNoColour;
    FILL_PARAM fill;
    std::unique_ptr<CVxImageItem> pattern;
    GradientPickerModel gradient;
};
