/*
 * Calls uiautomationcore.dll through pointers looked up at run time. Each wrapper keeps its
 * pointer in a local static, so the lookup happens at its first call and a failed one is not tried
 * again. Where the pointer is null, the wrapper gives a neutral answer instead of an error, and
 * callers need no case of their own for it.
 */
#include "ui_automation_api.h"

namespace quillan::win32::uia {

namespace {

HMODULE Library() {
    // Never freed, because the wrappers keep pointers into the library for as long as the program
    // runs.
    static const HMODULE library = LoadLibraryW(L"uiautomationcore.dll");
    return library;
}

template <typename Function> Function Find(const char* name) {
    const HMODULE library = Library();
    // The cast goes through a generic function pointer, as GetProcAddress's result must.
    return library ? reinterpret_cast<Function>(
                         reinterpret_cast<void (*)()>(GetProcAddress(library, name)))
                   : nullptr;
}

} // namespace

LRESULT ReturnRawElementProvider(HWND window, WPARAM wParam, LPARAM lParam,
                                 IRawElementProviderSimple* provider) {
    using Function = LRESULT(WINAPI*)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*);
    static const auto function = Find<Function>("UiaReturnRawElementProvider");
    return function ? function(window, wParam, lParam, provider) : 0;
}

HRESULT HostProviderFromHwnd(HWND window, IRawElementProviderSimple** provider) {
    using Function = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
    static const auto function = Find<Function>("UiaHostProviderFromHwnd");
    // The library's function fills in the provider itself; only the fallback has to set it to
    // null, so that S_OK never comes with an unset pointer.
    if (function) return function(window, provider);
    *provider = nullptr;
    return S_OK;
}

bool ClientsAreListening() {
    using Function = BOOL(WINAPI*)();
    static const auto function = Find<Function>("UiaClientsAreListening");
    return function && function();
}

HRESULT RaiseAutomationEvent(IRawElementProviderSimple* provider, EVENTID id) {
    using Function = HRESULT(WINAPI*)(IRawElementProviderSimple*, EVENTID);
    static const auto function = Find<Function>("UiaRaiseAutomationEvent");
    return function ? function(provider, id) : S_OK;
}

HRESULT DisconnectProvider(IRawElementProviderSimple* provider) {
    using Function = HRESULT(WINAPI*)(IRawElementProviderSimple*);
    static const auto function = Find<Function>("UiaDisconnectProvider");
    return function ? function(provider) : S_OK;
}

} // namespace quillan::win32::uia
