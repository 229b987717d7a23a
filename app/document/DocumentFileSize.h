#pragma once
// The largest document file this program writes, and so the most an open
// reads of one.
#include "framework/bitmap/PackedDib.h"
#include "platform/core/Archive.h"

#include <cstdint>

// A document is large by its pictures. Each is stored within the picture
// budget, as a packed picture of at most kMaxPackedDibBytes; a document
// holds up to kDocumentFullSizePictures pictures of that size. Everything
// else it holds (cards, text, figures, settings) takes less than one
// archive string may (kMaxArchiveStringBytes). A save that comes out larger
// fails and keeps the previous file, so every document saved opens again.
constexpr uint64_t kDocumentFullSizePictures = 8;
constexpr uint64_t kMaxDocumentFileBytes = kDocumentFullSizePictures * kMaxPackedDibBytes + kMaxArchiveStringBytes;
