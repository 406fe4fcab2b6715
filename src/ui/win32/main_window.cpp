#include "main_window.h"

#include "char_table_window.h"
#include "choice_dialog.h"
#include "clipboard_text.h"
#include "cp932_input_box.h"
#include "decode_window.h"
#include "input_note.h"
#include "long_edit.h"
#include "menu_bar.h"
#include "message_table_window.h"
#include "no_copy_choice.h"
#include "window_dpi.h"
#include "window_text.h"

#include "quillan/code_tips.h"
#include "quillan/error.h"
#include "quillan/ui/code_box_tip.h"
#include "quillan/ui/form_layout.h"
#include "quillan/ui/main_form.h"
#include "quillan/ui/screen_fit.h"
#include "quillan/ui/texts.h"
#include "quillan/wide_text.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

namespace quillan::win32 {

using namespace ui; // the design's names: kEdit1, ControlDesign, ScaleToDpi, ...

namespace {

constexpr wchar_t kClassName[] = L"TForm1";
// Fixed size: a caption with the system menu, the close box and a minimise box, no maximise box.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kWindowExStyle = 0;

// Asks for the table's refresh once typing pauses.
constexpr UINT_PTR kTableRefreshTimer = 1;

std::wstring Wide(std::string_view utf8) {
    return platform::WideFromUtf8(utf8);
}

HFONT CreateFormFont(std::string_view face, BYTE pitch, LONG weight, UINT dpi) {
    LOGFONTW font{};
    font.lfHeight = ScaleToDpi(kFontHeight, dpi);
    font.lfWeight = weight;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = pitch;
    lstrcpynW(font.lfFaceName, Wide(face).c_str(), LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

// The frame's top-left corner on the screen. A minimised window reports its place before it was
// minimised: the placement gives it in work-area coordinates, which differ from the screen's
// by a task bar at the top or left.
POINT FramePosition(HWND window) {
    if (!IsIconic(window)) {
        RECT frame{};
        GetWindowRect(window, &frame);
        return {frame.left, frame.top};
    }
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(window, &placement);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&placement.rcNormalPosition, MONITOR_DEFAULTTONEAREST),
                    &monitor);
    return {placement.rcNormalPosition.left + monitor.rcWork.left - monitor.rcMonitor.left,
            placement.rcNormalPosition.top + monitor.rcWork.top - monitor.rcMonitor.top};
}

// Every monitor's work area: the screen without task bars and docked bars.
std::vector<ScreenRect> MonitorWorkAreas() {
    std::vector<ScreenRect> areas;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM list) -> BOOL {
            MONITORINFO info{};
            info.cbSize = sizeof info;
            if (GetMonitorInfoW(monitor, &info)) {
                reinterpret_cast<std::vector<ScreenRect>*>(list)->push_back(
                    {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom});
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&areas));
    return areas;
}

} // namespace

// The window's controls as the shared behaviour sees them.
class TForm1::View : public MainFormView {
public:
    explicit View(TForm1& form) : form_(form) {}

