/*
 * Works on CP932 text one whole character at a time through the cp932 helpers, so cutting,
 * stepping and counting never split a two-byte character.
 */
#include "persons/MbText.h"

#include "platform/core/Cp932.h"

#include <cstring>

// The buffer needs room for the cut length plus the terminating zero.
void CopyMbBytes(char* buffer, std::string_view text, std::size_t maxBytes)
{
    const std::size_t n = cp932::SafeCutLength(text, maxBytes);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

bool GetNextMbChar(std::string_view& text, std::string& character)
{
    // When PairLength gives 0, text is left unchanged and the call returns false.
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
    // Counts the characters first, so text within the limit is left untouched. Otherwise it steps
    // maxChars whole characters and cuts there.
    if (std::size_t(CountChars(text)) <= maxChars)
        return 0;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < maxChars; ++i)
        pos += cp932::CharLength(text, pos);
    text.resize(pos);
    return 1;
}

// Walks from the start to find where the last character begins, because a trail byte of a two-byte
// character can equal '\\'. Only a one-byte final character counts as a backslash.
int32_t EndsWithBackslash(std::string_view text)
{
    std::size_t last = std::string_view::npos;
    for (std::size_t pos = 0; pos < text.size(); pos += cp932::CharLength(text, pos))
        last = pos;
    return last != std::string_view::npos && text.size() - last == 1 && text[last] == '\\' ? 1 : 0;
}

void AddBackslash(std::string& folder)
{
    if (!EndsWithBackslash(folder))
        folder += '\\';
}
