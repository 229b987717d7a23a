#pragma once
// CDesignSaveDlg: registers the card being edited as a design under a name,
// listing the designs already registered for the card's orientation.
#include "app/dialogs/DesignSaveLogic.h"

#include <QDialog>

class QLineEdit;
class QListWidget;

class CDesignSaveDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 634;
    enum ControlId : int { kName = 1905, kList = 1909, kRegister = 1962, kCancel = 1 };

    CDesignSaveDlg(std::vector<std::string> names, DesignSaveLogic::Saver saver, QWidget* parent = nullptr);

    const DesignSaveLogic& Logic() const { return m_logic; }
    // The register button.
    void OnRegister();

private:
    void OnSelectionChanged();

    DesignSaveLogic m_logic;
    QLineEdit* m_name = nullptr;
    QListWidget* m_list = nullptr;
};
