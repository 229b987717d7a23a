#pragma once
// The preview pictures stored at the head of a document file, read without
// reading the document: the banner, the version and, in the versions that
// have one, the preview block (kind 1 a raw front picture, 2 a compressed
// front picture, 3 compressed front and back pictures). Every size is
// bounded by what remains of the file; a damaged or short file gives no
// preview, never an error.
#include "framework/bitmap/Dib.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class ByteStream;

struct DocumentPreview {
    std::unique_ptr<CDIB> front;
    std::unique_ptr<CDIB> back;
    // Whether the banner and version were accepted: a file of the kind
    // asked for, whether or not its preview could be read.
    bool accepted = false;

    bool HasPreview() const { return front != nullptr; }

    // Whether a file of this banner (up to its NUL) and version is read on.
    using HeaderCheck = std::function<bool(const std::string& banner, int32_t version)>;

    static DocumentPreview Read(const std::filesystem::path& file);
    static DocumentPreview Read(ByteStream& stream);
    // The same for files whose header the check accepts.
    static DocumentPreview Read(ByteStream& stream, const HeaderCheck& accept);
};

// The size of a w x h picture fitted into a W x H area with its proportions
// kept: the full width and the proportional height when the area is
// narrower than the picture's proportional width, else the full height.
struct FittedSize {
    int32_t width;
    int32_t height;
};
FittedSize FitPictureToArea(int32_t areaWidth, int32_t areaHeight, int32_t pictureWidth, int32_t pictureHeight);
