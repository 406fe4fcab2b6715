// The message table window: a PMC message table opened from a file, dropped onto the window or
// pasted, each message with its PMC message form, its length and what is wrong with it (red);
// the limit the forms are held against; copy all and save as. What each does is the shared
// presenter's; this maps it onto Win32 controls. Its list is virtual, so ten thousand lines
// cost only the rows on screen.
#pragma once

#include "controls.h"
#include "tool_window.h"

#include "quillan/ui/message_table_presenter.h"

#include <windows.h>

#include <string>

namespace quillan::win32 {

// The open and save dialogs' filter: pairs of a name and its patterns, each ended by a NUL, and
// one NUL more after the last pair.
std::wstring TableFileFilter();

// A file chooser over `owner` with that filter: the path chosen, or empty when the user cancelled.
// `title` empty: the system's; `folder` and `name`: the file it starts on, where there is one.
std::wstring AskForPath(HWND owner, bool save, const std::wstring& title = {},
                        const std::wstring& folder = {}, const std::wstring& name = {});

class MessageTableWindow : public ToolWindow, private ui::MessageTableView {
public:
    MessageTableWindow(HINSTANCE instance, HWND main);

    HWND List() const { return list_; }
    HWND LimitBox() const { return limit_; }
    HWND LimitOnBox() const { return limitOn_; }
    HWND ProblemsOnlyBox() const { return problemsOnly_; }
    HWND VariantsBox() const { return variants_; }
    HWND ReplaceRowButton() const { return replaceRow_; }
    HWND Summary() const { return summary_; }
    HWND PastedFormBox() const { return pastedForm_; }
    const ui::MessageTableModel& Table() const { return presenter_.Table(); }

    // What the buttons do once a file is chosen; a failure is shown in a box.
    void OpenFile(const std::string& path); // UTF-8
    void SaveAs(const std::string& path);
    // The text of one cell, as the list shows it.
    std::wstring CellText(std::size_t row, std::size_t column) const;

    // F8 and Ctrl+V anywhere in the window, then the dialog keys; Enter in the limit box
    // applies the limit.
    bool HandleDialogKeys(MSG& message) override;

private:
    LRESULT HandleToolMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ScaleControls() override;
    void Layout();
    std::optional<std::size_t> SelectedRow() const;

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

    ui::MessageTablePresenter presenter_;
    Controls controls_;
    HWND open_ = nullptr;
    HWND paste_ = nullptr;
    HWND problemsOnly_ = nullptr;
    HWND next_ = nullptr;
    HWND limitOnLabel_ = nullptr;
    HWND limitOn_ = nullptr;
    HWND limitLabel_ = nullptr;
    HWND limit_ = nullptr;
    HWND summary_ = nullptr;
    HWND list_ = nullptr;
    HWND variants_ = nullptr;
    HWND replaceRow_ = nullptr;
    HWND pastedFormLabel_ = nullptr;
    HWND pastedForm_ = nullptr;
    HWND copy_ = nullptr;
    HWND save_ = nullptr;
    bool settingLimit_ = false; // the box's text set by the window, not typed
    std::wstring cell_;         // the cell the list last asked for, kept while it draws it
};

} // namespace quillan::win32
