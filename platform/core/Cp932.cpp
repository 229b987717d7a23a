#include "platform/core/Cp932.h"

#include <cerrno>
#include <iconv.h>
#include <mutex>
#include <stdexcept>

namespace cp932 {
namespace {

// One iconv descriptor per direction, shared under a lock (iconv_t is not thread-safe).
class Converter {
public:
    Converter(const char* to, const char* from, std::string replacement)
        : m_replacement(std::move(replacement))
    {
        m_cd = iconv_open(to, from);
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts; an input sequence that cannot be converted is skipped by
    // unitBytes (its own length when it is a complete character) and replaced.
    std::string Convert(std::string_view input, std::size_t unitBytes,
                        std::size_t (*charLength)(std::string_view, std::size_t))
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
            pos = input.size() - inLeft;
            if (rc == static_cast<std::size_t>(-1)) {
                if (errno == E2BIG)
                    continue;
                // EILSEQ or EINVAL: replace one character and go on.
                std::size_t skip = charLength ? charLength(input, pos) : unitBytes;
                if (skip == 0)
                    skip = 1;
                pos += std::min(skip, input.size() - pos);
                out += m_replacement;
                iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    iconv_t m_cd;
    std::string m_replacement;
    std::mutex m_mutex;
};

std::size_t Utf8CharLength(std::string_view text, std::size_t pos)
{
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return std::min(n, text.size() - pos);
}

Converter& ToUtf8Converter()
{
    static Converter converter("UTF-8", "CP932", "\xEF\xBF\xBD");
    return converter;
}

Converter& FromUtf8Converter()
{
    static Converter converter("CP932", "UTF-8", "?");
    return converter;
}

} // namespace

std::size_t CharLength(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    if (IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size())
        return 2;
    return 1;
}

std::size_t PairLength(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    if (IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size()
        && IsTrailByte(static_cast<unsigned char>(text[pos + 1])))
        return 2;
    return 1;
}

std::size_t SafeCutLength(std::string_view text, std::size_t maxBytes)
{
    if (maxBytes >= text.size())
        return text.size();
    std::size_t pos = 0;
    while (pos < maxBytes) {
        const std::size_t n = CharLength(text, pos);
        if (pos + n > maxBytes)
            break;
        pos += n;
    }
    return pos;
}

std::string Cut(std::string_view text, std::size_t maxBytes)
{
    return std::string(text.substr(0, SafeCutLength(text, maxBytes)));
}

std::string ToUtf8(std::string_view cp932Text)
{
    return ToUtf8Converter().Convert(cp932Text, 1, &CharLength);
}

std::string FromUtf8(std::string_view utf8Text)
{
    return FromUtf8Converter().Convert(utf8Text, 1, &Utf8CharLength);
}

QString ToQString(std::string_view cp932Text)
{
    const std::string utf8 = ToUtf8(cp932Text);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string FromQString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return FromUtf8(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

std::string FromUtf16(std::u16string_view text)
{
    return FromQString(QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size())));
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size();) {
        const std::size_t n = CharLength(a, i);
        if (n == 2) {
            if (a.substr(i, 2) != b.substr(i, 2))
                return false;
        } else {
            const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
            if (lower(a[i]) != lower(b[i]))
                return false;
        }
        i += n;
    }
    return true;
}

} // namespace cp932
