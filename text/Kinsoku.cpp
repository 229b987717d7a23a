/*
 * Builds the two line-breaking sets once each from literal text converted to CP932 codes, and
 * tests a code against them by linear search.
 */
#include "text/Kinsoku.h"

#include "platform/core/Cp932.h"
#include "platform/gdi/GdiFont.h"

#include <algorithm>

namespace kinsoku {
namespace {
std::vector<uint32_t> CodesOf(const char* utf8)
{
    return Cp932Codes(Sjis(utf8));
}
} // namespace

const std::vector<uint32_t>& NoStartCodes()
{
    // Built on first call. Both full-width and half-width forms are listed, so either code
    // matches.
    static const std::vector<uint32_t> codes =
        CodesOf("、。，．？！ー’”）〕］｝〉》」』】ぁぃぅぇぉっゃゅょァィゥェォッャュョ､｡,.ｰ)]}｣ｧｨｩｪｫｯｬｭｮ");
    return codes;
}

const std::vector<uint32_t>& NoEndCodes()
{
    static const std::vector<uint32_t> codes = CodesOf("‘“（〔［｛〈《「『【([{｢");
    return codes;
}

bool MayNotStartLine(uint32_t code)
{
    const auto& codes = NoStartCodes();
    // A plain scan, since each set holds only a few dozen codes.
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool MayNotEndLine(uint32_t code)
{
    const auto& codes = NoEndCodes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}
} // namespace kinsoku
