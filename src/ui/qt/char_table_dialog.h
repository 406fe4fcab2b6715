// A window with the per-character table of the input box's text: each character's codes, row
// and cell and set, with those a FANUC control cannot show in red, and a button that copies the
// whole table as tab-separated text. What it does is ui::CharTablePresenter's; this maps it onto
// the widgets.
#pragma once

#include <QDialog>

#include "quillan/ui/char_table_presenter.h"

#include <vector>

class QLabel;
class QPushButton;
class QTableView;

namespace quillan {

class RowTableItemModel;

class CharTableDialog : public QDialog, private ui::CharTableView {
    Q_OBJECT
public:
    explicit CharTableDialog(QWidget* owner);

    // Shows the rows of `table`, which stays with the main window, in front.
    void Open(const ui::CharTableModel& table) { presenter_.Show(table); }
    // The main window's table changed.
    void TableChanged(const ui::CharTableModel& table) { presenter_.TableChanged(table); }

    RowTableItemModel* Model() const { return model_; }

private:
    void SetRows(const ui::CharTableModel& table) override;
    void SetSummary(std::string_view summary) override;
    void ClearSelection() override;
    void ShowWithFocusInList() override;
    std::vector<std::size_t> SelectedRows() const override;
    ui::ClipboardCopy PutClipboardText(std::string_view text) override;
    void ShowFailure(std::string_view message) override;

    RowTableItemModel* model_;
    bool columnsSized_ = false;     // the first table gave the columns their first widths
    std::vector<int> columnWidths_; // each column's first width
    QTableView* table_;
    QLabel* summary_;
    QPushButton* copy_;
    ui::CharTablePresenter presenter_{*this, "\n"};
};

} // namespace quillan
