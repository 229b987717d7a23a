/*
 * Keeps the user's sheets as owned records in file order, together with the selected index and a
 * modified flag, and moves them to and from the user-sheet file. LoadForEditing tries the user
 * folder's file first and falls back to the program folder's default file. SaveForEditing checks
 * the user-data lock, creates the folder and writes the whole list. ChangeSheetList edits the list
 * and sets modified.
 */
#include "paper/UserSheetList.h"

#include "paper/PaperStrings.h"
#include "platform/core/Cp932.h"
#include "platform/core/UserDataLock.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"

namespace fs = std::filesystem;

namespace {
constexpr uint32_t kCannotSavePaper = 42039; // "用紙情報が保存できませんでした。"
} // namespace

std::string UserSheetGroup() { return Sjis("ﾕｰｻﾞｰｼｰﾄ"); }

// The predicate accepts only kFileVersion. A nonzero version that was found is kept as m_version
// even when the read then fails.
BOOL UserSheetList::LoadFormFile(const fs::path& path, BOOL clear, const WaitText& wait)
{
    if (clear)
        m_sheets.clear();
    FormList records;
    uint16_t version = 0;
    const BOOL read =
        ReadFormTextFile(path, [](uint16_t found) { return found == kFileVersion; }, version, records, wait);
    if (version != 0)
        m_version = version;
    if (!read)
        return 0;
    // The records go after the sheets already held, so with clear 0 the file adds to the list.
    for (auto& record : records)
        m_sheets.push_back(std::move(record));
    // The moves leave records at its size, so this is 1 exactly when the file gave at least one
    // record.
    return records.empty() ? 0 : 1;
}

BOOL UserSheetList::SaveFormFile(const fs::path& path) const { return ::SaveFormFile(path, m_sheets); }

const FORMDATA* UserSheetList::GetSelectedSheet() const
{
    // A negative or past-the-end selection gives null, and kReplace relies on this to do nothing.
    if (selection < 0 || std::size_t(selection) >= m_sheets.size())
        return nullptr;
    return m_sheets[std::size_t(selection)].get();
}

void UserSheetList::ChangeSheetList(const FORMDATA& record, int32_t kind)
{
    switch (kind) {
    case kAppend:
        m_sheets.push_back(std::make_unique<FORMDATA>(record));
        // For example, appending to three sheets gives index 3, and the new sheet is selected.
        selection = int32_t(m_sheets.size()) - 1;
        break;
    case kDelete:
        // Sheets are matched by address, so only a sheet held by this list is removed; an equal
        // copy removes nothing, though modified is still set.
        std::erase_if(m_sheets, [&record](const auto& sheet) { return sheet.get() == &record; });
        selection = 0;
        break;
    case kReplace:
        if (!GetSelectedSheet())
            return;
        // The selected sheet's object stays in place and takes the record's contents, so its
        // pointer in the list is unchanged.
        m_sheets[std::size_t(selection)]->CopyFrom(record);
        break;
    // An unknown kind changes nothing and leaves modified as it was.
    default:
        return;
    }
    modified = 1;
}

std::vector<std::string> UserSheetList::Names() const
{
    std::vector<std::string> names;
    for (const auto& sheet : m_sheets)
        names.push_back(sheet->ProductName);
    return names;
}

BOOL UserSheetList::LoadForEditing(const fs::path& userFolder, const fs::path& programFolder, const WaitText& wait)
{
    const std::string userName = paper_string::Load(paper_string::kUserFile);
    // Only this failure returns 0; every failure after it still returns 1.
    if (userName.empty()) {
        message_box::Show(string_table::Load(own_string::kUnknownUserSheetFile));
        return 0;
    }
    // clear 1 empties the list before each attempt, so a failed attempt leaves no sheets behind
    // for the fallback.
    if (LoadFormFile(FindDefinitionFile(userFolder, userName), 1, wait))
        return 1;
    const std::string defaultName = paper_string::Load(paper_string::kDefaultFile);
    if (defaultName.empty() || !LoadFormFile(FindDefinitionFile(programFolder, defaultName), 1, wait))
        message_box::Show(paper_string::Load(paper_string::kCannotReadPaper),
                          uint32_t(message_box::ok) | message_box::iconExclamation);
    return 1;
}

BOOL UserSheetList::SaveForEditing(const fs::path& userFolder) const
{
    // The lock is checked before anything touches the disk.
    if (!user_data_lock::MayWrite()) {
        message_box::Show(string_table::Load(own_string::kUserDataNotOurs),
                          uint32_t(message_box::ok) | message_box::iconExclamation);
        return 0;
    }
    std::error_code ec;
    // The error code is ignored, because a folder that cannot be made makes the save below fail
    // and show its message.
    fs::create_directories(userFolder, ec); // failure shows as a failed save
    if (SaveFormFile(FindDefinitionFile(userFolder, paper_string::Load(paper_string::kUserFile))))
        return 1;
    message_box::Show(paper_string::Load(kCannotSavePaper), uint32_t(message_box::ok) | message_box::iconExclamation);
    return 0;
}
