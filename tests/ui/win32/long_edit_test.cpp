// The one-line edit box for long texts, on its own in a window that records what the box tells
// its parent, and as the main window's boxes: EDIT's messages and notifications, the keys, the
// mouse, the clipboard, the parent's colours, and the cost of a text of millions of characters.
#include "cp932_input_box.h"
#include "held_keys.h"
#include "ime_requests.h"
#include "long_edit.h"
#include "main_window.h"
#include "test_clipboard.h"
#include "window_text.h"

#include "quillan/ui/replaced_note.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quillan::win32 {
namespace {

using namespace std::string_literals;

constexpr wchar_t kHostClass[] = L"QuillanLongEditTestHost";
// Travels in the HMENU argument of CreateWindowExW, which holds the control ID for a child window.
// It comes back as LOWORD(wParam) of WM_COMMAND, where HostProcedure uses it to record this box's
// notifications and no other control's.
constexpr int kBoxId = 7;
// What the host answers WM_CTLCOLOREDIT and WM_CTLCOLORSTATIC with.
constexpr COLORREF kHostText = RGB(255, 0, 0);
// Also the colour of hostBrush_, so the background comes out the same whether it is filled with
// the brush or drawn behind the text. Its green of 255 keeps it from counting as text colour in
// IsReddish.
constexpr COLORREF kHostBack = RGB(255, 255, 0);

// The two ends of a selection in the order EM_GETSEL gives them, lower first. It does not tell
// which end the caret is at; tests that need to know press Shift with an arrow and see which end
// moved. The stream operator lets a failed EXPECT_EQ print "(2, 5)" instead of raw bytes.
struct Selection {
    DWORD low;
    DWORD high;

    friend bool operator==(const Selection&, const Selection&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Selection& s) {
        return out << "(" << s.low << ", " << s.high << ")";
    }
};

// Reads the ends through the pointer arguments and ignores the return value, which packs each end
// into 16 bits and so could not carry positions in a long text.
Selection SelectionOf(HWND box) {
    Selection selection{};
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&selection.low),
                 reinterpret_cast<LPARAM>(&selection.high));
    return selection;
}

