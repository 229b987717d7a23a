/*
 * Drives the form-selection dialog through a cascade of group, maker and model lists over the
 * loaded sheet records. GetActiveList yields either the search results or every record, and
 * SelectInitialForm chooses a group, maker and model, then calls FillMakerList, which calls
 * FillModelList, which calls UpdateChoiceState. The maker and model lists are rebuilt whenever the
 * group, maker or active list changes. The profile's "Paper" section remembers the maker, model
 * and orientation for each tab group: they are read when the maker list is filled and written on
 * OK. The search results hold raw pointers into m_records.
 */
#include "paper/SelectFormLogic.h"

#include "paper/FormLoader.h"
#include "paper/PaperStrings.h"
#include "paper/UserSheetList.h"
#include "persons/CsvFields.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"

#include <algorithm>

namespace {
constexpr const char* kPaperSection = "Paper";

// The model-list groups whose fixed grids show their blocks after the name.
bool ShowsGrid(const std::string& group) { return group == Sjis("タックシール") || group == Sjis("連続紙"); }

// "%d×%d" of every front block (columns x rows), joined by ", ".
std::string GridText(const FORMDATA& record)
{
    // A record without front blocks shows the fixed text in place of a grid.
    if (record.Front.blocks.empty())
        return Sjis("  固定");
    std::string text;
    for (const FORMDATA_FIXED& block : record.Front.blocks) {
        if (!text.empty())
            text += ", ";
        // Each block shows as columns x rows, so two blocks of 2 x 5 and 3 x 4 give "2×5, 3×4".
        text += std::to_string(block.columns.size()) + Sjis("×") + std::to_string(block.rows.size());
    }
    return text;
}
} // namespace

const std::vector<SelectFormLogic::Tab>& SelectFormLogic::Tabs()
{
    // Group names are kept in UTF-8 and converted with Sjis whenever they are compared.
    static const std::vector<Tab> tabs = {{"名刺", "名刺ラベル"}, {"ﾕｰｻﾞｰｼｰﾄ", "ユーザーシート"}};
    return tabs;
}

SelectFormLogic::SelectFormLogic(Profile& profile)
    : m_profile(profile), m_labelReverse(profile.GetInt("Config", "LabelReverse", 0))
{
    work.Clear();
}

void SelectFormLogic::ClearRecords()
{
    m_searchResults.clear();
    m_searchActive = false;
    m_records.clear();
}

FormRefs SelectFormLogic::GetActiveList() const
{
    // Non-empty search results take the place of the full list; the pointers are returned by
    // value.
    if (!m_searchResults.empty())
        return m_searchResults;
    FormRefs all;
    all.reserve(m_records.size());
    for (const auto& record : m_records)
        all.push_back(record.get());
    return all;
}

bool SelectFormLogic::IsTabGroup(const std::string& group) const
{
    return std::any_of(Tabs().begin(), Tabs().end(), [&](const Tab& tab) { return group == Sjis(tab.group); });
}

bool SelectFormLogic::InGroupExactly(const FORMDATA& record) const
{
    // An exact match on the group string, unlike FindSelectedForm, which accepts any record whose
    // group text contains the group.
    return m_group == kAllGroups || record.GroupName == m_group;
}

int32_t SelectFormLogic::GetGroupTabIndex() const
{
    for (std::size_t i = 0; i < Tabs().size(); ++i) {
        if (m_group == Sjis(Tabs()[i].group))
            return int32_t(i);
    }
    return 0;
}

std::string SelectFormLogic::ModelLinePrefix(const std::string& productName)
{
    std::string line = productName;
    // The product name is padded to 15 characters and followed by two spaces, so "BM101" becomes
    // 17 characters; longer names are not padded. FindSelectedForm rebuilds the same prefix to
    // match a line back to its record, which lets grid text be appended after it.
    if (line.size() < 15)
        line.append(15 - line.size(), ' ');
    return line + "  ";
}

void SelectFormLogic::OnInitDialog()
{
    m_searchResults.clear();
    m_searchActive = false;
    // selectGiven applies to this opening only and is then cleared.
    SelectInitialForm(selectGiven != 0, true, true);
    selectGiven = 0;
}

