// Code rows back into text: a row of codes, its kind (SJIS, JIS or FANUC), the text it makes and
// the groups that cannot be read, with their column and why. A modeless window owned by the main
// window; the text follows the row and the kind as they change.
#pragma once

#include <windows.h>

namespace quillan::win32 {

class DecodeWindow {
public:
    DecodeWindow(HINSTANCE instance, HWND owner);
    ~DecodeWindow();
    DecodeWindow(const DecodeWindow&) = delete;
    DecodeWindow& operator=(const DecodeWindow&) = delete;

    HWND Handle() const { return window_; }
    HWND RowBox() const { return row_; }
    HWND SjisButton() const { return sjis_; }
    HWND JisButton() const { return jis_; }
    HWND FanucButton() const { return fanuc_; }
    HWND TextBox() const { return text_; }
    HWND ProblemsBox() const { return problems_; }

    bool HandleDialogKeys(MSG& message);

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Decode();

    HINSTANCE instance_;
    HWND window_ = nullptr;
    HWND row_ = nullptr;
    HWND sjis_ = nullptr;
    HWND jis_ = nullptr;
    HWND fanuc_ = nullptr;
    HWND text_ = nullptr;
    HWND problems_ = nullptr;
    HFONT font_ = nullptr;
};

} // namespace quillan::win32
