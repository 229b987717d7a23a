/*
 * Implements the barcode page's rules apart from its widgets. It holds a per-kind table of default
 * texts and ranges, the CODE 128 special-code list, and validations that show a message only on
 * request and answer 1 or 0. BarcodePageState holds the page's values: Load copies a
 * BARCODE_SETTINGS record in and Normalise fills defaults and forces the kind-dependent flags.
 * Each edit method stores its value and answers whether a silent validation passes.
 * ApplyToSettings runs ValidateAll and only then writes the state back, so Load must run first;
 * until then initialised is false and nothing validates.
 */
#include "app/panes/codes/BarcodePageLogic.h"

#include "codes/BarcodeCheckSub.h"
#include "platform/core/Cp932.h"
#include "platform/core/NumberText.h"
#include "platform/core/WinMath.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"
#include "framework/strings/FaceNameField.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
// The default face name's string, loaded by ApplyToSettings when the page's face name is empty.
constexpr uint32_t kBarcodeFaceString = 42048;
// Byte limit for CODE 39, CODE 128 and NW-7 codes; each CODE 128 special code uses one of these
// bytes as its marker.
constexpr std::size_t kMaxCodeBytes = 32;
// Inclusive text size bounds in points; both also fill the range message's two %d in this order.
constexpr int32_t kMinTextPoints = 1;
constexpr int32_t kMaxTextPoints = 130;

// JAN and UPC rows: 2.54 cm height, 0.33 mm bar, height 0.10 to 100.00 cm, bar 0.10 to 25.00 mm,
// magnification 1.0 with 33 hundredths as its base.
constexpr BarcodeKindRow kJanUpcRow(const char* text)
{
    return {text, "2.54", "0.33", 10, 10000, 10, 2500, "1.0", 33};
}
// The other bar kinds share those ranges but default to 1.27 cm, 0.20 mm and a 2.5 ratio.
constexpr BarcodeKindRow kBarsRow(const char* text)
{
    return {text, "1.27", "0.20", 10, 10000, 10, 2500, "2.5", 20};
}
// Indexed by symbology through BarcodeKindOf, so the row order is the symbology order.
const std::array<BarcodeKindRow, kBarcodeKinds> kKinds = {
    kJanUpcRow(" JAN-8"),   kJanUpcRow(" JAN-13"), kBarsRow(" CODE 39"),       kBarsRow(" CODE 128"),
    kJanUpcRow(" UPC-A"),   kJanUpcRow(" UPC-E"),  kBarsRow(" NW-7(CodaBar)"), kBarsRow(" ITF(Interleaved2of5)"),
};

// Control codes carry their code value; FNC1 to FNC4 carry -1 to -4, which Code128SpecialListText
// shows without a number.
constexpr Code128Special kSpecials[] = {
    {64, "NUL"}, {65, "SOH"}, {66, "STX"}, {67, "ETX"}, {68, "EOT"}, {69, "ENQ"},    {70, "ACK"},  {71, "BEL"},
    {72, "BS"},  {73, "HT"},  {74, "LF"},  {75, "VT"},  {76, "FF"},  {77, "CR"},     {78, "SO"},   {79, "SI"},
    {80, "DLE"}, {81, "DC1"}, {82, "DC2"}, {83, "DC3"}, {84, "DC4"}, {85, "NAK"},    {86, "SYN"},  {87, "ETB"},
    {88, "CAN"}, {89, "EM "}, {90, "SUB"}, {91, "ESC"}, {92, "FS"},  {93, "GS"},     {94, "RS"},   {95, "US/DEL"},
    {-1, "FNC1"}, {-2, "FNC2"}, {-3, "FNC3"}, {-4, "FNC4"},
};

constexpr const char* kRatios[] = {"2.5", "2.6", "2.7", "2.8", "2.9", "3.0"};

// Messages of the page.
enum : uint32_t {
    kDeleteMany = 42014,
    kDeleteMiddle = 42015,
    kMarkerTaken = 42016,
    kHeightDecimals = 42018,
    kEnterCode = 42019,
    kJan13Digits = 42020,
    kJanDigitsOnly = 42021,
    kJan8Digits = 42022,
    kCode39Length = 42023,
    kCode128Length = 42024,
    kNotCode39 = 42025,
    kNotCode128 = 42026,
    kUpcADigits = 42027,
    kUpcEDigits = 42028,
    kUpcDigitsOnly = 42029,
    kNw7Length = 42030,
    kHeightRange = 42031,
    kBarRange = 42032,
    kTextSizeRange = 42033,
    kBarDecimals = 42034,
    kItfDigitsOnly = 42035,
};

