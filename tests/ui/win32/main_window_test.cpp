// The Win32 main window in this process: its controls, the radio group, Convert and the
// clipboard, the settings file, and the keys of the dialog manager. The settings file is the one
// beside this test program, as the window finds it.
#include "char_table_window.h"
#include "decode_window.h"
#include "held_keys.h"
#include "input_note.h"
#include "main_window.h"
#include "menu_bar.h"
#include "message_table_window.h"
#include "test_clipboard.h"
#include "window_dpi.h"
#include "window_text.h"

#include "../common/char_table_cases.h"
#include "../common/code_row_tip_cases.h"
#include "../common/decode_cases.h"
#include "../common/fanuc_mark_cases.h"
#include "../common/main_form_cases.h"
#include "../common/settings_cases.h"

#include "quillan/char_table_text.h"
#include "quillan/cp932_text.h"
#include "quillan/error.h"
#include "quillan/platform.h"
#include "quillan/settings.h"
#include "quillan/ui/form_layout.h"
#include "quillan/ui/incoming_text.h"
#include "quillan/ui/main_form.h"
#include "quillan/ui/texts.h"
#include "quillan/wide_text.h"

#include <windows.h>

#include <commctrl.h>
#include <uxtheme.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace quillan::win32 {

using namespace ui; // the design's names
namespace {

// Runs what the window posted to itself (Exit posts its close).
void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The texts of the next message box this process shows, which it then closes with OK: the box
// runs its own message loop on the thread that called it, so a second thread answers it.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() {
        thread_ = std::thread([this] {
            for (int i = 0; i < 1000 && texts_.empty(); ++i) {
                Sleep(10);
                EnumWindows(&MessageBoxAnswerer::Look, reinterpret_cast<LPARAM>(this));
            }
        });
    }
    ~MessageBoxAnswerer() { Join(); }
    // Every static text of the box, waited for.
    std::wstring Texts() {
        Join();
        return texts_;
    }

private:
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    static BOOL CALLBACK Look(HWND window, LPARAM self) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (process != GetCurrentProcessId() || std::wstring(name) != L"#32770" ||
            !IsWindowVisible(window))
            return TRUE;
        auto* answerer = reinterpret_cast<MessageBoxAnswerer*>(self);
        EnumChildWindows(window, &MessageBoxAnswerer::Collect, self);
        if (answerer->texts_.empty()) answerer->texts_ = L"<a box without text>";
        PostMessageW(window, WM_COMMAND, IDOK, 0);
        return FALSE;
    }
    static BOOL CALLBACK Collect(HWND child, LPARAM self) {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        if (std::wstring(name) == L"Static")
            reinterpret_cast<MessageBoxAnswerer*>(self)->texts_ += WindowText(child);
        return TRUE;
    }

    std::wstring texts_;
    std::thread thread_;
};

std::wstring Wide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}
std::wstring Wide(std::string_view utf8) {
    return platform::WideFromUtf8(std::string(utf8));
}

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        RemoveSettings();
        SetExceptionDisplay(
            [this](const std::exception& error) { shown_.emplace_back(error.what()); });
    }
    void TearDown() override {
        form_.reset();
        SetExceptionDisplay(nullptr);
        RemoveSettings();
    }

    void WriteSettings(const std::string& content) {
        std::ofstream(settingsPath_, std::ios::binary) << content;
    }
    std::string ReadSettings() const {
        std::ifstream in(settingsPath_, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    void RemoveSettings() {
        SetFileAttributesW(platform::WideFromUtf8(settingsPath_).c_str(), FILE_ATTRIBUTE_NORMAL);
        std::remove(settingsPath_.c_str());
        RemoveDirectoryW(platform::WideFromUtf8(settingsPath_).c_str());
    }

    // Builds the window and shows it without taking the focus from anything.
    TForm1& Open() {
        form_ = std::make_unique<TForm1>(GetModuleHandleW(nullptr));
        form_->Show(SW_SHOWNOACTIVATE);
        return *form_;
    }

    std::vector<HWND> Radios() const {
        return {form_->RadioButton1, form_->RadioButton2, form_->RadioButton3, form_->RadioButton4};
    }
    std::vector<bool> Ticked() const {
        std::vector<bool> ticked;
        for (const HWND radio : Radios())
            ticked.push_back(form_->IsChecked(radio));
        return ticked;
    }
    // The four buttons' state with only `choice` ticked, or none.
    static std::vector<bool> Only(std::optional<Choice> choice) {
        std::vector<bool> ticked;
        for (const Choice each : kChoices)
            ticked.push_back(each == choice);
        return ticked;
    }
    HWND Radio(Choice choice) const { return Radios()[static_cast<std::size_t>(choice)]; }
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
    EXPECT_EQ(client.right, ScaleToDpi(kClientWidth, dpi));
    EXPECT_EQ(client.bottom, ScaleToDpi(kClientHeight, dpi));

    for (const ControlDesign& control : FormControls()) {
        const HWND handle = GetDlgItem(form.Handle(), control.id);
        ASSERT_NE(handle, nullptr);
        RECT bounds{};
        GetWindowRect(handle, &bounds);
        MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&bounds), 2);
        const PixelRect expected = ScaledBounds(control, dpi);
        EXPECT_EQ((PixelRect{bounds.left, bounds.top, bounds.right - bounds.left,
                             bounds.bottom - bounds.top}),
                  expected);
        EXPECT_EQ(WindowText(handle), platform::WideFromUtf8(control.caption));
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
        EXPECT_EQ(fixed.lfPitchAndFamily & 3, FIXED_PITCH);
    }
    const LOGFONTW red = FontOf(form.RadioButton4);
    EXPECT_STREQ(red.lfFaceName, L"ＭＳ Ｐゴシック");
    EXPECT_EQ(red.lfWeight, FW_BOLD);

    // The colours the window hands to its static controls as they draw.
    const HDC dc = GetDC(form.Handle());
    SendMessageW(form.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(form.RadioButton4));
    EXPECT_EQ(GetTextColor(dc), RGB(255, 0, 0));
    SendMessageW(form.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(form.Label1));
    EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT));
    ReleaseDC(form.Handle(), dc);
}

// How many of a control's pixels are strongly red, as it paints itself now.
int RedPixels(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    const HDC screen = GetDC(control);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                 PRF_CLIENT | PRF_ERASEBKGND);
    int red = 0;
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            const COLORREF pixel = GetPixel(dc, x, y);
            red += GetRValue(pixel) > 200 && GetGValue(pixel) < 80 && GetBValue(pixel) < 80;
        }
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(control, screen);
    return red;
}

// The no-copy choice keeps the theme of the three beside it and still shows its caption in red.
TEST_F(MainWindowTest, TheNoCopyChoiceIsThemedLikeTheOthersWithARedCaption) {
    TForm1& form = Open();
    EXPECT_EQ(GetWindowTheme(form.RadioButton4) != nullptr,
              GetWindowTheme(form.RadioButton1) != nullptr);
    EXPECT_GT(RedPixels(form.RadioButton4), 20);
    EXPECT_EQ(RedPixels(form.RadioButton1), 0);
}

