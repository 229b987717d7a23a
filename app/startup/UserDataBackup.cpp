/*
 * Backs up and restores user data between the user data folder and a folder the user browses to.
 * The card-data file and the user sheet file are copied whole; the designs are copied file by file
 * from their two orientation folders. Restores first check the user data lock. Existing targets
 * are overwritten only after the user agrees, and the design copies share one answer for all
 * remaining files. Results are told in message boxes, and the interface hears of restores that
 * succeeded.
 */
#include "app/startup/UserDataBackup.h"

#include "app/document/DocumentFileSize.h"
#include "app/document/Kadri7Doc.h"
#include "platform/core/FileSizeBounds.h"
#include "platform/core/WholeFile.h"
#include "platform/core/Cp932.h"
#include "platform/core/UserDataLock.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "platform/core/PathText.h"

#include <system_error>
#include <unistd.h>

namespace {
constexpr uint32_t kUserSheetFile = 42057; // "USER.LLI"
constexpr uint32_t kVerbSave = 42232;
constexpr uint32_t kVerbRestore = 42233;
constexpr uint32_t kNoDesignsToRestore = 42229;
constexpr uint32_t kDesignsNotSaved = 42230;
constexpr uint32_t kDesignsNotRestored = 42231;
constexpr uint32_t kDesignsSaved = 42265;
const char* const kPersonFile = "KADRI.PFD";
// The data files backed up are the card-data file and the user sheets: the
// card-data file is the larger kind.
constexpr uint64_t kMaxDataFileBytes = file_bound::kCardData;

std::string Cp932Path(const std::filesystem::path& path) { return path_text::ToCp932(path); }

void Tell(const std::string& text) { message_box::Show(text, message_box::iconInformation); }
void Warn(const std::string& text) { message_box::Show(text, message_box::iconExclamation); }
bool AskYesNo(uint32_t id)
{
    return message_box::Show(string_table::Load(id), message_box::yesNo | message_box::iconQuestion) ==
           message_box::idYes;
}

bool Exists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool IsWritableFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    // Both calls report failure as false instead of throwing; access with W_OK asks whether this
    // process may write into the folder.
    return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK) == 0;
}

// An existing writable folder, or one made now.
bool UsableFolder(const std::filesystem::path& folder)
{
    // An existing path is usable only as a writable folder; a plain file of that name is not.
    if (Exists(folder))
        return IsWritableFolder(folder);
    std::error_code error;
    // create_directory makes one level only, which is why PrepareUserDesignFolders makes the
    // shared parent first.
    return std::filesystem::create_directory(folder, error) && !error;
}

// Whether the user data may be replaced; the user is told when it may not.
bool MayRestore()
{
    if (user_data_lock::MayWrite())
        return true;
    Warn(string_table::Load(own_string::kUserDataNotOurs));
    return false;
}

} // namespace

UserDataBackup::UserDataBackup(std::filesystem::path dataFolder, BackupUi& ui) : m_data(std::move(dataFolder)), m_ui(ui)
{
}

// --- Person data and user sheets ---------------------------------------------------

void UserDataBackup::SavePersonData()
{
    // Save calls fill only the three save message ids and leave the restore ones 0; the restore
    // calls do the reverse.
    SaveDataFile({kPersonFile, 42227, 42215, 42216, 0, 0, 0, 0});
}

void UserDataBackup::SaveUserSheets()
{
    SaveDataFile({string_table::Load(kUserSheetFile), 42228, 42221, 42222, 0, 0, 0, 0});
}

void UserDataBackup::RestorePersonData()
{
    // Only a copy that succeeded is passed on to the interface.
    if (RestoreDataFile({kPersonFile, 0, 0, 0, 42217, 42218, 42219, 42220}))
        m_ui.PersonDataRestored();
}

void UserDataBackup::RestoreUserSheets()
{
    // The paper dialogs read the file when they open: nothing to reload.
    RestoreDataFile({string_table::Load(kUserSheetFile), 0, 0, 0, 42223, 42225, 42224, 42226});
}

void UserDataBackup::SaveDataFile(const FileMessages& messages)
{
    const auto folder = m_ui.BrowseBackupFolder();
    if (!folder)
        return;
    // The name stays CP932 text for the messages and is converted to UTF-8 only to build paths.
    const std::filesystem::path name = cp932::ToUtf8(messages.file);
    const std::filesystem::path target = *folder / name;
    // A missing target is written without asking; answering No ends without any message.
    if (Exists(target) && !AskYesNo(messages.askOverwrite))
        return;
    if (CopyFileReplacing(m_data / name, target, kMaxDataFileBytes))
        Tell(string_table::LoadFormat(messages.saved, {Cp932Path(*folder), messages.file}));
    else
        Warn(string_table::LoadFormat(messages.saveFailed, {Cp932Path(*folder)}));
}

int32_t UserDataBackup::RestoreDataFile(const FileMessages& messages)
{
    // The lock is checked before the folder dialog, so a user who may not write is warned without
    // browsing.
    if (!MayRestore())
        return 0;
    const auto folder = m_ui.BrowseBackupFolder();
    if (!folder)
        return 0;
    const std::filesystem::path name = cp932::ToUtf8(messages.file);
    const std::filesystem::path source = *folder / name;
    if (!Exists(source)) {
        Warn(string_table::LoadFormat(messages.missing, {Cp932Path(*folder), messages.file}));
        return 0;
    }
    const std::filesystem::path target = m_data / name;
    // Whether the target existed picks both the question and which failure text is shown.
    const bool replacing = Exists(target);
    if (replacing && !AskYesNo(messages.askReplace))
        return 0;
    if (!CopyFileReplacing(source, target, kMaxDataFileBytes)) {
        Warn(string_table::Load(replacing ? messages.replaceFailed : messages.copyFailed));
        return 0;
    }
    return 1;
}

