#pragma once
// A folder of 200 photos of 3000 x 2000 pixels for the file pages'
// benchmarks, made once per run under the temporary folder and removed at
// its end: gradients with a shape, saved as JPEG.
#include <filesystem>

namespace bench_photos {
constexpr int kPhotos = 200;
// The folder named so, made on the first call.
const std::filesystem::path& PhotoFolder(const char* name);
} // namespace bench_photos
