/*
 * Computes band geometry for off-screen printing. The band size comes from BandCount and BandRows,
 * and the resolution limit comes from the user profile.
 */
#include "app/render/BandLayout.h"

#include "framework/render/Screen.h"
#include "platform/core/Profile.h"

#include <algorithm>

std::vector<ImageBand> ComputeImageBands(int32_t width, int32_t height, int32_t bytesPerPixel,
                                         int32_t deviceHeight)
{
    std::vector<ImageBand> bands;
    if (width <= 0 || height <= 0)
        return bands;
    // A bytesPerPixel below 1 is raised to 1, so the band count is never computed for a zero-size
    // pixel.
    const int32_t bandHeight = BandRows(height, BandCount(width, height, std::max(bytesPerPixel, 1)));
    deviceHeight = std::max(deviceHeight, 0);
    for (int32_t top = 0; top < height; top += bandHeight) {
        ImageBand band;
        band.top = top;
        band.rows = std::min(bandHeight, height - top);
        // Rows are scaled in 64 bits. For height 1000 and deviceHeight 3000, bands of 334 rows map
        // to device rows 0..1001, then 1002..2003, and so on, so adjacent bands meet without gaps.
        band.deviceTop = int32_t(int64_t(top) * deviceHeight / height);
        const int32_t deviceBottom = int32_t(int64_t(top + band.rows) * deviceHeight / height);
        band.deviceRows = std::clamp(deviceBottom, band.deviceTop, deviceHeight) - band.deviceTop;
        bands.push_back(band);
    }
    return bands;
}

BandResolution ReduceBandResolution(int32_t width, int32_t height, int32_t dpiX, int32_t dpiY, int32_t limit)
{
    BandResolution r{width, height, dpiX, dpiY};
    // Halving stops once the larger resolution reaches 1, so a limit below 1 cannot loop forever.
    // For example, 1200 dpi with a limit of 400 halves twice to 300.
    while ((limit < r.dpiX || limit < r.dpiY) && std::max(r.dpiX, r.dpiY) > 1) {
        r.width /= 2;
        r.height /= 2;
        r.dpiX /= 2;
        r.dpiY /= 2;
    }
    return r;
}

int32_t GetPrintResolutionLimit()
{
    // Any other profile value, including a missing one, gives 400.
    return Profile::User().GetInt("Config", "PrintResolution", 0) == 1 ? 2400 : 400;
}
