// Controls made from their descriptions, and the parent's WM_COMMAND and WM_NOTIFY handed to the
// control that sent them: the class, style, caption, place at a dpi, font and tab order a window
// asked for, each handler run for its own control and code only.
#include "controls.h"
#include "window_text.h"

#include "quillan/error.h"

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillan::win32 {
namespace {

// Registered under this name for the whole process and shared by each Parent; the fixture holds
// one Parent, so each test gets a window of its own from the same class.
constexpr wchar_t kParentClass[] = L"QuillanControlsTestParent";

// A window that hands its messages on as the program's windows do: a command that no control
// took is kept, so a test sees that it reached the window.
class Parent {
public:
    // The window is never shown. Its class procedure finds the object through the window's user
    // data, so the constructor stores `this` there once the handle exists.
    Parent() {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &Parent::Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kParentClass;
        RegisterClassExW(&windowClass); // once; later calls find it there
        window_ = CreateWindowExW(0, kParentClass, L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        // Messages sent while CreateWindowExW runs come before this line. Procedure then reads a
        // null pointer and leaves them to DefWindowProcW.
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    // The fixture's TearDown has usually destroyed the window by now, hence the check. When it has
    // not, `controls` is still alive here, because members are destroyed after this body, so
    // messages sent during the destruction still find it.
    ~Parent() {
        if (IsWindow(window_)) DestroyWindow(window_);
    }
    // The window keeps this object's address, so a copy would hold the same handle while messages
    // went on reaching the first object, and both destructors would claim the window.
    Parent(const Parent&) = delete;
    Parent& operator=(const Parent&) = delete;

    HWND Handle() const { return window_; }
    Controls controls;
    std::vector<WPARAM> unclaimed; // commands no control sent

private:
    // Commands and notifications go to `controls` first. A WM_COMMAND ends here whether a control
    // took it or not, while a WM_NOTIFY without an answer goes on to DefWindowProcW.
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* parent = reinterpret_cast<Parent*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (parent && message == WM_COMMAND) {
            if (!parent->controls.Command(wParam, lParam)) parent->unclaimed.push_back(wParam);
            return 0;
        }
        if (parent && message == WM_NOTIFY) {
            // The answer is an optional: an empty one means that no handler ran, while a handler's
            // 0 is still an answer and is returned as it is.
            if (const auto answer = parent->controls.Notify(*reinterpret_cast<NMHDR*>(lParam)))
                return *answer;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    HWND window_ = nullptr;
};

// Holds one parent window and two fonts for each test. Nothing is started here: a test calls Start
// itself, since the scaling, the dpi and the default font are what it varies.
class ControlsTest : public testing::Test {
protected:
    // The ASSERT stops a test whose window could not be made before it sends anything to a null
    // handle. The two fonts differ in size and weight and have separate handles, which is how
    // FontOf's result tells them apart.
    void SetUp() override {
        ASSERT_NE(parent_.Handle(), nullptr);
        font_ = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                            0, L"Tahoma");
        otherFont_ = CreateFontW(-18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                 0, 0, L"Tahoma");
    }
    void TearDown() override {
        DestroyWindow(parent_.Handle()); // the controls go before their fonts
        DeleteObject(font_);
        DeleteObject(otherFont_);
    }

    // GetWindowRect answers in screen coordinates, so the corners are mapped to the parent's
    // client area, the RECT being passed as two POINTs. The result holds lengths, not edges: left
    // 15 and right 105 give x 15 and width 90.
    static ui::PixelRect PlaceOf(HWND control) {
        RECT bounds{};
        GetWindowRect(control, &bounds);
        MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&bounds), 2);
        return {bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top};
    }
    static std::wstring ClassOf(HWND control) {
        wchar_t name[64] = {};
        GetClassNameW(control, name, 64);
        return name;
    }
    // WM_GETFONT gives back the handle the control was told to use, so the tests compare handles
    // and not the look of the font.
    static HFONT FontOf(HWND control) {
        return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    }

    // Built before SetUp and destroyed after TearDown, so its destructor meets a window that is
    // already gone.
    Parent parent_;
    HFONT font_ = nullptr;
    HFONT otherFont_ = nullptr;
};

// Lengths scales x, y, width and height each by itself. Edges scales left, top, right and bottom
// and takes the size from their differences.
TEST_F(ControlsTest, PlacesScaleByLengthsOrByEdges) {
    struct Case {
        ui::PixelRect place;
        PlaceScaling scaling;
        UINT dpi;
        ui::PixelRect expected;
    };
    // At 144 dpi the place {1, 3, 5, 7} shows the difference: by lengths the width 5 becomes 7.5,
    // so 8, and the right edge lands at 2 + 8 = 10; by edges the right edge 6 becomes 9 and the
    // width 7. At 120 dpi the factor is 1.25, so y 38 gives 47.5 and rounds to 48.
    const Case cases[] = {
        {{8, 12, 50, 16}, PlaceScaling::Lengths, 96, {8, 12, 50, 16}},
        {{8, 12, 50, 16}, PlaceScaling::Edges, 96, {8, 12, 50, 16}},
        // 1.5 times: halves round away from zero, as MulDiv does.
        {{1, 3, 5, 7}, PlaceScaling::Lengths, 144, {2, 5, 8, 11}},
        // The edges 1..6 and 3..10 become 2..9 and 5..15: a neighbour at 6 still touches.
        {{1, 3, 5, 7}, PlaceScaling::Edges, 144, {2, 5, 7, 10}},
        {{64, 38, 60, 20}, PlaceScaling::Lengths, 120, {80, 48, 75, 25}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScalePlace(c.place, c.scaling, c.dpi), c.expected)
            << c.dpi << " dpi, " << (c.scaling == PlaceScaling::Edges ? "edges" : "lengths");
    }
}

// Started at 144 dpi, so each place comes out 1.5 times as large: the button's {10, 20, 60, 24}
// becomes {15, 30, 90, 36}.
TEST_F(ControlsTest, AControlHasTheClassStyleCaptionPlaceAndFontItWasMadeWith) {
    parent_.controls.Start(parent_.Handle(), PlaceScaling::Lengths, 144, font_);
    const HWND button =
        parent_.controls.Add(ButtonArgs{.id = 120,
                                        .caption = "変換",
                                        .style = WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON,
                                        .place = ui::PixelRect{10, 20, 60, 24}});
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(ClassOf(button), L"Button");
    EXPECT_EQ(GetDlgCtrlID(button), 120);
    EXPECT_EQ(GetDlgItem(parent_.Handle(), 120), button);
    EXPECT_EQ(WindowText(button), L"変換");
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE));
    // WS_CHILD is expected although the button's arguments do not name it. WS_POPUP is in the mask
    // only to show that it is absent.
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_POPUP),
              static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP));
    // BS_PUSHBUTTON is 0, so testing for its bit would prove nothing; the whole type field has to
    // be compared.
    EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
    EXPECT_EQ(PlaceOf(button), (ui::PixelRect{15, 30, 90, 36}));
    EXPECT_EQ(FontOf(button), font_);

    // An edit box's extended style and its own font; a hidden label and its place.
    const HWND edit = parent_.controls.Add(EditArgs{.text = "ＡＢＣ",
                                                    .style = WS_VISIBLE | ES_READONLY,
                                                    .place = ui::PixelRect{0, 0, 100, 20},
                                                    .font = otherFont_});
    EXPECT_EQ(ClassOf(edit), L"Edit");
    EXPECT_EQ(WindowText(edit), L"ＡＢＣ");
    // The arguments above ask for no extended style, so the sunken edge comes from EditArgs
    // itself.
    EXPECT_TRUE(GetWindowLongPtrW(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY);
    // A font given with the control wins over the one passed to Start, which the button above
    // received.
    EXPECT_EQ(FontOf(edit), otherFont_);
    const HWND label = parent_.controls.Add(
        LabelArgs{.caption = "ﾗﾍﾞﾙ", .style = SS_NOPREFIX, .place = ui::PixelRect{8, 8, 40, 16}});
    EXPECT_EQ(ClassOf(label), L"Static");
    // The label's style leaves out WS_VISIBLE, and making the control must not add it.
    EXPECT_FALSE(GetWindowLongPtrW(label, GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(GetDlgCtrlID(label), 0);
    EXPECT_EQ(WindowText(label), L"ﾗﾍﾞﾙ");
    EXPECT_EQ(PlaceOf(label), (ui::PixelRect{12, 12, 60, 24}));
}

// Tab moves through a window's children in their Z order, so the test walks that order from the
// top child down and compares it with the order of the Add calls. The buttons are made with their
// default style, which has to include WS_TABSTOP for GetNextDlgTabItem to return them.
TEST_F(ControlsTest, TheTabOrderIsTheOrderTheyWereMadeIn) {
    parent_.controls.Start(parent_.Handle(), PlaceScaling::Lengths, 96, font_);
    std::vector<HWND> made;
    made.push_back(parent_.controls.Add(EditArgs{.id = 101}));
    made.push_back(parent_.controls.Add(ButtonArgs{.id = 102, .caption = "B"}));
    made.push_back(parent_.controls.Add(LabelArgs{.caption = "L"}));
    made.push_back(parent_.controls.Add(ButtonArgs{.id = 103, .caption = "C"}));
    std::vector<HWND> order;
    for (HWND child = GetWindow(parent_.Handle(), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT))
        order.push_back(child);
    EXPECT_EQ(order, made);
    // Tab skips the label.
    EXPECT_EQ(GetNextDlgTabItem(parent_.Handle(), made[0], FALSE), made[1]);
    EXPECT_EQ(GetNextDlgTabItem(parent_.Handle(), made[1], FALSE), made[3]);
}

// Each handler writes its own name into `ran`, which is cleared after each check, so a wrong or an
// extra handler shows up in the comparison.
TEST_F(ControlsTest, ACommandRunsOnlyTheHandlerOfTheControlThatSentItForItsCode) {
    parent_.controls.Start(parent_.Handle(), PlaceScaling::Lengths, 96, font_);
    std::vector<std::string> ran;
    // A click lands inside the button: each has a size.
    const HWND first = parent_.controls.Add(ButtonArgs{
        .id = 110, .caption = "1", .place = ui::PixelRect{0, 0, 40, 20}, .onClicked = [&] {
            ran.push_back("first clicked");
        }});
    const HWND second = parent_.controls.Add(ButtonArgs{
        .id = 111, .caption = "2", .place = ui::PixelRect{50, 0, 40, 20}, .onClicked = [&] {
            ran.push_back("second clicked");
        }});
    const HWND silent = parent_.controls.Add(
        ButtonArgs{.id = 112, .caption = "3", .place = ui::PixelRect{100, 0, 40, 20}});
    const HWND edit = parent_.controls.Add(
        EditArgs{.id = 113, .onChanged = [&] { ran.push_back("edit changed"); }});
    const HWND combo = parent_.controls.Add(
        ComboArgs{.id = 114,
                  .items = std::vector<std::string_view>{"一", "二", "三"},
                  .onSelectionChanged = [&] { ran.push_back("combo chosen"); }});

    // BM_CLICK makes the button send BN_CLICKED to its parent before SendMessageW returns, so
    // `ran` can be read at once. The second button goes first, so a dispatch that simply ran the
    // first handler would fail.
    SendMessageW(second, BM_CLICK, 0, 0);
    EXPECT_EQ(ran, std::vector<std::string>{"second clicked"});
    ran.clear();
    SendMessageW(first, BM_CLICK, 0, 0);
    EXPECT_EQ(ran, std::vector<std::string>{"first clicked"});
    ran.clear();

    // A control without a handler takes its command and runs nothing.
    SendMessageW(silent, BM_CLICK, 0, 0);
    EXPECT_TRUE(ran.empty());

    // Only the code a handler answers runs it: the edit box's focus is not a change.
    SendMessageW(parent_.Handle(), WM_COMMAND, MAKEWPARAM(113, EN_SETFOCUS),
                 reinterpret_cast<LPARAM>(edit));
    EXPECT_TRUE(ran.empty());
    SetWindowTextW(edit, L"abc");
    EXPECT_EQ(ran, std::vector<std::string>{"edit changed"});
    ran.clear();

    // The combo box holds its items in order and answers a new choice.
    ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
    // CB_GETLBTEXT is not told the buffer's size, so the buffer must be large enough for the item;
    // one character and its terminator fit. Index 1 is the second item.
    wchar_t item[8] = {};
    SendMessageW(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(item, L"二");
    // Sent by hand, because a combo box sends CBN_SELCHANGE for a user's choice and not for a
    // selection set by a message.
    SendMessageW(parent_.Handle(), WM_COMMAND, MAKEWPARAM(114, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(ran, std::vector<std::string>{"combo chosen"});
    ran.clear();

    // A command no control sent is the window's: a menu item, or Enter's IDOK, with the id of a
    // control too.
    EXPECT_TRUE(parent_.unclaimed.empty());
    // The sender is known by the window handle in lParam, not by the id. With lParam 0 the first
    // button's handler must stay quiet even though 110 is its id.
    SendMessageW(parent_.Handle(), WM_COMMAND, MAKEWPARAM(110, BN_CLICKED), 0);
    SendMessageW(parent_.Handle(), WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(parent_.unclaimed, (std::vector<WPARAM>{MAKEWPARAM(110, BN_CLICKED), IDOK}));
}

// The radio button's handler returns 7 so that its answer can be told from the 0 that an unhandled
// notification would commonly give.
TEST_F(ControlsTest, ANotificationGoesToItsControlsHandlerWithItsAnswer) {
    parent_.controls.Start(parent_.Handle(), PlaceScaling::Lengths, 96, font_);
    std::vector<UINT> seen;
    const HWND radio = parent_.controls.Add(
        RadioArgs{.id = 130, .caption = "R", .onNotify = [&](NMHDR& header) -> LRESULT {
                      seen.push_back(header.code);
                      return 7;
                  }});
    const HWND list = parent_.controls.Add(ListArgs{.id = 131});
    // The list keeps no items of its own: with LVS_OWNERDATA it asks its parent for them.
    EXPECT_TRUE(GetWindowLongPtrW(list, GWL_STYLE) & LVS_OWNERDATA);
    // List view extended styles are set by a message after creation, not through CreateWindowExW's
    // style arguments, so they are read back with the matching message.
    EXPECT_EQ(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) &
                  (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES),
              LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);

    NMHDR fromRadio{radio, 130, NM_CUSTOMDRAW};
    EXPECT_EQ(SendMessageW(parent_.Handle(), WM_NOTIFY, 130, reinterpret_cast<LPARAM>(&fromRadio)),
              7);
    EXPECT_EQ(seen, std::vector<UINT>{static_cast<UINT>(NM_CUSTOMDRAW)});
    // A control without a handler, and a window that is none of them, get no answer.
    NMHDR fromList{list, 131, NM_CLICK};
    // Notify is called directly here, since through the window an empty answer would turn into
    // DefWindowProcW's result and could not be seen.
    EXPECT_EQ(parent_.controls.Notify(fromList), std::nullopt);
    NMHDR fromElsewhere{parent_.Handle(), 0, NM_CUSTOMDRAW};
    EXPECT_EQ(parent_.controls.Notify(fromElsewhere), std::nullopt);
    EXPECT_EQ(seen.size(), 1u);
}

// A control added without a place belongs to the window's own layout, so PlaceAll must leave it
// wherever SetWindowPos put it.
TEST_F(ControlsTest, PlacingAgainScalesOnlyTheControlsMadeWithAPlace) {
    parent_.controls.Start(parent_.Handle(), PlaceScaling::Edges, 96, font_);
    const HWND placed =
        parent_.controls.Add(ButtonArgs{.caption = "P", .place = ui::PixelRect{1, 3, 5, 7}});
    const HWND laidOut = parent_.controls.Add(ButtonArgs{.caption = "L"});
    SetWindowPos(laidOut, nullptr, 30, 40, 50, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    parent_.controls.PlaceAll(144);
    EXPECT_EQ(PlaceOf(placed), (ui::PixelRect{2, 5, 7, 10}));
    EXPECT_EQ(PlaceOf(laidOut), (ui::PixelRect{30, 40, 50, 60}));
    // Returning to 96 dpi must give exactly the first place, so changes of dpi do not add up
    // rounding errors.
    parent_.controls.PlaceAll(96);
    EXPECT_EQ(PlaceOf(placed), (ui::PixelRect{1, 3, 5, 7}));
}

// Both boxes are measured against the same bound, so the test also fails if the larger limit
// becomes the default.
TEST_F(ControlsTest, AnEditBoxTakesTextOfAnyLengthOnlyWhenAskedTo) {
    parent_.controls.Start(parent_.Handle(), PlaceScaling::Lengths, 96, font_);
    const HWND unlimited = parent_.controls.Add(EditArgs{.anyLength = true});
    const HWND plain = parent_.controls.Add(EditArgs{});
    EXPECT_GE(SendMessageW(unlimited, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
    EXPECT_LT(SendMessageW(plain, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

// A window class that is not registered makes the creation fail, and the failure must arrive as an
// Error rather than as a null handle.
TEST_F(ControlsTest, AControlThatCannotBeMadeThrows) {
    EXPECT_THROW(CreateControl({.parent = parent_.Handle(), .className = L"QuillanNoSuchClass"}),
                 Error);
}

} // namespace
} // namespace quillan::win32
