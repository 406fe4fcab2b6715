/*
 * Adds the full stop while the text is UTF-8, then widens it for MessageBoxW, which waits for an
 * answer.
 */
#include "error_box.h"

#include "quillan/error.h"
#include "quillan/wide_text.h"

#include <windows.h>

namespace quillan::win32 {

void ShowErrorBox(const std::exception& error) {
    const std::wstring text = platform::WideFromUtf8(MessageWithFullStop(error.what()));
    MessageBoxW(GetActiveWindow(), text.c_str(), L"Quillan", MB_ICONSTOP | MB_OK);
}

} // namespace quillan::win32
