/*
 * Reads, parses, formats and stores the named column maps of the definition file, and converts
 * maps between the dialog's item order and the file's. A map read from the file comes out of
 * ParseColumnDefinition in file order and goes through ToDialogOrder before the dialog uses it. A
 * map to store goes the other way, through ToFileOrder and FormatColumnDefinition.
 * StoreColumnDefinition then rewrites the whole file with that line replaced or appended.
 */
#include "persons/ColumnDefinition.h"

#include "persons/CsvFields.h"
#include "persons/TextLineFile.h"
#include "platform/core/NumberText.h"

#include <algorithm>

namespace {
// The dialog item of each file value.
constexpr std::array<int32_t, kImportItemCount> kItemOfFileValue = [] {
    std::array<int32_t, kImportItemCount> items{};
    for (int32_t value = 0; value < kImportItemCount; ++value)
        items[std::size_t(value)] = value < 5 ? value : value < 47 ? value + 2 : value - 42;
    return items;
}();

std::string NameOf(const std::string& line) { return line.substr(0, line.find(',')); }
} // namespace

ColumnMap EmptyColumnMap()
{
    ColumnMap map;
    map.fill(-1);
    return map;
}

ColumnMap ToFileOrder(const ColumnMap& dialogOrder)
{
    ColumnMap file = EmptyColumnMap();
    for (std::size_t value = 0; value < file.size(); ++value)
        file[value] = dialogOrder[std::size_t(kItemOfFileValue[value])];
    return file;
}

ColumnMap ToDialogOrder(const ColumnMap& fileOrder)
{
    ColumnMap dialog = EmptyColumnMap();
    for (std::size_t value = 0; value < fileOrder.size(); ++value)
        dialog[std::size_t(kItemOfFileValue[value])] = fileOrder[value];
    return dialog;
}

std::filesystem::path ColumnDefinitionPath(const std::filesystem::path& userDataFolder)
{
    return userDataFolder / kColumnDefinitionFileName;
}

bool ReadColumnDefinitions(const std::filesystem::path& file, std::vector<std::string>& definitions)
{
    std::vector<std::string> lines;
    definitions.clear();
    if (!ReadTextLines(file, lines))
        return false;
    for (std::string& line : lines)
        if (!line.empty() && line.front() != ';')
            definitions.push_back(std::move(line));
    return true;
}

ColumnMap ParseColumnDefinition(const std::string& line)
{
    std::vector<std::string> fields;
    SplitFields(fields, line, ",");
    ColumnMap map = EmptyColumnMap();
    // The index value + 1 skips the name in fields[0]. A short line leaves the remaining items at
    // -1, and anything past 49 values is ignored.
    for (std::size_t value = 0; value < map.size() && value + 1 < fields.size(); ++value)
        map[value] = c_number::ToInt(fields[value + 1]);
    return map;
}

std::string FormatColumnDefinition(const std::string& name, const ColumnMap& fileOrder)
{
    std::string line = name;
    for (int32_t column : fileOrder)
        line += ',' + std::to_string(column);
    return line;
}

bool StoreColumnDefinition(const std::filesystem::path& file, const std::string& line)
{
    std::vector<std::string> definitions;
    // The read's result is ignored, so an absent or unreadable file is rewritten holding only this
    // line.
    ReadColumnDefinitions(file, definitions);
    const std::string name = NameOf(line);
    // Names are the bytes before the first comma. Only the first definition with a matching name
    // is replaced.
    const auto same = std::ranges::find_if(definitions, [&](const std::string& old) { return NameOf(old) == name; });
    if (same != definitions.end())
        *same = line;
    else
        definitions.push_back(line);
    return WriteTextLines(file, definitions);
}
