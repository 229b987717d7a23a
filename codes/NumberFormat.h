#pragma once
// The text of a serial number: a value formatted by a number picture such
// as "No.0###" (prefix "No.", zero padding, four digit positions) or
// "#,###,###" (thousands separators where the picture has them). Widths
// are bounded (64 positions, 15 decimals) whatever the picture and the
// texts give.
#include <cstdint>
#include <string>
#include <vector>

namespace number_format {

constexpr int32_t kMaxPositions = 64;
constexpr int32_t kMaxPrecision = 15;

struct Picture {
    std::string prefix;
    std::string suffix;
    bool zeroPadding = false;
    int32_t positions = 0;
    std::vector<int32_t> separators; // positions counted when each "," came
};

Picture ParsePicture(const std::string& picture);
// The larger count of decimals of the step and start texts.
int32_t PrecisionOf(const std::string& stepText, const std::string& startText);
// The card's value text under the picture.
std::string FormatNumber(const std::string& picture, const std::string& valueText, const std::string& stepText,
                         const std::string& startText);

} // namespace number_format
