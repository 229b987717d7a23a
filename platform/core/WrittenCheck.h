#pragma once
// A save that judges what it wrote before it replaces the old file.
#include "platform/core/ByteStream.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

// Judges the bytes a save wrote, read back from its work file before that
// replaces the target: false keeps the previous file.
using WrittenCheck = std::function<bool(const std::vector<uint8_t>&)>;

// WriteFileAtomicallyFrom that replaces the target only when check (when
// given) accepts the written file as read back.
bool WriteFileAtomicallyChecked(const std::filesystem::path& path, const std::function<bool(const FileSink&)>& produce,
                                const WrittenCheck& check);