// The message's "%d" replaced, in order, by the numbers.
std::string Numbered(uint32_t id, std::initializer_list<int32_t> numbers)
{
    std::string text = string_table::Load(id);
    // Each number replaces the next "%d" in turn; numbers left over once no "%d" remains are
    // dropped.
    for (const int32_t number : numbers) {
        const std::size_t at = text.find("%d");
        if (at == std::string::npos)
            break;
        text.replace(at, 2, std::to_string(number));
    }
    return text;
}

// Always answers 0, so validators can return it directly as their failure.
int32_t Fail(bool messages, uint32_t id, std::initializer_list<int32_t> numbers = {})
{
    if (messages)
        message_box::Show(Numbered(id, numbers), message_box::ok);
    return 0;
}

// Counts the digits right after the first dot, stopping at a non-digit: "2.545" gives 3, "12"
// gives 0.
std::size_t Decimals(const std::string& text)
{
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos)
        return 0;
    std::size_t count = 0;
    for (std::size_t i = dot + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        ++count;
    return count;
}

int32_t ValidateLength(const std::string& text, int32_t low, int32_t high, uint32_t range, uint32_t decimals,
                       bool messages)
{
    // The value in hundredths, "2.54" giving 254, is range-checked before the decimals, so an
    // out-of-range text gets the range message even with too many decimals.
    const int32_t hundredths = c_number::ToInt(c_number::Fixed(c_number::ToDouble(text) * 100, 1));
    if (hundredths < low || hundredths > high)
        return Fail(messages, range);
    if (Decimals(text) > 2)
        return Fail(messages, decimals);
    return 1;
}

// The value of a length text in hundredths.
int32_t HundredthsOf(const std::string& text) { return c_number::ToInt(c_number::Fixed(c_number::ToDouble(text) * 100, 0)); }

// The byte count past which EditCode keeps the code without validating it; npos means no such cut.
std::size_t CodeLimit(int32_t symbology)
{
    switch (symbology) {
    case barcodeJan8: return 7;
    case barcodeJan13: return 12;
    case barcodeCode39:
    case barcodeCode128: return kMaxCodeBytes;
    default: return std::string::npos;
    }
}

} // namespace

const BarcodeKindRow& BarcodeKindOf(int32_t symbology)
{
    // Any symbology outside 0 to 7 falls back to the JAN-13 row, as Load does.
    return symbology >= 0 && symbology < kBarcodeKinds ? kKinds[std::size_t(symbology)] : kKinds[barcodeJan13];
}

bool IsJanUpcKind(int32_t symbology)
{
    return symbology == barcodeJan8 || symbology == barcodeJan13 || symbology == barcodeUpcA || symbology == barcodeUpcE;
}

std::span<const Code128Special> Code128Specials() { return kSpecials; }

std::string Code128SpecialListText(const Code128Special& special)
{
    char text[32];
    // Function codes show the name alone, control codes the value right-aligned in two columns
    // then the name, as " 65 SOH".
    if (special.value < 0)
        std::snprintf(text, sizeof text, " %s", special.name);
    else
        std::snprintf(text, sizeof text, " %2d %s", special.value, special.name);
    return text;
}

std::span<const char* const> BarcodeRatioTexts() { return kRatios; }

int32_t ValidateBarcodeCode(int32_t symbology, std::string_view code, int32_t specialCount, bool messages)
{
    const CBarcodeCheckSub check;
    // An empty code fails first for every kind, before the kind's own rules.
    if (code.empty())
        return Fail(messages, kEnterCode);
    // Fixed-length digit kinds check length first, with the required count in the message, then
    // digits only; a 13-digit JAN-13 code fails on length.
    const auto fixed = [&](std::size_t digits, uint32_t lengthMessage, uint32_t digitsMessage) {
        if (code.size() != digits)
            return Fail(messages, lengthMessage, {int32_t(digits)});
        return check.IsDigits(code) ? 1 : Fail(messages, digitsMessage);
    };
    switch (symbology) {
    case barcodeJan8: return fixed(7, kJan8Digits, kJanDigitsOnly);
    case barcodeJan13: return fixed(12, kJan13Digits, kJanDigitsOnly);
    case barcodeUpcA: return fixed(11, kUpcADigits, kUpcDigitsOnly);
    case barcodeUpcE: return fixed(6, kUpcEDigits, kUpcDigitsOnly);
    case barcodeCode39:
        if (code.size() > kMaxCodeBytes)
            return Fail(messages, kCode39Length, {int32_t(kMaxCodeBytes)});
        return check.IsCode39Text(code) ? 1 : Fail(messages, kNotCode39);
    case barcodeCode128:
        if (code.size() > kMaxCodeBytes)
            return Fail(messages, kCode128Length, {int32_t(kMaxCodeBytes)});
        return check.IsCode128Text(code, specialCount) ? 1 : Fail(messages, kNotCode128);
    case barcodeNw7:
        if (code.size() > kMaxCodeBytes)
            return Fail(messages, kNw7Length, {int32_t(kMaxCodeBytes)});
        // NW-7 returns the check's own answer, passing the messages flag as 1 or 0, instead of a
        // message from this page.
        return check.IsNw7Text(code, messages ? 1 : 0);
    // ITF has no length cap here: any nonempty code the digit check accepts passes.
    case barcodeItf: return check.IsDigits(code) ? 1 : Fail(messages, kItfDigitsOnly);
    // An unknown kind fails without a message.
    default: return 0;
    }
}

