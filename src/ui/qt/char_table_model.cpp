/*
 * Shows a ui::CharTableModel to a Qt view without copying it: SetTable keeps a pointer, and the
 * row count and cells are read through it at each call. The view learns of changed rows only
 * through the reset in SetTable, so it must be called again after a change, even for the same
 * table.
 */
#include "char_table_model.h"

#include <QBrush>
#include <QColor>

namespace quillan {

void CharTableItemModel::SetTable(const ui::CharTableModel& table) {
    beginResetModel();
    table_ = &table;
    endResetModel();
}

int CharTableItemModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->RowCount());
}

int CharTableItemModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kCharTableColumns);
}

QVariant CharTableItemModel::data(const QModelIndex& index, int role) const {
    // rowCount() is 0 while no table is set, so this also keeps the null table_ from being read.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ui::CharTableLine& line = table_->Row(static_cast<std::size_t>(index.row()));
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(line.cells[static_cast<std::size_t>(index.column())]);
    case Qt::ForegroundRole:
        // The colour depends on the line alone, so the whole row turns red.
        if (!line.fanucCanShow) return QBrush(Qt::red);
        return {};
    default:
        return {};
    }
}

QVariant CharTableItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= static_cast<int>(kCharTableColumns)) return {};
    const std::string_view header = ui::CharTableModel::Header(static_cast<std::size_t>(section));
    return QString::fromUtf8(header.data(), static_cast<qsizetype>(header.size()));
}

} // namespace quillan
