// How long the standard EDIT controls of the Win32 window take with 1 MiB of Japanese text:
// setting it into the input box, pasting it there, and Convert filling the three code boxes
// (rows of some 2.6 million characters each). One run, figures on standard output.
#include "main_window.h"
#include "sample_text.h"
#include "window_text.h"

#include "quillan/cp932_text.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using quillan::win32::TForm1;

double Seconds(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void PutOnClipboard(const std::wstring& text) {
    const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
    OpenClipboard(nullptr);
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
}

void Measure(TForm1& form, const char* name, const std::string& cp932) {
    const auto utf16 = quillan::Cp932ToUtf16(cp932);
    const std::wstring text(utf16.text.begin(), utf16.text.end());
    SetWindowTextW(form.Edit1, L"");
    const double set = Seconds([&] { SetWindowTextW(form.Edit1, text.c_str()); });
    SetWindowTextW(form.Edit1, L"");
    PutOnClipboard(text);
    const double paste = Seconds([&] { SendMessageW(form.Edit1, WM_PASTE, 0, 0); });
    form.Flg = 0; // no clipboard copy: the boxes only
    const double convert = Seconds([&] { SendMessageW(form.Button1, BM_CLICK, 0, 0); });
    const double tip = Seconds([&] { (void)form.CodeBoxToolTip(form.Edit4); });
    // One code box alone: its row set again, as Convert sets each of the three.
    const std::wstring row = quillan::win32::WindowText(form.Edit2);
    const double setRow = Seconds([&] { SetWindowTextW(form.Edit2, row.c_str()); });
    std::printf("%s: %zu bytes, %zu UTF-16 units in Edit1 (%d after paste)\n", name, cp932.size(),
                text.size(), GetWindowTextLengthW(form.Edit1));
    std::printf("  rows: Edit2 %d, Edit3 %d, Edit4 %d characters\n",
                GetWindowTextLengthW(form.Edit2), GetWindowTextLengthW(form.Edit3),
                GetWindowTextLengthW(form.Edit4));
    std::printf("  set Edit1 %.3f s, paste into Edit1 %.3f s, Convert %.3f s, FANUC tip %.3f s,"
                " set one code box %.3f s\n",
                set, paste, convert, tip, setRow);
}

} // namespace

int main() {
    TForm1 form(GetModuleHandleW(nullptr));
    form.Show(SW_SHOWNOACTIVATE);
    constexpr std::size_t kSize = 1 << 20;
    Measure(form, "double-byte", quillan::bench::DoubleByteCp932Text(kSize));
    Measure(form, "realistic", quillan::bench::RealisticCp932Text(kSize));
    return 0;
}
