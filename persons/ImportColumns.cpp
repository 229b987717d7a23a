/*
 * Holds the import dialog's state apart from its widgets: the source lines, the column map in
 * dialog item order, the separator and the shown record. The data list shows the current record's
 * columns that no item holds yet. ListIndexToColumn maps a list entry back to its column by
 * skipping assigned columns in the same order, so both depend on the same map and separator.
 * Assign, Unassign and ClearAll change the map. ImportLine then copies each mapped column's text
 * into its item's target field. Definitions are stored in file order and turned back to dialog
 * order on load.
 */
#include "persons/ImportColumns.h"

#include "persons/CsvFields.h"
#include "platform/core/Cp932.h"

#include <algorithm>
#include <cstdio>

namespace {
// The index is the dialog item, which is also the m_map index. Each target gives group, language
// and field index.
constexpr ImportItem kItems[kImportItemCount] = {
    {"名前", {kGroupNames, 0, 0}},
    {"フリガナ", {kGroupNames, 0, 1}},
    {"NAME", {kGroupNames, 1, 0}},
    {"NICKNAME", {kGroupNames, 1, 1}},
    {"イメージ1", {kGroupImages, 0, 0}},
    {"イメージ2", {kGroupImages, 0, 1}},
    {"イメージ3", {kGroupImages, 0, 2}},
    {"郵便番号(個人)", {kGroupPersonal, 0, 0}},
    {"住所1(個人)", {kGroupPersonal, 0, 1}},
    {"住所2(個人)", {kGroupPersonal, 0, 2}},
    {"TEL(個人)", {kGroupPersonal, 0, 3}},
    {"携帯電話(個人)", {kGroupPersonal, 0, 4}},
    {"FAX(個人)", {kGroupPersonal, 0, 5}},
    {"e-メール(個人)", {kGroupPersonal, 0, 6}},
    {"ホームページ(個人)", {kGroupPersonal, 0, 7}},
    {"SNS ID(日本語)", {kGroupPersonal, 0, 8}},
    {"会社名1", {kGroupCompany, 0, 0}},
    {"会社名2", {kGroupCompany, 0, 1}},
    {"部署名1", {kGroupCompany, 0, 2}},
    {"部署名2", {kGroupCompany, 0, 3}},
    {"役職", {kGroupCompany, 0, 4}},
    {"郵便番号(会社)", {kGroupCompany, 0, 5}},
    {"住所1(会社)", {kGroupCompany, 0, 6}},
    {"住所2(会社)", {kGroupCompany, 0, 7}},
    {"TEL(会社)", {kGroupCompany, 0, 8}},
    {"携帯電話(会社)", {kGroupCompany, 0, 9}},
    {"FAX(会社)", {kGroupCompany, 0, 10}},
    {"e-メール(会社)", {kGroupCompany, 0, 11}},
    {"ホームページ(会社)", {kGroupCompany, 0, 12}},
    {"ADDRESS1(個人)", {kGroupPersonal, 1, 1}},
    {"ADDRESS2(個人)", {kGroupPersonal, 1, 2}},
    {"TEL(個人)", {kGroupPersonal, 1, 3}},
    {"MOBILE(個人)", {kGroupPersonal, 1, 4}},
    {"FAX(個人)", {kGroupPersonal, 1, 5}},
    {"E-MAIL(個人)", {kGroupPersonal, 1, 6}},
    {"HOME PAGE(個人)", {kGroupPersonal, 1, 7}},
    {"SNS ID(英語)", {kGroupPersonal, 1, 8}},
    {"COMPANY NAME1", {kGroupCompany, 1, 0}},
    {"COMPANY NAME2", {kGroupCompany, 1, 1}},
    {"SECTION1", {kGroupCompany, 1, 2}},
    {"SECTION2", {kGroupCompany, 1, 3}},
    {"POSITION", {kGroupCompany, 1, 4}},
    {"ADDRESS1(会社)", {kGroupCompany, 1, 6}},
    {"ADDRESS2(会社)", {kGroupCompany, 1, 7}},
    {"TEL(会社)", {kGroupCompany, 1, 8}},
    {"MOBILE(会社)", {kGroupCompany, 1, 9}},
    {"FAX(会社)", {kGroupCompany, 1, 10}},
    {"E-MAIL(会社)", {kGroupCompany, 1, 11}},
    {"HOME PAGE(会社)", {kGroupCompany, 1, 12}},
};


// Space, TAB, CR, LF, vertical tab and form feed; a full-width space stays.
void TrimTrailingSpace(std::string& text)
{
    // Only trailing ASCII white space goes. A text made entirely of it becomes empty.
    const std::size_t end = text.find_last_not_of(" \t\r\n\v\f");
    text.erase(end == std::string::npos ? 0 : end + 1);
}
} // namespace

