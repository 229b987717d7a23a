#pragma once
// The user's own data carried to a folder the user picks and back: the
// person data "KADRI.PFD", the user sheets "USER.LLI" and the registered
// designs of TempUser's two orientation folders. Every copy replaces its
// target only by a complete file, and every failure is reported; the data
// files are never deleted. The windows it needs come through BackupUi.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// The choice of the overwrite question of a design copy.
struct OverwriteAnswer {
    bool overwrite = false;
    bool allFollowing = false;
};

class BackupUi {
public:
    // The folder chooser ("退避フォルダの選択"); nothing when cancelled.
    virtual std::optional<std::filesystem::path> BrowseBackupFolder() = 0;
    // What to do with a design (file name, CP932) that exists at the
    // destination; verb "保存" or "取り込み" (CP932).
    virtual OverwriteAnswer AskOverwrite(const std::string& verb, const std::string& fileName) = 0;
    // The person data file was restored: the store reads it again.
    virtual void PersonDataRestored() = 0;
    // Designs were restored: lists of designs are made again.
    virtual void DesignsRestored() = 0;

protected:
    ~BackupUi() = default;
};

class UserDataBackup {
public:
    // Copy-all states of a design copy run.
    enum CopyAll : int32_t { kAskEach = 0, kOverwriteAll = 1, kSkipAll = 2 };
    enum Mode : int32_t { kSave = 0, kRestore = 1 };

    UserDataBackup(std::filesystem::path dataFolder, BackupUi& ui);

    // The six commands.
    void SavePersonData();
    void SaveUserSheets();
    void SaveUserDesigns();
    void RestorePersonData();
    void RestoreUserSheets();
    void RestoreUserDesigns();

    // Makes TempUser usable in base and hands out each orientation folder
    // that exists writable or could be made; 1 when at least one was.
    static int32_t PrepareUserDesignFolders(const std::filesystem::path& base,
                                            std::optional<std::filesystem::path>& landscape,
                                            std::optional<std::filesystem::path>& portrait);
    // 1 when the folder holds a "*.DSF" file.
    static int32_t HasDesignFiles(const std::filesystem::path& folder);
    // 1 when either design folder of the base holds a design.
    static int32_t HasUserDesigns(const std::filesystem::path& base);
    // Copies every design of source into destination, asking (copy-all
    // state) about designs that exist there; 1 when no copy failed.
    int32_t CopyDesignFiles(int32_t mode, const std::filesystem::path& source,
                            const std::filesystem::path& destination, int32_t& copyAll);

private:
    struct FileMessages {
        std::string file; // CP932
        uint32_t askOverwrite, saved, saveFailed;
        uint32_t missing, askReplace, replaceFailed, copyFailed;
    };
    void SaveDataFile(const FileMessages& messages);
    // 1 when the file was copied into the data folder.
    int32_t RestoreDataFile(const FileMessages& messages);

    std::filesystem::path m_data;
    BackupUi& m_ui;
};
