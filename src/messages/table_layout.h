// Which part of a line of a message table is the text.
#pragma once

#include "quillan/message_table.h"

#include <optional>
#include <string_view>

namespace quillan::messages {

struct MessageField {
    std::size_t start;        // where the text begins in the line
    std::string_view number;  // the message number, where the layout has one
    std::string_view address; // the address and path, where the layout has them
    std::string_view path;
};

// The text of a line in the layout, or nothing when the line holds no message.
std::optional<MessageField> FindMessage(std::string_view line, TableLayout layout);

// The line as "ADDRESS,NUMBER,PATH,TEXT", or nothing.
std::optional<MessageField> ConversionToolField(std::string_view line);

} // namespace quillan::messages
