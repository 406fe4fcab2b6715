// The per-character table's rows for a view: one row per character of a text, rows that a FANUC
// control cannot show in red. The cells are made as the view asks for them, so a long text
// costs one description of its characters and nothing per row that is not on screen.
#pragma once

#include "quillan/char_info.h"

#include <QAbstractTableModel>

#include <string>
#include <vector>

namespace quillan {

class CharTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetText(const std::string& cp932);
    const std::vector<CharInfo>& Chars() const { return chars_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<CharInfo> chars_;
};

} // namespace quillan
