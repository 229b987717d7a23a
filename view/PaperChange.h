#pragma once
// A new paper for the open document: the front and back cards are laid out
// again on it and the designs carried over, card n to card n, or, when a
// single-block grid is used turned after the change and not before (or the
// other way), to the transposed position. Designs without a place on the
// new paper are lost; the question before the change names how many.
#include "app/document/Kadri7Doc.h"

#include <string>

// The choice of the paper dialog for the document.
struct PaperChoice {
    FORMDATA paper;
    int32_t horizontal = 1;      // 0: the sheet is used turned a quarter
    int32_t oneCardPerBlock = 1; // every label of a block shares one card
    int32_t severalPersons = 0;
};

class PaperChange {
public:
    PaperChange(CKadri7Doc& document, PaperChoice choice);

    // Card n of the old layout (in list order) goes to this index of the
    // new one; -1 when it has no place there.
    int32_t TargetIndex(int32_t n) const;
    // Old cards with a design (parts or background), both sides, that have
    // no place on the new paper.
    int32_t LostDesignCount() const;
    bool Transposes() const { return m_transpose; }
    int32_t NewCardCount() const { return m_newCount; }
    // The question before the change (CP932): the plain one, or the one
    // naming the designs that will be lost.
    std::string Question() const;

    // Lays the document out on the new paper and carries the designs over.
    void Apply();

    // n / rows + (n mod rows) x columns; -1 for an empty grid.
    static int32_t TransposedIndex(int32_t n, int32_t rows, int32_t columns);

private:
    CKadri7Doc& m_doc;
    PaperChoice m_choice;
    int32_t m_newCount = 0;
    bool m_transpose = false;
    // Rows and columns of the grid that the designs go to.
    int32_t m_rows = 0;
    int32_t m_columns = 0;
};
