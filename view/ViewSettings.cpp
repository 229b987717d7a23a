/*
 * Reads the editing view's preferences from one profile section, each key falling back to the
 * default in the struct. It stores the guide line positions as comma-separated text, and builds
 * the status bar's position and size texts. Numbers are written with a locale-free one-decimal
 * format, so the saved guide lines read back to 0.1.
 */
#include "view/ViewSettings.h"

#include "platform/core/Cp932.h"
#include "platform/core/NumberText.h"
#include "platform/core/Profile.h"
#include "platform/core/WinMath.h"

#include <cstdio>

namespace {

// The caller passes the field's own default as the fallback.
int32_t Get(const Profile& profile, const char* key, int32_t defaultValue)
{
    return profile.GetInt(view_profile::kSection, key, defaultValue);
}

// printf "%W.1f" without locale.
std::string Fixed1(double value, std::size_t width = 0)
{
    std::string text = c_number::Fixed(value, 1);
    // Pads with spaces on the left like a printf width; longer text is not cut. With a width of 6,
    // 12.5 becomes "  12.5".
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

} // namespace

ViewSettings ViewSettings::Load(const Profile& profile)
{
    ViewSettings s;
    s.continueParts = Get(profile, "ContinueParts", s.continueParts);
    s.guidelineUse = Get(profile, "GuidelineUse", s.guidelineUse);
    // Colours are stored as ints; the casts carry the COLORREF bits both ways.
    s.guidelineColor = COLORREF(Get(profile, "GuidelineColor", int32_t(s.guidelineColor)));
    s.guidelineType = Get(profile, "GuidelineType", s.guidelineType);
    s.gridUse = Get(profile, "GridUse", s.gridUse);
    s.gridFit = Get(profile, "GridFit", s.gridFit);
    s.gridPitch = Get(profile, "GridPitch", s.gridPitch);
    s.gridType = Get(profile, "GridType", s.gridType);
    s.gridColor = COLORREF(Get(profile, "GridColor", int32_t(s.gridColor)));
    s.gridSkip = Get(profile, "GridSkip", s.gridSkip);
    s.gridFront = Get(profile, "GridFront", s.gridFront);
    s.undo = Get(profile, "Undo", s.undo);
    s.marginColor = COLORREF(Get(profile, "MarginColor", int32_t(s.marginColor)));
    s.blockFrameView = Get(profile, "BlockFrameView", s.blockFrameView);
    return s;
}

COLORREF ViewSettings::LoadDeskColour(const Profile& profile, bool front)
{
    // The front and back sides have different keys and defaults.
    return COLORREF(front ? Get(profile, "DesktopColor", 0xFFFFE0) : Get(profile, "BacktopColor", 0xE0FFFF));
}

namespace view_profile {

void WriteInt(Profile& profile, const char* key, int32_t value) { profile.WriteInt(kSection, key, value); }

int32_t PositionUnit(const Profile& profile) { return Get(profile, "PositionDispUnit", 0); }

int32_t DesignMode(const Profile& profile) { return profile.GetInt(kSection, Sjis("デザイン作成"), 1); }

} // namespace view_profile

std::string Guidelines::Format(const std::vector<double>& values)
{
    std::string text;
    // For example, {10, 2.5} is written as "10.0,2.5".
    for (const double value : values) {
        if (!text.empty())
            text += ',';
        text += Fixed1(value);
    }
    return text;
}

std::vector<double> Guidelines::Parse(const std::string& text)
{
    std::vector<double> values;
    // Without this check an empty string would give one value read from an empty piece.
    if (text.empty())
        return values;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // Each piece runs to the next comma or to the end. Empty pieces still add a value, so
        // "1.5,,2" gives three values.
        const std::string_view piece(text.data() + start, (comma == std::string::npos ? text.size() : comma) - start);
        values.push_back(c_number::ToDouble(piece));
        if (comma == std::string::npos)
            return values;
        start = comma + 1;
    }
}

void Guidelines::Load(const Profile& profile)
{
    Clear();
    // The lists stay empty when "GuidelineData" is 0 or absent.
    if (Get(profile, "GuidelineData", 0) == 0)
        return;
    horizontal = Parse(profile.GetString(view_profile::kSection, "GuidelineHorzPos", ""));
    vertical = Parse(profile.GetString(view_profile::kSection, "GuidelineVertPos", ""));
}

void Guidelines::Save(Profile& profile) const
{
    // Both position strings are written even when empty, so old positions are overwritten.
    profile.WriteInt(view_profile::kSection, "GuidelineData", Empty() ? 0 : 1);
    profile.WriteString(view_profile::kSection, "GuidelineHorzPos", Format(horizontal));
    profile.WriteString(view_profile::kSection, "GuidelineVertPos", Format(vertical));
}

namespace status_text {

std::string Position(const DPoint& point, const DPoint& topLeft, int32_t unit)
{
    // Offsets in 0.1 mm are divided by 10 to give millimetres. An offset of 1234 becomes 123.4,
    // which unit 0 shows as " 123".
    const double x = (point.x - topLeft.x) / 10.0, y = (point.y - topLeft.y) / 10.0;
    if (unit == 0) {
        char buffer[64];
        // Truncation goes toward zero, so -0.9 mm and 0.9 mm both show as 0.
        std::snprintf(buffer, sizeof buffer, " %4d , %4d ", TruncToInt(x), TruncToInt(y));
        return Sjis("位置") + buffer;
    }
    return Sjis("位置 ") + Fixed1(x) + " , " + Fixed1(y);
}

std::string Size(double width, double height)
{
    // A width of 6 pads 50.0 to "  50.0".
    return Sjis("サイズ ") + Fixed1(width / 10.0, 6) + " , " + Fixed1(height / 10.0, 6) + " ";
}

} // namespace status_text
