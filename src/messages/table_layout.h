// Which part of a line of a message table is the text.
#pragma once

#include "quillan/message_table.h"

#include <optional>
#include <string_view>

namespace quillan::messages {

struct MessageField {
    std::size_t start;       // where the text begins in the line
    std::string_view number; // the message number, where the layout has one
};

// The text of a line in the layout, or nothing when the line holds no message.
std::optional<MessageField> FindMessage(std::string_view line, TableLayout layout);

// The layout of a file of lines that end at LF, for TableLayout::Auto.
TableLayout DetectLayout(std::string_view content);

} // namespace quillan::messages
