/*
 * Loads comma-separated name-alignment rows into one program-wide table, keeping only the rows
 * IsUsableNameAlignRow accepts, and looks rows up by family and given counts. Load appends to what
 * is already held. LoadIfEmpty reads the program-data file only while the table has no rows.
 * SplitPersonName separately breaks a name at its first full-width space.
 */
#include "text/NameAlignTable.h"

#include "persons/CsvFields.h"
#include "persons/TextBuffFile.h"
#include "framework/strings/WidthConversion.h"
#include "platform/core/Cp932.h"
#include "platform/core/NumberText.h"
#include "platform/core/ProgramFolders.h"

#include <algorithm>
#include <system_error>

namespace {

constexpr int32_t kReadWindow = 1000;
constexpr int64_t kMaxRowWeight = 100000;

// Spaces are trimmed on both ends, so " 12 " is read as "12". An empty or all-space field is 0.
int32_t FieldValue(std::string_view field)
{
    const auto first = field.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return 0;
    return c_number::ToInt(field.substr(first, field.find_last_not_of(' ') + 1 - first));
}

} // namespace

bool IsUsableNameAlignRow(const NAME_ALIGN_ENTRY& row)
{
    // Rows with no characters at all, or with a negative family or name gap, are dropped.
    if (row.familyCount == 0 && row.givenCount == 0)
        return false;
    if (row.familyGap < 0 || row.nameGap < 0)
        return false;
    // For 2 family and 2 given characters with gaps 10, 50 and 5, the weight is 400 + 10 + 50 + 5
    // = 465, well under the limit.
    int64_t weight = (int64_t(row.familyCount) + row.givenCount) * 100;
    if (row.familyCount > 1)
        weight += int64_t(row.familyGap) * (row.familyCount - 1);
    if (row.familyCount > 0 && row.givenCount > 0)
        weight += row.nameGap;
    if (row.givenCount > 1)
        weight += int64_t(row.givenGap) * (row.givenCount - 1);
    return weight <= kMaxRowWeight;
}

NameAlignTable& NameAlignTable::Program()
{
    static NameAlignTable table;
    return table;
}

void NameAlignTable::Load(const std::filesystem::path& file)
{
    CTextBuffFile reader(kReadWindow);
    if (!reader.Open(file, CTextBuffFile::Mode::read))
        return;
    try {
        std::string line;
        std::vector<std::string> fields;
        while (reader.ReadLine(line)) {
            // Lines with fewer than five fields are skipped. Fields after the fifth are ignored.
            if (SplitFields(fields, line, ",") < 5)
                continue;
            const NAME_ALIGN_ENTRY row{FieldValue(fields[0]), FieldValue(fields[1]), FieldValue(fields[2]),
                                       FieldValue(fields[3]), FieldValue(fields[4])};
            if (IsUsableNameAlignRow(row))
                m_rows.push_back(row);
        }
    } catch (const std::system_error&) {
        // A read error keeps the rows read so far.
    }
}

void NameAlignTable::LoadIfEmpty()
{
    // If the file yields no usable rows, each later call tries reading it again.
    if (m_rows.empty())
        Load(ProgramFolders::ProgramDataFolder() / kFileName);
}

const NAME_ALIGN_ENTRY* NameAlignTable::Find(int32_t familyCount, int32_t givenCount) const
{
    // When rows repeat a pair of counts, the first one loaded wins.
    const auto row = std::find_if(m_rows.begin(), m_rows.end(), [&](const NAME_ALIGN_ENTRY& r) {
        return r.familyCount == familyCount && r.givenCount == givenCount;
    });
    // The pointer refers into m_rows and is valid only until a later Load adds rows.
    return row == m_rows.end() ? nullptr : &*row;
}

int32_t SplitPersonName(std::string_view text, std::string& family, std::string& given, std::string& spare)
{
    family.clear();
    given.clear();
    spare.clear();
    // Returns 0 only for empty text and 1 otherwise. The spare output is always left empty.
    if (text.empty())
        return 0;
    std::string name(text);
    // The search and both parts work on the converted text.
    ToFullWidth(name);
    static const std::string space = Sjis("　");
    for (std::size_t pos = 0; pos < name.size(); pos += cp932::CharLength(name, pos))
        if (std::string_view(name).substr(pos).starts_with(space)) {
            family = name.substr(0, pos);
            given = name.substr(pos + space.size());
            return 1;
        }
    // Without a full-width space the whole name becomes the given name.
    given = std::move(name);
    return 1;
}
