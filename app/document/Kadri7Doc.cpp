/*
 * Implements the document's lifecycle and card bookkeeping: the constructor and OnNewDocument
 * rebuild both card lists from the current paper, and ReconcileCards pads or cuts them to that
 * paper's card positions. The edit view may be absent, so each call into it is checked first and
 * otherwise does nothing or answers a default. The file ends with name helpers for saving and for
 * design files.
 */
#include "app/document/Kadri7Doc.h"

#include "app/document/DocumentAppServices.h"
#include "app/document/DocumentStrings.h"
#include "framework/bitmap/Dib.h"
#include "framework/parts/EventDefine.h"
#include "framework/parts/Parts.h"
#include "framework/parts/PartsPage.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "resources/StringTable.h"

#include <algorithm>

HeaderFooterSettings::HeaderFooterSettings() : face(Sjis("ＭＳ ゴシック")) {}

CKadri7Doc::CKadri7Doc()
{
    ResetCards(0);
    ResetLegacyData();
    m_newText.style.SetFace(ChosenDefaultFace());
}

CKadri7Doc::~CKadri7Doc() = default;

void CKadri7Doc::SetModifiedFlag(BOOL modified) { m_modified = modified ? 1 : 0; }

void CKadri7Doc::DeleteContents()
{
    // Only the current side's cards are emptied; both lists keep their length, so indices into
    // them stay valid.
    for (auto& card : CurrentCards())
        card->RemoveAll();
    if (m_view)
        m_view->ClearHistory();
    m_cardContents.ContentsReplaced(nullptr);
}

BOOL CKadri7Doc::OnNewDocument()
{
    DeleteContents();
    m_pathName.clear();
    ForgetFile();
    m_title = string_table::Load(string_id::kUntitled);
    if (m_app) {
        // Without a record the previous paper and cards carry over; the paper is set before
        // ResetCards(1), which counts positions from it.
        if (const NewDocumentRecord* record = m_app->GetNewDocumentRecord()) {
            m_paper.CopyFrom(record->paper);
            m_paper.ConvertToTenthMm();
            m_horizontal = record->horizontal;
            m_oneCardPerBlock = record->oneCardPerBlock;
            ResetCards(1);
            ResetLegacyData();
            m_app->SetupPrinterForDocument(*this);
        }
        m_merge.severalPersons = m_app->GetSeveralPersonsSetting();
        // One person gets a card per label, e.g. 10 labels give 10; several persons get 1.
        m_merge.cardsPerPerson = int16_t(m_merge.severalPersons ? 1 : m_paper.GetLabelCount());
        // Merge is on exactly when the without-person-data setting is 0.
        m_merge.dataMerge = m_app->GetWithoutPersonDataSetting() == 0 ? 1 : 0;
        m_photoMode = m_app->GetPhotoModeSetting();
    }
    SetModifiedFlag(0);
    if (m_view)
        m_view->InvalidateAll(1);
    m_newDocument = 1;
    return 1;
}

int32_t CKadri7Doc::GetCardPositionCount() const { return CardPositionCount(m_paper, m_oneCardPerBlock); }

// Example: a fixed grid with 2 front and 3 back blocks and one card per block gives 3; the same
// grid with separate label designs gives the larger side's label count.
int32_t CKadri7Doc::CardPositionCount(const FORMDATA& paper, int32_t oneCardPerBlock)
{
    // Both lists have a card for every label (or block) of either side: the
    // back may have more than the front.
    if (paper.IsFixed() && oneCardPerBlock)
        return int32_t(std::max(paper.Front.blocks.size(), paper.Back.blocks.size()));
    if (paper.IsFixed() || paper.IsFree())
        return paper.GetLargerSideLabelCount();
    return 1;
}

void CKadri7Doc::TurnForLayout(FORMDATA& paper, int32_t direction)
{
    if (!paper.IsFixed() && !paper.IsFree())
        paper.LayoutKind = kFormLayoutPlain;
    paper.RotateQuarterTurn(direction);
}

void CKadri7Doc::AppendEmptyCards(CardList& cards, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        cards.push_back(std::make_unique<CVxPartsPage>(this));
}

void CKadri7Doc::ResetCards(int32_t adoptLabelReverse)
{
    m_labelReverse = 0;
    // The profile is read on every call, but m_labelReverse stays 0 unless adoption is asked for
    // and the sheet is turned (horizontal 0).
    const int32_t profileValue = Profile::User().GetInt("Config", "LabelReverse", 0);
    if (adoptLabelReverse && m_horizontal == 0) {
        m_labelReverse = profileValue;
        // Turning comes before the lists are rebuilt, so positions are counted on the turned
        // paper.
        TurnForLayout(m_paper, profileValue);
    }
    m_frontCards.clear();
    m_backCards.clear();
    const std::size_t positions = std::size_t(std::max(GetCardPositionCount(), 0));
    AppendEmptyCards(m_frontCards, positions);
    AppendEmptyCards(m_backCards, positions);
    ResetPrintFlags();
    m_cardContents.ContentsReplaced(nullptr);
}

