/*
 * Helpers for the text style page that keep no state. They convert between the stored character
 * size (tenths of a point in an int16_t) and its display text, and match that text against the
 * standard size list. They also decide when the size and Latin style controls are enabled. While
 * the Latin font's kAlphaFaceUnused flag is set, they keep its face and style copied from the
 * Japanese font.
 */
#include "app/panes/text/TextStyleLogic.h"

#include "framework/dc/FontFaceList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace text_style {

std::string SizeText(int16_t charSize)
{
    char buffer[32];
    // A size with tenths prints with one decimal (105 gives "10.5"); a whole size uses integer
    // division (140 gives "14").
    if (charSize % 10 != 0)
        std::snprintf(buffer, sizeof buffer, "%-.1f", charSize / 10.0);
    else
        std::snprintf(buffer, sizeof buffer, "%d", charSize / 10);
    return buffer;
}

std::optional<double> TypedSize(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    // strtod reads only a leading number, so "12pt" gives 12. Text with no number gives 0, which
    // the range check refuses.
    const double value = std::strtod(text.c_str(), nullptr);
    if (value < 1.0 || value > 999.0)
        return std::nullopt;
    return value;
}

int16_t SizeFromText(const std::string& text)
{
    // Through "%.1f", as the page keeps the typed size, then truncated.
    char buffer[64];
    // Rounding through "%.1f" comes first, so "12.34" becomes "12.3" and then 123 tenths. The 1e-6
    // stops a product such as 12.3 × 10, which can land just under 123 in binary, from truncating
    // to 122.
    std::snprintf(buffer, sizeof buffer, "%.1f", std::strtod(text.c_str(), nullptr));
    const double tenths = std::trunc(std::strtod(buffer, nullptr) * 10.0 + 1e-6);
    // The clamp keeps the result inside the int16_t range before the cast.
    return int16_t(std::clamp(tenths, -32768.0, 32767.0));
}

int32_t FindSizeInList(const std::string& text)
{
    const double value = std::strtod(text.c_str(), nullptr);
    // Only whole numbers can match: empty text or "10.5" gives -1, while "12" finds the entry
    // equal to 12.
    if (text.empty() || value != std::trunc(value))
        return -1;
    const auto sizes = CFontFaceList::StandardSizes();
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i] == int32_t(value))
            return int32_t(i);
    return -1;
}

int32_t SizeListSelection(const std::string& text, uint16_t sizeMode, bool bound)
{
    // A bound frame outside given-size mode shows no list selection; in every other case the
    // selection follows the text.
    return sizeMode != kGivenSize && bound ? -1 : FindSizeInList(text);
}

bool SizeControlsEnabled(bool bound, uint16_t sizeMode) { return !bound || sizeMode == kGivenSize; }

bool LatinStyleEnabled(const FRAME_TEXT_STYLE& style)
{
    return (style.fontAlpha.flags & FRAME_FONT::kAlphaFaceUnused) == 0;
}

bool LatinShownAsJapanese(const FRAME_TEXT_STYLE& style) { return style.fontAlpha.face == style.fontJapanese.face; }

void SyncLatinFont(FRAME_TEXT_STYLE& style)
{
    // With the flag clear, the Latin font has its own face and is left alone. With the flag set,
    // face and all style bits (underline, bold, italic) are copied.
    if (LatinStyleEnabled(style))
        return;
    style.fontAlpha.face = style.fontJapanese.face;
    style.fontAlpha.style = style.fontJapanese.style;
}

void SetBit(uint16_t& bits, uint16_t bit, bool on) { bits = on ? uint16_t(bits | bit) : uint16_t(bits & ~bit); }

// Setting the flag and then syncing makes the Latin font a copy of the Japanese one. Clearing the
// flag stores the fitted ownFace and leaves the Latin style bits as they were.
void SetLatinFollows(FRAME_TEXT_STYLE& style, bool follows, const std::string& ownFace)
{
    SetBit(style.fontAlpha.flags, FRAME_FONT::kAlphaFaceUnused, follows);
    if (follows)
        SyncLatinFont(style);
    else
        style.fontAlpha.face = FitFaceName(ownFace);
}

} // namespace text_style
