// A tool window's rows for a Qt view, over the shared table: cells made as the view asks for
// them, so a long table costs nothing per row that is not on screen.
#pragma once

#include "quillan/ui/row_table.h"

#include <QAbstractTableModel>

namespace quillan {

class RowTableItemModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The rows of `table`, which must outlive the model or be set again after it changed.
    void SetTable(const ui::RowTable& table);
    const ui::RowTable* Table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const ui::RowTable* table_ = nullptr;
};

} // namespace quillan
