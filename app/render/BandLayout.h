#pragma once
// The arithmetic of off-screen bands: a picture of W x H pixels is rendered
// in horizontal bands that each stay within a byte limit, and every band is
// copied onto its share of the device rows of the target box.
#include <cstdint>
#include <vector>

struct ImageBand {
    int32_t top = 0;        // first image row
    int32_t rows = 0;       // image rows of the band (always > 0)
    int32_t deviceTop = 0;  // first device row, from the top of the target box
    int32_t deviceRows = 0; // device rows of the band (>= 0)
};

// The bands of a W x H picture with bytesPerPixel (each within kBandBytes),
// copied onto deviceHeight rows. The band height is the picture height
// divided by the band count, rounded up; bands end when the rows are used
// up, so no band is empty or negative, and the device rows are the band's
// share of deviceHeight, never beyond it. Empty for an empty picture.
std::vector<ImageBand> ComputeImageBands(int32_t width, int32_t height, int32_t bytesPerPixel,
                                         int32_t deviceHeight);

// The rendering resolution of a printer of dpiX x dpiY: both are halved
// (with the picture size) while the limit lies below either.
struct BandResolution {
    int32_t width = 0;
    int32_t height = 0;
    int32_t dpiX = 0;
    int32_t dpiY = 0;
};
BandResolution ReduceBandResolution(int32_t width, int32_t height, int32_t dpiX, int32_t dpiY, int32_t limit);

// The resolution limit of banded printing: 2400 dots per inch when the
// profile's "Config"/"PrintResolution" is 1, else 400.
int32_t GetPrintResolutionLimit();
