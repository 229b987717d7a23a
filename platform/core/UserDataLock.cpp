/*
 * Holds one process-wide lock state: Take replaces any earlier state, keeps the lock only when it
 * was taken, and refuses writing only when another instance holds it, so any other failure leaves
 * writing allowed.
 */
#include "platform/core/UserDataLock.h"

#include "platform/core/FileLock.h"

#include <memory>

namespace {
struct State {
    std::unique_ptr<FileLock> lock;
    bool refused = false;
};

State& TheState()
{
    static State state;
    return state;
}
} // namespace

namespace user_data_lock {

std::filesystem::path LockFileOf(const std::filesystem::path& folder) { return folder / ".kadri-user-data.lock"; }

bool Take(const std::filesystem::path& folder)
{
    Release();
    State& state = TheState();
    auto lock = std::make_unique<FileLock>(LockFileOf(folder));
    const FileLock::Result result = lock->Take();
    state.refused = result == FileLock::Result::heldElsewhere;
    state.lock = result == FileLock::Result::taken ? std::move(lock) : nullptr;
    return !state.refused;
}

bool MayWrite() { return !TheState().refused; }

void Release() { TheState() = State{}; }

} // namespace user_data_lock
