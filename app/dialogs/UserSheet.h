#pragma once
// CUserSheet: "ﾕｰｻﾞｰｼｰﾄ", the list of the user's own sheets with a preview;
// creates, edits and deletes them through the user-sheet editor. Its rules
// are in UserSheetList; this class maps the controls to them. RunEditing
// is the whole sequence the menu command and the paper dialog run: load
// USER.LLI (or DEFAULT.LLI), the dialog, save on OK.
#include "paper/UserSheetList.h"

#include <QDialog>
#include <filesystem>

class FormPreviewFrame;
class QListWidget;
class QPushButton;

class CUserSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kTemplateId = 570;
    static constexpr int32_t kList = 1321, kEdit = 1390, kNew = 1290, kDelete = 1104, kPreview = 1398;

    explicit CUserSheet(QWidget* parent = nullptr, std::filesystem::path helpFile = {});
    ~CUserSheet() override;

    UserSheetList& Logic() { return m_logic; }

    // The editing sequence over the user data folder and the program
    // folder; 1 when the dialog closed with OK (the file is then saved,
    // or message 42039 told that it could not be).
    static BOOL RunEditing(const std::filesystem::path& userFolder, const std::filesystem::path& programFolder,
                           QWidget* parent, const std::filesystem::path& helpFile = {});

    // Handlers of the buttons.
    void OnNew();
    void OnEdit();
    void OnDelete();
    void reject() override; // OnCancel

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillList();
    void LoadControls();
    void OnSelectionChanged();
    // The editor on a copy of the sheet (null: a new sheet); its result into the list.
    void RunEditor(const FORMDATA* edited);

    UserSheetList m_logic;
    std::filesystem::path m_helpFile;
    bool m_initialised = false;
    QListWidget* m_list = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    FormPreviewFrame* m_preview = nullptr;
};
