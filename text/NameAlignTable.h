#pragma once
// The name-alignment table: the gaps a person's name is spaced with, chosen
// by the character counts of its family and given names. The rows come from
// the text file NAMEALIGN.DAT beside the program.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// One row: the two character counts and the three gaps. The family and
// given gaps are percentages of the width of the character before each gap,
// the name gap a percentage of the character size.
struct NAME_ALIGN_ENTRY {
    int32_t familyCount = 0;
    int32_t givenCount = 0;
    int32_t familyGap = 0;
    int32_t nameGap = 0;
    int32_t givenGap = 0;
    friend bool operator==(const NAME_ALIGN_ENTRY&, const NAME_ALIGN_ENTRY&) = default;
};

// The gaps of a name without a row.
constexpr NAME_ALIGN_ENTRY kDefaultNameGaps{0, 0, 10, 10, 10};

// Whether a row is kept: a count not 0, the family and name gaps not
// negative, and its total weight (characters × 100 plus the gaps) at most
// 100000.
bool IsUsableNameAlignRow(const NAME_ALIGN_ENTRY& row);

class NameAlignTable {
public:
    static constexpr const char* kFileName = "NAMEALIGN.DAT";

    // The program's table, read from the program folder when first needed.
    static NameAlignTable& Program();

    // Appends the usable rows of file, in file order: lines of at least five
    // comma-separated numbers; other lines are skipped. A file that cannot
    // be opened adds nothing.
    void Load(const std::filesystem::path& file);
    // Loads the program folder's file while the table has no row.
    void LoadIfEmpty();
    void Clear() { m_rows.clear(); }

    // The first row with these counts, or null.
    const NAME_ALIGN_ENTRY* Find(int32_t familyCount, int32_t givenCount) const;
    const std::vector<NAME_ALIGN_ENTRY>& Rows() const { return m_rows; }

private:
    std::vector<NAME_ALIGN_ENTRY> m_rows;
};

// Splits a name at its first full-width space (a half-width one counts once
// the name is made full-width): family before it, given after it (later
// spaces stay in the given name). Without a space the whole name is the
// given name. 0 for an empty text, with all outputs emptied; spare stays
// empty.
int32_t SplitPersonName(std::string_view text, std::string& family, std::string& given, std::string& spare);
