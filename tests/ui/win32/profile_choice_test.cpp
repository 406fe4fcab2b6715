// The Win32 window's part of the profile: その他 > プロファイル… opens a modal choice owned by the
// window, whose confirmed item goes to the shared behaviour, and a list file comes from the open
// dialog. The choice runs its own message loop on the thread that opened it, so a second thread
// reads and answers it.
#include "choice_dialog.h"
#include "main_window.h"
#include "menu_bar.h"
#include "window_dpi.h"
#include "window_text.h"

#include "quillan/error.h"
#include "quillan/platform.h"
#include "quillan/settings.h"
#include "quillan/ui/texts.h"
#include "quillan/wide_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace quillan::win32 {
namespace {

std::wstring Wide(std::string_view utf8) {
    return platform::WideFromUtf8(utf8);
}

// Waits up to five seconds for a visible top-level window of this process of `className`
// (and `title`, where one is given).
HWND WaitForWindow(const wchar_t* className, const std::wstring& title = {}) {
    for (int i = 0; i < 500; ++i) {
        for (HWND window = FindWindowExW(nullptr, nullptr, className, nullptr); window;
             window = FindWindowExW(nullptr, window, className, nullptr)) {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process == GetCurrentProcessId() && IsWindowVisible(window) &&
                (title.empty() || WindowText(window) == title))
                return window;
        }
        Sleep(10);
    }
    return nullptr;
}

// Runs `answer` on a second thread once the window that `className` and `title` name shows; a
// window still there after the answer is closed, so that no test waits for ever.
class Answerer {
public:
    Answerer(std::function<void(HWND)> answer, const wchar_t* className = kChoiceClassName,
             std::wstring title = {})
        : thread_([this, answer = std::move(answer), className, title] {
              const HWND window = WaitForWindow(className, title);
              if (!window) return;
              answered_ = true;
              answer(window);
              for (int i = 0; i < 300 && IsWindow(window) && IsWindowVisible(window); ++i)
                  Sleep(10);
              if (IsWindow(window) && IsWindowVisible(window)) {
                  left_open_ = true;
                  PostMessageW(window, WM_CLOSE, 0, 0);
              }
          }) {}
    ~Answerer() { Join(); }
    Answerer(const Answerer&) = delete;
    Answerer& operator=(const Answerer&) = delete;

    // Whether the window showed and went once answered.
    bool AnsweredAndClosed() {
        Join();
        return answered_ && !left_open_;
    }

private:
    void Join() {
        if (thread_.joinable()) thread_.join();
    }

    bool answered_ = false;
    bool left_open_ = false;
    std::thread thread_;
};

HWND Item(HWND choice, int id) {
    return GetDlgItem(choice, id);
}

// The list's items as it shows them.
std::vector<std::wstring> ListItems(HWND list) {
    std::vector<std::wstring> items;
    const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring item(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, i, 0)) + 1,
                          L'\0');
        item.resize(static_cast<std::size_t>(
            SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
        items.push_back(item);
    }
    return items;
}

