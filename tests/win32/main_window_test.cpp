// The Win32 main window in this process: its controls, the radio group, Convert and the
// clipboard, the settings file, and the keys of the dialog manager. The settings file is the one
// beside this test program, as the window finds it.
#include "form_design.h"
#include "main_window.h"
#include "window_dpi.h"
#include "window_text.h"

#include "quillan/error.h"
#include "quillan/platform.h"
#include "quillan/settings.h"
#include "quillan/wide_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace quillan::win32 {
namespace {

// Returns the marker text when the clipboard cannot be opened, so a failed comparison shows the
// reason, and an empty string when the clipboard holds no Unicode text.
std::wstring ClipboardText() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return L"<no clipboard>";
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            // Copied while the block is locked and the clipboard still open. The handle belongs to
            // the clipboard, so it is unlocked here but not freed.
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// A failed ASSERT_TRUE returns from this helper alone: the test that called it goes on, marked as
// failed.
void SetClipboardText(const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The size counts the terminating NUL, which readers of CF_UNICODETEXT rely on to find the end
    // of the text.
    const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
    // Once this succeeds the system owns the block, so it must not be freed or written to
    // afterwards.
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
}

// Runs what the window posted to itself (Exit posts its close).
void PumpMessages() {
    MSG message;
    // The null window takes in every window of this thread. The loop ends when the queue is empty,
    // not at a WM_QUIT, which is removed like any other message and so cannot end a later loop.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Each test starts and ends without a settings file, and errors meant for the user are collected
// in shown_ instead of opening a box that would block the run.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        RemoveSettings();
        SetExceptionDisplay(
            [this](const std::exception& error) { shown_.emplace_back(error.what()); });
    }
    void TearDown() override {
        // The window goes first, while the display callback can still record into shown_ and
        // before the settings file is removed, so nothing it might report or write on its way out
        // is left behind.
        form_.reset();
        SetExceptionDisplay(nullptr);
        RemoveSettings();
    }

