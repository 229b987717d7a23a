/*
 * Moves persons into and out of the store. Import turns each source line into a record through
 * CImportLogic and adds the non-empty ones. Export writes a range of fields for the given persons
 * as comma-joined lines. A workbook's first sheet becomes CSV text for import. Import reads every
 * line before it touches the store, so a source that yields no person leaves the store as it was,
 * even in replace mode.
 */
#include "persons/PersonTransfer.h"

#include "persons/ContactLabels.h"
#include "persons/CsvFields.h"
#include "persons/PersonFields.h"
#include "persons/TextLineFile.h"
#include "platform/core/Cp932.h"
#include "platform/outside/XlsReader.h"

std::vector<std::unique_ptr<PROFILE_RECORD>> ReadImportedPersons(CImportLogic& logic)
{
    std::vector<std::unique_ptr<PROFILE_RECORD>> persons;
    std::string line;
    // GetLine returns 0 past the last line, which ends the loop.
    for (int32_t n = 0; logic.Source().GetLine(n, line); ++n) {
        auto record = std::make_unique<PROFILE_RECORD>();
        logic.ImportLine(*record, line, 0);
        // A line that fills no field, such as a blank line, gives no person.
        if (CProfileStore::IsRecordEmpty(*record))
            continue;
        NormalizeLabels(*record);
        persons.push_back(std::move(record));
    }
    return persons;
}

int32_t ImportPersons(CImportLogic& logic, CProfileStore& store)
{
    std::vector<std::unique_ptr<PROFILE_RECORD>> persons = ReadImportedPersons(logic);
    if (persons.empty())
        return 0;
    // Replace mode empties the store only once at least one person has been read.
    if (logic.ImportMode() == CImportLogic::kReplace)
        store.RemoveAll();
    for (auto& person : persons)
        store.AddRecord(std::move(person));
    return int32_t(persons.size());
}

std::vector<std::string> ExportLines(const std::vector<PROFILE_RECORD*>& persons)
{
    const std::vector<PersonField>& fields = PersonFieldsInUse();
    auto text = [](const PROFILE_RECORD& person, const PersonField& field) {
        return CProfileStore::GetField(person, field.group, field.language, field.index);
    };
    // The output keeps only the span from the first to the last field that is non-empty in any
    // person. Example: if only fields 2 and 5 are ever filled, each line carries fields 2 to 5,
    // four values, with the empty middle ones kept so the columns line up.
    std::size_t first = fields.size(), last = 0;
    for (const PROFILE_RECORD* person : persons)
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (!text(*person, fields[i]).empty())
                first = std::min(first, i), last = std::max(last, i);
    std::vector<std::string> lines;
    // No persons, or persons with every field empty, give no lines.
    if (first > last)
        return lines;
    lines.reserve(persons.size());
    std::vector<std::string> values;
    for (const PROFILE_RECORD* person : persons) {
        values.clear();
        for (std::size_t i = first; i <= last; ++i)
            values.push_back(text(*person, fields[i]));
        std::string line;
        JoinFields(values, line, ",", 0);
        lines.push_back(std::move(line));
    }
    return lines;
}

ExportOutcome ExportPersons(const std::filesystem::path& file, const std::vector<PROFILE_RECORD*>& persons)
{
    const std::vector<std::string> lines = ExportLines(persons);
    // With no lines the file is not written at all.
    if (lines.empty())
        return ExportOutcome::nothingToWrite;
    return WriteTextLines(file, lines) ? ExportOutcome::written : ExportOutcome::failed;
}

namespace {
// Each CR LF, LF or CR becomes one space.
std::string LineBreaksToSpaces(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        // A CR directly followed by LF is skipped, so that pair becomes a single space. Example:
        // "a\r\nb\rc" gives "a b c".
        if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
            ++pos;
        out += text[pos] == '\r' || text[pos] == '\n' ? ' ' : text[pos];
    }
    return out;
}
} // namespace

XlsReadOutcome ConvertXlsToCsv(const std::filesystem::path& workbook, std::string& csv, const XlsReadOptions& options)
{
    // Cleared first, so a failed read leaves csv empty.
    csv.clear();
    std::vector<std::vector<std::string>> rows;
    const XlsReadOutcome outcome = ReadXlsFirstSheet(workbook, rows, options);
    if (outcome != XlsReadOutcome::read)
        return outcome;
    std::string line;
    for (std::vector<std::string>& row : rows) {
        // Line breaks become spaces before the UTF-8 to CP932 conversion, so each row stays one
        // line; each row then ends with CR LF.
        for (std::string& cell : row)
            cell = cp932::FromUtf8(LineBreaksToSpaces(cell));
        JoinFields(row, line, ",", 0);
        csv += line;
        csv += "\r\n";
    }
    return outcome;
}
