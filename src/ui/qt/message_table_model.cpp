/*
 * Shows a message table to a Qt view without copying it: SetTable keeps the table's address, and
 * cells are turned into QStrings when the view asks. Until a table is set there are no rows,
 * though the columns and their headers are already there.
 */
#include "message_table_model.h"

#include <QBrush>
#include <QColor>

namespace quillan {

void MessageTableItemModel::SetTable(const ui::MessageTableModel& table) {
    // The reset makes views drop their old indexes, so setting the same table again after a change
    // is enough to refresh them.
    beginResetModel();
    table_ = &table;
    endResetModel();
}

int MessageTableItemModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->RowCount());
}

int MessageTableItemModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(ui::kMessageTableColumns);
}

QVariant MessageTableItemModel::data(const QModelIndex& index, int role) const {
    // Guards the null table too, since rowCount is then 0.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ui::MessageTableRow& row = table_->Row(static_cast<std::size_t>(index.row()));
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return QString::fromStdString(row.cells[static_cast<std::size_t>(index.column())]);
    case Qt::ForegroundRole:
        // Colours every cell of a flagged row, whatever its column.
        if (row.flagged) return QBrush(Qt::red);
        return {};
    default:
        return {};
    }
}

QVariant MessageTableItemModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= static_cast<int>(ui::kMessageTableColumns)) return {};
    const std::string_view header =
        ui::MessageTableModel::Header(static_cast<std::size_t>(section));
    return QString::fromUtf8(header.data(), static_cast<qsizetype>(header.size()));
}

} // namespace quillan
