// A window with the per-character table of the input box's text: each character's codes, row
// and cell and set, with those a FANUC control cannot show in red, and a button that copies the
// whole table as tab-separated text.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace quillan {

class CharTableModel;

class CharTableDialog : public QDialog {
    Q_OBJECT
public:
    explicit CharTableDialog(QWidget* owner);

    void ShowText(const QString& text);
    void CopyTable();

    CharTableModel* Model() const { return model_; }

private:
    CharTableModel* model_;
    QTableView* table_;
    QLabel* summary_;
    QPushButton* copy_;
};

} // namespace quillan
