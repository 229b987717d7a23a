/*
 * Turns an errno value or a std::error_code into a CP932 message. Errors the program has its own
 * text for use that text, and any other errno is told by its number and the C library's text.
 * Error codes of other categories are told by their own message.
 */
#include "resources/SystemErrorText.h"

#include "platform/core/Cp932.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

#include <cerrno>
#include <cstring>

namespace {
// Zero means no own text; SystemErrorText tests the result for zero, so no message number returned
// here can be 0.
uint32_t MessageOf(int error)
{
    using namespace own_string;
    switch (error) {
    case ENOENT: return kErrorNoSuchFile;
    case EACCES:
    case EPERM: return kErrorNoPermission;
    case ELOOP: return kErrorLinkLoop;
    case ENOTDIR: return kErrorNotAFolder;
    case EISDIR: return kErrorIsAFolder;
    case ENAMETOOLONG: return kErrorNameTooLong;
    case EROFS: return kErrorReadOnlyVolume;
    case ENOSPC:
    case EDQUOT: return kErrorDiskFull;
    case EFBIG: return kErrorFileTooLarge;
    case EIO: return kErrorInputOutput;
    case EMFILE:
    case ENFILE: return kErrorTooManyOpenFiles;
    case ENOMEM: return kErrorOutOfMemory;
    case EBUSY:
    case ETXTBSY: return kErrorBusy;
    default: return 0;
    }
}
} // namespace

std::string SystemErrorText(int error)
{
    if (const uint32_t message = MessageOf(error))
        return string_table::Load(message);
    char buffer[256] = {};
    // This is the GNU form of strerror_r, whose returned pointer may be a static string rather
    // than buffer, so text is used and not buffer.
    const char* text = strerror_r(error, buffer, sizeof buffer);
    return string_table::LoadFormat(own_string::kErrorOther, {std::to_string(error), cp932::FromUtf8(text)});
}

std::string SystemErrorText(const std::error_code& error)
{
    if (error.category() == std::generic_category() || error.category() == std::system_category())
        return SystemErrorText(error.value());
    return cp932::FromUtf8(error.message());
}
