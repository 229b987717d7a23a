/*
 * Reads the size, then the write time; the first error gives back the default stamp, whose exists
 * is false.
 */
#include "platform/core/FileStamp.h"

FileStamp FileStamp::Of(const std::filesystem::path& path)
{
    FileStamp stamp;
    std::error_code error;
    stamp.size = std::filesystem::file_size(path, error);
    if (error)
        return {};
    stamp.written = std::filesystem::last_write_time(path, error);
    if (error)
        return {};
    stamp.exists = true;
    return stamp;
}
