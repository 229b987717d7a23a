/*
 * Works out why a picture could not be inserted, once a load has failed. The checks run in order:
 * the file exists, it is a regular file that opens, its name has a known ending, and it is within
 * the pixel budget. The first check that fails names the reason; if all pass, the picture is
 * unreadable. PictureInsertFailureMessage maps each reason to a string-table id.
 */
#include "pictures/PictureInsertFailure.h"

#include "pictures/ImageItem.h"
#include "platform/outside/ImageReader.h"
#include "resources/OwnStrings.h"

#include <array>
#include <fstream>
#include <string_view>

namespace {
constexpr uint32_t kCannotOpen = 42193;  // "ファイルをオープンできません。"
constexpr uint32_t kUnsupported = 42192; // "サポートしていないファイル形式です。"

// The endings the picture loaders read (the last four characters).
constexpr std::array<std::string_view, 8> kPictureEndings = {".BMP", ".JPG", ".PNG", ".GIF",
                                                             ".TIF", ".PCD", ".WMF", ".EMF"};

bool HasPictureEnding(const std::filesystem::path& file)
{
    // The ending is compared exactly with the upper-case entries.
    const std::string ending = PictureExtension(file.filename());
    for (std::string_view known : kPictureEndings)
        if (ending == known)
            return true;
    return false;
}
} // namespace

PictureInsertFailure FindPictureInsertFailure(const std::filesystem::path& file)
{
    std::error_code error;
    // The error_code overload does not throw. Errors other than "not found" give a type that is
    // not regular, so they end as cannotOpen.
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return PictureInsertFailure::missing;
    // The temporary stream is opened only to test that the file can be read, and closes at once.
    if (status.type() != std::filesystem::file_type::regular || !std::ifstream(file, std::ios::binary))
        return PictureInsertFailure::cannotOpen;
    if (!HasPictureEnding(file))
        return PictureInsertFailure::unsupported;
    // The pixel budget is checked only for names with a known picture ending.
    if (image_reader::IsOverPixelBudget(file))
        return PictureInsertFailure::tooLarge;
    return PictureInsertFailure::unreadable;
}

uint32_t PictureInsertFailureMessage(PictureInsertFailure failure)
{
    switch (failure) {
    case PictureInsertFailure::missing: return own_string::kPictureFileMissing;
    case PictureInsertFailure::cannotOpen: return kCannotOpen;
    case PictureInsertFailure::unsupported: return kUnsupported;
    case PictureInsertFailure::tooLarge: return own_string::kPictureTooLarge;
    // unreadable, and any value outside the enum, reach the final return.
    case PictureInsertFailure::unreadable: break;
    }
    return own_string::kPictureUnreadable;
}
