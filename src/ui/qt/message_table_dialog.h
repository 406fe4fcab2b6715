// The message table window: a PMC message table opened from a file, dropped onto the window or
// pasted, each message with its PMC message form, its length and what is wrong with it (red);
// the limit the forms are held against; copy all and save as. What each does is the shared
// presenter's; this maps it onto Qt widgets.
#pragma once

#include "quillan/ui/message_table_presenter.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace quillan {

class RowTableItemModel;

class MessageTableDialog : public QDialog, private ui::MessageTableView {
    Q_OBJECT
public:
    explicit MessageTableDialog(QWidget* owner);
    ~MessageTableDialog() override;

    // What the buttons do once a file is chosen; a failure is shown in a box.
    void OpenFile(const QString& path);
    void SaveAs(const QString& path);

    const ui::MessageTableModel& Table() const { return presenter_.Table(); }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void RowsChanged(const ui::MessageTableModel& table) override;
    void SetSummary(std::string_view summary) override;
    void SetLimitText(std::string_view text) override;
    void SetLimitBasis(LimitBasis basis) override;
    void EnableTableActions(bool enabled) override;
    void SelectRow(std::size_t row) override;
    void AskFileToOpen() override;
    void AskFileToSave(std::string_view folder, std::string_view name) override;
    void SetPastedSaveForm(ui::PastedSaveForm form, bool offered) override;
    void ReadClipboard() override;
    ui::ClipboardCopy PutClipboardText(std::string_view text) override;
    void ShowFailure(std::string_view message) override;
    std::optional<std::size_t> CurrentRow() const;

    ui::MessageTablePresenter presenter_;
    RowTableItemModel* model_;
    QTableView* view_;
    QLabel* summary_;
    QComboBox* limitOn_;
    QLabel* pastedFormLabel_;
    QComboBox* pastedForm_;
    QLineEdit* limit_;
    QCheckBox* problemsOnly_;
    QCheckBox* variants_;
    QPushButton* replaceRow_;
    QPushButton* next_;
    QPushButton* open_;
    QPushButton* paste_;
    QPushButton* copy_;
    QPushButton* save_;
};

} // namespace quillan
