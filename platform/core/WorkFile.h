#pragma once
// The file a save writes beside its target before it takes the target's
// place. Where the file system allows, it has no name while it is written,
// so a process killed on the way leaves nothing behind; it is linked under a
// work name (".kadri-<kind>-<pid>-<n>") only for the rename that puts it in
// place. Elsewhere it is written under that work name. Work names left by
// processes that no longer run are removed when the next work file is made
// in the folder.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <system_error>

class WorkFile {
public:
    // A new empty file in folder, made with the permissions of a new file;
    // kind names the work ("save", "print"). Null when the folder takes no
    // new file, with error saying why.
    static std::unique_ptr<WorkFile> Create(const std::filesystem::path& folder, const char* kind,
                                            std::error_code& error);
    // Closes the file; a file that did not take its place is gone.
    ~WorkFile();
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    // The open file, for reading and writing.
    int Descriptor() const { return m_fd; }
    // A name that reaches the file while it is open (/proc/self/fd/N for a
    // file without a name), plain ASCII whatever the folder's name.
    std::filesystem::path Path() const;
    // Appends bytes; false when not all of them could be written, with
    // error saying why.
    bool Write(std::span<const uint8_t> bytes, std::error_code& error);
    // Brings what was written onto the disc; false when a delayed write
    // failed.
    bool Sync(std::error_code& error);
    // Puts the file in place of target: without replace, a file of that
    // name there already makes it fail. The folder is then synced, so the
    // new name survives a crash. The work file is closed either way.
    bool MoveIntoPlace(const std::filesystem::path& target, bool replace, std::error_code& error);

private:
    WorkFile(std::filesystem::path folder, const char* kind, int fd, std::filesystem::path named)
        : m_folder(std::move(folder)), m_kind(kind), m_fd(fd), m_named(std::move(named)) {}
    // Links the file without a name under a free work name in m_folder.
    bool LinkUnderWorkName(std::error_code& error);
    bool Close(std::error_code& error);

    std::filesystem::path m_folder;
    const char* m_kind;
    int m_fd = -1;
    std::filesystem::path m_named; // empty while the file has no name
};

// Removes the work files in folder whose process no longer runs; those of
// running processes are left alone.
void RemoveStaleWorkFiles(const std::filesystem::path& folder);
