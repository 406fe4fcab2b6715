// The message table window: a PMC message table opened from a file, dropped onto the window or
// pasted, each message with its PMC message form, its length and what is wrong with it (red);
// the limit the forms are held against; copy all and save as.
#pragma once

#include "quillan/ui/message_table_form.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;

namespace quillan {

class RowTableItemModel;

class MessageTableDialog : public QDialog {
    Q_OBJECT
public:
    explicit MessageTableDialog(QWidget* owner);
    ~MessageTableDialog() override;

    // Loads a file or lines; what failed is shown in a box.
    void OpenFile(const QString& path);
    void LoadText(const QString& lines);
    void SaveAs(const QString& path);
    void CopyAll();
    void SetLimit(int bytes); // 0: none

    const ui::MessageTableModel& Table() const { return table_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Refresh();
    void ShowFailure(const std::string& message);

    ui::MessageTableModel table_;
    RowTableItemModel* model_;
    QTableView* view_;
    QLabel* summary_;
    QSpinBox* limit_;
    QPushButton* open_;
    QPushButton* paste_;
    QPushButton* copy_;
    QPushButton* save_;
};

} // namespace quillan
