#pragma once
// The rule of the grid dialog: the pitch is typed in whole millimetres and
// read as atoi reads it; 1-100 is accepted, anything else refused with
// message 42085.
#include <cstdint>
#include <string>

struct GridDialogLogic {
    static constexpr int32_t kMinPitch = 1, kMaxPitch = 100;
    static constexpr uint32_t kPitchRangeMessage = 42085;

    int32_t pitch = 25; // millimetres: in the current pitch, out the new one

    // The pitch text the edit shows.
    std::string PitchText() const;
    // Takes the typed text; 0 when it is accepted, else the message to show
    // (the pitch keeps the refused value).
    uint32_t Accept(const std::string& text);
};