std::string Narrow(const std::wstring& text) {
    std::string narrow;
    for (const wchar_t c : text)
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

// Sends the key straight to the window procedure. No TranslateMessage runs, so no WM_CHAR follows:
// keys that work as characters, such as Backspace or Ctrl+Z, have to go through Type. `held` lives
// until the function returns, so both messages see the same Shift and Ctrl.
void Press(HWND box, WPARAM key, bool shift = false, bool control = false) {
    HeldKeys held(shift, control);
    SendMessageW(box, WM_KEYDOWN, key, 1);
    // Repeat count 1 with the top two bits set: the key was down before and is now being released.
    SendMessageW(box, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
}

// One WM_CHAR for each UTF-16 unit, so a surrogate pair arrives as two messages. Control
// characters go the same way: L"\b" is a Backspace and L"\x1A" a Ctrl+Z.
void Type(HWND box, const std::wstring& text) {
    for (const wchar_t c : text)
        SendMessageW(box, WM_CHAR, c, 1);
}

// Empties this thread's queue and returns as soon as nothing is waiting, so it does not block.
// Most tests send their messages directly and do without it.
void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The box's client area as WM_PRINTCLIENT paints it, pixel by pixel.
std::vector<COLORREF> Printed(HWND box) {
    // A client rectangle starts at 0, 0, so `right` and `bottom` serve as width and height below.
    RECT client{};
    GetClientRect(box, &client);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom; // top-down
    info.bmiHeader.biPlanes = 1;
    // Four bytes a pixel leave no padding at the end of a row, which is why the loop below can
    // walk the whole image as one array of width times height.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    // `bits` points into memory that belongs to the bitmap, so the pixels must be copied out
    // before DeleteObject.
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(box, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    // GDI may batch its drawing calls. Without the flush, reading `bits` directly could miss the
    // last of them.
    GdiFlush();
    std::vector<COLORREF> pixels;
    const auto* pixel = static_cast<const std::uint32_t*>(bits);
    for (LONG i = 0; i < client.right * client.bottom; ++i) {
        const std::uint32_t p = pixel[i];
        // A DIB pixel is 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so red and blue change places.
        // The host's yellow is 0x00FFFF00 in the bitmap and 0x0000FFFF as a COLORREF; unconverted,
        // comparisons with RGB() values would fail.
        pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    }
    // The bitmap has to leave the DC before it is deleted, as DeleteObject does not free one that
    // is still selected.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

// Stops at the first match; an empty picture has none and gives false.
bool HasPixel(const std::vector<COLORREF>& pixels, const std::function<bool(COLORREF)>& match) {
    return std::any_of(pixels.begin(), pixels.end(), match);
}

// Allows for glyph edges that font smoothing blends with the background. Solid kHostText (255, 0,
// 0) passes, kHostBack (255, 255, 0) does not, and an edge pixel halfway between them, with green
// near 128, does not either, so a match needs a pixel that is mostly text.
bool IsReddish(COLORREF c) {
    return GetRValue(c) >= 180 && GetGValue(c) <= 100 && GetBValue(c) <= 100;
}

// A box in a window of its own, sized and with the font of the main window's boxes.
class LongEditTest : public testing::Test {
protected:
    // Runs once before the first test of the suite. A window class stays registered for the whole
    // process, so registering it for each test would only fail from the second one on.
    static void SetUpTestSuite() {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        RegisterLongEditClass(instance);
        WNDCLASSEXW host{};
        host.cbSize = sizeof host;
        host.lpfnWndProc = &HostProcedure;
        host.hInstance = instance;
        host.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        host.lpszClassName = kHostClass;
        RegisterClassExW(&host);
    }

    // The brush comes first because the host hands it out as soon as the box asks for its colours,
    // which can happen at the first paint below.
    void SetUp() override {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        hostBrush_ = CreateSolidBrush(kHostBack);
        // `this` reaches HostProcedure through CREATESTRUCTW, which is how the static callback
        // finds the running test.
        host_ = CreateWindowExW(0, kHostClass, L"host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 120,
                                nullptr, nullptr, instance, this);
        box_ = CreateWindowExW(
            WS_EX_CLIENTEDGE, kLongEditClassName, L"",
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, 10, 10, 240, 20, host_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBoxId)), instance, nullptr);
        // A fatal failure in SetUp makes gtest skip the test body, while TearDown still runs and
        // releases what was created.
        ASSERT_NE(box_, nullptr);
        // A negative height asks for the height of the characters themselves, not of the line
        // cell. The fixture keeps the handle and deletes it in TearDown, once the box is gone.
        font_ = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            VARIABLE_PITCH | FF_SWISS, L"ＭＳ Ｐゴシック");
        SendMessageW(box_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        // Zero lifts the limit on typed and pasted text; EM_GETLIMITTEXT then answers 0x7FFFFFFE.
        SendMessageW(box_, EM_SETLIMITTEXT, 0, 0);
        ShowWindow(host_, SW_SHOWNOACTIVATE);
        UpdateWindow(host_);
        // Drops whatever creating and showing the windows caused, so a test sees only the
        // notifications of its own actions.
        notifications_.clear();
    }

    // The windows go first, since the box draws with the font and the host answers with the brush.
    // Destroying the host destroys the box too, and messages sent meanwhile still find a live
    // fixture.
    void TearDown() override {
        DestroyWindow(host_);
        DeleteObject(font_);
        DeleteObject(hostBrush_);
    }

    // The text, then the selection from `anchor` to `caret`.
    void Set(const std::wstring& text, int anchor, int caret) {
        // This is a WM_SETTEXT, so it also empties the undo buffer and, when a filter is
        // installed, passes through it. Tests that record what the filter saw have to clear their
        // record after calling Set.
        SetWindowTextW(box_, text.c_str());
        // -1 survives both conversions as a negative number, so Set(text, 0, -1) selects
        // everything.
        SendMessageW(box_, EM_SETSEL, static_cast<WPARAM>(anchor), caret);
        notifications_.clear();
        colourMessages_.clear();
    }
    std::wstring Text() const { return WindowText(box_); }
    // The x of a character's left edge in client coordinates. The cast to short keeps the sign of
    // a place left of the edge. A character out of view is reported as a test failure, but the
    // call still returns, with -1.
    int XOf(int pos) const {
        const LRESULT place = SendMessageW(box_, EM_POSFROMCHAR, static_cast<WPARAM>(pos), 0);
        EXPECT_NE(place, -1) << "character " << pos << " is not in view";
        return static_cast<short>(LOWORD(place));
    }
    // The y of 8 is fixed to fall on the single line of text. The message is sent, not injected as
    // input, so the real pointer stays where it is.
    void Mouse(UINT message, int x, WPARAM keys = 0) {
        SendMessageW(box_, message, keys, MAKELPARAM(x, 8));
    }
    // MK_LBUTTON is set on the press and absent on the release, as Windows reports the button
    // state. `keys` adds modifiers such as MK_SHIFT to both.
    void Click(int x, WPARAM keys = 0) {
        Mouse(WM_LBUTTONDOWN, x, MK_LBUTTON | keys);
        Mouse(WM_LBUTTONUP, x, keys);
    }

    // Records what the box tells its parent in the fixture's two vectors and gives everything else
    // to DefWindowProcW. The fixture pointer is stored at WM_NCCREATE and read back for each later
    // message.
    static LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(
                                  reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        }
        // Null for a message that arrives before WM_NCCREATE, as WM_GETMINMAXINFO does for an
        // overlapped window; such messages get the default treatment.
        auto* test = reinterpret_cast<LongEditTest*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (test) {
            switch (message) {
            case WM_COMMAND:
                if (LOWORD(wParam) == kBoxId) test->notifications_.push_back(HIWORD(wParam));
                return 0;
            case WM_CTLCOLOREDIT:
            case WM_CTLCOLORSTATIC:
                test->colourMessages_.push_back(message);
                SetTextColor(reinterpret_cast<HDC>(wParam), kHostText);
                SetBkColor(reinterpret_cast<HDC>(wParam), kHostBack);
                // The brush is only lent for painting the background. It stays the fixture's and
                // is reused for each request until TearDown.
                return reinterpret_cast<LRESULT>(test->hostBrush_);
            default:
                break;
            }
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND host_ = nullptr;
    HWND box_ = nullptr;
    HFONT font_ = nullptr;
    HBRUSH hostBrush_ = nullptr;
    // EN_ codes in order of arrival, so tests can check that EN_UPDATE comes before EN_CHANGE. Set
    // empties it, as it does colourMessages_.
    std::vector<WORD> notifications_;
    // One entry for each time the box asked for its colours; which of the two messages it was
    // shows whether the box counted as editable.
    std::vector<UINT> colourMessages_;
};

TEST_F(LongEditTest, SetsAndGetsATextOfMillionsOfCharactersWithoutMeasuringIt) {
    std::wstring text;
    // Each round adds 13 characters, so the loop ends after 230,770 rounds with 3,000,010
    // characters.
    for (int i = 0; text.size() < 3'000'000; ++i)
        text += L"82A0 8740 41 ";
    const std::uint64_t before = LongEditCharactersTouched(box_);
    SetWindowTextW(box_, text.c_str());
    // The counter has to stay exactly where it was, not just grow slowly. WM_PAINT waits for a
    // message loop or an UpdateWindow, and this test runs neither between the two readings.
    EXPECT_EQ(LongEditCharactersTouched(box_), before);
    EXPECT_EQ(GetWindowTextLengthW(box_), static_cast<int>(text.size()));
    EXPECT_EQ(Text(), text);
    // A short buffer takes the start, ended by a null.
    wchar_t start[6] = {L'x', L'x', L'x', L'x', L'x', L'x'};
    // The size of 5 includes the closing null, so 4 characters are copied and 4 is the answer. The
    // array starts full of x, so a missing null would show in the comparison below.
    EXPECT_EQ(SendMessageW(box_, WM_GETTEXT, 5, reinterpret_cast<LPARAM>(start)), 4);
    EXPECT_EQ(std::wstring(start), L"82A0");
    // The caret at the start, nothing to undo, as after EDIT's WM_SETTEXT.
    EXPECT_EQ(SelectionOf(box_), (Selection{0, 0}));
    EXPECT_FALSE(SendMessageW(box_, EM_CANUNDO, 0, 0));
    EXPECT_EQ(notifications_, (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
    // Past 65535 EM_GETSEL answers -1 and gives the ends through its arguments.
    SendMessageW(box_, EM_SETSEL, 0, -1);
    // Both start with values that differ from the expected answers, so an argument left unwritten
    // fails the checks.
    DWORD low = 1;
    DWORD high = 0;
    EXPECT_EQ(SendMessageW(box_, EM_GETSEL, reinterpret_cast<WPARAM>(&low),
                           reinterpret_cast<LPARAM>(&high)),
              -1);
    EXPECT_EQ(low, 0u);
    EXPECT_EQ(high, text.size());
    // A null pointer sets an empty text.
    SetWindowTextW(box_, nullptr);
    EXPECT_EQ(Text(), L"");
}

TEST_F(LongEditTest, SetSelTakesTheAnchorFirstAndTheCaretSecond) {
    struct Case {
        int anchor, caret;
        Selection selected;
        Selection afterShiftRight; // shows which end the caret is at
    };
    // With {5, 2} the ends read (2, 5) but the caret is at 2, so Shift+Right moves the low end and
    // gives (3, 5). A negative caret means the end of the text, so {8, -5} gives (8, 10).
    // Positions past the end are pulled back to it: {20, 30} becomes (10, 10), where Shift+Right
    // has nowhere to go.
    const Case cases[] = {
        {2, 5, {2, 5}, {2, 6}},       {5, 2, {2, 5}, {3, 5}},    {0, -1, {0, 10}, {0, 10}},
        {3, 3, {3, 3}, {3, 4}},       {-1, 0, {4, 4}, {4, 5}}, // -1 drops the selection
        {20, 30, {10, 10}, {10, 10}}, {8, -5, {8, 10}, {8, 10}},
    };
    for (const Case& c : cases) {
        // Starts with 1 to 4 selected and the caret at 4, so that dropping the selection with -1
        // visibly leaves (4, 4).
        Set(L"abcdefghij", 1, 4);
        SendMessageW(box_, EM_SETSEL, static_cast<WPARAM>(c.anchor), c.caret);
        EXPECT_EQ(SelectionOf(box_), c.selected) << c.anchor << ", " << c.caret;
        // The packed form holds both ends here because no position passes 10.
        const LRESULT packed = SendMessageW(box_, EM_GETSEL, 0, 0);
        EXPECT_EQ(LOWORD(packed), c.selected.low);
        EXPECT_EQ(HIWORD(packed), c.selected.high);
        Press(box_, VK_RIGHT, true);
        EXPECT_EQ(SelectionOf(box_), c.afterShiftRight) << c.anchor << ", " << c.caret;
    }
    EXPECT_TRUE(notifications_.empty()); // a selection changes no text
}

TEST_F(LongEditTest, ReplaceSelAndUndoSwapAsEditDoes) {
    Set(L"abc", 1, 2);
    // "b" gives way to "XY" and the caret ends up behind the new text, at 1 + 2 = 3. Redoing the
    // same edit further down selects the new text instead, (1, 3).
    SendMessageW(box_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"XY"));
    EXPECT_EQ(Text(), L"aXYc");
    EXPECT_EQ(SelectionOf(box_), (Selection{3, 3}));
    EXPECT_TRUE(SendMessageW(box_, EM_CANUNDO, 0, 0));
    // One step: undo restores and selects, a second undo redoes.
    EXPECT_TRUE(SendMessageW(box_, EM_UNDO, 0, 0));
    EXPECT_EQ(Text(), L"abc");
    EXPECT_EQ(SelectionOf(box_), (Selection{1, 2}));
    EXPECT_TRUE(SendMessageW(box_, WM_UNDO, 0, 0));
    EXPECT_EQ(Text(), L"aXYc");
    EXPECT_EQ(SelectionOf(box_), (Selection{1, 3}));
    // Three changes, the replacement, the undo and the redo, with one pair of notifications each.
    EXPECT_EQ(notifications_, (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE,
                                                 EN_UPDATE, EN_CHANGE}));
    // A replacement that cannot be undone empties the buffer; so do EM_EMPTYUNDOBUFFER and
    // WM_SETTEXT.
    SendMessageW(box_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"Z"));
    // The redo left "XY" selected, so "Z" replaces just that.
    EXPECT_EQ(Text(), L"aZc");
    EXPECT_FALSE(SendMessageW(box_, EM_CANUNDO, 0, 0));
    EXPECT_FALSE(SendMessageW(box_, EM_UNDO, 0, 0));
    EXPECT_EQ(Text(), L"aZc");
    SendMessageW(box_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"Q"));
    SendMessageW(box_, EM_EMPTYUNDOBUFFER, 0, 0);
    EXPECT_FALSE(SendMessageW(box_, EM_CANUNDO, 0, 0));
    // A fresh undoable edit first, so that the check after SetWindowTextW does not pass merely
    // because the buffer was already empty.
    SendMessageW(box_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"Q"));
    SetWindowTextW(box_, L"new");
    EXPECT_FALSE(SendMessageW(box_, EM_CANUNDO, 0, 0));
}