// With high contrast on, its caption takes the system's colour, as every other one does.
TEST_F(MainWindowTest, InHighContrastTheNoCopyChoiceTakesTheSystemsColours) {
    TForm1& form = Open();
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0));
    const HIGHCONTRASTW before = contrast;
    contrast.dwFlags |= HCF_HIGHCONTRASTON;
    if (!SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof contrast, &contrast, 0))
        GTEST_SKIP() << "high contrast cannot be switched on here";
    const int redInHighContrast = RedPixels(form.RadioButton4);
    HIGHCONTRASTW restore = before;
    SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof restore, &restore, 0);
    EXPECT_EQ(redInHighContrast, 0);
}

// A tool window carries the program's icon, in the task switcher as on its caption, and is drawn
// whole again when resized, so that buttons anchored right or bottom leave no trail.
TEST_F(MainWindowTest, TheToolWindowsCarryTheProgramsIconAndRepaintWhenResized) {
    TForm1& form = Open();
    SendMessageW(form.Handle(), WM_COMMAND, MenuItemId(ui::MenuCommand::CharTable), 0);
    SendMessageW(form.Handle(), WM_COMMAND, MenuItemId(ui::MenuCommand::Decode), 0);
    SendMessageW(form.Handle(), WM_COMMAND, MenuItemId(ui::MenuCommand::MessageTable), 0);
    ASSERT_NE(form.CharTable(), nullptr);
    ASSERT_NE(form.Decoder(), nullptr);
    ASSERT_NE(form.MessageTable(), nullptr);
    for (const HWND window :
         {form.CharTable()->Handle(), form.Decoder()->Handle(), form.MessageTable()->Handle()}) {
        EXPECT_NE(GetClassLongPtrW(window, GCLP_HICON), 0) << WindowText(window);
        EXPECT_NE(GetClassLongPtrW(window, GCLP_HICONSM), 0) << WindowText(window);
        EXPECT_EQ(GetClassLongPtrW(window, GCL_STYLE) & (CS_HREDRAW | CS_VREDRAW),
                  static_cast<ULONG_PTR>(CS_HREDRAW | CS_VREDRAW))
            << WindowText(window);
    }
}

TEST_F(MainWindowTest, MovingToAScreenOfAnotherDpiScalesTheLayoutAndFonts) {
    TForm1& form = Open();
    RECT suggested{100, 80, 700, 600};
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
        EXPECT_EQ(FontOf(handle).lfHeight, -18);
    }
}

// The tool windows follow a move to a screen of another dpi as the main window does: the
// suggested rectangle, the font and every control scaled.
TEST_F(MainWindowTest, TheToolWindowsFollowAMoveToAScreenOfAnotherDpi) {
    TForm1& form = Open();
    SendMessageW(form.Handle(), WM_COMMAND, MenuItemId(ui::MenuCommand::CharTable), 0);
    SendMessageW(form.Handle(), WM_COMMAND, MenuItemId(ui::MenuCommand::Decode), 0);
    ASSERT_NE(form.CharTable(), nullptr);
    ASSERT_NE(form.Decoder(), nullptr);
    const auto moveTo144 = [](HWND window) {
        RECT frame{};
        GetWindowRect(window, &frame);
        RECT suggested{frame.left + 10, frame.top + 20,
                       frame.left + 10 + MulDiv(frame.right - frame.left, 3, 2),
                       frame.top + 20 + MulDiv(frame.bottom - frame.top, 3, 2)};
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144),
                     reinterpret_cast<LPARAM>(&suggested));
        RECT moved{};
        GetWindowRect(window, &moved);
        EXPECT_TRUE(EqualRect(&moved, &suggested));
    };
    const auto boundsIn = [](HWND window, HWND control) {
        RECT bounds{};
        GetWindowRect(control, &bounds);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&bounds), 2);
        return PixelRect{bounds.left, bounds.top, bounds.right - bounds.left,
                         bounds.bottom - bounds.top};
    };

    DecodeWindow& decode = *form.Decoder();
    EXPECT_EQ(FontOf(decode.RowBox()).lfHeight, -12);
    moveTo144(decode.Handle());
    EXPECT_EQ(boundsIn(decode.Handle(), decode.RowBox()), (PixelRect{96, 12, 612, 33}));
    EXPECT_EQ(boundsIn(decode.Handle(), decode.FanucButton()), (PixelRect{294, 57, 105, 30}));
    for (const HWND control : {decode.RowBox(), decode.JisButton(), decode.ProblemsBox()})
        EXPECT_EQ(FontOf(control).lfHeight, -18);

    CharTableWindow& table = *form.CharTable();
    moveTo144(table.Handle());
    RECT client{};
    GetClientRect(table.Handle(), &client);
    // 8 pixel margins and a 75 x 25 button at 96 dpi.
    EXPECT_EQ(boundsIn(table.Handle(), table.CopyButton()),
              (PixelRect{client.right - 12 - 113, client.bottom - 12 - 38, 113, 38}));
    EXPECT_EQ(boundsIn(table.Handle(), table.List()).left, 12);
    EXPECT_EQ(SendMessageW(table.List(), LVM_GETCOLUMNWIDTH, 0, 0), 60);
    for (const HWND control : {table.List(), table.CopyButton()})
        EXPECT_EQ(FontOf(control).lfHeight, -18);
    EXPECT_TRUE(shown_.empty());
}

TEST_F(MainWindowTest, TheStoredSettingsGiveThePlaceAndTheTickedChoice) {
    for (const cases::StoredSettings& c : cases::kStoredSettings) {
        RemoveSettings();
        if (c.file) WriteSettings(c.file);
        TForm1& form = Open();
        EXPECT_EQ(form.Left(), c.position.left) << c.name;
        EXPECT_EQ(form.Top(), c.position.top) << c.name;
        EXPECT_EQ(form.Flg, c.flg) << c.name;
        EXPECT_EQ(Ticked(), Only(c.ticked)) << c.name;
        EXPECT_EQ(TabStops(), Only(c.ticked)) << c.name; // only a ticked button is a tab stop
        form_.reset();
    }
    EXPECT_TRUE(shown_.empty());
}

TEST_F(MainWindowTest, StoredChoiceTicksItsButtonAndOthersTickNone) {
    for (const auto& [flg, choice] : cases::kShownChoices) {
        WriteSettings("[Main]\r\nLeft=120\r\nTop=40\r\nFlg=" + std::to_string(flg) + "\r\n");
        TForm1& form = Open();
        EXPECT_EQ(form.Flg, flg);
        EXPECT_EQ(Ticked(), Only(choice)) << flg;
        EXPECT_EQ(TabStops(), Only(choice)) << flg; // only a ticked button is a tab stop
        EXPECT_EQ(form.Left(), 120);
        EXPECT_EQ(form.Top(), 40);
        form_.reset();
    }
}

