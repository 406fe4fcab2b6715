// The one window procedure of the program's windows: the object behind a window sits in its
// GWLP_USERDATA from WM_NCCREATE to WM_NCDESTROY and gets each message through HandleMessage.
// No exception crosses the system's frames and none is dropped: one that stops WM_CREATE makes
// the window fail to be made and is rethrown to whoever made it; any other is shown through the
// program's error display and the message gets the default handling.
//
// Two kinds of object: one that makes its own window (Create) and outlives it, and one that a
// window makes for itself as it is created, by whoever creates it (OwnedProcedure), and that
// goes with it.
#pragma once

#include <windows.h>

#include <exception>
#include <new>

namespace quillan::win32 {

class WindowBase {
public:
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;

    HWND Handle() const { return window_; }

    // The procedure of a window class whose windows are made by Create.
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The procedure of a window class whose windows each make a `Object(HWND)` of their own.
    template <typename Object>
    static LRESULT CALLBACK OwnedProcedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
        if (message == WM_NCCREATE && !FromHandle(window)) {
            WindowBase* object = nullptr;
            try {
                object = new Object(window);
            } catch (...) {
                ShowEscaped();
                return FALSE;
            }
            object->ownedByWindow_ = true;
            object->Attach(window);
        }
        return Dispatch(FromHandle(window), window, message, wParam, lParam);
    }

    // The object behind `window`, made by either procedure; null for any other window.
    static WindowBase* FromHandle(HWND window);

protected:
    WindowBase() = default;
    // An object that made its window takes it along; the window's last messages go to the
    // default procedure, as the object is no longer whole.
    virtual ~WindowBase();

    // Makes the window, of a class registered with Procedure, with this object behind it.
    // Rethrows what stopped WM_CREATE; throws quillan::Error when the window cannot be made.
    void Create(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x,
                int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance);

    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Called in the catch block of an exception that escaped HandleMessage (not WM_CREATE's):
    // by default shows it and gives the message the default handling.
    virtual LRESULT OnEscapedException(UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    HWND window_ = nullptr;

private:
    void Attach(HWND window);
    static void ShowEscaped() noexcept;
    static LRESULT Dispatch(WindowBase* object, HWND window, UINT message, WPARAM wParam,
                            LPARAM lParam);

    bool ownedByWindow_ = false;
    std::exception_ptr createError_; // what stopped WM_CREATE, for Create to rethrow
};

// What a window class of the program's differs in; each has the arrow cursor.
struct WindowClassArgs {
    const wchar_t* name;
    WNDPROC procedure = &WindowBase::Procedure;
    UINT style = 0;
    int background = COLOR_BTNFACE; // a system colour
    bool programIcon = false;       // the program's icon on the caption and in the task switcher
};

// Registers the class for `instance` once; throws quillan::Error when it cannot.
void RegisterWindowClass(HINSTANCE instance, const WindowClassArgs& args);

} // namespace quillan::win32