// A step of a key script: a key pressed (with Shift or Ctrl) or characters typed.
struct Step {
    WPARAM key = 0; // 0: type `typed`
    // Shift and Ctrl count for typed characters as well as for keys: one case types a Backspace
    // with Ctrl held.
    bool shift = false;
    bool control = false;
    std::wstring typed;
};

Step Key(WPARAM key, bool shift = false, bool control = false) {
    return {key, shift, control, {}};
}
Step Typed(std::wstring text) {
    return {0, false, false, std::move(text)};
}

TEST_F(LongEditTest, TypingAndDeletingOnAreOneStepToUndo) {
    // `edited` is the text after all the steps, and `undone` the text after one EM_UNDO on top of
    // them, which shows how much was joined into a single step.
    struct Case {
        const char* name;
        std::wstring text;
        int anchor, caret;
        std::vector<Step> steps;
        std::wstring edited;
        std::wstring undone;
    };
    // In "a move in between", Home ends the run, so undo takes back only the "d": "dabc" becomes
    // "abc". After Left the caret stands at 2, where the typed "c" begins, so "d" joins that step
    // and undo goes from "abdc" to "ab". In "Ctrl+Z" the typed 0x1A has already undone the "c", so
    // the EM_UNDO that follows brings it back.
    const Case cases[] = {
        {"typing on", L"ab", 2, 2, {Typed(L"cde")}, L"abcde", L"ab"},
        {"backspaces", L"abcde", 5, 5, {Typed(L"\b\b")}, L"abc", L"abcde"},
        {"deletes", L"abcde", 0, 0, {Key(VK_DELETE), Key(VK_DELETE)}, L"cde", L"abcde"},
        {"a move in between",
         L"ab",
         2,
         2,
         {Typed(L"c"), Key(VK_HOME), Typed(L"d")},
         L"dabc",
         L"abc"},
        {"typing on at the start of what was typed",
         L"ab",
         2,
         2,
         {Typed(L"c"), Key(VK_LEFT), Typed(L"d")},
         L"abdc",
         L"ab"},
        {"typing over a selection", L"abc", 0, 3, {Typed(L"xy")}, L"xy", L"abc"},
        {"backspace over a selection", L"abcd", 1, 3, {Typed(L"\b")}, L"ad", L"abcd"},
        {"typing where Backspace took text", L"abc", 3, 3, {Typed(L"\b\bX")}, L"aX", L"abc"},
        {"Ctrl+Delete to the end", L"abcd", 1, 1, {Key(VK_DELETE, false, true)}, L"a", L"abcd"},
        {"Shift+Delete without a selection",
         L"abcd",
         2,
         2,
         {Key(VK_DELETE, true)},
         L"acd",
         L"abcd"},
        {"Ctrl+Backspace", L"82A0 41 ", 8, 8, {Typed(L"\x7F")}, L"82A0 ", L"82A0 41 "},
        {"Ctrl+Backspace sent as Backspace with Ctrl held",
         L"82A0 41 ",
         8,
         8,
         {{0, false, true, L"\b"}},
         L"82A0 ",
         L"82A0 41 "},
        {"Ctrl+Z", L"ab", 2, 2, {Typed(L"c\x1A")}, L"ab", L"abc"},
    };
    for (const Case& c : cases) {
        // Setting the text empties the undo buffer, so no case can undo into the one before it.
        Set(c.text, c.anchor, c.caret);
        for (const Step& step : c.steps) {
            if (step.key) {
                Press(box_, step.key, step.shift, step.control);
            } else {
                // Press holds its own modifiers, but Type does not, so they are held here until
                // every character of the step has been sent.
                HeldKeys held(step.shift, step.control);
                Type(box_, step.typed);
            }
        }
        EXPECT_EQ(Text(), c.edited) << c.name;
        SendMessageW(box_, EM_UNDO, 0, 0);
        EXPECT_EQ(Text(), c.undone) << c.name;
    }
}

TEST_F(LongEditTest, KeysMoveTheCaretAndShiftExtendsTheSelection) {
    // Words: "ab", " ", "cd", ".", "ef"; Ctrl moves to their starts.
    const std::wstring text = L"ab cd.ef";
    struct Case {
        int anchor, caret;
        Step key;
        Selection after;
    };
    // {3, 0} has its caret at 0, so Shift+Right shrinks the selection to (1, 3). Ctrl+Right from 0
    // skips "ab" and the space and lands on 3; from 3 it stops at 5, because the full stop is a
    // word of its own. At either end of the text, a move outwards changes nothing.
    const Case cases[] = {
        {0, 0, Key(VK_RIGHT), {1, 1}},
        {1, 1, Key(VK_LEFT), {0, 0}},
        {0, 0, Key(VK_LEFT), {0, 0}},
        {8, 8, Key(VK_RIGHT), {8, 8}},
        {0, 0, Key(VK_RIGHT, true), {0, 1}},
        {3, 0, Key(VK_RIGHT, true), {1, 3}},
        {0, 3, Key(VK_LEFT), {0, 0}}, // a selection collapses to its near end
        {0, 3, Key(VK_RIGHT), {3, 3}},
        {2, 2, Key(VK_UP), {1, 1}}, // one line: Up and Down go as Left and Right
        {2, 2, Key(VK_DOWN), {3, 3}},
        {0, 0, Key(VK_RIGHT, false, true), {3, 3}},
        {3, 3, Key(VK_RIGHT, false, true), {5, 5}},
        {8, 8, Key(VK_LEFT, false, true), {6, 6}},
        {5, 5, Key(VK_LEFT, false, true), {3, 3}},
        {3, 3, Key(VK_RIGHT, true, true), {3, 5}},
        {4, 4, Key(VK_HOME), {0, 0}},
        {4, 4, Key(VK_END), {8, 8}},
        {4, 4, Key(VK_END, true), {4, 8}},
        {4, 4, Key(VK_HOME, true), {0, 4}},
        {2, 2, Key('A', false, true), {0, 8}},
    };
    for (const Case& c : cases) {
        Set(text, c.anchor, c.caret);
        Press(box_, c.key.key, c.key.shift, c.key.control);
        EXPECT_EQ(SelectionOf(box_), c.after)
            << c.anchor << "-" << c.caret << " key " << c.key.key << (c.key.shift ? " shift" : "")
            << (c.key.control ? " ctrl" : "");
    }
    EXPECT_EQ(Text(), text);
    EXPECT_TRUE(notifications_.empty());
}

