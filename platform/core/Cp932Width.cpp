/*
 * Shrinks full-width CP932 text to half-width forms and cuts text to a character count.
 * ToHalfWidth walks the text one character at a time with CharLength. It decodes each two-byte
 * character through ToQString, looks it up with HalfWidthOf, and encodes any match back with
 * FromQString. HalfWidthOf handles Latin letters by arithmetic and the rest through a table built
 * once by Unicode normalization.
 */
#include "platform/core/Cp932Width.h"

#include "platform/core/Cp932.h"

#include <QHash>
#include <QString>

namespace cp932 {
namespace {

constexpr char16_t kVoicedMark = u'\uFF9E';
constexpr char16_t kSemiVoicedMark = u'\uFF9F';

// Full-width character -> its half-width form, from the compatibility
// decompositions of the half-width forms block.
const QHash<char16_t, QString>& HalfWidthForms()
{
    // Built on the first call. NFKC maps each half-width character to its full-width form, so ｶ
    // gives カ; ｶ followed by ﾞ composes to ガ, which maps to both half-width units.
    static const QHash<char16_t, QString> forms = [] {
        QHash<char16_t, QString> table;
        for (char16_t c = u'\uFF61'; c <= u'\uFF9F'; ++c) {
            const QString half(QChar{c});
            const QString full = half.normalized(QString::NormalizationForm_KC);
            if (full.size() == 1)
                table.insert(full.at(0).unicode(), half);
            for (const char16_t mark : {kVoicedMark, kSemiVoicedMark}) {
                const QString marked = half + QChar{mark};
                const QString composed = marked.normalized(QString::NormalizationForm_KC);
                if (composed.size() == 1)
                    table.insert(composed.at(0).unicode(), marked);
            }
        }
        // NFKC turns the half-width marks into combining marks, not the spacing ゛ and ゜, and
        // U+3000 lies outside the loop, so these are added by hand.
        table.insert(u'\u309B', QString(QChar{kVoicedMark}));
        table.insert(u'\u309C', QString(QChar{kSemiVoicedMark}));
        table.insert(u'\u3000', QStringLiteral(" "));
        return table;
    }();
    return forms;
}

// The half-width form of one character, or an empty string.
QString HalfWidthOf(char16_t c)
{
    // U+FF21 (Ａ) minus 0xFEE0 gives U+0041 (A).
    if (c >= u'\uFF01' && c <= u'\uFF5E')
        return QString(QChar{char16_t(c - 0xFEE0)});
    // U+3041 (ぁ) plus 0x60 gives U+30A1 (ァ).
    if (c >= u'\u3041' && c <= u'\u3096')
        c = char16_t(c + 0x60); // hiragana as katakana
    return HalfWidthForms().value(c);
}

} // namespace

bool ToHalfWidth(std::string& text)
{
    std::string out;
    out.reserve(text.size());
    bool all = true;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = CharLength(text, pos);
        const std::string_view character(text.data() + pos, length);
        pos += length;
        if (length == 1) {
            out += character;
            continue;
        }
        const QString unicode = ToQString(character);
        // A character that decodes to more than one UTF-16 unit is not looked up and counts as
        // unconverted.
        const QString half = unicode.size() == 1 ? HalfWidthOf(unicode.at(0).unicode()) : QString();
        if (half.isEmpty()) {
            out += character;
            all = false;
        } else {
            out += FromQString(half);
        }
    }
    text = std::move(out);
    return all;
}

bool TruncateChars(std::string& text, std::size_t count)
{
    std::size_t pos = 0;
    // For "アbc" with count 2, pos goes 0, 2, 3; 3 < 4, so the text is cut to 3 bytes.
    for (std::size_t chars = 0; chars < count && pos < text.size(); ++chars)
        pos += CharLength(text, pos);
    if (pos >= text.size())
        return false;
    text.resize(pos);
    return true;
}

} // namespace cp932
