#pragma once
// CProfSortDialog "ソート": up to three sort keys over the person fields,
// each ascending or descending, and whether case is told apart.
#include "persons/ProfileEditorLogic.h"

#include <QDialog>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;

class CProfSortDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kTemplate = 664;
    static constexpr std::array<int32_t, 3> kKeyIds{2200, 1797, 1799};
    static constexpr std::array<int32_t, 3> kAscendingIds{1913, 1918, 1921};
    static constexpr std::array<int32_t, 3> kDescendingIds{2097, 2098, 2099};
    static constexpr int32_t kCaseCheck = 1795;

    // fieldNames: the display names of the fields in use (CP932), in order.
    CProfSortDialog(const std::vector<std::string>& fieldNames, std::filesystem::path helpFile,
                    QWidget* parent = nullptr);

    // Defaults: key 1 the first field, ascending; case told apart.
    std::array<SortKey, 3> Keys() const;
    int32_t CaseSensitive() const;

    void accept() override;
    void reject() override { done(2); }

private:
    void UpdateOk();

    std::array<QComboBox*, 3> m_keys{};
    std::array<QButtonGroup*, 3> m_directions{};
    QCheckBox* m_case = nullptr;
    std::filesystem::path m_helpFile;
};
