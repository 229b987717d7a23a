#pragma once
// CTextFind "文字列の検索": finds a person by text over a person list, from
// the owner's current row upwards or downwards; the owner makes each hit
// its current row. The last ten search texts are kept in the profile.
#include "persons/PersonFind.h"

#include <QDialog>
#include <filesystem>
#include <functional>
#include <list>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;

class CTextFind : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kTemplate = 651;
    enum ControlId : int32_t { kField = 1796, kText = 1798, kCase = 1795, kUp = 1824, kDown = 1828, kHelp = 57670 };
    static constexpr uint32_t kHelpContext = 131723;

    // shown: the rows the owner shows (null: every record of the store).
    CTextFind(const CProfileStore& store, const std::vector<PROFILE_RECORD*>* shown, std::filesystem::path helpFile,
              QWidget* parent = nullptr);
    // The owner's current row (-1 none) and how it makes a row current.
    void SetOwner(std::function<int32_t()> currentRow, std::function<void(int32_t)> selectRow);

    void reject() override { done(2); }

private:
    void Search(bool upwards);

    const CProfileStore& m_store;
    const std::vector<PROFILE_RECORD*>* m_shown;
    std::filesystem::path m_helpFile;
    std::function<int32_t()> m_currentRow;
    std::function<void(int32_t)> m_selectRow;
    std::list<std::string> m_history;
    QComboBox* m_field = nullptr;
    QComboBox* m_text = nullptr;
    QCheckBox* m_case = nullptr;
};
