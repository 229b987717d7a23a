#pragma once
// The user's palette file at start-up.
#include <cstdint>

// Loads the default palette file. One that exists but cannot be read as a
// palette is copied aside beside itself ("KadriT5.Pal.bad") and the user is
// told; the table stays the built-in one. Returns 1 when the file may be
// written at exit: it was read, it is missing, or its bytes were kept
// aside; 0 when writing it would destroy the only copy of what it holds.
int32_t LoadPaletteAtStartUp();
