// UTF-8 and the UTF-16 of the Windows W functions, one into the other (Windows only).
#pragma once

#include <string>
#include <string_view>

namespace quillan::platform {

std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

// The running program's full path as GetModuleFileNameW reports it; empty if it cannot tell.
std::wstring ProgramPathWide();

} // namespace quillan::platform
