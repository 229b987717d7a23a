#pragma once
// Playback of Windows metafiles (WMF, from the 18-byte standard header on)
// and enhanced metafiles (EMF, the whole file) through a GdiDC.
//
// Records are read with bounds checks at explicit offsets. Unknown records
// are skipped; a record whose size is impossible (shorter than its header or
// longer than what is left of the data) stops playback.
#include "platform/core/WinTypes.h"

#include <cstdint>
#include <span>

class GdiDC;

enum class MetafileFormat { wmf, emf };

enum class PlayResult : int32_t {
    ok = 0,
    damaged = 3, // a record claims more than the data holds, or no valid header
};

// Plays the metafile into the rectangle of the DC (its logical units).
// An EMF's frame is mapped onto the rectangle; a WMF's logical window starts
// as the given box (its records usually set their own window) and its
// viewport as the rectangle. The DC's state is restored afterwards.
PlayResult PlayMetafile(GdiDC& dc, std::span<const uint8_t> bits, MetafileFormat format, const RECT& target,
                        const RECT& wmfBox);
