/*
 * Walks CP932 text with cp932::CharLength, PairLength and SafeCutLength so that cuts, counts and
 * case changes fall on character boundaries. The truncating functions return 1 only when they
 * shortened the string.
 */
#include "framework/strings/MbText.h"

#include "platform/core/Cp932.h"

#include <cstring>

void CopyMbBytes(char* buffer, std::string_view text, std::size_t maxBytes)
{
    const std::size_t n = cp932::SafeCutLength(text, maxBytes);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

bool GetNextMbChar(std::string_view& text, std::string& character)
{
    const std::size_t n = cp932::PairLength(text, 0);
    character.assign(text.substr(0, n));
    text.remove_prefix(n);
    return n > 0;
}

int32_t CountChars(std::string_view text)
{
    int32_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += cp932::CharLength(text, pos))
        ++count;
    return count;
}

int32_t TruncateBytes(std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return 0;
    text.resize(cp932::SafeCutLength(text, maxBytes));
    return 1;
}

int32_t TruncateChars(std::string& text, std::size_t maxChars)
{
    // Counting first returns 0 for short text. The walk below then stops after exactly maxChars
    // characters, so pos is the byte length to keep.
    if (std::size_t(CountChars(text)) <= maxChars)
        return 0;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < maxChars; ++i)
        pos += cp932::CharLength(text, pos);
    text.resize(pos);
    return 1;
}

int32_t EndsWithBackslash(std::string_view text)
{
    std::size_t last = std::string_view::npos;
    // last ends as the start of the final character. For "a表", last is 1 and size - last is 2, so
    // the 0x5C trail byte is not taken for a backslash.
    for (std::size_t pos = 0; pos < text.size(); pos += cp932::CharLength(text, pos))
        last = pos;
    return last != std::string_view::npos && text.size() - last == 1 && text[last] == '\\' ? 1 : 0;
}

void AddBackslash(std::string& folder)
{
    if (!EndsWithBackslash(folder))
        folder += '\\';
}

std::string MbUpper(std::string_view text)
{
    std::string out(text);
    for (std::size_t pos = 0; pos < out.size();) {
        const std::size_t n = cp932::CharLength(out, pos);
        auto& lead = reinterpret_cast<unsigned char&>(out[pos]);
        if (n == 1 && lead >= 'a' && lead <= 'z')
            lead = static_cast<unsigned char>(lead - 'a' + 'A');
        else if (n == 2 && lead == 0x82) {
            auto& trail = reinterpret_cast<unsigned char&>(out[pos + 1]);
            if (trail >= 0x81 && trail <= 0x9A) // ａ-ｚ → Ａ-Ｚ
                trail = static_cast<unsigned char>(trail - 0x81 + 0x60);
        }
        pos += n;
    }
    return out;
}
