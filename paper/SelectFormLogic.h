#pragma once
// The rules of the paper selection dialog, apart from its widgets: the
// paper records by group tab, maker and model, the lines of the maker and
// model lists, the lookup of the chosen record, the orientation, design and
// persons choices, the search results and the "Paper" profile keys that
// remember the last choice of each tab. The dialog maps its controls to the
// public members and calls the operations named after its handlers.
#include "paper/FormFindLogic.h"
#include "paper/FormData.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class Profile;

// What the open document says about its paper, taken once into the choices.
struct PaperDocumentChoices {
    int32_t horizontal = 1;     // 0: the sheet is used turned a quarter
    int32_t sameDesign = 1;     // 1: every card of the sheet has one design
    int32_t severalPersons = 0; // the persons choice
};

class SelectFormLogic {
public:
    // The tabs and their groups, in tab order (UTF-8).
    struct Tab {
        const char* group;
        const char* text;
    };
    static const std::vector<Tab>& Tabs();
    // The group that matches every record.
    static constexpr const char* kAllGroups = "all";

    // Reads "Config" / "LabelReverse" from the profile it keeps for the
    // "Paper" keys.
    explicit SelectFormLogic(Profile& profile);

    // --- Choices, mirrored by the radio pairs and lists --------------------
    int32_t designChoice = 0;      // 0 all cards the same design, 1 a design per card
    int32_t personsChoice = 0;     // 0 one person, 1 several persons
    int32_t orientationChoice = 0; // 0 "縦置き", 1 "横置き"
    int32_t makerIndex = 0;
    int32_t modelIndex = 0;

    // --- Set by the caller before the run; results after OK ----------------
    int32_t selectGiven = 0;   // 1: select the work record at the start
    FORMDATA work;             // in: the record to select; after OK: the choice
    int32_t orientationFlag = 1; // 1 "縦置き"
    int32_t sameDesignFlag = 1;
    int32_t takeDocument = 0;  // 0: the first choice refresh takes the document's choices
    int32_t personsLocked = 0; // 1: the persons radios are disabled
    // The open document's choices, when there is an editing view with one.
    std::optional<PaperDocumentChoices> document;

    int32_t LabelReverse() const { return m_labelReverse; }

    // --- Records ----------------------------------------------------------
    // All records (the dialog owns them); search results point into them.
    FormList& Records() { return m_records; }
    const FormList& Records() const { return m_records; }
    // Empties the records and the search results.
    void ClearRecords();
    // The search results when they hold any record, else all records.
    FormRefs GetActiveList() const;
    const FormRefs& SearchResults() const { return m_searchResults; }
    bool IsSearchActive() const { return m_searchActive; }

    // --- State the controls show -------------------------------------------
    const std::vector<std::string>& GroupNames() const { return m_groupNames; }
    const std::string& CurrentGroup() const { return m_group; }
    const std::string& CurrentMaker() const { return m_maker; }
    const std::string& CurrentModel() const { return m_model; }
    const std::vector<std::string>& MakerLines() const { return m_makerLines; }
    const std::vector<std::string>& ModelLines() const { return m_modelLines; }
    bool DesignEnabled() const { return m_designEnabled; }
    bool PersonsEnabled() const { return !personsLocked; }
    // The search button's cancel twin (1142).
    bool CancelSearchEnabled() const { return !m_searchResults.empty(); }
    // The tab of the current group (0 when none has it).
    int32_t GetGroupTabIndex() const;

    // --- Operations of the dialog ---------------------------------------------
    // Opening: the initial selection from the given record, the defaults or
    // the first group.
    void OnInitDialog();
    void SelectInitialForm(bool given, bool defaults, bool choose);
    // The maker and model last chosen in a tab's group; true when either
    // key was set. Only the two tab groups have keys.
    bool ReadPaperProfile(const std::string& group);
    void FillMakerList(bool given);
    void FillModelList();
    void UpdateChoiceState();
    // The record the group, maker and model selection denote, or null.
    const FORMDATA* FindSelectedForm() const;
    // Tab change: false when no record has the tab's group (nothing changes).
    bool OnTabChanged(int32_t tab);
    // A maker or model picked: true when the selection changed.
    bool OnMakerChanged(int32_t index);
    bool OnModelChanged(int32_t index);
    // OK: false (beep, stay open) without a selected record; else the work
    // record and flags take the choice and the tab's "Paper" keys are written.
    bool OnOK();
    // The search over all records; true when it found anything.
    bool ApplySearch(const FormFindLogic& search);
    void CancelSearch();
    // After the user-sheet manager saved: the records of the user-sheet
    // group replaced by those of the file, that group current with no maker
    // and model chosen. Search results that pointed at dropped records go.
    void ReloadUserSheets(const std::filesystem::path& userFile);

    // "%-15s" of the product name followed by two spaces: the leading part
    // of its model line.
    static std::string ModelLinePrefix(const std::string& productName);

private:
    bool IsTabGroup(const std::string& group) const;
    bool InGroupExactly(const FORMDATA& record) const;

    Profile& m_profile;
    int32_t m_labelReverse = 0;
    FormList m_records;
    FormRefs m_searchResults;
    bool m_searchActive = false;
    std::vector<std::string> m_groupNames;
    std::string m_group;
    std::string m_maker;
    std::string m_model;
    std::vector<std::string> m_makerLines;
    std::vector<std::string> m_modelLines;
    bool m_designEnabled = true;
};
