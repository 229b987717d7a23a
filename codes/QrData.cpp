/*
 * Turns a QR_DATA record into the text a QR code carries. BuildQrText works on copies of its
 * inputs. It first cleans each field for the chosen family, escaping for DoCoMo and cutting to
 * length for SoftBank. It then rejects empty or malformed records through HasQrData and
 * CheckQrFields, and hands the fields to the builder of the record's kind. Text is walked one
 * CP932 character at a time, so the second byte of a double-byte character is never tested or
 * escaped as if it were ASCII.
 */
#include "codes/QrData.h"

#include "codes/BarcodeCheckSub.h"
#include "codes/ContactLabelTables.h"
#include "codes/QrControl.h"
#include "framework/strings/MbText.h"
#include "framework/strings/WidthConversion.h"
#include "platform/core/Cp932.h"

#include <cstring>
#include <vector>

namespace {

// Limits are in bytes where a field is cut with cp932::Cut or checked with size(), and in
// characters where TruncateChars counts whole characters.
constexpr std::size_t kMaxPhoneBytes = 24;
constexpr std::size_t kMaxPhoneChars = 24;
constexpr std::size_t kMaxMailBytes = 60;
constexpr std::size_t kMaxSubjectBytes = 100;
constexpr std::size_t kMaxBodyBytes = 10000;
constexpr int32_t kMemoryReadingLimit = 10;
// The highest version BuildQrText's trial loop will raise the copy's version to.
constexpr int32_t kMaxTrialVersion = 10;

// Slots by kind.
constexpr std::size_t kName = 0, kReading = 1, kTel1 = 2, kTel2 = 3, kMail1 = 4, kMail2 = 5, kMemo = 6;
constexpr std::size_t kAddress = 0, kSubject = 1, kBody = 2;
constexpr std::size_t kUrl = 0, kTitle = 1;
constexpr std::size_t kText = 0;

constexpr char kWhiteSpace[] = " \t\r\n\v\f";
constexpr char kMecardSpecials[] = "\\:;,";

// The zero test is needed because strchr also finds the terminating null, so a 0 byte would
// otherwise count as a member.
bool IsWhite(char c) { return c != 0 && std::strchr(kWhiteSpace, c) != nullptr; }
bool IsMecardSpecial(char c) { return c != 0 && std::strchr(kMecardSpecials, c) != nullptr; }

std::string TrimLeft(std::string s)
{
    std::size_t start = 0;
    while (start < s.size() && IsWhite(s[start]))
        ++start;
    return s.substr(start);
}

std::string TrimRight(std::string s)
{
    while (!s.empty() && IsWhite(s.back()))
        s.pop_back();
    return s;
}

std::string Trim(const std::string& s) { return TrimRight(TrimLeft(s)); }

std::string Escaped(std::string s, bool comma)
{
    EscapeQrField(s, comma);
    return s;
}

// Calls fn for every character of text: (pointer, length 1 or 2).
template <class Fn>
void ForEachChar(const std::string& text, Fn fn)
{
    for (std::size_t pos = 0; pos < text.size();) {
        // Each step advances by the character's length, 1 or 2, so a trail byte is never seen on
        // its own by the single-byte tests.
        const std::size_t length = cp932::CharLength(text, pos);
        fn(std::string_view(text.data() + pos, length));
        pos += length;
    }
}

unsigned char Byte(std::string_view character, std::size_t i) { return static_cast<unsigned char>(character[i]); }

// Keeps the single bytes the test accepts, escaping the MECARD specials when
// asked; double-byte characters go to keepDouble.
template <class Test, class KeepDouble>
std::string FilterChars(const std::string& text, Test keepSingle, bool escape, KeepDouble keepDouble)
{
    std::string out;
    ForEachChar(text, [&](std::string_view c) {
        // Double-byte characters skip both the single-byte test and escaping; keepDouble alone
        // decides them.
        if (c.size() == 2) {
            if (keepDouble(c))
                out += c;
            return;
        }
        if (!keepSingle(Byte(c, 0)))
            return;
        if (escape && IsMecardSpecial(c[0]))
            out += '\\';
        out += c;
    });
    return out;
}

bool IsPrintable(unsigned char c) { return c >= 0x20 && c <= 0x7E; }
bool IsGraphic(unsigned char c) { return c >= 0x21 && c <= 0x7E; }
bool IsHalfKana(unsigned char c) { return c >= 0xA0 && c <= 0xDF; }
bool NoDouble(std::string_view) { return false; }

// A set of characters given as UTF-8, compared as CP932 characters.
class CharSet {
public:
    // The UTF-8 list is converted once to CP932, so full-width members become two-byte entries
    // matched whole.
    explicit CharSet(std::string_view utf8) { ForEachChar(Sjis(utf8), [&](std::string_view c) { m_chars.emplace_back(c); }); }
    bool Contains(std::string_view c) const
    {
        for (const std::string& member : m_chars)
            if (member == c)
                return true;
        return false;
    }

private:
    std::vector<std::string> m_chars;
};

bool AllChars(const std::string& text, const CharSet& set)
{
    bool all = true;
    // An empty text has no characters and so counts as all in the set.
    ForEachChar(text, [&](std::string_view c) { all = all && set.Contains(c); });
    return all;
}

void PrepareContact(int32_t form, QR_DATA& data)
{
    // The memo slot is not trimmed here; the builders trim only its left side.
    for (std::size_t slot = kName; slot <= kMail2; ++slot)
        data.fields[slot] = Trim(data.fields[slot]);
    // DoCoMo escapes the MECARD specials in name, reading and mails. SoftBank leaves them
    // unescaped, but cuts the reading to 10 bytes and the mails to 60.
    if (form == 0) {
        EscapeMecardName(data.fields[kName]);
        PrepareReading(data.fields[kReading], 0);
        EscapeMecardMail(data.fields[kMail1]);
        EscapeMecardMail(data.fields[kMail2]);
    } else if (form == 1) {
        CleanMemoryName(data.fields[kName]);
        PrepareReading(data.fields[kReading], kMemoryReadingLimit);
        CleanMemoryMail(data.fields[kMail1]);
        CleanMemoryMail(data.fields[kMail2]);
    } else {
        // Any other form keeps the trimmed values and also skips the phone cleaning.
        return;
    }
    CleanPhoneNumber(data.fields[kTel1]);
    CleanPhoneNumber(data.fields[kTel2]);
}

void PrepareMail(int32_t form, QR_DATA& data)
{
    if (form == 0)
        EscapeMecardMail(data.fields[kAddress]);
    else if (form == 1)
        CleanMemoryMail(data.fields[kAddress]);
    // Subject and body are cut to their byte limits in every form, whatever happened to the
    // address.
    data.fields[kSubject] = cp932::Cut(data.fields[kSubject], kMaxSubjectBytes);
    data.fields[kBody] = cp932::Cut(data.fields[kBody], kMaxBodyBytes);
}

// "tag" + value + end when the value is not empty.
std::string Part(const char* tag, const std::string& value, const char* end)
{
    return value.empty() ? std::string() : tag + value + end;
}

} // namespace

