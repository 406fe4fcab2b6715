// Code rows back into text: a row of codes, its kind (SJIS, JIS or FANUC), the text it makes and
// the groups that cannot be read, with their column and why. A modeless window owned by the main
// window; the text follows the row and the kind as they change.
#pragma once

#include "tool_window.h"

#include <windows.h>

#include "quillan/code_texts.h"

#include <optional>
#include <vector>

namespace quillan::win32 {

class DecodeWindow : public ToolWindow {
public:
    DecodeWindow(HINSTANCE instance, HWND owner);

    HWND RowBox() const { return row_; }
    HWND SjisButton() const { return sjis_; }
    HWND JisButton() const { return jis_; }
    HWND FanucButton() const { return fanuc_; }
    HWND TextBox() const { return text_; }
    HWND ProblemsBox() const { return problems_; }
    HWND CleanAsLabel() const { return cleanAs_; }
    HWND ReadAsButton() const { return readAs_; }

    // Shows the window on `kind`, in front, the focus in the row box.
    void Open(CodeRow kind);

private:
    LRESULT HandleToolMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ScaleControls() override;
    void Decode();
    void Tick(CodeRow kind);

    std::vector<HWND> controls_; // labels too, in the order of their places

    HWND row_ = nullptr;
    HWND sjis_ = nullptr;
    HWND jis_ = nullptr;
    HWND fanuc_ = nullptr;
    HWND text_ = nullptr;
    HWND problems_ = nullptr;
    HWND cleanAs_ = nullptr;
    HWND readAs_ = nullptr;
    std::optional<CodeRow> cleanKind_; // the kind that reads the row cleanly, while one does
};

} // namespace quillan::win32
