/*
 * Wraps one iconv descriptor so that a whole string converts in one call. Convert resets the
 * descriptor's state, feeds the input through a fixed output buffer, replaces each sequence iconv
 * rejects, and flushes held-back output at the end. The mutex keeps concurrent calls from
 * interleaving on that shared state.
 */
#include "platform/core/Iconv.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

IconvConverter::IconvConverter(const char* to, const char* from, std::string replacement)
    : m_replacement(std::move(replacement))
{
    m_cd = iconv_open(to, from);
    // iconv_open reports failure as (iconv_t)-1; throwing here means the destructor never closes
    // an invalid descriptor.
    if (m_cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
}

IconvConverter::~IconvConverter() { iconv_close(m_cd); }

std::string IconvConverter::Convert(std::string_view input, CharLengthFn charLength)
{
    std::lock_guard lock(m_mutex);
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.reserve(input.size() * 2 + 8);
    std::size_t pos = 0;
    char buffer[1024];
    while (pos < input.size()) {
        char* in = const_cast<char*>(input.data() + pos);
        std::size_t inLeft = input.size() - pos;
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, std::size_t(outPtr - buffer));
        // The next position comes from the bytes iconv left unread, so a partial pass resumes
        // exactly where it stopped.
        pos = input.size() - inLeft;
        if (rc == static_cast<std::size_t>(-1)) {
            // E2BIG only means the 1024-byte buffer filled; what fit was already appended, so the
            // loop simply goes on.
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL: replace one character and go on.
            std::size_t skip = charLength ? charLength(input, pos) : 1;
            if (skip == 0)
                skip = 1;
            pos += std::min(skip, input.size() - pos);
            out += m_replacement;
            // The reset clears any half-decoded state so the next character starts fresh.
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    // Decoders that combine characters (code page 1258) hold the last one
    // back until the end is signalled.
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    iconv(m_cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, std::size_t(outPtr - buffer));
    return out;
}
