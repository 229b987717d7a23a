#pragma once
// CPrintDataPage "流し込み": one person's or several persons' cards, the
// cards each person gets, and the persons to print marked in a list of the
// person store (column "印刷" shows "  ◎" for a marked person).
#include "app/print/PrintDataLogic.h"

#include <QWidget>
#include <cstdint>
#include <filesystem>

class CKadri7Doc;
class CKadri7View;
class CProfileStore;
class CountEdit;
class QButtonGroup;
class QPushButton;
class QTreeWidget;

class CPrintDataPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kTemplate = 635;
    enum ControlId : int32_t {
        kOnePerson = 1968,
        kSeveralPersons = 1969,
        kCards = 1953,
        kCardsSpin = 1954,
        kHiddenText = 1951,
        kList = 1950,
        kSelectAll = 1411,
        kClearAll = 1949,
        kFind = 2046,
    };

    // store may be null (no persons).
    CPrintDataPage(CKadri7Doc& doc, CKadri7View& view, CProfileStore* store, std::filesystem::path helpFile,
                   QWidget* parent = nullptr);

    void Apply();
    int32_t GetFocusRow() const { return m_focusRow; }
    void SetFocusRow(int32_t row);
    bool IsCardsFocused() const;
    const PrintDataLogic& Logic() const { return m_logic; }

private:
    void BuildColumns();
    void BuildRows();
    void UpdateMarks(const std::vector<int32_t>& rows);
    void EnableControls();
    void FillControls();
    void OnRowClicked(int32_t row);
    void OnModeClicked(int32_t mode);
    void OnSelectAll();
    void OnClearAll();
    void OnFind();
    void RedrawMergeFrames();

    CKadri7Doc& m_doc;
    CKadri7View& m_view;
    CProfileStore* m_store;
    std::filesystem::path m_helpFile;
    PrintDataLogic m_logic;
    int32_t m_focusRow = -1;
    QButtonGroup* m_modes = nullptr;
    CountEdit* m_cards = nullptr;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_selectAll = nullptr;
    QPushButton* m_clearAll = nullptr;
    QPushButton* m_find = nullptr;
};
