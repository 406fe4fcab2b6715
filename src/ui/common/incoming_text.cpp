#include "quillan/ui/incoming_text.h"

#include "quillan/cp932_fit.h"
#include "quillan/ui/replaced_note.h"
#include "quillan/ui/text_lines.h"

#include <algorithm>
#include <utility>

namespace quillan::ui {

IncomingText FitIncomingText(std::u16string_view text, std::size_t caret) {
    const std::u16string_view line = FirstLine(text);
    Cp932FittedText fitted = FitUtf16ToCp932(line, std::min(caret, line.size()));
    return {std::move(fitted.text), fitted.caret, fitted.changed || line.size() != text.size(),
            ReplacedNote(fitted.replaced)};
}

} // namespace quillan::ui