// A place from a second monitor that is gone: the window comes into the work area, whole.
TEST_F(MainWindowTest, AStoredPlaceOffEveryScreenComesIntoTheWorkArea) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    struct Case {
        const char* stored;
        int left; // INT_MIN: the farthest the frame fits
        int top;
    };
    const Case cases[] = {
        {"Left=120\r\nTop=40", 120, 40},
        {"Left=-300\r\nTop=40", -300, 40}, // its caption can still be grabbed
        {"Left=120\r\nTop=-40", 120, static_cast<int>(work.top)},
        {"Left=30000\r\nTop=30000", INT_MIN, INT_MIN},
        {"Left=-30000\r\nTop=-30000", static_cast<int>(work.left), static_cast<int>(work.top)},
    };
    for (const Case& c : cases) {
        WriteSettings("[Main]\r\n" + std::string(c.stored) + "\r\nFlg=1\r\n");
        TForm1& form = Open();
        RECT frame{};
        GetWindowRect(form.Handle(), &frame);
        const int farLeft = work.right - (frame.right - frame.left);
        const int farTop = work.bottom - (frame.bottom - frame.top);
        EXPECT_EQ(form.Left(), c.left == INT_MIN ? farLeft : c.left) << c.stored;
        EXPECT_EQ(form.Top(), c.top == INT_MIN ? farTop : c.top) << c.stored;
        form_.reset();
    }
}

