#pragma once
// The rules of the person-data editor, apart from its widgets: the working
// store, the kana filter and the list it shows, the form record and how it
// is committed, the record buttons and sorting. The dialog maps its
// controls onto this class.
#include "persons/PersonFields.h"
#include "persons/ProfileStore.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Kana rows: 0 all, 1-10 ア … ワ, 11 ABC, 12 other.
constexpr int32_t kKanaRowAll = 0;
constexpr int32_t kKanaRowLatin = 11;
constexpr int32_t kKanaRowOther = 12;
constexpr int32_t kKanaRows = 13;
constexpr int32_t kKanaLetters = 5;

// The kana row of a Japanese reading, and its letter (0-4, or -1) in rows 1-10.
int32_t KanaRowOf(const std::string& reading);
int32_t KanaLetterOf(const std::string& reading, int32_t row);
// The full-width letter shown by letter radio i of a row; empty where the
// row has no such letter and for rows 0, 11 and 12.
std::string KanaLetterText(int32_t row, int32_t letter);

// One sort key: a field of PersonFieldsInUse() counted from 1 (0 no key).
struct SortKey {
    int32_t field = 0;
    int32_t descending = 0;
};
// The text a sort compares: the field, for telephone, mobile and e-mail
// values without their leading label.
std::string SortKeyValue(int32_t key, const PROFILE_RECORD& record);

// Automatic reading: the reading box's text after a finished input method
// composition in the name box. name is the name before the composition,
// captured the composition's reading (empty when it had none).
std::string ReadingAfterComposition(const std::string& name, const std::string& reading, std::string captured);

class CProfileEditorLogic {
public:
    struct Buttons {
        bool add = false, remove = false, up = false, down = false, find = false, sort = false, setDefault = false;
    };
    // What a commit with refresh did: the row's texts changed, or the kana
    // filter followed the reading and the whole list must be filled again.
    struct Refresh {
        bool changed = false;
        bool filterSwitched = false;
    };

    CProfileEditorLogic() = default;

    CProfileStore& Store() { return m_store; }
    const CProfileStore& Store() const { return m_store; }
    void SetNoDefault(int32_t noDefault) { m_noDefault = noDefault; }

    // The kana filter.
    int32_t KanaRow() const { return m_row; }
    int32_t KanaLetter() const { return m_letter; }
    bool RowEnabled(int32_t row) const { return row >= 0 && row < kKanaRows && m_rowEnabled[std::size_t(row)]; }
    // Whether letter radio i of the chosen row is enabled.
    bool LetterEnabled(int32_t letter) const;
    // Recomputes the row and letter enables from the whole store.
    void UpdateKanaEnables();
    // Choosing a row radio: the letter becomes the row's first enabled one;
    // choosing a letter radio. Both rebuild the list, make no row current and
    // empty the form.
    void ChooseRow(int32_t row);
    void ChooseLetter(int32_t letter);
    void BuildShownList();
    // The records the list shows, in store order; list row n is entry n.
    const std::vector<PROFILE_RECORD*>& Shown() const { return m_shown; }

    // The form and the current row.
    PROFILE_RECORD& Form() { return m_form; }
    const PROFILE_RECORD& Form() const { return m_form; }
    int32_t CurrentRow() const { return m_current; }
    bool IsShownRow(int32_t row) const { return row >= 0 && row < int32_t(m_shown.size()); }
    // -2: the form is emptied; a shown row: the form becomes a copy of its
    // record and the row current.
    void ShowRecord(int32_t row);
    // Writes a form value (group -2 names[language][index], -1 images[index],
    // 0/1 the slot of form position index) and marks the editor modified.
    void SetFormField(int32_t index, const std::string& text, int32_t group, int32_t language);
    // Carries the form into the store; 1 when the store changed.
    int32_t Commit(bool allowAppend);
    // The commit made when a box loses the focus, then the filter follows
    // the reading of the person being edited.
    Refresh CommitAndRefresh();

    // The record buttons; each returns whether it acted.
    // "追加": commit, then no row current and an empty form.
    bool Add();
    bool Delete();
    bool MoveUp();
    bool MoveDown();
    bool SetDefault();
    Buttons ButtonStates() const;
    // After persons were imported into the store: no row current, an empty
    // form, the filter on all persons, and the editor modified.
    void AfterImport();

    // Sorts the shown persons stably by the keys (key 1 first) into the
    // places they occupy in the store; caseSensitive 0 compares upper-cased
    // text. Returns whether anything moved; then no row is current and the
    // form is empty.
    bool Sort(const std::array<SortKey, 3>& keys, int32_t caseSensitive);

    bool Modified() const { return m_modified; }

private:
    // Moves the current person one shown row up (-1) or down (1).
    bool Move(int32_t step);
    // The chosen row's first enabled letter, or -1.
    void PickFirstLetter();
    void ClearForm();

    CProfileStore m_store;
    PROFILE_RECORD m_form;
    std::vector<PROFILE_RECORD*> m_shown;
    int32_t m_current = -1;
    int32_t m_row = kKanaRowAll;
    int32_t m_letter = -1;
    bool m_modified = false;
    int32_t m_noDefault = 0;
    std::array<bool, kKanaRows> m_rowEnabled{};
    std::array<std::array<bool, kKanaLetters>, kKanaRows> m_letterFlags{};
};
