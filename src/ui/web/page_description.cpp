// The page as the script builds it: the window's controls from the shared layout, the menus
// from the shared menu table, and every text the page shows. The script writes no text itself.
#include "json_text.h"
#include "page_buffers.h"

#include "quillan/metadata.h"
#include "quillan/ui/char_table.h"
#include "quillan/ui/decode_form.h"
#include "quillan/ui/form_layout.h"
#include "quillan/ui/menus.h"
#include "quillan/ui/message_table_form.h"
#include "quillan/ui/texts.h"

#include <emscripten.h>
#include <span>
#include <string>

using namespace quillan;
using namespace quillan::ui;
using quillan::web::AppendJsonString;

namespace {

// Appends one "name":"value" pair to the object that is open at the end of `json`. The last
// character decides the comma: right after '{' there is none, after anything else there is one.
// `json` must therefore not be empty, and the caller writes the opening brace itself.
void Field(std::string& json, std::string_view name, std::string_view value) {
    if (json.back() != '{') json += ',';
    AppendJsonString(json, name);
    json += ':';
    AppendJsonString(json, value);
}

// The same for a number, which goes without quotes: on "{" the name "left" with 8 gives {"left":8
// and a following "top" with 16 adds ,"top":16.
void Field(std::string& json, std::string_view name, int value) {
    if (json.back() != '{') json += ',';
    AppendJsonString(json, name);
    json += ':' + std::to_string(value);
}

std::string_view KindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::Edit:
        return "edit";
    case ControlKind::Button:
        return "button";
    case ControlKind::Label:
        return "label";
    case ControlKind::Radio:
        return "radio";
    }
    // Reached only by a value outside the cases above; the switch has no default, so a compiler
    // can warn when a new kind is left out.
    return "label";
}

std::string_view FontName(FontKind font) {
    switch (font) {
    case FontKind::Window:
        return "window";
    case FontKind::FixedPitch:
        return "fixed";
    case FontKind::RedBold:
        return "redBold";
    }
    return "window";
}

void AppendControls(std::string& json) {
    json += "\"controls\":[";
    bool first = true;
    for (const ControlDesign& control : FormControls()) {
        // The comma between controls is written here, before the brace, so that the first Field of
        // each control still finds '{' as the last character.
        json += first ? "{" : ",{";
        first = false;
        Field(json, "id", control.id);
        Field(json, "name", control.name);
        Field(json, "kind", KindName(control.kind));
        Field(json, "left", control.left);
        Field(json, "top", control.top);
        Field(json, "width", control.width);
        Field(json, "height", control.height);
        Field(json, "caption", control.caption);
        Field(json, "font", FontName(control.font));
        Field(json, "tabOrder", control.tabOrder);
        json += '}';
    }
    json += ']';
}

// A page has no desktop to put a shortcut on: that item goes, and a separator that would then
// open its menu goes with it.
void AppendMenus(std::string& json) {
    // A menu's end is not marked in the table: its items run until the next Menu entry. So each
    // menu is closed when the next one opens, and the last one after the loop. This needs a table
    // that starts with a Menu entry.
    json += "\"menus\":[";
    bool firstMenu = true;
    bool menuEmpty = true;
    for (const MenuEntry& entry : MainMenuEntries()) {
        // Skipped before menuEmpty is touched: if this item was the first of its menu, the
        // separator after it still counts as leading and is dropped below.
        if (entry.command == MenuCommand::DesktopShortcut) continue;
        if (entry.kind == MenuEntryKind::Menu) {
            // Closes the previous menu's items and its object, then puts the comma before the next
            // one.
            if (!firstMenu) json += "]},";
            firstMenu = false;
            menuEmpty = true;
            json += '{';
            Field(json, "name", entry.name);
            Field(json, "caption", entry.caption);
            json += ",\"items\":[";
            continue;
        }
        // Only a separator with no item before it in its menu is dropped; one that follows an item
        // stays.
        if (entry.kind == MenuEntryKind::Separator && menuEmpty) continue;
        // menuEmpty also serves as the "first item" flag: the first gets no comma, the later ones
        // do.
        json += menuEmpty ? "{" : ",{";
        menuEmpty = false;
        Field(json, "name", entry.name);
        Field(json, "caption", entry.caption);
        // The command crosses as its enum value, for separators too, so the script and MenuCommand
        // must agree on the numbers.
        Field(json, "command", static_cast<int>(entry.command));
        if (entry.ctrlKey != '\0') {
            // A view of one character, so that the string overload is taken: a bare char would go
            // to the int overload, and 'A' would be written as 65.
            Field(json, "ctrlKey", std::string_view(&entry.ctrlKey, 1));
            Field(json, "shortcut", ShortcutText(entry));
        }
        json += '}';
    }
    // Closes the last menu's items, its object and the list of menus.
    json += "]}]";
}