    void WriteSettings(const std::string& content) {
        // Binary mode keeps the \r\n of the tests as written. The temporary stream closes at the
        // end of the statement, so the content is on disk before a window is opened.
        std::ofstream(settingsPath_, std::ios::binary) << content;
    }
    // A missing file reads as an empty string, so a test sees it as a mismatch and not as an
    // error. Binary mode lets the line ends be compared exactly.
    std::string ReadSettings() const {
        std::ifstream in(settingsPath_, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    void RemoveSettings() {
        // Undoes what single tests leave at this path: the read-only attribute would make the
        // removal fail, and a folder in place of the file needs RemoveDirectoryW. Whichever call
        // does not apply fails without effect.
        SetFileAttributesW(platform::WideFromUtf8(settingsPath_).c_str(), FILE_ATTRIBUTE_NORMAL);
        std::remove(settingsPath_.c_str());
        RemoveDirectoryW(platform::WideFromUtf8(settingsPath_).c_str());
    }

    // Builds the window and shows it without taking the focus from anything.
    TForm1& Open() {
        // The assignment builds the new window before it destroys one still held, so a test that
        // opens several resets form_ between them.
        form_ = std::make_unique<TForm1>(GetModuleHandleW(nullptr));
        form_->Show(SW_SHOWNOACTIVATE);
        return *form_;
    }

    // The order here fixes the positions in Ticked and TabStops: the buttons for Flg 1, 2 and 3,
    // then the one for Flg 0.
    std::vector<HWND> Radios() const {
        return {form_->RadioButton1, form_->RadioButton2, form_->RadioButton3, form_->RadioButton4};
    }
    std::vector<bool> Ticked() const {
        std::vector<bool> ticked;
        for (const HWND radio : Radios())
            ticked.push_back(form_->IsChecked(radio));
        return ticked;
    }
    std::vector<bool> TabStops() const {
        std::vector<bool> stops;
        for (const HWND radio : Radios())
            stops.push_back((GetWindowLongPtrW(radio, GWL_STYLE) & WS_TABSTOP) != 0);
        return stops;
    }

    const std::string settingsPath_ = CurrentSettingsPath();
    std::unique_ptr<TForm1> form_;
    std::vector<std::string> shown_; // what went to the error box
};

TEST_F(MainWindowTest, OpensWithTheDesignsControlsAtTheWindowsDpi) {
    TForm1& form = Open();
    EXPECT_EQ(WindowText(form.Handle()), L"Quillan Ver1.06");
    EXPECT_EQ(form.Version, L"1.06");

    const UINT dpi = WindowDpi(form.Handle());
    RECT client{};
    GetClientRect(form.Handle(), &client);
    // The client area is compared, not the whole window, because the frame's size comes from the
    // system and not from the design.
    EXPECT_EQ(client.right, ScaleToDpi(kClientWidth, dpi));
    EXPECT_EQ(client.bottom, ScaleToDpi(kClientHeight, dpi));

    for (const ControlDesign& control : FormControls()) {
        const HWND handle = GetDlgItem(form.Handle(), control.id);
        ASSERT_NE(handle, nullptr);
        RECT bounds{};
        GetWindowRect(handle, &bounds);
        // Turns screen coordinates into the form's client coordinates. The count of 2 treats the
        // RECT as its two corner points.
        MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&bounds), 2);
        const PixelRect expected = ScaledBounds(control, dpi);
        EXPECT_EQ((PixelRect{bounds.left, bounds.top, bounds.right - bounds.left,
                             bounds.bottom - bounds.top}),
                  expected);
        EXPECT_EQ(WindowText(handle), control.caption ? control.caption : L"");
    }
    // No box has a length limit of its own.
    for (const HWND box : {form.Edit1, form.Edit2, form.Edit3, form.Edit4})
        EXPECT_GE(SendMessageW(box, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
    // Fixed size with a minimise box and no maximise box.
    const LONG_PTR style = GetWindowLongPtrW(form.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
}

// GetObjectW copies the font's description, and the font stays the control's own. The zeroed
// result remains if the control reports no font.
LOGFONTW FontOf(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font;
}

TEST_F(MainWindowTest, LabelsAreFixedPitchAndTheNoCopyChoiceIsRedAndBold) {
    TForm1& form = Open();
    const LOGFONTW window = FontOf(form.Edit1);
    EXPECT_STREQ(window.lfFaceName, L"ＭＳ Ｐゴシック");
    EXPECT_EQ(window.lfHeight, -12);
    EXPECT_EQ(window.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(window.lfWeight, FW_NORMAL);
    for (const HWND label : {form.Label1, form.Label2, form.Label3}) {
        const LOGFONTW fixed = FontOf(label);
        EXPECT_STREQ(fixed.lfFaceName, L"ＭＳ ゴシック");
        // The two lowest bits hold the pitch and the higher ones the font family, so the mask
        // leaves the family out of the comparison.
        EXPECT_EQ(fixed.lfPitchAndFamily & 3, FIXED_PITCH);
    }
    const LOGFONTW red = FontOf(form.RadioButton4);
    EXPECT_STREQ(red.lfFaceName, L"ＭＳ Ｐゴシック");
    EXPECT_EQ(red.lfWeight, FW_BOLD);

    // The colours the window hands to its static controls as they draw.
    const HDC dc = GetDC(form.Handle());
    // The handler sets the text colour on the device context it is given, so the test can pass its
    // own and read the colour back without any painting.
    SendMessageW(form.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(form.RadioButton4));
    EXPECT_EQ(GetTextColor(dc), RGB(255, 0, 0));
    SendMessageW(form.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(form.Label1));
    // The same context is still red from the message before, so this also shows that the handler
    // sets the colour for ordinary labels and does not just leave it alone.
    EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT));
    ReleaseDC(form.Handle(), dc);
}

TEST_F(MainWindowTest, MovingToAScreenOfAnotherDpiScalesTheLayoutAndFonts) {
    TForm1& form = Open();
    RECT suggested{100, 80, 700, 600};
    // Sent by hand, so no second screen is needed: 144 dpi is 150 % of 96. The window takes its
    // corner from the suggested rectangle, but its client size from the scaled design.
    SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    RECT client{};
    GetClientRect(form.Handle(), &client);
    EXPECT_EQ(client.right, 543);  // 362 x 1.5
    EXPECT_EQ(client.bottom, 371); // 247 x 1.5, rounded
    EXPECT_EQ(form.Left(), 100);
    EXPECT_EQ(form.Top(), 80);
    for (const ControlDesign& control : FormControls()) {
        const HWND handle = GetDlgItem(form.Handle(), control.id);
        RECT bounds{};
        GetWindowRect(handle, &bounds);
        MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&bounds), 2);
        EXPECT_EQ((PixelRect{bounds.left, bounds.top, bounds.right - bounds.left,
                             bounds.bottom - bounds.top}),
                  ScaledBounds(control, 144));
        // 12 pixels x 1.5 = 18; a negative lfHeight asks for a character height instead of a cell
        // height.
        EXPECT_EQ(FontOf(handle).lfHeight, -18);
    }
}