void CKadri7Doc::ReconcileCards()
{
    const std::size_t positions = std::size_t(std::max(GetCardPositionCount(), 0));
    for (CardList* cards : {&m_frontCards, &m_backCards}) {
        // Existing cards keep their content; surplus ones go from the end, e.g. 12 cards for 10
        // positions lose the last 2, while 8 cards gain 2 empty ones.
        if (cards->size() > positions)
            cards->resize(positions);
        else
            AppendEmptyCards(*cards, positions - cards->size());
    }
}

void CKadri7Doc::ResetPrintFlags() { m_printFlags.assign(std::size_t(std::max(m_paper.GetLargerSideLabelCount(), 0)), 1u); }

void CKadri7Doc::ResetLegacyData() { m_legacy = LegacyData{}; }

CVxPartsPage* CKadri7Doc::GetCard(BOOL front, int32_t index) const
{
    const CardList& cards = front ? m_frontCards : m_backCards;
    return index >= 0 && std::size_t(index) < cards.size() ? cards[index].get() : nullptr;
}

const CDIB* CKadri7Doc::GetPreview(int32_t index) const
{
    return index >= 0 && index < 2 ? m_previews[index].get() : nullptr;
}

void CKadri7Doc::SetNewFigureAttributes(const LINE_PARAM& line, const ARROW_PARAM& arrow, const FILL_PARAM& fill,
                                        const FIGSHAPE_PARAM& shape, const BLOCK_EFFECT_PARAM& effect,
                                        const std::array<int32_t, 6>& freeCurveStyle)
{
    m_newFigure.line = line;
    m_newFigure.arrow = arrow;
    m_newFigure.fill = fill;
    m_newFigure.shape = shape;
    m_newFigure.effect = effect;
    m_newFigure.freeCurveStyle = freeCurveStyle;
}

std::filesystem::path CKadri7Doc::ProposeSaveName(BOOL replace) const
{
    // A known path, or a request that does not replace, is returned as it stands, even when empty.
    if (!m_pathName.empty() || !replace)
        return m_pathName;
    std::string name = m_title;
    // The title is cut at its first space, #, %, ;, slash or backslash, e.g. "My card" becomes
    // "My"; if nothing is left, the untitled text is used before conversion to UTF-8 and ".kd5".
    const std::size_t bad = name.find_first_of(" #%;/\\");
    if (bad != std::string::npos)
        name.resize(bad);
    if (name.empty())
        name = string_table::Load(string_id::kUntitled);
    return std::filesystem::path(cp932::ToUtf8(name) + ".kd5");
}

void CKadri7Doc::ReduceTitleToName()
{
    // A bare name has nothing to reduce; otherwise folder and extension go, e.g. "dir/a.kd4"
    // becomes "a".
    if (!m_pathName.has_parent_path())
        return;
    m_pathName = m_pathName.stem();
}

// --- PartsDocument ---------------------------------------------------------

int32_t CKadri7Doc::IsPartShown(CVxEventDefine* event, CVxParts* part)
{
    if (!part)
        return 0;
    // Hit tests (no event) also skip what the view's display switches hide.
    if (!event && !IsPartDisplayed(part))
        return 0;
    // An event or a view lets the part's own shown state decide; with neither, every part counts
    // as shown.
    return event || m_view ? part->IsShown() : 1;
}

int32_t CKadri7Doc::IsPartDisplayed(CVxParts* part) { return m_view ? m_view->IsPartDisplayed(part) : 1; }

void CKadri7Doc::PartsListAddPart(CVxParts* part, int32_t selected, int32_t flag)
{
    if (m_view)
        m_view->PartsListAddPart(part, selected, flag);
}

void CKadri7Doc::PartsListRemovePart(CVxParts* part, int32_t purge)
{
    if (m_view)
        m_view->PartsListRemovePart(part, purge);
}

void CKadri7Doc::UpdateAllViews(int32_t hint, CVxParts* part)
{
    if (m_view)
        m_view->OnUpdate(hint, part);
}

// --- Helpers ----------------------------------------------------------------

int32_t IsWithin6(double a, double b) { return b - 6 < a && a < b + 6 ? 1 : 0; }

int32_t IsWithin3(double a, double b) { return b - 3 < a && a < b + 3 ? 1 : 0; }

namespace {
std::string AsciiUpper(std::string text)
{
    // Only a to z change; every other byte, including those of CP932 double-byte characters,
    // passes through unchanged.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(c >= 'a' && c <= 'z' ? c - 32 : c); });
    return text;
}
} // namespace

bool IsDesignFilePath(const std::filesystem::path& path)
{
    // Both sides are upper-cased, so "a.dsf" matches and a name without an extension does not.
    return AsciiUpper(path.extension().string()) == AsciiUpper("." + string_table::Load(doc_string::kDesignExtension));
}
