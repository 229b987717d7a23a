/*
 * Holds the text sheet's working state without widgets and moves it between defaults and a merge
 * frame. SetDefaults builds a fresh style whose two fonts both use the profile's default face.
 * LoadFrom copies the group, field kind, style, text and block effect from a frame. ApplyTo writes
 * the style and effect back, and writes the text only into a free-text frame. RefreshKind and
 * GetFieldKind keep no state: the first maps a size-mode change to a refresh kind, the second maps
 * a frame group and item to a profile-store group, language and index.
 */
#include "app/panes/text/TextSheetLogic.h"

#include "persons/ProfileStore.h"
#include "platform/core/Profile.h"
#include "resources/StringTable.h"
#include "text/FrameParts.h"

#include <algorithm>

namespace {
constexpr uint32_t kDefaultFaceString = 42047; // "ＭＳ 明朝"
constexpr uint16_t kGivenSize = 2;
} // namespace

std::string TextSheetLogic::DefaultFace()
{
    // The string-table face is only the fallback passed to GetString, so a profile value wins when
    // present; whichever face is chosen goes through FitFaceName.
    return FitFaceName(Profile::User().GetString("Config", "DefaultFontJpn", string_table::Load(kDefaultFaceString)));
}

void TextSheetLogic::SetDefaults()
{
    style = FRAME_TEXT_STYLE();
    const std::string face = DefaultFace();
    style.fontJapanese = FRAME_FONT{face, 0, 0};
    // The Latin font starts with the kAlphaFaceUnused flag set, which
    // text_style::LatinStyleEnabled reads as "follows the Japanese font".
    style.fontAlpha = FRAME_FONT{face, FRAME_FONT::kAlphaFaceUnused, 0};
    // The sheet's text fill has no second colour; the shadow gradient's
    // unused stops are white, the text gradient's black.
    style.fill.color2 = 0;
    // Stops 0 and 1 keep the values of the freshly constructed style; only the stops from index 2
    // on become white.
    std::fill(std::begin(style.shadow.gradient.stopColors) + 2, std::end(style.shadow.gradient.stopColors),
              COLORREF(0xFFFFFF));
    group = 0;
    fieldKind = 0;
    text.clear();
    effect = BLOCK_EFFECT_PARAM{0, 0, edgeAll};
}

void TextSheetLogic::LoadFrom(const CVxFrameParts& frame)
{
    group = frame.GetItemGroup();
    fieldKind = GetFieldKind(group, frame.GetItemIndex());
    style = frame.Style();
    // A free-text frame keeps text the user typed, while every other group shows its item text.
    text = group == frameFreeText ? frame.GetFreeText() : frame.GetItemText();
    effect = frame.GetBlockEffect();
}

void TextSheetLogic::ApplyTo(CVxFrameParts& frame) const
{
    if (frame.GetItemGroup() == frameFreeText)
        frame.SetFreeText(text);
    frame.Style() = style;
    frame.SetBlockEffect(effect);
}

int32_t TextSheetLogic::RefreshKind(uint16_t oldMode, int16_t oldSize, uint16_t newMode, int16_t newSize)
{
    // Example with mode 2: old (2, 120) and new (2, 140) gives kRefreshGrow. Old (0, 120) and new
    // (1, 120) changes the mode outside given size and gives kRefreshLayout. Equal modes outside
    // given size give kRefreshPlain.
    if (newMode == kGivenSize)
        return oldMode != newMode || oldSize != newSize ? kRefreshGrow : kRefreshPlain;
    return newMode != oldMode ? kRefreshLayout : kRefreshPlain;
}

int32_t TextSheetLogic::GetFieldKind(int32_t group, int32_t item)
{
    // Any group not matched below keeps store group -2 and passes the item through unchanged as
    // the index.
    int32_t storeGroup = -2; // names
    int32_t index = item;
    if ((group == frameNameJapanese || group == frameNameEnglish) && item == 2)
        storeGroup = -1, index = 0; // the first picture
    else if (group == framePersonalJapanese || group == framePersonalEnglish)
        storeGroup = 0;
    else if (group == frameCompanyJapanese || group == frameCompanyEnglish)
        storeGroup = 1;
    // language is 1 for the three English groups and 0 otherwise, so framePersonalEnglish item 3
    // asks the store for (0, 1, 3).
    const int32_t language = group == frameNameEnglish || group == framePersonalEnglish || group == frameCompanyEnglish;
    return CProfileStore::GetFieldKind(storeGroup, language, index);
}
