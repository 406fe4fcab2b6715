/*
 * Puts a text on the clipboard and keeps it if a fresh click is needed, so that OfferTaken can try
 * again.
 */
#include "quillan/ui/clipboard_copy.h"

#include "quillan/ui/texts.h"

#include <utility>

namespace quillan::ui {

void TextCopy::Put(TextCopyView& view, std::string text) {
    // Any new copy cancels an older offer, whose button would otherwise paste outdated text.
    offered_.reset();
    switch (view.PutClipboardText(text)) {
    case ClipboardCopy::Copied:
        return;
    case ClipboardCopy::Refused:
        return view.ShowFailure(text::kClipboardFailed);
    case ClipboardCopy::NeedsClick:
        offered_ = std::move(text);
        return view.OfferCopy(text::kCopyNeedsClick, text::kCopyNow);
    }
}

void TextCopy::OfferTaken(TextCopyView& view) {
    if (!offered_) return;
    std::string text = std::move(*offered_);
    offered_.reset();
    Put(view, std::move(text));
}

} // namespace quillan::ui
