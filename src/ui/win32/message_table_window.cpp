/*
 * Shows a table of messages in a tool window and turns clicks, keys, drops and typing into calls
 * on presenter_. The presenter holds the table and answers through the view methods here, which
 * only set controls or ask the user for something. A path chosen in a dialog or a text read from
 * the clipboard goes back to it in a further call. The list stores no cell texts: it asks for them
 * while drawing, so RowsChanged must follow a change of the rows. Layout places the controls anew
 * on each resize.
 */
#include "message_table_window.h"

#include "clipboard_text.h"
#include "virtual_list.h"
#include "window_dpi.h"
#include "window_text.h"

#include "quillan/ui/texts.h"
#include "quillan/wide_text.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <array>

namespace quillan::win32 {

namespace {

constexpr wchar_t kClassName[] = L"QuillanMessageTable";
// Above IDOK and IDCANCEL, which Enter and Escape send.
enum ControlId : int {
    kOpenId = 100,
    kPasteId,
    kProblemsOnlyId,
    kNextId,
    kLimitOnId,
    kLimitId,
    kListId,
    kVariantsId,
    kReplaceRowId,
    kPastedFormId,
    kCopyId,
    kSaveId
};
// Column widths at 96 dpi: 行 番号 文字 PMCメッセージ バイト 問題. The form's column takes what
// the window has to spare.
constexpr std::array<int, ui::kMessageTableColumns> kColumnWidths = {40, 50, 180, 220, 45, 260};
// Index into kColumnWidths and the list's columns, counted from 0: the column with the design
// width 220.
constexpr int kFormColumn = 3;

std::wstring Wide(std::string_view utf8) {
    return platform::WideFromUtf8(utf8);
}

} // namespace

// The order matters: the list view class is registered before the list is made, the window exists
// before its controls, and the controls and columns exist before the presenter starts.
MessageTableWindow::MessageTableWindow(HINSTANCE instance, HWND main)
    : ToolWindow(instance), presenter_(*this) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    // Without a main window to take the scale from, the window starts at 96 dpi. At 144 dpi the
    // 900 by 440 below becomes 1350 by 660.
    const int dpi = static_cast<int>(main ? WindowDpi(main) : 96u);
    Create(kClassName, Wide(ui::text::kMessageTableTitle).c_str(), WS_OVERLAPPEDWINDOW,
           MulDiv(900, dpi, 96), MulDiv(440, dpi, 96), main, dpi);
    // In the order of Tab; Layout places them.
    controls_.Start(window_, PlaceScaling::Lengths, static_cast<UINT>(Dpi()), Font());
    open_ = controls_.Add(ButtonArgs{
        .id = kOpenId, .caption = ui::text::kOpenFile, .onClicked = [this] { presenter_.Open(); }});
    paste_ = controls_.Add(ButtonArgs{.id = kPasteId,
                                      .caption = ui::text::kPasteLines,
                                      .onClicked = [this] { presenter_.Paste(); }});
    problemsOnly_ = controls_.Add(
        ButtonArgs{.id = kProblemsOnlyId,
                   .caption = ui::text::kProblemsOnly,
                   .style = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                   .onClicked = [this] {
                       // An automatic check box changes its mark before it reports the click, so
                       // this reads the new state. The handle is read through `this` at click
                       // time, after Add has returned it.
                       presenter_.ShowProblemsOnly(SendMessageW(problemsOnly_, BM_GETCHECK, 0, 0) ==
                                                   BST_CHECKED);
                   }});
    next_ = controls_.Add(
        ButtonArgs{.id = kNextId, .caption = ui::text::kNextProblem, .onClicked = [this] {
                       presenter_.NextProblem(SelectedRow());
                   }});
    limitOnLabel_ = controls_.Add(LabelArgs{.caption = ui::text::kLimitOnLabel,
                                            .style = WS_VISIBLE | SS_NOPREFIX | SS_RIGHT});
    limitOn_ = controls_.Add(ComboArgs{
        .id = kLimitOnId, .items = ui::text::kLimitBases, .onSelectionChanged = [this] {
            // CB_GETCURSEL gives a negative value when nothing is chosen. The index is cast
            // straight to LimitBasis, so kLimitBases must keep the order of that enum's values.
            const LRESULT chosen = SendMessageW(limitOn_, CB_GETCURSEL, 0, 0);
            if (chosen >= 0 && chosen < static_cast<LRESULT>(std::size(ui::text::kLimitBases)))
                presenter_.LimitBasisChosen(static_cast<LimitBasis>(chosen));
        }});
    limitLabel_ = controls_.Add(
        LabelArgs{.caption = ui::text::kLimitLabel, .style = WS_VISIBLE | SS_NOPREFIX | SS_RIGHT});
    // Not ES_NUMBER: full-width digits from an IME are digits too, and the presenter says
    // what it refuses.
    limit_ = controls_.Add(EditArgs{.id = kLimitId, .onChanged = [this] {
                                        // Setting the box's text from code also raises the change
                                        // event; settingLimit_ keeps the presenter from taking its
                                        // own text for typing.
                                        if (!settingLimit_)
                                            presenter_.LimitTyped(
                                                platform::Utf8FromWide(WindowText(limit_)));
                                    }});
    summary_ = controls_.Add(LabelArgs{});
    list_ = controls_.Add(ListArgs{.id = kListId, .onNotify = [this](NMHDR& header) {
                                       return AnswerVirtualList(header, cell_, &presenter_.Table());
                                   }});
    variants_ = controls_.Add(ButtonArgs{
        .id = kVariantsId,
        .caption = ui::text::kReplaceVariants,
        .style = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
        .onClicked = [this] {
            presenter_.ReplaceVariants(SendMessageW(variants_, BM_GETCHECK, 0, 0) == BST_CHECKED);
        }});
    replaceRow_ = controls_.Add(
        ButtonArgs{.id = kReplaceRowId, .caption = ui::text::kReplaceRow, .onClicked = [this] {
                       presenter_.ReplaceRowVariants(SelectedRow());
                   }});
    pastedFormLabel_ = controls_.Add(LabelArgs{.caption = ui::text::kSaveFormLabel});
    pastedForm_ = controls_.Add(ComboArgs{
        .id = kPastedFormId, .items = ui::text::kSaveForms, .onSelectionChanged = [this] {
            const LRESULT chosen = SendMessageW(pastedForm_, CB_GETCURSEL, 0, 0);
            // The same rule as for the limit basis: the position in kSaveForms is the value of
            // PastedSaveForm.
            if (chosen >= 0 && chosen < static_cast<LRESULT>(std::size(ui::text::kSaveForms)))
                presenter_.PastedSaveFormChosen(static_cast<ui::PastedSaveForm>(chosen));
        }});
    copy_ =
        controls_.Add(ButtonArgs{.id = kCopyId, .caption = ui::text::kCopyAll, .onClicked = [this] {
                                     presenter_.CopyAll();
                                 }});
    save_ = controls_.Add(ButtonArgs{
        .id = kSaveId, .caption = ui::text::kSaveAs, .onClicked = [this] { presenter_.SaveAs(); }});
    for (std::size_t i = 0; i < ui::kMessageTableColumns; ++i) {
        std::wstring title = Wide(ui::MessageTableModel::Header(i));
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        // pszText is not const, hence data() on a local copy. The list copies the title, so the
        // string may go at the end of the turn.
        column.pszText = title.data();
        column.cx = MulDiv(kColumnWidths[i], Dpi(), 96);
        SendMessageW(list_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    DragAcceptFiles(window_, TRUE); // a file dropped onto the window opens
    // The controls that the view methods write to all exist by now, so the presenter can call back
    // from Start.
    presenter_.Start();
    // The controls were added without places; this gives them their first layout.
    ScaleControls();
}

// Takes F8 and Ctrl+V before the focused control sees them and leaves all other messages to the
// base class. A window that is hidden or gone handles nothing.
bool MessageTableWindow::HandleDialogKeys(MSG& message) {
    if (!window_ || !IsWindowVisible(window_)) return false;
    // A key message carries the handle of the focused control, not of the window, so the children
    // count as well.
    if (message.message == WM_KEYDOWN &&
        (message.hwnd == window_ || IsChild(window_, message.hwnd))) {
        if (message.wParam == VK_F8) {
            presenter_.NextProblem(SelectedRow());
            return true;
        }
        // Ctrl+V pastes lines, but in the limit box, which pastes into itself.
        if (message.wParam == 'V' && message.hwnd != limit_ && message.hwnd != limitOn_ &&
            (GetKeyState(VK_CONTROL) & 0x8000) != 0) {
            presenter_.Paste();
            return true;
        }
    }
    return ToolWindow::HandleDialogKeys(message);
}

LRESULT MessageTableWindow::HandleToolMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        Layout(); // the columns keep the widths the user gave them
        return 0;
    case WM_COMMAND:
        // A control's own handler comes first; what is left is a command such as Enter's IDOK,
        // which matters only while the limit box has the focus.
        if (controls_.Command(wParam, lParam)) return 0;
        // Enter: in the limit box it applies the limit; the window stays.
        if (LOWORD(wParam) == IDOK && GetFocus() == limit_)
            presenter_.LimitEntered(platform::Utf8FromWide(WindowText(limit_)));
        return 0;
    case WM_DROPFILES: {
        const auto drop = reinterpret_cast<HDROP>(wParam);
        // The first call returns the length without the final NUL, so one more is reserved; the
        // second returns what it copied, and resize drops the NUL. A path of 12 characters takes a
        // buffer of 13 and ends as 12. Only the first of several dropped files is read.
        std::wstring path(DragQueryFileW(drop, 0, nullptr, 0) + 1, L'\0');
        path.resize(DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size())));
        // Frees the drop's memory, which is possible here because the path has been copied out.
        DragFinish(drop);
        if (!path.empty()) presenter_.OpenFile(platform::Utf8FromWide(path));
        return 0;
    }
    case WM_NOTIFY:
        return controls_.Notify(*reinterpret_cast<NMHDR*>(lParam)).value_or(0);
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// Puts the columns back to their design widths at the current dpi, so widths the user dragged are
// lost here, though not on a plain resize. Layout comes after it because it reads these widths.
void MessageTableWindow::ScaleControls() {
    for (std::size_t i = 0; i < ui::kMessageTableColumns; ++i)
        SendMessageW(list_, LVM_SETCOLUMNWIDTH, i, MulDiv(kColumnWidths[i], Dpi(), 96));
    Layout();
}

