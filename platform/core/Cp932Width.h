#pragma once
// Width conversion and character counting of CP932 text.
#include <string>

namespace cp932 {

// Converts in place every full-width character that has a half-width form:
// Latin letters, digits and signs to ASCII, the ideographic space to a space,
// katakana and hiragana to half-width katakana (a voiced or semi-voiced one
// becomes its base letter followed by "ﾞ" or "ﾟ"). Other characters are kept.
// True when every double-byte character was converted.
bool ToHalfWidth(std::string& text);

// Cuts text to at most count characters, a double-byte character counting
// as one. True when it cut.
bool TruncateChars(std::string& text, std::size_t count);

} // namespace cp932
