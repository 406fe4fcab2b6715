// How a copy onto the system clipboard went, as a window's copy reports it, and a tool window's
// copy of a text, written once for the windows that copy one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillan::ui {

// The page's script answers these as 0, 1, 2.
enum class ClipboardCopy {
    Copied,
    // Another program holds the clipboard.
    Refused,
    // A browser lets a page write the clipboard only just after the user's click or key, and the
    // work before the copy outlasted it: a click on a button the window offers copies it.
    NeedsClick,
};

// A desktop system's clipboard takes the text or is held by another program; it never waits
// for a click.
constexpr ClipboardCopy CopiedUnlessRefused(bool taken) {
    return taken ? ClipboardCopy::Copied : ClipboardCopy::Refused;
}

// What a window that copies a text needs. Texts are UTF-8.
class TextCopyView {
public:
    virtual ~TextCopyView() = default;
    // Plain text onto the system clipboard.
    virtual ClipboardCopy PutClipboardText(std::string_view text) = 0;
    // A failure the user should know of, in a box owned by the window.
    virtual void ShowFailure(std::string_view message) = 0;
    // `message` in the window's box with a button captioned `button`, whose click (a fresh one,
    // which lets a browser's page write the clipboard) reports the presenter's CopyOfferTaken.
    // Only a copy that answered NeedsClick asks for it; a desktop window's copy never does.
    virtual void OfferCopy(std::string_view message, std::string_view /*button*/) {
        ShowFailure(message);
    }
};

// A tool window's copy: a refused one is said; one that needs the user's click waits for the
// offered button, once. A large table's text can take longer to make than a browser waits.
class TextCopy {
public:
    void Put(TextCopyView& view, std::string text);
    void OfferTaken(TextCopyView& view);

private:
    std::optional<std::string> offered_;
};

} // namespace quillan::ui
