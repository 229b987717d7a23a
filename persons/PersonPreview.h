#pragma once
// The preview of a person's picture: the file is recognised by its content,
// whatever its name ends with, and read into a bitmap or a metafile.
#include <cstdint>
#include <filesystem>

class CDIB;
class CWMF;

// 0 empty path, -1 missing file, 2 metafile, else 1 (the picture's kind
// without reading it).
int32_t PersonImageKind(const std::filesystem::path& path);
// Reads the picture: 0 empty path, -1 missing file, 1 bitmap (into
// picture), 2 metafile (into metafile), -2 when it cannot be read (both
// are then left as they were).
int32_t LoadPersonPreview(const std::filesystem::path& path, CDIB& picture, CWMF& metafile);
