// Reads arbitrary bytes as each kind of favourites file: a list of at most
// 64 entries results, or a damaged file is set aside and the list is empty;
// what is read writes and reads back to the same list.
#include "library/Favorites.h"
#include "platform/core/ByteStream.h"
#include "platform/core/FileSizeBounds.h"
#include "platform/core/WholeFile.h"
#include "tests/fuzz/FuzzProgram.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/fuzz-favorites-XXXXXX";
        return std::filesystem::path(mkdtemp(pattern));
    }();
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    EnsureFuzzProgram();
    const std::filesystem::path& folder = Folder();
    for (FavoriteListKind kind : {FavoriteListKind::illustrations, FavoriteListKind::photos, FavoriteListKind::designs}) {
        FavoriteList list(kind);
        std::filesystem::remove(list.FileIn(folder).string() + ".bad");
        if (!WriteFileAtomically(list.FileIn(folder), std::vector<uint8_t>(data, data + size)))
            std::abort();
        const FavoriteList::LoadOutcome outcome = list.Load(folder);
        if (list.Count() > FavoriteList::kMaxEntries || (outcome.damaged && list.Count() != 0))
            std::abort();
        if (!list.Save(folder))
            std::abort();
        const std::vector<uint8_t> once = ReadWholeFile(list.FileIn(folder), file_bound::kFavourites);
        FavoriteList again(kind);
        if (again.Load(folder).damaged || again.Count() != list.Count() || !again.Save(folder) ||
            ReadWholeFile(list.FileIn(folder), file_bound::kFavourites) != once)
            std::abort();
    }
    return 0;
}
