#pragma once
// The lock beside the file of a document open in this instance: while it is
// held, another instance of the program opens the file read-only and cannot
// save over it. Opening or saving under a name claims the file's lock first;
// the claim is kept once the file became the document's, and dropped when
// opening or saving failed, so the lock held stays the one of the file the
// document has.
#include "platform/core/FileLock.h"

#include <filesystem>
#include <memory>

class DocumentLock {
public:
    // The lock file of a document: hidden, beside the file it is found at.
    static std::filesystem::path LockFileOf(const std::filesystem::path& document);

    // Claims the lock of document. False when another running instance
    // holds it: keeping that claim leaves this instance without a lock.
    // The lock already held is claimed as it is.
    bool Claim(const std::filesystem::path& document);
    // The claimed lock becomes the one held; the one held before is given up.
    void Keep();
    // Gives up what was claimed and not kept.
    void Drop();
    // Gives up everything (the document has no file any more).
    void Release();

private:
    std::unique_ptr<FileLock> m_held;
    std::unique_ptr<FileLock> m_claimed;
    bool m_pending = false; // a claim that Keep puts in place of the held lock
};