TEST_F(MainWindowTest, WithoutSettingsOpensAtTenTenWithTheNoCopyButtonTicked) {
    TForm1& form = Open();
    EXPECT_EQ(form.Left(), 10);
    EXPECT_EQ(form.Top(), 10);
    EXPECT_EQ(form.Flg, 0);
    EXPECT_EQ(Ticked(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(TabStops(), (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(shown_.empty());
}

TEST_F(MainWindowTest, StoredChoiceTicksItsButtonAndOthersTickNone) {
    // 0 ticks the last button, while 7 and -1 belong to no button: they tick none, yet Flg keeps
    // them as read.
    const std::pair<int, std::vector<bool>> cases[] = {
        {1, {true, false, false, false}},  {2, {false, true, false, false}},
        {3, {false, false, true, false}},  {0, {false, false, false, true}},
        {7, {false, false, false, false}}, {-1, {false, false, false, false}},
    };
    for (const auto& [flg, ticked] : cases) {
        WriteSettings("[Main]\r\nLeft=120\r\nTop=-40\r\nFlg=" + std::to_string(flg) + "\r\n");
        TForm1& form = Open();
        EXPECT_EQ(form.Flg, flg);
        EXPECT_EQ(Ticked(), ticked) << flg;
        EXPECT_EQ(TabStops(), ticked) << flg; // only a ticked button is a tab stop
        EXPECT_EQ(form.Left(), 120);
        EXPECT_EQ(form.Top(), -40);
        // Gone before the next case writes its file, so that two windows never live at once.
        form_.reset();
    }
}

TEST_F(MainWindowTest, RadioHandlerRunsOnlyWhenTheTickedButtonChanges) {
    TForm1& form = Open();
    SendMessageW(form.RadioButton3, BM_CLICK, 0, 0);
    EXPECT_EQ(form.Flg, 3);
    EXPECT_EQ(Ticked(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(TabStops(), (std::vector<bool>{false, false, true, false}));
    // A click on the ticked button runs no handler: a changed Flg stays.
    form.Flg = 9;
    // 9 belongs to no button, so a handler that ran would be caught putting 3 back. SetChecked on
    // the ticked button is held to the same rule, and on another button it does run the handler.
    SendMessageW(form.RadioButton3, BM_CLICK, 0, 0);
    EXPECT_EQ(form.Flg, 9);
    form.SetChecked(form.RadioButton3);
    EXPECT_EQ(form.Flg, 9);
    form.SetChecked(form.RadioButton1);
    EXPECT_EQ(form.Flg, 1);
}

TEST_F(MainWindowTest, ConvertFillsTheRowsAndCopiesTheChosenOne) {
    struct Case {
        int flg;
        std::wstring clipboard;
    };
    // あ is 82A0 in Shift_JIS and 2422 in JIS; the third row is 4000 hex above the second, 2422 +
    // 4000 = 6422. A is 41 in each row, and every group ends in a space. Flg 0 and 4 copy nothing.
    const Case cases[] = {
        {1, L"82A0 41 "}, {2, L"2422 41 "}, {3, L"6422 41 "}, {0, L"kept"}, {4, L"kept"}};
    TForm1& form = Open();
    for (const Case& c : cases) {
        // Known text goes in before each case, so that "kept" afterwards proves the clipboard was
        // left alone.
        SetClipboardText(L"kept");
        form.Flg = c.flg;
        SetWindowTextW(form.Edit1, L"あA");
        SendMessageW(form.Button1, BM_CLICK, 0, 0);
        SendMessageW(form.Button1, BM_CLICK, 0, 0); // replaced, not appended
        EXPECT_EQ(WindowText(form.Edit1), L"あA");
        EXPECT_EQ(WindowText(form.Edit2), L"82A0 41 ");
        EXPECT_EQ(WindowText(form.Edit3), L"2422 41 ");
        EXPECT_EQ(WindowText(form.Edit4), L"6422 41 ");
        EXPECT_EQ(ClipboardText(), c.clipboard) << c.flg;
    }
    // The box still holds the row of the last case, so empty input has to clear it and not merely
    // add nothing.
    SetWindowTextW(form.Edit1, L"");
    SendMessageW(form.Button1, BM_CLICK, 0, 0);
    EXPECT_EQ(WindowText(form.Edit2), L"");
}

TEST_F(MainWindowTest, EveryCodeBoxShowsItsRowFromTheFirstGroup) {
    TForm1& form = Open();
    // Rows far wider than their boxes.
    SetWindowTextW(form.Edit1, std::wstring(200, L'あ').c_str());
    for (const int flg : {1, 2, 3}) {
        form.Flg = flg;
        SendMessageW(form.Button1, BM_CLICK, 0, 0);
        for (const HWND box : {form.Edit2, form.Edit3, form.Edit4}) {
            // In a single-line edit control this message gives the first visible character, in a
            // multi-line one the first visible line; 0 means the start in both.
            EXPECT_EQ(SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << flg;
        }
        // The copied box keeps its whole text selected.
        const HWND copied = flg == 1 ? form.Edit2 : flg == 2 ? form.Edit3 : form.Edit4;
        // Starts as an impossible selection, from 1 to 0, so that values the message never filled
        // in fail the checks. With 200 groups of four digits and a space, the end should be 1000.
        DWORD start = 1;
        DWORD end = 0;
        SendMessageW(copied, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthW(copied)));
    }
}

TEST_F(MainWindowTest, InputBoxTurnsWhatCodePage932LacksIntoQuestionMarks) {
    TForm1& form = Open();
    SetWindowTextW(form.Edit1, L"あ😀A");
    // The emoji is two UTF-16 units but becomes a single question mark, and already when the text
    // is set, before any Convert. The conversion then sees an ordinary ?, which is 3F.
    EXPECT_EQ(WindowText(form.Edit1), L"あ?A");
    form.Flg = 1;
    SendMessageW(form.Button1, BM_CLICK, 0, 0);
    EXPECT_EQ(WindowText(form.Edit2), L"82A0 3F 41 ");
}

TEST_F(MainWindowTest, ClearEmptiesEveryBoxAndKeepsTheChoice) {
    TForm1& form = Open();
    SendMessageW(form.RadioButton2, BM_CLICK, 0, 0);
    SetWindowTextW(form.Edit1, L"あ");
    SendMessageW(form.Button1, BM_CLICK, 0, 0);
    // Puts the focus elsewhere first, so that finding it in Edit1 afterwards shows that the clear
    // moved it.
    SetFocus(form.Button2);
    SendMessageW(form.Button2, BM_CLICK, 0, 0);
    for (const HWND box : {form.Edit1, form.Edit2, form.Edit3, form.Edit4})
        EXPECT_EQ(WindowText(box), L"");
    EXPECT_EQ(GetFocus(), form.Edit1);
    EXPECT_EQ(form.Flg, 2);
    EXPECT_EQ(Ticked(), (std::vector<bool>{false, true, false, false}));
}

TEST_F(MainWindowTest, TabGoesThroughTheDesignsOrderAndTheTickedRadioOnly) {
    TForm1& form = Open();
    SendMessageW(form.RadioButton2, BM_CLICK, 0, 0);
    // Starts after Edit1 and ends on it, so the last step also checks that the order wraps round.
    // Of the radio group only the ticked button appears.
    const std::vector<HWND> order = {form.Button1, form.Button2, form.Button3,      form.Edit2,
                                     form.Edit3,   form.Edit4,   form.RadioButton2, form.Edit1};
    HWND at = form.Edit1;
    for (const HWND next : order) {
        at = GetNextDlgTabItem(form.Handle(), at, FALSE);
        EXPECT_EQ(at, next);
    }
}

TEST_F(MainWindowTest, EnterInTheInputBoxConverts) {
    TForm1& form = Open();
    form.Flg = 2;
    SetWindowTextW(form.Edit1, L"あ");
    SetFocus(form.Edit1);
    for (const UINT message : {WM_KEYDOWN, WM_CHAR, WM_KEYUP}) {
        // The key messages carry a virtual key code and WM_CHAR a character. They go straight to
        // HandleDialogKeys, so the test needs no message loop, and each of the three must be
        // reported as handled.
        MSG key{form.Edit1, message, message == WM_CHAR ? L'\r' : VK_RETURN, 0x001C0001, 0, {}};
        EXPECT_TRUE(form.HandleDialogKeys(key));
    }
    EXPECT_EQ(WindowText(form.Edit3), L"2422 ");
    EXPECT_EQ(ClipboardText(), L"2422 ");
}

TEST_F(MainWindowTest, ClosingStoresPositionAndChoiceAsCrlfText) {
    // Both hexadecimal notations are read: 0x1E and $1E are 30. The unreadable Flg does not stop
    // the window from opening, and the click below replaces it with 3.
    WriteSettings("[Main]\r\nLeft=0x1E\r\nTop=$1E\r\nFlg=abc\r\n");
    TForm1& form = Open();
    EXPECT_EQ(form.Left(), 30);
    EXPECT_EQ(form.Top(), 30);
    SendMessageW(form.RadioButton3, BM_CLICK, 0, 0);
    SendMessageW(form.Button3, BM_CLICK, 0, 0); // Exit
    // Exit only posts the close, so the window is still there until the queue is run. The form
    // object outlives it with a null handle.
    PumpMessages();
    EXPECT_EQ(form.Handle(), nullptr);
    // Keys keep their places in the file.
    EXPECT_EQ(ReadSettings(), "[Main]\r\nLeft=30\r\nTop=30\r\nFlg=3\r\n");
    EXPECT_TRUE(shown_.empty());
}

TEST_F(MainWindowTest, AReadOnlySettingsFileIsReportedAndTheWindowStillCloses) {
    const std::string before = "[Main]\r\nLeft=50\r\nTop=60\r\nFlg=2\r\n";
    WriteSettings(before);
    SetFileAttributesW(platform::WideFromUtf8(settingsPath_).c_str(), FILE_ATTRIBUTE_READONLY);
    TForm1& form = Open();
    // Sent and not posted, so the close, with its failed write, is over when the call returns.
    SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(form.Handle(), nullptr);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], settingsPath_ + " に書き込めません");
    EXPECT_EQ(ReadSettings(), before);
}

TEST_F(MainWindowTest, LogOffStoresTheSettingsAndShowsNothing) {
    TForm1& form = Open();
    SendMessageW(form.RadioButton1, BM_CLICK, 0, 0);
    EXPECT_TRUE(SendMessageW(form.Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
    // Without an earlier file the keys are written as Top, Left, Flg; an existing file keeps its
    // own order instead.
    EXPECT_EQ(ReadSettings(), "[Main]\r\nTop=10\r\nLeft=10\r\nFlg=1\r\n");

    SetFileAttributesW(platform::WideFromUtf8(settingsPath_).c_str(), FILE_ATTRIBUTE_READONLY);
    SendMessageW(form.RadioButton2, BM_CLICK, 0, 0);
    // The write fails here as it does on closing, but nothing is shown and the answer still lets
    // the session end. The window stays, since this message only asks.
    EXPECT_TRUE(SendMessageW(form.Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
    EXPECT_TRUE(shown_.empty());
    EXPECT_NE(form.Handle(), nullptr);
}

TEST_F(MainWindowTest, AnUnreadableSettingsFileIsReportedAndTheDefaultsApply) {
    // A folder where the file should be.
    ASSERT_TRUE(CreateDirectoryW(platform::WideFromUtf8(settingsPath_).c_str(), nullptr));
    TForm1& form = Open();
    // Reported once while the window is built, which goes on to open with the same values as when
    // there is no file.
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(form.Left(), 10);
    EXPECT_EQ(form.Top(), 10);
    EXPECT_EQ(form.Flg, 0);
}

} // namespace
} // namespace quillan::win32