// A control's place in its window's client area.
RECT PlaceIn(HWND window, HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

LOGFONTW FontOf(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font;
}

// ISO 840 selected, then the choice closed one way or another.
void SelectIso840(HWND choice) {
    SendMessageW(Item(choice, kChoiceListId), CB_SETCURSEL, 1, 0);
}
void PressKey(HWND choice, WPARAM key) {
    PostMessageW(Item(choice, kChoiceListId), WM_KEYDOWN, key, 1);
}

// A file for the test's length; its path is UTF-8.
struct TemporaryFile {
    TemporaryFile(const std::string& utf8Path, const std::string& bytes)
        : path(platform::WideFromUtf8(utf8Path)) {
        std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
    }
    ~TemporaryFile() { DeleteFileW(path.c_str()); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    std::wstring path;
};

class ProfileChoiceTest : public testing::Test {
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

    std::string ReadSettings() const {
        std::ifstream in(settingsPath_, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    void RemoveSettings() { std::remove(settingsPath_.c_str()); }

    // The window, shown without taking the focus from anything, after a Convert of "ab".
    TForm1& OpenAndConvert() {
        // A WM_QUIT left by an earlier window would end a modal loop at once.
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        form_ = std::make_unique<TForm1>(GetModuleHandleW(nullptr));
        form_->Show(SW_SHOWNOACTIVATE);
        SetWindowTextW(form_->Edit1, L"ab");
        SendMessageW(form_->Button1, BM_CLICK, 0, 0);
        return *form_;
    }
    void ChooseProfile() {
        SendMessageW(form_->Handle(), WM_COMMAND, MenuItemId(ui::MenuCommand::Profile), 0);
    }
    bool MarkedUnderIso840() const {
        return form_->FanucMarked() && form_->CodeBoxToolTip(form_->Edit4)
                                           .starts_with(L"プロファイル「ISO 840」にない文字:");
    }

    const std::string settingsPath_ = CurrentSettingsPath();
    std::unique_ptr<TForm1> form_;
    std::vector<std::string> shown_; // what went to the error box
};

TEST_F(ProfileChoiceTest, TheMenuItemOffersTheProfilesWithTheOneInUseSelected) {
    TForm1& form = OpenAndConvert();
    EXPECT_FALSE(form.FanucMarked()); // "ab" is within JIS X 0208's rows
    struct Seen {
        std::wstring title, prompt;
        std::vector<std::wstring> items;
        LRESULT selected = CB_ERR;
        HWND owner = nullptr;
        bool ownerEnabled = true;
    };
    const auto read = [](Seen& seen) {
        return [&seen](HWND choice) {
            seen.title = WindowText(choice);
            seen.prompt = WindowText(Item(choice, kChoicePromptId));
            seen.items = ListItems(Item(choice, kChoiceListId));
            seen.selected = SendMessageW(Item(choice, kChoiceListId), CB_GETCURSEL, 0, 0);
            seen.owner = GetWindow(choice, GW_OWNER);
            seen.ownerEnabled = IsWindowEnabled(seen.owner);
            SelectIso840(choice);
            PostMessageW(Item(choice, kChoiceOkId), BM_CLICK, 0, 0);
        };
    };

    Seen first;
    {
        Answerer answerer(read(first));
        ChooseProfile();
        ASSERT_TRUE(answerer.AnsweredAndClosed());
    }
    EXPECT_EQ(first.title, L"プロファイル");
    EXPECT_EQ(first.prompt, Wide(ui::text::kProfilePrompt));
    EXPECT_EQ(first.items, (std::vector<std::wstring>{Wide(ui::text::kProfileJis0208Item),
                                                      Wide(ui::text::kProfileIso840Item),
                                                      L"文字リストのファイルを開く…"}));
    EXPECT_EQ(first.selected, 0);
    // Modal over the window: owned by it, the window disabled while it shows and no longer after.
    EXPECT_EQ(first.owner, form.Handle());
    EXPECT_FALSE(first.ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(form.Handle()));

    // Offered again, the profile now in use is the one selected.
    Seen second;
    {
        Answerer answerer(read(second));
        ChooseProfile();
        ASSERT_TRUE(answerer.AnsweredAndClosed());
    }
    EXPECT_EQ(second.selected, 1);
    EXPECT_TRUE(shown_.empty());
}

// ISO 840 confirmed: a following Convert marks the FANUC row under its name and the settings file
// keeps it. Cancelled, in any of its ways, nothing changes.
TEST_F(ProfileChoiceTest, AConfirmedChoiceMarksTheFanucRowAndIsKeptACancelledOneChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(HWND)> close;
        bool confirmed;
    };
    const Case cases[] = {
        {"OK", [](HWND c) { PostMessageW(Item(c, kChoiceOkId), BM_CLICK, 0, 0); }, true},
        {"Enter", [](HWND c) { PressKey(c, VK_RETURN); }, true},
        {"キャンセル", [](HWND c) { PostMessageW(Item(c, kChoiceCancelId), BM_CLICK, 0, 0); },
         false},
        {"Escape", [](HWND c) { PressKey(c, VK_ESCAPE); }, false},
        {"the close box", [](HWND c) { PostMessageW(c, WM_CLOSE, 0, 0); }, false},
    };
    for (const Case& c : cases) {
        RemoveSettings();
        TForm1& form = OpenAndConvert();
        {
            Answerer answerer([&c](HWND choice) {
                SelectIso840(choice);
                c.close(choice);
            });
            ChooseProfile();
            ASSERT_TRUE(answerer.AnsweredAndClosed()) << c.name;
        }
        EXPECT_TRUE(IsWindowEnabled(form.Handle())) << c.name;
        SendMessageW(form.Button1, BM_CLICK, 0, 0);
        EXPECT_EQ(MarkedUnderIso840(), c.confirmed) << c.name;
        EXPECT_EQ(ReadSettings().find("Profile=iso840") != std::string::npos, c.confirmed)
            << c.name;
        form_.reset();
    }
    EXPECT_TRUE(shown_.empty());
}

// The window's font at the window's dpi, the list as wide as its widest item, the buttons in the
// bottom right corner; at another dpi the font and places follow.
TEST_F(ProfileChoiceTest, TheChoiceIsLaidOutInTheWindowsFontAtItsDpi) {
    TForm1& form = OpenAndConvert();
    const int dpi = static_cast<int>(WindowDpi(form.Handle()));
    const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
    struct Seen {
        RECT client{}, list{}, ok{}, cancel{};
        LOGFONTW font{}, okFont{};
        int widestItem = 0;
        RECT frame{};
        RECT cancelAt144{};
        LONG fontAt144 = 0;
    } seen;
    {
        Answerer answerer([&seen](HWND choice) {
            GetClientRect(choice, &seen.client);
            GetWindowRect(choice, &seen.frame);
            const HWND list = Item(choice, kChoiceListId);
            seen.list = PlaceIn(choice, list);
            seen.ok = PlaceIn(choice, Item(choice, kChoiceOkId));
            seen.cancel = PlaceIn(choice, Item(choice, kChoiceCancelId));
            seen.font = FontOf(list);
            seen.okFont = FontOf(Item(choice, kChoiceOkId));
            const HDC dc = GetDC(list);
            const HGDIOBJ old =
                SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
            for (const std::wstring& item : ListItems(list)) {
                SIZE size{};
                GetTextExtentPoint32W(dc, item.c_str(), static_cast<int>(item.size()), &size);
                seen.widestItem = std::max(seen.widestItem, static_cast<int>(size.cx));
            }
            SelectObject(dc, old);
            ReleaseDC(list, dc);

            RECT suggested{seen.frame.left, seen.frame.top,
                           seen.frame.left + MulDiv(seen.frame.right - seen.frame.left, 3, 2),
                           seen.frame.top + MulDiv(seen.frame.bottom - seen.frame.top, 3, 2)};
            SendMessageW(choice, WM_DPICHANGED, MAKEWPARAM(144, 144),
                         reinterpret_cast<LPARAM>(&suggested));
            seen.cancelAt144 = PlaceIn(choice, Item(choice, kChoiceCancelId));
            seen.fontAt144 = FontOf(list).lfHeight;
            PressKey(choice, VK_ESCAPE);
        });
        ChooseProfile();
        ASSERT_TRUE(answerer.AnsweredAndClosed());
    }
    EXPECT_STREQ(seen.font.lfFaceName, L"ＭＳ Ｐゴシック");
    EXPECT_EQ(seen.font.lfHeight, -scaled(12));
    EXPECT_EQ(seen.okFont.lfHeight, seen.font.lfHeight);
    // Every item shows whole in the box, beside its arrow.
    EXPECT_GE(seen.list.right - seen.list.left,
              seen.widestItem + GetSystemMetrics(SM_CXVSCROLL) + scaled(4));
    EXPECT_EQ(seen.list.left, scaled(8));
    EXPECT_EQ(seen.list.right, seen.client.right - scaled(8));
    // 75 x 25 buttons, キャンセル in the corner with an 8 pixel margin, OK left of it.
    EXPECT_EQ(seen.cancel.right - seen.cancel.left, scaled(75));
    EXPECT_EQ(seen.cancel.bottom - seen.cancel.top, scaled(25));
    EXPECT_EQ(seen.cancel.right, seen.client.right - scaled(8));
    EXPECT_EQ(seen.cancel.bottom, seen.client.bottom - scaled(8));
    EXPECT_EQ(seen.ok.top, seen.cancel.top);
    EXPECT_LT(seen.ok.right, seen.cancel.left);
    EXPECT_GT(seen.ok.top, seen.list.top + 20); // below the closed list
    // Over the window it belongs to.
    RECT formFrame{}, overlap{};
    GetWindowRect(form.Handle(), &formFrame);
    EXPECT_TRUE(IntersectRect(&overlap, &formFrame, &seen.frame));

    EXPECT_EQ(seen.fontAt144, -18);
    EXPECT_EQ(seen.cancelAt144.right - seen.cancelAt144.left, 113);
    EXPECT_EQ(seen.cancelAt144.bottom - seen.cancelAt144.top, 38);
    EXPECT_TRUE(shown_.empty());
}

// The list item opens the open dialog, under its own title; the file chosen there becomes the
// profile, its UTF-8 path read by the shared behaviour.
TEST_F(ProfileChoiceTest, TheListItemTakesAFileFromTheOpenDialog) {
    TForm1& form = OpenAndConvert();
    const TemporaryFile list(platform::FolderOf(settingsPath_) + "\\漢字リスト.txt",
                             "\xE9\x96\xA2\xE6\x9D\xB1\n"); // 関東 in UTF-8
    {
        Answerer chooser(
            [&list](HWND dialog) {
                // The name typed into the dialog's file name box, then Open.
                HWND name = GetDlgItem(dialog, 0x47C);       // cmb13
                if (!name) name = GetDlgItem(dialog, 0x480); // edt1
                SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(list.path.c_str()));
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            },
            L"#32770", L"文字リストのファイルを開く…");
        Answerer choice([](HWND c) {
            SendMessageW(Item(c, kChoiceListId), CB_SETCURSEL, 2, 0);
            PostMessageW(Item(c, kChoiceOkId), BM_CLICK, 0, 0);
        });
        ChooseProfile();
        ASSERT_TRUE(choice.AnsweredAndClosed());
        ASSERT_TRUE(chooser.AnsweredAndClosed());
    }
    SetWindowTextW(form.Edit1, L"關東");
    SendMessageW(form.Button1, BM_CLICK, 0, 0);
    EXPECT_TRUE(form.CodeBoxToolTip(form.Edit4)
                    .starts_with(L"プロファイル「漢字リスト.txt (2 文字)」にない文字:\n關 U+95DC"))
        << platform::Utf8FromWide(form.CodeBoxToolTip(form.Edit4));
    EXPECT_TRUE(shown_.empty());
}

} // namespace
} // namespace quillan::win32
