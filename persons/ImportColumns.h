#pragma once
// The rules of the import dialog apart from its widgets: the 49 import
// items and their target fields, the column map the user builds, the
// preview of one record of the source, the button states, and filling a
// person from a line of the file.
#include "persons/ColumnDefinition.h"
#include "persons/ImportSource.h"
#include "persons/PersonFields.h"
#include "persons/ProfileStore.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct ImportItem {
    const char* name; // UTF-8
    PersonField target;
};
// The items in dialog order.
std::span<const ImportItem> ImportItems();
// Columns 16 and 43 hold the English copies of the postal codes in the
// program's own export; they cannot be assigned.
bool IsBlockedColumn(int32_t column);
// The definition the dialog stores (CP932).
std::string ImportDefinitionName();

class CImportLogic {
public:
    enum Mode : int32_t { kAdd = 0, kReplace = 1 };
    struct Buttons {
        bool assign = false, unassign = false, clearAll = false, ok = false;
    };
    enum class LoadOutcome { loaded, cannotOpen, noDefinition };
    enum class SaveOutcome { saved, nothingAssigned, cannotWrite };

    CImportSource& Source() { return m_source; }
    const CImportSource& Source() const { return m_source; }
    // The separator from the first ten lines: TAB when one holds a TAB.
    void DetectFileSeparator();
    const std::string& Separator() const { return m_separator; }

    ColumnMap& Map() { return m_map; }
    const ColumnMap& Map() const { return m_map; }
    bool AnyAssigned() const;
    int32_t ImportMode() const { return m_mode; }
    void SetImportMode(int32_t mode) { m_mode = mode; }

    // Fills the record's fields from the columns of line (trailing white
    // space removed); a column no item has is ignored.
    void ImportLine(PROFILE_RECORD& record, std::string line, int32_t split = 0);

    // The preview: the record shown, 0 to RecordCount() - 1.
    int32_t RecordCount() const { return m_source.CountLines(); }
    int32_t CurrentRecord() const { return m_current; }
    // Clamps record to the range; true when it became current.
    bool ShowRecord(int32_t record);
    // "%d/%d": current record + 1, record count.
    std::string PositionText() const;
    // The data list: the columns of the current record no item has (CP932).
    std::vector<std::string> DataListTexts() const;
    // The item list: each item's name, " : " and its column's text, or " : -----".
    std::vector<std::string> ItemListTexts() const;
    // The column of a data-list entry; -1 for -1.
    int32_t ListIndexToColumn(int32_t index) const;
    bool IsBlockedEntry(int32_t index) const { return IsBlockedColumn(ListIndexToColumn(index)); }

    Buttons ButtonStates(int32_t dataSelection, int32_t itemSelection) const;
    // Gives the item the entry's column; returns the data-list entry to
    // select afterwards (-1 none).
    int32_t Assign(int32_t dataSelection, int32_t itemSelection);
    void Unassign(int32_t itemSelection);
    void ClearAll() { m_map = EmptyColumnMap(); }

    // The first definition of the file into the map.
    LoadOutcome LoadDefinition(const std::filesystem::path& file);
    // The map under ImportDefinitionName().
    SaveOutcome SaveDefinition(const std::filesystem::path& file) const;

private:
    std::vector<std::string> CurrentFields(std::string_view separator) const;
    bool IsAssigned(int32_t column) const;

    CImportSource m_source;
    ColumnMap m_map = EmptyColumnMap();
    std::string m_separator = ",";
    int32_t m_mode = kAdd;
    int32_t m_current = 0;
};
