// The per-character table's rows for a Qt view, over the shared table: the cells are made as
// the view asks for them, so a long text costs nothing per row that is not on screen.
#pragma once

#include "quillan/ui/char_table.h"

#include <QAbstractTableModel>

namespace quillan {

class CharTableItemModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The rows of `table`, which must outlive the model or be set again.
    void SetTable(const ui::CharTableModel& table);
    const ui::CharTableModel* Table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const ui::CharTableModel* table_ = nullptr;
};

} // namespace quillan
