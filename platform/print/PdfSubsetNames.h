#pragma once
// Qt's PDF writer embeds fonts as subsets and tags the name in their font
// descriptor ("/FontName /QOTAAA+IPAMincho") but not the BaseFont of the
// fonts that use it ("/BaseFont /IPAMincho"), so readers take the subsets
// for whole fonts. This gives those BaseFont names the tag of their
// FontName and moves the cross-reference table's offsets with the bytes.
//
// With the print job's record of what its glyphs were written for, each
// font's ToUnicode map also gives a glyph the character that was typed,
// where Qt's gives the first character the font lists for the glyph (a
// radical for its ideograph): the map's stream is written anew as bfchar
// sections, the rest of the file stays as it was.
//
// Only a file as Qt writes it is changed: one classic cross-reference
// table at the end, every object where the table says and no name with two
// tags; BaseFont names are tagged only where none is tagged already. Only dictionaries are read and
// edited, and of stream data only the ToUnicode maps, as Qt writes them
// (unfiltered, with a direct length). Anything else leaves the file as it is.
#include "platform/core/ByteStream.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

class DrawnGlyphTexts;

// The PDF with its subset fonts' BaseFont names tagged and, given texts,
// their ToUnicode maps giving the typed characters; nothing when there is
// nothing to mend or the file is not laid out as expected.
std::optional<std::vector<uint8_t>> MendSubsetFonts(std::span<const uint8_t> pdf, const DrawnGlyphTexts* texts = nullptr);

// MendSubsetFonts on a file, the mended copy handed to write as it is made.
// False when there is nothing to mend or the copy was not written.
bool WriteSubsetFontsMended(const std::filesystem::path& pdf, const DrawnGlyphTexts* texts, const FileSink& write);

// MendSubsetFonts on a file, replaced only by a mended copy written whole
// beside it. False when the file was left as it was.
bool MendSubsetFontsInFile(const std::filesystem::path& pdf, const DrawnGlyphTexts* texts = nullptr);
