#include "table_layout.h"

namespace quillan::messages {

namespace {

bool IsDecimal(std::string_view field) {
    if (field.empty()) return false;
    for (const char c : field)
        if (c < '0' || c > '9') return false;
    return true;
}

// "%MA7,2006,1,...": an address without blanks, then the message and path numbers.
std::optional<MessageField> ConversionToolField(std::string_view line) {
    const std::size_t first = line.find(',');
    if (first == 0 || first == std::string_view::npos) return std::nullopt;
    if (line.substr(0, first).find_first_of(" \t") != std::string_view::npos) return std::nullopt;
    const std::size_t second = line.find(',', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::size_t third = line.find(',', second + 1);
    if (third == std::string_view::npos) return std::nullopt;
    const std::string_view number = line.substr(first + 1, second - first - 1);
    if (!IsDecimal(number) || !IsDecimal(line.substr(second + 1, third - second - 1)))
        return std::nullopt;
    return MessageField{third + 1, number};
}

std::string_view WithoutCr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

} // namespace

std::optional<MessageField> FindMessage(std::string_view line, TableLayout layout) {
    switch (layout) {
    case TableLayout::ConversionTool:
        return ConversionToolField(line);
    case TableLayout::Tabs: {
        const std::size_t tab = line.rfind('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        return MessageField{tab + 1, {}};
    }
    case TableLayout::Plain:
    case TableLayout::Auto:
        break;
    }
    if (line.empty()) return std::nullopt;
    return MessageField{0, {}};
}

TableLayout DetectLayout(std::string_view content) {
    bool tabs = false;
    for (std::size_t start = 0; start < content.size();) {
        std::size_t end = content.find('\n', start);
        if (end == std::string_view::npos) end = content.size();
        const std::string_view line = WithoutCr(content.substr(start, end - start));
        if (ConversionToolField(line)) return TableLayout::ConversionTool;
        tabs = tabs || line.find('\t') != std::string_view::npos;
        start = end + 1;
    }
    return tabs ? TableLayout::Tabs : TableLayout::Plain;
}

} // namespace quillan::messages
