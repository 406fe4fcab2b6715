/*
 * Finds where the message text starts in a line, according to the table's layout. The fields
 * returned are views into the line and live no longer than it does.
 */
#include "table_layout.h"

namespace quillan::messages {

namespace {

bool IsDecimal(std::string_view field) {
    if (field.empty()) return false;
    for (const char c : field)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

// "%MA7,2006,1,...": an address without blanks, then the message and path numbers.
std::optional<MessageField> ConversionToolField(std::string_view line) {
    const std::size_t first = line.find(',');
    if (first == 0 || first == std::string_view::npos) return std::nullopt;
    // Checks the address only; a blank in the number or the path fails the digit test below.
    if (line.substr(0, first).find_first_of(" \t") != std::string_view::npos) return std::nullopt;
    const std::size_t second = line.find(',', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::size_t third = line.find(',', second + 1);
    if (third == std::string_view::npos) return std::nullopt;
    const std::string_view number = line.substr(first + 1, second - first - 1);
    const std::string_view path = line.substr(second + 1, third - second - 1);
    if (!IsDecimal(number) || !IsDecimal(path)) return std::nullopt;
    // In "%MA7,2006,1,DOOR" the commas are at 4, 9 and 11, so the text starts at 12. With nothing
    // after the third comma the start equals the line's length, and the message is empty but still
    // found.
    return MessageField{third + 1, number, line.substr(0, first), path};
}

std::optional<MessageField> FindMessage(std::string_view line, TableLayout layout) {
    switch (layout) {
    case TableLayout::ConversionTool:
        return ConversionToolField(line);
    case TableLayout::Tabs: {
        // The text follows the last tab, so earlier columns may hold anything, tabs included.
        const std::size_t tab = line.rfind('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        return MessageField{tab + 1, {}, {}, {}};
    }
    case TableLayout::Plain:
    case TableLayout::Auto:
        break;
    }
    // Without columns the whole line is the message; an empty line holds none.
    if (line.empty()) return std::nullopt;
    return MessageField{0, {}, {}, {}};
}

} // namespace quillan::messages
