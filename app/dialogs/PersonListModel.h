#pragma once
// The person editor's list as a model: one row per shown person, one column
// per listed field, each text read from the person when the view paints it,
// so the list costs nothing per person beyond the person itself.
#include "persons/ProfileStore.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <cstdint>
#include <vector>

class PersonListModel : public QAbstractTableModel {
public:
    // shown outlives the model; its size is taken at each ResetRows.
    PersonListModel(const std::vector<PROFILE_RECORD*>& shown, QObject* parent)
        : QAbstractTableModel(parent), m_shown(shown)
    {
    }

    // The listed fields (a ListablePersonFields index, -1 for none) and their titles.
    void SetColumns(std::vector<int32_t> fields, QStringList titles);
    // The shown persons changed in number or order.
    void ResetRows();
    // One person's texts changed.
    void RowChanged(int32_t row);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_fields.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const std::vector<PROFILE_RECORD*>& m_shown;
    std::vector<int32_t> m_fields;
    QStringList m_titles;
    int m_rows = 0;
};
