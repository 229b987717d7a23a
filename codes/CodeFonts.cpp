/*
 * Creates the font as asked and, only when that fails, tries once more with the default face
 * written into it.
 */
#include "codes/CodeFonts.h"

#include "platform/core/Cp932.h"

std::optional<GdiFont> CreateFontOrDefault(LOGFONTA font)
{
    if (std::optional<GdiFont> made = GdiFont::Create(font))
        return made;
    CopyFaceField(font.lfFaceName, sizeof(font.lfFaceName), Sjis("ＭＳ 明朝"));
    return GdiFont::Create(font);
}
