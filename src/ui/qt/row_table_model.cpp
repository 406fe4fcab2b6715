/*
 * Adapts any ui::RowTable to a Qt view: SetTable stores its address and resets, and later calls
 * read from it directly, so the table must stay alive while views use the model.
 */
#include "row_table_model.h"

#include <QBrush>
#include <QColor>

namespace quillan {

namespace {

QString Qt(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

void RowTableItemModel::SetTable(const ui::RowTable& table) {
    beginResetModel();
    table_ = &table;
    endResetModel();
}

int RowTableItemModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->RowCount());
}

// Without a table there are no columns either, so per-column view settings must wait for SetTable.
int RowTableItemModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->ColumnCount());
}

QVariant RowTableItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return Qt(table_->Cell(row, static_cast<std::size_t>(index.column())));
    case Qt::ToolTipRole: { // a long cell (a message's problems) reads whole on hover
        // A tooltip lays out all it holds: past a screenful, the rest is for copying.
        constexpr std::size_t kLongestTip = 64 * 1024;
        std::string_view whole = table_->WholeCell(row, static_cast<std::size_t>(index.column()));
        if (whole.size() <= kLongestTip) return Qt(whole);
        std::size_t end = kLongestTip;
        // Backs up over UTF-8 continuation bytes (10xxxxxx) so that no character is split. If a
        // three-byte character starts at byte 65535, byte 65536 is a continuation, end drops to
        // 65535 and the whole character is left out.
        while (end > 0 && (static_cast<unsigned char>(whole[end]) & 0xC0) == 0x80)
            --end;
        return Qt(whole.substr(0, end)) + QStringLiteral("…");
    }
    case Qt::ForegroundRole:
        if (table_->Red(row)) return QBrush(Qt::red);
        return {};
    default:
        return {};
    }
}

QVariant RowTableItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The null check must precede HeaderText below; without a table Qt's default header is used.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !table_)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= columnCount()) return {};
    return Qt(table_->HeaderText(static_cast<std::size_t>(section)));
}

} // namespace quillan
