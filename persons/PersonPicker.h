#pragma once
// The rules both person pickers share, apart from their widgets: a mark per
// person in store order, the list's columns and texts, toggling a person
// (in one-person mode marking one unmarks the others), marking and
// unmarking all, the button states and the focus row the search uses. Every
// change of a mark is written into the store's chosen bits at once.
#include "persons/ProfileStore.h"

#include <cstdint>
#include <string>
#include <vector>

class PersonPickerLogic {
public:
    // The design person chooser keeps the current person current when it
    // becomes the marked one in one-person mode; the print-person chooser
    // always clears the current bits.
    enum class Kind { design, print };
    struct Buttons {
        bool selectAll = false, clearAll = false, search = false;
    };
    static constexpr int32_t kMarkColumnWidth = 50;
    static constexpr int32_t kFieldColumnWidth = 75;

    PersonPickerLogic(CProfileStore& store, Kind kind) : m_store(&store), m_kind(kind) {}

    // Sizes the marks to the store: all 0, or the store's chosen bits; no focus row.
    void LoadMarks(bool fromStore);
    CProfileStore& Store() { return *m_store; }
    int32_t Count() const { return m_store->GetCount(); }
    bool Marked(int32_t row) const;
    bool SeveralPersons() const { return m_several; }
    void SetSeveralPersons(bool several) { m_several = several; }

    // The headers of columns 1 on: the listed fields of the store (CP932).
    static std::vector<std::string> FieldHeaders();
    // Every column's width, the mark column first.
    static std::vector<int32_t> ColumnWidths();
    // "  ◎" for a marked person, else empty; then the person's fields.
    std::vector<std::string> RowTexts(int32_t row) const;
    std::string MarkText(int32_t row) const;

    // Each returns the rows whose mark changed.
    std::vector<int32_t> ToggleRow(int32_t row);
    // Several-persons mode only, when not everybody is marked: true when done.
    bool SelectAll();
    // When somebody is marked: true when done; the focus row goes.
    bool ClearAll();
    // In one-person mode with unmark set, everybody is unmarked.
    void Refresh(bool unmark);
    // -1 persons and none marked, 1 everybody marked, 0 otherwise (also none).
    int32_t GetMarkState() const;
    Buttons ButtonStates() const;

    int32_t GetFocusRow() const { return m_focus; }
    // A negative row is ignored; true when the row was taken.
    bool SetFocusRow(int32_t row);
    // The design chooser's OK: every mark into the store's chosen bits.
    void WriteMarks();

private:
    void UnmarkAll();
    int32_t ClearCurrentFlag(int32_t row, bool marking) const;

    CProfileStore* m_store;
    Kind m_kind;
    bool m_several = false;
    std::vector<uint32_t> m_marks;
    int32_t m_focus = -1;
};