// Fills the top row from both ends, hangs the summary and the list below it, and sets the bottom
// row up from the lower edge; the list gets the height between. Lengths are given for 96 dpi and
// scaled, so the method holds no state from one size to the next.
void MessageTableWindow::Layout() {
    RECT client{};
    GetClientRect(window_, &client);
    const auto scaled = [this](int pixels) { return MulDiv(pixels, Dpi(), 96); };
    const int margin = scaled(8), buttonWidth = scaled(100), height = scaled(25);
    // A small window makes some of the differences below negative; they are cut to 0 here.
    const auto place = [](HWND control, int left, int top, int width, int h) {
        SetWindowPos(control, nullptr, left, top, std::max(width, 0), std::max(h, 0),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    };
    int left = margin;
    for (const auto& [control, width] : {std::pair{open_, buttonWidth},
                                         {paste_, buttonWidth},
                                         {problemsOnly_, scaled(130)},
                                         {next_, scaled(110)}}) {
        place(control, left, margin, width, height);
        left += width + margin;
    }
    int right = client.right - margin;
    // Works from the right edge inwards, so the calls run from the rightmost control to the left.
    // In a client area 884 wide at 96 dpi, limit_ starts at 806, its label at 722, limitOn_ at 608
    // and its label at 559.
    const auto placeRight = [&](HWND control, int width, int top, int h) {
        right -= width;
        place(control, right, top, width, h);
        right -= margin / 2;
    };
    placeRight(limit_, scaled(70), margin, height);
    placeRight(limitLabel_, scaled(80), margin + scaled(5), scaled(16));
    placeRight(limitOn_, scaled(110), margin, scaled(120)); // the height opens its list
    placeRight(limitOnLabel_, scaled(45), margin + scaled(5), scaled(16));
    const int summaryTop = 2 * margin + height;
    place(summary_, margin, summaryTop, client.right - 2 * margin, scaled(16));
    const int listTop = summaryTop + scaled(16) + margin;
    // At 96 dpi and a client height of 400 this is 367; the list starts at 65 and is 294 high,
    // with a margin of 8 below it.
    const int bottomTop = client.bottom - margin - height;
    const int listWidth = client.right - 2 * margin;
    place(list_, margin, listTop, listWidth, bottomTop - margin - listTop);
    // What is written, beside how a pasted table is saved.
    place(variants_, margin, bottomTop, scaled(130), height);
    place(replaceRow_, 2 * margin + scaled(130), bottomTop, scaled(120), height);
    const int savingLeft = 3 * margin + scaled(130) + scaled(120);
    place(pastedFormLabel_, savingLeft, bottomTop + scaled(5), scaled(120), scaled(16));
    place(pastedForm_, savingLeft + scaled(120), bottomTop, scaled(160), scaled(120));
    place(save_, client.right - margin - scaled(150), bottomTop, scaled(150), height);
    place(copy_, client.right - 2 * margin - scaled(150) - scaled(120), bottomTop, scaled(120),
          height);
    // The form's column takes the list's width past the other columns.
    int others = GetSystemMetrics(SM_CXVSCROLL) + scaled(4);
    for (std::size_t i = 0; i < ui::kMessageTableColumns; ++i) {
        if (i != kFormColumn)
            others += static_cast<int>(SendMessageW(list_, LVM_GETCOLUMNWIDTH, i, 0));
    }
    // With a list 868 wide at 96 dpi, a 17-pixel scroll bar and the design widths, the others take
    // 17 + 4 + 575 = 596 and this column gets 272. It never goes below its design width; the list
    // then scrolls sideways. A width the user gave this one column lasts until the next layout.
    SendMessageW(list_, LVM_SETCOLUMNWIDTH, kFormColumn,
                 std::max(scaled(kColumnWidths[kFormColumn]), listWidth - others));
}

void MessageTableWindow::OpenFile(const std::string& path) {
    presenter_.OpenFile(path);
}

void MessageTableWindow::SaveAs(const std::string& path) {
    presenter_.SaveTo(path);
}

std::wstring MessageTableWindow::CellText(std::size_t row, std::size_t column) const {
    return RowTableCell(&presenter_.Table(), row, column);
}

// Searches from before the first row for one that is both focused and selected. A negative answer
// means there is none, and the presenter then gets nullopt instead of a row.
std::optional<std::size_t> MessageTableWindow::SelectedRow() const {
    const LRESULT row =
        SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED | LVNI_SELECTED);
    if (row < 0) return std::nullopt;
    return static_cast<std::size_t>(row);
}

