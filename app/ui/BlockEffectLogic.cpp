/*
 * Implements the widget-free rules of the block-effect page. It copies values between the bound
 * record and the working fields, reports whether track-bar positions changed the values, decides
 * when the controls are enabled, and parses typed transparency.
 */
#include "app/ui/BlockEffectLogic.h"

#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <charconv>

namespace {
constexpr uint32_t kIntegerRange = 61705; // "%1 から %2 までの整数を入力してください。"
} // namespace

// Without force nothing happens until initialised is set, so a reload before the page's first load
// leaves the fields alone. The circle flag becomes 1 only when a target is bound, the circle is
// enabled and the target holds exactly 1.
void BlockEffectLogic::LoadFromRecord(bool force)
{
    if (!initialised && !force)
        return;
    if (record) {
        transparency = record->transparency;
        edgeBlur = record->edgeBlur;
        blurWord = record->edgeFlags;
    }
    circleFlag = circleTarget && circleEnabled && *circleTarget == 1 ? 1 : 0;
}

int32_t BlockEffectLogic::SaveToRecord()
{
    if (!initialised)
        return 0;
    if (record) {
        record->transparency = transparency;
        record->edgeBlur = edgeBlur;
        // While the edge blur is nonzero, the stored word is kBlurWordWhenBlurred whatever
        // blurWord holds. At zero blur, the loaded word is written back unchanged.
        record->edgeFlags = uint16_t(edgeBlur != 0 ? kBlurWordWhenBlurred : blurWord);
    }
    if (circleTarget) {
        *circleTarget = 0;
        if (circleEnabled && circleFlag)
            *circleTarget = 1;
    }
    return 1;
}

bool BlockEffectLogic::SetTrackBars(int32_t newTransparency, int32_t newEdgeBlur)
{
    const bool changed = newTransparency != transparency || newEdgeBlur != edgeBlur;
    transparency = newTransparency;
    edgeBlur = newEdgeBlur;
    return changed;
}

bool BlockEffectLogic::ControlsEnabled(bool hasSheet, int32_t sheetKind)
{
    return hasSheet && (sheetKind == 0 || sheetKind == 2);
}

BlockEffectLogic::Typed BlockEffectLogic::ReadTransparency(std::string_view text)
{
    Typed typed;
    // Only spaces are trimmed. Blank text returns neither a value nor a message.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return typed;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    int32_t value = 0;
    // from_chars rejects a leading '+' and any trailing characters. "12a" gets the integer-only
    // message, and "150" gets the range message.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        typed.message = string_table::Load(own_string::kIntegerOnly);
    } else if (value < 0 || value > kMaxTransparency) {
        // LoadWith fills %1 with "0", and %2 is replaced here with kMaxTransparency.
        typed.message = string_table::LoadWith(kIntegerRange, "0");
        if (const std::size_t at = typed.message.find("%2"); at != std::string::npos)
            typed.message.replace(at, 2, std::to_string(kMaxTransparency));
    } else {
        typed.valid = true;
        typed.value = value;
    }
    return typed;
}
