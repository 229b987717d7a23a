#pragma once
// CUserSheetSubline: "補助線の指定", the guide lines of one label or of the
// sheet of a plain user sheet, with a preview in which a click picks a
// line. Its rules are in GuideLineEditLogic; this class maps the controls.
#include "paper/GuideLineEditLogic.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SpinArrows;

class CUserSheetSubline : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kTemplateId = 572;
    static constexpr int32_t kAreaCaption = 1240, kPreview = 1398, kSwitchCaption = 1244, kShape = 1573;
    static constexpr int32_t kAdd = 907, kDelete = 1104;
    static constexpr std::array<int32_t, 4> kSwitches{1574, 1371, 1291, 1031};
    // Edit and spin ids in GuideLineEditLogic::Field order.
    static constexpr std::array<int32_t, GuideLineEditLogic::kFieldCount> kEdits{1482, 1484, 1358, 1362};
    static constexpr std::array<int32_t, GuideLineEditLogic::kFieldCount> kSpins{1483, 1487, 1366, 1369};

    explicit CUserSheetSubline(QWidget* parent = nullptr);
    ~CUserSheetSubline() override;

    GuideLineEditLogic& Logic() { return m_logic; }
    void accept() override; // OnOK

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void LoadControls();
    RECT PreviewTarget() const;

    GuideLineEditLogic m_logic;
    bool m_initialised = false;
    QLabel* m_areaCaption = nullptr;
    QWidget* m_preview = nullptr;
    QLabel* m_switchCaption = nullptr;
    QComboBox* m_shape = nullptr;
    std::array<QPushButton*, 4> m_switches{};
    std::array<QLineEdit*, GuideLineEditLogic::kFieldCount> m_edits{};
    std::array<SpinArrows*, GuideLineEditLogic::kFieldCount> m_spins{};
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
};