std::span<const ImportItem> ImportItems() { return kItems; }

bool IsBlockedColumn(int32_t column) { return column == 16 || column == 43; }

std::string ImportDefinitionName() { return Sjis("名刺割り付け001"); }

void CImportLogic::DetectFileSeparator()
{
    std::vector<std::string> sample;
    std::string line;
    // At most the first ten lines are sampled; GetLine returning 0 ends the loop early.
    for (int32_t n = 0; n < 10 && m_source.GetLine(n, line); ++n)
        sample.push_back(line);
    DetectSeparator(m_separator, sample);
}

bool CImportLogic::AnyAssigned() const
{
    return std::ranges::any_of(m_map, [](int32_t column) { return column >= 0; });
}

bool CImportLogic::IsAssigned(int32_t column) const { return std::ranges::find(m_map, column) != m_map.end(); }

void CImportLogic::ImportLine(PROFILE_RECORD& record, std::string line, int32_t)
{
    // An empty separator falls back to a comma before the line is split.
    if (m_separator.empty())
        m_separator = ",";
    std::vector<std::string> fields;
    SplitFields(fields, line, m_separator);
    // The texts are unpacked, changed and packed back, so fields that no column reaches keep their
    // values.
    PROFILE_RECORD::Texts texts = record.Unpack();
    for (std::size_t column = 0; column < fields.size(); ++column) {
        TrimTrailingSpace(fields[column]);
        // The first item mapped to this column takes it; if two items share a column, only the
        // first is filled.
        const auto item = std::ranges::find(m_map, int32_t(column));
        if (item == m_map.end())
            continue;
        const PersonField& target = kItems[item - m_map.begin()].target;
        // An item whose target has no text position (a negative TextAt) is skipped.
        if (const int32_t at = PROFILE_RECORD::TextAt(target.group, target.language, target.index); at >= 0)
            texts[std::size_t(at)] = std::move(fields[column]);
    }
    record.Pack(texts);
}

bool CImportLogic::ShowRecord(int32_t record)
{
    // With no records the range collapses to 0: a count of 0 gives max(-1, 0) = 0.
    record = std::clamp(record, 0, std::max(RecordCount() - 1, 0));
    if (record == m_current)
        return false;
    m_current = record;
    return true;
}

std::string CImportLogic::PositionText() const
{
    char text[32];
    // A source of 5 lines showing its first record gives "1/5".
    std::snprintf(text, sizeof text, "%d/%d", m_current + 1, RecordCount());
    return text;
}

std::vector<std::string> CImportLogic::CurrentFields(std::string_view separator) const
{
    std::string line;
    m_source.GetLine(m_current, line);
    std::vector<std::string> fields;
    // An empty separator is replaced by a comma.
    SplitFields(fields, line, separator.empty() ? std::string_view(",") : separator);
    return fields;
}

std::vector<std::string> CImportLogic::DataListTexts() const
{
    std::vector<std::string> texts;
    const std::vector<std::string> fields = CurrentFields(m_separator);
    for (std::size_t column = 0; column < fields.size(); ++column) {
        if (IsAssigned(int32_t(column)))
            continue;
        // An empty column shows as a placeholder with its 1-based column number. This keeps
        // exactly one list entry per unassigned column, which ListIndexToColumn relies on.
        if (fields[column].empty()) {
            char text[40];
            std::snprintf(text, sizeof text, "** %d %s **", int(column + 1), Sjis("レコード").c_str());
            texts.emplace_back(text);
        } else {
            texts.push_back(fields[column]);
        }
    }
    return texts;
}

