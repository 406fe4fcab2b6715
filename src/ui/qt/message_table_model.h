// The message table's rows for a Qt view, over the shared table: cells made as the view asks.
#pragma once

#include "quillan/ui/message_table_form.h"

#include <QAbstractTableModel>

namespace quillan {

class MessageTableItemModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The rows of `table`, which must outlive the model or be set again after it changed.
    void SetTable(const ui::MessageTableModel& table);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const ui::MessageTableModel* table_ = nullptr;
};

} // namespace quillan
