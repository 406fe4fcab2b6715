// The input box's note: a small window just below the box that says what became "?" as text came
// in, with a 置き換え button where the note offers one. It never takes the activation or the
// focus, so the caret stays in the box while it shows and while its button is clicked. It goes
// after a while, or when its owner hides it.
#pragma once

#include "controls.h"
#include "window_base.h"

#include <windows.h>

#include <functional>
#include <string_view>

namespace quillan::win32 {

class InputNote : public WindowBase {
public:
    // A hidden note for `box`, owned by the window `owner`; `replace` runs at a click on its
    // button. Throws quillan::Error when the window cannot be made.
    InputNote(HINSTANCE instance, HWND owner, HWND box, std::function<void()> replace);

    // Shows `note` below the box in `font` at the box's dpi, with the button where
    // `offersReplace`, at once and without taking the activation; it hides after
    // kInputNoteShownMs.
    void Show(std::wstring_view note, bool offersReplace, HFONT font);
    void Hide();
    bool Shown() const { return IsWindowVisible(window_) != FALSE; }

    HWND Text() const { return text_; }
    HWND ReplaceButton() const { return button_; }

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Text and button sized for the font at the dpi; the note's client size.
    SIZE Layout(HFONT font, UINT dpi, bool offersReplace);
    // Below the box, or above it where the screen ends first.
    void PlaceAtBox(SIZE client);

    HWND box_;
    Controls controls_;
    HWND text_ = nullptr;
    HWND button_ = nullptr;
};

} // namespace quillan::win32
