/*
 * Tests file extensions for opening, and hands the open dialog's side choice to the next opening
 * through two profile entries. Arm writes the enable flag and the side. Take reads both and clears
 * the flag, so each Arm is used by at most one Take.
 */
#include "app/startup/DocumentOpening.h"

#include "platform/core/Profile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

std::string ExtensionForOpening(const std::filesystem::path& path)
{
    const std::string text = path.string();
    // A path of three characters or fewer is taken whole, so "a.b" gives "A.B".
    std::string extension = text.size() > 3 ? text.substr(text.size() - 3) : text;
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return extension;
}

int32_t IsOtherFormatExtension(const std::string& extension, int32_t includeCurrent)
{
    static constexpr std::array<std::string_view, 13> kOther = {"QW4", "QW5", "KDR", "KDC", "KD1", "KD2", "KD3",
                                                                "DSF", "2KD", "3KD", "5KD", "6KD", "7KD"};
    if (std::find(kOther.begin(), kOther.end(), extension) != kOther.end())
        return 1;
    return includeCurrent && extension == "KD5" ? 1 : 0;
}

void ToBackHandOver::Arm(Profile& profile, int32_t toBack)
{
    profile.WriteInt("Config", "ToBackEnable", 1);
    profile.WriteInt("Config", "ToBack", toBack);
}

ToBackHandOver ToBackHandOver::Take(Profile& profile)
{
    ToBackHandOver handOver{profile.GetInt("Config", "ToBackEnable", 0), profile.GetInt("Config", "ToBack", 0)};
    profile.WriteInt("Config", "ToBackEnable", 0);
    return handOver;
}