TEST_F(MainWindowTest, RadioHandlerRunsOnlyWhenTheTickedButtonChanges) {
    TForm1& form = Open();
    for (const auto& [clicked, flg] : cases::kClickedChoices) {
        SendMessageW(Radio(clicked), BM_CLICK, 0, 0);
        EXPECT_EQ(form.Flg, flg);
    }
    SendMessageW(form.RadioButton3, BM_CLICK, 0, 0);
    EXPECT_EQ(form.Flg, 3);
    EXPECT_EQ(Ticked(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(TabStops(), (std::vector<bool>{false, false, true, false}));
    // A click on the ticked button runs no handler: a changed Flg stays.
    form.Flg = 9;
    SendMessageW(form.RadioButton3, BM_CLICK, 0, 0);
    EXPECT_EQ(form.Flg, 9);
    SendMessageW(form.RadioButton1, BM_CLICK, 0, 0);
    EXPECT_EQ(form.Flg, 1);
    // A tick the window makes itself runs no handler; the tab stop follows it, and a click on
    // that button afterwards is no change either.
    form.SetTicked(form.RadioButton2);
    EXPECT_EQ(form.Flg, 1);
    EXPECT_EQ(Ticked(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(TabStops(), (std::vector<bool>{false, true, false, false}));
    SendMessageW(form.RadioButton2, BM_CLICK, 0, 0);
    EXPECT_EQ(form.Flg, 1);
}

TEST_F(MainWindowTest, ConvertFillsTheRowsAndCopiesTheChosenOne) {
    const std::wstring input(cases::kConvertInput.begin(), cases::kConvertInput.end());
    TForm1& form = Open();
    for (const auto& [flg, copied] : cases::kConvertCopies) {
        SetClipboardText(L"kept");
        form.Flg = flg;
        SetWindowTextW(form.Edit1, input.c_str());
        SendMessageW(form.Button1, BM_CLICK, 0, 0);
        SendMessageW(form.Button1, BM_CLICK, 0, 0); // replaced, not appended
        EXPECT_EQ(WindowText(form.Edit1), input);
        for (const auto& [box, edit] : {std::pair{CodeBox::ShiftJis, form.Edit2},
                                        {CodeBox::Jis, form.Edit3},
                                        {CodeBox::Fanuc, form.Edit4}})
            EXPECT_EQ(WindowText(edit), platform::WideFromUtf8(cases::ConvertRow(box)));
        EXPECT_EQ(ClipboardText(),
                  copied ? platform::WideFromUtf8(cases::ConvertRow(*copied)) : L"kept")
            << flg;
    }
    SetWindowTextW(form.Edit1, L"");
    SendMessageW(form.Button1, BM_CLICK, 0, 0);
    EXPECT_EQ(WindowText(form.Edit2), L"");
}

// Another program holding the clipboard past the wait: the rows show, the clipboard keeps its old
// row, and a box says so before the user pastes it.
TEST_F(MainWindowTest, AConvertWhoseCopyTheClipboardRefusesSaysSo) {
    TForm1& form = Open();
    PumpMessages(); // a WM_QUIT left by an earlier window would end the box at once
    SetClipboardText(L"kept");
    form.Flg = 2;
    SetWindowTextW(form.Edit1, L"あA");
    std::wstring said;
    {
        ClipboardHolder holder;
        ASSERT_TRUE(holder.Holds());
        MessageBoxAnswerer answerer;
        SendMessageW(form.Button1, BM_CLICK, 0, 0);
        said = answerer.Texts();
    }
    EXPECT_EQ(said, platform::WideFromUtf8(text::kConvertNotCopied));
    EXPECT_EQ(WindowText(form.Edit3), L"2422 41 ");
    EXPECT_EQ(ClipboardText(), L"kept");
}

TEST_F(MainWindowTest, EveryCodeBoxShowsItsRowFromTheFirstGroup) {
    TForm1& form = Open();
    // Rows far wider than their boxes.
    SetWindowTextW(form.Edit1, std::wstring(200, L'あ').c_str());
    for (const int flg : {1, 2, 3}) {
        form.Flg = flg;
        SendMessageW(form.Button1, BM_CLICK, 0, 0);
        for (const HWND box : {form.Edit2, form.Edit3, form.Edit4}) {
            EXPECT_EQ(SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << flg;
        }
        // The copied box keeps its whole text selected.
        const HWND copied = flg == 1 ? form.Edit2 : flg == 2 ? form.Edit3 : form.Edit4;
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
    EXPECT_EQ(WindowText(form.Edit1), L"あ?A");
    form.Flg = 1;
    SendMessageW(form.Button1, BM_CLICK, 0, 0);
    EXPECT_EQ(WindowText(form.Edit2), L"82A0 3F 41 ");
}

// What is typed is fitted as it comes in: the text around it, its undo step and the view stay.
TEST_F(MainWindowTest, TypedCharactersThatCodePage932LacksBecomeQuestionMarksOneByOne) {
    TForm1& form = Open();
    const std::wstring before(300, L'x');
    SetWindowTextW(form.Edit1, before.c_str());
    SendMessageW(form.Edit1, EM_SETSEL, 150, 150);
    const LRESULT view = SendMessageW(form.Edit1, EM_GETFIRSTVISIBLELINE, 0, 0);
    // あ fits; a surrogate pair (😀), é and a lone low half do not; each is one "?".
    for (const wchar_t c : std::wstring(L"あ\xD83D\xDE00\x00E9\xDC00"
                                        L"A"))
        SendMessageW(form.Edit1, WM_CHAR, c, 1);
    EXPECT_EQ(WindowText(form.Edit1), before.substr(0, 150) + L"あ???A" + before.substr(150));
    EXPECT_EQ(SendMessageW(form.Edit1, EM_GETFIRSTVISIBLELINE, 0, 0), view);
    SendMessageW(form.Edit1, EM_UNDO, 0, 0);
    EXPECT_EQ(WindowText(form.Edit1), before);
    // A replacement from the program is fitted the same way.
    SendMessageW(form.Edit1, EM_SETSEL, 0, 3);
    SendMessageW(form.Edit1, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"😀い"));
    EXPECT_EQ(WindowText(form.Edit1).substr(0, 3), L"?いx");
}

TEST_F(MainWindowTest, APasteKeepsTheTextUpToItsFirstLineBreak) {
    TForm1& form = Open();
    for (const cases::Incoming& c : cases::kIncoming) {
        SetWindowTextW(form.Edit1, L"xyz");
        SendMessageW(form.Edit1, EM_SETSEL, 1, 2); // the paste replaces the selection
        SetClipboardText(std::wstring(c.text.begin(), c.text.end()));
        SendMessageW(form.Edit1, WM_PASTE, 0, 0);
        EXPECT_EQ(WindowText(form.Edit1), L"x" + std::wstring(c.kept.begin(), c.kept.end()) + L"z")
            << c.name;
    }
    // A clipboard without text leaves the box as it is.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    SetWindowTextW(form.Edit1, L"xyz");
    SendMessageW(form.Edit1, WM_PASTE, 0, 0);
    EXPECT_EQ(WindowText(form.Edit1), L"xyz");
}

COLORREF EditTextColour(TForm1& form, HWND box) {
    const HDC dc = GetDC(form.Handle());
    SendMessageW(form.Handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(box));
    const COLORREF colour = GetTextColor(dc);
    ReleaseDC(form.Handle(), dc);
    return colour;
}

TEST_F(MainWindowTest, CharactersAFanucControlCannotShowMarkTheFanucRowUntilACleanConvert) {
    TForm1& form = Open();
    EXPECT_EQ(SendMessageW(form.ToolTips(), TTM_GETTOOLCOUNT, 0, 0), 4); // Edit1 to Edit4
    for (const cases::FanucMark& c : cases::kFanucMarks) {
        const std::wstring input = Wide(c.input);
        SetWindowTextW(form.Edit1, input.c_str());
        SendMessageW(form.Button1, BM_CLICK, 0, 0);
        std::wstring fanucRow = WindowText(form.Edit4);
        fanucRow.pop_back(); // the row's last blank
        std::wstring sjisRow = WindowText(form.Edit2);
        sjisRow.pop_back();
        EXPECT_EQ(form.CodeBoxToolTip(form.Edit2), sjisRow) << c.name;
        EXPECT_EQ(EditTextColour(form, form.Edit2), GetSysColor(COLOR_WINDOWTEXT)) << c.name;
        if (c.listed.empty()) {
            EXPECT_FALSE(form.FanucMarked()) << c.name;
            EXPECT_EQ(form.CodeBoxToolTip(form.Edit4), fanucRow) << c.name;
            EXPECT_EQ(EditTextColour(form, form.Edit4), GetSysColor(COLOR_WINDOWTEXT)) << c.name;
            continue;
        }
        EXPECT_TRUE(form.FanucMarked()) << c.name;
        EXPECT_EQ(form.CodeBoxToolTip(form.Edit4),
                  Wide(cases::FanucMarkText(c.listed)) + L"\n\n" + fanucRow)
            << c.name;
        EXPECT_EQ(EditTextColour(form, form.Edit4), RGB(255, 0, 0)) << c.name;

        // The mark goes when the next Convert finds every character inside, and on Clear.
        SetWindowTextW(form.Edit1, Wide(cases::kFanucClean).c_str());
        SendMessageW(form.Button1, BM_CLICK, 0, 0);
        EXPECT_FALSE(form.FanucMarked()) << c.name;
        EXPECT_EQ(form.CodeBoxToolTip(form.Edit4), Wide(cases::kFanucCleanRow)) << c.name;
        EXPECT_EQ(EditTextColour(form, form.Edit4), GetSysColor(COLOR_WINDOWTEXT)) << c.name;
        SetWindowTextW(form.Edit1, input.c_str());
        SendMessageW(form.Button1, BM_CLICK, 0, 0);
        EXPECT_TRUE(form.FanucMarked()) << c.name;
        SendMessageW(form.Button2, BM_CLICK, 0, 0);
        EXPECT_FALSE(form.FanucMarked()) << c.name;
        EXPECT_EQ(form.CodeBoxToolTip(form.Edit4), L"") << c.name;
    }

    // Past fifty characters: the first fifty, then "…".
    SetWindowTextW(form.Edit1, Wide(cases::FanucMarkCapInput()).c_str());
    SendMessageW(form.Button1, BM_CLICK, 0, 0);
    std::vector<std::wstring> lines;
    std::wistringstream tip(form.CodeBoxToolTip(form.Edit4));
    for (std::wstring line; std::getline(tip, line);)
        lines.push_back(line);
    ASSERT_GT(lines.size(), cases::kFanucMarkCapListed + 1);
    EXPECT_EQ(lines[cases::kFanucMarkCapListed], Wide(cases::kFanucMarkCapLastListed));
    EXPECT_EQ(lines[cases::kFanucMarkCapListed + 1], Wide(text::kMore));
}

TEST_F(MainWindowTest, CodeBoxTipsWrapTheRowAndStopAfterAFewHundredGroups) {
    TForm1& form = Open();
    for (const cases::ConvertedTip& c : cases::kConvertedTips) {
        SetWindowTextW(form.Edit1, Wide(cases::ConvertedTipInput(c)).c_str());
        SendMessageW(form.Button1, BM_CLICK, 0, 0);
        for (const auto& [box, edit] : {std::pair{CodeBox::ShiftJis, form.Edit2},
                                        {CodeBox::Jis, form.Edit3},
                                        {CodeBox::Fanuc, form.Edit4}}) {
            EXPECT_EQ(form.CodeBoxToolTip(edit),
                      Wide(cases::ConvertedTipText(c, c.groups[static_cast<int>(box)])))
                << c.name;
        }
    }
    // A row typed or pasted into a box.
    for (const cases::RowTip& c : cases::kRowTips) {
        if (c.groupsPerLine != cases::kTipGroupsPerLine || c.maxGroups != cases::kTipMaxGroups)
            continue; // another wrapping than the windows'
        for (const HWND box : {form.Edit2, form.Edit3, form.Edit4}) {
            SetWindowTextW(box, Wide(c.row).c_str());
            EXPECT_EQ(form.CodeBoxToolTip(box), Wide(c.tip)) << c.name;
        }
    }
    EXPECT_EQ(form.CodeBoxToolTip(form.Edit1), L"");
}

std::wstring ListCell(HWND list, int row, int column) {
    wchar_t cell[64] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = cell;
    item.cchTextMax = 64;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return cell;
}

// The colour a list gives a row's text as it draws it, asked of the window that holds it.
COLORREF RowColour(HWND list, HWND window, int row) {
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdr.hwndFrom = list;
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    EXPECT_EQ(SendMessageW(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&draw)),
              CDRF_NOTIFYITEMDRAW);
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
    draw.clrText = CLR_DEFAULT;
    SendMessageW(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&draw));
    return draw.clrText;
}

COLORREF RowColour(CharTableWindow& table, int row) {
    return RowColour(table.List(), table.Handle(), row);
}

TEST_F(MainWindowTest, TheCharacterTableListsTheInputAndCopiesItAsTabSeparatedLines) {
    TForm1& form = Open();
    SetWindowTextW(form.Edit1, L"あ①A");
    SendMessageW(form.Handle(), WM_COMMAND, MenuItemId(ui::MenuCommand::CharTable), 0);
    ASSERT_NE(form.CharTable(), nullptr);
    CharTableWindow& table = *form.CharTable();
    EXPECT_TRUE(IsWindowVisible(table.Handle()));
    // Not owned, so the main window comes to the front when clicked; opened beside it.
    EXPECT_EQ(GetWindow(table.Handle(), GW_OWNER), nullptr);
    RECT tableFrame{}, formFrame{}, overlap{};
    GetWindowRect(table.Handle(), &tableFrame);
    GetWindowRect(form.Handle(), &formFrame);
    EXPECT_FALSE(IntersectRect(&overlap, &tableFrame, &formFrame));
    // Every column shows whole at the first size.
    RECT listClient{};
    GetClientRect(table.List(), &listClient);
    int columns = 0;
    for (int column = 0; column < 7; ++column)
        columns += static_cast<int>(SendMessageW(table.List(), LVM_GETCOLUMNWIDTH, column, 0));
    EXPECT_LE(columns, listClient.right);
    const HWND list = table.List();

    // Each input as the menu opens the table on it: the cells, the red rows, and コピー.
    for (const cases::CharTableListing& c : cases::kCharTableListings) {
        SetWindowTextW(form.Edit1, Wide(c.input).c_str());
        SendMessageW(form.Handle(), WM_COMMAND, MenuItemId(ui::MenuCommand::CharTable), 0);
        EXPECT_EQ(form.CharTable(), &table);
        std::vector<std::wstring> rows;
        std::wistringstream lines(Wide(c.rows));
        for (std::wstring line; std::getline(lines, line);)
            rows.push_back(line);
        ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(rows.size()))
            << c.name;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            std::wstring cells;
            for (int column = 0; column < 7; ++column) {
                const std::wstring cell = ListCell(list, static_cast<int>(row), column);
                EXPECT_EQ(cell, table.CellText(row, static_cast<std::size_t>(column)));
                cells += (column ? L"\t" : L"") + cell;
            }
            EXPECT_EQ(cells, rows[row]) << c.name;
            const bool red = std::find(c.redRows.begin(), c.redRows.end(), row) != c.redRows.end();
            EXPECT_EQ(RowColour(table, static_cast<int>(row)), red ? RGB(255, 0, 0) : CLR_DEFAULT)
                << c.name << " row " << row;
        }
        SetClipboardText(L"kept");
        SendMessageW(table.CopyButton(), BM_CLICK, 0, 0);
        // The window's own headers and set names, lines ended as Windows ends them.
        EXPECT_EQ(ClipboardText(), Wide(cases::CharTableCopy(c, "\r\n"))) << c.name;
    }

    SetWindowTextW(form.Edit1, L"あ①A");
    SendMessageW(form.Handle(), WM_COMMAND, MenuItemId(ui::MenuCommand::CharTable), 0);
    // Ctrl+C in the list copies the selected rows.
    LVITEMW select{};
    select.stateMask = LVIS_SELECTED;
    select.state = LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&select));
    table.CopySelectedRows();
    EXPECT_EQ(ClipboardText(), L"文字\tUnicode\tSJIS\tJIS\t区点\tFANUC\t種別\r\n"
                               L"①\tU+2460\t8740\t2D21\t13-01\t6D21\tNEC特殊文字\r\n");

    // Closed, it hides; opened again, it shows the input of the moment.
    SendMessageW(table.Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(table.Handle()));
    SetWindowTextW(form.Edit1, std::wstring(5000, L'漢').c_str());
    SendMessageW(form.Handle(), WM_COMMAND, MenuItemId(ui::MenuCommand::CharTable), 0);
    EXPECT_EQ(form.CharTable(), &table);
    EXPECT_TRUE(IsWindowVisible(table.Handle()));
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 5000);
    EXPECT_EQ(ListCell(list, 4999, 1), L"U+6F22");
    EXPECT_TRUE(shown_.empty());
}

