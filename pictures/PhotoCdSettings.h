#pragma once
#include <cstdint>

class Profile;

// The Photo CD choices of the profile's "Config" section; the members'
// initial values are the keys' defaults, for every reader.
struct PhotoCdSettings {
    int32_t select = 0;    // "PcdSelect": 1 reads with the stored choices without asking
    int32_t imageSize = 1; // "PcdImageSize": the size choice 0-3
    int32_t colour = 0;    // "PcdColor": the colour choice 0-2

    static PhotoCdSettings Read(const Profile& profile);
};
