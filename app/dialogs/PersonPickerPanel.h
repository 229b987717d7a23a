#pragma once
// The part both person pickers share: the person list with its mark
// column (1950) and the buttons "全部選択" (1411), "選択解除" (1949) and
// "検索" (2046). A click toggles a person; the rules are PersonPickerLogic's.
#include "persons/PersonPicker.h"

#include <QWidget>
#include <filesystem>
#include <functional>

class QPushButton;
class QTableWidget;

class PersonPickerPanel : public QWidget {
    Q_OBJECT
public:
    enum ControlId : int32_t { kList = 1950, kSelectAll = 1411, kClearAll = 1949, kSearch = 2046 };

    PersonPickerPanel(PersonPickerLogic& logic, const char* selectAllText, std::filesystem::path helpFile,
                      QWidget* parent = nullptr);

    // After every change of the marks (the print-person chooser redraws).
    void SetOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }
    // Where the focus goes after "全部選択" (the list when none is set).
    void SetFocusAfterSelectAll(QWidget* widget) { m_focusAfterSelectAll = widget; }

    QTableWidget* List() const { return m_list; }
    // Rebuilds the columns and rows from the store.
    void LoadList();
    void FillRows();
    void UpdateButtons();
    // Toggles the person of a list row.
    void ToggleRow(int32_t row);
    // The search's owner calls: the row to search from and a row found.
    int32_t GetFocusRow() const { return m_logic.GetFocusRow(); }
    void SetFocusRow(int32_t row);

private:
    void UpdateMarks(const std::vector<int32_t>& rows);
    void OnSelectAll();
    void OnClearAll();
    void OnSearch();
    void Changed();

    PersonPickerLogic& m_logic;
    std::filesystem::path m_helpFile;
    std::function<void()> m_onChange;
    QWidget* m_focusAfterSelectAll = nullptr;
    bool m_filling = false;
    QTableWidget* m_list = nullptr;
    QPushButton* m_selectAll = nullptr;
    QPushButton* m_clearAll = nullptr;
    QPushButton* m_search = nullptr;
};
