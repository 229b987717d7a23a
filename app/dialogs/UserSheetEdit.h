#pragma once
// CUserSheetEdit: the editor of one user sheet: its name, the paper size and
// the label layout (a fixed grid of equal labels; the plain-sheet and
// free-label kinds are kept for sheets read from the file), with a preview
// in which free labels are picked, moved and resized with the mouse. Its
// rules are in UserSheetEditLogic; this class maps the controls to them.
#include "paper/UserSheetEditLogic.h"

#include <QDialog>
#include <array>
#include <filesystem>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SpinArrows;
class UserSheetPreview;

class CUserSheetEdit : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kTemplateId = 571;
    static constexpr int32_t kName = 1473, kMaker = 1636, kUse = 1637, kPaperSize = 1474, kLabelKind = 1248;
    static constexpr int32_t kPlain = 1160, kFixed = 1144, kFree = 1165;
    static constexpr int32_t kSwitchCaption = 1244, kFirst = 1574, kPrevious = 1371, kNext = 1291, kLast = 1031;
    static constexpr int32_t kAddLabel = 907, kDeleteLabel = 1104, kGuideLines = 1569, kPreview = 1398;
    // Edit and spin ids of the numeric fields, in UserSheetEditLogic::Field order.
    static constexpr std::array<int32_t, UserSheetEditLogic::kFieldCount> kEdits{1475, 1471, 1299, 1301, 1250,
                                                                                 1246, 1305, 1307, 1353, 1356};
    static constexpr std::array<int32_t, UserSheetEditLogic::kFieldCount> kSpins{1480, 1472, 1300, 1302, 1251,
                                                                                 1247, 1306, 1308, 1354, 1357};

    explicit CUserSheetEdit(QWidget* parent = nullptr, std::filesystem::path helpFile = {});
    ~CUserSheetEdit() override;

    UserSheetEditLogic& Logic() { return m_logic; }
    UserSheetPreview* Preview() const { return m_preview; }

    void accept() override; // OnOK
    // The guide-line editor on the sheet, the grid's label or the current free label.
    void EditGuideLines();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The logic's texts, choices and enabled states into the controls.
    void LoadControls();
    void OnFieldEdited(UserSheetEditLogic::Field field);
    void OnSpin(UserSheetEditLogic::Field field, int32_t delta);
    void Refresh();

    UserSheetEditLogic m_logic;
    std::filesystem::path m_helpFile;
    bool m_initialised = false;
    bool m_loading = false;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_maker = nullptr;
    QLineEdit* m_use = nullptr;
    QComboBox* m_paperSize = nullptr;
    QComboBox* m_labelKind = nullptr;
    QButtonGroup* m_sheetKind = nullptr;
    std::array<QLineEdit*, UserSheetEditLogic::kFieldCount> m_edits{};
    std::array<SpinArrows*, UserSheetEditLogic::kFieldCount> m_spins{};
    QLabel* m_switchCaption = nullptr;
    std::array<QPushButton*, 4> m_switches{};
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_guideLines = nullptr;
    UserSheetPreview* m_preview = nullptr;
};
