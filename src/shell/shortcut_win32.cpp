/*
 * Finds the user's desktop folder and writes shell links through COM. SaveShellLink enters COM,
 * fills in a link object and saves it through that object's IPersistFile interface; the two small
 * classes release the pointers and leave COM on every return path.
 */
#include "quillan/shell_win32.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace quillan::win32 {

namespace {

// A COM interface pointer, released when it goes.
template <typename Interface> class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() {
        if (pointer_) pointer_->Release();
    }
    // A copy would release the same reference twice.
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    Interface* operator->() const { return pointer_; }
    // Only for an empty pointer: the callee overwrites it, and a reference already held would not
    // be released.
    Interface** Receive() { return &pointer_; }
    void** ReceiveVoid() { return reinterpret_cast<void**>(&pointer_); }

private:
    Interface* pointer_ = nullptr;
};

// COM for the calling thread for one call: left again only when entering succeeded (S_FALSE,
// already entered, counts as success and is balanced too).
class ComApartment {
public:
    ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComApartment() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    HRESULT result() const { return result_; }

private:
    HRESULT result_;
};

} // namespace

std::optional<std::wstring> DesktopFolder() {
    PWSTR path = nullptr;
    std::optional<std::wstring> folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Desktop, KF_FLAG_DEFAULT, nullptr, &path)) &&
        path && *path) {
        folder = path;
    }
    // The caller has to free the path even when the call failed; a null pointer is ignored.
    CoTaskMemFree(path);
    return folder;
}

long SaveShellLink(const std::wstring& linkPath, const std::wstring& target,
                   const std::wstring& workingDirectory) {
    // Declared before the interface pointers so that it is destroyed after them: they must be
    // released while COM is still entered.
    const ComApartment com;
    if (FAILED(com.result())) return com.result();

    ComPtr<IShellLinkW> link;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellLinkW, link.ReceiveVoid());
    if (FAILED(result)) return result;
    ComPtr<IPersistFile> file;
    result = link->QueryInterface(IID_IPersistFile, file.ReceiveVoid());
    if (FAILED(result)) return result;

    // All three setters run while the list is built; the loop then returns the first failure in
    // that order, before anything is saved.
    for (const HRESULT step :
         {link->SetPath(target.c_str()), link->SetWorkingDirectory(workingDirectory.c_str()),
          link->SetIconLocation(target.c_str(), 0)}) {
        if (FAILED(step)) return step;
    }
    return file->Save(linkPath.c_str(), TRUE);
}

} // namespace quillan::win32
