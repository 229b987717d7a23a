/*
 * Keeps one mark per store row and passes every change to the store's selected bits through
 * SetSelected, so the two stay in step. LoadMarks has to run first, because toggling and Marked
 * check rows against the size of the marks. The one-person or several-persons mode decides whether
 * marking a row first unmarks everybody. ClearCurrentFlag decides, call by call, whether the store
 * also clears its current bits.
 */
#include "persons/PersonPicker.h"

#include "persons/PersonFields.h"
#include "platform/core/Cp932.h"

#include <algorithm>

void PersonPickerLogic::LoadMarks(bool fromStore)
{
    m_focus = -1;
    // The marks take the store's count at this moment. Rows added to the store later read as
    // unmarked.
    m_marks.assign(std::size_t(Count()), 0);
    if (fromStore)
        for (int32_t n = 0; n < Count(); ++n)
            m_marks[std::size_t(n)] = m_store->IsSelected(n) ? 1 : 0;
}

bool PersonPickerLogic::Marked(int32_t row) const
{
    return row >= 0 && std::size_t(row) < m_marks.size() && m_marks[std::size_t(row)] != 0;
}

std::vector<std::string> PersonPickerLogic::FieldHeaders() { return PersonFieldNames(ListablePersonFields()); }

std::vector<int32_t> PersonPickerLogic::ColumnWidths()
{
    // One more width than there are listable fields, for the mark column. The mark column comes
    // first at 50 and every field column is 75.
    std::vector<int32_t> widths(ListablePersonFields().size() + 1, kFieldColumnWidth);
    widths.front() = kMarkColumnWidth;
    return widths;
}

std::string PersonPickerLogic::MarkText(int32_t row) const { return Marked(row) ? Sjis("  ◎") : std::string(); }

std::vector<std::string> PersonPickerLogic::RowTexts(int32_t row) const
{
    std::vector<std::string> texts{MarkText(row)};
    const PROFILE_RECORD* person = m_store->GetRecord(row);
    for (const PersonField& field : ListablePersonFields())
        texts.push_back(person ? CProfileStore::GetField(*person, field.group, field.language, field.index)
                               : std::string());
    return texts;
}

void PersonPickerLogic::UnmarkAll()
{
    std::ranges::fill(m_marks, 0u);
    // The store is told with row -1, the same call shape SelectAll uses after it fills every mark.
    m_store->SetSelected(-1, 0, 1);
}

int32_t PersonPickerLogic::ClearCurrentFlag(int32_t row, bool marking) const
{
    // Returns 0, which keeps the current bits, only when the design chooser in one-person mode
    // marks the row that is current. Every other case returns 1.
    if (m_kind == Kind::design && !m_several && marking && m_store->IsCurrent(row))
        return 0;
    return 1;
}

std::vector<int32_t> PersonPickerLogic::ToggleRow(int32_t row)
{
    if (row < 0 || row >= Count() || std::size_t(row) >= m_marks.size())
        return {};
    // A copy of the marks before the change, for the comparison below. Example: in one-person mode
    // with row 1 marked, marking row 3 returns {1,3}.
    const std::vector<uint32_t> before = m_marks;
    const bool marking = !Marked(row);
    // Asked before the marks change: unmarking everybody clears the current bits.
    const int32_t clearCurrent = ClearCurrentFlag(row, marking);
    if (marking && !m_several)
        UnmarkAll();
    m_marks[std::size_t(row)] = marking ? 1 : 0;
    m_store->SetSelected(row, marking ? 1 : 0, clearCurrent);
    std::vector<int32_t> changed;
    for (std::size_t n = 0; n < m_marks.size(); ++n)
        if (m_marks[n] != before[n])
            changed.push_back(int32_t(n));
    return changed;
}

bool PersonPickerLogic::SelectAll()
{
    if (!m_several || Count() == 0 || GetMarkState() == 1)
        return false;
    std::ranges::fill(m_marks, 1u);
    m_store->SetSelected(-1, 1, 1);
    return true;
}

bool PersonPickerLogic::ClearAll()
{
    if (Count() == 0 || GetMarkState() == -1)
        return false;
    UnmarkAll();
    m_focus = -1;
    return true;
}

void PersonPickerLogic::Refresh(bool unmark)
{
    if (!m_several && unmark)
        UnmarkAll();
}

int32_t PersonPickerLogic::GetMarkState() const
{
    if (m_marks.empty())
        return 0;
    const auto marked = std::ranges::count_if(m_marks, [](uint32_t mark) { return mark != 0; });
    // Example with three persons: none marked gives -1, all three give 1, one gives 0.
    return marked == 0 ? -1 : std::size_t(marked) == m_marks.size() ? 1 : 0;
}

PersonPickerLogic::Buttons PersonPickerLogic::ButtonStates() const
{
    Buttons buttons;
    const bool persons = Count() > 0;
    buttons.selectAll = persons && m_several && GetMarkState() != 1;
    buttons.clearAll = persons && GetMarkState() != -1;
    // Searching needs at least two persons.
    buttons.search = Count() > 1;
    return buttons;
}

bool PersonPickerLogic::SetFocusRow(int32_t row)
{
    if (row < 0)
        return false;
    // The row is kept as the focus even when it lies past the end; only the return value says
    // whether it is in range.
    m_focus = row;
    return row < Count();
}

void PersonPickerLogic::WriteMarks()
{
    for (int32_t n = 0; n < Count(); ++n)
        m_store->SetSelected(n, Marked(n) ? 1 : 0, ClearCurrentFlag(n, Marked(n)));
}