void EscapeQrField(std::string& text, bool comma)
{
    std::string out;
    ForEachChar(text, [&](std::string_view c) {
        // With comma false, a ',' is copied bare while '\\', ':' and ';' are still escaped.
        if (c.size() == 1 && IsMecardSpecial(c[0]) && (comma || c[0] != ','))
            out += '\\';
        out += c;
    });
    text = std::move(out);
}

void EscapeMecardName(std::string& text)
{
    const auto single = [](unsigned char c) { return IsPrintable(c) || IsHalfKana(c); };
    const auto kanji = [](std::string_view c) { return IsQrKanji(Byte(c, 0), Byte(c, 1)); };
    // Kept single bytes are printable ASCII and half-width kana, and kept double bytes are those
    // IsQrKanji accepts. Specials are escaped and the result is trimmed, all before the separator
    // comma below is placed, so that comma is never escaped.
    text = Trim(FilterChars(text, single, true, kanji));
    // The first space separates family and given name.
    const std::size_t space = text.find(' ');
    // Only the first ASCII space is replaced: "A B C" becomes "A,B C". Without an ASCII space, the
    // first full-width space is replaced instead.
    if (space != std::string::npos) {
        text[space] = ',';
        return;
    }
    const std::string wide = Sjis("　");
    for (std::size_t pos = 0; pos < text.size(); pos += cp932::CharLength(text, pos)) {
        if (text.compare(pos, wide.size(), wide) == 0) {
            text.replace(pos, wide.size(), ",");
            return;
        }
    }
}

void CleanMemoryName(std::string& text)
{
    const auto single = [](unsigned char c) { return IsPrintable(c) || IsHalfKana(c); };
    // Unlike the MECARD name, every double-byte character is kept and nothing is escaped.
    text = Trim(FilterChars(text, single, false, [](std::string_view) { return true; }));
}

