#pragma once
// What tells whether a file was changed since it was read or written: its
// size and the time of its last write, as the file system keeps them.
#include <cstdint>
#include <filesystem>

struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};

    // The stamp of the file now; one that does not exist is no file.
    static FileStamp Of(const std::filesystem::path& path);
    bool operator==(const FileStamp&) const = default;
};
