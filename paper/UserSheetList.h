#pragma once
// The rules of the user-sheet manager apart from its widgets: the user's own
// sheets in file order, the selected one, whether anything changed, and the
// user-sheet file "USER.LLI" (read: version 5.0 only, no cache; written
// whole, replacing the old file only when the new one is complete).
#include "paper/FormData.h"
#include "paper/FormLoader.h"

#include <filesystem>
#include <string>
#include <vector>

class UserSheetList {
public:
    // ChangeSheetList kinds.
    enum Change : int32_t { kAppend = 0, kDelete = 1, kReplace = 2 };
    static constexpr uint16_t kFileVersion = 1280; // "ID = 5.0"

    int32_t selection = 0; // index in the list of names
    int32_t modified = 0;  // 1 once a sheet was added, changed or deleted

    // 1 when at least one sheet was read; clear deletes the sheets first.
    // A file of another version adds nothing.
    BOOL LoadFormFile(const std::filesystem::path& path, BOOL clear, const WaitText& wait = {});
    // 1 when the whole file was written; on failure the old file stays.
    BOOL SaveFormFile(const std::filesystem::path& path) const;

    // The sheet at the selection, or null.
    const FORMDATA* GetSelectedSheet() const;
    // kAppend: a copy at the end, selected; kDelete: the sheet (by address)
    // removed, selection 0; kReplace: a copy over the selected sheet.
    void ChangeSheetList(const FORMDATA& record, int32_t kind);

    const FormList& Sheets() const { return m_sheets; }
    uint16_t FileVersion() const { return m_version; }
    // The names shown in the list (CP932), in order.
    std::vector<std::string> Names() const;
    // Edit and delete need a selected sheet.
    bool HasSelection() const { return GetSelectedSheet() != nullptr; }

    // The editing sequence's loading: "USER.LLI" of the user data folder,
    // else "DEFAULT.LLI" of the program folder; when neither gives a sheet,
    // message 42037 and an empty list. 0 (after its message) only when the
    // name of the user-sheet file is missing from the string table.
    BOOL LoadForEditing(const std::filesystem::path& userFolder, const std::filesystem::path& programFolder,
                        const WaitText& wait = {});
    // Saves "USER.LLI" into the user data folder (made when missing); message 42039 when that
    // fails. 1 when saved.
    BOOL SaveForEditing(const std::filesystem::path& userFolder) const;

private:
    FormList m_sheets;
    uint16_t m_version = kFileVersion;
};

// The group of the user's sheets in the paper lists, "ﾕｰｻﾞｰｼｰﾄ" (CP932).
std::string UserSheetGroup();
