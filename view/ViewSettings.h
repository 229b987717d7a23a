#pragma once
// The editing view's preferences in the profile (section "Config"), the
// guide lines kept there, and the texts the view writes into the status bar.
#include "framework/geometry/Geometry.h"
#include "platform/core/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class Profile;

// The preferences LoadSettings reads, with their defaults.
struct ViewSettings {
    int32_t continueParts = 0;          // "ContinueParts"
    int32_t guidelineUse = 0;           // "GuidelineUse": snap to guide lines
    COLORREF guidelineColor = 0x008200; // "GuidelineColor"
    int32_t guidelineType = 0;          // "GuidelineType": 0 solid, 1 dot, 2 dash, 3 dash-dot, 4 dash-dot-dot
    int32_t gridUse = 0;                // "GridUse": grid shown
    int32_t gridFit = 0;                // "GridFit": snap to the grid
    int32_t gridPitch = 100;            // "GridPitch", 0.1 mm
    int32_t gridType = 0;               // "GridType": 0 lines, 1 crosses, 2 dots
    COLORREF gridColor = 0xC0C0C0;      // "GridColor"
    int32_t gridSkip = 0;               // "GridSkip": thin the grid when it is too dense
    int32_t gridFront = 1;              // "GridFront": grid over the objects
    int32_t undo = 4;                   // "Undo": snapshots kept
    COLORREF marginColor = 0x0000FF;    // "MarginColor": frame of the printable area
    int32_t blockFrameView = 2;         // "BlockFrameView": 0 none, 1 every object, 2 merge frames

    static ViewSettings Load(const Profile& profile);
    // "DesktopColor" on the front side, "BacktopColor" on the back.
    static COLORREF LoadDeskColour(const Profile& profile, bool front);
};

namespace view_profile {
// Section of every value above.
inline constexpr const char* kSection = "Config";
// Writes one of the view's switches back at once.
void WriteInt(Profile& profile, const char* key, int32_t value);
// The position text's unit: "PositionDispUnit".
int32_t PositionUnit(const Profile& profile);
// "デザイン作成": block frames left out of the document's preview picture.
int32_t DesignMode(const Profile& profile);
} // namespace view_profile

// The guide lines: positions in 0.1 mm, horizontal lines by their y and
// vertical lines by their x.
struct Guidelines {
    std::vector<double> horizontal;
    std::vector<double> vertical;

    bool Empty() const { return horizontal.empty() && vertical.empty(); }
    void Clear() { horizontal.clear(); vertical.clear(); }

    // Each value "%.1f" joined by ","; empty for no values. Free of the locale.
    static std::string Format(const std::vector<double>& values);
    // Split at ","; each piece read as the C library reads a number (0.0
    // when it is none). An empty string holds no values.
    static std::vector<double> Parse(const std::string& text);

    // Replaces the lists by the saved ones when "GuidelineData" is set;
    // otherwise they are left empty.
    void Load(const Profile& profile);
    // "GuidelineData" (1 when any line exists), "GuidelineHorzPos" and "GuidelineVertPos".
    void Save(Profile& profile) const;
};

namespace status_text {
// "位置 %4d , %4d " in whole millimetres (unit 0, truncated) or "位置 %.1f ,
// %.1f" (any other unit), of the point from the card's (or sheet's) top-left
// corner. CP932.
std::string Position(const DPoint& point, const DPoint& topLeft, int32_t unit);
// "サイズ %6.1f , %6.1f " of a width and height in 0.1 mm. CP932.
std::string Size(double width, double height);
} // namespace status_text
