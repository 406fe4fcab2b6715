/*
 * Feeds a Qt view from one vector of described characters. SetText fills the vector within a model
 * reset, the two counts give the table's shape, and data makes a cell's text or red brush from the
 * row's entry when the view asks.
 */
#include "char_table_model.h"

#include "quillan/char_table_text.h"

#include <QBrush>
#include <QColor>

namespace quillan {

void CharTableModel::SetText(const std::string& cp932) {
    // The vector may be replaced only between the two reset calls: views then drop indexes that
    // pointed into the old rows.
    beginResetModel();
    chars_ = DescribeCharacters(cp932);
    endResetModel();
}

int CharTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(chars_.size());
}

int CharTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kCharTableColumns);
}

QVariant CharTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const CharInfo& info = chars_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(CharTableRow(info)[static_cast<std::size_t>(index.column())]);
    case Qt::ForegroundRole:
        if (!FanucCanShow(info.set)) return QBrush(Qt::red);
        return {};
    default:
        return {};
    }
}

QVariant CharTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row numbers and other roles are left to Qt's defaults.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const kHeaders[kCharTableColumns] = {"文字", "Unicode", "SJIS", "JIS",
                                                            "区点", "FANUC",   "種別"};
    if (section < 0 || section >= static_cast<int>(kCharTableColumns)) return {};
    return QString::fromUtf8(kHeaders[section]);
}

} // namespace quillan
