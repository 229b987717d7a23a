/*
 * PrintPlan computes once, in its constructor, how many label positions print on each sheet, each
 * position's rank among the printed ones and the indices of the chosen persons; CountPrintPages
 * and GetPersonIndexForLabel read only these. The free functions compare the printer's paper with
 * the document's and fit a preview picture's size.
 */
#include "app/print/PrintPlan.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

int32_t ClampCardsPerPerson(int32_t stored) { return std::max<int32_t>(stored, 1); }

PrintPlan::PrintPlan(PrintPlanInput input) : m_in(std::move(input)), m_cards(ClampCardsPerPerson(m_in.cardsPerPerson))
{
    m_printedBefore.reserve(m_in.labelPrinted.size());
    for (uint32_t flag : m_in.labelPrinted) {
        // Label flags {1, 0, 1} give ranks {0, 1, 1} and two printed labels per sheet.
        m_printedBefore.push_back(m_printedPerSheet);
        if (flag != 0)
            ++m_printedPerSheet;
    }
    // The chosen list has one entry per person, and its size is the person count.
    for (int32_t i = 0; i < PersonCount(); ++i)
        if (m_in.chosen[std::size_t(i)])
            m_chosenIndices.push_back(i);
}

void PrintPlan::NextChosenPerson(const std::vector<bool>& chosen, int32_t* index)
{
    const int32_t count = int32_t(chosen.size());
    int32_t i = *index + 1;
    // Stops at the count when nobody chosen follows; an index of -1 starts the search at 0.
    while (i < count && !chosen[std::size_t(i)])
        ++i;
    *index = std::min(i, count);
}

int32_t PrintPlan::CountPrintPages() const
{
    if (!m_in.dataMerge)
        return 1;
    int64_t sheets = 1;
    // With no printed positions the job has one sheet. Five persons, two cards each and four
    // printed labels per sheet give 10 cards and 3 sheets, 6 with alternating backs.
    if (m_printedPerSheet > 0) {
        const int64_t persons = m_in.chosenOnly ? int64_t(m_chosenIndices.size()) : int64_t(PersonCount());
        const int64_t cards = persons * (m_in.severalCards ? m_cards : 1);
        sheets = std::max<int64_t>((cards + m_printedPerSheet - 1) / m_printedPerSheet, 1);
    }
    if (m_in.alternateSides)
        sheets *= 2;
    return int32_t(std::min<int64_t>(sheets, INT32_MAX));
}

int32_t PrintPlan::GetPersonIndexForLabel(int32_t sheet, int32_t position) const
{
    if (position < 0 || std::size_t(position) >= m_in.labelPrinted.size() || m_in.labelPrinted[std::size_t(position)] == 0)
        return -1;
    // With ranks {0, 1, 1} and two printed labels per sheet, sheet 1 position 2 is card 1 * 2 + 1
    // = 3, which with two cards per person is person 1.
    const int64_t card = int64_t(std::max(sheet, 0)) * m_printedPerSheet + m_printedBefore[std::size_t(position)];
    const int64_t person = m_in.severalCards ? card / m_cards : card;
    if (!m_in.chosenOnly)
        return int32_t(std::min<int64_t>(person, INT32_MAX));
    // Only chosen persons: the rank maps to the store index, and a rank past the chosen ones gives
    // the person count, which means nobody.
    return person < int64_t(m_chosenIndices.size()) ? m_chosenIndices[std::size_t(person)] : PersonCount();
}

bool PrinterPaperMatches(const PrinterPaperFacts& printer, const DocumentPaperFacts& document)
{
    // Printer paper codes and the document's codes for the same size.
    static constexpr std::array<std::pair<int32_t, int32_t>, 7> kSameSizes{
        {{8, 1}, {9, 2}, {11, 3}, {12, 4}, {13, 5}, {43, 6}, {66, 8}}};
    // A known pair of codes is decided by orientation alone; otherwise both physical sides must
    // lie within 1 mm, compared unturned.
    for (const auto& [printerCode, documentCode] : kSameSizes)
        if (printer.paperCode == printerCode && document.paperCode == documentCode)
            return document.orientation == (printer.portrait ? 1 : 0);
    constexpr double kTolerance = 10.0; // 1 mm
    return std::abs(printer.physicalWidth - document.sheetWidth) <= kTolerance &&
           std::abs(printer.physicalHeight - document.sheetHeight) <= kTolerance;
}

ThumbnailSize FitThumbnail(int32_t width, int32_t height, int32_t maximum)
{
    if (width <= 0 || height <= 0 || maximum <= 0)
        return {};
    if (width <= maximum && height <= maximum)
        return {width, height};
    // 300 x 200 with maximum 100 gives 100 x 66, the short side truncated.
    if (width >= height)
        return {maximum, int32_t(int64_t(height) * maximum / width)};
    return {int32_t(int64_t(width) * maximum / height), maximum};
}