    std::int32_t Flg() const override { return form_.Flg; }
    void SetFlg(std::int32_t flg) override { form_.Flg = flg; }
    void SetVersion(std::string_view version) override { form_.Version = Wide(version); }
    void SetCaption(std::string_view caption) override {
        SetWindowTextW(form_.window_, Wide(caption).c_str());
    }
    WindowPoint Position() const override { return {form_.Left(), form_.Top()}; }
    void MoveTo(WindowPoint point) override {
        RECT frame{};
        GetWindowRect(form_.window_, &frame);
        const WindowPoint place =
            FitOnScreen({point.left, point.top, point.left + frame.right - frame.left,
                         point.top + frame.bottom - frame.top},
                        MonitorWorkAreas());
        SetWindowPos(form_.window_, nullptr, place.left, place.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    bool IsTicked(Choice choice) const override { return form_.IsChecked(Radio(choice)); }
    void SetTicked(Choice choice) override { form_.SetTicked(Radio(choice)); }
    std::u16string_view InputText() const override {
        const std::wstring_view text = LongEditText(form_.Edit1);
        return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
    }
    void ClearInput() override {
        SetWindowTextW(form_.Edit1, L"");
        form_.inputNote_.clear();
        form_.noteWindow_->Hide();
    }
    // As a paste puts text in: through the box's filter, one step to undo, EN_CHANGE. The text
    // has the box's length, so the selection stays where it was.
    void SetInputText(std::u16string_view text) override {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(form_.Edit1, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        SendMessageW(form_.Edit1, EM_SETSEL, 0, -1);
        const std::wstring wide(text.begin(), text.end());
        SendMessageW(form_.Edit1, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
        const auto length = static_cast<DWORD>(wide.size());
        SendMessageW(form_.Edit1, EM_SETSEL, std::min(start, length), std::min(end, length));
    }
    void ShowInputNote(std::string_view note, bool offersReplace) override {
        form_.inputNote_ = Wide(note);
        form_.noteWindow_->Show(form_.inputNote_, offersReplace, form_.windowFont_);
    }
    // Code rows are ASCII: hexadecimal digits and blanks.
    void SetCodeRow(CodeBox box, std::string_view row) override {
        SetLongEditAsciiText(Box(box), row);
    }
    // The whole text, the caret at its start: the box goes on showing its row from the first
    // group, as it does after the text was set.
    void SelectAll(CodeBox box) override {
        const HWND edit = Box(box);
        SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(GetWindowTextLengthW(edit)), 0);
        SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    }
    // WM_COPY puts the selection on the clipboard as CF_UNICODETEXT; the box answers whether
    // the clipboard took it.
    ClipboardCopy CopySelection(CodeBox box) override {
        return CopiedUnlessRefused(SendMessageW(Box(box), WM_COPY, 0, 0) != 0);
    }
    void SetFanucMark(std::string_view tip) override {
        form_.fanucMark_ = Wide(tip);
        InvalidateRect(form_.Edit4, nullptr, TRUE);
    }
    void FocusInput() override { SetFocus(form_.Edit1); }
    void ShowFailure(std::string_view message) override {
        MessageBoxW(form_.window_, Wide(message).c_str(), WindowText(form_.window_).c_str(),
                    MB_OK | MB_ICONWARNING);
    }
    // The system's About box, owned by the window: the name and version, the copyright line,
    // the icon. ShellAboutW takes text after a "#" for the title; the title has none.
    void ShowAbout(std::string_view title, std::string_view copyright) override {
        ShellAboutW(form_.window_, Wide(title).c_str(), Wide(copyright).c_str(),
                    LoadIconW(form_.instance_, L"MAINICON"));
    }
    // The same path as the close box, the system menu and Alt+F4.
    void Close() override { PostMessageW(form_.window_, WM_CLOSE, 0, 0); }
    // The tool windows other than `tool`, made or not: a new one opens clear of every one shown.
    std::vector<HWND> OtherTools(const ToolWindow* tool) const {
        std::vector<HWND> others;
        for (const ToolWindow* other : std::initializer_list<const ToolWindow*>{
                 form_.charTable_.get(), form_.decode_.get(), form_.messageTable_.get()}) {
            if (other && other != tool) others.push_back(other->Handle());
        }
        return others;
    }
    void ShowCharTable(const CharTableModel& table) override {
        if (!form_.charTable_) {
            form_.charTable_ = std::make_unique<CharTableWindow>(form_.instance_, form_.window_);
            form_.charTable_->PlaceBeside(form_.window_, OtherTools(form_.charTable_.get()));
        }
        form_.charTable_->Open(table);
    }
    void CharTableChanged(const CharTableModel& table) override {
        if (form_.charTable_) form_.charTable_->TableChanged(table);
    }
    bool CharTableShown() const override {
        return form_.charTable_ && IsWindowVisible(form_.charTable_->Handle());
    }
    void ScheduleTableRefresh(int delayMs) override {
        SetTimer(form_.window_, kTableRefreshTimer, static_cast<UINT>(delayMs), nullptr);
    }
    void ShowMessageTable() override {
        if (!form_.messageTable_) {
            form_.messageTable_ =
                std::make_unique<MessageTableWindow>(form_.instance_, form_.window_);
            form_.messageTable_->PlaceBeside(form_.window_, OtherTools(form_.messageTable_.get()));
        }
        ShowWindow(form_.messageTable_->Handle(), SW_SHOW);
        SetForegroundWindow(form_.messageTable_->Handle());
    }
    bool PutClipboardText(std::string_view text) override {
        return win32::PutClipboardText(form_.window_, Wide(text));
    }
    void AskProfile(std::span<const std::string> items, std::size_t current) override {
        const std::optional<std::size_t> chosen = AskChoice(form_.instance_, form_.window_,
                                                            {.title = text::kProfileTitle,
                                                             .prompt = text::kProfilePrompt,
                                                             .items = items,
                                                             .current = current});
        if (chosen) form_.behaviour_->ProfileChosen(*chosen);
    }
    void AskProfileFile() override {
        const std::wstring path = AskForPath(form_.window_, false, Wide(text::kProfileOpenList));
        if (!path.empty()) form_.behaviour_->ProfileFileChosen(platform::Utf8FromWide(path));
    }
    void ShowDecode(CodeRow kind) override {
        if (!form_.decode_) {
            form_.decode_ = std::make_unique<DecodeWindow>(form_.instance_, form_.window_);
            form_.decode_->PlaceBeside(form_.window_, OtherTools(form_.decode_.get()));
        }
        form_.decode_->Open(kind);
    }

private:
    HWND Box(CodeBox box) const {
        switch (box) {
        case CodeBox::ShiftJis:
            return form_.Edit2;
        case CodeBox::Jis:
            return form_.Edit3;
        case CodeBox::Fanuc:
            return form_.Edit4;
        }
        return form_.Edit2;
    }
    HWND Radio(Choice choice) const {
        switch (choice) {
        case Choice::RadioButton1:
            return form_.RadioButton1;
        case Choice::RadioButton2:
            return form_.RadioButton2;
        case Choice::RadioButton3:
            return form_.RadioButton3;
        case Choice::RadioButton4:
            return form_.RadioButton4;
        }
        return form_.RadioButton4;
    }
    TForm1& form_;
};

TForm1::TForm1(HINSTANCE instance)
    : instance_(instance), view_(std::make_unique<View>(*this)),
      behaviour_(std::make_unique<MainForm>(*view_)) {
    // Version 6 of the common controls: themed controls, as the manifest asks.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterWindowClass(instance, {.name = kClassName, .programIcon = true});
    RegisterLongEditClass(instance);

    MainMenu1 = BuildMainMenu();
    // The size follows in WM_CREATE, once the window's dpi is known.
    try {
        Create(kWindowExStyle, kClassName, Wide(text::kInitialCaption).c_str(), kWindowStyle,
               kDesignLeft, kDesignTop, 0, 0, nullptr, MainMenu1, instance);
    } catch (...) {
        if (MainMenu1 && !IsMenu(MainMenu1)) MainMenu1 = nullptr; // the window took it along
        if (MainMenu1) DestroyMenu(MainMenu1);
        throw;
    }
    // The create handler runs once the window is fully built.
    RunGuarded([this] { FormCreate(window_); });
}

TForm1::~TForm1() {
    noteWindow_.reset();
    charTable_.reset();
    decode_.reset();
    messageTable_.reset();
    if (window_) DestroyWindow(window_);
    DeleteFonts();
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        const UINT dpi = WindowDpi(window_);
        CreateFonts(dpi);
        BuildControls(dpi);
        ResizeToClient(dpi, nullptr);
        return 0;
    }
    case WM_COMMAND:
        if (!controls_.Command(wParam, lParam)) OnCommand(LOWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC: {
        // Labels and radio buttons on the window's face; RadioButton4's caption in red. (A
        // themed radio button ignores the text colour: RadioButton4 paints its own caption at
        // its custom draw, no_copy_choice.h.)
        const auto dc = reinterpret_cast<HDC>(wParam);
        const auto control = reinterpret_cast<HWND>(lParam);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, control == RadioButton4 ? NoCopyCaptionColour(HighContrastOn())
                                                 : GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_CTLCOLOREDIT: {
        // The FANUC row in red while the input holds a character a FANUC control cannot show.
        const LRESULT brush = DefWindowProcW(window_, message, wParam, lParam);
        if (reinterpret_cast<HWND>(lParam) == Edit4 && FanucMarked())
            SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 0, 0));
        return brush;
    }
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<NMHDR*>(lParam));
    case WM_MOVE:
        // The note stays only where it was put, below Edit1.
        if (noteWindow_) noteWindow_->Hide();
        return 0;
    case WM_ACTIVATE:
        // As a dialog does: the focus goes back to where it was, at first into Edit1.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (noteWindow_) noteWindow_->Hide();
            const HWND focus = GetFocus();
            if (focus && IsChild(window_, focus)) lastFocus_ = focus;
            return 0;
        }
        if (HIWORD(wParam)) break; // minimised
        SetFocus(lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : Edit1);
        return 0;
    case WM_DPICHANGED: {
        const UINT dpi = HIWORD(wParam);
        if (noteWindow_) noteWindow_->Hide(); // it holds the font that goes
        CreateFonts(dpi);
        ApplyLayout(dpi);
        ResizeToClient(dpi, reinterpret_cast<const RECT*>(lParam));
        return 0;
    }
    case WM_CLOSE:
        Close();
        return 0;
    case WM_QUERYENDSESSION:
        StoreSettingsForLogOff();
        return TRUE;
    case WM_TIMER:
        if (wParam != kTableRefreshTimer) break;
        KillTimer(window_, kTableRefreshTimer);
        RunGuarded([this] { behaviour_->TableRefreshDue(); });
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

bool TForm1::HandleDialogKeys(MSG& message) {
    // Every key for Edit1 passes here first, dialog keys too: the next one takes its note away.
    if (noteWindow_ && message.hwnd == Edit1 &&
        (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN))
        noteWindow_->Hide();
    if (charTable_ && charTable_->HandleDialogKeys(message)) return true;
    if (decode_ && decode_->HandleDialogKeys(message)) return true;
    if (messageTable_ && messageTable_->HandleDialogKeys(message)) return true;
    // A menu item's Ctrl key in the main window runs the item.
    if (message.message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 && message.wParam < 0x80 &&
        (message.hwnd == window_ || IsChild(window_, message.hwnd))) {
        const ui::MenuCommand command = ui::CommandOfCtrlKey(static_cast<char>(message.wParam));
        if (command != ui::MenuCommand::None) {
            OnCommand(static_cast<int>(MenuItemId(command)));
            return true;
        }
    }
    return window_ && IsDialogMessageW(window_, &message);
}

void TForm1::BuildControls(UINT dpi) {
    const auto clicked = [this](void (TForm1::*handler)(HWND), HWND TForm1::*sender) {
        return [this, handler, sender] { RunGuarded([&] { (this->*handler)(this->*sender); }); };
    };
    const auto radioClicked = [this] { OnRadioClicked(); };
    // What each of the design's controls is here: its member, WS_GROUP where it starts a group
    // for the arrow keys (the labels, Edit1 to Edit4 with the buttons, the four radio buttons),
    // and what it does.
    struct Part {
        ControlId id;
        HWND TForm1::*member;
        DWORD group;
        CommandHandler onCommand; // a click, or a change of Edit1's text
        NotifyHandler onNotify;
    };
    const Part parts[] = {
        {kLabel1, &TForm1::Label1, WS_GROUP, {}, {}},
        {kLabel2, &TForm1::Label2, 0, {}, {}},
        {kLabel3, &TForm1::Label3, 0, {}, {}},
        // An open table follows the input once typing pauses.
        {kEdit1,
         &TForm1::Edit1,
         WS_GROUP,
         [this] { RunGuarded([this] { behaviour_->InputChanged(); }); },
         {}},
        {kButton1, &TForm1::Button1, 0, clicked(&TForm1::Button1Click, &TForm1::Button1), {}},
        {kButton2, &TForm1::Button2, 0, clicked(&TForm1::Button2Click, &TForm1::Button2), {}},
        {kButton3, &TForm1::Button3, 0, clicked(&TForm1::Button3Click, &TForm1::Button3), {}},
        {kEdit2, &TForm1::Edit2, 0, {}, {}},
        {kEdit3, &TForm1::Edit3, 0, {}, {}},
        {kEdit4, &TForm1::Edit4, 0, {}, {}},
        {kRadioButton1, &TForm1::RadioButton1, WS_GROUP, radioClicked, {}},
        {kRadioButton2, &TForm1::RadioButton2, 0, radioClicked, {}},
        {kRadioButton3, &TForm1::RadioButton3, 0, radioClicked, {}},
        {kRadioButton4, &TForm1::RadioButton4, 0, radioClicked,
         [this](NMHDR& header) {
             return header.code == NM_CUSTOMDRAW
                        ? PaintNoCopyChoice(reinterpret_cast<NMCUSTOMDRAW&>(header))
                        : DefWindowProcW(window_, WM_NOTIFY, header.idFrom,
                                         reinterpret_cast<LPARAM>(&header));
         }},
    };
    // Creation order is the order of Tab: the design's order.
    controls_.Start(window_, PlaceScaling::Edges, dpi, windowFont_);
    for (const ControlDesign& control : FormControls()) {
        const Part& part = *std::find_if(std::begin(parts), std::end(parts),
                                         [&](const Part& p) { return p.id == control.id; });
        const PixelRect place{control.left, control.top, control.width, control.height};
        const HFONT font = FontFor(control.font);
        HWND& handle = this->*part.member;
        switch (control.kind) {
        case ControlKind::Edit:
            // EDIT's messages, for rows of millions of characters.
            handle = controls_.Add(
                EditArgs{.id = control.id,
                         .className = kLongEditClassName,
                         .text = control.caption,
                         .style = WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL | part.group,
                         .place = place,
                         .font = font,
                         .anyLength = true,
                         .onChanged = part.onCommand});
            break;
        case ControlKind::Button:
            handle = controls_.Add(
                ButtonArgs{.id = control.id,
                           .caption = control.caption,
                           .style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | part.group,
                           .place = place,
                           .font = font,
                           .onClicked = part.onCommand});
            break;
        case ControlKind::Label:
            handle = controls_.Add(
                LabelArgs{.id = control.id,
                          .caption = control.caption,
                          .style = WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX | part.group,
                          .place = place,
                          .font = font});
            break;
        case ControlKind::Radio:
            // A tab stop only while ticked.
            handle = controls_.Add(RadioArgs{.id = control.id,
                                             .caption = control.caption,
                                             .style = WS_VISIBLE | BS_AUTORADIOBUTTON | part.group,
                                             .place = place,
                                             .font = font,
                                             .onClicked = part.onCommand,
                                             .onNotify = part.onNotify});
            break;
        }
    }

    BuildToolTips();
    // A paste keeps its first line; what code page 932 lacks becomes "?" as it comes in, and the
    // shared behaviour hears of it first, to note it at the input box.
    noteWindow_ = std::make_unique<InputNote>(instance_, window_, Edit1, [this] {
        RunGuarded([this] { behaviour_->ReplaceInInput(); });
    });
    KeepCp932Input(Edit1, [this](const IncomingText& fitted) {
        RunGuarded([&] { behaviour_->InputCameIn(fitted); });
    });
}

// One tooltip control for the input box and the three code boxes; each asks for its text as it
// shows, so a long row is wrapped only when someone hovers over it.
void TForm1::BuildToolTips() {
    toolTips_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
    if (!toolTips_) throw Error(std::string(ui::text::kCannotCreateToolTips));
    for (const HWND box : {Edit1, Edit2, Edit3, Edit4}) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(box);
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // A width makes the tips multi-line; the lines break where the text does.
    SendMessageW(toolTips_, TTM_SETMAXTIPWIDTH, 0, 2000);
    // Long enough to read a list.
    SendMessageW(toolTips_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 30000);
}

LRESULT TForm1::OnNotify(NMHDR& header) {
    if (const std::optional<LRESULT> answer = controls_.Notify(header)) return *answer;
    if (header.hwndFrom == toolTips_ && header.code == TTN_GETDISPINFOW) {
        auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
        shownTip_ = CodeBoxToolTip(reinterpret_cast<HWND>(header.idFrom));
        info.lpszText = shownTip_.data();
        return 0;
    }
    return DefWindowProcW(window_, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

std::wstring TForm1::CodeBoxToolTip(HWND box) const {
    if (box == Edit1) return inputNote_;
    if (box != Edit2 && box != Edit3 && box != Edit4) return {};
    const std::wstring_view row = LongEditText(box);
    const std::string mark =
        box == Edit4 && FanucMarked() ? platform::Utf8FromWide(fanucMark_) : std::string();
    return platform::WideFromUtf8(ui::CodeBoxToolTip(
        std::u16string_view(reinterpret_cast<const char16_t*>(row.data()), row.size()), mark));
}

void TForm1::CreateFonts(UINT dpi) {
    DeleteFonts();
    windowFont_ = CreateFormFont(kWindowFace, VARIABLE_PITCH | FF_SWISS, FW_NORMAL, dpi);
    fixedPitchFont_ = CreateFormFont(kFixedPitchFace, FIXED_PITCH | FF_MODERN, FW_NORMAL, dpi);
    redBoldFont_ = CreateFormFont(kWindowFace, VARIABLE_PITCH | FF_SWISS, FW_BOLD, dpi);
}

void TForm1::DeleteFonts() {
    for (HFONT* font : {&windowFont_, &fixedPitchFont_, &redBoldFont_}) {
        if (*font) DeleteObject(*font);
        *font = nullptr;
    }
}

HFONT TForm1::FontFor(FontKind kind) const {
    return kind == FontKind::FixedPitch ? fixedPitchFont_
           : kind == FontKind::RedBold  ? redBoldFont_
                                        : windowFont_;
}

void TForm1::ApplyLayout(UINT dpi) {
    controls_.PlaceAll(dpi);
    for (const ControlDesign& control : FormControls()) {
        SendMessageW(GetDlgItem(window_, control.id), WM_SETFONT,
                     reinterpret_cast<WPARAM>(FontFor(control.font)), TRUE);
    }
}

void TForm1::ResizeToClient(UINT dpi, const RECT* suggested) {
    const int clientWidth = ScaleToDpi(kClientWidth, dpi);
    const int clientHeight = ScaleToDpi(kClientHeight, dpi);
    SIZE frame = FrameSizeForClient(clientWidth, clientHeight, kWindowStyle, kWindowExStyle,
                                    MainMenu1 != nullptr, dpi);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (!suggested) flags |= SWP_NOMOVE;
    const int left = suggested ? suggested->left : 0;
    const int top = suggested ? suggested->top : 0;
    SetWindowPos(window_, nullptr, left, top, frame.cx, frame.cy, flags);
    // A menu bar that wraps onto a second line takes client height: make up for it.
    RECT client{};
    GetClientRect(window_, &client);
    const int missingWidth = clientWidth - (client.right - client.left);
    const int missingHeight = clientHeight - (client.bottom - client.top);
    if (missingWidth || missingHeight) {
        SetWindowPos(window_, nullptr, 0, 0, frame.cx + missingWidth, frame.cy + missingHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TForm1::Show(int showCommand) {
    RunGuarded([this] { FormShow(window_); });
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
}

void TForm1::OnCommand(int id) {
    if (id == IDOK) {
        // Enter: in the input box it converts; on a button it presses that button.
        const HWND focus = GetFocus();
        if (focus == Edit1) {
            RunGuarded([this] { Button1Click(window_); });
        } else if (focus == Button1 || focus == Button2 || focus == Button3) {
            SendMessageW(focus, BM_CLICK, 0, 0);
        }
        return;
    }
    // A menu item: its command, which the shared behaviour runs.
    if (const MenuCommand command = MenuCommandOfId(static_cast<UINT>(id));
        command != MenuCommand::None)
        RunGuarded([&] { behaviour_->Run(command); });
}

// A click, or an arrow key, ticked a radio button (or clicked the one that was ticked): the
// click handler runs only when the ticked button changed.
void TForm1::OnRadioClicked() {
    HWND checked = nullptr;
    for (const HWND button : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        if (IsChecked(button)) checked = button;
    }
    if (checked == checkedRadio_) return;
    checkedRadio_ = checked;
    UpdateRadioTabStops();
    if (checked) RunGuarded([&] { RadioButton1Click(checked); });
}

void TForm1::SetTicked(HWND button) {
    for (const HWND other : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        SendMessageW(other, BM_SETCHECK, other == button ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    checkedRadio_ = button;
    UpdateRadioTabStops();
}

bool TForm1::IsChecked(HWND button) const {
    return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TForm1::UpdateRadioTabStops() {
    for (const HWND button : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
        style = IsChecked(button) ? (style | WS_TABSTOP) : (style & ~LONG_PTR{WS_TABSTOP});
        SetWindowLongPtrW(button, GWL_STYLE, style);
    }
}

int TForm1::Left() const {
    return FramePosition(window_).x;
}
int TForm1::Top() const {
    return FramePosition(window_).y;
}
void TForm1::SetLeft(int left) {
    SetWindowPos(window_, nullptr, left, Top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
void TForm1::SetTop(int top) {
    SetWindowPos(window_, nullptr, Left(), top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::Close() {
    bool CanClose = true;
    RunGuarded([&] { FormCloseQuery(window_, CanClose); });
    if (CanClose) DestroyWindow(window_);
}

// Windows asks before a log-off or shut-down: the settings are stored, and since no box may
// hold up the session, a failure is only reported to a debugger.
void TForm1::StoreSettingsForLogOff() {
    try {
        bool CanClose = true;
        FormCloseQuery(window_, CanClose);
    } catch (const std::exception& error) {
        OutputDebugStringW(platform::WideFromUtf8(std::string("quillan: ") + error.what()).c_str());
    } catch (...) {
        OutputDebugStringW(L"quillan: the settings were not stored");
    }
}

void TForm1::FormShow(HWND) {
    behaviour_->FormShow();
}

void TForm1::RadioButton1Click(HWND) {
    behaviour_->RadioClicked();
}

void TForm1::Button1Click(HWND) {
    behaviour_->Convert();
}

void TForm1::Button2Click(HWND) {
    behaviour_->Clear();
}

void TForm1::Button3Click(HWND) {
    behaviour_->Exit();
}

void TForm1::FormCreate(HWND) {
    behaviour_->FormCreate();
}

void TForm1::FormCloseQuery(HWND, bool&) {
    behaviour_->FormCloseQuery();
}

// The design's menu handlers, as the menu items run them.
void TForm1::Menu_hpClick(HWND) {
    behaviour_->Run(MenuCommand::HomePage);
}

void TForm1::Menu_addClick(HWND) {
    behaviour_->Run(MenuCommand::Mail);
}

void TForm1::Menu_verClick(HWND) {
    behaviour_->Run(MenuCommand::Version);
}

void TForm1::DeskTop_setClick(HWND) {
    behaviour_->Run(MenuCommand::DesktopShortcut);
}

} // namespace quillan::win32