int32_t ValidateBarcodeHeight(int32_t symbology, const std::string& text, bool messages)
{
    const BarcodeKindRow& row = BarcodeKindOf(symbology);
    return ValidateLength(text, row.heightMin, row.heightMax, kHeightRange, kHeightDecimals, messages);
}

int32_t ValidateBarcodeBarWidth(int32_t symbology, const std::string& text, bool messages)
{
    const BarcodeKindRow& row = BarcodeKindOf(symbology);
    return ValidateLength(text, row.barMin, row.barMax, kBarRange, kBarDecimals, messages);
}

int32_t ValidateBarcodeTextSize(const std::string& text, bool messages)
{
    // Compared as a double, so "10.5" passes, while "0.5" and "131" fail with 1 and 130 in the
    // message.
    const double points = c_number::ToDouble(text);
    if (points < kMinTextPoints || points > kMaxTextPoints)
        return Fail(messages, kTextSizeRange, {kMinTextPoints, kMaxTextPoints});
    return 1;
}

// --- Page state ----------------------------------------------------------------

void BarcodePageState::Load(const BARCODE_SETTINGS& s)
{
    symbology = s.symbology >= 0 && s.symbology < kBarcodeKinds ? s.symbology : barcodeJan13;
    code = s.data;
    heightText = s.heightText;
    barText = s.barWidthText;
    checkDigit = s.checkDigit;
    margins = s.margins;
    showText = s.showText;
    // The record's single ratio text is a wide-to-narrow ratio for CODE 39, NW-7 and ITF and a
    // magnification for JAN and UPC; CODE 128 keeps neither, and an empty text takes the default.
    if (symbology == barcodeCode39 || symbology == barcodeNw7 || symbology == barcodeItf)
        ratioCache = s.ratioText.empty() ? "2.5" : s.ratioText;
    else if (IsJanUpcKind(symbology))
        magnification = s.ratioText.empty() ? "1.0" : s.ratioText;
    faceName = s.faceName;
    // textSize is in tenths of a point: 100 gives "10", 105 gives "10.5".
    sizeText = s.textSize % 10 == 0 ? std::to_string(s.textSize / 10) : c_number::Fixed(s.textSize / 10.0, 1);
    bearerFrame = s.bearerFrame;
    specials.clear();
    // Special codes are kept only for CODE 128, at most kMaxSpecialCodes, and none when the
    // record's count is negative.
    if (symbology == barcodeCode128)
        specials.assign(s.specialCodes.begin(), s.specialCodes.begin() + std::clamp(s.specialCount, 0, kMaxSpecialCodes));
    // Empty height or bar texts from the record take the kind's defaults here.
    Normalise();
    initialised = true;
}

void BarcodePageState::Normalise()
{
    const BarcodeKindRow& row = BarcodeKindOf(symbology);
    if (heightText.empty())
        heightText = row.heightText;
    if (barText.empty())
        barText = row.barText;
    // CODE 39 keeps its check digit choice; NW-7 is forced to none and every other kind to one.
    switch (symbology) {
    case barcodeCode39: break;
    case barcodeNw7: checkDigit = 0; break;
    default: checkDigit = 1; break;
    }
    // An ITF bearer frame forces the margins on, which Controls mirrors by disabling the margins
    // box.
    if (symbology == barcodeItf && bearerFrame)
        margins = 1;
}

BarcodeControls BarcodePageState::Controls() const
{
    BarcodeControls c;
    c.checkEnabled = symbology == barcodeCode39;
    c.ratioShown = symbology == barcodeCode39 || symbology == barcodeNw7 || symbology == barcodeItf;
    c.specialsShown = symbology == barcodeCode128;
    c.frameShown = symbology == barcodeItf;
    c.marginsEnabled = !(c.frameShown && bearerFrame);
    c.fontEnabled = showText != 0;
    return c;
}

