#pragma once
// CFormFind: "用紙情報の検索", the criteria of a paper search: parts of the
// group, maker and model names, the label counts, the paper and label
// sizes, the use text and the label shape. The caller hands it the group
// names and the records, and after IDOK runs Search with the criteria.
#include "paper/FormFindLogic.h"

#include <QDialog>
#include <filesystem>

class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

class CFormFind : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kTemplateId = 526;
    static constexpr int32_t kGroup = 1177, kMaker = 1270, kModel = 1322;
    static constexpr int32_t kLayoutNone = 1287, kLayoutRowsColumns = 1324, kLayoutTotal = 1325, kCountAxes = 1419;
    static constexpr int32_t kRows = 1615, kColumns = 1192, kTotal = 1034;
    static constexpr int32_t kSizeNone = 1292, kSizePaper = 1327, kSizeLabel = 1242, kSizeBoth = 1042;
    static constexpr int32_t kPaperSize = 1321, kSizeAxes = 1420, kLabelHeight = 1616, kLabelWidth = 1193;
    static constexpr int32_t kUse = 1467, kShape = 1243, kHelpButton = 57670;

    explicit CFormFind(QWidget* parent = nullptr, std::filesystem::path helpFile = {});

    FormFindLogic& Logic() { return m_logic; }
    // The group names and the records the boxes list (OnInitDialog).
    void SetSource(const std::vector<std::string>& groupNames, const FormRefs& records);
    // The records of all that pass the criteria, into results.
    bool Search(FormRefs& results, const FormRefs& all) const { return m_logic.Search(results, all); }

    void accept() override; // OnOK
    void reject() override;

private:
    void StoreControls();
    void UpdateEnables();

    FormFindLogic m_logic;
    std::filesystem::path m_helpFile;
    QComboBox* m_group = nullptr;
    QComboBox* m_maker = nullptr;
    QComboBox* m_model = nullptr;
    QButtonGroup* m_layout = nullptr;
    QComboBox* m_countAxes = nullptr;
    QSpinBox* m_rows = nullptr;
    QSpinBox* m_columns = nullptr;
    QSpinBox* m_total = nullptr;
    QButtonGroup* m_size = nullptr;
    QComboBox* m_paperSize = nullptr;
    QComboBox* m_sizeAxes = nullptr;
    QDoubleSpinBox* m_height = nullptr;
    QDoubleSpinBox* m_width = nullptr;
    QLineEdit* m_use = nullptr;
    QComboBox* m_shape = nullptr;
};
