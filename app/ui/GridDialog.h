#pragma once
// CGridDialog: "グリッドの設定", the grid pitch in whole millimetres (edit
// 1113 with its up-down 1507, 1-100). The caller sets Logic().pitch, runs
// it and reads the pitch after IDOK.
#include "app/ui/GridDialogLogic.h"

#include <QDialog>
#include <filesystem>

class QLineEdit;
class QSpinBox;

class CGridDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kTemplateId = 563;
    static constexpr int32_t kPitchEdit = 1113, kPitchUpDown = 1507, kHelpButton = 57670;

    explicit CGridDialog(QWidget* parent = nullptr, std::filesystem::path helpFile = {});

    GridDialogLogic& Logic() { return m_logic; }
    // Shows the pitch in the controls (OnInitDialog).
    void LoadControls();

    void accept() override; // OnOK
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    GridDialogLogic m_logic;
    QLineEdit* m_edit = nullptr;
    QSpinBox* m_upDown = nullptr;
    std::filesystem::path m_helpFile;
};
