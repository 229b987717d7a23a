#pragma once
// The largest file of each kind the program reads whole: well above the
// largest of that kind it writes, so a larger file is one it did not write
// and is refused unread. Documents have their own bound (DocumentFileSize.h),
// as have person imports (kMaxImportFileBytes).
#include <cstdint>

namespace file_bound {
constexpr uint64_t kMiB = uint64_t(1) << 20;

// The settings (INI) files: a few hundred keys.
constexpr uint64_t kSettings = 4 * kMiB;
// A favourites list: at most 64 entries of a few names each.
constexpr uint64_t kFavourites = 4 * kMiB;
// A paper list's cache: the lists installed take some hundred kilobytes.
constexpr uint64_t kPaperCache = 16 * kMiB;
// Paper definitions and column assignments, read as lines: as the caches.
constexpr uint64_t kTextLines = 16 * kMiB;
// The card-data file: a million persons of a typical size, far beyond what
// the person list is used for.
constexpr uint64_t kCardData = 1024 * kMiB;
} // namespace file_bound
