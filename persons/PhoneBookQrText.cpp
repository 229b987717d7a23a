/*
 * Turns a person's contact values into phone-book QR text, and cuts leading labels such as "TEL:"
 * off contact values. The label tables are built on first use as function-local statics and kept
 * in converted form, so StripContactLabel compares them byte by byte with CP932 text.
 * BuildContactText writes one of two forms: the MEMORY form has one unescaped line per value, and
 * the MECARD form passes each value through Escape. Escape walks the text one character at a time
 * with cp932::CharLength, so it escapes only single-byte characters.
 */
#include "persons/PhoneBookQrText.h"

#include "platform/core/Cp932.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace person_qr {
namespace {

using Labels = std::vector<std::string>;

Labels MakeLabels(std::initializer_list<const char*> utf8)
{
    Labels labels;
    for (const char* label : utf8)
        labels.push_back(Sjis(label));
    return labels;
}

// language 0 selects the Japanese tables and any other value the English ones; kind 0 gives
// telephone labels, 1 mobile, and any other value e-mail.
const Labels& LabelsOf(int32_t language, int32_t kind)
{
    static const Labels telJa = MakeLabels(
        {"TEL.", "TEL:", "TEL-", "TEL", "tel.", "tel:", "tel-", "tel", "Tel.", "Tel:", "Tel-", "Tel",
         "TEL/FAX.", "TEL/FAX:", "TEL/FAX", "Tel/Fax.", "Tel/Fax:", "TEL&FAX.", "TEL&FAX:", "Tel&Fax.",
         "Tel&Fax:", "PHONE.", "PHONE:", "PHONE-", "Phone.", "Phone:", "Phone-", "Telephone.", "Telephone:",
         "電話:", "電話", "でんわ:", "でんわ", "内線:", "内線", "（なし）"});
    static const Labels mobileJa = MakeLabels({"携帯.", "携帯:", "携帯", "携帯電話.", "携帯電話:", "携帯電話",
                                               "Handy.", "Handy:", "MOBILE.", "MOBILE:", "EDGE.", "EDGE:", "PHS",
                                               "PHS:", "内線:", "内線", "（なし）"});
    static const Labels mailJa = MakeLabels({"E-mail.", "E-mail:", "E-mail", "E-MAIL.", "E-MAIL:", "E-MAIL",
                                             "e-mail.", "e-mail:", "e-mail", "メール:", "メール", "電子メール:",
                                             "電子メール", "（なし）"});
    static const Labels telEn = MakeLabels(
        {"TEL.", "TEL:", "TEL-", "TEL", "tel.", "tel:", "tel-", "tel", "Tel.", "Tel:", "Tel-", "Tel", "PHONE.",
         "PHONE:", "PHONE-", "Phone.", "Phone:", "Phone-", "Telephone.", "Telephone:", "Extension.", "Extension:",
         "Extension", "EXTENSION.", "EXTENSION:", "EXTENSION", "(none)"});
    static const Labels mobileEn = MakeLabels(
        {"Handy.", "Handy:", "MOBILE.", "MOBILE:", "EDGE.", "EDGE:", "PHS", "PHS:", "MOBILE PHONE.",
         "MOBILE PHONE:", "MOBILE PHONE", "Mobile Phone.", "Mobile Phone:", "Mobile Phone", "mobile phone.",
         "mobile phone:", "mobile phone", "Extension.", "Extension:", "Extension", "EXTENSION.", "EXTENSION:",
         "EXTENSION", "(none)"});
    static const Labels mailEn = MakeLabels(
        {"E-mail.", "E-mail:", "E-mail", "E-MAIL.", "E-MAIL:", "E-MAIL", "e-mail.", "e-mail:", "e-mail",
         "MAIL ADDRESS:", "MAIL ADDRESS", "Mail Address:", "Mail Address", "mail address:", "mail address",
         "MAIL TO ", "Mail To ", "mail to ", "(none)"});
    const bool english = language != 0;
    switch (kind) {
    case 0: return english ? telEn : telJa;
    case 1: return english ? mobileEn : mobileJa;
    default: return english ? mailEn : mailJa;
    }
}

// Puts a backslash before "\", ";", ":" and ","; the trail byte 0x5C of a
// double-byte character is not a backslash.
std::string Escape(std::string_view text)
{
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        // Only a one-byte character is tested, so "a;b" becomes "a\;b", while a two-byte character
        // is appended whole.
        const std::size_t n = cp932::CharLength(text, pos);
        if (n == 1 && std::string_view("\\;:,").find(text[pos]) != std::string_view::npos)
            out += '\\';
        out.append(text.substr(pos, n));
        pos += n;
    }
    return out;
}

std::string_view TrimStart(std::string_view text)
{
    // An all-blank text gives an empty view, so a memo of spaces yields no NOTE part and an empty
    // MEMORY line.
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

} // namespace

void StripContactLabel(int32_t /*group*/, int32_t language, int32_t kind, std::string& text)
{
    // A label wins when it prefixes the text and is longer than the best so far. For "TEL:0312"
    // both "TEL" (3) and "TEL:" (4) match, longest ends at 4, and "0312" remains; table order
    // therefore does not matter.
    std::size_t longest = 0;
    for (const std::string& label : LabelsOf(language, kind))
        if (label.size() > longest && text.starts_with(label))
            longest = label.size();
    if (longest < text.size())
        text.erase(0, longest);
}

std::string BuildContactText(const Contact& contact, Form form)
{
    std::string text;
    if (form == memory) {
        // The memo line comes first and is written even when the memo is empty, giving
        // "MEMORY:\r\n"; the keyed lines follow in this fixed order, and only for non-empty
        // values.
        text = "MEMORY:" + std::string(TrimStart(contact.memo)) + "\r\n";
        const std::pair<const char*, const std::string*> lines[] = {
            {"NAME1:", &contact.name},  {"NAME2:", &contact.reading}, {"MAIL1:", &contact.mail1},
            {"MAIL2:", &contact.mail2}, {"TEL1:", &contact.tel1},     {"TEL2:", &contact.tel2}};
        for (const auto& [key, value] : lines)
            if (!value->empty())
                text += key + *value + "\r\n";
        return text;
    }
    text = "MECARD:";
    // Values are held by copy because the NOTE value is a trimmed temporary; both TEL parts and
    // both EMAIL parts reuse one key.
    const std::pair<const char*, std::string> parts[] = {
        {"N:", contact.name},      {"SOUND:", contact.reading}, {"TEL:", contact.tel1},
        {"TEL:", contact.tel2},    {"EMAIL:", contact.mail1},   {"EMAIL:", contact.mail2},
        {"NOTE:", std::string(TrimStart(contact.memo))}};
    for (const auto& [key, value] : parts)
        if (!value.empty())
            text += key + Escape(value) + ";";
    // The extra ";" closes the record, so a contact with no values gives "MECARD:;".
    return text + ";";
}

} // namespace person_qr
