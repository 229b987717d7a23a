/*
 * A table model over a list of person pointers it does not own: one row per person, one column per
 * listed field. The row count is a copy taken at ResetRows, so the view sees rows appear or vanish
 * only through a reset. Cell texts are read from the person on every data call.
 */
#include "app/dialogs/PersonListModel.h"

#include "persons/PersonFields.h"
#include "platform/core/Cp932.h"

void PersonListModel::SetColumns(std::vector<int32_t> fields, QStringList titles)
{
    beginResetModel();
    m_fields = std::move(fields);
    m_titles = std::move(titles);
    // New columns show no rows until ResetRows is called.
    m_rows = 0;
    endResetModel();
}

void PersonListModel::ResetRows()
{
    beginResetModel();
    // The size is copied now; data still checks rows against the live list.
    m_rows = int(m_shown.size());
    endResetModel();
}

void PersonListModel::RowChanged(int32_t row)
{
    // Rows outside the model, or a model without columns, send no change.
    if (row >= 0 && row < m_rows && !m_fields.empty())
        emit dataChanged(index(row, 0), index(row, int(m_fields.size()) - 1), {Qt::DisplayRole});
}

QVariant PersonListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || std::size_t(index.row()) >= m_shown.size()
        || std::size_t(index.column()) >= m_fields.size())
        return {};
    const int32_t id = m_fields[std::size_t(index.column())];
    const auto& fields = ListablePersonFields();
    // A column set to -1, or past the listable fields, shows an empty text.
    if (id < 0 || std::size_t(id) >= fields.size())
        return QString();
    const PersonField& field = fields[std::size_t(id)];
    return cp932::ToQString(
        CProfileStore::GetField(*m_shown[std::size_t(index.row())], field.group, field.language, field.index));
}

QVariant PersonListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only column titles come from here; every other header falls back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
        return m_titles[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}
