// What the page's script calls for the main window: one function per event, each guarded so
// that a failure reaches the user as a message and never the script as an exception.
#include "form1.h"
#include "guarded_event.h"
#include "message_table_window.h"
#include "page_buffers.h"
#include "tool_windows.h"

#include "quillan/error.h"
#include "quillan/ui/incoming_text.h"

#include <emscripten.h>
#include <string>
#include <utility>

using namespace quillan;
using namespace quillan::web;

namespace {

std::string profileFileName; // the name of the list file the script reads next

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void qw_start() {
    SetExceptionDisplay(
        [](const std::exception& e) { ShowFailureBox(MessageWithFullStop(e.what())); });
    // An unreadable kept file is said after the window stands, as on the desktop.
    RunGuardedEvent([] { Form1().FormCreate(); });
    RunGuardedEvent([] { Form1().FormShow(); });
}

EMSCRIPTEN_KEEPALIVE void qw_radio_clicked() {
    RunGuardedEvent([] { Form1().RadioClicked(); });
}

EMSCRIPTEN_KEEPALIVE void qw_button_click(int button) {
    RunGuardedEvent([button] {
        switch (button) {
        case 1:
            return Form1().Button1Click();
        case 2:
            return Form1().Button2Click();
        case 3:
            return Form1().Button3Click();
        }
    });
}

EMSCRIPTEN_KEEPALIVE void qw_menu_click(int command) {
    RunGuardedEvent([command] { Form1().MenuClick(static_cast<ui::MenuCommand>(command)); });
}

// The button of a copy offered by OfferPageCopy was clicked.
EMSCRIPTEN_KEEPALIVE void qw_copy_offer_taken(int window) {
    RunGuardedEvent([window] {
        switch (static_cast<CopyingWindow>(window)) {
        case CopyingWindow::Main:
            return Form1().Form().CopyOfferTaken();
        case CopyingWindow::CharTable:
            return BuildCharTableWindow().CopyOfferTaken();
        case CopyingWindow::MessageTable:
            return MessageTableWindow().CopyOfferTaken();
        }
    });
}

// The profile choice's item, when the user confirmed it.
EMSCRIPTEN_KEEPALIVE void qw_profile_chosen(int item) {
    if (item < 0) return;
    RunGuardedEvent([item] { Form1().Form().ProfileChosen(static_cast<std::size_t>(item)); });
}

// A list file the script read: first its name, then its bytes, each through qw_byte_buffer; or,
// after its name, that it could not be read.
EMSCRIPTEN_KEEPALIVE void qw_profile_file_name() {
    profileFileName = std::move(ScriptBytes());
}

EMSCRIPTEN_KEEPALIVE void qw_profile_file_read() {
    RunGuardedEvent([] {
        Form1().Form().ProfileFileRead(profileFileName, ScriptBytes());
        ScriptBytes().clear();
    });
}

EMSCRIPTEN_KEEPALIVE void qw_profile_file_unreadable() {
    RunGuardedEvent([] { Form1().Form().ProfileFileUnreadable(profileFileName); });
}

EMSCRIPTEN_KEEPALIVE double qw_profile_file_largest() {
    return static_cast<double>(ui::MainForm::kLargestProfileList);
}

EMSCRIPTEN_KEEPALIVE void qw_input_changed() {
    RunGuardedEvent([] { Form1().InputChanged(); });
}

EMSCRIPTEN_KEEPALIVE void qw_table_refresh_due() {
    RunGuardedEvent([] { Form1().TableRefreshDue(); });
}

// The script's text (qw_text_buffer) as the input box may hold it (FitIncomingText), reported to
// the form before it goes in; the script's `firstLine` changes nothing, a typed text having no
// line break. Answers the fitted text (UTF-16); returns the caret, or -1 when the text stays as
// it was.
EMSCRIPTEN_KEEPALIVE int qw_fit_input(std::size_t caret, int /*firstLine*/) {
    const ui::IncomingText fitted = ui::FitIncomingText(ScriptText(), caret);
    RunGuardedEvent([&fitted] { Form1().InputCameIn(fitted); });
    if (!fitted.changed) return -1;
    AnswerUtf16(fitted.text);
    return static_cast<int>(fitted.caret);
}

// The input note's 置き換え.
EMSCRIPTEN_KEEPALIVE void qw_replace_in_input() {
    RunGuardedEvent([] { Form1().ReplaceInInput(); });
}

} // extern "C"
