// The page's main window: the shared behaviour (MainForm) over the page's controls, which the
// script (page/main_form.js) builds and drives. Each method here is one event the script reports.
#pragma once

#include "quillan/ui/incoming_text.h"
#include "quillan/ui/main_form.h"
#include "quillan/ui/menus.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quillan::web {

class TForm1 {
public:
    TForm1();
    ~TForm1();

    std::int32_t Flg = 0;
    std::string Version;

    // The page is up: the window's start over the kept settings (KeptSettings).
    void FormCreate();
    void FormShow();
    void RadioClicked();
    void Button1Click(); // 変換, and Enter in the input box
    void Button2Click(); // クリアー
    void Button3Click(); // 終了
    void MenuClick(ui::MenuCommand command);
    void InputChanged();
    void TableRefreshDue();
    // What the input box's filter fitted, before it goes into the box.
    void InputCameIn(const ui::IncomingText& fitted);
    void ReplaceInInput(); // the input note's 置き換え

    ui::MainForm& Form() { return *form_; }

private:
    class View;

    std::unique_ptr<View> view_;
    std::unique_ptr<ui::MainForm> form_;
};

// The one window of the page.
TForm1& Form1();

// A failure the user should know of, in the page's message box.
void ShowFailureBox(std::string_view message);

// The page's windows that copy onto the clipboard, as qw_copy_offer_taken names them.
enum class CopyingWindow { Main, CharTable, MessageTable };

// Text onto the clipboard by the page's script: it tells a refusal from a click that ran out.
ui::ClipboardCopy PutPageClipboardText(std::string_view text);
// The page's message box with a button that copies: its click reports qw_copy_offer_taken with
// `window`.
void OfferPageCopy(std::string_view message, std::string_view button, CopyingWindow window);

} // namespace quillan::web
