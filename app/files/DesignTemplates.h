#pragma once
// Design templates: document files whose preview picture is their thumbnail,
// kept below a template root by category, card orientation and genre, and
// the user's registered designs. This is the chooser's model: the folders,
// the reading of a template's header and preview, the sorted list, and the
// geometry of the thumbnail grid.
#include "library/AlbumObj.h"
#include "platform/core/DiscDrives.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class ByteStream;

namespace design_templates {

enum Category : int32_t { personal = 0, company = 1, user = 2 };
enum Orientation : int32_t { landscape = 0, portrait = 1 };

struct Genre {
    const char* display; // the combo's text (UTF-8)
    const char* folder;  // the folder below the orientation's (UTF-8); null for 全て
};
// The genres of a personal or company row, 全て last.
std::vector<Genre> GenresOf(int32_t category, int32_t orientation);

// Where the chooser lists: one folder, or (all) every genre folder of a row.
struct TemplateFolder {
    std::vector<std::filesystem::path> folders;
    bool all = false;
};
// The folder of a category, orientation and genre index; the user category
// lists its orientation folder of the user data folder.
TemplateFolder BuildFolder(const std::filesystem::path& templateRoot, const std::filesystem::path& userData,
                           int32_t category, int32_t orientation, int32_t genre);

// The template root: "Template" of the program's data folder, of the folder
// the profile names for the product disc or of a mounted disc. While none
// has it the user is asked for the disc; No gives the data folder's path.
std::filesystem::path FindTemplateRoot(const MountSource& mounts = disc_drives::SystemMounts);

// The two header texts a template may begin with (CP932).
bool IsTemplateHeader(const std::string& header);
// A template's entry (path, metafile flag 0, preview picture) read from its
// bytes; null for another header. An empty, unknown or damaged preview gives
// an entry without a picture (an empty thumbnail).
std::unique_ptr<CAlbumObj> ReadTemplate(ByteStream& stream, const std::string& path);
// The same from a file; null also for an empty or unreadable file.
std::unique_ptr<CAlbumObj> ReadTemplate(const std::filesystem::path& path);

// Every template of the folders ("*.DSF", extension without case), sorted by
// full path without regard to letter case.
std::vector<std::unique_ptr<CAlbumObj>> ListTemplates(const TemplateFolder& folder);

// The thumbnail grid by thumbnail size (0 small, 1 standard, 2 large).
struct Grid {
    int32_t columns = 4;
    int32_t rows = 5;
    int32_t Cells() const { return columns * rows; }
};
Grid GridOf(int32_t thumbSize, int32_t orientation);
// The largest first visible row for count entries; 0 when all fit.
int32_t LargestPosition(int32_t count, const Grid& grid);
// The first visible index after the grid changed: the row of the selection
// first, as far as the last row allows.
int32_t FirstVisibleFor(int32_t selection, int32_t count, const Grid& grid);

} // namespace design_templates