void MessageTableWindow::RowsChanged(const ui::MessageTableModel& table) {
    // No row stays selected over rows that are new.
    LVITEMW none{};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Index -1 applies the state to all rows at once.
    SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    SendMessageW(list_, LVM_SETITEMCOUNT, table.RowCount(), 0);
    // The count can stay the same while the texts differ, so the whole list is redrawn.
    InvalidateRect(list_, nullptr, TRUE);
}

void MessageTableWindow::SetSummary(std::string_view summary) {
    SetWindowTextW(summary_, Wide(summary).c_str());
}

// The change event arrives inside SetWindowTextW, so the flag needs to be up only around that
// call.
void MessageTableWindow::SetLimitText(std::string_view text) {
    settingLimit_ = true;
    SetWindowTextW(limit_, Wide(text).c_str());
    settingLimit_ = false;
    // This is the length in UTF-8 bytes, which is never less than the count of UTF-16 units in the
    // box: a full-width digit is 3 bytes but one unit. A position past the end is taken as the
    // end, so the caret lands behind the text.
    const auto end = static_cast<LPARAM>(text.size());
    SendMessageW(limit_, EM_SETSEL, static_cast<WPARAM>(end), end);
}

void MessageTableWindow::SetLimitBasis(LimitBasis basis) {
    // CB_SETCURSEL raises no selection event, so no flag like settingLimit_ is needed here.
    SendMessageW(limitOn_, CB_SETCURSEL, static_cast<WPARAM>(basis), 0);
}