bool BarcodePageState::ChooseKind(int32_t kind)
{
    // Choosing the current kind again changes nothing and answers false, so the code is not
    // cleared.
    if (kind == symbology || kind < 0 || kind >= kBarcodeKinds)
        return false;
    symbology = kind;
    // The code and special codes are dropped and the height and bar texts reset to the new kind's
    // defaults, replacing typed values; Normalise then sets the check digit.
    code.clear();
    specials.clear();
    heightText = BarcodeKindOf(kind).heightText;
    barText = BarcodeKindOf(kind).barText;
    Normalise();
    return true;
}

BarcodePageState::CodeChange BarcodePageState::EditCode(const std::string& text, int32_t caret, bool selectionEmpty)
{
    CodeChange change;
    const std::string old = code;
    // Shows the refusal and has the edit show the old code again; the state itself is left
    // unchanged.
    const auto restore = [&](uint32_t message) {
        message_box::Show(string_table::Load(message), message_box::ok);
        change.restored = true;
        change.restoredText = old;
        return change;
    };
    // CODE 128 marker bytes pair in order with the entries of specials, so edits that could break
    // that pairing are refused.
    if (symbology == barcodeCode128) {
        if (text.size() < old.size()) {
            if (text.empty()) {
                specials.clear();
            } else {
                const std::size_t removed = old.size() - text.size();
                // One character deleted means a single byte, or two bytes forming one CP932
                // double-byte character at the cut point.
                const bool oneCharacter =
                    removed == 1 ||
                    (removed == 2 && cp932::IsLeadByte(static_cast<unsigned char>(old[text.size()])) &&
                     cp932::CharLength(old, text.size()) == 2);
                if (!oneCharacter)
                    return restore(kDeleteMany);
                // Only the last character may go: the caret must sit at the new end with no
                // selection, and the new text must be the old text's prefix.
                if (caret != int32_t(text.size()) || !selectionEmpty || old.compare(0, text.size(), text) != 0)
                    return restore(kDeleteMiddle);
                // Deleting a trailing marker byte drops the last special code: "A" plus a marker
                // with specials {65} becomes "A" with specials empty.
                if (removed == 1 && static_cast<unsigned char>(old.back()) == kCode128Marker && !specials.empty())
                    specials.pop_back();
            }
        } else if (text.size() > old.size()) {
            // Finds the first inserted position; since the new text is longer, text[first] always
            // exists.
            std::size_t first = 0;
            while (first < old.size() && old[first] == text[first])
                ++first;
            // A marker byte that arrives without a matching entry in specials leaves the counts
            // unequal, so the insertion is refused and the edit told to select its tail.
            if (static_cast<unsigned char>(text[first]) == kCode128Marker &&
                !CBarcodeCheckSub().CountMarkersEquals(text, int32_t(specials.size()))) {
                message_box::Show(string_table::Load(kMarkerTaken), message_box::ok);
                change.restored = true;
                change.restoredText = old;
                change.selectTail = true;
                return change;
            }
        }
    }
    code = text;
    // Past the kind's limit the text is stored but not validated, so the sheet is not told: an
    // 8-digit JAN-8 code stays silent.
    if (code.size() > CodeLimit(symbology) && CodeLimit(symbology) != std::string::npos)
        return change;
    change.notify = ValidateBarcodeCode(symbology, code, int32_t(specials.size()), false) != 0;
    return change;
}

bool BarcodePageState::AddSpecial(std::size_t index)
{
    // Refused for other kinds, an index outside the list, a code already at 32 bytes or a full
    // list; the marker and the value are appended together to stay paired.
    if (symbology != barcodeCode128 || index >= std::size(kSpecials) || code.size() >= kMaxCodeBytes ||
        specials.size() >= std::size_t(kMaxSpecialCodes))
        return false;
    code.push_back(char(kCode128Marker));
    specials.push_back(kSpecials[index].value);
    return true;
}

bool BarcodePageState::TypeHeight(const std::string& text)
{
    heightText = text;
    return ValidateBarcodeHeight(symbology, text, false) != 0;
}

bool BarcodePageState::TypeBarWidth(const std::string& text)
{
    barText = text;
    // For JAN and UPC the magnification follows the typed width against the base: "0.66" over 33
    // hundredths gives "2.0".
    if (IsJanUpcKind(symbology))
        magnification = c_number::Fixed(c_number::ToDouble(text) * 100 / BarcodeKindOf(symbology).defaultBar, 1);
    return ValidateBarcodeBarWidth(symbology, text, false) != 0;
}