// Rows selected in one text stand for other characters in the next: a new text drops them, so
// that none hides its red and Ctrl+C copies nothing nobody chose.
TEST_F(MainWindowTest, TheCharacterTableDropsItsSelectionWhenTheTextChanges) {
    TForm1& form = Open();
    SetWindowTextW(form.Edit1, L"あ①A");
    SendMessageW(form.Handle(), WM_COMMAND, MenuItemId(ui::MenuCommand::CharTable), 0);
    ASSERT_NE(form.CharTable(), nullptr);
    const HWND list = form.CharTable()->List();
    LVITEMW select{};
    select.stateMask = LVIS_SELECTED;
    select.state = LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&select));
    ASSERT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    SetWindowTextW(form.Edit1, L"①あA");
    form.Behaviour().TableRefreshDue(); // as the pause after typing brings it
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 0);
    SetClipboardText(L"kept");
    form.CharTable()->CopySelectedRows();
    EXPECT_EQ(ClipboardText(), L"kept");
    EXPECT_TRUE(shown_.empty());
}

// Typing does not rebuild the table at every key: the table follows once the keys pause.
TEST_F(MainWindowTest, AnOpenTableFollowsTypingOnceItPauses) {
    for (const cases::CharTableFollow& c : cases::kCharTableFollows) {
        TForm1& form = Open();
        SetWindowTextW(form.Edit1, Wide(c.opened).c_str());
        SendMessageW(form.Handle(), WM_COMMAND, MenuItemId(ui::MenuCommand::CharTable), 0);
        const HWND list = form.CharTable()->List();
        EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 1);
        for (const std::u16string_view typed : c.typed)
            SetWindowTextW(form.Edit1, Wide(typed).c_str());
        EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 1) << c.name;
        const LRESULT rows = static_cast<LRESULT>(c.rows);
        const DWORD start = GetTickCount();
        while (SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) != rows &&
               GetTickCount() - start < 5000) {
            PumpMessages();
            Sleep(10);
        }
        EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), rows) << c.name;
        EXPECT_EQ(ListCell(list, static_cast<int>(c.rows) - 1, 0), Wide(c.lastCharacter)) << c.name;
        EXPECT_EQ(WindowText(form.CharTable()->Summary()), Wide(c.summary)) << c.name;
        form_.reset();
    }
    EXPECT_TRUE(shown_.empty());
}

