/*
 * Finds and caches, per character, the installed face that fontconfig would use for it in Japanese
 * text. FallbackFaceFor looks the character up in a map under a mutex and asks FindFallbackFace
 * only on the first request. Empty answers are stored too, so a character without a face is not
 * searched again.
 */
#include "platform/gdi/FallbackFace.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <mutex>

namespace {

FallbackFace FindFallbackFace(char32_t character)
{
    // Character 0, or a fontconfig that fails to initialise, gives the empty answer.
    if (character == 0 || !FcInit())
        return {};
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    std::unique_ptr<FcCharSet, decltype(&FcCharSetDestroy)> characters(FcCharSetCreate(), FcCharSetDestroy);
    FcCharSetAddChar(characters.get(), FcChar32(character));
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, characters.get());
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    // Configuration and default substitutions fill in the pattern before sorting, as fontconfig
    // expects of a query.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> sorted(
        FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result), FcFontSetDestroy);
    if (!sorted)
        return {};
    for (int i = 0; i < sorted->nfont; ++i) {
        const FcPattern* font = sorted->fonts[i];
        FcCharSet* has = nullptr;
        FcBool outline = FcFalse;
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        int index = 0;
        // The getters return pointers into the sorted set; file and family are copied into the
        // answer before that set is destroyed.
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetHasChar(has, character) ||
            FcPatternGetBool(font, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline ||
            FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch)
            continue;
        // A face without an index keeps index 0.
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        return {reinterpret_cast<const char*>(file), index, QString::fromUtf8(reinterpret_cast<const char*>(family))};
    }
    return {};
}

} // namespace

const FallbackFace& FallbackFaceFor(char32_t character)
{
    static std::mutex mutex;
    static std::map<char32_t, FallbackFace> answers;
    std::lock_guard lock(mutex);
    const auto found = answers.find(character);
    if (found != answers.end())
        return found->second;
    // Map nodes stay in place and are never erased, so the returned reference remains valid for
    // the rest of the run.
    return answers.emplace(character, FindFallbackFace(character)).first->second;
}
