#pragma once
// Qt's PDF writer embeds fonts as subsets and tags the name in their font
// descriptor ("/FontName /QOTAAA+IPAMincho") but not the BaseFont of the
// fonts that use it ("/BaseFont /IPAMincho"), so readers take the subsets
// for whole fonts. This gives those BaseFont names the tag of their
// FontName and moves the cross-reference table's offsets with the bytes.
//
// Only a file as Qt writes it is changed: one classic cross-reference
// table at the end, every object where the table says, no BaseFont tagged
// already and no name with two tags. Only dictionaries are read and
// edited, never stream data. Anything else leaves the file as it is.
#include "platform/core/ByteStream.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

// The PDF with its subset fonts' BaseFont names tagged; nothing when there
// is nothing to tag or the file is not laid out as expected.
std::optional<std::vector<uint8_t>> TagSubsetFontNames(std::span<const uint8_t> pdf);

// TagSubsetFontNames on a file, the mended copy handed to write as it is
// made. False when there is nothing to mend or the copy was not written.
bool WriteSubsetFontNamesTagged(const std::filesystem::path& pdf, const FileSink& write);

// TagSubsetFontNames on a file, replaced only by a mended copy written
// whole beside it. False when the file was left as it was.
bool TagSubsetFontNamesInFile(const std::filesystem::path& pdf);
