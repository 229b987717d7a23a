/*
 * Decodes the bytes of text by the code page that a font's character set maps to. DecodeCharacters
 * splits the bytes by lead-byte rules and decodes each character on its own, which keeps each
 * character's byte offset. Converters are made once per code page, and text whose code page iconv
 * lacks is read as code page 932.
 */
#include "platform/gdi/FontCharset.h"

#include "platform/core/Cp932.h"
#include "platform/core/Iconv.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

// Lead-byte ranges of the double-byte code pages.
bool IsLead(const char* codePage, unsigned char c)
{
    const std::string_view page(codePage);
    if (page == "CP932")
        return cp932::IsLeadByte(c);
    if (page == "GBK" || page == "CP949" || page == "CP950")
        return c >= 0x81 && c <= 0xFE;
    if (page == "JOHAB")
        return (c >= 0x84 && c <= 0xD3) || (c >= 0xD8 && c <= 0xDE) || (c >= 0xE0 && c <= 0xF9);
    return false;
}

std::size_t CharLength(const char* codePage, std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    // A lead byte in the last position has no trail byte and counts as one byte: "\x82" alone has
    // length 1.
    return IsLead(codePage, static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

// One converter to UTF-8 per code page, made on first use. Null when iconv
// lacks the code page (the caller then reads the text as code page 932).
IconvConverter* ConverterFor(const char* codePage)
{
    static std::mutex mutex;
    // Keyed by the code-page pointer's text; the names come from CharsetCodePage's literals, so
    // the views stay valid.
    static std::map<std::string_view, std::unique_ptr<IconvConverter>> converters;
    std::lock_guard lock(mutex);
    auto [it, added] = converters.try_emplace(codePage);
    if (added) {
        // A code page iconv refuses is stored as null, so making its converter is not tried again.
        try {
            it->second = std::make_unique<IconvConverter>("UTF-8", codePage, "\xEF\xBF\xBD");
        } catch (const std::runtime_error&) {
        }
    }
    return it->second.get();
}

QString Decode(const char* codePage, std::string_view bytes)
{
    IconvConverter* converter = ConverterFor(codePage);
    if (!converter)
        return cp932::ToQString(bytes);
    const std::string utf8 = converter->Convert(bytes, nullptr);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace

const char* CharsetCodePage(BYTE charset)
{
    switch (charset) {
    case ANSI_CHARSET:
    case SYMBOL_CHARSET: return "CP1252";
    case HANGUL_CHARSET: return "CP949";
    case JOHAB_CHARSET: return "JOHAB";
    case GB2312_CHARSET: return "GBK";
    case CHINESEBIG5_CHARSET: return "CP950";
    case GREEK_CHARSET: return "CP1253";
    case TURKISH_CHARSET: return "CP1254";
    case VIETNAMESE_CHARSET: return "CP1258";
    case HEBREW_CHARSET: return "CP1255";
    case ARABIC_CHARSET: return "CP1256";
    case BALTIC_CHARSET: return "CP1257";
    case RUSSIAN_CHARSET: return "CP1251";
    case THAI_CHARSET: return "CP874";
    case EASTEUROPE_CHARSET: return "CP1250";
    default: return "CP932"; // SHIFTJIS_CHARSET, DEFAULT_CHARSET and the rest
    }
}

std::vector<DecodedChar> DecodeCharacters(BYTE charset, std::string_view bytes)
{
    const char* codePage = CharsetCodePage(charset);
    std::vector<DecodedChar> chars;
    // Each character takes at least one byte, so the byte count bounds the number of characters.
    chars.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = CharLength(codePage, bytes, pos);
        QString text = Decode(codePage, bytes.substr(pos, length));
        // A character that decodes to nothing still gets an entry, so every byte belongs to some
        // character.
        if (text.isEmpty())
            text = QChar(0xFFFD);
        chars.push_back({std::move(text), pos, length});
        pos += length;
    }
    return chars;
}

// Decodes the whole run at once, without the per-character offsets.
QString DecodeText(BYTE charset, std::string_view bytes) { return Decode(CharsetCodePage(charset), bytes); }
