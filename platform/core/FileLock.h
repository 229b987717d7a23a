#pragma once
// A lock file that says which running instance of the program owns a file
// or a folder. The lock file names the owner's process, program and host;
// a lock left behind by a process that no longer runs on this host (a crash,
// a power cut) is taken over. The lock file is named by the bytes of its
// path, whatever they are. A lock is never taken by waiting: whoever
// finds it held decides what to do instead.
#include <filesystem>

class FileLock {
public:
    enum class Result {
        taken,         // this instance holds the lock now
        heldElsewhere, // another running instance holds it
        unavailable,   // no lock file can be made there (a read-only folder)
    };

    explicit FileLock(std::filesystem::path lockFile);
    // Gives the lock up when it is held.
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock without waiting; taking a held lock again answers taken.
    Result Take();
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
    int m_fd = -1; // open while the lock is held
};
