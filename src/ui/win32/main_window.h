// The main window: the input box, the three code boxes with their labels, the clipboard choice,
// the Convert, Clear and Exit buttons, and the Help and Other menus, as a native Win32 window.
#pragma once

#include "controls.h"
#include "window_base.h"

#include <windows.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace quillan::ui {
class MainForm;
enum class FontKind;
} // namespace quillan::ui

namespace quillan::win32 {

class CharTableWindow;
class DecodeWindow;
class InputNote;
class MessageTableWindow;

class TForm1 : public WindowBase {
public:
    // Builds the window and its controls, then runs FormCreate. Throws quillan::Error when the
    // window cannot be made.
    explicit TForm1(HINSTANCE instance);
    ~TForm1() override;

    // Runs FormShow, then shows the window as `showCommand` asks.
    void Show(int showCommand);

    // Tab, Shift+Tab, arrows and Enter among the controls; true when the message was handled.
    bool HandleDialogKeys(MSG& message);

    // The controls, named as the window's design names them; the window owns them.
    HWND Edit1 = nullptr;
    HWND Button1 = nullptr;
    HWND Button2 = nullptr;
    HWND Label1 = nullptr;
    HWND Label2 = nullptr;
    HWND Label3 = nullptr;
    HWND Button3 = nullptr;
    HWND Edit2 = nullptr;
    HWND Edit3 = nullptr;
    HWND Edit4 = nullptr;
    HWND RadioButton1 = nullptr;
    HWND RadioButton2 = nullptr;
    HWND RadioButton3 = nullptr;
    HWND RadioButton4 = nullptr;
    HMENU MainMenu1 = nullptr;

    std::int32_t Flg = 0; // clipboard target: 0 none, 1 Edit2, 2 Edit3, 3 Edit4
    std::wstring Version; // empty until the window is first shown

    // Event handlers; Sender is the control or the window that raised the event.
    void Button1Click(HWND Sender);
    void Button2Click(HWND Sender);
    void Button3Click(HWND Sender);
    void FormCreate(HWND Sender);
    void FormCloseQuery(HWND Sender, bool& CanClose);
    void FormShow(HWND Sender);
    void RadioButton1Click(HWND Sender);
    void Menu_hpClick(HWND Sender);
    void Menu_addClick(HWND Sender);
    void Menu_verClick(HWND Sender);
    void DeskTop_setClick(HWND Sender);

    // The windows the Other menu opened; nullptr until then.
    CharTableWindow* CharTable() const { return charTable_.get(); }
    DecodeWindow* Decoder() const { return decode_.get(); }
    MessageTableWindow* MessageTable() const { return messageTable_.get(); }

    // `button` becomes the group's only ticked button and tab stop; no click handler runs.
    void SetTicked(HWND button);
    bool IsChecked(HWND button) const;

    // What the window does, shared with every other front end.
    ui::MainForm& Behaviour() { return *behaviour_; }

    // Whether the last Convert met a character that a FANUC control cannot show: Edit4's text is
    // red until the next Convert without one, or Clear.
    bool FanucMarked() const { return !fanucMark_.empty(); }
    // What hovering over a code box shows: its whole row, wrapped; for Edit4, first the
    // characters a FANUC control cannot show; for Edit1, which characters became "?" as they
    // came in. Empty for any other control.
    std::wstring CodeBoxToolTip(HWND box) const;
    HWND ToolTips() const { return toolTips_; }
    // The note shown below Edit1 as text comes in; it goes with the next key there, a move or
    // deactivation of the window, Clear, or after a while.
    InputNote& InputNoteWindow() const { return *noteWindow_; }

    // The window's frame position on the screen (its place before minimising, while minimised).
    int Left() const;
    int Top() const;
    void SetLeft(int left);
    void SetTop(int top);

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void BuildControls(UINT dpi);
    void ApplyLayout(UINT dpi);
    void CreateFonts(UINT dpi);
    void DeleteFonts();
    HFONT FontFor(ui::FontKind kind) const;
    void ResizeToClient(UINT dpi, const RECT* suggested);

    // A command no control sent: Enter (IDOK) or a menu item.
    void OnCommand(int id);
    void OnRadioClicked();
    void UpdateRadioTabStops();
    void BuildToolTips();
    LRESULT OnNotify(NMHDR& header);
    void Close(); // the close query, then the window goes
    void StoreSettingsForLogOff();

    class View;
    friend class View;

    HINSTANCE instance_;
    Controls controls_;
    std::unique_ptr<View> view_;
    std::unique_ptr<ui::MainForm> behaviour_;
    HFONT windowFont_ = nullptr;
    HFONT fixedPitchFont_ = nullptr;
    HFONT redBoldFont_ = nullptr;
    HWND checkedRadio_ = nullptr; // the ticked radio button as the handler last saw it
    HWND lastFocus_ = nullptr;    // the control that had the focus when the window went inactive
    HWND toolTips_ = nullptr;
    std::wstring fanucMark_; // the list of characters a FANUC control cannot show
    std::wstring inputNote_; // the last note on what came into Edit1, kept as its tooltip
    std::unique_ptr<InputNote> noteWindow_;
    std::wstring shownTip_; // the text the tooltip control shows, kept while it shows it
    std::unique_ptr<CharTableWindow> charTable_;
    std::unique_ptr<DecodeWindow> decode_;
    std::unique_ptr<MessageTableWindow> messageTable_;
};

} // namespace quillan::win32
