// How long the Win32 window's edit boxes take with 1 MiB of Japanese text: setting it into the
// input box, pasting it there, and Convert filling the three code boxes (rows of some 2.6 million
// characters each); then the whole round as a user sees it, a paste, Convert and the window
// painted, for 1 MiB of mixed text against two characters. One run, figures on standard output.
#include "long_edit.h"
#include "main_window.h"
#include "sample_text.h"
#include "window_text.h"

#include "quillan/code_texts.h"
#include "quillan/code_tips.h"
#include "quillan/cp932_text.h"
#include "quillan/ui/char_sets.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace {

using quillan::win32::TForm1;

double Seconds(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::wstring Utf16(const std::string& cp932) {
    const auto utf16 = quillan::Cp932ToUtf16(cp932);
    return {utf16.text.begin(), utf16.text.end()};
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

// Paints what is waiting to be painted in the window and its controls, as the message loop
// would before the user sees the result.
void PaintNow(TForm1& form) {
    RedrawWindow(form.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Measure(TForm1& form, const char* name, const std::string& cp932) {
    const std::wstring text = Utf16(cp932);
    SetWindowTextW(form.Edit1, L"");
    const double set = Seconds([&] { SetWindowTextW(form.Edit1, text.c_str()); });
    SetWindowTextW(form.Edit1, L"");
    PutOnClipboard(text);
    const double paste = Seconds([&] { SendMessageW(form.Edit1, WM_PASTE, 0, 0); });
    form.Flg = 0; // no clipboard copy: the boxes only
    const double convert = Seconds([&] { SendMessageW(form.Button1, BM_CLICK, 0, 0); });
    const double paint = Seconds([&] { PaintNow(form); });
    const double tip = Seconds([&] { (void)form.CodeBoxToolTip(form.Edit4); });
    // One code box alone: its row set again, as Convert sets each of the three.
    const std::wstring row = quillan::win32::WindowText(form.Edit2);
    const double setRow = Seconds([&] { SetWindowTextW(form.Edit2, row.c_str()); });
    const double repaint = Seconds([&] {
        RedrawWindow(form.Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    });
    std::printf("%s: %zu bytes, %zu UTF-16 units in Edit1 (%d after paste)\n", name, cp932.size(),
                text.size(), GetWindowTextLengthW(form.Edit1));
    std::printf("  rows: Edit2 %d, Edit3 %d, Edit4 %d characters\n",
                GetWindowTextLengthW(form.Edit2), GetWindowTextLengthW(form.Edit3),
                GetWindowTextLengthW(form.Edit4));
    std::printf("  set Edit1 %.3f s, paste into Edit1 %.3f s, Convert %.3f s, paint %.3f s,"
                " FANUC tip %.3f s, set one code box %.3f s, whole repaint %.3f s\n",
                set, paste, convert, paint, tip, setRow, repaint);
}

// A paste replacing the input, Convert, and the window painted: the round a user waits for.
double PasteConvertAndPaint(TForm1& form, const std::wstring& text) {
    PutOnClipboard(text);
    return Seconds([&] {
        SendMessageW(form.Edit1, EM_SETSEL, 0, -1);
        SendMessageW(form.Edit1, WM_PASTE, 0, 0);
        SendMessageW(form.Button1, BM_CLICK, 0, 0);
        PaintNow(form);
    });
}

// The best of a few rounds, so that one slow round (the first allocation, say) does not count.
double BestRound(TForm1& form, const std::wstring& text, int rounds) {
    double best = PasteConvertAndPaint(form, text);
    for (int i = 1; i < rounds; ++i)
        best = std::min(best, PasteConvertAndPaint(form, text));
    return best;
}

// Convert's parts on the text in Edit1: reading it out as code page 932, the engine, the rows
// widened and set into the boxes, and the FANUC check.
void MeasureConvertParts(TForm1& form) {
    std::string bytes;
    const double read = Seconds([&] {
        const std::wstring input = quillan::win32::WindowText(form.Edit1);
        bytes =
            quillan::Utf16ToCp932({reinterpret_cast<const char16_t*>(input.data()), input.size()})
                .bytes;
    });
    quillan::TCodeTexts codes;
    const double engine = Seconds([&] { codes = quillan::ConvertToCodes(bytes); });
    const double rows = Seconds([&] {
        for (const auto& [box, row] :
             {std::pair{form.Edit2, &codes.ShiftJis}, std::pair{form.Edit3, &codes.Jis},
              std::pair{form.Edit4, &codes.Fanuc}}) {
            quillan::win32::SetLongEditAsciiText(box, *row);
        }
    });
    const double fanuc =
        Seconds([&] { (void)quillan::ui::FanucMarkTip(quillan::FindFanucUnshownChars(bytes)); });
    std::printf("  Convert's parts: input read %.3f s, engine %.3f s, rows set %.3f s,"
                " FANUC check %.3f s\n",
                read, engine, rows, fanuc);
}

} // namespace

int main() {
    TForm1 form(GetModuleHandleW(nullptr));
    form.Show(SW_SHOWNOACTIVATE);
    constexpr std::size_t kSize = 1 << 20;
    Measure(form, "double-byte", quillan::bench::DoubleByteCp932Text(kSize));
    Measure(form, "realistic", quillan::bench::RealisticCp932Text(kSize));
    MeasureConvertParts(form);

    form.Flg = 0;
    const std::wstring big = Utf16(quillan::bench::MixedCp932Text(kSize));
    const double small = BestRound(form, L"あA", 20);
    const double large = BestRound(form, big, 3);
    std::printf("paste, Convert and paint: 1 MiB mixed text (%zu UTF-16 units) %.4f s,"
                " two characters %.5f s, ratio %.0f\n",
                big.size(), large, small, large / small);
    return 0;
}