std::string BarcodePageState::SpinHeight(int32_t steps)
{
    const BarcodeKindRow& row = BarcodeKindOf(symbology);
    // Steps are hundredths clamped to the kind's range: "2.54" plus 1 gives 255, returned as
    // "2.55"; heightText itself is not changed.
    const int32_t value = std::clamp(HundredthsOf(heightText) + steps, row.heightMin, row.heightMax);
    return c_number::Fixed(value / 100.0, 2);
}

std::string BarcodePageState::SpinBarWidth(int32_t steps)
{
    const BarcodeKindRow& row = BarcodeKindOf(symbology);
    const int32_t value = std::clamp(HundredthsOf(barText) + steps, row.barMin, row.barMax);
    const std::string text = c_number::Fixed(value / 100.0, 2);
    if (IsJanUpcKind(symbology))
        magnification = c_number::Fixed(value / 100.0 / c_number::ToDouble(row.barText), 5);
    return text;
}

bool BarcodePageState::SetCheckDigit(bool on)
{
    // Only CODE 39 has a check digit choice; Normalise fixes it for the others.
    if (symbology != barcodeCode39)
        return false;
    checkDigit = on ? 1 : 0;
    return true;
}

bool BarcodePageState::SetMargins(bool on)
{
    // Refused while an ITF frame holds the margins on.
    if (!Controls().marginsEnabled)
        return false;
    margins = on ? 1 : 0;
    return true;
}

bool BarcodePageState::SetShowText(bool on)
{
    showText = on ? 1 : 0;
    return true;
}

bool BarcodePageState::SetFrame(bool on)
{
    bearerFrame = on ? 1 : 0;
    // Turning the frame on turns the margins on; turning it off leaves them as they are.
    if (on)
        margins = 1;
    return true;
}

bool BarcodePageState::SetRatio(const std::string& text)
{
    ratioCache = text;
    return true;
}

bool BarcodePageState::SetFace(const std::string& face)
{
    faceName = face;
    return true;
}

bool BarcodePageState::ChooseSize(const std::string& text)
{
    if (text.empty())
        return false;
    sizeText = text;
    return true;
}

bool BarcodePageState::TypeSize(const std::string& text)
{
    // An empty size is ignored; unlike ChooseSize, a typed size must also pass validation before
    // the sheet is told.
    if (text.empty())
        return false;
    sizeText = text;
    return ValidateBarcodeTextSize(text, false) != 0;
}

std::string BarcodePageState::RatioText() const
{
    // JAN and UPC write the magnification, CODE 128 its table's fixed "2.5", the other kinds the
    // cached ratio.
    if (IsJanUpcKind(symbology))
        return magnification;
    if (symbology == barcodeCode128)
        return BarcodeKindOf(symbology).ratioText;
    return ratioCache;
}

int32_t BarcodePageState::ValidateAll(bool messages) const
{
    // Before Load, nothing passes.
    if (!initialised)
        return 0;
    // Stops at the first failure, so at most one message shows, in the order code, height, bar
    // width, text size.
    return ValidateBarcodeCode(symbology, code, int32_t(specials.size()), messages) &&
           ValidateBarcodeHeight(symbology, heightText, messages) &&
           ValidateBarcodeBarWidth(symbology, barText, messages) && ValidateBarcodeTextSize(sizeText, messages);
}

int32_t BarcodePageState::ApplyToSettings(BARCODE_SETTINGS& s, bool messages) const
{
    if (!ValidateAll(messages))
        return 0;
    s.symbology = symbology;
    s.data = code;
    s.heightText = heightText;
    s.barWidthText = barText;
    s.ratioText = RatioText();
    s.checkDigit = checkDigit;
    s.margins = margins;
    s.showText = showText;
    // Tenths of a point, truncated: "10.5" gives 105.
    s.textSize = TruncToInt(c_number::ToDouble(sizeText) * 10);
    s.bearerFrame = bearerFrame;
    s.faceName = faceName.empty() ? FitFaceName(string_table::Load(kBarcodeFaceString)) : faceName;
    // Only CODE 128 rewrites the special codes, clearing the array before copying; other kinds
    // leave the record's specials as they were.
    if (symbology == barcodeCode128) {
        s.specialCount = int32_t(specials.size());
        s.specialCodes = {};
        std::copy(specials.begin(), specials.end(), s.specialCodes.begin());
    }
    return 1;
}
