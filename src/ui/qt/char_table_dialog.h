// A window with the per-character table of the input box's text: each character's codes, row
// and cell and set, with those a FANUC control cannot show in red, and a button that copies the
// whole table as tab-separated text.
#pragma once

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QTableView;

namespace quillan {

namespace ui {
class CharTableModel;
}
class RowTableItemModel;

class CharTableDialog : public QDialog {
    Q_OBJECT
public:
    explicit CharTableDialog(QWidget* owner);

    // Shows the rows of `table`, which stays with the main window.
    void ShowTable(const ui::CharTableModel& table);
    void CopyTable();        // the whole table, as コピー does
    void CopySelectedRows(); // as Ctrl+C does

    RowTableItemModel* Model() const { return model_; }

private:
    RowTableItemModel* model_;
    const ui::CharTableModel* shown_ = nullptr; // the main window's table, once shown
    std::vector<int> columnWidths_;             // each column's first width
    QTableView* table_;
    QLabel* summary_;
    QPushButton* copy_;
};

} // namespace quillan
