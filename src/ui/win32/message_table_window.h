// The message table window: a PMC message table opened from a file, dropped onto the window or
// pasted, each message with its PMC message form, its length and what is wrong with it (red);
// the limit the forms are held against; copy all and save as. Its list is virtual, so ten
// thousand lines cost only the rows on screen.
#pragma once

#include "tool_window.h"

#include "quillan/ui/message_table_form.h"

#include <windows.h>

#include <string>

namespace quillan::win32 {

// The open and save dialogs' filter: pairs of a name and its patterns, each ended by a NUL, and
// one NUL more after the last pair.
std::wstring TableFileFilter();

class MessageTableWindow : public ToolWindow {
public:
    MessageTableWindow(HINSTANCE instance, HWND main);

    HWND List() const { return list_; }
    HWND LimitBox() const { return limit_; }
    HWND Summary() const { return summary_; }
    const ui::MessageTableModel& Table() const { return table_; }

    // What the buttons do once a file is chosen; a failure is shown in a box.
    void OpenFile(const std::string& path); // UTF-8
    void SaveAs(const std::string& path);
    void LoadText(const std::string& lines); // UTF-8, as pasted
    void CopyAll();
    // The text of one cell, as the list shows it.
    std::wstring CellText(std::size_t row, std::size_t column) const;

private:
    LRESULT HandleToolMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnNotify(NMHDR& header);
    void ScaleControls() override;
    void Layout();
    void Refresh();
    void LimitChanged();
    void ShowFailure(const std::string& message);
    std::wstring AskForPath(bool save);

    ui::MessageTableModel table_;
    HWND open_ = nullptr;
    HWND paste_ = nullptr;
    HWND limitLabel_ = nullptr;
    HWND limit_ = nullptr;
    HWND summary_ = nullptr;
    HWND list_ = nullptr;
    HWND copy_ = nullptr;
    HWND save_ = nullptr;
    bool settingLimit_ = false; // the box's text set by the window, not typed
    std::wstring cell_;         // the cell the list last asked for, kept while it draws it
};

} // namespace quillan::win32
