/*
 * Reads and writes EnvSettings in profile section "Config" through two tables of member pointers,
 * one for integers and one for colours, plus the negated "PrintDirect" and the folder string. Read
 * takes every default from a default-constructed EnvSettings, so a missing key keeps the struct's
 * initial value. The static helpers give the options pages undo parsing, its range message, the
 * folder browser's start and the precision text.
 */
#include "app/options/EnvSettings.h"

#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "resources/StringTable.h"

#include <charconv>

namespace {
const std::string kConfig = "Config";
constexpr uint32_t kIntegerRange = 61705; // "%1 から %2 までの整数を入力してください。"

// One integer setting: its key and where it lives in the record.
struct IntKey {
    const char* key; // UTF-8
    // A pointer to member lets one loop read and write every field.
    int32_t EnvSettings::*field;
};

// "PrintDirect" is stored negated and handled apart; colours are COLORREFs.
const IntKey kIntKeys[] = {
    {"GridType", &EnvSettings::gridType},
    {"GridFront", &EnvSettings::gridFront},
    {"GuidelineType", &EnvSettings::guidelineType},
    {"Undo", &EnvSettings::undo},
    {"PrintCheck", &EnvSettings::printCheck},
    {"LabelReverse", &EnvSettings::labelReverse},
    {"Ime", &EnvSettings::ime},
    {"GridSkip", &EnvSettings::gridSkip},
    {"PrintInvert", &EnvSettings::printInvert},
    {"UseSmallImage", &EnvSettings::useSmallImage},
    {"NotSelectForm", &EnvSettings::notSelectForm},
    {"自動フリガナ", &EnvSettings::furigana},
    {"ImageLUTrans", &EnvSettings::imageLUTrans},
    {"PrintResolution", &EnvSettings::printResolution},
    {"PcdSelect", &EnvSettings::pcdSelect},
    {"PcdImageSize", &EnvSettings::pcdImageSize},
    {"PcdColor", &EnvSettings::pcdColor},
};

struct ColourKey {
    const char* key;
    COLORREF EnvSettings::*field;
};

const ColourKey kColourKeys[] = {
    {"DesktopColor", &EnvSettings::desktopColor},
    {"BacktopColor", &EnvSettings::backtopColor},
    {"GridColor", &EnvSettings::gridColor},
    {"GuidelineColor", &EnvSettings::guidelineColor},
};
} // namespace

EnvSettings EnvSettings::Read(const Profile& profile)
{
    EnvSettings settings;
    // Each key passes through Sjis because the table holds UTF-8 and one key is not ASCII; the
    // field's current value is the default for a missing key.
    for (const IntKey& key : kIntKeys)
        settings.*key.field = profile.GetInt(kConfig, Sjis(key.key), settings.*key.field);
    // Colour keys are ASCII and go unconverted; each COLORREF passes through int32_t in both
    // directions.
    for (const ColourKey& key : kColourKeys)
        settings.*key.field = COLORREF(profile.GetInt(kConfig, key.key, int32_t(settings.*key.field)));
    // A missing "PrintDirect" reads as 1 and so turns bitmap printing off, whatever the struct's
    // default.
    settings.bitmapPrinting = profile.GetInt(kConfig, "PrintDirect", 1) ? 0 : 1;
    settings.defaultFolder = profile.GetString(kConfig, "DefaultFolder", "");
    return settings;
}

void EnvSettings::Write(Profile& profile) const
{
    for (const IntKey& key : kIntKeys)
        profile.WriteInt(kConfig, Sjis(key.key), this->*key.field);
    for (const ColourKey& key : kColourKeys)
        profile.WriteInt(kConfig, key.key, int32_t(this->*key.field));
    profile.WriteInt(kConfig, "PrintDirect", bitmapPrinting ? 0 : 1);
    profile.WriteString(kConfig, "DefaultFolder", defaultFolder);
    // Sync is called once, after every key is written.
    profile.Sync();
}

std::optional<int32_t> EnvSettings::ParseUndo(const std::string& text)
{
    // Only spaces are trimmed; an empty string or one of nothing but spaces gives nothing.
    std::size_t begin = text.find_first_not_of(' ');
    std::size_t end = text.find_last_not_of(' ');
    if (begin == std::string::npos)
        return std::nullopt;
    int32_t value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    // A leading '+' is skipped because from_chars does not accept one; " +7 " gives 7, "-0" gives
    // 0, and "17" or "7x" give nothing.
    if (*first == '+')
        ++first;
    const auto [stop, error] = std::from_chars(first, last, value);
    if (error != std::errc() || stop != last || value < kMinUndo || value > kMaxUndo)
        return std::nullopt;
    return value;
}

std::string EnvSettings::UndoRangeMessage()
{
    std::string text = string_table::Load(kIntegerRange);
    // Only the first "%1" and the first "%2" are replaced, with 0 and 16.
    for (const auto& [mark, value] : {std::pair{"%1", kMinUndo}, std::pair{"%2", kMaxUndo}})
        if (const std::size_t at = text.find(mark); at != std::string::npos)
            text.replace(at, 2, std::to_string(value));
    return text;
}

std::string EnvSettings::BrowseStartFolder(const std::string& text)
{
    // "D:/work/" becomes "D:/work", while "/" alone stays as it is.
    std::string folder = text;
    if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

const char* EnvSettings::PrecisionDescription(int32_t precision)
{
    // 1 selects the high-precision text; any other value, including -1 for no choice, gives the
    // standard text.
    return precision == 1 ? "使用するメモリや印刷開始までの時間が大きくなりますが、プリンタによっては［通常印刷］より"
                            "きめ細かく印刷できます"
                          : "標準的なパフォーマンスで印刷します";
}