void MessageTableWindow::EnableTableActions(bool enabled) {
    EnableWindow(copy_, enabled);
    EnableWindow(save_, enabled);
    EnableWindow(next_, enabled);
    EnableWindow(replaceRow_, enabled);
}

// Clears the old selection first, then gives the row both states, because SelectedRow looks for
// both. The focus moves to the list, so the arrow keys go on from that row.
void MessageTableWindow::SelectRow(std::size_t row) {
    LVITEMW none{};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    LVITEMW chosen{};
    chosen.state = chosen.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list_, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&chosen));
    SendMessageW(list_, LVM_ENSUREVISIBLE, row, FALSE);
    SetFocus(list_);
}

std::wstring AskForPath(HWND owner, bool save, const std::wstring& title,
                        const std::wstring& folder, const std::wstring& name) {
    // The buffer serves both ways: it starts with the suggested name and comes back with the
    // chosen path. The name is cut to leave at least one NUL at the end.
    std::wstring path(32768, L'\0');
    std::copy(name.begin(), name.begin() + std::min(name.size(), path.size() - 1), path.begin());
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    // The dialog keeps only a pointer to the filter, so the string has to live until the call
    // below returns.
    const std::wstring filter = TableFileFilter();
    dialog.lpstrFilter = filter.c_str();
    if (!title.empty()) dialog.lpstrTitle = title.c_str();
    if (!folder.empty()) dialog.lpstrInitialDir = folder.c_str();
    // OFN_NOCHANGEDIR keeps browsing from changing the process's current folder, on which relative
    // paths depend.
    dialog.Flags = OFN_NOCHANGEDIR | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    // Zero stands for a cancelled dialog and for one that failed; callers get an empty path in
    // both cases and do nothing.
    if (!chosen) return {};
    // Cuts the buffer from 32768 characters down to the path before its first NUL.
    path.resize(wcslen(path.c_str()));
    return path;
}