TEST_F(LongEditTest, TypedCharactersGoInAndControlCharactersDoNot) {
    struct Case {
        UINT message;
        std::wstring typed;
        std::wstring text;
    };
    // The "b" after \xDE00 is a literal of its own because a \x escape takes in every hex digit
    // that follows, and b is one. With no filter installed, half a pair without its partner
    // vanishes: \xD83D followed by x leaves only the x.
    const Case cases[] = {
        {WM_CHAR, L"x", L"axb"},
        {WM_IME_CHAR, L"漢", L"a漢b"}, // an input method's result, character by character
        {WM_CHAR, L"\r\n\t\x1B\x01", L"ab"},
        {WM_CHAR, L"\xD83D\xDE00",
         L"a\xD83D\xDE00"
         L"b"},                        // a pair in two messages
        {WM_CHAR, L"\xDE00", L"ab"},   // half a pair alone
        {WM_CHAR, L"\xD83Dx", L"axb"}, // a first half without its second
    };
    for (const Case& c : cases) {
        Set(L"ab", 1, 1);
        for (const wchar_t ch : c.typed)
            SendMessageW(box_, c.message, ch, 1);
        EXPECT_EQ(Text(), c.text) << Narrow(c.typed);
    }
}

// Every piece from outside passes the filter once, in the form it came in; an undo puts back
// what was there without asking it again.
TEST_F(LongEditTest, TextFromOutsideGoesThroughTheFilterAndAnUndoDoesNot) {
    std::vector<std::wstring> seen;
    // The filter holds `seen` by reference, and `seen` ends with the test body while the box lives
    // until TearDown. That is one reason it is taken off again before the end.
    ASSERT_TRUE(SetLongEditIncomingFilter(box_, [&seen](std::wstring_view incoming) {
        seen.emplace_back(incoming);
        // A single unit in the surrogate range is half a pair on its own. A whole pair arrives as
        // two units and passes through unchanged.
        if (incoming.size() == 1 && incoming[0] >= 0xD800 && incoming[0] <= 0xDFFF) return L"?"s;
        std::wstring upper(incoming);
        // Upper case makes the filter's work visible in the box. Running it twice would give the
        // same text, so `seen`, not the text, is what shows that each piece passed once.
        for (wchar_t& c : upper)
            c = c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c;
        return upper;
    }));
    // The host is a window of another class, so the call refuses it.
    EXPECT_FALSE(SetLongEditIncomingFilter(host_, nullptr));
    struct Case {
        const char* name;
        std::function<void(HWND)> action;
        std::vector<std::wstring> seen;
        std::wstring text;
    };
    // Builds an action that sends one message for each UTF-16 unit. The inner lambda copies
    // `message` and `text` because it outlives this call.
    const auto typed = [](UINT message, std::wstring text) {
        return [message, text](HWND box) {
            for (const wchar_t c : text)
                SendMessageW(box, message, c, 1);
        };
    };
    // A first half alone waits until the next character shows that no partner is coming, so typing
    // \xD83D and x calls the filter twice, with the half and then the x, and gives "A?XB". The
    // paste reaches the filter already cut to its first line, and a run of control characters does
    // not reach it at all.
    const Case cases[] = {
        {"typed", typed(WM_CHAR, L"x"), {L"x"}, L"AXB"},
        {"input method", typed(WM_IME_CHAR, L"漢"), {L"漢"}, L"A漢B"},
        {"controls", typed(WM_CHAR, L"\r\t\x1B"), {}, L"AB"},
        {"pair",
         typed(WM_CHAR, L"\xD83D\xDE00"),
         {L"\xD83D\xDE00"},
         L"A\xD83D\xDE00"
         L"B"},
        {"second half alone", typed(WM_CHAR, L"\xDE00"), {L"\xDE00"}, L"A?B"},
        {"first half alone", typed(WM_CHAR, L"\xD83Dx"), {L"\xD83D", L"x"}, L"A?XB"},
        {"paste",
         [](HWND box) {
             SetClipboardText(L"cd\r\nef");
             SendMessageW(box, WM_PASTE, 0, 0);
         },
         {L"cd"},
         L"ACDB"},
        {"replace",
         [](HWND box) { SendMessageW(box, EM_REPLACESEL, TRUE, LPARAM(L"cd")); },
         {L"cd"},
         L"ACDB"},
        {"set", [](HWND box) { SetWindowTextW(box, L"xy"); }, {L"xy"}, L"XY"},
        {"ascii row", [](HWND box) { SetLongEditAsciiText(box, "41 42"); }, {L"41 42"}, L"41 42"},
    };
    for (const Case& c : cases) {
        Set(L"AB", 1, 1);
        // Set has just passed its own text through the filter, so that entry has to go before the
        // action runs.
        seen.clear();
        c.action(box_);
        EXPECT_EQ(seen, c.seen) << c.name;
        EXPECT_EQ(Text(), c.text) << c.name;
    }
    // The filter turns this into "AB", and the typed "x" into "AXB". Undo and redo then move
    // between those two texts while `seen` stays empty.
    Set(L"ab", 1, 1);
    Type(box_, L"x");
    seen.clear();
    SendMessageW(box_, EM_UNDO, 0, 0);
    EXPECT_EQ(Text(), L"AB");
    SendMessageW(box_, EM_UNDO, 0, 0); // the step forward
    EXPECT_EQ(Text(), L"AXB");
    EXPECT_TRUE(seen.empty());
    // Taken off, text goes in as it is.
    ASSERT_TRUE(SetLongEditIncomingFilter(box_, nullptr));
    Set(L"ab", 1, 1);
    EXPECT_EQ(Text(), L"ab");
}

// The input box's rule reports each piece as it fitted it, before it goes in, with what it
// replaced (a surrogate pair as one character).
TEST_F(LongEditTest, TheCp932InputRuleReportsEachPieceBeforeItGoesIn) {
    std::vector<std::string> reports;
    std::vector<std::wstring> boxWhenReported;
    // Text() is read inside the callback, so it gives the box as it was before the piece went in.
    // The first entry is therefore empty, and each later one is the result of the step before.
    KeepCp932Input(box_, [&](const ui::IncomingText& fitted) {
        reports.push_back(fitted.note);
        boxWhenReported.emplace_back(Text());
    });
    Set(L"あ\xD83D\xDE00\x00E9"
        L"A",
        0, 0);
    EXPECT_EQ(Text(), L"あ??A");
    // Four units but three reports: the pair waits for its second half and counts as one
    // character, "x" fits and has an empty note, and the lone \xDC00 is replaced at once.
    Type(box_, L"\xD83D\xDE00x\xDC00");
    EXPECT_EQ(Text(), L"?x?あ??A");
    SendMessageW(box_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"いう"));
    const std::vector<std::string> expected = {ui::ReplacedNote({u"\xD83D\xDE00", u"\x00E9"}),
                                               ui::ReplacedNote({u"\xD83D\xDE00"}), "",
                                               ui::ReplacedNote({u"\xDC00"}), ""};
    EXPECT_EQ(reports, expected);
    const std::vector<std::wstring> before = {L"", L"あ??A", L"?あ??A", L"?xあ??A", L"?x?あ??A"};
    EXPECT_EQ(boxWhenReported, before);
    // Everything from the line break on is cut. The emoji and the é each become one "?", while the
    // "?" that was already there stays and is not listed in the note.
    const Cp932Input fitted = FitCp932Input(L"a\xD83D\xDE00?é\r\nb");
    EXPECT_EQ(fitted.text, L"a???");
    EXPECT_EQ(fitted.note, ui::ReplacedNote({u"\xD83D\xDE00", u"é"}));
}