// --- Designs ----------------------------------------------------------------------------

int32_t UserDataBackup::PrepareUserDesignFolders(const std::filesystem::path& base,
                                                 std::optional<std::filesystem::path>& landscape,
                                                 std::optional<std::filesystem::path>& portrait)
{
    landscape.reset();
    portrait.reset();
    // Both orientation folders share one parent; when it cannot be used or made, neither child is
    // tried.
    if (!UsableFolder(CKadri7Doc::GetUserDesignFolder(base, 1).parent_path()))
        return 0;
    if (UsableFolder(CKadri7Doc::GetUserDesignFolder(base, 1)))
        landscape = CKadri7Doc::GetUserDesignFolder(base, 1);
    if (UsableFolder(CKadri7Doc::GetUserDesignFolder(base, 0)))
        portrait = CKadri7Doc::GetUserDesignFolder(base, 0);
    // One usable folder is enough; the other stays empty and the callers skip its copy.
    return landscape || portrait ? 1 : 0;
}

int32_t UserDataBackup::HasDesignFiles(const std::filesystem::path& folder)
{
    return CKadri7Doc::FindDesignFiles(folder).empty() ? 0 : 1;
}

int32_t UserDataBackup::HasUserDesigns(const std::filesystem::path& base)
{
    return HasDesignFiles(CKadri7Doc::GetUserDesignFolder(base, 1)) ||
                   HasDesignFiles(CKadri7Doc::GetUserDesignFolder(base, 0))
               ? 1
               : 0;
}

int32_t UserDataBackup::CopyDesignFiles(int32_t mode, const std::filesystem::path& source,
                                        const std::filesystem::path& destination, int32_t& copyAll)
{
    const std::string verb = string_table::Load(mode == kSave ? kVerbSave : kVerbRestore);
    int32_t result = 1;
    for (const std::filesystem::path& file : CKadri7Doc::FindDesignFiles(source)) {
        const std::filesystem::path target = destination / file.filename();
        const std::string name = path_text::ToCp932(file.filename());
        if (Exists(target)) {
            // Once an answer for all following files sets kSkipAll or kOverwriteAll, it holds for
            // every later file; kOverwriteAll falls through to the copy.
            if (copyAll == kSkipAll)
                continue;
            if (copyAll == kAskEach) {
                const OverwriteAnswer answer = m_ui.AskOverwrite(verb, name);
                if (answer.allFollowing)
                    copyAll = answer.overwrite ? kOverwriteAll : kSkipAll;
                if (!answer.overwrite)
                    continue;
            }
        }
        // A failed file is told and the loop goes on; a skipped file does not lower the result.
        if (!CopyFileReplacing(file, target, kMaxDocumentFileBytes)) {
            Warn(string_table::LoadFormat(own_string::kDesignCopyFailed, {name, verb}));
            result = 0;
        }
    }
    return result;
}

void UserDataBackup::SaveUserDesigns()
{
    const auto folder = m_ui.BrowseBackupFolder();
    if (!folder)
        return;
    std::optional<std::filesystem::path> landscape, portrait;
    if (!PrepareUserDesignFolders(*folder, landscape, portrait)) {
        Warn(string_table::Load(kDesignsNotSaved));
        return;
    }
    // copyAll is shared by both calls, so an answer for all following files given in the landscape
    // folder also holds in the portrait one.
    int32_t copyAll = kAskEach, landscapeDone = 0, portraitDone = 0;
    {
        WaitCursor wait;
        if (landscape)
            landscapeDone = CopyDesignFiles(kSave, CKadri7Doc::GetUserDesignFolder(m_data, 1), *landscape, copyAll);
        if (portrait)
            portraitDone = CopyDesignFiles(kSave, CKadri7Doc::GetUserDesignFolder(m_data, 0), *portrait, copyAll);
    }
    // A folder that was not usable leaves its flag at 0, so the save is told as failed even when
    // the other folder copied.
    if (landscapeDone && portraitDone)
        Tell(string_table::LoadFormat(kDesignsSaved, {Cp932Path(*folder)}));
    else
        Warn(string_table::Load(kDesignsNotSaved));
}

void UserDataBackup::RestoreUserDesigns()
{
    if (!MayRestore())
        return;
    const auto folder = m_ui.BrowseBackupFolder();
    if (!folder)
        return;
    // Checks the backup folder before any folder is made in the user data.
    if (!HasUserDesigns(*folder)) {
        Warn(string_table::Load(kNoDesignsToRestore));
        return;
    }
    std::optional<std::filesystem::path> landscape, portrait;
    if (!PrepareUserDesignFolders(m_data, landscape, portrait)) {
        Warn(string_table::Load(kDesignsNotRestored));
        return;
    }
    int32_t copyAll = kAskEach, landscapeDone = 0, portraitDone = 0;
    {
        WaitCursor wait;
        if (landscape)
            landscapeDone =
                CopyDesignFiles(kRestore, CKadri7Doc::GetUserDesignFolder(*folder, 1), *landscape, copyAll);
        if (portrait)
            portraitDone = CopyDesignFiles(kRestore, CKadri7Doc::GetUserDesignFolder(*folder, 0), *portrait, copyAll);
    }
    // Unlike saving, one folder copied without failure is enough; no success message is shown, and
    // failed files were already told.
    if (landscapeDone || portraitDone)
        m_ui.DesignsRestored();
}
