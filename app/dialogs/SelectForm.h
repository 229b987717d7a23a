#pragma once
// CSelectForm: "用紙の設定", the choice of the paper of a new document or
// of a new paper for the open one. Tabs of groups, the makers and the models
// of the group, the sheet previewed with its labels, the orientation, the
// design and persons choices, the sheet information and the paper search.
// Its rules are in SelectFormLogic; this class maps the controls to them.
#include "paper/SelectFormLogic.h"

#include <QDialog>
#include <filesystem>

class FormPreviewFrame;
class QButtonGroup;
class QListWidget;
class QPushButton;
class QTabBar;

class CSelectForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kTemplateId = 552;
    static constexpr int32_t kTab = 908, kMakerList = 2008, kModelList = 2009;
    static constexpr int32_t kPortrait = 1355, kLandscape = 1249;
    static constexpr int32_t kSameDesign = 1391, kDesignPerCard = 1068;
    static constexpr int32_t kOnePerson = 1071, kSeveralPersons = 1074;
    static constexpr int32_t kSheetInfo = 1240, kUserSheet = 1610, kSearch = 1141, kCancelSearch = 1142;

    // The dialog works on the caller's choice, which keeps the records and
    // the result after the dialog is gone.
    explicit CSelectForm(SelectFormLogic& choice, QWidget* parent = nullptr, std::filesystem::path helpFile = {});
    ~CSelectForm() override;

    SelectFormLogic& Logic() { return m_logic; }
    // The standard load sequence into the dialog's records, with the wait
    // box while it runs; 0 (after message 42037) when the catalogue cannot
    // be read.
    BOOL LoadFormFiles();

    // Handlers of the controls (public for the tests, which drive hidden buttons).
    void OnTabChanged(int index);
    void OnMakerChanged();
    void OnModelChanged();
    void OnOrientationClicked();
    void OnSheetInfo();
    void OnUserSheet();
    void OnSearch();
    void OnCancelSearch();

    void accept() override; // OnOK
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // DoDataExchange: the logic's state into the controls, and back.
    void LoadControls();
    void StoreControls();
    void RefreshPreview(bool erase);

    SelectFormLogic& m_logic;
    std::filesystem::path m_helpFile;
    bool m_initialised = false;
    QTabBar* m_tabs = nullptr;
    QListWidget* m_makers = nullptr;
    QListWidget* m_models = nullptr;
    QButtonGroup* m_orientation = nullptr;
    QButtonGroup* m_design = nullptr;
    QButtonGroup* m_persons = nullptr;
    FormPreviewFrame* m_preview = nullptr;
    QPushButton* m_userSheet = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_cancelSearch = nullptr;
};