// Appends a whole "name":[…] member with its leading comma, so it may only follow a finished
// member, never an opening brace. An empty list gives [].
void AppendList(std::string& json, std::string_view name, std::span<const std::string_view> list) {
    json += ',';
    AppendJsonString(json, name);
    json += ":[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) json += ',';
        AppendJsonString(json, list[i]);
    }
    json += ']';
}

// The texts the script shows, by the names it reads them by.
struct PageText {
    // Becomes the key under "texts" in the page's JSON; renaming one means changing the script
    // that reads it as well.
    std::string_view name;
    std::string_view text;
};

// AppendTexts writes these in this order. Names must differ: a repeated one would put the same key
// twice into the object, and JSON.parse keeps only the last.
constexpr PageText kPageTexts[] = {
    {"initialCaption", text::kInitialCaption},
    {"inputName", text::kInputName},
    {"menuBarName", text::kMenuBarName},
    {"ok", text::kOk},
    {"close", text::kClose},
    {"cancel", text::kCancel},
    {"profileTitle", text::kProfileTitle},
    {"profilePrompt", text::kProfilePrompt},
    {"copy", text::kCopy},
    {"charTableTitle", text::kCharTableTitle},
    {"clipboardFailed", text::kClipboardFailed},
    {"decodeTitle", text::kDecodeTitle},
    {"decodeRowLabel", text::kDecodeRowLabel},
    {"decodeKindLabel", text::kDecodeKindLabel},
    {"decodeTextLabel", text::kDecodeTextLabel},
    {"decodeProblemsLabel", text::kDecodeProblemsLabel},
    {"decodeRowPlaceholder", text::kDecodeRowPlaceholder},
    {"messageTableTitle", text::kMessageTableTitle},
    {"openFile", text::kOpenFile},
    {"pasteLines", text::kPasteLines},
    {"copyAll", text::kCopyAll},
    {"saveAs", text::kSaveAs},
    {"limitLabel", text::kLimitLabel},
    {"limitOnLabel", text::kLimitOnLabel},
    {"problemsOnly", text::kProblemsOnly},
    {"replaceVariants", text::kReplaceVariants},
    {"saveFormLabel", text::kSaveFormLabel},
    {"replaceRow", text::kReplaceRow},
    {"replaceInInput", text::kReplaceInInput},
    {"nextProblem", text::kNextProblem},
    {"copyright", metadata::kCopyright},
};

void AppendTexts(std::string& json) {
    json += "\"texts\":{";
    for (const PageText& entry : kPageTexts)
        Field(json, entry.name, entry.text);
    // Closes "texts" here, so the lists that follow are its neighbours in the outer object and not
    // members of it.
    json += '}';
    AppendList(json, "choiceNames", text::kChoiceNames);
    AppendList(json, "decodeKinds", text::kDecodeKinds);
    AppendList(json, "limitBases", text::kLimitBases);
    AppendList(json, "saveForms", text::kSaveForms);
    // One text for each column, in column order, so that an index in this list is the column's
    // index in the table.
    std::string_view widest[kCharTableColumns];
    for (std::size_t column = 0; column < kCharTableColumns; ++column)
        widest[column] = CharTableModel::WidestCell(column);
    AppendList(json, "charTableWidest", widest);
}

} // namespace

extern "C" {

// {"design":{…},"controls":[…],"menus":[…],"texts":{…},…}
EMSCRIPTEN_KEEPALIVE void qw_describe_page() {
    // Two objects are open from here: "design", closed after its last Field, and the outer one,
    // closed as the answer is given. The parts between them add no comma of their own at the
    // start, so each comma is written by hand.
    std::string json = "{\"design\":{";
    Field(json, "width", kClientWidth);
    Field(json, "height", kClientHeight);
    Field(json, "fontPixels", kFontPixels);
    Field(json, "windowFace", kWindowFace);
    Field(json, "fixedFace", kFixedPitchFace);
    json += "},";
    AppendControls(json);
    json += ',';
    AppendMenus(json);
    json += ',';
    AppendTexts(json);
    quillan::web::Answer(json + "}");
}

} // extern "C"
