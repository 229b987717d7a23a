#pragma once
// A glibc iconv conversion between two encodings that never loses a whole
// string: what cannot be converted becomes a visible replacement.
#include <iconv.h>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

class IconvConverter {
public:
    // Byte length of the character that starts at text[pos] in the input
    // encoding; used to skip a character that cannot be converted.
    using CharLengthFn = std::size_t (*)(std::string_view text, std::size_t pos);

    // Throws std::runtime_error when iconv does not know the pair.
    IconvConverter(const char* to, const char* from, std::string replacement);
    ~IconvConverter();
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    // Converts the whole input; an input sequence that cannot be converted is
    // skipped by its charLength (1 byte without one) and replaced. Safe to
    // call from several threads (one descriptor under a lock).
    std::string Convert(std::string_view input, CharLengthFn charLength);

private:
    iconv_t m_cd;
    std::string m_replacement;
    std::mutex m_mutex;
};