std::vector<std::string> CImportLogic::ItemListTexts() const
{
    // The preview splits the shown line on TAB when it holds one.
    std::string line;
    m_source.GetLine(m_current, line);
    // This split can differ from m_separator, which was detected from the first ten lines rather
    // than the shown one.
    const std::vector<std::string> fields = CurrentFields(line.find('\t') != std::string::npos ? "\t" : ",");
    std::vector<std::string> texts;
    for (std::size_t item = 0; item < std::size(kItems); ++item) {
        const int32_t column = m_map[item];
        std::string text = Sjis(kItems[item].name) + " : ";
        // A column beyond this record's fields shows as "-----", the same as an unassigned item.
        text += column >= 0 && std::size_t(column) < fields.size() ? fields[std::size_t(column)] : "-----";
        texts.push_back(std::move(text));
    }
    return texts;
}

int32_t CImportLogic::ListIndexToColumn(int32_t index) const
{
    if (index < 0)
        return -1;
    const int32_t columns = int32_t(CurrentFields(m_separator).size());
    // count tracks the data-list index of each unassigned column. For example, with columns 0-2
    // and column 1 assigned, entry 1 is column 2.
    int32_t count = -1;
    for (int32_t column = 0; column < columns; ++column)
        if (!IsAssigned(column) && ++count == index)
            return column;
    // An index past the last unassigned column yields the column count, one past the last column.
    return columns;
}

CImportLogic::Buttons CImportLogic::ButtonStates(int32_t dataSelection, int32_t itemSelection) const
{
    Buttons buttons;
    buttons.assign = dataSelection >= 0 && itemSelection >= 0;
    // Unassign is enabled only for an item in range that currently holds a column.
    buttons.unassign = itemSelection >= 0 && itemSelection < kImportItemCount && m_map[std::size_t(itemSelection)] >= 0;
    buttons.clearAll = buttons.ok = AnyAssigned();
    return buttons;
}

int32_t CImportLogic::Assign(int32_t dataSelection, int32_t itemSelection)
{
    if (dataSelection < 0 || itemSelection < 0 || itemSelection >= kImportItemCount)
        return dataSelection;
    // The column is looked up before the map changes, because once assigned it drops out of the
    // data list.
    m_map[std::size_t(itemSelection)] = ListIndexToColumn(dataSelection);
    const int32_t count = int32_t(DataListTexts().size());
    // With the assigned entry gone, the same index now shows the next column; at the end of the
    // list, the selection moves back one.
    int32_t next = dataSelection < count ? dataSelection : dataSelection - 1;
    // A blocked column (16 or 43) is not selected. The entry after the assigned one is taken
    // instead, or none when there is none.
    if (next >= 0 && IsBlockedEntry(next))
        next = dataSelection + 1 < count ? dataSelection + 1 : -1;
    return next;
}

void CImportLogic::Unassign(int32_t itemSelection)
{
    if (itemSelection >= 0 && itemSelection < kImportItemCount)
        m_map[std::size_t(itemSelection)] = -1;
}

CImportLogic::LoadOutcome CImportLogic::LoadDefinition(const std::filesystem::path& file)
{
    std::vector<std::string> definitions;
    if (!ReadColumnDefinitions(file, definitions))
        return LoadOutcome::cannotOpen;
    if (definitions.empty())
        return LoadOutcome::noDefinition;
    // Only the first definition in the file is used, whatever its name.
    m_map = ToDialogOrder(ParseColumnDefinition(definitions.front()));
    return LoadOutcome::loaded;
}

CImportLogic::SaveOutcome CImportLogic::SaveDefinition(const std::filesystem::path& file) const
{
    if (!AnyAssigned())
        return SaveOutcome::nothingAssigned;
    // The line always carries the fixed name, so saving replaces the dialog's own definition and
    // keeps any others in the file.
    const std::string line = FormatColumnDefinition(ImportDefinitionName(), ToFileOrder(m_map));
    return StoreColumnDefinition(file, line) ? SaveOutcome::saved : SaveOutcome::cannotWrite;
}