TEST_F(LongEditTest, ASurrogatePairMovesAndGoesAsOneCharacter) {
    const std::wstring face = L"\xD83D\xDE00";
    const std::wstring text = L"a" + face + L"b";
    Set(text, 1, 1);
    // The pair fills positions 1 and 2, so one step to the right goes from 1 to 3.
    Press(box_, VK_RIGHT);
    EXPECT_EQ(SelectionOf(box_), (Selection{3, 3}));
    Press(box_, VK_LEFT);
    EXPECT_EQ(SelectionOf(box_), (Selection{1, 1}));
    Press(box_, VK_RIGHT, true);
    EXPECT_EQ(SelectionOf(box_), (Selection{1, 3}));
    // Asked to stand inside the pair, the caret goes to its start.
    SendMessageW(box_, EM_SETSEL, 2, 2);
    EXPECT_EQ(SelectionOf(box_), (Selection{1, 1}));
    SendMessageW(box_, EM_SETSEL, 0, 2);
    EXPECT_EQ(SelectionOf(box_), (Selection{0, 1}));
    Set(text, 3, 3);
    Type(box_, L"\b");
    EXPECT_EQ(Text(), L"ab");
    Set(text, 1, 1);
    Press(box_, VK_DELETE);
    EXPECT_EQ(Text(), L"ab");
}

TEST_F(LongEditTest, ReadOnlyRefusesEditsButNotCopiesOrProgramChanges) {
    Set(L"abc", 0, 2);
    EXPECT_TRUE(SendMessageW(box_, EM_SETREADONLY, TRUE, 0));
    EXPECT_TRUE(GetWindowLongPtrW(box_, GWL_STYLE) & ES_READONLY);
    // Something other than "ab", so the check below proves that WM_CUT did copy the selection.
    SetClipboardText(L"kept");
    Type(box_, L"x\b");
    Press(box_, VK_DELETE);
    SendMessageW(box_, WM_CUT, 0, 0); // copies only
    EXPECT_EQ(ClipboardText(), L"ab");
    SendMessageW(box_, WM_PASTE, 0, 0);
    SendMessageW(box_, WM_CLEAR, 0, 0);
    EXPECT_EQ(Text(), L"abc");
    // EM_REPLACESEL is the program's own change and goes in while the box is read-only; "Z" takes
    // the place of the selected "ab".
    SendMessageW(box_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"Z"));
    EXPECT_EQ(Text(), L"Zc");
    SendMessageW(box_, EM_SETREADONLY, FALSE, 0);
    EXPECT_FALSE(GetWindowLongPtrW(box_, GWL_STYLE) & ES_READONLY);
}

// WM_COPY answers whether the clipboard took the text: a hold of a moment is waited out, a long
// one leaves the clipboard as it was, and a cut then keeps its text.
TEST_F(LongEditTest, CopyWaitsOutABriefHoldOnTheClipboardAndReportsALongOne) {
    Set(L"abc", 0, 2);
    SetClipboardText(L"kept");
    {
        ClipboardHolder holder;
        ASSERT_TRUE(holder.Holds());
        // SendMessageW returns only when the copy has finished, so the release has to be arranged
        // beforehand and happen while WM_COPY is still trying.
        holder.ReleaseAfter(150);
        EXPECT_TRUE(SendMessageW(box_, WM_COPY, 0, 0));
    }
    EXPECT_EQ(ClipboardText(), L"ab");

    SetClipboardText(L"kept");
    {
        ClipboardHolder holder;
        ASSERT_TRUE(holder.Holds());
        // This holder has no release arranged and keeps the clipboard until the block ends, so
        // both the copy and the cut run out of patience. The clipboard can be read only after the
        // block.
        EXPECT_FALSE(SendMessageW(box_, WM_COPY, 0, 0));
        EXPECT_FALSE(SendMessageW(box_, WM_CUT, 0, 0));
    }
    EXPECT_EQ(ClipboardText(), L"kept");
    EXPECT_EQ(Text(), L"abc");
    // An empty selection has nothing to copy, which is no failure.
    Set(L"abc", 1, 1);
    EXPECT_TRUE(SendMessageW(box_, WM_COPY, 0, 0));
}

// What an input method reads back through WM_IME_REQUEST for re-conversion or document feed.
struct Reconversion {
    // `compositionStart` counts characters from the start of `text`, not bytes as RECONVERTSTRING
    // does.
    std::wstring text;
    std::wstring composition;
    std::size_t compositionStart;
};

// Asks twice, as an input method does: first with a null pointer for the size needed, then with a
// buffer of that size to fill. An answer smaller than the structure itself counts as a refusal and
// comes back as "<refused>", which no test text contains.
Reconversion AskIme(HWND box, WPARAM request) {
    const LRESULT size = SendMessageW(box, WM_IME_REQUEST, request, 0);
    if (size < static_cast<LRESULT>(sizeof(RECONVERTSTRING))) return {L"<refused>", {}, 0};
    std::vector<BYTE> buffer(static_cast<std::size_t>(size));
    auto* reconvert = reinterpret_cast<RECONVERTSTRING*>(buffer.data());
    // The caller states the buffer's size here before the second request.
    reconvert->dwSize = static_cast<DWORD>(size);
    EXPECT_EQ(SendMessageW(box, WM_IME_REQUEST, request, reinterpret_cast<LPARAM>(reconvert)),
              size);
    // The string's offset is in bytes from the start of the structure, but its length is in
    // characters.
    const auto* chars = reinterpret_cast<const wchar_t*>(buffer.data() + reconvert->dwStrOffset);
    const std::wstring text(chars, reconvert->dwStrLen);
    // The composition's offset is in bytes from the start of the string, so 6 stands for character
    // 3. The target range must be the same as the composition's.
    const std::size_t start = reconvert->dwCompStrOffset / sizeof(wchar_t);
    EXPECT_EQ(reconvert->dwTargetStrOffset, reconvert->dwCompStrOffset);
    EXPECT_EQ(reconvert->dwTargetStrLen, reconvert->dwCompStrLen);
    return {text, text.substr(start, reconvert->dwCompStrLen), start};
}

