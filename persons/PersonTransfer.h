#pragma once
// Moving persons between a store and files: the import of the lines of an
// import source into new persons, and the CSV export of a list of persons.
#include "persons/ImportColumns.h"
#include "persons/ProfileStore.h"
#include "platform/outside/XlsReader.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// One person per line of the source, filled by the column map, its contact
// values labelled. Lines that fill no field (blank lines among them) give
// no person.
std::vector<std::unique_ptr<PROFILE_RECORD>> ReadImportedPersons(CImportLogic& logic);
// Reads the persons first, then in replace mode empties the store, and
// appends them. With no person read the store stays as it was and the
// result is 0; else the number of persons added.
int32_t ImportPersons(CImportLogic& logic, CProfileStore& store);

// The export lines: per person the fields of the 51-field order from the
// first to the last one that any of the persons fills, joined with ",".
// Empty when no person fills any field.
std::vector<std::string> ExportLines(const std::vector<PROFILE_RECORD*>& persons);
enum class ExportOutcome { written, nothingToWrite, failed };
// Writes ExportLines to file with CR LF line ends; an old file is replaced
// only when everything was written.
ExportOutcome ExportPersons(const std::filesystem::path& file, const std::vector<PROFILE_RECORD*>& persons);

// The first worksheet of an .xls workbook as CP932 lines of comma-separated
// values; a line break in a cell becomes a space. The workbook is read by
// the helper program (XlsReader.h); csv stays empty unless it was read.
XlsReadOutcome ConvertXlsToCsv(const std::filesystem::path& workbook, std::string& csv,
                               const XlsReadOptions& options = {});
