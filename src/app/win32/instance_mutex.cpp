#include "instance_mutex.h"

namespace quillan::win32 {

std::wstring GuardName(std::wstring_view programPath) {
    const std::size_t last = programPath.find_last_of(L"\\:");
    return std::wstring(last == std::wstring_view::npos ? programPath
                                                        : programPath.substr(last + 1));
}

InstanceMutex::InstanceMutex(const std::wstring& name) {
    if (name.empty()) return;
    handle_ = CreateMutexW(nullptr, TRUE, name.c_str());
    anotherCopy_ = handle_ && GetLastError() == ERROR_ALREADY_EXISTS;
}

InstanceMutex::~InstanceMutex() {
    // Another copy's mutex was never owned here; the end of the process closes its handle.
    if (handle_ && !anotherCopy_) ReleaseMutex(handle_);
}

} // namespace quillan::win32