// Re-conversion hands over the selection within the text around it, and takes back the range
// the input method settles on; document feed gives the text as it is around the caret.
TEST_F(LongEditTest, AnInputMethodReconvertsTheSelectionAndReadsTheTextAroundIt) {
    // Characters 3 and 4 are 晴れ.
    Set(L"今日は晴れです", 3, 5);
    const Reconversion selection = AskIme(box_, IMR_RECONVERTSTRING);
    EXPECT_EQ(selection.text, L"今日は晴れです");
    EXPECT_EQ(selection.composition, L"晴れ");

    // The input method widens it to 晴れです.
    const LRESULT size = SendMessageW(box_, WM_IME_REQUEST, IMR_RECONVERTSTRING, 0);
    std::vector<BYTE> buffer(static_cast<std::size_t>(size));
    auto* confirm = reinterpret_cast<RECONVERTSTRING*>(buffer.data());
    confirm->dwSize = static_cast<DWORD>(size);
    // Fills in the whole structure, so changing the one length below is enough to widen the range
    // from 3 to 5 into 3 to 7.
    SendMessageW(box_, WM_IME_REQUEST, IMR_RECONVERTSTRING, reinterpret_cast<LPARAM>(confirm));
    confirm->dwCompStrLen = 4;
    EXPECT_TRUE(SendMessageW(box_, WM_IME_REQUEST, IMR_CONFIRMRECONVERTSTRING,
                             reinterpret_cast<LPARAM>(confirm)));
    EXPECT_EQ(SelectionOf(box_), (Selection{3, 7}));

    // The composition will replace the selection: the feed leaves it out.
    Set(L"今日は晴れです", 3, 5);
    const Reconversion feed = AskIme(box_, IMR_DOCUMENTFEED);
    // The selected 晴れ is missing, and the empty composition stands at 3, where it was.
    EXPECT_EQ(feed.text, L"今日はです");
    EXPECT_EQ(feed.compositionStart, 3u);
    EXPECT_EQ(feed.composition, L"");

    // A text of a million characters: only the part around the caret, never half a pair.
    std::wstring longText(500000, L'あ');
    longText += L"\xD83D\xDE00";
    longText += std::wstring(500000, L'い');
    // 256 characters before the caret start at the pair's low half, which is left out.
    Set(longText, 500257, 500257);
    const Reconversion around = AskIme(box_, IMR_RECONVERTSTRING);
    EXPECT_EQ(around.text, std::wstring(511, L'い'));
    EXPECT_EQ(around.compositionStart, 255u);

    // A read-only box offers nothing to re-convert.
    Set(L"abc", 0, 3);
    SendMessageW(box_, EM_SETREADONLY, TRUE, 0);
    EXPECT_EQ(AskIme(box_, IMR_RECONVERTSTRING).text, L"<refused>");
    SendMessageW(box_, EM_SETREADONLY, FALSE, 0);
}

// The composition and candidate windows go at the caret, the candidates below its line, and a
// character's place is where the caret is on the screen.
TEST_F(LongEditTest, AnInputMethodPlacesItsWindowsAtTheCaret) {
    Set(L"abcdef", 3, 3);
    const LRESULT place = SendMessageW(box_, EM_POSFROMCHAR, 3, 0);
    const POINT caret{static_cast<short>(LOWORD(place)), static_cast<short>(HIWORD(place))};

    COMPOSITIONFORM composition{};
    EXPECT_TRUE(SendMessageW(box_, WM_IME_REQUEST, IMR_COMPOSITIONWINDOW,
                             reinterpret_cast<LPARAM>(&composition)));
    EXPECT_EQ(composition.dwStyle, static_cast<DWORD>(CFS_POINT));
    EXPECT_EQ(composition.ptCurrentPos.x, caret.x);
    EXPECT_EQ(composition.ptCurrentPos.y, caret.y);

    CANDIDATEFORM candidates{};
    EXPECT_TRUE(SendMessageW(box_, WM_IME_REQUEST, IMR_CANDIDATEWINDOW,
                             reinterpret_cast<LPARAM>(&candidates)));
    // CFS_EXCLUDE makes rcArea the area the candidate window must not cover, here the caret's
    // line. The window's own place is the bottom edge of that area, so it opens directly below the
    // text.
    EXPECT_EQ(candidates.dwStyle, static_cast<DWORD>(CFS_EXCLUDE));
    EXPECT_EQ(candidates.ptCurrentPos.x, caret.x);
    EXPECT_GT(candidates.ptCurrentPos.y, caret.y);
    EXPECT_LE(candidates.rcArea.top, caret.y);
    EXPECT_EQ(candidates.rcArea.bottom, candidates.ptCurrentPos.y);

    IMECHARPOSITION character{};
    // The structure's size is set before asking. The character position stays 0, and the answer is
    // expected at the caret.
    character.dwSize = sizeof character;
    EXPECT_TRUE(SendMessageW(box_, WM_IME_REQUEST, IMR_QUERYCHARPOSITION,
                             reinterpret_cast<LPARAM>(&character)));
    // The composition and candidate forms use client coordinates, but IMECHARPOSITION is in screen
    // coordinates, so the caret has to be converted before comparing.
    POINT onScreen = caret;
    ClientToScreen(box_, &onScreen);
    EXPECT_EQ(character.pt.x, onScreen.x);
    EXPECT_EQ(character.pt.y, onScreen.y);
    EXPECT_GT(character.cLineHeight, 0u);
    RECT box{};
    GetWindowRect(box_, &box);
    EXPECT_TRUE(PtInRect(&character.rcDocument, onScreen));
    EXPECT_TRUE(character.rcDocument.left >= box.left && character.rcDocument.right <= box.right);

    LOGFONTW font{};
    EXPECT_TRUE(
        SendMessageW(box_, WM_IME_REQUEST, IMR_COMPOSITIONFONT, reinterpret_cast<LPARAM>(&font)));
    EXPECT_NE(font.lfHeight, 0);
}

