/*
 * Keeps the state of the frame fill page apart from its widgets. The constructor starts from a
 * black solid fill whose gradient runs from black to white. SetFill copies a frame's fill and
 * pattern in and derives the radio choice and the colour from them. Choose and LoadPattern each
 * change one part, and WriteFill puts the chosen kind back into the caller's block. The gradient
 * model is reloaded from the block whenever a whole fill is taken in.
 */
#include "app/panes/photo/PhotoFrameStyleLogic.h"

#include "framework/params/GradientFill.h"

namespace {
// The reset stops come from the class constants, and wholeNumbers keeps the edited angle and
// centre whole.
GradientPickerModel::Options FrameGradientOptions()
{
    GradientPickerModel::Options options;
    options.resetFirst = PhotoFrameStyleLogic::kResetFirst;
    options.resetLast = PhotoFrameStyleLogic::kResetLast;
    options.wholeNumbers = true;
    return options;
}

// The page's fill before a frame's fill is pushed in: black, with the
// gradient running from black to white.
FILL_PARAM InitialFill()
{
    FILL_PARAM fill;
    fill.mode = fillSolid;
    fill.faceColor = 0x000000;
    fill.patternColor = 0xFEFEFE;
    fill.stopColors[0] = 0x000000;
    fill.stopColors[1] = 0xFFFFFF;
    return fill;
}
} // namespace

PhotoFrameStyleLogic::PhotoFrameStyleLogic() : fill(InitialFill()), gradient(FrameGradientOptions())
{
    // The picker model starts from the block's gradient rather than its own defaults, so choosing
    // the gradient before any frame's fill arrives shows black to white.
    gradient.LoadGradient(GetGradient(fill));
}

void PhotoFrameStyleLogic::SetFill(const FILL_PARAM& value, const CVxImageItem* item)
{
    fill = value;
    // The page holds its own clone, so the frame's item can change without touching the page's
    // pattern; a null item drops the previous one.
    pattern = item ? item->Clone() : nullptr;
    switch (fill.mode) {
    case fillSolid: choice = kSolid; break;
    case fillGradient: choice = kGradient; break;
    case fillPicture: choice = kPicture; break;
    // An unknown fill type leaves the earlier choice in place.
    default: break;
    }
    colour = fill.faceColor;
    gradient.LoadGradient(GetGradient(fill));
}

void PhotoFrameStyleLogic::WriteFill(FILL_PARAM& out, CVxImageItem*& outPattern) const
{
    switch (choice) {
    case kSolid:
        out.mode = fillSolid;
        out.faceColor = colour;
        break;
    case kGradient: {
        out.mode = fillGradient;
        // The tile side the caller prepared is saved around PutGradient and put back, so only the
        // gradient fields of the block change.
        const int32_t side = out.tileSide;
        PutGradient(out, gradient.gradient);
        out.tileSide = side;
        break;
    }
    default:
        out.mode = fillPicture;
        // This is a raw pointer into the page's unique_ptr. The caller must not delete it, and it
        // is replaced by the next SetFill or successful LoadPattern.
        outPattern = pattern.get();
        break;
    }
}

bool PhotoFrameStyleLogic::Choose(int32_t newChoice)
{
    // Re-choosing the current kind and any value outside 0..2 both return false. For example,
    // Choose(1) while at 1 reports no change.
    if (newChoice == choice || newChoice < kSolid || newChoice > kPicture)
        return false;
    choice = newChoice;
    return true;
}

bool PhotoFrameStyleLogic::LoadPattern(const std::filesystem::path& file)
{
    auto loaded = std::make_unique<CVxImageItem>();
    // The new item replaces the old one only after it has loaded.
    if (!loaded->LoadFile(file, nullptr))
        return false;
    pattern = std::move(loaded);
    return true;
}
