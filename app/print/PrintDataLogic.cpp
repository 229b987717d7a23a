/*
 * Keeps a working copy of the merge page's state: Attach takes the document's merge settings,
 * LoadMarks copies the store's print marks into m_flags, and clicks, select all and clear all edit
 * those flags and mirror each change into the store at once. Apply writes the settings back to the
 * document and every flag to the store. The flags' size is the person count for every other call.
 * Before Attach the mode is -1, neither mode, so ResetCards gives 1 and SetMode with either mode
 * counts as a change.
 */
#include "app/print/PrintDataLogic.h"

#include "app/document/Kadri7Doc.h"
#include "app/print/PrintPlan.h"
#include "persons/ProfileStore.h"

#include <algorithm>
#include <cstdint>

PrintDataLogic::PrintDataLogic(CProfileStore* store) : m_store(store) {}

void PrintDataLogic::Attach(const CKadri7Doc& doc)
{
    const MergeSettings& merge = doc.Merge();
    m_merge = merge.dataMerge;
    m_mode = merge.severalPersons ? kSeveralPersons : kOnePerson;
    m_firstWord = merge.selectedOnly;
    m_oneCardPerBlock = doc.GetOneCardPerBlock();
    // At least 1, so one-person mode never asks for zero cards.
    m_labelCount = std::max(doc.Paper().GetLabelCount(), 1);
    m_cards = ResetCards();
}

void PrintDataLogic::LoadMarks()
{
    m_flags.clear();
    if (!m_store)
        return;
    // One flag, 1 or 0, per store entry; without a store the list stays empty and every call sees
    // no persons.
    for (int32_t i = 0; i < m_store->GetCount(); ++i)
        m_flags.push_back(m_store->IsSelected(i) ? 1u : 0u);
}

int32_t PrintDataLogic::ResetCards() const { return m_mode == kOnePerson ? m_labelCount : 1; }

void PrintDataLogic::SetCardsPerPerson(int32_t cards) { m_cards = std::clamp(cards, 1, 999); }

bool PrintDataLogic::IsMarked(int32_t row) const
{
    // A row out of range, -1 included, counts as unmarked instead of being indexed.
    return row >= 0 && row < PersonCount() && m_flags[std::size_t(row)] != 0;
}

int32_t PrintDataLogic::SelectionState() const
{
    if (m_flags.empty())
        return 0;
    const auto marked = std::count_if(m_flags.begin(), m_flags.end(), [](uint32_t f) { return f != 0; });
    // With three persons: three marked gives 1, none gives -1, one or two give 0; an empty list
    // already returned 0, so -1 always means persons exist.
    if (marked == std::ptrdiff_t(m_flags.size()))
        return 1;
    return marked == 0 ? -1 : 0;
}

PrintDataLogic::Enables PrintDataLogic::GetEnables() const
{
    const bool persons = !m_flags.empty();
    const int32_t state = SelectionState();
    Enables enables;
    // The cards field depends on the settings only, with or without persons.
    enables.cardsPerPerson = m_merge && m_mode == kSeveralPersons && m_oneCardPerBlock;
    enables.selectAll = persons && m_merge && m_mode == kSeveralPersons && state != 1;
    enables.clearAll = persons && state != -1;
    enables.find = PersonCount() >= 2;
    return enables;
}

std::vector<int32_t> PrintDataLogic::ClickRow(int32_t row)
{
    if (row < 0 || row >= PersonCount())
        return {};
    // The copy is compared afterwards, so the answer also lists rows cleared by the one-person
    // rule below.
    const std::vector<uint32_t> before = m_flags;
    const bool marked = m_flags[std::size_t(row)] != 0;
    // In one-person mode marking a new person first unmarks everybody, in the store too with the
    // same -1 call SetAll uses; clicking the marked person just unmarks it, leaving nobody.
    if (!marked && m_mode == kOnePerson) {
        std::fill(m_flags.begin(), m_flags.end(), 0u);
        if (m_store)
            m_store->SetSelected(-1, 0, 0);
    }
    m_flags[std::size_t(row)] = marked ? 0u : 1u;
    if (m_store)
        m_store->SetSelected(row, marked ? 0 : 1, 0);
    std::vector<int32_t> changed;
    for (int32_t i = 0; i < PersonCount(); ++i)
        if (before[std::size_t(i)] != m_flags[std::size_t(i)])
            changed.push_back(i);
    return changed;
}

void PrintDataLogic::SetAll(uint32_t flag)
{
    std::fill(m_flags.begin(), m_flags.end(), flag);
    if (m_store)
        m_store->SetSelected(-1, int32_t(flag), 0);
}

bool PrintDataLogic::SelectAll()
{
    if (m_mode == kOnePerson || SelectionState() == 1 || m_flags.empty())
        return false;
    SetAll(1);
    return true;
}

bool PrintDataLogic::ClearAll()
{
    if (m_flags.empty() || SelectionState() == -1)
        return false;
    SetAll(0);
    return true;
}

bool PrintDataLogic::SetMode(int32_t mode)
{
    // Set on every call, so ModeChanged tells about the latest SetMode only.
    m_modeChanged = mode != m_mode;
    if (!m_modeChanged)
        return false;
    m_mode = mode;
    if (m_mode == kOnePerson)
        SetAll(0);
    m_cards = ResetCards();
    // Switching to one person clears every mark, so that switch answers true whenever there are
    // persons.
    return !m_flags.empty() && SelectionState() == -1;
}

void PrintDataLogic::Apply(CKadri7Doc& doc) const
{
    MergeSettings& merge = doc.Merge();
    merge.dataMerge = m_merge;
    merge.selectedOnly = m_firstWord;
    merge.countPerPerson = 1;
    // One person prints the label count, several persons without one card per block print 1,
    // otherwise the chosen count; the result is kept between 1 and INT16_MAX to fit the 16-bit
    // field.
    int32_t cards = m_cards;
    if (m_mode == kOnePerson)
        cards = m_labelCount;
    else if (!m_oneCardPerBlock)
        cards = 1;
    merge.cardsPerPerson = int16_t(std::min(ClampCardsPerPerson(cards), int32_t(INT16_MAX)));
    merge.severalPersons = m_mode == kSeveralPersons ? 1 : 0;
    // Only rows held both in the flags and in the store are written; store entries beyond the
    // flags are left as they are.
    if (m_store)
        for (int32_t i = 0; i < PersonCount() && i < m_store->GetCount(); ++i)
            m_store->SetSelected(i, int32_t(m_flags[std::size_t(i)]), 0);
}