void SelectFormLogic::SelectInitialForm(bool given, bool defaults, bool choose)
{
    const FormRefs active = GetActiveList();
    m_groupNames.clear();
    std::vector<std::string> pieces;
    for (const FORMDATA* record : active) {
        // Group names are comma-separated, and each distinct piece is listed once in order of
        // first appearance.
        SplitFields(pieces, record->GroupName, ",");
        for (const std::string& piece : pieces) {
            if (std::find(m_groupNames.begin(), m_groupNames.end(), piece) == m_groupNames.end())
                m_groupNames.push_back(piece);
        }
    }
    const FORMDATA* givenRecord = nullptr;
    if (given) {
        for (const FORMDATA* record : active) {
            // A given form matches on exact product name and on the maker containing work's
            // company name; an empty company name matches any maker.
            if (record->ProductName == work.ProductName &&
                (work.CompanyName.empty() || record->CompanyName.find(work.CompanyName) != std::string::npos)) {
                givenRecord = record;
                break;
            }
        }
    }
    if (givenRecord) {
        m_group = givenRecord->GroupName;
        m_maker = givenRecord->CompanyName;
        m_model = givenRecord->ProductName;
        // The flags and choices run opposite ways: a flag of 1 selects choice 0.
        orientationChoice = orientationFlag == 1 ? 0 : 1;
        designChoice = sameDesignFlag == 1 ? 0 : 1;
    } else if (choose && defaults) {
        m_group = paper_string::Load(paper_string::kCardGroup);
        m_maker = paper_string::Load(paper_string::kDefaultMaker);
        m_model = paper_string::Load(paper_string::kDefaultModel);
        orientationChoice = 0;
    } else if (choose) {
        m_group.clear();
        m_maker.clear();
        m_model.clear();
        if (!m_groupNames.empty()) {
            m_group = m_groupNames.front();
            const auto first = std::find_if(active.begin(), active.end(),
                                            [&](const FORMDATA* record) { return record->GroupName == m_group; });
            if (first != active.end()) {
                m_maker = (*first)->CompanyName;
                m_model = (*first)->ProductName;
            }
        }
    }
    FillMakerList(given);
}

bool SelectFormLogic::ReadPaperProfile(const std::string& group)
{
    if (!IsTabGroup(group))
        return false;
    const std::string maker = m_profile.GetString(kPaperSection, group + "_01", "");
    const std::string model = m_profile.GetString(kPaperSection, group + "_02", "");
    // The orientation is read for every tab group even when no maker or model is stored; it
    // defaults to 1, which gives choice 0.
    orientationChoice = m_profile.GetInt(kPaperSection, group + "_03", 1) != 0 ? 0 : 1;
    if (maker.empty() && model.empty())
        return false;
    m_maker = maker;
    m_model = model;
    return true;
}

void SelectFormLogic::FillMakerList(bool given)
{
    m_makerLines.clear();
    // The profile's remembered maker and model are used only when no form was given and no search
    // is active.
    if (!given && !m_searchActive)
        ReadPaperProfile(m_group);
    if (!m_group.empty()) {
        for (const FORMDATA* record : GetActiveList()) {
            if (!InGroupExactly(*record))
                continue;
            if (std::find(m_makerLines.begin(), m_makerLines.end(), record->CompanyName) == m_makerLines.end())
                m_makerLines.push_back(record->CompanyName);
            // When no maker is set yet, the first maker in the group is taken, so the maker list
            // opens on a real entry.
            if (m_maker.empty())
                m_maker = record->CompanyName;
        }
    }
    const auto found = std::find(m_makerLines.begin(), m_makerLines.end(), m_maker);
    // A maker missing from the list selects index 0.
    makerIndex = found == m_makerLines.end() ? 0 : int32_t(found - m_makerLines.begin());
    FillModelList();
}

void SelectFormLogic::FillModelList()
{
    m_modelLines.clear();
    for (const FORMDATA* record : GetActiveList()) {
        if (!InGroupExactly(*record) || record->CompanyName != m_maker)
            continue;
        std::string line = ModelLinePrefix(record->ProductName);
        if (record->IsFixed() && ShowsGrid(m_group))
            line += GridText(*record);
        m_modelLines.push_back(std::move(line));
        if (m_model.empty())
            m_model = record->ProductName;
    }
    modelIndex = 0;
    for (std::size_t i = 0; i < m_modelLines.size(); ++i) {
        // The first line that starts with the model name is selected; index 0 is kept when none
        // matches.
        if (m_modelLines[i].compare(0, m_model.size(), m_model) == 0) {
            modelIndex = int32_t(i);
            break;
        }
    }
    UpdateChoiceState();
}

const FORMDATA* SelectFormLogic::FindSelectedForm() const
{
    if (modelIndex < 0 || std::size_t(modelIndex) >= m_modelLines.size())
        return nullptr;
    const std::string& line = m_modelLines[std::size_t(modelIndex)];
    for (const FORMDATA* record : GetActiveList()) {
        if (m_group != kAllGroups && record->GroupName.find(m_group) == std::string::npos)
            continue;
        if (record->CompanyName != m_maker)
            continue;
        const std::string prefix = ModelLinePrefix(record->ProductName);
        if (line.compare(0, prefix.size(), prefix) == 0)
            return record;
    }
    return nullptr;
}

