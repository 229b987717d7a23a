#pragma once
// The Japanese line-breaking sets of the free text object: characters that
// may not start a line (closing brackets and punctuation, small kana, the
// long vowel mark) and characters that may not end one (opening brackets).
// Codes are CP932 character codes: a byte, or lead byte × 256 + trail byte.
#include <cstdint>
#include <vector>

namespace kinsoku {
bool MayNotStartLine(uint32_t code);
bool MayNotEndLine(uint32_t code);
// The sets themselves, in their stored order.
const std::vector<uint32_t>& NoStartCodes();
const std::vector<uint32_t>& NoEndCodes();
} // namespace kinsoku
