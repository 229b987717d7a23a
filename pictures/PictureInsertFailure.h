#pragma once
// Why a picture file could not be put on the card, found after the load
// failed, and the message that tells the user so.
#include <cstdint>
#include <filesystem>

enum class PictureInsertFailure {
    missing,     // no file of that name
    cannotOpen,  // there, but not an ordinary file that opens
    unsupported, // a name ending none of the picture formats read
    tooLarge,    // more pixels than the picture budget allows
    unreadable,  // a picture format, but damaged or not what its name says
};

PictureInsertFailure FindPictureInsertFailure(const std::filesystem::path& file);

// The string-table message for the failure.
uint32_t PictureInsertFailureMessage(PictureInsertFailure failure);
