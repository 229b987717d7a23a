#include "app/startup/DocumentRelease.h"

#include "app/document/Kadri7Doc.h"
#include "resources/AppStrings.h"
#include "platform/ui/MessageBox.h"
#include "resources/StringTable.h"

#include <unistd.h>

namespace document_release {
namespace {
// The document's own file, when a save may replace it: a file marked
// read-only (no write permission for anybody) counts as one it may not,
// even for a user whom the system would let write it.
bool IsWritableFile(const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return path.is_absolute() && fs::is_regular_file(status) && (status.permissions() & kWrite) != fs::perms::none &&
           ::access(path.c_str(), W_OK) == 0;
}
} // namespace

int32_t DoFileSave(CKadri7Doc& document)
{
    const std::filesystem::path& path = document.GetPathName();
    return document.DoSave(IsWritableFile(path) ? path : std::filesystem::path());
}

int32_t SaveModified(CKadri7Doc& document)
{
    if (!document.IsModified())
        return 1;
    const int32_t answer =
        message_box::Show(string_table::LoadWith(app_string::kAskSaveChanges, document.GetTitle()),
                          message_box::yesNoCancel | message_box::iconQuestion);
    if (answer == message_box::idNo)
        return 1;
    if (answer == message_box::idYes)
        return DoFileSave(document);
    return 0;
}

} // namespace document_release
