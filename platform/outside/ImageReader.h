#pragma once
// Decoding of JPEG, PNG, GIF and TIFF pictures through Qt's image readers
// (the TIFF reader comes with the image-format plugins). A picture is read
// from a file or from bytes in memory; nothing is written to disk.
#include <QImage>
#include <cstdint>
#include <filesystem>
#include <span>

namespace image_reader {

// The reader to use: a named one, or the one the content asks for.
enum class Format { jpeg, png, gif, tiff, byContent };

enum class Result : int32_t {
    ok = 0,
    cannotOpen = 1, // the file is missing or unreadable
    notFormat = 2,  // the content is not a picture of that format
    damaged = 3,    // the header was read but the picture could not be decoded
};

struct Decoded {
    Result result = Result::cannotOpen;
    QImage image; // null unless ok; JPEG orientation tags are applied
};

// A picture beyond the picture budget (platform/gdi/PictureBudget.h) is
// refused as damaged before any pixel memory is taken. Given a size to fit
// within, a larger picture is decoded no larger than that, its proportions
// kept (a thumbnail decodes no more than it shows).
Decoded DecodeFile(const std::filesystem::path& path, Format format, QSize within = {});
Decoded DecodeBytes(std::span<const uint8_t> bytes, Format format);

// True when the file's header, in any format a reader knows, names more
// pixels than the picture budget allows; nothing is decoded.
bool IsOverPixelBudget(const std::filesystem::path& path);

} // namespace image_reader
