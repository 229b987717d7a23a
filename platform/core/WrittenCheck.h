#pragma once
// A save that judges what it wrote before it replaces the old file, and
// tells why it kept the old file.
#include "platform/core/ByteStream.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <system_error>
#include <type_traits>
#include <vector>

// Judges the bytes a save wrote, read back from its work file before that
// replaces the target: false keeps the previous file.
using WrittenCheck = std::function<bool(const std::vector<uint8_t>&)>;

// Why a save kept the previous file when the system reported no error.
enum class SaveRefusal {
    notRegularFile = 1, // the target is a FIFO, a device or a socket
    notProduced,        // what was to be written could not be made
    notReadBack,        // the check refused the written file
};
template <>
struct std::is_error_code_enum<SaveRefusal> : std::true_type {};
std::error_code make_error_code(SaveRefusal refusal);

// WriteFileAtomicallyFrom that replaces the target only when check (when
// given) accepts the written file as read back. Answers why the previous
// file was kept: the system's error, or a SaveRefusal; empty when the
// target was replaced.
std::error_code WriteFileAtomicallyChecked(const std::filesystem::path& path,
                                           const std::function<bool(const FileSink&)>& produce,
                                           const WrittenCheck& check);
