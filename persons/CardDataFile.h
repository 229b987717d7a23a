#pragma once
// Loading the user's card-data file when the program starts.
#include "persons/ProfileStore.h"

#include <exception>
#include <filesystem>

struct CardDataStartUp {
    CProfileStore::LoadResult result = CProfileStore::LoadResult::missing;
    // Where a foreign or damaged file was copied; empty when nothing was
    // copied (or the copy failed).
    std::filesystem::path setAside;
    // Why a file that exists could not be read (cannotOpen): the read's exception.
    std::exception_ptr readFailure;
};

// Loads KADRI.PFD of the user data folder into the (empty) live store. A
// foreign or damaged file is first copied aside beside it as
// "KADRI.PFD.bad" (or "KADRI.PFD.<n>.bad" when that exists) so that the next
// save cannot destroy what it holds; the store keeps what could be read. A
// file that cannot be read at all is not copied: often it cannot be read for
// a copy either, and one beyond the bound is not worth the room. The caller
// tells the user about any result other than loaded and missing, and saves
// nothing over a file that could not be read.
CardDataStartUp LoadCardDataAtStartUp(CProfileStore& store, const std::filesystem::path& userDataFolder);