void MessageTableWindow::AskFileToOpen() {
    if (const std::wstring path = AskForPath(window_, false); !path.empty())
        presenter_.OpenFile(platform::Utf8FromWide(path));
}

// The form is set even while the box is hidden, so it is right when the box appears. SW_SHOWNA
// shows it without activating it.
void MessageTableWindow::SetPastedSaveForm(ui::PastedSaveForm form, bool offered) {
    SendMessageW(pastedForm_, CB_SETCURSEL, static_cast<WPARAM>(form), 0);
    ShowWindow(pastedFormLabel_, offered ? SW_SHOWNA : SW_HIDE);
    ShowWindow(pastedForm_, offered ? SW_SHOWNA : SW_HIDE);
}

void MessageTableWindow::AskFileToSave(std::string_view folder, std::string_view name) {
    if (const std::wstring path = AskForPath(window_, true, {}, Wide(folder), Wide(name));
        !path.empty())
        presenter_.SaveTo(platform::Utf8FromWide(path));
}

// Only a missing text counts as a failure; an empty one still goes to Pasted.
void MessageTableWindow::ReadClipboard() {
    const std::optional<std::wstring> text = ReadClipboardText(window_);
    if (!text) {
        presenter_.PasteFailed();
        return;
    }
    presenter_.Pasted(platform::Utf8FromWide(*text));
}

ui::ClipboardCopy MessageTableWindow::PutClipboardText(std::string_view text) {
    // The namespace is needed: inside the class the plain name would find this method, not the
    // free function that takes a window.
    return ui::CopiedUnlessRefused(win32::PutClipboardText(window_, Wide(text)));
}

void MessageTableWindow::ShowFailure(std::string_view message) {
    MessageBoxW(window_, Wide(message).c_str(), WindowText(window_).c_str(),
                MB_OK | MB_ICONWARNING);
}

std::wstring TableFileFilter() {
    std::wstring filter;
    for (const std::string_view part : {ui::text::kTableFiles, ui::text::kTableFilePatterns,
                                        ui::text::kAllFiles, ui::text::kAllFilePatterns}) {
        filter += Wide(part);
        filter += L'\0'; // a string literal would end at its first NUL
    }
    // With this one, two NULs stand together after the last pattern, which is where the dialog
    // stops reading.
    filter += L'\0';
    return filter;
}

} // namespace quillan::win32
