/*
 * Plans and applies a change of the document's paper. The constructor reads the document's current
 * paper, lays out a copy of the chosen one in tenth millimetres and counts its card positions. It
 * also decides whether designs move by transposing a single-block grid, so the plan must be built
 * before Apply replaces the paper. TargetIndex maps each old card index to a new one or to -1.
 * LostDesignCount and Question use it to warn beforehand, and Apply uses it to copy the designs.
 */
#include "view/PaperChange.h"

#include "framework/parts/PartsPage.h"
#include "platform/core/Profile.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"

namespace {
constexpr uint32_t kAskChangePaper = 42084; // "用紙を変更していいですか？"

// Only cards with a part or a background count as designed, so only they can be reported lost.
bool HasDesign(const CVxPartsPage& card) { return card.GetPartCount() > 0 || card.GetBackGround() != nullptr; }

// A grid of one block that has labels: what a transposition can map.
bool IsSingleBlockGrid(const FORMDATA& paper, int32_t oneCardPerBlock)
{
    return paper.IsFixed() && !oneCardPerBlock && paper.Front.blocks.size() == 1 &&
           paper.Front.blocks.front().LabelCount() > 0;
}
} // namespace

PaperChange::PaperChange(CKadri7Doc& document, PaperChoice choice) : m_doc(document), m_choice(std::move(choice))
{
    FORMDATA laidOut(m_choice.paper);
    laidOut.ConvertToTenthMm();
    if (m_choice.horizontal == 0)
        CKadri7Doc::TurnForLayout(laidOut, Profile::User().GetInt("Config", "LabelReverse", 0));
    m_newCount = CKadri7Doc::CardPositionCount(laidOut, m_choice.oneCardPerBlock);

    const FORMDATA& old = m_doc.Paper();
    // Transposition needs both papers to be fixed single-block grids with labels, and the
    // orientation must change. In every other case indices map one to one.
    m_transpose = IsSingleBlockGrid(old, m_doc.GetOneCardPerBlock()) &&
                  IsSingleBlockGrid(laidOut, m_choice.oneCardPerBlock) && m_doc.GetHorizontal() != m_choice.horizontal;
    if (m_transpose) {
        // The transposed grid: the new one when it is turned, else the old
        // (turned) one read with rows and columns exchanged, so that turning
        // back brings every design home.
        if (m_choice.horizontal != 0)
            old.GetLabelCount(&m_rows, &m_columns);
        else
            laidOut.GetLabelCount(&m_columns, &m_rows);
        // A zero row or column count turns transposition off, and the mapping falls back to the
        // identity.
        m_transpose = m_rows > 0 && m_columns > 0;
    }
}

int32_t PaperChange::TransposedIndex(int32_t n, int32_t rows, int32_t columns)
{
    if (rows <= 0 || columns <= 0 || n < 0)
        return -1;
    // Here n runs down columns of rows entries, and the result runs along rows of columns entries.
    // For example, with rows 2 and columns 3: 0→0, 1→3, 2→1, 3→4, 4→2, 5→5.
    return n / rows + (n % rows) * columns;
}

int32_t PaperChange::TargetIndex(int32_t n) const
{
    const int32_t target = m_transpose ? TransposedIndex(n, m_rows, m_columns) : n;
    // An index beyond the new position count answers -1: that design has no place on the new
    // paper.
    return target >= 0 && target < m_newCount ? target : -1;
}

int32_t PaperChange::LostDesignCount() const
{
    int32_t lost = 0;
    // Front and back use the same mapping, and each designed card without a target adds one.
    for (const CardList* cards : {&m_doc.FrontCards(), &m_doc.BackCards()}) {
        for (std::size_t n = 0; n < cards->size(); ++n) {
            if (HasDesign(*(*cards)[n]) && TargetIndex(int32_t(n)) < 0)
                ++lost;
        }
    }
    return lost;
}

std::string PaperChange::Question() const
{
    const int32_t lost = LostDesignCount();
    if (lost == 0)
        return string_table::Load(kAskChangePaper);
    return string_table::LoadWith(own_string::kAskChangePaperLosing, std::to_string(lost));
}

void PaperChange::Apply()
{
    // The old cards are moved out before the reset, so their designs survive until they are copied
    // onto the new cards.
    CardList oldFront = std::move(m_doc.FrontCards());
    CardList oldBack = std::move(m_doc.BackCards());
    m_doc.FrontCards().clear();
    m_doc.BackCards().clear();

    m_doc.Merge().severalPersons = m_choice.severalPersons;
    m_doc.Paper().CopyFrom(m_choice.paper);
    m_doc.Paper().ConvertToTenthMm();
    m_doc.SetHorizontal(m_choice.horizontal);
    m_doc.SetOneCardPerBlock(m_choice.oneCardPerBlock);
    m_doc.ResetCards(1);
    // With several persons each person gets one card; otherwise one person fills every label of
    // the new sheet.
    m_doc.Merge().cardsPerPerson = int16_t(m_choice.severalPersons ? 1 : m_doc.Paper().GetLabelCount());

    for (const auto& [from, to] : {std::pair{&oldFront, &m_doc.FrontCards()}, std::pair{&oldBack, &m_doc.BackCards()}}) {
        for (std::size_t n = 0; n < from->size(); ++n) {
            const int32_t target = TargetIndex(int32_t(n));
            // The target is also checked against the real card list built by ResetCards, not only
            // against m_newCount.
            if (target >= 0 && std::size_t(target) < to->size())
                m_doc.CopyCard((*to)[std::size_t(target)].get(), (*from)[n].get());
        }
    }
    m_doc.RefitBackgrounds();
    // Per-label print flags are reset and their use switched off, as the label positions have
    // changed.
    m_doc.ResetPrintFlags();
    m_doc.Print().usePrintFlags = 0;
    m_doc.SetModifiedFlag(1);
}
