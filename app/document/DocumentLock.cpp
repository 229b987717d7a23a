/*
 * Keeps a held lock and a pending claim. Claim first drops any earlier claim and compares
 * lock-file paths, using the document path as given when resolving it fails; Keep then moves the
 * claim into the held slot.
 */
#include "app/document/DocumentLock.h"

std::filesystem::path DocumentLock::LockFileOf(const std::filesystem::path& document)
{
    // One lock for every way of naming the file: links and relative names
    // are resolved.
    std::error_code error;
    std::filesystem::path file = std::filesystem::weakly_canonical(document, error);
    if (error)
        file = document;
    return file.parent_path() / ("." + file.filename().string() + ".lock");
}

bool DocumentLock::Claim(const std::filesystem::path& document)
{
    Drop();
    const std::filesystem::path file = LockFileOf(document);
    // Returning here leaves nothing pending, so the Keep that follows leaves the held lock as it
    // is.
    if (m_held && m_held->Path() == file)
        return true;
    m_pending = true;
    auto lock = std::make_unique<FileLock>(file);
    const FileLock::Result result = lock->Take();
    if (result == FileLock::Result::taken)
        m_claimed = std::move(lock);
    // Any other failure to take the lock still answers true, with no claim made.
    return result != FileLock::Result::heldElsewhere;
}

void DocumentLock::Keep()
{
    if (m_pending)
        m_held = std::move(m_claimed);
    m_pending = false;
}

void DocumentLock::Drop()
{
    m_claimed.reset();
    m_pending = false;
}

void DocumentLock::Release()
{
    Drop();
    m_held.reset();
}
