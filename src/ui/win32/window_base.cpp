/*
 * Ties C++ objects to windows through GWLP_USERDATA. Create passes `this` to CreateWindowExW,
 * WM_NCCREATE stores it by Attach, and Dispatch then finds it for later messages until
 * WM_NCDESTROY clears the slot. Who deletes the object hangs on ownedByWindow_: a window's own
 * object dies in Dispatch, another one merely loses its handle there. An exception in WM_CREATE
 * travels back to Create through createError_, since it must not unwind through the system's
 * frames.
 */
#include "window_base.h"

#include "program_icon.h"

#include "quillan/error.h"
#include "quillan/ui/texts.h"

#include <utility>

namespace quillan::win32 {

WindowBase::~WindowBase() {
    // An object owned by its window is deleted from Dispatch during WM_NCDESTROY, when the window
    // is already going, so it must not destroy it again.
    if (window_ && !ownedByWindow_) {
        // Cleared before DestroyWindow: the messages that call sends then find no object, instead
        // of reaching HandleMessage of a derived part already destroyed.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

WindowBase* WindowBase::FromHandle(HWND window) {
    return window ? reinterpret_cast<WindowBase*>(GetWindowLongPtrW(window, GWLP_USERDATA))
                  : nullptr;
}

void WindowBase::Attach(HWND window) {
    window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void WindowBase::ShowEscaped() noexcept {
    ShowCurrentException();
}

void WindowBase::Create(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
                        int x, int y, int width, int height, HWND parent, HMENU menu,
                        HINSTANCE instance) {
    createError_ = nullptr;
    CreateWindowExW(exStyle, className, title, style, x, y, width, height, parent, menu, instance,
                    this);
    // The handle CreateWindowExW returns isn't needed: Attach set window_, and if WM_CREATE
    // failed, WM_NCDESTROY has set it back to null.
    if (window_) return;
    if (createError_) std::rethrow_exception(std::exchange(createError_, nullptr));
    throw Error(std::string(ui::text::kCannotCreateWindow));
}

LRESULT WindowBase::OnEscapedException(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    ShowCurrentException();
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK WindowBase::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // Messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, find no object and get the
        // default handling.
        if (auto* object = static_cast<WindowBase*>(create->lpCreateParams)) object->Attach(window);
    }
    return Dispatch(FromHandle(window), window, message, wParam, lParam);
}

LRESULT WindowBase::Dispatch(WindowBase* object, HWND window, UINT message, WPARAM wParam,
                             LPARAM lParam) {
    if (!object) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        if (object->ownedByWindow_) {
            delete object; // its window is still there for it to let go of
        } else {
            object->window_ = nullptr;
        }
        return result;
    }
    try {
        return object->HandleMessage(message, wParam, lParam);
    } catch (...) {
        if (message == WM_CREATE) {
            // The window is not made. Its maker hears why, or, when the maker is the system's
            // code, the user does.
            if (object->ownedByWindow_) {
                ShowCurrentException();
            } else {
                object->createError_ = std::current_exception();
            }
            // -1 from WM_CREATE makes the system destroy the window, so WM_NCDESTROY still follows
            // and cleans up.
            return -1;
        }
        return object->OnEscapedException(message, wParam, lParam);
    }
}

void RegisterWindowClass(HINSTANCE instance, const WindowClassArgs& args) {
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(instance, args.name, &windowClass)) return;
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = args.style;
    windowClass.lpfnWndProc = args.procedure;
    windowClass.hInstance = instance;
    if (args.programIcon) {
        windowClass.hIcon = ProgramIcon(instance, false);
        windowClass.hIconSm = ProgramIcon(instance, true);
    }
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    // The class takes a system colour as its index plus one, as index 0 would otherwise read as no
    // brush: COLOR_BTNFACE, 15, is stored as 16.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(args.background + 1));
    windowClass.lpszClassName = args.name;
    if (!RegisterClassExW(&windowClass))
        throw Error(std::string(ui::text::kCannotRegisterWindowClass));
}

} // namespace quillan::win32
