/*
 * Byte-level checks that a CP932 text fits a barcode symbology, each answering 1 or 0. Most
 * whole-text checks run AllBytes with a per-byte test, so any lead byte of a double-byte character
 * fails them. NW-7 walks the text itself, to tell the end positions from the middle and to pick
 * the message it shows. The QR check instead steps over double-byte pairs, accepting those in the
 * QR Kanji ranges. The checks share no state and can be called in any order.
 */
#include "codes/BarcodeCheckSub.h"

#include "codes/BarcodeParam.h"
#include "platform/core/Cp932.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"

#include <cstring>

namespace {
constexpr char kCode39Extras[] = "-. $/+%";
constexpr char kNw7StartStop[] = "ABCDabcd";
constexpr char kNw7Extras[] = "-$:/.+";
constexpr uint32_t kNotNw7Message = 42012;
constexpr uint32_t kNw7EndsMessage = 42013;

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsIn(const char* set, unsigned char c) { return c != 0 && std::strchr(set, c) != nullptr; }

// Every byte passes the test; a lead byte never does.
template <class Test>
int32_t AllBytes(std::string_view text, Test test)
{
    // An empty text passes, since the loop never runs.
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (cp932::IsLeadByte(c) || !test(c))
            return 0;
    }
    return 1;
}

int32_t Nw7Failure(uint32_t message, int32_t showMessages)
{
    if (showMessages)
        message_box::Show(string_table::Load(message), message_box::ok);
    return 0;
}
} // namespace

int32_t CBarcodeCheckSub::IsDigits(std::string_view text) const { return AllBytes(text, IsDigit); }

int32_t CBarcodeCheckSub::IsCode39Char(unsigned char c) const
{
    return IsDigit(c) || IsUpper(c) || IsIn(kCode39Extras, c) ? 1 : 0;
}

int32_t CBarcodeCheckSub::IsCode39Text(std::string_view text) const
{
    return AllBytes(text, [this](unsigned char c) { return IsCode39Char(c) != 0; });
}

int32_t CBarcodeCheckSub::IsCode128Char(unsigned char c) const { return c >= 0x20 && c <= 0x7E ? 1 : 0; }

int32_t CBarcodeCheckSub::CountMarkersEquals(std::string_view text, int32_t count) const
{
    int32_t markers = 0;
    // Steps by whole characters, so a trail byte equal to the marker is not counted.
    for (std::size_t i = 0; i < text.size(); i += cp932::CharLength(text, i))
        if (static_cast<unsigned char>(text[i]) == kCode128Marker)
            ++markers;
    return markers == count ? 1 : 0;
}

int32_t CBarcodeCheckSub::IsCode128Text(std::string_view text, int32_t count) const
{
    // Inside AllBytes any lead byte already fails, so a marker passes only when the whole text
    // holds exactly count markers; the count is taken again for every marker met.
    return AllBytes(text, [&](unsigned char c) {
        return IsCode128Char(c) != 0 || (c == kCode128Marker && CountMarkersEquals(text, count) != 0);
    });
}

int32_t CBarcodeCheckSub::IsNw7Text(std::string_view text, int32_t showMessages) const
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (cp932::IsLeadByte(c))
            return Nw7Failure(kNotNw7Message, showMessages);
        // The first and last bytes must be start/stop letters; a one-byte text is both, so "A"
        // passes and "1" fails with the ends message.
        if (i == 0 || i + 1 == text.size()) {
            if (!IsIn(kNw7StartStop, c))
                return Nw7Failure(kNw7EndsMessage, showMessages);
        } else if (!IsDigit(c) && !IsIn(kNw7Extras, c)) {
            return Nw7Failure(kNotNw7Message, showMessages);
        }
    }
    return 1;
}

bool IsQrKanji(unsigned char lead, unsigned char trail)
{
    // The trail is bounded below only for leads 0x81 and 0xE0 and above only for 0x9F and 0xEA;
    // every other lead in the two spans takes any trail here.
    if (!((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEA)))
        return false;
    if ((lead == 0x81 || lead == 0xE0) && trail < 0x40)
        return false;
    if (lead == 0x9F && trail > 0xFC)
        return false;
    if (lead == 0xEA && trail > 0xA4)
        return false;
    return true;
}

int32_t CBarcodeCheckSub::IsQrText(std::string_view text) const
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!cp932::IsLeadByte(c))
            continue;
        // A lead as the last byte, or with a trail outside the Kanji ranges, fails; ++i then skips
        // the trail so it is never read as a lead.
        if (i + 1 >= text.size() || !IsQrKanji(c, static_cast<unsigned char>(text[i + 1])))
            return 0;
        ++i;
    }
    return 1;
}

int32_t CBarcodeCheckSub::IsPostalCodeHead(std::string_view text) const
{
    // Only the first 7 bytes are tested; whatever follows them is not checked.
    return text.size() >= 7 && IsDigits(text.substr(0, 7)) ? 1 : 0;
}

int32_t CBarcodeCheckSub::IsAddressCode(std::string_view text) const
{
    return AllBytes(text, [](unsigned char c) { return IsDigit(c) || IsUpper(c) || c == '-'; });
}