void SelectFormLogic::UpdateChoiceState()
{
    const FORMDATA* record = FindSelectedForm();
    if (!record)
        return;
    // The orientation follows the record, but on the first call with a document, and only then,
    // the document's orientation, design and persons settings override it, and takeDocument stops
    // them from being applied again.
    orientationChoice = record->Orientation != 0 ? 1 : 0;
    if (takeDocument == 0 && document) {
        orientationChoice = document->horizontal == 0 ? 1 : 0;
        designChoice = document->sameDesign == 0 ? 1 : 0;
        personsChoice = document->severalPersons;
        takeDocument = 1;
    }
    // A same-design choice is offered only for forms with at least two labels that are not free
    // forms.
    m_designEnabled = record->GetLabelCount() >= 2 && !record->IsFree();
}

bool SelectFormLogic::OnTabChanged(int32_t tab)
{
    if (tab < 0 || std::size_t(tab) >= Tabs().size())
        return false;
    const std::string group = Sjis(Tabs()[std::size_t(tab)].group);
    const FormRefs active = GetActiveList();
    // A tab whose group has no record in the active list is refused and the lists stay as they
    // were.
    if (group != kAllGroups &&
        std::none_of(active.begin(), active.end(), [&](const FORMDATA* record) { return record->GroupName == group; }))
        return false;
    m_group = group;
    // Clearing the maker lets FillMakerList take the profile's maker or the group's first maker.
    m_maker.clear();
    FillMakerList(false);
    return true;
}

bool SelectFormLogic::OnMakerChanged(int32_t index)
{
    if (index < 0 || std::size_t(index) >= m_makerLines.size())
        return false;
    // The index is stored even when the maker is unchanged; the model list is rebuilt only on a
    // real change.
    makerIndex = index;
    if (m_makerLines[std::size_t(index)] == m_maker)
        return false;
    m_maker = m_makerLines[std::size_t(index)];
    FillModelList();
    return true;
}

bool SelectFormLogic::OnModelChanged(int32_t index)
{
    // No range check here; FindSelectedForm rejects an out-of-range index.
    if (index == modelIndex)
        return false;
    modelIndex = index;
    UpdateChoiceState();
    return true;
}

bool SelectFormLogic::OnOK()
{
    const FORMDATA* record = FindSelectedForm();
    if (!record)
        return false;
    work.CopyFrom(*record);
    orientationFlag = orientationChoice == 0 ? 1 : 0;
    sameDesignFlag = designChoice == 0 ? 1 : 0;
    // Forms with one label or free forms always have the same design on every label.
    if (record->GetLabelCount() == 1 || record->IsFree()) {
        designChoice = 0;
        sameDesignFlag = 1;
    }
    // Only tab groups have their choice remembered in the profile.
    if (IsTabGroup(record->GroupName)) {
        m_profile.WriteString(kPaperSection, record->GroupName + "_01", record->CompanyName);
        m_profile.WriteString(kPaperSection, record->GroupName + "_02", record->ProductName);
        m_profile.WriteInt(kPaperSection, record->GroupName + "_03", orientationFlag);
    }
    return true;
}

bool SelectFormLogic::ApplySearch(const FormFindLogic& search)
{
    FormRefs all;
    for (const auto& record : m_records)
        all.push_back(record.get());
    // The search always runs over every record, not over earlier results, and the first group of
    // the results is selected.
    const bool found = search.Search(m_searchResults, all);
    m_searchActive = found;
    SelectInitialForm(false, false, true);
    return found;
}

void SelectFormLogic::CancelSearch()
{
    // Without search results there is nothing to undo.
    if (m_searchResults.empty())
        return;
    m_searchResults.clear();
    // m_searchActive is still true during this refill, so FillMakerList skips the profile's
    // remembered maker; it is reset only afterwards.
    SelectInitialForm(false, false, true);
    m_searchActive = false;
}

void SelectFormLogic::ReloadUserSheets(const std::filesystem::path& userFile)
{
    const std::string group = UserSheetGroup();
    const auto dropped = [&group](const FORMDATA* record) { return record->GroupName == group; };
    // Search results pointing at user sheets are dropped before those records are destroyed, so no
    // result is left pointing at a freed record.
    std::erase_if(m_searchResults, dropped);
    if (m_searchResults.empty())
        m_searchActive = false;
    std::erase_if(m_records, [&dropped](const auto& record) { return dropped(record.get()); });
    LoadFormFile(userFile, m_records, 0, 0);
    m_group = group;
    m_maker.clear();
    m_model.clear();
    // With choose false, SelectInitialForm keeps the user-sheet group set here and leaves the
    // maker and model to FillMakerList.
    SelectInitialForm(false, false, false);
}
