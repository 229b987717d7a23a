#pragma once
// CFrameInsertDialog: the page of the merge-frame sheet. The user chooses a
// person-data field (personal or company, Japanese or English, then the
// item), sees what the persons chosen for printing hold in it, and inserts
// a new merge frame bound to it; with a bound frame selected, a new choice
// rebinds it at once. Its assign button stays hidden.
#include <QWidget>
#include <cstdint>

class CFrameSheet;
class CImgTextButton;
class QButtonGroup;
class QListWidget;

class CFrameInsertDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kInsert = 960, kAssign = 1000;
    static constexpr int32_t kItems = 1805, kLanguageJa = 1808, kLanguageEn = 1809, kPersonal = 1810,
                             kCompany = 1811, kValues = 1812;

    explicit CFrameInsertDialog(CFrameSheet& sheet);

    // The radios, the item list with the selected frame's item, the values
    // and the buttons from the sheet.
    void Refresh();
    // The frame item of the current position, its phone-book form, and the
    // group it means; -1 position when nothing is chosen.
    int32_t Position() const { return m_position; }
    int32_t Group() const { return m_group; }
    int32_t ItemIndex() const;
    int32_t Form() const;
    // The assign command: a bound frame becomes free text, a free one bound.
    void OnAssign();

private:
    void FillItems();
    void FillValues();
    void UpdateButtons();
    void OnRadio();
    void OnItemChosen(int row);
    bool ApplyToSelection() const;

    CFrameSheet& m_sheet;
    int32_t m_kind = -1;
    int32_t m_language = -1;
    int32_t m_position = -1;
    int32_t m_group = 1;
    QButtonGroup* m_kindRadios;
    QButtonGroup* m_languageRadios;
    QListWidget* m_items;
    QListWidget* m_values;
    CImgTextButton* m_insert;
    CImgTextButton* m_assign;
};