TEST_F(LongEditTest, TheParentHearsOfEveryChangeOnce) {
    struct Case {
        const char* name;
        std::function<void(HWND)> action;
        std::vector<WORD> heard;
    };
    const std::vector<WORD> changed = {EN_UPDATE, EN_CHANGE};
    // Each action starts from "abc" with "ab" selected and no limit. The last one lowers the limit
    // to 3, so the typed x is refused with EN_MAXTEXT alone and without EN_UPDATE or EN_CHANGE.
    const Case cases[] = {
        {"set text", [](HWND box) { SetWindowTextW(box, L"xyz"); }, changed},
        {"replace", [](HWND box) { SendMessageW(box, EM_REPLACESEL, TRUE, (LPARAM)L"x"); },
         changed},
        {"type", [](HWND box) { SendMessageW(box, WM_CHAR, L'x', 1); }, changed},
        {"cut", [](HWND box) { SendMessageW(box, WM_CUT, 0, 0); }, changed},
        {"clear", [](HWND box) { SendMessageW(box, WM_CLEAR, 0, 0); }, changed},
        {"select", [](HWND box) { SendMessageW(box, EM_SETSEL, 0, 1); }, {}},
        {"copy", [](HWND box) { SendMessageW(box, WM_COPY, 0, 0); }, {}},
        {"move", [](HWND box) { Press(box, VK_END); }, {}},
        {"replace nothing with nothing",
         [](HWND box) {
             SendMessageW(box, EM_SETSEL, 1, 1);
             SendMessageW(box, EM_REPLACESEL, TRUE, (LPARAM)L"");
         },
         {}},
        {"type past the limit",
         [](HWND box) {
             SendMessageW(box, EM_SETLIMITTEXT, 3, 0);
             SendMessageW(box, EM_SETSEL, 3, 3);
             SendMessageW(box, WM_CHAR, L'x', 1);
         },
         {EN_MAXTEXT}},
    };
    for (const Case& c : cases) {
        Set(L"abc", 0, 2);
        SendMessageW(box_, EM_SETLIMITTEXT, 0, 0);
        c.action(box_);
        EXPECT_EQ(notifications_, c.heard) << c.name;
    }
    EXPECT_EQ(Text(), L"abc"); // the limit held
    EXPECT_EQ(SendMessageW(box_, EM_GETLIMITTEXT, 0, 0), 3);
    SendMessageW(box_, EM_SETLIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessageW(box_, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);

    // A paste cut short by the limit keeps what fits.
    SendMessageW(box_, EM_SETLIMITTEXT, 5, 0);
    SetClipboardText(L"wxyz");
    SendMessageW(box_, EM_SETSEL, 3, 3);
    SendMessageW(box_, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(), L"abcwx");

    notifications_.clear();
    SetFocus(box_);
    SetFocus(host_);
    EXPECT_EQ(notifications_, (std::vector<WORD>{EN_SETFOCUS, EN_KILLFOCUS}));
}

TEST_F(LongEditTest, ThePaintTakesTheParentsColoursAndHidesTheSelectionWithoutFocus) {
    Set(L"82A0 41 82A0 41", 0, -1);
    // The focus leaves the box before the first picture, since a focused box paints its selection
    // in the highlight colour.
    SetFocus(host_);
    colourMessages_.clear();
    std::vector<COLORREF> pixels = Printed(box_);
    // One paint asks the parent for its colours exactly once.
    EXPECT_EQ(colourMessages_, (std::vector<UINT>{WM_CTLCOLOREDIT}));
    EXPECT_TRUE(HasPixel(pixels, [](COLORREF c) { return c == kHostBack; }));
    EXPECT_TRUE(HasPixel(pixels, IsReddish));
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_FALSE(HasPixel(pixels, [&](COLORREF c) { return c == highlight; }));

    SetFocus(box_);
    EXPECT_TRUE(HasPixel(Printed(box_), [&](COLORREF c) { return c == highlight; }));
    SetFocus(host_);
    SetWindowLongPtrW(box_, GWL_STYLE, GetWindowLongPtrW(box_, GWL_STYLE) | ES_NOHIDESEL);
    EXPECT_TRUE(HasPixel(Printed(box_), [&](COLORREF c) { return c == highlight; }));

    // Read-only and disabled boxes ask as EDIT does, with WM_CTLCOLORSTATIC.
    colourMessages_.clear();
    SendMessageW(box_, EM_SETREADONLY, TRUE, 0);
    Printed(box_);
    // Made editable again before it is disabled, so that the second WM_CTLCOLORSTATIC comes from
    // the disabled state alone.
    SendMessageW(box_, EM_SETREADONLY, FALSE, 0);
    EnableWindow(box_, FALSE);
    pixels = Printed(box_);
    EXPECT_EQ(colourMessages_, (std::vector<UINT>{WM_CTLCOLORSTATIC, WM_CTLCOLORSTATIC}));
    EXPECT_FALSE(HasPixel(pixels, IsReddish)); // greyed text
}

TEST_F(LongEditTest, TheMousePlacesTheCaretAndSelects) {
    Set(L"ab cd.ef ghijklmn", 0, 0);
    // One pixel right of a character's left edge is nearer to that edge than to the next, so the
    // caret goes before the character. One pixel left of character 7, as in the click below,
    // rounds to 7 as well.
    Click(XOf(4) + 1);
    EXPECT_EQ(GetFocus(), box_);
    EXPECT_EQ(SelectionOf(box_), (Selection{4, 4}));
    // A click with Shift keeps the anchor at 4 and moves only the caret.
    Click(XOf(7) - 1, MK_SHIFT);
    EXPECT_EQ(SelectionOf(box_), (Selection{4, 7}));
    Click(XOf(12) + 1);
    EXPECT_EQ(SelectionOf(box_), (Selection{12, 12}));
    // Right of the text: its end.
    RECT client{};
    GetClientRect(box_, &client);
    Click(client.right - 2);
    EXPECT_EQ(SelectionOf(box_), (Selection{17, 17}));

    // The capture keeps mouse moves coming to the box while the pointer is outside it, so it has
    // to last from the press to the release.
    Mouse(WM_LBUTTONDOWN, XOf(2), MK_LBUTTON);
    EXPECT_EQ(GetCapture(), box_);
    Mouse(WM_MOUSEMOVE, XOf(6), MK_LBUTTON);
    EXPECT_EQ(SelectionOf(box_), (Selection{2, 6}));
    Mouse(WM_LBUTTONUP, XOf(6));
    EXPECT_EQ(GetCapture(), nullptr);
    Mouse(WM_MOUSEMOVE, XOf(8));
    EXPECT_EQ(SelectionOf(box_), (Selection{2, 6})); // the drag ended with the button

    // A double click takes the word under it.
    Mouse(WM_LBUTTONDOWN, XOf(3) + 2, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, XOf(3) + 2);
    Mouse(WM_LBUTTONDBLCLK, XOf(3) + 2, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, XOf(3) + 2);
    EXPECT_EQ(SelectionOf(box_), (Selection{3, 5}));
}

TEST_F(LongEditTest, ADragPastTheRightEdgeScrollsAndSelectsOn) {
    std::wstring text;
    while (text.size() < 3000)
        text += L"82A0 41 ";
    Set(text, 0, 0);
    RECT client{};
    GetClientRect(box_, &client);
    Mouse(WM_LBUTTONDOWN, XOf(0), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, client.right + 40, MK_LBUTTON);
    const Selection first = SelectionOf(box_);
    EXPECT_EQ(first.low, 0u);
    // The timer's ticks are sent by hand, so the scrolling does not depend on real time or on a
    // message loop.
    for (int tick = 0; tick < 5; ++tick)
        SendMessageW(box_, WM_TIMER, 1, 0);
    const Selection later = SelectionOf(box_);
    EXPECT_EQ(later.low, 0u);
    EXPECT_GT(later.high, first.high);
    // For a one-line box this message answers the first visible character, so anything above 0
    // means that the view has scrolled.
    EXPECT_GT(SendMessageW(box_, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    Mouse(WM_LBUTTONUP, client.right + 40);
    EXPECT_EQ(GetCapture(), nullptr);
    // With the button up, a late tick must neither scroll nor select.
    SendMessageW(box_, WM_TIMER, 1, 0);
    EXPECT_EQ(SelectionOf(box_), later);
}

// Typing on at the end of a line longer than the box: the view jumps ahead, leaving room past
// the end, and the next characters fill that room without moving it at every key.
TEST_F(LongEditTest, TypingAtTheEndOfALongLineScrollsInJumps) {
    Set(std::wstring(400, L'x'), 400, 400);
    int moves = 0;
    LRESULT first = SendMessageW(box_, EM_GETFIRSTVISIBLELINE, 0, 0);
    for (int k = 0; k < 20; ++k) {
        SendMessageW(box_, WM_CHAR, L'y', 1);
        const LRESULT now = SendMessageW(box_, EM_GETFIRSTVISIBLELINE, 0, 0);
        if (now != first) ++moves;
        first = now;
    }
    EXPECT_EQ(Text(), std::wstring(400, L'x') + std::wstring(20, L'y'));
    // The 20 typed characters may move the view three times at most; scrolling at every key would
    // make it 20.
    EXPECT_LE(moves, 3);
}

// Chooses an item of the box's context menu by its key, as a user would with the menu open.
// Escape follows, so that a greyed item leaves the menu anyway.
void ChooseFromContextMenu(HWND box, wchar_t key) {
    // The keys are posted before the menu opens because WM_CONTEXTMENU does not return while the
    // menu is up. The menu's own loop takes them from the queue.
    PostMessageW(box, WM_CHAR, key, 1);
    PostMessageW(box, WM_KEYDOWN, VK_ESCAPE, 1);
    // -1 in place of a screen position says that the menu was asked for from the keyboard.
    SendMessageW(box, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(box), -1);
    // Takes out what the menu left in the queue, such as the Escape after an item has already
    // closed it, so that it cannot reach the next case.
    PumpMessages();
}

TEST_F(LongEditTest, TheContextMenuOffersWhatCanBeDoneNow) {
    struct Case {
        const char* name;
        int anchor, caret;
        bool readOnly;
        wchar_t key;
        std::wstring text;
        Selection selection;
        std::wstring clipboard;
    };
    // Paste puts the 4 characters of "kept" in at 1, so the caret ends at 5. In the refused cases
    // the text, the selection and the clipboard all stay as they were.
    const Case cases[] = {
        {"select all", 1, 1, false, L'a', L"abc", {0, 3}, L"kept"},
        {"copy", 0, 1, false, L'c', L"abc", {0, 1}, L"a"},
        {"cut", 0, 1, false, L't', L"bc", {0, 0}, L"a"},
        {"delete", 0, 2, false, L'd', L"c", {0, 0}, L"kept"},
        {"paste", 1, 1, false, L'p', L"akeptbc", {5, 5}, L"kept"},
        {"no cut while read-only", 0, 1, true, L't', L"abc", {0, 1}, L"kept"},
        {"no paste while read-only", 1, 1, true, L'p', L"abc", {1, 1}, L"kept"},
        {"no copy without a selection", 1, 1, false, L'c', L"abc", {1, 1}, L"kept"},
    };
    for (const Case& c : cases) {
        Set(L"abc", c.anchor, c.caret);
        SendMessageW(box_, EM_SETREADONLY, c.readOnly, 0);
        SetClipboardText(L"kept");
        ChooseFromContextMenu(box_, c.key);
        EXPECT_EQ(Text(), c.text) << c.name;
        EXPECT_EQ(SelectionOf(box_), c.selection) << c.name;
        EXPECT_EQ(ClipboardText(), c.clipboard) << c.name;
    }
    SendMessageW(box_, EM_SETREADONLY, FALSE, 0);
    Set(L"abc", 0, 1);
    // Gives the undo item something to undo: "x" over the selected "a" makes "xbc", and the menu
    // brings "abc" back.
    Type(box_, L"x");
    ChooseFromContextMenu(box_, L'u');
    EXPECT_EQ(Text(), L"abc");
}

// The main window's boxes.
class LongEditInFormTest : public testing::Test {
protected:
    void SetUp() override {
        form_ = std::make_unique<TForm1>(GetModuleHandleW(nullptr));
        form_->Show(SW_SHOWNOACTIVATE);
    }
    std::unique_ptr<TForm1> form_;
};

TEST_F(LongEditInFormTest, EveryBoxIsALongEdit) {
    for (const HWND box : {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4}) {
        wchar_t name[64] = {};
        GetClassNameW(box, name, 64);
        EXPECT_STREQ(name, kLongEditClassName);
        const LONG_PTR style = GetWindowLongPtrW(box, GWL_STYLE);
        EXPECT_TRUE(style & WS_TABSTOP);
        EXPECT_TRUE(style & ES_AUTOHSCROLL);
        EXPECT_TRUE(GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    }
}

TEST_F(LongEditInFormTest, PaintingAndMovingInMillionsOfCharactersTouchesAFewHundred) {
    std::wstring row;
    while (row.size() < 3'000'000)
        row += L"82A0 8740 41 ";
    const HWND box = form_->Edit2;
    SetWindowTextW(box, row.c_str());
    SetFocus(box);
    struct Step {
        const char* name;
        std::function<void()> action;
    };
    const Step steps[] = {
        {"paint", [&] { UpdateWindow(box); }},
        {"End", [&] { Press(box, VK_END); }},
        {"Shift+Home", [&] { Press(box, VK_HOME, true); }},
        {"Right", [&] { Press(box, VK_RIGHT); }},
        {"Ctrl+Right", [&] { Press(box, VK_RIGHT, false, true); }},
        {"select all and copy",
         [&] {
             SendMessageW(box, EM_SETSEL, 0, -1);
             SendMessageW(box, WM_COPY, 0, 0);
         }},
        {"type at the end",
         [&] {
             Press(box, VK_END);
             Type(box, L"X");
         }},
        {"whole repaint",
         [&] { RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }},
    };
    // The counter only adds up, so each step is judged by its difference from the reading before.
    std::uint64_t touched = LongEditCharactersTouched(box);
    for (const Step& step : steps) {
        step.action();
        // Carries out the repaint the step left pending, so that its cost counts towards this step
        // and not the next.
        UpdateWindow(box);
        const std::uint64_t now = LongEditCharactersTouched(box);
        EXPECT_LT(now - touched, 400u) << step.name;
        touched = now;
    }
    // Guards against a counter that stands still, with which every limit above would hold.
    EXPECT_GT(touched, 0u);
    EXPECT_EQ(WindowText(box).size(), row.size() + 1);
    // The copy ran before the "X" was typed, so the clipboard holds the row without it, while the
    // box is one character longer.
    EXPECT_EQ(ClipboardText(), row); // the copy took all of it, not what was in view
}

TEST_F(LongEditInFormTest, CutPasteAndClearInTheInputBox) {
    const HWND input = form_->Edit1;
    SetWindowTextW(input, L"あいう");
    SendMessageW(input, EM_SETSEL, 1, 2);
    SendMessageW(input, WM_CUT, 0, 0);
    EXPECT_EQ(WindowText(input), L"あう");
    EXPECT_EQ(ClipboardText(), L"い");
    EXPECT_EQ(SelectionOf(input), (Selection{1, 1}));
    // Ctrl+V keeps the first line, through the input box's own paste.
    SetClipboardText(L"い\r\nえ");
    // 0x16 is the character Ctrl+V produces. The caret was left at 1 by the cut, so "い" goes back
    // between its neighbours.
    SendMessageW(input, WM_CHAR, 0x16, 1);
    EXPECT_EQ(WindowText(input), L"あいう");
    // Shift+Insert too; and what code page 932 lacks becomes "?".
    SetClipboardText(L"\xD83D\xDE00\nx");
    // The caret is at 2 after the paste before. The pair counts as one character and becomes a
    // single "?".
    Press(input, VK_INSERT, true);
    EXPECT_EQ(WindowText(input), L"あい?う");
    SendMessageW(input, EM_SETSEL, 0, 1);
    SendMessageW(input, WM_CLEAR, 0, 0);
    EXPECT_EQ(WindowText(input), L"い?う");
    SendMessageW(input, EM_UNDO, 0, 0);
    EXPECT_EQ(WindowText(input), L"あい?う");
    // Ctrl+X and Ctrl+C as characters, as TranslateMessage makes them.
    SendMessageW(input, EM_SETSEL, 0, 2);
    SendMessageW(input, WM_CHAR, 0x03, 1);
    EXPECT_EQ(ClipboardText(), L"あい");
    // 0x18 is Ctrl+X and cuts the "あい" that 0x03, Ctrl+C, has just copied and left selected.
    SendMessageW(input, WM_CHAR, 0x18, 1);
    EXPECT_EQ(WindowText(input), L"?う");
}

TEST_F(LongEditInFormTest, TheFanucRowPaintsRedWhileMarked) {
    SetWindowTextW(form_->Edit1, L"①あ");
    // BM_CLICK is sent, so the button's handler has finished by the time the mark is checked.
    SendMessageW(form_->Button1, BM_CLICK, 0, 0);
    ASSERT_TRUE(form_->FanucMarked());
    EXPECT_TRUE(HasPixel(Printed(form_->Edit4), IsReddish));
    // Edit3 serves as the comparison: the red belongs to the marked row and not to the boxes in
    // general.
    EXPECT_FALSE(HasPixel(Printed(form_->Edit3), IsReddish));
    SetWindowTextW(form_->Edit1, L"あ");
    // Converting a text without ① takes the mark away again, which shows that the red follows the
    // latest conversion.
    SendMessageW(form_->Button1, BM_CLICK, 0, 0);
    EXPECT_FALSE(HasPixel(Printed(form_->Edit4), IsReddish));
}

} // namespace
} // namespace quillan::win32