void PrepareReading(std::string& text, int32_t limit)
{
    // When conversion to half width fails, double-byte characters are dropped instead.
    if (!ToHalfWidth(text))
        text = FilterChars(text, [](unsigned char) { return true; }, false, NoDouble);
    // A limit of 0 or less means no cut. The cut comes before escaping, so added backslashes can
    // lengthen the result past the limit.
    if (limit > 0)
        text = cp932::Cut(text, std::size_t(limit));
    const auto single = [](unsigned char c) { return IsPrintable(c) || IsHalfKana(c); };
    text = FilterChars(text, single, true, NoDouble);
}

void EscapeMecardMail(std::string& text) { text = FilterChars(text, IsGraphic, true, NoDouble); }

void CleanMemoryMail(std::string& text)
{
    // IsGraphic excludes 0x20, so spaces and control bytes go before the text is cut to 60 bytes.
    text = cp932::Cut(FilterChars(text, IsGraphic, false, NoDouble), kMaxMailBytes);
}

void CleanPhoneNumber(std::string& text)
{
    // Keeps only digits, '#' and '*', half- or full-width; hyphens and brackets are removed even
    // though IsPhoneText accepts them.
    static const CharSet kKept("#*0123456789＃＊０１２３４５６７８９");
    std::string out;
    ForEachChar(text, [&](std::string_view c) {
        if (kKept.Contains(c))
            out += c;
    });
    TruncateChars(out, kMaxPhoneChars);
    text = std::move(out);
}

bool IsPhoneText(const std::string& text)
{
    static const CharSet kPhone("0123456789-#*()０１２３４５６７８９0－＃＊（）");
    return AllChars(text, kPhone);
}

bool IsMailText(const std::string& text)
{
    // Any byte outside 0x21-0x7E fails, so besides the listed marks, spaces and every double-byte
    // character are refused.
    constexpr char kForbidden[] = "`|#<>{}[]()\"\\'";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (!IsGraphic(c) || std::strchr(kForbidden, ch) != nullptr)
            return false;
    }
    return true;
}

bool IsUrlText(const std::string& text)
{
    for (const char ch : text)
        if (!IsGraphic(static_cast<unsigned char>(ch)))
            return false;
    return true;
}

bool IsSingleByteText(const std::string& text)
{
    for (const char ch : text)
        if (cp932::IsLeadByte(static_cast<unsigned char>(ch)))
            return false;
    return true;
}

bool HasQrData(const QR_DATA& data)
{
    std::size_t fields = 0;
    switch (data.kind) {
    // Only the slots a kind uses are looked at; any one with text makes the record non-empty.
    case qrContact: fields = 7; break;
    case qrMail: fields = 3; break;
    case qrBookmark:
    case qrText: fields = 1; break;
    // Unknown kinds count as having data; BuildQrText rejects them later in its switch.
    default: return true;
    }
    for (std::size_t i = 0; i < fields; ++i)
        if (!data.fields[i].empty())
            return true;
    return false;
}

bool CheckQrFields(const QR_DATA& data)
{
    // Every check sees the trimmed value, so surrounding white space never fails a field.
    const auto value = [&](std::size_t slot) { return Trim(data.fields[slot]); };
    const auto mailOk = [](const std::string& v) { return v.empty() || (IsMailText(v) && v.size() <= kMaxMailBytes); };
    switch (data.kind) {
    case qrContact:
        for (const std::size_t slot : {kTel1, kTel2}) {
            const std::string v = value(slot);
            if (!v.empty() && (!IsPhoneText(v) || v.size() > kMaxPhoneBytes))
                return false;
        }
        return IsSingleByteText(value(kReading)) && mailOk(value(kMail1)) && mailOk(value(kMail2));
    case qrMail:
        return mailOk(value(kAddress)) && value(kSubject).size() <= kMaxSubjectBytes &&
               value(kBody).size() <= kMaxBodyBytes;
    case qrBookmark: return IsUrlText(value(kUrl));
    // Text records have no field check; only HasQrData can reject them.
    default: return true;
    }
}

bool IsQrDataValid(const QR_SETTINGS&, const QR_DATA& data) { return HasQrData(data) && CheckQrFields(data); }

