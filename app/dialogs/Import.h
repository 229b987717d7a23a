#pragma once
// CImport "読み込み項目の割り当て": the user assigns the columns of the file
// to the import items while looking at one record of it at a time, and
// chooses whether the persons are added or replace the current ones. The
// rules live in CImportLogic; this class maps the controls onto it.
#include "persons/ImportColumns.h"

#include <QDialog>
#include <filesystem>

class QButtonGroup;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;

class CImport : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kTemplate = 638;
    enum ControlId : int32_t {
        kDataList = 1970, kItemList = 1971, kRecordBar = 1972, kPosition = 1973, kAssign = 3, kUnassign = 4,
        kClearAll = 7, kAddMode = 952, kReplaceMode = 954, kOk = 1, kCancel = 2, kHelp = 57670,
    };

    // userDataFolder holds the column-definition file.
    CImport(std::filesystem::path userDataFolder, std::filesystem::path helpFile, QWidget* parent = nullptr);

    // The file to import; false when it cannot be read.
    bool OpenSource(const std::filesystem::path& path);
    // A workbook's text, converted already.
    void OpenCp932Text(const std::string& text) { m_logic.Source().OpenCp932Text(text); }
    void DetectFileSeparator() { m_logic.DetectFileSeparator(); }
    // Offers the last assignment, fills the lists and the buttons.
    void OnInitDialog();
    CImportLogic& Logic() { return m_logic; }

    void accept() override;

private:
    void AskAutoAssign();
    void LoadDefinition();
    void FillLists();
    void UpdateButtons();
    void OnDataSelected();
    void OnAssign();
    void OnUnassign();
    void OnClearAll();
    void OnRecordChanged(int value);

    std::filesystem::path m_userDataFolder;
    std::filesystem::path m_helpFile;
    CImportLogic m_logic;
    bool m_filling = false;

    QListWidget* m_dataList = nullptr;
    QListWidget* m_itemList = nullptr;
    QScrollBar* m_recordBar = nullptr;
    QLabel* m_position = nullptr;
    QPushButton* m_assign = nullptr;
    QPushButton* m_unassign = nullptr;
    QPushButton* m_clearAll = nullptr;
    QPushButton* m_ok = nullptr;
    QButtonGroup* m_mode = nullptr;
};
