// Code rows back into text: a row of codes, its kind (SJIS, JIS or FANUC), the text it makes and
// the groups that cannot be read, with their column and why. A modeless window owned by the main
// window; what it does is ui::DecodePresenter's, mapped here onto the controls.
#pragma once

#include "controls.h"
#include "tool_window.h"

#include <windows.h>

#include "quillan/code_texts.h"
#include "quillan/ui/decode_presenter.h"

namespace quillan::win32 {

class DecodeWindow : public ToolWindow, private ui::DecodeView {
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
    void TickKind(CodeRow kind) override;
    void SetText(std::u16string_view text) override;
    void SetProblems(std::string_view lines) override;
    void SetCleanAs(std::string_view message, std::string_view button) override;
    void ShowWithFocusInRow() override;

    Controls controls_;

    HWND row_ = nullptr;
    HWND sjis_ = nullptr;
    HWND jis_ = nullptr;
    HWND fanuc_ = nullptr;
    HWND text_ = nullptr;
    HWND problems_ = nullptr;
    HWND cleanAs_ = nullptr;
    HWND readAs_ = nullptr;
    ui::DecodePresenter presenter_{*this, "\r\n"};
};

} // namespace quillan::win32