std::string BuildContactQr(int32_t form, const QR_DATA& data)
{
    const auto& s = data.fields;
    const std::string note = TrimLeft(s[kMemo]);
    if (form == 0) {
        // Name "A,B" and TEL1 "012" give "MECARD:N:A,B;TEL:012;;", where the last ';' closes the
        // record.
        return "MECARD:" + Part("N:", s[kName], ";") + Part("SOUND:", s[kReading], ";") + Part("TEL:", s[kTel1], ";") +
               Part("TEL:", s[kTel2], ";") + Part("EMAIL:", s[kMail1], ";") + Part("EMAIL:", s[kMail2], ";") +
               Part("NOTE:", Escaped(note, true), ";") + ";";
    }
    // The SoftBank form always starts with the memo line, even an empty one.
    return "MEMORY:" + note + "\r\n" + Part("NAME1:", s[kName], "\r\n") + Part("NAME2:", s[kReading], "\r\n") +
           Part("MAIL1:", s[kMail1], "\r\n") + Part("MAIL2:", s[kMail2], "\r\n") + Part("TEL1:", s[kTel1], "\r\n") +
           Part("TEL2:", s[kTel2], "\r\n");
}

std::string BuildMailQr(int32_t form, const QR_DATA& data)
{
    const auto& s = data.fields;
    // An empty address gives no text, which BuildQrText returns as its empty result.
    if (s[kAddress].empty())
        return {};
    const std::string to = TrimLeft(s[kAddress]);
    const std::string sub = TrimLeft(s[kSubject]);
    const std::string text = TrimLeft(s[kBody]);
    if (form == 0)
        return "MATMSG:TO:" + to + ";" + Part("SUB:", Escaped(sub, true), ";") + Part("BODY:", Escaped(text, true), ";") +
               ";";
    // SoftBank writes BODY before SUBJECT and escapes neither.
    return "MAILTO:" + to + "\r\n" + Part("BODY:", text, "\r\n") + Part("SUBJECT:", sub, "\r\n");
}

std::string BuildBookmarkQr(int32_t form, const QR_DATA& data)
{
    const auto& s = data.fields;
    if (s[kUrl].empty())
        return {};
    if (form == 0)
        return "MEBKM:" + Part("TITLE:", Escaped(TrimLeft(s[kTitle]), true), ";") +
               Part("URL:", Escaped(TrimLeft(s[kUrl]), true), ";") + ";";
    // The SoftBank bookmark is the URL line alone; the title is dropped.
    return TrimLeft(s[kUrl]) + "\r\n";
}

std::string BuildTextQr(int32_t form, const QR_DATA& data)
{
    const std::string& value = data.fields[kText];
    if (value.empty())
        return {};
    return form == 0 ? Escaped(value, true) : value;
}

// settings and data are copies, so neither the preparation nor the trial's version changes reach
// the caller.
std::string BuildQrText(GdiDC* dc, QR_SETTINGS settings, QR_DATA data)
{
    const int32_t form = settings.phoneBookForm;
    if (data.kind == qrContact)
        PrepareContact(form, data);
    else if (data.kind == qrMail)
        PrepareMail(form, data);
    if (!IsQrDataValid(settings, data))
        return {};
    std::string result;
    switch (data.kind) {
    case qrContact: result = BuildContactQr(form, data); break;
    case qrMail: result = BuildMailQr(form, data); break;
    case qrBookmark: result = BuildBookmarkQr(form, data); break;
    case qrText: result = BuildTextQr(form, data); break;
    default: return {};
    }
    if (result.empty() || !dc)
        return result;
    // The trial rendering; its outcome does not change the text.
    if (QrEngine* control = QrControl()) {
        int16_t status = RenderQrThroughControl(*control, settings, 254, result);
        // The trial restarts from TrialBaseVersion, so a damaged low stored version does not cost
        // many steps.
        settings.version = TrialBaseVersion(settings.version);
        // With automatic version on, each non-zero status raises the version by one and encodes
        // again, stopping at version 10.
        while (settings.autoVersion && status != 0 && settings.version < kMaxTrialVersion) {
            ++settings.version;
            status = RenderQrThroughControl(*control, settings, 254, result);
        }
    }
    return result;
}

void StripContactLabel(int32_t language, int32_t field, std::string& text)
{
    // The longest label wins, so "TEL/FAX:" is not cut as "TEL".
    const std::string* best = nullptr;
    for (const std::string& label :
         ContactLabelTable(language, field == 0 ? kContactTel : field == 1 ? kContactMobile : kContactMail))
        if (text.compare(0, label.size(), label) == 0 && (!best || label.size() > best->size()))
            best = &label;
    // The strict < leaves whole a value that is exactly a label.
    if (best && best->size() < text.size())
        text.erase(0, best->size());
}
