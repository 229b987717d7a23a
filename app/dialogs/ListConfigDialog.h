#pragma once
// CListConfigDialog "一覧表の設定": which person fields the editor's list
// shows as columns, and in which order; the rules are ColumnChoice's.
#include "persons/ListColumns.h"

#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QListWidget;

class CListConfigDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kTemplate = 671;
    enum ControlId : int32_t {
        kAvailable = 1805, kShown = 1807, kAdd = 2214, kRemove = 2216, kAddAll = 2218, kRemoveAll = 2220,
        kEqualWidths = 2222,
    };

    // fieldNames: the names of the listable fields (CP932); shown: the ids
    // shown, in display order.
    CListConfigDialog(std::vector<std::string> fieldNames, std::vector<int32_t> shown, QWidget* parent = nullptr);

    const std::vector<int32_t>& Shown() const { return m_choice.Shown(); }
    bool EqualWidths() const;

    void accept() override;
    void reject() override { done(2); }

private:
    // Refills both boxes and selects an entry in one of them (-1 none).
    void Refill(int32_t availableRow, int32_t shownRow);
    void UpdateButtons();

    std::vector<std::string> m_names;
    ColumnChoice m_choice;
    QListWidget* m_available = nullptr;
    QListWidget* m_shown = nullptr;
    QCheckBox* m_equal = nullptr;
};
