// What the message table window does, written once for every front end: open (a chooser, a
// drop, a file's bytes), paste, copy all, save as, the limit and what it counts, the filter to
// rows with a problem and the jump to the next one, and what each failure says. A front end
// implements MessageTableView on its widgets and reports its events here.
#pragma once

#include "quillan/ui/clipboard_copy.h"
#include "quillan/ui/message_table_form.h"
#include "quillan/ui/settings_store.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillan::ui {

// What the behaviour needs of a window, beyond its copy (TextCopyView). Texts are UTF-8.
class MessageTableView : public TextCopyView {
public:
    virtual ~MessageTableView() = default;

    // The table's rows are new (count, cells, red); the list shows them from its top.
    virtual void RowsChanged(const MessageTableModel& table) = 0;
    virtual void SetSummary(std::string_view summary) = 0;
    // The limit box shows `text` (digits, or empty for none), set by the window, not typed.
    virtual void SetLimitText(std::string_view text) = 0;
    virtual void SetLimitBasis(LimitBasis basis) = 0;
    // すべてコピー, 名前を付けて保存 and 次の問題 work only with a table.
    virtual void EnableTableActions(bool enabled) = 0;
    // The row is selected, scrolled into view, and the list takes the focus.
    virtual void SelectRow(std::size_t row) = 0;

    // A file chooser; the file chosen comes back through OpenFile (or, where the window reads
    // it itself, OpenBytes or FileUnreadable). Nothing comes back when the user cancels.
    virtual void AskFileToOpen() = 0;
    // A save chooser starting in `folder` (empty: the system's choice) on `name`; the path
    // chosen comes back through SaveTo. A window that saves by itself (a browser's download)
    // saves BytesToSave() under `name` instead.
    virtual void AskFileToSave(std::string_view folder, std::string_view name) = 0;
    // How a pasted table is saved, offered only while the table is a pasted one.
    virtual void SetPastedSaveForm(PastedSaveForm form, bool offered) = 0;
    // The clipboard's text comes back through Pasted, or PasteFailed when it cannot be read.
    virtual void ReadClipboard() = 0;
};

class MessageTablePresenter {
public:
    MessageTablePresenter(MessageTableView& view, MessageLimitStore& store = ProgramSettings());
    ~MessageTablePresenter();
    MessageTablePresenter(const MessageTablePresenter&) = delete;
    MessageTablePresenter& operator=(const MessageTablePresenter&) = delete;

    // The window was made: the kept limit taken (none where it cannot be read: that was said
    // at start), everything shown.
    void Start();

    void Open();
    void OpenFile(const std::string& path);
    // A file the window read itself (`name` its name); FileUnreadable when it could not.
    void OpenBytes(std::string name, std::string bytes);
    void FileUnreadable(const std::string& name);
    // Lines pasted or dropped as text.
    void Paste();
    void Pasted(std::string text);
    void PasteFailed();

    void CopyAll();
    // The offered copy's button was clicked: the text that waited goes onto the clipboard.
    void CopyOfferTaken() { copy_.OfferTaken(view_); }
    void SaveAs();
    void SaveTo(const std::string& path);
    // What is saved; nullopt when it cannot be made, which is said.
    std::optional<std::string> BytesToSave();
    void PastedSaveFormChosen(PastedSaveForm form);

    // The limit box's text as typed (ASCII or full-width digits, blanks around; empty or 0:
    // none), applied and kept at once. Anything else is refused: the box goes back to the
    // limit kept, and the user is told.
    void LimitTyped(std::string_view text);
    // Enter in the limit box: the limit applied as typed, shown as kept; the window stays.
    void LimitEntered(std::string_view text);
    void LimitBasisChosen(LimitBasis basis);

    void ShowProblemsOnly(bool only);
    // 異体字に置き換え: each message's characters outside the profile put in by their one
    // variant that it holds, before the form is written; each row says what went.
    void ReplaceVariants(bool on);
    // この行を置き換え: the same for the selected row (`row`); said when no row is selected or
    // the row has nothing to put in. The row stays selected.
    void ReplaceRowVariants(std::optional<std::size_t> row);
    // F8 and 次の問題: the next row with a problem after `current` (the selected row, if any).
    void NextProblem(std::optional<std::size_t> current);

    const MessageTableModel& Table() const { return table_; }

    // Reads a limit as typed; nullopt when it is not one. A number beyond the settings file's
    // largest (2^31 - 1) is that largest.
    static std::optional<std::optional<std::size_t>> ParseLimit(std::string_view text);

private:
    friend void KeptProfileChanged();
    void ChangeLimit(const MessageLimit& limit);
    // The profile the main window keeps now, for the table about to load.
    void FollowKeptProfile();
    void ShowLimit();
    void Refresh();

    MessageTableView& view_;
    MessageLimitStore& store_;
    MessageTableModel table_;
    std::optional<KeptProfile> keptProfile_; // what table_ holds its messages against
    PastedSaveForm pastedForm_ = SystemSaveForm();
    TextCopy copy_;
};

// The main window kept another profile: each message table that is open holds its messages
// against it at once.
void KeptProfileChanged();

} // namespace quillan::ui
