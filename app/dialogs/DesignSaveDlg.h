#pragma once
// CDesignSaveDlg: registers the card being edited as a design under a name,
// listing the designs already registered for the card's orientation, and
// deletes or renames registered designs.
#include "app/dialogs/DesignSaveLogic.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

class CDesignSaveDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 634;
    enum ControlId : int { kName = 1905, kList = 1909, kRegister = 1962, kDelete = 1963, kRename = 1964, kCancel = 1 };

    CDesignSaveDlg(std::vector<std::string> names, DesignSaveLogic::Saver saver, int32_t horizontal = 1,
                   QWidget* parent = nullptr);

    const DesignSaveLogic& Logic() const { return m_logic; }
    // The register button.
    void OnRegister();
    // The delete and rename buttons, for the selected entry.
    void OnDelete();
    void OnRename();

private:
    void OnSelectionChanged();
    void FillList(int32_t selection);
    void UpdateButtons();
    void RefuseName();

    DesignSaveLogic m_logic;
    QLineEdit* m_name = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_rename = nullptr;
};