TEST_F(MainWindowTest, TheDecodeWindowTurnsARowBackIntoTextAsItIsTyped) {
    TForm1& form = Open();
    SendMessageW(form.Handle(), WM_COMMAND, MenuItemId(ui::MenuCommand::Decode), 0);
    ASSERT_NE(form.Decoder(), nullptr);
    DecodeWindow& decode = *form.Decoder();
    EXPECT_TRUE(IsWindowVisible(decode.Handle()));
    EXPECT_EQ(SendMessageW(decode.SjisButton(), BM_GETCHECK, 0, 0), BST_CHECKED);

    const HWND kinds[] = {decode.SjisButton(), decode.JisButton(), decode.FanucButton()};
    for (const cases::Decoded& c : cases::kDecoded) {
        SetWindowTextW(decode.RowBox(), Wide(c.row).c_str());
        SendMessageW(kinds[static_cast<int>(c.kind)], BM_CLICK, 0, 0); // decoded again
        EXPECT_EQ(WindowText(decode.TextBox()), Wide(c.text)) << c.name;
        EXPECT_EQ(WindowText(decode.ProblemsBox()), Wide(cases::ProblemsJoined(c.problems, "\r\n")))
            << c.name;
    }
    // A row that reads cleanly as another kind: the window says so and one click takes it.
    SendMessageW(decode.SjisButton(), BM_CLICK, 0, 0);
    SetWindowTextW(decode.RowBox(), L"6422 867C");
    EXPECT_EQ(WindowText(decode.ProblemsBox()).empty(), false);
    EXPECT_TRUE(GetWindowLongPtrW(decode.CleanAsLabel(), GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(IsWindowVisible(decode.Handle()));
    EXPECT_TRUE(IsWindowVisible(decode.CleanAsLabel()));
    EXPECT_EQ(WindowText(decode.CleanAsLabel()), L"FANUC として読むと問題はありません");
    SendMessageW(decode.ReadAsButton(), BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(decode.FanucButton(), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(WindowText(decode.TextBox()), L"あ日");
    EXPECT_FALSE(IsWindowVisible(decode.ReadAsButton()));

    SendMessageW(decode.Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(decode.Handle()));
    EXPECT_NE(form.Handle(), nullptr);

    // Opened again, it is on the row the main window copies, the focus in its row box.
    form.Flg = 2;
    SetFocus(decode.JisButton());
    SendMessageW(form.Handle(), WM_COMMAND, MenuItemId(ui::MenuCommand::Decode), 0);
    EXPECT_EQ(SendMessageW(decode.JisButton(), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(decode.FanucButton(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(GetFocus(), decode.RowBox());
    EXPECT_EQ(GetWindow(decode.Handle(), GW_OWNER), nullptr);
}

// What became "?" as it came into the input box is named in its tooltip, until Clear.
TEST_F(MainWindowTest, TheInputBoxSaysWhatBecameAQuestionMark) {
    TForm1& form = Open();
    SetWindowTextW(form.Edit1, L"a\xD83D\xDE00é");
    EXPECT_EQ(WindowText(form.Edit1), L"a??");
    EXPECT_EQ(form.CodeBoxToolTip(form.Edit1),
              L"コードページ932にない文字を「?」にしました: \xD83D\xDE00 U+1F600、é U+00E9");
    SendMessageW(form.Button2, BM_CLICK, 0, 0);
    EXPECT_EQ(form.CodeBoxToolTip(form.Edit1), L"");
}

RECT ScreenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Simplified Chinese pasted into Edit1: its note shows at once just below the box, in the box's
// font, with 置き換え beside the text; the click puts in the variants where the "?" went, as one
// step to undo, says which, and leaves the caret in the box. A note with nothing to offer has no
// button. The tooltip keeps the last note.
TEST_F(MainWindowTest, TheInputNoteOffersToPutInTheVariantsOfWhatBecameAQuestionMark) {
    TForm1& form = Open();
    InputNote& note = form.InputNoteWindow();
    EXPECT_FALSE(note.Shown());
    const std::u16string chinese = u"压力过高关";
    const IncomingText fitted = FitIncomingText(chinese, 0);
    SetFocus(form.Edit1);
    SetClipboardText(Wide(chinese));
    SendMessageW(form.Edit1, WM_PASTE, 0, 0);
    EXPECT_EQ(WindowText(form.Edit1), Wide(fitted.text));
    ASSERT_TRUE(note.Shown());
    EXPECT_EQ(GetActiveWindow(), form.Handle());
    EXPECT_EQ(WindowText(note.Text()), Wide(fitted.note));
    EXPECT_EQ(form.CodeBoxToolTip(form.Edit1), Wide(fitted.note));
    EXPECT_TRUE(IsWindowVisible(note.ReplaceButton()));
    EXPECT_EQ(WindowText(note.ReplaceButton()), Wide(text::kReplaceInInput));

    // A popup of the window's that never becomes the active one, at the box's left just below.
    EXPECT_EQ(GetWindow(note.Handle(), GW_OWNER), form.Handle());
    EXPECT_TRUE(GetWindowLongPtrW(note.Handle(), GWL_EXSTYLE) & WS_EX_NOACTIVATE);
    const RECT box = ScreenRect(form.Edit1);
    const RECT frame = ScreenRect(note.Handle());
    EXPECT_EQ(frame.left, box.left);
    EXPECT_GE(frame.top, box.bottom);
    EXPECT_LE(frame.top, box.bottom + ScaleToDpi(4, WindowDpi(form.Handle())));
    EXPECT_EQ(SendMessageW(note.Text(), WM_GETFONT, 0, 0),
              SendMessageW(form.Edit1, WM_GETFONT, 0, 0));
    // The text and the button whole inside the note, side by side.
    RECT inside{}, overlap{};
    const RECT text = ScreenRect(note.Text());
    const RECT button = ScreenRect(note.ReplaceButton());
    for (const RECT& part : {text, button}) {
        EXPECT_TRUE(IntersectRect(&inside, &part, &frame) && EqualRect(&inside, &part));
        EXPECT_GT(part.bottom - part.top, 0);
    }
    EXPECT_FALSE(IntersectRect(&overlap, &text, &button));

    // A press leaves the focus in the box and the note up; let go off the button it does
    // nothing, on it it clicks.
    SendMessageW(form.Edit1, EM_SETSEL, 2, 2);
    const auto mouse = [&note](UINT message, int x) {
        SendMessageW(note.ReplaceButton(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                     MAKELPARAM(x, 2));
    };
    mouse(WM_LBUTTONDOWN, 2);
    EXPECT_EQ(GetFocus(), form.Edit1);
    EXPECT_EQ(GetActiveWindow(), form.Handle());
    EXPECT_TRUE(note.Shown());
    mouse(WM_LBUTTONUP, -4);
    EXPECT_EQ(WindowText(form.Edit1), Wide(fitted.text));
    mouse(WM_LBUTTONDOWN, 2);
    mouse(WM_LBUTTONUP, 2);
    EXPECT_EQ(WindowText(form.Edit1), Wide(fitted.withVariants));
    EXPECT_EQ(WindowText(note.Text()),
              Wide(std::string(text::kVariantsReplaced) + fitted.variantsPut));
    EXPECT_TRUE(note.Shown());
    EXPECT_FALSE(IsWindowVisible(note.ReplaceButton()));
    EXPECT_EQ(form.CodeBoxToolTip(form.Edit1), WindowText(note.Text()));
    EXPECT_EQ(GetFocus(), form.Edit1);
    DWORD start = 0, end = 0;
    SendMessageW(form.Edit1, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 2u);
    SendMessageW(form.Edit1, EM_UNDO, 0, 0);
    EXPECT_EQ(WindowText(form.Edit1), Wide(fitted.text));

    // Nothing with a variant: the note names it and offers nothing.
    SetClipboardText(L"\xD83D\xDE00");
    SendMessageW(form.Edit1, WM_PASTE, 0, 0);
    EXPECT_EQ(WindowText(note.Text()), Wide(FitIncomingText(u"\xD83D\xDE00", 0).note));
    EXPECT_FALSE(IsWindowVisible(note.ReplaceButton()));
    EXPECT_TRUE(shown_.empty());
}

// The note goes with the next key in Edit1 (one the dialog keys take too), a move or a
// deactivation of the window, and Clear; the tooltip keeps it until Clear.
TEST_F(MainWindowTest, TheInputNoteGoesWithTheNextKeyAMoveADeactivationAndClear) {
    TForm1& form = Open();
    InputNote& note = form.InputNoteWindow();
    const auto paste = [&] {
        SetClipboardText(L"压");
        SendMessageW(form.Edit1, WM_PASTE, 0, 0);
        return note.Shown();
    };
    struct Case {
        const char* name;
        std::function<void()> action;
    };
    const auto key = [&](WPARAM code) {
        return [&form, code] {
            MSG down{form.Edit1, WM_KEYDOWN, code, 0, 0, {}};
            form.HandleDialogKeys(down);
        };
    };
    const Case cases[] = {
        {"a key", key(VK_END)},
        {"Enter, which converts", key(VK_RETURN)},
        {"a move",
         [&form] {
             SetWindowPos(form.Handle(), nullptr, form.Left() + 8, form.Top(), 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
        {"a deactivation", [&form] { SendMessageW(form.Handle(), WM_ACTIVATE, WA_INACTIVE, 0); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(paste()) << c.name;
        c.action();
        EXPECT_FALSE(note.Shown()) << c.name;
        EXPECT_EQ(form.CodeBoxToolTip(form.Edit1), Wide(FitIncomingText(u"压", 0).note)) << c.name;
    }
    ASSERT_TRUE(paste());
    SendMessageW(form.Button2, BM_CLICK, 0, 0);
    EXPECT_FALSE(note.Shown());
    EXPECT_EQ(form.CodeBoxToolTip(form.Edit1), L"");
    // Typed, text that fits brings no note.
    SendMessageW(form.Edit1, WM_CHAR, L'a', 1);
    EXPECT_FALSE(note.Shown());
    EXPECT_TRUE(shown_.empty());
}

TEST_F(MainWindowTest, ClearEmptiesEveryBoxAndKeepsTheChoice) {
    TForm1& form = Open();
    SendMessageW(form.RadioButton2, BM_CLICK, 0, 0);
    SetWindowTextW(form.Edit1, L"あ");
    SendMessageW(form.Button1, BM_CLICK, 0, 0);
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
        MSG key{form.Edit1, message, message == WM_CHAR ? L'\r' : VK_RETURN, 0x001C0001, 0, {}};
        EXPECT_TRUE(form.HandleDialogKeys(key));
    }
    EXPECT_EQ(WindowText(form.Edit3), L"2422 ");
    EXPECT_EQ(ClipboardText(), L"2422 ");
}

TEST_F(MainWindowTest, ClosingStoresPositionAndChoiceAsCrlfText) {
    WriteSettings("[Main]\r\nLeft=0x1E\r\nTop=$1E\r\nFlg=abc\r\n");
    TForm1& form = Open();
    EXPECT_EQ(form.Left(), 30);
    EXPECT_EQ(form.Top(), 30);
    SendMessageW(form.RadioButton3, BM_CLICK, 0, 0);
    SendMessageW(form.Button3, BM_CLICK, 0, 0); // Exit
    PumpMessages();
    EXPECT_EQ(form.Handle(), nullptr);
    // Keys keep their places in the file.
    EXPECT_EQ(ReadSettings(), "[Main]\r\nLeft=30\r\nTop=30\r\nFlg=3\r\n");
    EXPECT_TRUE(shown_.empty());
}

// Said as the window opens and as it closes, and the window still closes; the file stays.
TEST_F(MainWindowTest, ASettingsFileThatCannotBeUsedIsReportedAndTheWindowStillCloses) {
    for (const cases::SettingsProblem& c : cases::kSettingsProblems) {
        RemoveSettings();
        shown_.clear();
        if (c.trouble == cases::SettingsTrouble::Folder) {
            ASSERT_TRUE(CreateDirectoryW(platform::WideFromUtf8(settingsPath_).c_str(), nullptr));
        } else {
            WriteSettings(c.file);
            SetFileAttributesW(platform::WideFromUtf8(settingsPath_).c_str(),
                               FILE_ATTRIBUTE_READONLY);
        }
        TForm1& form = Open();
        std::vector<std::string> said;
        if (!c.saidAtOpen.empty()) said.push_back(settingsPath_ + std::string(c.saidAtOpen));
        EXPECT_EQ(shown_, said) << c.name;
        EXPECT_EQ(form.Left(), c.position.left) << c.name;
        EXPECT_EQ(form.Top(), c.position.top) << c.name;
        EXPECT_EQ(form.Flg, c.flg) << c.name;
        SendMessageW(form.RadioButton3, BM_CLICK, 0, 0);
        SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
        EXPECT_EQ(form.Handle(), nullptr) << c.name;
        said.push_back(settingsPath_ + std::string(c.saidAtClose));
        EXPECT_EQ(shown_, said) << c.name;
        if (c.file) {
            EXPECT_EQ(ReadSettings(), c.file) << c.name;
        } else {
            const DWORD attributes =
                GetFileAttributesW(platform::WideFromUtf8(settingsPath_).c_str());
            EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES &&
                        (attributes & FILE_ATTRIBUTE_DIRECTORY))
                << c.name;
        }
        form_.reset();
    }
    RemoveSettings();
}

TEST_F(MainWindowTest, LogOffStoresTheSettingsAndShowsNothing) {
    TForm1& form = Open();
    SendMessageW(form.RadioButton1, BM_CLICK, 0, 0);
    EXPECT_TRUE(SendMessageW(form.Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
    EXPECT_EQ(ReadSettings(), "[Main]\r\nTop=10\r\nLeft=10\r\nFlg=1\r\n");

    SetFileAttributesW(platform::WideFromUtf8(settingsPath_).c_str(), FILE_ATTRIBUTE_READONLY);
    SendMessageW(form.RadioButton2, BM_CLICK, 0, 0);
    EXPECT_TRUE(SendMessageW(form.Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
    EXPECT_TRUE(shown_.empty());
    EXPECT_NE(form.Handle(), nullptr);
}

} // namespace
} // namespace quillan::win32

namespace quillan::win32 {
namespace {

// The message table window as a person uses it: open a file, see the rows, a line over the
// limit turns red, save in the file's own encoding; the limit stays in the settings file.
TEST_F(MainWindowTest, TheMessageTableOpensConvertsAndSaves) {
    RemoveSettings();
    TForm1& form = Open();
    SendMessageW(form.Handle(), WM_COMMAND, MenuItemId(ui::MenuCommand::MessageTable), 0);
    ASSERT_NE(form.MessageTable(), nullptr);
    MessageTableWindow& table = *form.MessageTable();
    EXPECT_TRUE(IsWindowVisible(table.Handle()));
    EXPECT_EQ(GetWindow(table.Handle(), GW_OWNER), nullptr);

    const std::string folder = platform::FolderOf(settingsPath_);
    const std::string source = folder + "\\message-table-test.txt";
    const std::string saved = folder + "\\message-table-saved.txt";
    std::ofstream(source, std::ios::binary)
        << "%@4\r\n%MA1,1000,1,\x93\xFA\x96\x7B\r\n%MA2,1001,1,ABC\r\n";
    table.OpenFile(source);
    EXPECT_EQ(SendMessageW(table.List(), LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(ListCell(table.List(), 0, 2), L"日本");
    EXPECT_EQ(ListCell(table.List(), 0, 3), L"@02467C4B5C01@");
    EXPECT_EQ(RowColour(table.List(), table.Handle(), 0), CLR_DEFAULT);

    // Typed as an IME in full-width mode commits it: kept at once.
    SetWindowTextW(table.LimitBox(), L"１０");
    EXPECT_EQ(RowColour(table.List(), table.Handle(), 0), RGB(255, 0, 0));
    EXPECT_EQ(RowColour(table.List(), table.Handle(), 1), CLR_DEFAULT);
    EXPECT_EQ(ListCell(table.List(), 0, 5), L"上限のバイト数を超えています (14 バイト、上限 10)");
    EXPECT_NE(ReadSettings().find("MessageMaxBytes=10"), std::string::npos);
    // Enter in the box shows the limit as kept, and the window stays.
    SetForegroundWindow(table.Handle());
    SetFocus(table.LimitBox());
    MSG enter{table.LimitBox(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(form.HandleDialogKeys(enter));
    EXPECT_TRUE(IsWindowVisible(table.Handle()));
    EXPECT_EQ(WindowText(table.LimitBox()), L"10");
    // F8 goes to the row with a problem; the filter shows only such rows.
    MSG f8{table.List(), WM_KEYDOWN, VK_F8, 0, 0, {}};
    EXPECT_TRUE(form.HandleDialogKeys(f8));
    EXPECT_EQ(SendMessageW(table.List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED),
              0);
    SendMessageW(table.ProblemsOnlyBox(), BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(table.List(), LVM_GETITEMCOUNT, 0, 0), 1);
    SendMessageW(table.ProblemsOnlyBox(), BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(table.List(), LVM_GETITEMCOUNT, 0, 0), 2);
    // What the limit counts, kept beside it: on characters, 日本 is within 10.
    SendMessageW(table.LimitOnBox(), CB_SETCURSEL, 2, 0);
    SendMessageW(table.Handle(), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(table.LimitOnBox()), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(table.LimitOnBox()));
    EXPECT_EQ(RowColour(table.List(), table.Handle(), 0), CLR_DEFAULT);
    EXPECT_NE(ReadSettings().find("MessageLimitOn=2"), std::string::npos);

    // 異体字に置き換え writes a message with the variants of what code page 932 lacks.
    const std::string chinese = folder + "\\message-table-chinese.txt";
    std::ofstream(chinese, std::ios::binary) << "%MA1,1000,1,\xE5\x8E\x8B\xE5\x8A\x9B\n"; // 压力
    table.OpenFile(chinese);
    EXPECT_EQ(ListCell(table.List(), 0, 3), L"");
    SendMessageW(table.VariantsBox(), BM_CLICK, 0, 0);
    EXPECT_EQ(ListCell(table.List(), 0, 3), L"@02545A4E4F01@"); // 壓力
    EXPECT_EQ(ListCell(table.List(), 0, 5), L"置き換えました: 压 → 壓");
    SendMessageW(table.VariantsBox(), BM_CLICK, 0, 0);
    EXPECT_EQ(ListCell(table.List(), 0, 3), L"");
    std::remove(chinese.c_str());
    table.OpenFile(source);

    table.SaveAs(saved);
    std::ifstream in(saved, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    in.close();
    EXPECT_EQ(content.str(), "%@4\r\n%MA1,1000,1,@02467C4B5C01@\r\n%MA2,1001,1,ABC\r\n");
    std::remove(source.c_str());
    std::remove(saved.c_str());
    EXPECT_TRUE(shown_.empty());

    // The input's message form: one menu item, or Ctrl+M, away.
    SetWindowTextW(form.Edit1, L"ｱ漢A");
    SetClipboardText(L"untouched");
    SendMessageW(form.Handle(), WM_COMMAND, MenuItemId(ui::MenuCommand::CopyMessageForm), 0);
    EXPECT_EQ(ClipboardText(), L"@B102344101@A");
    SetClipboardText(L"untouched");
    {
        const HeldKeys control(false, true);
        MSG key{form.Edit1, WM_KEYDOWN, 'M', 0, 0, {}};
        EXPECT_TRUE(form.HandleDialogKeys(key));
    }
    EXPECT_EQ(ClipboardText(), L"@B102344101@A");
    RemoveSettings();
}

// この行を置き換え: beside 異体字に置き換え and next to it in Tab, usable with a table; it puts in
// the selected row's variants only, and asks for a row when none is selected.
TEST_F(MainWindowTest, TheMessageTableReplacesTheSelectedRowsVariants) {
    TForm1& form = Open();
    PumpMessages(); // a WM_QUIT left by an earlier window would end the box at once
    SendMessageW(form.Handle(), WM_COMMAND, MenuItemId(ui::MenuCommand::MessageTable), 0);
    ASSERT_NE(form.MessageTable(), nullptr);
    MessageTableWindow& table = *form.MessageTable();
    const HWND button = table.ReplaceRowButton();
    EXPECT_EQ(WindowText(button), Wide(text::kReplaceRow));
    EXPECT_EQ(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON) << "no Enter";
    const RECT variants = ScreenRect(table.VariantsBox());
    const RECT replace = ScreenRect(button);
    EXPECT_EQ(replace.top, variants.top);
    EXPECT_GE(replace.left, variants.right);
    EXPECT_LE(replace.right, ScreenRect(table.PastedFormBox()).left);
    EXPECT_FALSE(IsWindowEnabled(button)) << "no table yet";

    SetClipboardText(L"%MA1,1000,1,压力\n%MA2,1001,1,过高\n");
    {
        const HeldKeys control(false, true);
        MSG paste{table.List(), WM_KEYDOWN, 'V', 0, 0, {}};
        EXPECT_TRUE(form.HandleDialogKeys(paste));
    }
    ASSERT_EQ(SendMessageW(table.List(), LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_TRUE(IsWindowEnabled(button));
    EXPECT_EQ(GetNextDlgTabItem(table.Handle(), table.VariantsBox(), FALSE), button);
    LVITEMW chosen{};
    chosen.state = chosen.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(table.List(), LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&chosen));
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(ListCell(table.List(), 1, 2), L"過高");
    EXPECT_EQ(ListCell(table.List(), 0, 2), L"压力");
    EXPECT_EQ(SendMessageW(table.List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED),
              1);

    LVITEMW none{};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(table.List(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(&none));
    std::wstring said;
    {
        MessageBoxAnswerer answerer;
        SendMessageW(button, BM_CLICK, 0, 0);
        said = answerer.Texts();
    }
    EXPECT_EQ(said, Wide(text::kChooseRowToReplace));
    EXPECT_EQ(ListCell(table.List(), 0, 2), L"压力");
    EXPECT_TRUE(shown_.empty());
}

} // namespace
} // namespace quillan::win32
