#pragma once
// The merge page's rules without its widgets: the persons mode (one person
// or several), the cards each person gets, the working copy of the persons'
// print marks and what clicking a row, choosing everybody or nobody and
// switching the mode do to it and to the store's marks.
#include <cstdint>
#include <vector>

class CKadri7Doc;
class CProfileStore;

class PrintDataLogic {
public:
    enum Mode : int32_t { kOnePerson = 0, kSeveralPersons = 1 };

    struct Enables {
        bool cardsPerPerson = false;
        bool selectAll = false;
        bool clearAll = false;
        bool find = false;
        friend bool operator==(const Enables&, const Enables&) = default;
    };

    // store may be null (no persons).
    explicit PrintDataLogic(CProfileStore* store);

    // Takes the document's merge settings; cards per person starts as 1 for
    // several persons and the sheet's label count for one person.
    void Attach(const CKadri7Doc& doc);
    // The working marks from the store's print marks.
    void LoadMarks();

    int32_t GetMode() const { return m_mode; }
    int32_t GetCardsPerPerson() const { return m_cards; }
    void SetCardsPerPerson(int32_t cards);
    int32_t PersonCount() const { return int32_t(m_flags.size()); }
    bool IsMarked(int32_t row) const;
    // 1 everybody marked, -1 persons and nobody marked, 0 otherwise (also
    // without persons).
    int32_t SelectionState() const;
    Enables GetEnables() const;

    // A click on row (-1: nothing hit): marks an unmarked person (in
    // one-person mode the only one) or unmarks a marked one, in the store
    // too. Answers the rows whose mark changed.
    std::vector<int32_t> ClickRow(int32_t row);
    // Everybody marked; false when ignored (one person, or all marked).
    bool SelectAll();
    // Nobody marked; false when nobody was.
    bool ClearAll();
    // Switches the mode; one person clears every mark. Cards per person
    // start again from the mode. Answers true when the user is to be told
    // to choose persons ("印刷したい人を指定してください。").
    bool SetMode(int32_t mode);
    // true when the mode was changed by the last SetMode.
    bool ModeChanged() const { return m_modeChanged; }

    // Writes the merge settings into the document and the marks into the store.
    void Apply(CKadri7Doc& doc) const;

private:
    void SetAll(uint32_t flag);
    int32_t ResetCards() const;

    CProfileStore* m_store;
    int32_t m_merge = 0;
    int32_t m_mode = -1;
    int16_t m_firstWord = 1;
    int32_t m_oneCardPerBlock = 1;
    int32_t m_labelCount = 1;
    int32_t m_cards = 1;
    std::vector<uint32_t> m_flags;
    bool m_modeChanged = false;
};
